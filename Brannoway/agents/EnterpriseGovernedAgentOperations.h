#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentCalls.h"
#include "Brannoway/agents/EnterpriseGovernedAgentCatalog.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPreview.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::agents {

// A governed agent from the catalogue to the single execution consent. The store keeps
// nothing of it and publishes nothing: every validated answer goes back to the caller.
//
// Every operation runs under the held session: without one it fails with `unauthenticated`
// and sends nothing; an `unauthenticated` answer signs that session out and is thrown again;
// any other failure (a 409 or 422 included) passes on unchanged. The preview and the plan
// receipt test their input before they look at the session, the payload commands test their
// request after it. A refused input is `invalidResponse`, like a refused answer.

/// The service's catalogue, only when `isSafePreviewCatalog`.
EnterpriseGovernedAgentCatalog governedAgentCatalog(EnterpriseWorkspace &workspace,
                                                    std::stop_token stop = {});

/// A zero-execution plan of `agent` for the objective, trimmed (1 to 2000 characters, no
/// U+0000), with 1 to 4 distinct tools the agent allows, sent in the caller's order with the
/// frozen limits; the agent must be `isSafePreviewDescriptor`. The answer must be
/// zero-execution, a "base" receipt for the "enterprise" scope, of this agent and its
/// versions, list the tools in ascending order and agree with its receipt's digests.
EnterpriseGovernedAgentPreview previewGovernedAgent(EnterpriseWorkspace &workspace,
                                                    const EnterpriseGovernedAgentCatalogItem &agent,
                                                    const std::string &objective,
                                                    const std::vector<std::string> &requestedTools,
                                                    std::stop_token stop = {});

/// Binds an accepted preview of `agent` to one case at `expectedVersion`. The preview is held
/// to the answer checks of `previewGovernedAgent` again (its tools already in ascending order)
/// before the request is made; the request maker's refusals pass on unchanged. The answer must
/// be `isSafeBasePersistence` of that preview and the request sent.
EnterpriseGovernedAgentPlanReceiptResponse
persistGovernedAgentPlanReceipt(EnterpriseWorkspace &workspace, const EnterpriseGovernedAgentPreview &preview,
                                const EnterpriseGovernedAgentCatalogItem &agent, const std::string &objective,
                                const std::string &resourceID, std::int64_t expectedVersion,
                                const std::string &idempotencyKey, std::stop_token stop = {});

// The task, processing-consent and payload commands: the calls of the same names under the
// session, with their own checks.

EnterpriseGovernedAgentTaskListResponse governedAgentTasks(EnterpriseWorkspace &workspace, std::int64_t limit,
                                                           std::stop_token stop = {});
EnterpriseGovernedAgentTaskResponse
createGovernedAgentTask(EnterpriseWorkspace &workspace,
                        const EnterpriseGovernedAgentTaskCreateRequest &request, std::stop_token stop = {});
EnterpriseGovernedAgentTaskResponse
cancelGovernedAgentTask(EnterpriseWorkspace &workspace, const std::string &taskID,
                        const EnterpriseGovernedAgentTaskCancelRequest &request, std::stop_token stop = {});
EnterpriseGovernedAgentProcessingDisclosureResponse
governedAgentProcessingDisclosure(EnterpriseWorkspace &workspace, const std::string &taskID,
                                  const EnterpriseGovernedAgentProcessingDisclosureRequest &request,
                                  std::stop_token stop = {});
EnterpriseGovernedAgentProcessingDisclosureResponse
recordGovernedAgentProcessingConsent(EnterpriseWorkspace &workspace, const std::string &taskID,
                                     const EnterpriseGovernedAgentProcessingConsentRequest &request,
                                     std::stop_token stop = {});
EnterpriseGovernedAgentProcessingDisclosureResponse
revokeGovernedAgentProcessingConsent(EnterpriseWorkspace &workspace, const std::string &taskID,
                                     const EnterpriseGovernedAgentProcessingConsentRevokeRequest &request,
                                     std::stop_token stop = {});

EnterpriseGovernedAgentPayloadGovernanceResponse
prepareGovernedAgentPayload(EnterpriseWorkspace &workspace, const std::string &taskID,
                            const EnterpriseGovernedAgentPayloadEnvelopeRequest &request,
                            std::stop_token stop = {});
EnterpriseGovernedAgentPayloadGovernanceResponse
requestGovernedAgentHumanReview(EnterpriseWorkspace &workspace, const std::string &taskID,
                                const EnterpriseGovernedAgentHumanReviewRequest &request,
                                std::stop_token stop = {});
EnterpriseGovernedAgentPayloadGovernanceResponse
recordGovernedAgentExecutionConsent(EnterpriseWorkspace &workspace, const std::string &taskID,
                                    const EnterpriseGovernedAgentExecutionConsentRequest &request,
                                    std::stop_token stop = {});
EnterpriseGovernedAgentPayloadGovernanceResponse
revokeGovernedAgentExecutionConsent(EnterpriseWorkspace &workspace, const std::string &taskID,
                                    const EnterpriseGovernedAgentExecutionConsentRevokeRequest &request,
                                    std::stop_token stop = {});

} // namespace brannoway::agents
