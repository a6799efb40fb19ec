/*
 * Wires the F15 actions to a workspace model. Each of the four register kinds gets an operations
 * bundle from the model's workspace under its own endpoint constant. The three list lookups are
 * bound to the model itself through bindOperation, using the global-legal listing operations for
 * entities, investment transactions and internal investigation cases. The register's lookups later
 * read these three closures.
 */
#include "EnterpriseGlobalDisputeCrisisExitActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetitionOperations.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestmentOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalDisputeCrisisExitActions enterpriseGlobalDisputeCrisisExitActions(const WorkspaceModel &model)
{
    EnterpriseGlobalDisputeCrisisExitActions a;
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    a.disputes = registerOperations(workspace, gl::kCrossBorderDisputeCases);
    a.crises = registerOperations(workspace, gl::kRegulatoryCrisisIncidents);
    a.recoveries = registerOperations(workspace, gl::kEnforcementRecoveryPlans);
    a.exits = registerOperations(workspace, gl::kExitWindDownPlans);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    a.listTransactions = bindOperation(model, &gl::globalLegalInvestmentTransactions);
    a.listInvestigations = bindOperation(model, &gl::globalLegalInternalInvestigationCases);
    return a;
}

} // namespace calderwick
