#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/disputes/EnterpriseDisputeCrisisExitOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetition.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestment.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The dispute, crisis and exit register's only road to the store: the four actions of each
/// kind, then the three lookups (project id), borrowed from the entity, investment and integrity
/// registers.
struct EnterpriseGlobalDisputeCrisisExitActions
{
    RegisterEndpointActions<decltype(brannoway::globallegal::kCrossBorderDisputeCases)> disputes;
    RegisterEndpointActions<decltype(brannoway::globallegal::kRegulatoryCrisisIncidents)> crises;
    RegisterEndpointActions<decltype(brannoway::globallegal::kEnforcementRecoveryPlans)> recoveries;
    RegisterEndpointActions<decltype(brannoway::globallegal::kExitWindDownPlans)> exits;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    GlobalList<brannoway::EnterpriseInvestmentTransaction> listTransactions;
    GlobalList<brannoway::EnterpriseInternalInvestigationCase> listInvestigations;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalDisputeCrisisExitActions
enterpriseGlobalDisputeCrisisExitActions(const WorkspaceModel &model);

} // namespace calderwick
