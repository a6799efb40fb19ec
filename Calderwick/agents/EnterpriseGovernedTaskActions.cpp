#include "EnterpriseGovernedTaskActions.h"

#include "Brannoway/agents/EnterpriseGovernedAgentOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

EnterpriseGovernedTaskActions enterpriseGovernedTaskActions(const WorkspaceModel &model)
{
    namespace agents = brannoway::agents;
    EnterpriseGovernedTaskActions actions;
    actions.cancelGovernedAgentTask = bindOperation(model, &agents::cancelGovernedAgentTask);
    actions.governedAgentProcessingDisclosure =
        bindOperation(model, &agents::governedAgentProcessingDisclosure);
    actions.recordGovernedAgentProcessingConsent =
        bindOperation(model, &agents::recordGovernedAgentProcessingConsent);
    actions.revokeGovernedAgentProcessingConsent =
        bindOperation(model, &agents::revokeGovernedAgentProcessingConsent);
    actions.prepareGovernedAgentPayload = bindOperation(model, &agents::prepareGovernedAgentPayload);
    actions.requestGovernedAgentHumanReview = bindOperation(model, &agents::requestGovernedAgentHumanReview);
    actions.recordGovernedAgentExecutionConsent =
        bindOperation(model, &agents::recordGovernedAgentExecutionConsent);
    actions.revokeGovernedAgentExecutionConsent =
        bindOperation(model, &agents::revokeGovernedAgentExecutionConsent);
    return actions;
}

} // namespace calderwick
