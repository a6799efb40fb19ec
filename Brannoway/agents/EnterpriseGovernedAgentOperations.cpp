/*
 * Runs each governed-agent operation under the workspace's held session, and adds client-side
 * checks around the preview and plan-receipt steps. Every public function goes through
 * underSession, which fetches the held session first and passes its identifier to the wrapped
 * call. The preview checks the objective, the tools and the agent before the session is touched,
 * then checks the answer against the request it built. Persisting a receipt runs those answer
 * checks again on the stored preview and rebuilds the preview request from it. The payload
 * commands go through payloadCommand, which tests the request only once the session is held.
 */
#include "EnterpriseGovernedAgentOperations.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace brannoway::agents {

namespace {

// Request paths for the client. Each is wrapped in a std::string at the call that uses it.
constexpr std::string_view kCatalogPath = "/governed-agents";
constexpr std::string_view kPreviewPath = "/governed-agent-plans/preview";
// Counted in characters by text::characterCount, not in bytes, so an objective of multi-byte UTF-8
// text can pass with more than 2000 bytes.
constexpr std::size_t kMaximumObjectiveLength = 2000;
// Upper bound only. The lower bound of one tool is enforced where the list is checked.
constexpr std::size_t kMaximumTools = 4;

/// Runs `call` with the held session's identifier; `unauthenticated` signs that session out.
template <typename F> auto underSession(EnterpriseWorkspace &workspace, F &&call)
{
    // Held as a local value, so the session whose identifier is sent is the same one handed to
    // signingOutOnUnauthenticated.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // The return type is deduced from signingOutOnUnauthenticated's result for this call, so each
    // operation gets back its own response type.
    return signingOutOnUnauthenticated(workspace, held, [&] { return call(held.sessionJTI); });
}

/// The objective trimmed, once it has 1 to 2000 characters and no U+0000.
std::string checkedObjective(const std::string &objective)
{
    // Trimming comes first, so surrounding whitespace neither counts toward the length nor reaches
    // the request. For example, "  plan  " becomes "plan", 4 characters.
    std::string trimmedObjective = text::trimmed(objective);
    // Validity is tested before characterCount runs. An embedded NUL byte is valid UTF-8 but is
    // refused by the second condition.
    refuseUnless(text::isValidUtf8(trimmedObjective) && trimmedObjective.find('\0') == std::string::npos);
    const std::size_t length = text::characterCount(trimmedObjective);
    // An objective of only whitespace trims to empty and fails here with length 0. One of 2001
    // characters fails the upper bound.
    refuseUnless(length >= 1 && length <= kMaximumObjectiveLength);
    return trimmedObjective;
}

// A tool matches if any entry of allowedTools matches it under isText. An agent with an empty
// allowedTools list rejects every tool.
bool isAllowedTool(const EnterpriseGovernedAgentCatalogItem &agent, const std::string &tool)
{
    return std::any_of(agent.allowedTools.begin(), agent.allowedTools.end(),
                       [&](const std::string &allowed) { return isText(tool, allowed); });
}

// The comparison is order-sensitive and element-wise. The four-iterator std::equal returns false
// when the lengths differ, so ["a","b"] against ["a"] is false, and so is ["b","a"] against
// ["a","b"].
bool sameTexts(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string &x, const std::string &y) { return isText(x, y); });
}

/// The preview claims no execution, has a "base" receipt for the "enterprise" scope, names the
/// agent and both versions in itself and its receipt, and agrees with its receipt's digests.
bool isBasePreviewOf(const EnterpriseGovernedAgentPreview &preview, std::string_view agentCode,
                     std::string_view catalogVersion, std::string_view policyVersion)
{
    // Every condition must hold. The digests are compared between the preview and its receipt, not
    // recomputed. The edition and scope type are matched with == against literals, while names and
    // versions use isText.
    const EnterpriseGovernedAgentPreviewReceipt &receipt = preview.receipt;
    return preview.isZeroExecution() && receipt.edition == "base" &&
           preview.scope.scopeType == "enterprise" && isText(preview.agentCode, agentCode) &&
           isText(preview.catalogVersion, catalogVersion) && isText(preview.policyVersion, policyVersion) &&
           isText(receipt.catalogVersion, catalogVersion) && isText(receipt.policyVersion, policyVersion) &&
           isText(preview.requestSHA256, receipt.requestSHA256) &&
           isText(preview.scope.scopeSHA256, receipt.scopeSHA256);
}

