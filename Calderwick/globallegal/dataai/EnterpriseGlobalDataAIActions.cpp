/*
 * Builds the F07 action set from a workspace model: each of data assets, data transfers and AI
 * systems gets one register-operations bundle, all taken from the model's workspace.
 */
#include "EnterpriseGlobalDataAIActions.h"

#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

EnterpriseGlobalDataAIActions enterpriseGlobalDataAIActions(const WorkspaceModel &model)
{
    using namespace brannoway::globallegal;
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalDataAIActions a;
    a.assets = registerOperations(workspace, kDataAssets);
    a.transfers = registerOperations(workspace, kDataTransfers);
    a.aiSystems = registerOperations(workspace, kAISystems);
    return a;
}

} // namespace calderwick
