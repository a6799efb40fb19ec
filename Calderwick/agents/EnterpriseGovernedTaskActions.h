#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentPayloadCommands.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPayloadGovernance.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTaskCommands.h"

#include <functional>
#include <stop_token>
#include <string>

namespace calderwick {

class WorkspaceModel;

/// The commands of a governance-hold task's card and consent panels. Each blocks, publishes
/// nothing and returns the service's checked answer, named as the store's operations.
struct EnterpriseGovernedTaskActions
{
    template <typename Answer, typename Request>
    using Command = std::function<Answer(const std::string &taskID, const Request &, std::stop_token)>;
    using DisclosureAnswer = brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse;
    using PayloadAnswer = brannoway::EnterpriseGovernedAgentPayloadGovernanceResponse;

    Command<brannoway::EnterpriseGovernedAgentTaskResponse,
            brannoway::EnterpriseGovernedAgentTaskCancelRequest>
        cancelGovernedAgentTask;
    Command<DisclosureAnswer, brannoway::EnterpriseGovernedAgentProcessingDisclosureRequest>
        governedAgentProcessingDisclosure;
    Command<DisclosureAnswer, brannoway::EnterpriseGovernedAgentProcessingConsentRequest>
        recordGovernedAgentProcessingConsent;
    Command<DisclosureAnswer, brannoway::EnterpriseGovernedAgentProcessingConsentRevokeRequest>
        revokeGovernedAgentProcessingConsent;
    Command<PayloadAnswer, brannoway::EnterpriseGovernedAgentPayloadEnvelopeRequest>
        prepareGovernedAgentPayload;
    Command<PayloadAnswer, brannoway::EnterpriseGovernedAgentHumanReviewRequest>
        requestGovernedAgentHumanReview;
    Command<PayloadAnswer, brannoway::EnterpriseGovernedAgentExecutionConsentRequest>
        recordGovernedAgentExecutionConsent;
    Command<PayloadAnswer, brannoway::EnterpriseGovernedAgentExecutionConsentRevokeRequest>
        revokeGovernedAgentExecutionConsent;
};

/// The commands wired to `model`'s store.
[[nodiscard]] EnterpriseGovernedTaskActions enterpriseGovernedTaskActions(const WorkspaceModel &model);

/// The reload of the planning sheet's task list that a panel asks for after a command
/// succeeded: it calls its argument once the reload has ended, however it ended.
using EnterpriseTaskRefresh = std::function<void(std::function<void()> reloaded)>;

} // namespace calderwick
