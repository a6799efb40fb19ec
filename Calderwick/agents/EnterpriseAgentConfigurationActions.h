#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentCatalog.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPlanReceipt.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPreview.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTaskCommands.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {
class EnterpriseWorkspace;
}

namespace calderwick {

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
};

/// The actions wired to `workspace`'s governed-agent operations.
EnterpriseAgentConfigurationActions
enterpriseAgentConfigurationActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

} // namespace calderwick