/// A payload command under the session: the guard, then the request's test, then the call.
template <typename Request, typename Call>
EnterpriseGovernedAgentPayloadGovernanceResponse
payloadCommand(EnterpriseWorkspace &workspace, const std::string &taskID, const Request &request, Call call,
               std::stop_token stop)
{
    // The request is tested inside the session lambda, so a missing session fails before the
    // request's test runs, and a refused request is never passed to `call`.
    return underSession(workspace, [&](const std::string &sessionJTI) {
        refuseUnless(request.isSafeRequest());
        // `call` is the address of a brannoway function. It takes the client, the task, the
        // request, the session identifier and the stop token, in that order.
        return call(workspace.client(), taskID, request, sessionJTI, stop);
    });
}

} // namespace

EnterpriseGovernedAgentCatalog governedAgentCatalog(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    // A GET with no further arguments. The catalogue is checked only after underSession has
    // returned.
    EnterpriseGovernedAgentCatalog catalog = underSession(workspace, [&](const std::string &sessionJTI) {
        return workspace.client().send<EnterpriseGovernedAgentCatalog>(
            std::string(kCatalogPath), EnterpriseHTTPMethod::Get, {}, sessionJTI, stop);
    });
    refuseUnless(catalog.isSafePreviewCatalog());
    return catalog;
}

EnterpriseGovernedAgentPreview previewGovernedAgent(EnterpriseWorkspace &workspace,
                                                    const EnterpriseGovernedAgentCatalogItem &agent,
                                                    const std::string &objective,
                                                    const std::vector<std::string> &requestedTools,
                                                    std::stop_token stop)
{
    // Input checks run in this order: objective, tool count and distinctness, tool membership,
    // then the agent descriptor. The first failure refuses before any session lookup.
    std::string trimmedObjective = checkedObjective(objective);
    // An empty list and a list of five tools both fail the size check, and ["search","search"]
    // fails areDistinct. All of these fail before membership is tested.
    refuseUnless(!requestedTools.empty() && requestedTools.size() <= kMaximumTools &&
                 areDistinct(requestedTools));
    refuseUnless(std::all_of(requestedTools.begin(), requestedTools.end(),
                             [&](const std::string &tool) { return isAllowedTool(agent, tool); }));
    refuseUnless(agent.isSafePreviewDescriptor());
    // The request takes the agent's own code and versions, so the answer check below compares
    // against exactly what was sent. trimmedObjective is moved because it is not used again.
    const EnterpriseGovernedAgentPreviewRequest request = EnterpriseGovernedAgentPreviewRequest::make(
        agent.code, agent.catalogVersion, agent.policyVersion, std::move(trimmedObjective), requestedTools);

    EnterpriseGovernedAgentPreview preview = underSession(workspace, [&](const std::string &sessionJTI) {
        return workspace.client().sendJSON<EnterpriseGovernedAgentPreview>(
            std::string(kPreviewPath), EnterpriseHTTPMethod::Post, {}, request.encode(), sessionJTI, {},
            stop);
    });
    // The answer's tools must equal the sent tools sorted by code point, whatever order they were
    // sent in. Sending ["zeta","alpha"] passes only if the answer lists ["alpha","zeta"].
    refuseUnless(isBasePreviewOf(preview, request.agentCode, request.catalogVersion, request.policyVersion) &&
                 sameTexts(preview.requestedTools, sortedByCodePoints(request.requestedTools)));
    return preview;
}

EnterpriseGovernedAgentPlanReceiptResponse
persistGovernedAgentPlanReceipt(EnterpriseWorkspace &workspace, const EnterpriseGovernedAgentPreview &preview,
                                const EnterpriseGovernedAgentCatalogItem &agent, const std::string &objective,
                                const std::string &resourceID, std::int64_t expectedVersion,
                                const std::string &idempotencyKey, std::stop_token stop)
{
    // A reference into the caller's preview, valid for the whole call.
    const std::vector<std::string> &tools = preview.requestedTools;
    // The stored preview is checked against the agent passed now. A preview of another agent, or
    // of other catalogue or policy versions, is refused before the session is looked up.
    refuseUnless(isBasePreviewOf(preview, agent.code, agent.catalogVersion, agent.policyVersion));
    // No request exists yet to compare against, so the tools must already be in code-point order,
    // as an accepted preview's are, and each must still be allowed by the agent.
    refuseUnless(std::all_of(tools.begin(), tools.end(),
                             [&](const std::string &tool) { return isAllowedTool(agent, tool); }) &&
                 sortedByCodePoints(tools) == tools);
    // The preview request is rebuilt from the preview's own code, versions and tools, and from the
    // objective checked again. The receipt request then wraps it with the case binding.
    const EnterpriseGovernedAgentPreviewRequest previewRequest = EnterpriseGovernedAgentPreviewRequest::make(
        preview.agentCode, preview.catalogVersion, preview.policyVersion, checkedObjective(objective), tools);
    const EnterpriseGovernedAgentPlanReceiptRequest request = EnterpriseGovernedAgentPlanReceiptRequest::make(
        previewRequest, resourceID, expectedVersion, idempotencyKey);

    EnterpriseGovernedAgentPlanReceiptResponse answer =
        underSession(workspace, [&](const std::string &sessionJTI) {
            return brannoway::persistGovernedAgentPlanReceipt(workspace.client(), request, sessionJTI, stop);
        });
    // The answer is tested against both the stored preview and the request actually sent, after
    // underSession returns.
    refuseUnless(answer.isSafeBasePersistence(preview, request));
    return answer;
}

