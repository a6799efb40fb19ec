#pragma once

#include "Brannoway/globallegal/workforce/EnterpriseWorkforceOperations.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The workforce register's only road to the store: the four actions of each kind.
struct EnterpriseGlobalWorkforceActions
{
    RegisterEndpointActions<decltype(brannoway::globallegal::kWorkforceEngagements)> engagements;
    RegisterEndpointActions<decltype(brannoway::globallegal::kImmigrationCases)> immigrationCases;
    RegisterEndpointActions<decltype(brannoway::globallegal::kPersonnelSafetyPlans)> safetyPlans;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalWorkforceActions enterpriseGlobalWorkforceActions(const WorkspaceModel &model);

} // namespace calderwick
