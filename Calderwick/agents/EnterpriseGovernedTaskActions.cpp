/*
 * Builds the command table for a governance-hold task's card and consent panels. One binder made
 * from the workspace model wraps each store operation, and the wrapped operation goes into the
 * field of the same name. The card and panels then call a command with only a task ID, a request
 * and a stop token.
 */
#include "EnterpriseGovernedTaskActions.h"

#include "Brannoway/agents/EnterpriseGovernedAgentOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

EnterpriseGovernedTaskActions enterpriseGovernedTaskActions(const WorkspaceModel &model)
{
    namespace agents = brannoway::agents;
    // The same binder serves all eight operations, so every command in the table reaches the store
    // of this one model.
    const EnterpriseOperationBinder bind(model);
    EnterpriseGovernedTaskActions actions;
    actions.cancelGovernedAgentTask = bind(&agents::cancelGovernedAgentTask);
    actions.governedAgentProcessingDisclosure = bind(&agents::governedAgentProcessingDisclosure);
    actions.recordGovernedAgentProcessingConsent = bind(&agents::recordGovernedAgentProcessingConsent);
    actions.revokeGovernedAgentProcessingConsent = bind(&agents::revokeGovernedAgentProcessingConsent);
    actions.prepareGovernedAgentPayload = bind(&agents::prepareGovernedAgentPayload);
    actions.requestGovernedAgentHumanReview = bind(&agents::requestGovernedAgentHumanReview);
    actions.recordGovernedAgentExecutionConsent = bind(&agents::recordGovernedAgentExecutionConsent);
    actions.revokeGovernedAgentExecutionConsent = bind(&agents::revokeGovernedAgentExecutionConsent);
    return actions;
}

} // namespace calderwick
