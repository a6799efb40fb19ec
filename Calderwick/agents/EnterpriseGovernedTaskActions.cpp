#include "EnterpriseGovernedTaskActions.h"

#include "Brannoway/agents/EnterpriseGovernedAgentOperations.h"

namespace calderwick {

namespace {

/// Binds one store operation of the form `operation(workspace, taskID, request, stop)`.
template <typename Answer, typename Request>
EnterpriseGovernedTaskActions::Command<Answer, Request>
bound(const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace,
      Answer (*operation)(brannoway::EnterpriseWorkspace &, const std::string &, const Request &,
                          std::stop_token))
{
    return [workspace, operation](const std::string &taskID, const Request &request, std::stop_token stop) {
        return operation(*workspace, taskID, request, stop);
    };
}

} // namespace

EnterpriseGovernedTaskActions
enterpriseGovernedTaskActions(const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace)
{
    namespace agents = brannoway::agents;
    EnterpriseGovernedTaskActions actions;
    actions.cancelGovernedAgentTask = bound(workspace, &agents::cancelGovernedAgentTask);
    actions.governedAgentProcessingDisclosure = bound(workspace, &agents::governedAgentProcessingDisclosure);
    actions.recordGovernedAgentProcessingConsent =
        bound(workspace, &agents::recordGovernedAgentProcessingConsent);
    actions.revokeGovernedAgentProcessingConsent =
        bound(workspace, &agents::revokeGovernedAgentProcessingConsent);
    actions.prepareGovernedAgentPayload = bound(workspace, &agents::prepareGovernedAgentPayload);
    actions.requestGovernedAgentHumanReview = bound(workspace, &agents::requestGovernedAgentHumanReview);
    actions.recordGovernedAgentExecutionConsent =
        bound(workspace, &agents::recordGovernedAgentExecutionConsent);
    actions.revokeGovernedAgentExecutionConsent =
        bound(workspace, &agents::revokeGovernedAgentExecutionConsent);
    return actions;
}

} // namespace calderwick
