/*
 * Builds the product and consumer register's action set from a workspace model. The workspace is
 * looked up once. Each of the four review kinds gets the register operations of its own endpoint
 * constant, and the entity listing is bound as a single operation on the same workspace.
 */
#include "EnterpriseGlobalProductConsumerActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalProductConsumerActions enterpriseGlobalProductConsumerActions(const WorkspaceModel &model)
{
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalProductConsumerActions a;
    a.launchReviews = registerOperations(workspace, gl::kProductLaunchReviews);
    a.practiceReviews = registerOperations(workspace, gl::kConsumerPracticeReviews);
    a.marketingReviews = registerOperations(workspace, gl::kMarketingContentReviews);
    a.incidentCases = registerOperations(workspace, gl::kProductIncidentCases);
    // Unlike the four kinds, the entity listing is one bound operation, not a set of register
    // endpoint calls.
    a.listEntities = bindOperation(workspace, &gl::globalLegalEntities);
    return a;
}

} // namespace calderwick
