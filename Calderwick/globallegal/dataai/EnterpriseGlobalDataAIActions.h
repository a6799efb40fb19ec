#pragma once

#include "Brannoway/globallegal/dataai/EnterpriseDataAIRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The data and AI register's only road to the store. Per kind: list (project id), create
/// (project id, body), reassess (record id, body), revisions (record id).
struct EnterpriseGlobalDataAIActions
{
    GlobalList<brannoway::EnterpriseGlobalDataAsset> listAssets;
    GlobalWrite<brannoway::EnterpriseGlobalDataAsset, brannoway::EnterpriseDataAssetCreate> createAsset;
    GlobalWrite<brannoway::EnterpriseGlobalDataAsset, brannoway::EnterpriseDataAssetReassessment>
        reassessAsset;
    GlobalList<brannoway::EnterpriseGovernanceRevision> assetRevisions;
    GlobalList<brannoway::EnterpriseGlobalDataTransfer> listTransfers;
    GlobalWrite<brannoway::EnterpriseGlobalDataTransfer, brannoway::EnterpriseDataTransferCreate>
        createTransfer;
    GlobalWrite<brannoway::EnterpriseGlobalDataTransfer, brannoway::EnterpriseDataTransferReassessment>
        reassessTransfer;
    GlobalList<brannoway::EnterpriseGovernanceRevision> transferRevisions;
    GlobalList<brannoway::EnterpriseGlobalAISystem> listAISystems;
    GlobalWrite<brannoway::EnterpriseGlobalAISystem, brannoway::EnterpriseAISystemCreate> createAISystem;
    GlobalWrite<brannoway::EnterpriseGlobalAISystem, brannoway::EnterpriseAISystemReassessment>
        reassessAISystem;
    GlobalList<brannoway::EnterpriseGovernanceRevision> aiSystemRevisions;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalDataAIActions enterpriseGlobalDataAIActions(const WorkspaceModel &model);

} // namespace calderwick
