#pragma once

#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercial.h"
#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercialOperations.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The integration and commercial register's only road to the store. Revoking, disabling and
/// cancelling all take the same versioned reason.
struct EnterpriseGlobalIntegrationCommercialActions
{
    /// The change revokes an application with a versioned reason.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kIntegrationApplications)> applications;
    /// The change disables a binding with a versioned reason.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kConnectorBindings)> connectors;
    /// The change disables a subscription with a versioned reason.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kWebhookSubscriptions)> webhooks;
    /// Under the application's identifier.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kIdempotentAPIReceipts)> receipts;
    /// The change cancels a request with a versioned reason.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kCommercialEntitlementRequests)> entitlements;
    GlobalList<brannoway::EnterpriseIntegrationCommercialEvent> listEvents;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalIntegrationCommercialActions
enterpriseGlobalIntegrationCommercialActions(const WorkspaceModel &model);

} // namespace calderwick
