#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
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

inline constexpr RegisterEndpoint<EnterpriseIntegrationApplication, EnterpriseIntegrationApplicationCreate,
                                  EnterpriseIntegrationCommercialVersionedReason>
    kIntegrationApplications{{.collection = "integration-applications", .reassessment = "revoke"}};
inline constexpr RegisterEndpoint<EnterpriseConnectorBinding, EnterpriseConnectorBindingCreate,
                                  EnterpriseIntegrationCommercialVersionedReason>
    kConnectorBindings{{.collection = "connector-bindings", .reassessment = "disable"}};
inline constexpr RegisterEndpoint<EnterpriseWebhookSubscription, EnterpriseWebhookSubscriptionCreate,
                                  EnterpriseIntegrationCommercialVersionedReason>
    kWebhookSubscriptions{{.collection = "webhook-subscriptions", .reassessment = "disable"}};
inline constexpr RegisterEndpoint<EnterpriseIdempotentAPIReceipt, EnterpriseIdempotentAPIReceiptCreate>
    kIdempotentAPIReceipts{{.collection = "idempotent-api-receipts", .parent = "integration-applications"}};
inline constexpr RegisterEndpoint<EnterpriseCommercialEntitlementRequest,
                                  EnterpriseCommercialEntitlementRequestCreate,
                                  EnterpriseIntegrationCommercialVersionedReason>
    kCommercialEntitlementRequests{
        {.collection = "commercial-entitlement-requests", .reassessment = "cancel"}};

BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kIntegrationApplications, globalIntegrationApplications,
                                      createGlobalIntegrationApplication, revokeGlobalIntegrationApplication)
BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kConnectorBindings, globalConnectorBindings,
                                      createGlobalConnectorBinding, disableGlobalConnectorBinding)
BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kWebhookSubscriptions, globalWebhookSubscriptions,
                                      createGlobalWebhookSubscription, disableGlobalWebhookSubscription)
BRANNOWAY_REGISTER_LIST_CREATE(kIdempotentAPIReceipts, globalIdempotentAPIReceipts,
                               createGlobalIdempotentAPIReceipt)
BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kCommercialEntitlementRequests, globalCommercialEntitlementRequests,
                                      createGlobalCommercialEntitlementRequest,
                                      cancelGlobalCommercialEntitlementRequest)

/// The project travels only in the query, sent unchanged.
std::vector<EnterpriseIntegrationCommercialEvent>
globalIntegrationCommercialEvents(EnterpriseWorkspace &workspace, const std::string &projectID,
                                  std::stop_token stop = {});

} // namespace brannoway::globallegal
