/*
 * Builds the project sheet's row for the F08 register, whose screen is the workforce view wired to
 * the workforce actions and open to the company owner alone.
 */
#include "EnterpriseGlobalWorkforceView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceActions.h"

namespace calderwick {

EnterpriseGlobalProjectSheetRow enterpriseGlobalWorkforceRow()
{
    return readWriteProjectRow<EnterpriseGlobalWorkforceView, &enterpriseGlobalWorkforceActions>(
        "F08 · 全球用工、移民与人员安全", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
