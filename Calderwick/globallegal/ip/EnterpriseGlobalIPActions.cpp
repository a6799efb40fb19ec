/*
 * Builds the IP register's action bundle from the model's workspace. Each of the four record kinds
 * gets its register operations through its endpoint constant, and the entity and contract lookups
 * are bound to the global-legal list operations. Every member is made from the one workspace read
 * from the model at the start.
 */
#include "EnterpriseGlobalIPActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalIPActions enterpriseGlobalIPActions(const WorkspaceModel &model)
{
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalIPActions a;
    a.assets = registerOperations(workspace, gl::kIPAssets);
    a.protectionActions = registerOperations(workspace, gl::kIPProtectionActions);
    a.technologyReviews = registerOperations(workspace, gl::kTechnologyLicenseReviews);
    a.enforcementMatters = registerOperations(workspace, gl::kIPEnforcementMatters);
    a.listEntities = bindOperation(workspace, &gl::globalLegalEntities);
    a.listContracts = bindOperation(workspace, &gl::globalLegalContracts);
    return a;
}

} // namespace calderwick
