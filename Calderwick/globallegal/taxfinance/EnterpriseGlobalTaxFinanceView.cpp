#include "EnterpriseGlobalTaxFinanceView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceActions.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceRegister.h"

namespace calderwick {

EnterpriseGlobalTaxFinanceView::EnterpriseGlobalTaxFinanceView(
    std::string projectID, bool canRead, bool canWrite, const EnterpriseGlobalTaxFinanceActions &actions,
    QWidget *parent)
    : RegisterView(enterpriseGlobalTaxFinanceDescription(actions), std::move(projectID), canRead, canWrite,
                   parent)
{
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalTaxFinanceRow()
{
    return readWriteProjectRow<EnterpriseGlobalTaxFinanceView, &enterpriseGlobalTaxFinanceActions>(
        "F09 · 全球财税、转让定价与资金流", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
