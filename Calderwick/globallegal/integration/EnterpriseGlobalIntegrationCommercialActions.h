#pragma once

#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercial.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The integration and commercial register's only road to the store. Revoking, disabling and
/// cancelling all take the same versioned reason.
struct EnterpriseGlobalIntegrationCommercialActions
{
    GlobalList<brannoway::EnterpriseIntegrationApplication> listApplications;
    GlobalWrite<brannoway::EnterpriseIntegrationApplication,
                brannoway::EnterpriseIntegrationApplicationCreate>
        createApplication;
    GlobalWrite<brannoway::EnterpriseIntegrationApplication,
                brannoway::EnterpriseIntegrationCommercialVersionedReason>
        revokeApplication;
    GlobalList<brannoway::EnterpriseConnectorBinding> listConnectors;
    GlobalWrite<brannoway::EnterpriseConnectorBinding, brannoway::EnterpriseConnectorBindingCreate>
        createConnector;
    GlobalWrite<brannoway::EnterpriseConnectorBinding,
                brannoway::EnterpriseIntegrationCommercialVersionedReason>
        disableConnector;
    GlobalList<brannoway::EnterpriseWebhookSubscription> listWebhooks;
    GlobalWrite<brannoway::EnterpriseWebhookSubscription, brannoway::EnterpriseWebhookSubscriptionCreate>
        createWebhook;
    GlobalWrite<brannoway::EnterpriseWebhookSubscription,
                brannoway::EnterpriseIntegrationCommercialVersionedReason>
        disableWebhook;
    GlobalList<brannoway::EnterpriseIdempotentAPIReceipt> listReceipts;
    GlobalWrite<brannoway::EnterpriseIdempotentAPIReceipt, brannoway::EnterpriseIdempotentAPIReceiptCreate>
        createReceipt;
    GlobalList<brannoway::EnterpriseCommercialEntitlementRequest> listEntitlements;
    GlobalWrite<brannoway::EnterpriseCommercialEntitlementRequest,
                brannoway::EnterpriseCommercialEntitlementRequestCreate>
        createEntitlement;
    GlobalWrite<brannoway::EnterpriseCommercialEntitlementRequest,
                brannoway::EnterpriseIntegrationCommercialVersionedReason>
        cancelEntitlement;
    GlobalList<brannoway::EnterpriseIntegrationCommercialEvent> listEvents;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalIntegrationCommercialActions
enterpriseGlobalIntegrationCommercialActions(const WorkspaceModel &model);

} // namespace calderwick
