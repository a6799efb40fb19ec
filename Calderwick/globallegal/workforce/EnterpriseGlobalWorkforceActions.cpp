#include "EnterpriseGlobalWorkforceActions.h"

#include "Brannoway/globallegal/workforce/EnterpriseWorkforceOperations.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

EnterpriseGlobalWorkforceActions enterpriseGlobalWorkforceActions(const WorkspaceModel &model)
{
    using namespace brannoway::globallegal;
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalWorkforceActions a;
    registerOperations(workspace, kWorkforceEngagements)
        .assignTo(a.listEngagements, a.createEngagement, a.reassessEngagement, a.engagementRevisions);
    registerOperations(workspace, kImmigrationCases)
        .assignTo(a.listImmigrationCases, a.createImmigrationCase, a.reassessImmigrationCase,
                  a.immigrationRevisions);
    registerOperations(workspace, kPersonnelSafetyPlans)
        .assignTo(a.listSafetyPlans, a.createSafetyPlan, a.reassessSafetyPlan, a.safetyRevisions);
    return a;
}

} // namespace calderwick
