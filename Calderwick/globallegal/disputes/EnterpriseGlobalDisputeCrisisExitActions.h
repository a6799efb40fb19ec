#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/disputes/EnterpriseDisputeCrisisExit.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetition.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestment.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The dispute, crisis and exit register's only road to the store. Per kind: list (project
/// id), create (project id, body), reassess (record id, body), revisions (record id); then the
/// three lookups (project id), borrowed from the entity, investment and integrity registers.
struct EnterpriseGlobalDisputeCrisisExitActions
{
    GlobalList<brannoway::EnterpriseCrossBorderDisputeCase> listDisputes;
    GlobalWrite<brannoway::EnterpriseCrossBorderDisputeCase,
                brannoway::EnterpriseCrossBorderDisputeCaseCreate>
        createDispute;
    GlobalWrite<brannoway::EnterpriseCrossBorderDisputeCase,
                brannoway::EnterpriseCrossBorderDisputeCaseReassessment>
        reassessDispute;
    GlobalList<brannoway::EnterpriseDisputeCrisisExitRevision> disputeRevisions;
    GlobalList<brannoway::EnterpriseRegulatoryCrisisIncident> listCrises;
    GlobalWrite<brannoway::EnterpriseRegulatoryCrisisIncident,
                brannoway::EnterpriseRegulatoryCrisisIncidentCreate>
        createCrisis;
    GlobalWrite<brannoway::EnterpriseRegulatoryCrisisIncident,
                brannoway::EnterpriseRegulatoryCrisisIncidentReassessment>
        reassessCrisis;
    GlobalList<brannoway::EnterpriseDisputeCrisisExitRevision> crisisRevisions;
    GlobalList<brannoway::EnterpriseEnforcementRecoveryPlan> listRecoveries;
    GlobalWrite<brannoway::EnterpriseEnforcementRecoveryPlan,
                brannoway::EnterpriseEnforcementRecoveryPlanCreate>
        createRecovery;
    GlobalWrite<brannoway::EnterpriseEnforcementRecoveryPlan,
                brannoway::EnterpriseEnforcementRecoveryPlanReassessment>
        reassessRecovery;
    GlobalList<brannoway::EnterpriseDisputeCrisisExitRevision> recoveryRevisions;
    GlobalList<brannoway::EnterpriseExitWindDownPlan> listExits;
    GlobalWrite<brannoway::EnterpriseExitWindDownPlan, brannoway::EnterpriseExitWindDownPlanCreate>
        createExit;
    GlobalWrite<brannoway::EnterpriseExitWindDownPlan, brannoway::EnterpriseExitWindDownPlanReassessment>
        reassessExit;
    GlobalList<brannoway::EnterpriseDisputeCrisisExitRevision> exitRevisions;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    GlobalList<brannoway::EnterpriseInvestmentTransaction> listTransactions;
    GlobalList<brannoway::EnterpriseInternalInvestigationCase> listInvestigations;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalDisputeCrisisExitActions
enterpriseGlobalDisputeCrisisExitActions(const WorkspaceModel &model);

} // namespace calderwick
