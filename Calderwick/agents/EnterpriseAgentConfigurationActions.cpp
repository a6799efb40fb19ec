#include "EnterpriseAgentConfigurationActions.h"

#include "Brannoway/agents/EnterpriseGovernedAgentOperations.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <utility>

namespace calderwick {

EnterpriseAgentConfigurationActions
enterpriseAgentConfigurationActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    namespace agents = brannoway::agents;
    EnterpriseAgentConfigurationActions actions;
    actions.governedAgentCatalog = [workspace](std::stop_token stop) {
        return agents::governedAgentCatalog(*workspace, stop);
    };
    actions.previewGovernedAgent = [workspace](const brannoway::EnterpriseGovernedAgentCatalogItem &agent,
                                               const std::string &objective,
                                               const std::vector<std::string> &tools, std::stop_token stop) {
        return agents::previewGovernedAgent(*workspace, agent, objective, tools, stop);
    };
    actions.persistGovernedAgentPlanReceipt =
        [workspace](const brannoway::EnterpriseGovernedAgentPreview &preview,
                    const brannoway::EnterpriseGovernedAgentCatalogItem &agent, const std::string &objective,
                    const std::string &resourceID, std::int64_t version, const std::string &key,
                    std::stop_token stop) {
            return agents::persistGovernedAgentPlanReceipt(*workspace, preview, agent, objective, resourceID,
                                                           version, key, stop);
        };
    actions.governedAgentTasks = [workspace](std::int64_t limit, std::stop_token stop) {
        return agents::governedAgentTasks(*workspace, limit, stop);
    };
    actions.createGovernedAgentTask =
        [workspace = std::move(workspace)](const brannoway::EnterpriseGovernedAgentTaskCreateRequest &request,
                                           std::stop_token stop) {
            return agents::createGovernedAgentTask(*workspace, request, stop);
        };
    return actions;
}

} // namespace calderwick
