#include "EnterpriseGlobalESGSupplyChainView.h"

#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainActions.h"
#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainRegister.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

EnterpriseGlobalESGSupplyChainView::EnterpriseGlobalESGSupplyChainView(
    std::string projectID, bool canRead, bool canWrite, const EnterpriseGlobalESGSupplyChainActions &actions,
    QWidget *parent)
    : RegisterView(enterpriseGlobalESGSupplyChainDescription(actions), std::move(projectID), canRead,
                   canWrite, parent)
{
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalESGSupplyChainRow()
{
    return readWriteProjectRow<EnterpriseGlobalESGSupplyChainView, &enterpriseGlobalESGSupplyChainActions>(
        "F13 · ESG 与供应链治理", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
