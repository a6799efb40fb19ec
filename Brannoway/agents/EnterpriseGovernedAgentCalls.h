#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentPayloadCommands.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPayloadGovernance.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPlanReceipt.h"
#include "Brannoway/agents/EnterpriseGovernedAgentProcessingConsent.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTaskCommands.h"

#include <cstdint>
#include <stop_token>
#include <string>

namespace brannoway {

class EnterpriseAPIClient;

// The calls that carry a governed agent through its governance steps on the service. Each
// sends one command body as JSON (the key, where the command has one, travels inside the body:
// no call sends any extra header) and hands an answer on only once it has passed the checks
// below; a failed check is `invalidResponse`. Checks made before sending send nothing.
//
// A task identifier must be a path identifier of at most 128 characters (ASCII letters,
// digits, ".", "_", ":" and "-", the first a letter or digit); it is then sent as one encoded
// path segment, so ":" goes as "%3A". An empty success body is `invalidResponse`; an answer
// that does not decode fails with its `DecodingError`.

/// Persists the hashed plan receipt. The answer is returned once it decodes: whether it is a
/// safe persistence of the preview is the caller's test (`isSafeBasePersistence`).
EnterpriseGovernedAgentPlanReceiptResponse
persistGovernedAgentPlanReceipt(const EnterpriseAPIClient &client,
                                const EnterpriseGovernedAgentPlanReceiptRequest &request,
                                const std::string &sessionJTI, std::stop_token stop = {});

/// Up to `limit` (1 to 50, else refused) governance-hold tasks; the page must pass
/// `isSafeGovernanceHoldList` with the same limit.
EnterpriseGovernedAgentTaskListResponse listGovernedAgentTasks(const EnterpriseAPIClient &client,
                                                               std::int64_t limit,
                                                               const std::string &sessionJTI,
                                                               std::stop_token stop = {});

/// Creates a governance-hold task from a persisted receipt; the answer must be a safe hold.
EnterpriseGovernedAgentTaskResponse
createGovernedAgentTask(const EnterpriseAPIClient &client,
                        const EnterpriseGovernedAgentTaskCreateRequest &request,
                        const std::string &sessionJTI, std::stop_token stop = {});

/// Cancels the task; the answer must be that task, "cancelled" and a safe hold.
EnterpriseGovernedAgentTaskResponse
cancelGovernedAgentTask(const EnterpriseAPIClient &client, const std::string &taskID,
                        const EnterpriseGovernedAgentTaskCancelRequest &request,
                        const std::string &sessionJTI, std::stop_token stop = {});

/// The processor chain the task would use. The identifier is tested first, then the case
/// binding; the answer must pass `isSafeTaskProcessorChainOnly`.
EnterpriseGovernedAgentProcessingDisclosureResponse
governedAgentProcessingDisclosure(const EnterpriseAPIClient &client, const std::string &taskID,
                                  const EnterpriseGovernedAgentProcessingDisclosureRequest &request,
                                  const std::string &sessionJTI, std::stop_token stop = {});

/// Records consent to the disclosed chain: identifier, then `isSafeRequest`; the answer's
/// consent must be "active" and the answer `isSafeTaskProcessorChainOnly`.
EnterpriseGovernedAgentProcessingDisclosureResponse
recordGovernedAgentProcessingConsent(const EnterpriseAPIClient &client, const std::string &taskID,
                                     const EnterpriseGovernedAgentProcessingConsentRequest &request,
                                     const std::string &sessionJTI, std::stop_token stop = {});

/// Revokes that consent: as recording, with the answer's consent "revoked".
EnterpriseGovernedAgentProcessingDisclosureResponse
revokeGovernedAgentProcessingConsent(const EnterpriseAPIClient &client, const std::string &taskID,
                                     const EnterpriseGovernedAgentProcessingConsentRevokeRequest &request,
                                     const std::string &sessionJTI, std::stop_token stop = {});

// The four payload commands test the request's `isSafeRequest` before the task identifier,
// and accept only an answer that passes `isSafeGovernanceResponse` (which its strict decoder
// has applied already).

EnterpriseGovernedAgentPayloadGovernanceResponse
prepareGovernedAgentPayload(const EnterpriseAPIClient &client, const std::string &taskID,
                            const EnterpriseGovernedAgentPayloadEnvelopeRequest &request,
                            const std::string &sessionJTI, std::stop_token stop = {});
EnterpriseGovernedAgentPayloadGovernanceResponse
requestGovernedAgentHumanReview(const EnterpriseAPIClient &client, const std::string &taskID,
                                const EnterpriseGovernedAgentHumanReviewRequest &request,
                                const std::string &sessionJTI, std::stop_token stop = {});
EnterpriseGovernedAgentPayloadGovernanceResponse
recordGovernedAgentExecutionConsent(const EnterpriseAPIClient &client, const std::string &taskID,
                                    const EnterpriseGovernedAgentExecutionConsentRequest &request,
                                    const std::string &sessionJTI, std::stop_token stop = {});
EnterpriseGovernedAgentPayloadGovernanceResponse
revokeGovernedAgentExecutionConsent(const EnterpriseAPIClient &client, const std::string &taskID,
                                    const EnterpriseGovernedAgentExecutionConsentRevokeRequest &request,
                                    const std::string &sessionJTI, std::stop_token stop = {});

} // namespace brannoway
