/*
 * Fills the planning sheet's action set by binding each governed-agent operation to `model`
 * through one EnterpriseOperationBinder.
 */
#include "EnterpriseAgentConfigurationActions.h"

#include "Brannoway/agents/EnterpriseGovernedAgentOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

EnterpriseAgentConfigurationActions enterpriseAgentConfigurationActions(const WorkspaceModel &model)
{
    namespace agents = brannoway::agents;
    const EnterpriseOperationBinder bind(model);
    EnterpriseAgentConfigurationActions actions;
    actions.governedAgentCatalog = bind(&agents::governedAgentCatalog);
    actions.previewGovernedAgent = bind(&agents::previewGovernedAgent);
    actions.persistGovernedAgentPlanReceipt = bind(&agents::persistGovernedAgentPlanReceipt);
    actions.governedAgentTasks = bind(&agents::governedAgentTasks);
    actions.createGovernedAgentTask = bind(&agents::createGovernedAgentTask);
    // The task commands come from their own builder for the same model, not from this binder.
    actions.taskCommands = enterpriseGovernedTaskActions(model);
    return actions;
}

} // namespace calderwick
