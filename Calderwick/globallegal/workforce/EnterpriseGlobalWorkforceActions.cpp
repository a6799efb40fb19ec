/*
 * Wires the workforce register's three action sets to the store of the given workspace model: each
 * set comes from registerOperations, called on the model's workspace with one endpoint constant.
 */
#include "EnterpriseGlobalWorkforceActions.h"

#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

EnterpriseGlobalWorkforceActions enterpriseGlobalWorkforceActions(const WorkspaceModel &model)
{
    using namespace brannoway::globallegal;
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalWorkforceActions a;
    a.engagements = registerOperations(workspace, kWorkforceEngagements);
    a.immigrationCases = registerOperations(workspace, kImmigrationCases);
    a.safetyPlans = registerOperations(workspace, kPersonnelSafetyPlans);
    return a;
}

} // namespace calderwick
