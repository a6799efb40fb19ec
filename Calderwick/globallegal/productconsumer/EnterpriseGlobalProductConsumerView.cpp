#include "EnterpriseGlobalProductConsumerView.h"

#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerRegister.h"

namespace calderwick {

EnterpriseGlobalProductConsumerView::EnterpriseGlobalProductConsumerView(
    std::string projectID, bool canRead, bool canWrite, const EnterpriseGlobalProductConsumerActions &actions,
    QWidget *parent)
    : RegisterView(enterpriseGlobalProductConsumerDescription(actions), std::move(projectID), canRead,
                   canWrite, parent)
{
}

} // namespace calderwick
