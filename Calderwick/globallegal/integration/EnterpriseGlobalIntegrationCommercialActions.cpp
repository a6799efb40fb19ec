/*
 * Builds the integration and commercial register's calls against the store of `model`'s workspace.
 * Each of the five record kinds gets its endpoint calls from `registerCalls` with its own endpoint
 * constant.
 */
#include "EnterpriseGlobalIntegrationCommercialActions.h"

#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercialOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalIntegrationCommercialActions
enterpriseGlobalIntegrationCommercialActions(const WorkspaceModel &model)
{
    EnterpriseGlobalIntegrationCommercialActions a;
    a.applications = registerCalls(workspaceOf(model), gl::kIntegrationApplications);
    a.connectors = registerCalls(workspaceOf(model), gl::kConnectorBindings);
    a.webhooks = registerCalls(workspaceOf(model), gl::kWebhookSubscriptions);
    a.receipts = registerCalls(workspaceOf(model), gl::kIdempotentAPIReceipts);
    a.entitlements = registerCalls(workspaceOf(model), gl::kCommercialEntitlementRequests);
    // Events have no endpoint constant, so their listing is bound straight to the store operation
    // that reads them.
    a.listEvents = bindOperation(model, &gl::globalIntegrationCommercialEvents);
    return a;
}

} // namespace calderwick
