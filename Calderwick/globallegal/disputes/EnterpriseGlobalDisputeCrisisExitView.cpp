/*
 * Makes the F15 project-sheet row. The row is read-write, shows the dispute, crisis and exit view
 * with actions from its factory, and only the owner right may use it.
 */
#include "EnterpriseGlobalDisputeCrisisExitView.h"

#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

EnterpriseGlobalProjectSheetRow enterpriseGlobalDisputeCrisisExitRow()
{
    return readWriteProjectRow<EnterpriseGlobalDisputeCrisisExitView,
                               &enterpriseGlobalDisputeCrisisExitActions>(
        "F15 · 争议、监管危机、执行追偿与退出清算", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
