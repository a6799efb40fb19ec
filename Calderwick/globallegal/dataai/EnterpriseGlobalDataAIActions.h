#pragma once

#include "Brannoway/globallegal/dataai/EnterpriseDataAIOperations.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The data and AI register's only road to the store: the four actions of each kind.
struct EnterpriseGlobalDataAIActions
{
    RegisterEndpointActions<decltype(brannoway::globallegal::kDataAssets)> assets;
    RegisterEndpointActions<decltype(brannoway::globallegal::kDataTransfers)> transfers;
    RegisterEndpointActions<decltype(brannoway::globallegal::kAISystems)> aiSystems;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalDataAIActions enterpriseGlobalDataAIActions(const WorkspaceModel &model);

} // namespace calderwick
