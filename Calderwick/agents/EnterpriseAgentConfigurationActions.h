#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentCatalog.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPlanReceipt.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPreview.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTaskCommands.h"
#include "Calderwick/agents/EnterpriseGovernedTaskActions.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

class WorkspaceModel;

/// What the governed-agent planning sheet does to the workspace. Each member blocks and
/// returns the workspace's checked answer; the store publishes nothing of it.
struct EnterpriseAgentConfigurationActions
{
    std::function<brannoway::EnterpriseGovernedAgentCatalog(std::stop_token)> governedAgentCatalog;
    std::function<brannoway::EnterpriseGovernedAgentPreview(
        const brannoway::EnterpriseGovernedAgentCatalogItem &agent, const std::string &objective,
        const std::vector<std::string> &requestedTools, std::stop_token)>
        previewGovernedAgent;
    std::function<brannoway::EnterpriseGovernedAgentPlanReceiptResponse(
        const brannoway::EnterpriseGovernedAgentPreview &preview,
        const brannoway::EnterpriseGovernedAgentCatalogItem &agent, const std::string &objective,
        const std::string &resourceID, std::int64_t expectedVersion, const std::string &idempotencyKey,
        std::stop_token)>
        persistGovernedAgentPlanReceipt;
    std::function<brannoway::EnterpriseGovernedAgentTaskListResponse(std::int64_t limit, std::stop_token)>
        governedAgentTasks;
    std::function<brannoway::EnterpriseGovernedAgentTaskResponse(
        const brannoway::EnterpriseGovernedAgentTaskCreateRequest &, std::stop_token)>
        createGovernedAgentTask;
    /// The commands of the listed tasks' cards and consent panels.
    EnterpriseGovernedTaskActions taskCommands;
};

/// The actions wired to the governed-agent operations of `model`'s store.
[[nodiscard]] EnterpriseAgentConfigurationActions
enterpriseAgentConfigurationActions(const WorkspaceModel &model);

} // namespace calderwick