EnterpriseGovernedAgentTaskListResponse governedAgentTasks(EnterpriseWorkspace &workspace, std::int64_t limit,
                                                           std::stop_token stop)
{
    // This wrapper and the ones below add nothing but the held session. Any checks on `limit` or
    // on the request belong to the called brannoway function.
    return underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::listGovernedAgentTasks(workspace.client(), limit, sessionJTI, stop);
    });
}

EnterpriseGovernedAgentTaskResponse
createGovernedAgentTask(EnterpriseWorkspace &workspace,
                        const EnterpriseGovernedAgentTaskCreateRequest &request, std::stop_token stop)
{
    return underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::createGovernedAgentTask(workspace.client(), request, sessionJTI, stop);
    });
}

EnterpriseGovernedAgentTaskResponse
cancelGovernedAgentTask(EnterpriseWorkspace &workspace, const std::string &taskID,
                        const EnterpriseGovernedAgentTaskCancelRequest &request, std::stop_token stop)
{
    return underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::cancelGovernedAgentTask(workspace.client(), taskID, request, sessionJTI, stop);
    });
}

EnterpriseGovernedAgentProcessingDisclosureResponse
governedAgentProcessingDisclosure(EnterpriseWorkspace &workspace, const std::string &taskID,
                                  const EnterpriseGovernedAgentProcessingDisclosureRequest &request,
                                  std::stop_token stop)
{
    return underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::governedAgentProcessingDisclosure(workspace.client(), taskID, request, sessionJTI,
                                                            stop);
    });
}

EnterpriseGovernedAgentProcessingDisclosureResponse
recordGovernedAgentProcessingConsent(EnterpriseWorkspace &workspace, const std::string &taskID,
                                     const EnterpriseGovernedAgentProcessingConsentRequest &request,
                                     std::stop_token stop)
{
    return underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::recordGovernedAgentProcessingConsent(workspace.client(), taskID, request,
                                                               sessionJTI, stop);
    });
}

EnterpriseGovernedAgentProcessingDisclosureResponse
revokeGovernedAgentProcessingConsent(EnterpriseWorkspace &workspace, const std::string &taskID,
                                     const EnterpriseGovernedAgentProcessingConsentRevokeRequest &request,
                                     std::stop_token stop)
{
    return underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::revokeGovernedAgentProcessingConsent(workspace.client(), taskID, request,
                                                               sessionJTI, stop);
    });
}

EnterpriseGovernedAgentPayloadGovernanceResponse
prepareGovernedAgentPayload(EnterpriseWorkspace &workspace, const std::string &taskID,
                            const EnterpriseGovernedAgentPayloadEnvelopeRequest &request,
                            std::stop_token stop)
{
    // The brannoway:: qualification selects the namespace-level function rather than this agents::
    // function of the same name. The payload commands below do the same.
    return payloadCommand(workspace, taskID, request, &brannoway::prepareGovernedAgentPayload, stop);
}

EnterpriseGovernedAgentPayloadGovernanceResponse
requestGovernedAgentHumanReview(EnterpriseWorkspace &workspace, const std::string &taskID,
                                const EnterpriseGovernedAgentHumanReviewRequest &request,
                                std::stop_token stop)
{
    return payloadCommand(workspace, taskID, request, &brannoway::requestGovernedAgentHumanReview, stop);
}

EnterpriseGovernedAgentPayloadGovernanceResponse
recordGovernedAgentExecutionConsent(EnterpriseWorkspace &workspace, const std::string &taskID,
                                    const EnterpriseGovernedAgentExecutionConsentRequest &request,
                                    std::stop_token stop)
{
    return payloadCommand(workspace, taskID, request, &brannoway::recordGovernedAgentExecutionConsent, stop);
}

EnterpriseGovernedAgentPayloadGovernanceResponse
revokeGovernedAgentExecutionConsent(EnterpriseWorkspace &workspace, const std::string &taskID,
                                    const EnterpriseGovernedAgentExecutionConsentRevokeRequest &request,
                                    std::stop_token stop)
{
    return payloadCommand(workspace, taskID, request, &brannoway::revokeGovernedAgentExecutionConsent, stop);
}

} // namespace brannoway::agents
