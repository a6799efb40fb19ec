#include "EnterpriseGlobalIntegrationCommercialActions.h"

#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercialOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalIntegrationCommercialActions
enterpriseGlobalIntegrationCommercialActions(const WorkspaceModel &model)
{
    EnterpriseGlobalIntegrationCommercialActions a;
    a.listApplications = bindOperation(model, &gl::globalIntegrationApplications);
    a.createApplication = bindOperation(model, &gl::createGlobalIntegrationApplication);
    a.revokeApplication = bindOperation(model, &gl::revokeGlobalIntegrationApplication);
    a.listConnectors = bindOperation(model, &gl::globalConnectorBindings);
    a.createConnector = bindOperation(model, &gl::createGlobalConnectorBinding);
    a.disableConnector = bindOperation(model, &gl::disableGlobalConnectorBinding);
    a.listWebhooks = bindOperation(model, &gl::globalWebhookSubscriptions);
    a.createWebhook = bindOperation(model, &gl::createGlobalWebhookSubscription);
    a.disableWebhook = bindOperation(model, &gl::disableGlobalWebhookSubscription);
    a.listReceipts = bindOperation(model, &gl::globalIdempotentAPIReceipts);
    a.createReceipt = bindOperation(model, &gl::createGlobalIdempotentAPIReceipt);
    a.listEntitlements = bindOperation(model, &gl::globalCommercialEntitlementRequests);
    a.createEntitlement = bindOperation(model, &gl::createGlobalCommercialEntitlementRequest);
    a.cancelEntitlement = bindOperation(model, &gl::cancelGlobalCommercialEntitlementRequest);
    a.listEvents = bindOperation(model, &gl::globalIntegrationCommercialEvents);
    return a;
}

} // namespace calderwick
