#include "EnterpriseGlobalIPView.h"

#include "Calderwick/globallegal/ip/EnterpriseGlobalIPRegister.h"

namespace calderwick {

EnterpriseGlobalIPView::EnterpriseGlobalIPView(std::string projectID, bool canRead, bool canWrite,
                                               const EnterpriseGlobalIPActions &actions, QWidget *parent)
    : RegisterView(enterpriseGlobalIPDescription(actions), std::move(projectID), canRead, canWrite, parent)
{
}

} // namespace calderwick
