#include "EnterpriseGlobalDataAIActions.h"

#include "Brannoway/globallegal/dataai/EnterpriseDataAIOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalDataAIActions enterpriseGlobalDataAIActions(const WorkspaceModel &model)
{
    EnterpriseGlobalDataAIActions a;
    a.listAssets = bindOperation(model, &gl::globalLegalDataAssets);
    a.createAsset = bindOperation(model, &gl::createGlobalLegalDataAsset);
    a.reassessAsset = bindOperation(model, &gl::reassessGlobalLegalDataAsset);
    a.assetRevisions = bindOperation(model, &gl::globalLegalDataAssetRevisions);
    a.listTransfers = bindOperation(model, &gl::globalLegalDataTransfers);
    a.createTransfer = bindOperation(model, &gl::createGlobalLegalDataTransfer);
    a.reassessTransfer = bindOperation(model, &gl::reassessGlobalLegalDataTransfer);
    a.transferRevisions = bindOperation(model, &gl::globalLegalDataTransferRevisions);
    a.listAISystems = bindOperation(model, &gl::globalMirandelSystems);
    a.createAISystem = bindOperation(model, &gl::createGlobalMirandelSystem);
    a.reassessAISystem = bindOperation(model, &gl::reassessGlobalMirandelSystem);
    a.aiSystemRevisions = bindOperation(model, &gl::globalMirandelSystemRevisions);
    return a;
}

} // namespace calderwick
