/*
 * Sends each governed-agent command to the service and returns the answer only after the checks
 * that command needs. Every task-specific path is built by taskPath, which refuses a bad task
 * identifier before anything is sent. Every POST goes through post. The consent and payload
 * commands share one helper each; the two helpers differ only in whether the path or the request
 * is tested first. Every check uses agents::refuseUnless, so any failure reaches the caller as
 * invalidResponse.
 */
#include "EnterpriseGovernedAgentCalls.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterprisePathSegment.h"

#include <string_view>

namespace brannoway {

namespace {

// The receipt call posts to this base path alone, with no task segment.
constexpr std::string_view kPlanReceiptsPath = "/governed-agent-plan-receipts";
// The base of the list and create calls, and of every path taskPath builds.
constexpr std::string_view kTasksPath = "/governed-agent-tasks";
// The upper bound of the list call's `limit`. With the lower bound of 1, a limit of 0 or 51 is
// refused before any request.
constexpr std::int64_t kMaximumTaskListLimit = 50;
// A task identifier of 129 characters fails here, before any request.
constexpr std::size_t kMaximumTaskIDLength = 128;

/// "/governed-agent-tasks/<task>/<tail>", the task identifier held to the path rule and
/// encoded as one segment.
std::string taskPath(const std::string &taskID, std::string_view tail)
{
    // The identifier is tested before it is encoded. "../x" fails because its first character is
    // not a letter or digit.
    agents::refuseUnless(EnterpriseGovernedAgentContract::isSafePathIdentifier(taskID, kMaximumTaskIDLength));
    // Only the task is encoded; `tail` is appended as given, so the "/" in
    // "processing-consents/revoke" stays a path separator. Task "t:1" with "cancel" gives
    // "/governed-agent-tasks/t%3A1/cancel".
    return std::string(kTasksPath) + "/" + enterpriseEncodedPathSegment(taskID) + "/" + std::string(tail);
}

/// A POST of `body` with no extra header, decoded as `T`.
template <typename T>
T post(const EnterpriseAPIClient &client, std::string path, const nlohmann::json &body,
       const std::string &sessionJTI, std::stop_token stop)
{
    // Both empty arguments are the same for every POST in this file, so any key a command carries
    // travels inside `body`.
    return client.sendJSON<T>(std::move(path), EnterpriseHTTPMethod::Post, {}, body, sessionJTI, {}, stop);
}

/// A processing-consent command: the path rule, then the request's own test; the answer is
/// accepted only with its consent in `status`.
template <typename Request>
EnterpriseGovernedAgentProcessingDisclosureResponse
consentCommand(const EnterpriseAPIClient &client, const std::string &taskID, std::string_view tail,
               const Request &request, std::string_view status, const std::string &sessionJTI,
               std::stop_token stop)
{
    // The path is built first, so a bad task identifier is refused before the request's own test
    // runs.
    std::string path = taskPath(taskID, tail);
    agents::refuseUnless(request.isSafeRequest());
    EnterpriseGovernedAgentProcessingDisclosureResponse answer =
        post<EnterpriseGovernedAgentProcessingDisclosureResponse>(client, std::move(path), request.encode(),
                                                                  sessionJTI, stop);
    // Comparison is by canonical equivalence. An answer that decodes but reports any other consent
    // state is refused.
    agents::refuseUnless(agents::isText(answer.processingConsent.status, status) &&
                         answer.isSafeTaskProcessorChainOnly());
    return answer;
}

/// The common road of the four payload commands: the request's own test, then the path rule,
/// the POST and the answer's safety once more (its strict decoder has tested it already). Not
/// offered beyond this file, so that no payload command reaches the service untested.
template <typename Request>
EnterpriseGovernedAgentPayloadGovernanceResponse
governedAgentPayloadCommand(const EnterpriseAPIClient &client, const std::string &taskID,
                            std::string_view suffix, const Request &request, const std::string &sessionJTI,
                            std::stop_token stop)
{
    // This order is the reverse of consentCommand's. Both failures give the same invalidResponse,
    // so the order only decides which check runs first.
    agents::refuseUnless(request.isSafeRequest());
    std::string path = taskPath(taskID, suffix);
    EnterpriseGovernedAgentPayloadGovernanceResponse answer =
        post<EnterpriseGovernedAgentPayloadGovernanceResponse>(client, std::move(path), request.encode(),
                                                               sessionJTI, stop);
    // If the decoder's checks ever change, the answer handed on is still held to
    // isSafeGovernanceResponse.
    agents::refuseUnless(answer.isSafeGovernanceResponse());
    return answer;
}

} // namespace

// This call makes no refuseUnless test, on either the request or the answer; any answer that
// decodes is returned as is.
EnterpriseGovernedAgentPlanReceiptResponse
persistGovernedAgentPlanReceipt(const EnterpriseAPIClient &client,
                                const EnterpriseGovernedAgentPlanReceiptRequest &request,
                                const std::string &sessionJTI, std::stop_token stop)
{
    return post<EnterpriseGovernedAgentPlanReceiptResponse>(client, std::string(kPlanReceiptsPath),
                                                            request.encode(), sessionJTI, stop);
}

EnterpriseGovernedAgentTaskListResponse listGovernedAgentTasks(const EnterpriseAPIClient &client,
                                                               std::int64_t limit,
                                                               const std::string &sessionJTI,
                                                               std::stop_token stop)
{
    // The range is tested before anything is sent.
    agents::refuseUnless(limit >= 1 && limit <= kMaximumTaskListLimit);
    // The list is a GET, not a JSON POST. The limit travels as a query text, so 20 becomes "20".
    EnterpriseGovernedAgentTaskListResponse answer = client.send<EnterpriseGovernedAgentTaskListResponse>(
        std::string(kTasksPath), EnterpriseHTTPMethod::Get, {{"limit", std::to_string(limit)}}, sessionJTI,
        stop);
    // The page is judged against the same limit that was requested.
    agents::refuseUnless(answer.isSafeGovernanceHoldList(limit));
    return answer;
}

// Only the answer is tested here; the request is encoded as given.
EnterpriseGovernedAgentTaskResponse
createGovernedAgentTask(const EnterpriseAPIClient &client,
                        const EnterpriseGovernedAgentTaskCreateRequest &request,
                        const std::string &sessionJTI, std::stop_token stop)
{
    EnterpriseGovernedAgentTaskResponse answer = post<EnterpriseGovernedAgentTaskResponse>(
        client, std::string(kTasksPath), request.encode(), sessionJTI, stop);
    agents::refuseUnless(answer.isSafeGovernanceHold());
    return answer;
}

EnterpriseGovernedAgentTaskResponse
cancelGovernedAgentTask(const EnterpriseAPIClient &client, const std::string &taskID,
                        const EnterpriseGovernedAgentTaskCancelRequest &request,
                        const std::string &sessionJTI, std::stop_token stop)
{
    // taskPath runs while the arguments are evaluated, so a bad identifier is refused before the
    // POST.
    EnterpriseGovernedAgentTaskResponse answer = post<EnterpriseGovernedAgentTaskResponse>(
        client, taskPath(taskID, "cancel"), request.encode(), sessionJTI, stop);
    // The answer must name the same task, by canonical equivalence, so a cancellation reported for
    // another task is refused.
    agents::refuseUnless(agents::isText(answer.taskID, taskID) && agents::isText(answer.state, "cancelled") &&
                         answer.isSafeGovernanceHold());
    return answer;
}

EnterpriseGovernedAgentProcessingDisclosureResponse
governedAgentProcessingDisclosure(const EnterpriseAPIClient &client, const std::string &taskID,
                                  const EnterpriseGovernedAgentProcessingDisclosureRequest &request,
                                  const std::string &sessionJTI, std::stop_token stop)
{
    std::string path = taskPath(taskID, "processing-disclosure");
    // Only the request's `resource` is tested, not the whole request.
    agents::refuseUnless(request.resource.isSafeRequest());
    EnterpriseGovernedAgentProcessingDisclosureResponse answer =
        post<EnterpriseGovernedAgentProcessingDisclosureResponse>(client, std::move(path), request.encode(),
                                                                  sessionJTI, stop);
    // Unlike the consent commands, no consent status is required here.
    agents::refuseUnless(answer.isSafeTaskProcessorChainOnly());
    return answer;
}

EnterpriseGovernedAgentProcessingDisclosureResponse
recordGovernedAgentProcessingConsent(const EnterpriseAPIClient &client, const std::string &taskID,
                                     const EnterpriseGovernedAgentProcessingConsentRequest &request,
                                     const std::string &sessionJTI, std::stop_token stop)
{
    // Recording expects "active".
    return consentCommand(client, taskID, "processing-consents", request, "active", sessionJTI, stop);
}

EnterpriseGovernedAgentProcessingDisclosureResponse
revokeGovernedAgentProcessingConsent(const EnterpriseAPIClient &client, const std::string &taskID,
                                     const EnterpriseGovernedAgentProcessingConsentRevokeRequest &request,
                                     const std::string &sessionJTI, std::stop_token stop)
{
    // Revoking posts under the consent path with a "revoke" tail and expects "revoked".
    return consentCommand(client, taskID, "processing-consents/revoke", request, "revoked", sessionJTI, stop);
}

EnterpriseGovernedAgentPayloadGovernanceResponse
prepareGovernedAgentPayload(const EnterpriseAPIClient &client, const std::string &taskID,
                            const EnterpriseGovernedAgentPayloadEnvelopeRequest &request,
                            const std::string &sessionJTI, std::stop_token stop)
{
    // The four payload commands differ only in their suffix and request type.
    return governedAgentPayloadCommand(client, taskID, "payload-envelopes", request, sessionJTI, stop);
}

EnterpriseGovernedAgentPayloadGovernanceResponse
requestGovernedAgentHumanReview(const EnterpriseAPIClient &client, const std::string &taskID,
                                const EnterpriseGovernedAgentHumanReviewRequest &request,
                                const std::string &sessionJTI, std::stop_token stop)
{
    return governedAgentPayloadCommand(client, taskID, "human-reviews", request, sessionJTI, stop);
}

EnterpriseGovernedAgentPayloadGovernanceResponse
recordGovernedAgentExecutionConsent(const EnterpriseAPIClient &client, const std::string &taskID,
                                    const EnterpriseGovernedAgentExecutionConsentRequest &request,
                                    const std::string &sessionJTI, std::stop_token stop)
{
    return governedAgentPayloadCommand(client, taskID, "execution-consents", request, sessionJTI, stop);
}

EnterpriseGovernedAgentPayloadGovernanceResponse
revokeGovernedAgentExecutionConsent(const EnterpriseAPIClient &client, const std::string &taskID,
                                    const EnterpriseGovernedAgentExecutionConsentRevokeRequest &request,
                                    const std::string &sessionJTI, std::stop_token stop)
{
    return governedAgentPayloadCommand(client, taskID, "execution-consents/revoke", request, sessionJTI,
                                       stop);
}

} // namespace brannoway
