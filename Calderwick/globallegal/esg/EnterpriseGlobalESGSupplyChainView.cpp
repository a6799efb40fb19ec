/*
 * Builds the F13 row of the project sheet: the ESG and supply-chain register view, wired to its
 * actions and titled, open to the company owner only.
 */
#include "EnterpriseGlobalESGSupplyChainView.h"

#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

EnterpriseGlobalProjectSheetRow enterpriseGlobalESGSupplyChainRow()
{
    return readWriteProjectRow<EnterpriseGlobalESGSupplyChainView, &enterpriseGlobalESGSupplyChainActions>(
        "F13 · ESG 与供应链治理", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
