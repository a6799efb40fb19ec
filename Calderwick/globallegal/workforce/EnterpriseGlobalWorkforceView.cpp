#include "EnterpriseGlobalWorkforceView.h"

#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceRegister.h"

namespace calderwick {

EnterpriseGlobalWorkforceView::EnterpriseGlobalWorkforceView(std::string projectID, bool canRead,
                                                             bool canWrite,
                                                             const EnterpriseGlobalWorkforceActions &actions,
                                                             QWidget *parent)
    : RegisterView(enterpriseGlobalWorkforceDescription(actions), std::move(projectID), canRead, canWrite,
                   parent)
{
}

} // namespace calderwick
