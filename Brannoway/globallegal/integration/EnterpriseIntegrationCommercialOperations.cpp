/*
 * Instantiates the endpoint templates behind the header's integration and commercial constants. It
 * also defines the project's events list: one request to the integration-commercial-events
 * collection, with the project as the `project_id` query filter.
 */
#include "EnterpriseIntegrationCommercialOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

// Explicit instantiations, one per register. The receipt endpoint has no versioned-reason
// parameter, since its register has no change operation.
template struct RegisterEndpoint<EnterpriseIntegrationApplication, EnterpriseIntegrationApplicationCreate,
                                 EnterpriseIntegrationCommercialVersionedReason>;
template struct RegisterEndpoint<EnterpriseConnectorBinding, EnterpriseConnectorBindingCreate,
                                 EnterpriseIntegrationCommercialVersionedReason>;
template struct RegisterEndpoint<EnterpriseWebhookSubscription, EnterpriseWebhookSubscriptionCreate,
                                 EnterpriseIntegrationCommercialVersionedReason>;
template struct RegisterEndpoint<EnterpriseIdempotentAPIReceipt, EnterpriseIdempotentAPIReceiptCreate>;
template struct RegisterEndpoint<EnterpriseCommercialEntitlementRequest,
                                 EnterpriseCommercialEntitlementRequestCreate,
                                 EnterpriseIntegrationCommercialVersionedReason>;

namespace {

// One filter name, paired with the one value `{projectID}` handed to filteredList below.
constexpr std::array<std::string_view, 1> kIntegrationEventFilters{"project_id"};
// No parent collection, so the project travels only as the filter value and never in the path.
constexpr frame::RegisterRoute kIntegrationEvents{
    .collection = "integration-commercial-events", .parent = {}, .filters = kIntegrationEventFilters};

} // namespace

std::vector<EnterpriseIntegrationCommercialEvent>
globalIntegrationCommercialEvents(EnterpriseWorkspace &workspace, const std::string &projectID,
                                  std::stop_token stop)
{
    return frame::filteredList<EnterpriseIntegrationCommercialEvent>(workspace, kIntegrationEvents,
                                                                     {projectID}, stop);
}

} // namespace brannoway::globallegal
