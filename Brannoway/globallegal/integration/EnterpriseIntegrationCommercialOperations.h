#pragma once

#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercial.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// Integration and commercial records of a project: integration applications, connector
// bindings, webhook subscriptions and commercial entitlement requests are listed and created
// under the project (a binding or subscription too, whatever application its body names), the
// idempotent API receipts under their application. An application is revoked, a binding or
// subscription disabled and an entitlement request cancelled on the object's own path, each with
// the shared versioned-reason body. The project's events are one list asked for by `project_id`
// in the query. Every list is one request for one page of 200 (never a second page, its length
// unchecked), returned in the order sent with the events' hash chain unchecked; no answer is
// checked beyond its decoding, its external claims included. A receipt's idempotency key travels
// only as the digest in its body: the operations keep the frame of the global legal operations
// (see EnterpriseGlobalLegalOperations.h), so no `Idempotency-Key` header, session test first,
// identifiers as one encoded segment each, a 401 signs out, every other failure unchanged,
// nothing published.

std::vector<EnterpriseIntegrationApplication> globalIntegrationApplications(EnterpriseWorkspace &workspace,
                                                                            const std::string &projectID,
                                                                            std::stop_token stop = {});
EnterpriseIntegrationApplication
createGlobalIntegrationApplication(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   const EnterpriseIntegrationApplicationCreate &payload,
                                   std::stop_token stop = {});
EnterpriseIntegrationApplication
revokeGlobalIntegrationApplication(EnterpriseWorkspace &workspace, const std::string &id,
                                   const EnterpriseIntegrationCommercialVersionedReason &payload,
                                   std::stop_token stop = {});
std::vector<EnterpriseConnectorBinding> globalConnectorBindings(EnterpriseWorkspace &workspace,
                                                                const std::string &projectID,
                                                                std::stop_token stop = {});
EnterpriseConnectorBinding createGlobalConnectorBinding(EnterpriseWorkspace &workspace,
                                                        const std::string &projectID,
                                                        const EnterpriseConnectorBindingCreate &payload,
                                                        std::stop_token stop = {});
EnterpriseConnectorBinding
disableGlobalConnectorBinding(EnterpriseWorkspace &workspace, const std::string &id,
                              const EnterpriseIntegrationCommercialVersionedReason &payload,
                              std::stop_token stop = {});
std::vector<EnterpriseWebhookSubscription> globalWebhookSubscriptions(EnterpriseWorkspace &workspace,
                                                                      const std::string &projectID,
                                                                      std::stop_token stop = {});
EnterpriseWebhookSubscription
createGlobalWebhookSubscription(EnterpriseWorkspace &workspace, const std::string &projectID,
                                const EnterpriseWebhookSubscriptionCreate &payload,
                                std::stop_token stop = {});
EnterpriseWebhookSubscription
disableGlobalWebhookSubscription(EnterpriseWorkspace &workspace, const std::string &id,
                                 const EnterpriseIntegrationCommercialVersionedReason &payload,
                                 std::stop_token stop = {});
std::vector<EnterpriseIdempotentAPIReceipt> globalIdempotentAPIReceipts(EnterpriseWorkspace &workspace,
                                                                        const std::string &applicationID,
                                                                        std::stop_token stop = {});
EnterpriseIdempotentAPIReceipt
createGlobalIdempotentAPIReceipt(EnterpriseWorkspace &workspace, const std::string &applicationID,
                                 const EnterpriseIdempotentAPIReceiptCreate &payload,
                                 std::stop_token stop = {});
std::vector<EnterpriseCommercialEntitlementRequest>
globalCommercialEntitlementRequests(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    std::stop_token stop = {});
EnterpriseCommercialEntitlementRequest
createGlobalCommercialEntitlementRequest(EnterpriseWorkspace &workspace, const std::string &projectID,
                                         const EnterpriseCommercialEntitlementRequestCreate &payload,
                                         std::stop_token stop = {});
EnterpriseCommercialEntitlementRequest
cancelGlobalCommercialEntitlementRequest(EnterpriseWorkspace &workspace, const std::string &id,
                                         const EnterpriseIntegrationCommercialVersionedReason &payload,
                                         std::stop_token stop = {});
/// The project travels only in the query, sent unchanged.
std::vector<EnterpriseIntegrationCommercialEvent>
globalIntegrationCommercialEvents(EnterpriseWorkspace &workspace, const std::string &projectID,
                                  std::stop_token stop = {});

} // namespace brannoway::globallegal
