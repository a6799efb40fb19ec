#pragma once

#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/dlp/EnterpriseVisualDLP.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <functional>
#include <stop_token>
#include <string>

namespace brannoway::evidence {

// The PDF original of an evidence item, behind the service's DLP check of its text. A first
// attempt asks for a text-access preflight, answers a step-up demand with a one-time code once,
// and then either fetches the file with the approved preflight's clearance or, when blocked,
// files an exception and fails with `dlpExceptionPending`. A fetch refused for want of a visual
// clearance fails with `evidenceVisualAccessRequired`, which carries the text clearance for
// the retry. Every fetch is a tracked download (at most four at once, first attempts and
// retries together); the store keeps the file until `releaseDownloadedFile`.
//
// An evidence identifier or clearance that breaks the identifier rule is `invalidResponse`.
// Local refusals (no session, no profile, the requester) never sign out.

/// Asks the member for the one-time code of a step-up challenge. Called at most once per run,
/// with the run's stop token; whatever it throws ends the run and nothing more is sent.
using RequestTOTP =
    std::function<std::string(const EnterpriseEvidenceTextStepUpChallenge &challenge, std::stop_token stop)>;
/// Asks the member for the reason of an exception for a blocked preflight. The same contract.
using RequestExceptionReason =
    std::function<std::string(const EnterpriseEvidenceOriginalPreflight &preflight, std::stop_token stop)>;

/// A first attempt to download (as an attachment) or preview (inline) the original. The code is
/// trimmed and must be 6 numeric characters (else 422, no step-up sent); a second step-up
/// demand in the same run reaches the caller unprompted.
EnterpriseDownloadedFile downloadEvidence(EnterpriseWorkspace &workspace, const std::string &id,
                                          const RequestTOTP &requestTOTP,
                                          const RequestExceptionReason &requestExceptionReason,
                                          std::stop_token stop = {});
EnterpriseDownloadedFile previewEvidence(EnterpriseWorkspace &workspace, const std::string &id,
                                         const RequestTOTP &requestTOTP,
                                         const RequestExceptionReason &requestExceptionReason,
                                         std::stop_token stop = {});

/// A retry once an exception was approved: the file at once with the text clearance, no
/// preflight. Needs no profile.
EnterpriseDownloadedFile retryEvidenceDownload(EnterpriseWorkspace &workspace, const std::string &id,
                                               const std::string &clearanceID, std::stop_token stop = {});
EnterpriseDownloadedFile retryEvidencePreview(EnterpriseWorkspace &workspace, const std::string &id,
                                              const std::string &clearanceID, std::stop_token stop = {});

/// A retry with a visual clearance: `visualRequest` must be the signed-in member's, approved
/// with its reviews, for this evidence and permission, and unexpired when the retry's task
/// begins; otherwise `invalidResponse`, nothing sent.
EnterpriseDownloadedFile retryEvidenceDownload(EnterpriseWorkspace &workspace, const std::string &id,
                                               const std::string &clearanceID,
                                               const EnterpriseVisualDLPRequest &visualRequest,
                                               std::stop_token stop = {});
EnterpriseDownloadedFile retryEvidencePreview(EnterpriseWorkspace &workspace, const std::string &id,
                                              const std::string &clearanceID,
                                              const EnterpriseVisualDLPRequest &visualRequest,
                                              std::stop_token stop = {});

/// Files a visual clearance request, or reads the latest one, for the evidence and permission.
/// Without a profile, `unauthenticated`; an answer filed by another member, `invalidResponse`.
EnterpriseVisualDLPRequest requestEvidenceVisualClearance(EnterpriseWorkspace &workspace,
                                                          const std::string &id,
                                                          EnterpriseVisualDLPPermission permission,
                                                          std::stop_token stop = {});
EnterpriseVisualDLPRequest refreshEvidenceVisualClearance(EnterpriseWorkspace &workspace,
                                                          const std::string &id,
                                                          EnterpriseVisualDLPPermission permission,
                                                          std::stop_token stop = {});
/// Revokes the signed-in member's own pending or approved request; without a profile, for
/// another member's request or one in another status, `invalidResponse`, nothing sent.
EnterpriseVisualDLPRequest revokeEvidenceVisualClearance(EnterpriseWorkspace &workspace,
                                                         const EnterpriseVisualDLPRequest &request,
                                                         std::stop_token stop = {});

} // namespace brannoway::evidence
