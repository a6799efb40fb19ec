#include "EnterpriseAgentConfigurationActions.h"

#include "Brannoway/agents/EnterpriseGovernedAgentOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

EnterpriseAgentConfigurationActions enterpriseAgentConfigurationActions(const WorkspaceModel &model)
{
    namespace agents = brannoway::agents;
    EnterpriseAgentConfigurationActions actions;
    actions.governedAgentCatalog = bindOperation(model, &agents::governedAgentCatalog);
    actions.previewGovernedAgent = bindOperation(model, &agents::previewGovernedAgent);
    actions.persistGovernedAgentPlanReceipt = bindOperation(model, &agents::persistGovernedAgentPlanReceipt);
    actions.governedAgentTasks = bindOperation(model, &agents::governedAgentTasks);
    actions.createGovernedAgentTask = bindOperation(model, &agents::createGovernedAgentTask);
    actions.taskCommands = enterpriseGovernedTaskActions(model);
    return actions;
}

} // namespace calderwick
