/*
 * Supplies F07's project-sheet row: alwaysReadProjectRow pairs the data and AI view with
 * enterpriseGlobalDataAIActions under the Mutate right.
 */
#include "EnterpriseGlobalDataAIView.h"

#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

EnterpriseGlobalProjectSheetRow enterpriseGlobalDataAIRow()
{
    return alwaysReadProjectRow<EnterpriseGlobalDataAIView, &enterpriseGlobalDataAIActions>(
        "F07 · 数据隐私与 AI 治理", EnterpriseGlobalProjectRight::Mutate);
}

} // namespace calderwick
