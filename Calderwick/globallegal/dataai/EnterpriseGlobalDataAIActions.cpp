#include "EnterpriseGlobalDataAIActions.h"

#include "Brannoway/globallegal/dataai/EnterpriseDataAIOperations.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

EnterpriseGlobalDataAIActions enterpriseGlobalDataAIActions(const WorkspaceModel &model)
{
    using namespace brannoway::globallegal;
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalDataAIActions a;
    registerOperations(workspace, kDataAssets)
        .assignTo(a.listAssets, a.createAsset, a.reassessAsset, a.assetRevisions);
    registerOperations(workspace, kDataTransfers)
        .assignTo(a.listTransfers, a.createTransfer, a.reassessTransfer, a.transferRevisions);
    registerOperations(workspace, kAISystems)
        .assignTo(a.listAISystems, a.createAISystem, a.reassessAISystem, a.aiSystemRevisions);
    return a;
}

} // namespace calderwick
