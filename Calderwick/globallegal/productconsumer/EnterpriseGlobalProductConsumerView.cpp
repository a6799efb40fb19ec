/*
 * Builds F11's project sheet row: a read-write row showing the product and consumer family view,
 * wired with this register's actions and requiring the owner right.
 */
#include "EnterpriseGlobalProductConsumerView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerActions.h"

namespace calderwick {

EnterpriseGlobalProjectSheetRow enterpriseGlobalProductConsumerRow()
{
    return readWriteProjectRow<EnterpriseGlobalProductConsumerView, &enterpriseGlobalProductConsumerActions>(
        "F11 · 全球产品与消费者治理", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
