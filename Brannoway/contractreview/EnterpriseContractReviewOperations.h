#pragma once

#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "Brannoway/contractreview/EnterpriseContractReviewStart.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::contractreview {

// Contract review. An identifier goes into the path as one encoded segment, unchanged
// otherwise; one the path-segment encoder refuses fails with `invalidResponse` before anything is sent.
//
// The practice-profile review runs inside the review scope: the session, user and enterprise
// it was asked for. A call whose scope changed or ended while it ran (a sign-out, a new
// session, a reload still running, another profile) ends with `CancellationError` whatever
// the service answered, and signs nobody out; so a profile or analysis never reaches a screen
// of another session, user or enterprise.

/// "<generation>|<profile id>|<trimmed enterprise id>" while a member is signed in, no reload
/// runs and the profile names an enterprise; none otherwise. Read afresh every time.
std::optional<std::string> contractReviewScopeID(const EnterpriseWorkspace &workspace);
/// The same, as it stood at `snapshot`: what a screen that reads snapshots compares.
std::optional<std::string> contractReviewScopeID(const EnterpriseWorkspaceSnapshot &snapshot);

/// The enterprise's practice profile in force, inside the review scope; `unauthenticated`
/// without a scope, nothing sent.
EnterpriseContractPracticeProfile currentContractPracticeProfile(EnterpriseWorkspace &workspace,
                                                                 std::stop_token stop = {});
/// The analysis bound to `request`, inside the review scope. The answer must have been made
/// by the signed-in member, pass its snapshot's integrity check for that member, name the
/// member as the scope's owner when the member owns the company, and be bound to the request
/// and enterprise; otherwise `invalidResponse`.
EnterpriseContractAnalysis analyzeContract(EnterpriseWorkspace &workspace,
                                           const EnterpriseContractReviewRequest &request,
                                           std::stop_token stop = {});

/// The plain analysis of version `expectedVersion` of the contract: accepted only without a
/// review context, as snapshot version 1, and for that contract and version throughout;
/// otherwise `invalidResponse`.
EnterpriseContractAnalysis analyzeContract(EnterpriseWorkspace &workspace, const std::string &contractID,
                                           std::int64_t expectedVersion, std::stop_token stop = {});

/// Starts a legal questionnaire review of the contract.
EnterpriseContractReviewStart startContractReview(EnterpriseWorkspace &workspace,
                                                  const std::string &contractID, std::stop_token stop = {});
/// Submits the answers in their order, with the risk level and comments as typed; the answer
/// is not read.
void submitContractReview(EnterpriseWorkspace &workspace, const std::string &id,
                          const std::vector<EnterpriseContractReviewAnswer> &answers,
                          const std::string &riskLevel, const std::string &comments,
                          std::stop_token stop = {});

} // namespace brannoway::contractreview
