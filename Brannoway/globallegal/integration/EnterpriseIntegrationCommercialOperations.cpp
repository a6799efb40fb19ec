#include "EnterpriseIntegrationCommercialOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

namespace {

constexpr std::array<std::string_view, 1> kIntegrationEventFilters{"project_id"};

constexpr frame::RegisterRoute kIntegrationApplications{.collection = "integration-applications",
                                                        .reassessment = "revoke"};
constexpr frame::RegisterRoute kConnectorBindings{.collection = "connector-bindings",
                                                  .reassessment = "disable"};
constexpr frame::RegisterRoute kWebhookSubscriptions{.collection = "webhook-subscriptions",
                                                     .reassessment = "disable"};
constexpr frame::RegisterRoute kIdempotentReceipts{.collection = "idempotent-api-receipts",
                                                   .parent = "integration-applications"};
constexpr frame::RegisterRoute kEntitlementRequests{.collection = "commercial-entitlement-requests",
                                                    .reassessment = "cancel"};
constexpr frame::RegisterRoute kIntegrationEvents{
    .collection = "integration-commercial-events", .parent = {}, .filters = kIntegrationEventFilters};

} // namespace

// Integration applications and their idempotent API receipts

std::vector<EnterpriseIntegrationApplication> globalIntegrationApplications(EnterpriseWorkspace &workspace,
                                                                            const std::string &projectID,
                                                                            std::stop_token stop)
{
    return frame::list<EnterpriseIntegrationApplication>(workspace, kIntegrationApplications, projectID,
                                                         stop);
}

EnterpriseIntegrationApplication
createGlobalIntegrationApplication(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   const EnterpriseIntegrationApplicationCreate &payload,
                                   std::stop_token stop)
{
    return frame::create<EnterpriseIntegrationApplication>(workspace, kIntegrationApplications, projectID,
                                                           payload, stop);
}

EnterpriseIntegrationApplication
revokeGlobalIntegrationApplication(EnterpriseWorkspace &workspace, const std::string &id,
                                   const EnterpriseIntegrationCommercialVersionedReason &payload,
                                   std::stop_token stop)
{
    return frame::reassess<EnterpriseIntegrationApplication>(workspace, kIntegrationApplications, id, payload,
                                                             stop);
}

std::vector<EnterpriseIdempotentAPIReceipt> globalIdempotentAPIReceipts(EnterpriseWorkspace &workspace,
                                                                        const std::string &applicationID,
                                                                        std::stop_token stop)
{
    return frame::list<EnterpriseIdempotentAPIReceipt>(workspace, kIdempotentReceipts, applicationID, stop);
}

EnterpriseIdempotentAPIReceipt
createGlobalIdempotentAPIReceipt(EnterpriseWorkspace &workspace, const std::string &applicationID,
                                 const EnterpriseIdempotentAPIReceiptCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseIdempotentAPIReceipt>(workspace, kIdempotentReceipts, applicationID,
                                                         payload, stop);
}

// Connector bindings and webhook subscriptions

std::vector<EnterpriseConnectorBinding>
globalConnectorBindings(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseConnectorBinding>(workspace, kConnectorBindings, projectID, stop);
}

EnterpriseConnectorBinding createGlobalConnectorBinding(EnterpriseWorkspace &workspace,
                                                        const std::string &projectID,
                                                        const EnterpriseConnectorBindingCreate &payload,
                                                        std::stop_token stop)
{
    return frame::create<EnterpriseConnectorBinding>(workspace, kConnectorBindings, projectID, payload, stop);
}

EnterpriseConnectorBinding
disableGlobalConnectorBinding(EnterpriseWorkspace &workspace, const std::string &id,
                              const EnterpriseIntegrationCommercialVersionedReason &payload,
                              std::stop_token stop)
{
    return frame::reassess<EnterpriseConnectorBinding>(workspace, kConnectorBindings, id, payload, stop);
}

std::vector<EnterpriseWebhookSubscription>
globalWebhookSubscriptions(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseWebhookSubscription>(workspace, kWebhookSubscriptions, projectID, stop);
}

EnterpriseWebhookSubscription
createGlobalWebhookSubscription(EnterpriseWorkspace &workspace, const std::string &projectID,
                                const EnterpriseWebhookSubscriptionCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseWebhookSubscription>(workspace, kWebhookSubscriptions, projectID, payload,
                                                        stop);
}

EnterpriseWebhookSubscription
disableGlobalWebhookSubscription(EnterpriseWorkspace &workspace, const std::string &id,
                                 const EnterpriseIntegrationCommercialVersionedReason &payload,
                                 std::stop_token stop)
{
    return frame::reassess<EnterpriseWebhookSubscription>(workspace, kWebhookSubscriptions, id, payload,
                                                          stop);
}

// Commercial entitlement requests

std::vector<EnterpriseCommercialEntitlementRequest>
globalCommercialEntitlementRequests(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    std::stop_token stop)
{
    return frame::list<EnterpriseCommercialEntitlementRequest>(workspace, kEntitlementRequests, projectID,
                                                               stop);
}

EnterpriseCommercialEntitlementRequest
createGlobalCommercialEntitlementRequest(EnterpriseWorkspace &workspace, const std::string &projectID,
                                         const EnterpriseCommercialEntitlementRequestCreate &payload,
                                         std::stop_token stop)
{
    return frame::create<EnterpriseCommercialEntitlementRequest>(workspace, kEntitlementRequests, projectID,
                                                                 payload, stop);
}

EnterpriseCommercialEntitlementRequest
cancelGlobalCommercialEntitlementRequest(EnterpriseWorkspace &workspace, const std::string &id,
                                         const EnterpriseIntegrationCommercialVersionedReason &payload,
                                         std::stop_token stop)
{
    return frame::reassess<EnterpriseCommercialEntitlementRequest>(workspace, kEntitlementRequests, id,
                                                                   payload, stop);
}

std::vector<EnterpriseIntegrationCommercialEvent>
globalIntegrationCommercialEvents(EnterpriseWorkspace &workspace, const std::string &projectID,
                                  std::stop_token stop)
{
    return frame::filteredList<EnterpriseIntegrationCommercialEvent>(workspace, kIntegrationEvents,
                                                                     {projectID}, stop);
}

} // namespace brannoway::globallegal
