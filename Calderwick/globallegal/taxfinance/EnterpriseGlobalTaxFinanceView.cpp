#include "EnterpriseGlobalTaxFinanceView.h"

#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceRegister.h"

namespace calderwick {

EnterpriseGlobalTaxFinanceView::EnterpriseGlobalTaxFinanceView(
    std::string projectID, bool canRead, bool canWrite, const EnterpriseGlobalTaxFinanceActions &actions,
    QWidget *parent)
    : RegisterView(enterpriseGlobalTaxFinanceDescription(actions), std::move(projectID), canRead, canWrite,
                   parent)
{
}

} // namespace calderwick
