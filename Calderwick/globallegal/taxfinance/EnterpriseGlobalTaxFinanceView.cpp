/*
 * Supplies the project sheet's F09 row: the tax and finance view, built with
 * enterpriseGlobalTaxFinanceActions, read and written under the Owner right.
 */
#include "EnterpriseGlobalTaxFinanceView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceActions.h"

namespace calderwick {

EnterpriseGlobalProjectSheetRow enterpriseGlobalTaxFinanceRow()
{
    return readWriteProjectRow<EnterpriseGlobalTaxFinanceView, &enterpriseGlobalTaxFinanceActions>(
        "F09 · 全球财税、转让定价与资金流", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
