#include "EnterpriseGlobalProductConsumerView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerActions.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerRegister.h"

namespace calderwick {

EnterpriseGlobalProductConsumerView::EnterpriseGlobalProductConsumerView(
    std::string projectID, bool canRead, bool canWrite, const EnterpriseGlobalProductConsumerActions &actions,
    QWidget *parent)
    : RegisterView(enterpriseGlobalProductConsumerDescription(actions), std::move(projectID), canRead,
                   canWrite, parent)
{
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalProductConsumerRow()
{
    return readWriteProjectRow<EnterpriseGlobalProductConsumerView, &enterpriseGlobalProductConsumerActions>(
        "F11 · 全球产品与消费者治理", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
