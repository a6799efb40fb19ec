#include "EnterpriseGlobalESGSupplyChainView.h"

#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainRegister.h"

namespace calderwick {

EnterpriseGlobalESGSupplyChainView::EnterpriseGlobalESGSupplyChainView(
    std::string projectID, bool canRead, bool canWrite, const EnterpriseGlobalESGSupplyChainActions &actions,
    QWidget *parent)
    : RegisterView(enterpriseGlobalESGSupplyChainDescription(actions), std::move(projectID), canRead,
                   canWrite, parent)
{
}

} // namespace calderwick
