#include "EnterpriseGlobalDisputeCrisisExitActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/disputes/EnterpriseDisputeCrisisExitOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetitionOperations.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestmentOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalDisputeCrisisExitActions enterpriseGlobalDisputeCrisisExitActions(const WorkspaceModel &model)
{
    EnterpriseGlobalDisputeCrisisExitActions a;
    a.listDisputes = bindOperation(model, &gl::globalLegalCrossBorderDisputeCases);
    a.createDispute = bindOperation(model, &gl::createGlobalLegalCrossBorderDisputeCase);
    a.reassessDispute = bindOperation(model, &gl::reassessGlobalLegalCrossBorderDisputeCase);
    a.disputeRevisions = bindOperation(model, &gl::globalLegalCrossBorderDisputeCaseRevisions);
    a.listCrises = bindOperation(model, &gl::globalLegalRegulatoryCrisisIncidents);
    a.createCrisis = bindOperation(model, &gl::createGlobalLegalRegulatoryCrisisIncident);
    a.reassessCrisis = bindOperation(model, &gl::reassessGlobalLegalRegulatoryCrisisIncident);
    a.crisisRevisions = bindOperation(model, &gl::globalLegalRegulatoryCrisisIncidentRevisions);
    a.listRecoveries = bindOperation(model, &gl::globalLegalEnforcementRecoveryPlans);
    a.createRecovery = bindOperation(model, &gl::createGlobalLegalEnforcementRecoveryPlan);
    a.reassessRecovery = bindOperation(model, &gl::reassessGlobalLegalEnforcementRecoveryPlan);
    a.recoveryRevisions = bindOperation(model, &gl::globalLegalEnforcementRecoveryPlanRevisions);
    a.listExits = bindOperation(model, &gl::globalLegalExitWindDownPlans);
    a.createExit = bindOperation(model, &gl::createGlobalLegalExitWindDownPlan);
    a.reassessExit = bindOperation(model, &gl::reassessGlobalLegalExitWindDownPlan);
    a.exitRevisions = bindOperation(model, &gl::globalLegalExitWindDownPlanRevisions);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    a.listTransactions = bindOperation(model, &gl::globalLegalInvestmentTransactions);
    a.listInvestigations = bindOperation(model, &gl::globalLegalInternalInvestigationCases);
    return a;
}

} // namespace calderwick
