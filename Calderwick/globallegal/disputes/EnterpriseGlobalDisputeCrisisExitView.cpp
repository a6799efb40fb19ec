#include "EnterpriseGlobalDisputeCrisisExitView.h"

#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitRegister.h"

namespace calderwick {

EnterpriseGlobalDisputeCrisisExitView::EnterpriseGlobalDisputeCrisisExitView(
    std::string projectID, bool canRead, bool canWrite,
    const EnterpriseGlobalDisputeCrisisExitActions &actions, QWidget *parent)
    : RegisterView(enterpriseGlobalDisputeCrisisExitDescription(actions), std::move(projectID), canRead,
                   canWrite, parent)
{
}

} // namespace calderwick
