/*
 * Reaches an evidence original behind the service's text DLP check. A first attempt builds a Run
 * inside one tracked download task, sends a text-access preflight, answers at most one step-up
 * challenge with the member's one-time code, and checks every field of the preflight. An approved
 * preflight's clearance fetches the file; a blocked one files a DLP exception and throws it as
 * pending. Retries skip the preflight and fetch with a clearance already held, optionally with a
 * visual clearance judged when the task starts, and visual clearance requests are accepted only
 * when filed by the signed-in member.
 */
#include "EnterpriseEvidenceAccess.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/dlp/EnterpriseDLPExceptionCalls.h"
#include "Brannoway/dlp/EnterpriseEvidenceStepUp.h"
#include "Brannoway/dlp/EnterpriseEvidenceTextPreflight.h"
#include "Brannoway/dlp/EnterpriseVisualDLPCalls.h"
#include "Brannoway/evidence/EnterpriseEvidenceCalls.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Brannoway/session/EnterpriseSignedInMember.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <algorithm>
#include <chrono>

namespace brannoway::evidence {

namespace {

using Permission = EnterpriseVisualDLPPermission;

/// What a first attempt asks for: the permission names the fetch (its last path word and
/// disposition) and the purpose goes into the preflight.
struct AccessKind
{
    // Each constant below sets both members, so this default only shows in a value-initialised
    // AccessKind.
    Permission permission = Permission::Download;
    std::string_view purpose;
};
// Download pairs with the court_filing purpose and preview with case_review; the purpose goes into
// the preflight body and must come back unchanged in both the challenge and the preflight answer.
constexpr AccessKind kDownloadAccess{Permission::Download, "court_filing"};
constexpr AccessKind kPreviewAccess{Permission::Preview, "case_review"};

// Sent as the representation of every preflight; challengeFits and preflightFits reject any answer
// that does not echo it.
constexpr std::string_view kRepresentation = "content";
// The only challenge code accepted; any other code makes stepUpGrant fail with invalidResponse
// before the member is prompted.
constexpr std::string_view kStepUpCode = "evidence_text_step_up_required";
constexpr std::string_view kStepUpMethod = "totp";
// Inclusive upper bound in seconds for both the challenge's and the grant's expiresIn: 300 passes,
// while 0 and 301 fail.
constexpr std::int64_t kMaximumStepUpSeconds = 300;
// A preflight may report from 0 to 256 findings and at most 64 finding types; anything beyond is
// treated as an invalid answer.
constexpr std::int64_t kMaximumAccessFindingCount = 256;
constexpr std::size_t kMaximumAccessFindingTypes = 64;
// Status and message of the error raised for a malformed one-time code, before any step-up request
// is sent.
constexpr std::int64_t kCodeRuleStatus = 422;
const std::string kCodeRuleMessage = "动态验证码必须为 6 位数字";

/// One first attempt: what it was started with, and the stop token of its tracked task.
struct Run
{
    // Run holds references to firstAttempt's client, session identifier and profile identifier, so
    // it must not outlive the task lambda that builds it.
    const EnterpriseAPIClient &client;
    std::string segment; ///< the trimmed evidence identifier
    AccessKind access;
    const std::string &sessionJTI;
    // The signed-in member's profile identifier, filed as the requester of a DLP exception.
    const std::string &requesterID;
    // The tracked task's stop token rather than the caller's; every request and both member
    // prompts receive it.
    std::stop_token stop;

    [[nodiscard]] std::string path(std::string_view suffix) const
    {
        // The segment is encoded again for the path; e.g. suffix "/text-access-preflights" gives
        // "/evidences/<encoded id>/text-access-preflights", unlike the "/company/evidences" path
        // of the fetch.
        return "/evidences/" + enterpriseEncodedPathSegment(segment) + std::string(suffix);
    }
};

bool stepUpLifetimeFits(std::int64_t seconds)
{
    // Both ends are inclusive, so a lifetime of 1 second is accepted.
    return seconds >= 1 && seconds <= kMaximumStepUpSeconds;
}

bool challengeFits(const EnterpriseEvidenceTextStepUpChallenge &challenge, const Run &run)
{
    // Every field must agree with this run; the evidence identifier is compared through
    // text::canonicallyEqual rather than by byte equality.
    return challenge.code == kStepUpCode && challenge.authMethod == kStepUpMethod &&
           text::canonicallyEqual(challenge.evidenceID, run.segment) &&
           challenge.representation == kRepresentation && challenge.purpose == run.access.purpose &&
           stepUpLifetimeFits(challenge.expiresIn) && enterpriseIsOpaqueIdentifier(challenge.challenge);
}

/// The preflight's checks in their order; the verdict must agree with the findings.
bool preflightFits(const EnterpriseEvidenceOriginalPreflight &p, const Run &run)
{
    // Lengths are counted in characters, not bytes, so the 1–64 and 3–80 bounds below hold for
    // non-ASCII text too.
    const std::size_t releaseLength = text::characterCount(p.policyReleaseID);
    const std::size_t versionLength = text::characterCount(p.policyReleaseVersion);
    const bool approved = p.status == "approved";
    // The last term ties verdict to findings: "approved" with 3 findings, or "blocked" with 0,
    // yields false and so invalidResponse. A status other than approved or blocked, or a non-empty
    // selection, also fails.
    return text::canonicallyEqual(p.evidenceID, run.segment) && p.representation == kRepresentation &&
           p.purpose == run.access.purpose && p.policyVersion == kEnterpriseDLPPolicyVersion &&
           releaseLength >= 1 && releaseLength <= 64 && versionLength >= 3 && versionLength <= 80 &&
           p.policyScope == kEnterpriseDLPPolicyScope && isLowerHexSHA256(p.policySHA256) &&
           p.selection.empty() && (approved || p.status == "blocked") && p.findingCount >= 0 &&
           p.findingCount <= kMaximumAccessFindingCount &&
           p.findingTypes.size() <= kMaximumAccessFindingTypes && isLowerHexSHA256(p.textSnapshotSHA256) &&
           isLowerHexSHA256(p.scanSHA256) && enterpriseIsOpaqueIdentifier(p.clearanceID) &&
           enterpriseDLPExpiryIsReadable(p.expiresAt) && approved == (p.findingCount == 0);
}

/// The typed code, trimmed: exactly six characters, each one numeric scalar (digits of any
/// script pass); else the 422 of the code rule.
std::string checkedCode(std::string_view typed)
{
    // Trimming comes first, so " 123456 " is accepted as "123456".
    std::string code = text::trimmed(typed);
    // The lambda runs only when the UTF-8 and length checks already passed; it rechecks the count
    // on the decoded scalars before testing each one.
    const bool valid = text::isValidUtf8(code) && text::characterCount(code) == 6 && [&] {
        const std::u32string scalars = text::toScalars(code);
        return scalars.size() == 6 && std::all_of(scalars.begin(), scalars.end(), text::hasNumericType);
    }();
    // Raised locally as a server-kind error with status 422, so no step-up request reaches the
    // service for a malformed code.
    if (!valid)
        throw EnterpriseAPIError::server(kCodeRuleStatus, kCodeRuleMessage);
    return code;
}

// Called once without a grant and, after a step-up, once with the grant it produced.
EnterpriseEvidenceOriginalPreflight sendPreflight(const Run &run, std::optional<std::string> stepUpGrant)
{
    const EnterpriseEvidenceTextPreflightRequest body{std::string(kRepresentation),
                                                      std::string(run.access.purpose)};
    return sendEvidenceTextPreflight<EnterpriseEvidenceOriginalPreflight>(
        run.client, run.path("/text-access-preflights"), body, std::move(stepUpGrant), run.sessionJTI,
        run.stop);
}

/// Answers the challenge with the member's code and returns the grant it yields.
std::string stepUpGrant(const Run &run, const EnterpriseEvidenceTextStepUpChallenge &challenge,
                        const RequestTOTP &requestTOTP)
{
    // The challenge is checked before the member is prompted, so a mismatched challenge never
    // calls requestTOTP.
    if (!challengeFits(challenge, run))
        throw EnterpriseAPIError::invalidResponse();
    // requestTOTP is called exactly once here; anything it throws, or a code failing checkedCode,
    // ends the run before the POST.
    const EnterpriseEvidenceTextStepUpRequest body{challenge.challenge,
                                                   checkedCode(requestTOTP(challenge, run.stop))};
    const auto grant = run.client.sendJSON<EnterpriseEvidenceTextStepUpGrant>(
        run.path("/text-access-step-up"), EnterpriseHTTPMethod::Post, {}, body.encode(), run.sessionJTI, {},
        run.stop);
    // The grant obeys the same 1–300 second rule as the challenge and must carry an opaque
    // identifier.
    if (!stepUpLifetimeFits(grant.expiresIn) || !enterpriseIsOpaqueIdentifier(grant.stepUpGrant))
        throw EnterpriseAPIError::invalidResponse();
    return grant.stepUpGrant;
}

/// The preflight, after at most one step-up: a second demand reaches the caller as it came.
EnterpriseEvidenceOriginalPreflight checkedPreflight(const Run &run, const RequestTOTP &requestTOTP)
{
    // Optional because either the try or the handler fills it.
    std::optional<EnterpriseEvidenceOriginalPreflight> preflight;
    try {
        preflight = sendPreflight(run, std::nullopt);
    } catch (const EnterpriseAPIError &error) {
        const EnterpriseEvidenceTextStepUpChallenge *challenge = error.stepUpChallenge();
        // Any other error, or a step-up error without a challenge, is rethrown unchanged.
        if (error.kind() != EnterpriseAPIError::Case::EvidenceTextStepUpRequired || challenge == nullptr)
            throw;
        // Copied: the error that carries the challenge is gone once the handler ends.
        const EnterpriseEvidenceTextStepUpChallenge demanded = *challenge;
        // This second send lies outside the try, so a second step-up demand propagates to the
        // caller without prompting again.
        preflight = sendPreflight(run, stepUpGrant(run, demanded, requestTOTP));
    }
    // Both paths end here, so a preflight reached after a step-up is checked just like one reached
    // without.
    if (!preflightFits(*preflight, run))
        throw EnterpriseAPIError::invalidResponse();
    return *preflight;
}

EnterpriseDownloadedFile downloadCompanyEvidence(const Run &run, const RequestTOTP &requestTOTP,
                                                 const RequestExceptionReason &requestExceptionReason)
{
    const EnterpriseEvidenceOriginalPreflight preflight = checkedPreflight(run, requestTOTP);
    // An approved preflight fetches at once with its clearance and no visual clearance.
    if (preflight.status == "approved")
        return downloadEvidenceOriginal(run.client, run.segment, run.access.permission, preflight.clearanceID,
                                        std::nullopt, run.sessionJTI, run.stop);
    // Reached only for a blocked preflight, since preflightFits admits no other status; the
    // member's reason is trimmed before it is filed.
    const std::string reason = text::trimmed(requestExceptionReason(preflight, run.stop));
    EnterpriseDLPException exception =
        requestDLPException(run.client, preflight, reason, run.requesterID, run.sessionJTI, run.stop);
    // A blocked preflight never yields a file: the filed exception always comes back to the caller
    // inside this error.
    throw EnterpriseAPIError::dlpExceptionPending(std::move(exception));
}

EnterpriseDownloadedFile firstAttempt(EnterpriseWorkspace &workspace, const std::string &id,
                                      AccessKind access, const RequestTOTP &requestTOTP,
                                      const RequestExceptionReason &requestExceptionReason,
                                      std::stop_token stop)
{
    const session::SignedInMember member = session::signedInMember(workspace);
    const EnterpriseHeldSession &held = member.requireSession();
    // A profile is required because its identifier becomes the requester of any DLP exception.
    if (!member.profile)
        throw EnterpriseAPIError::unauthenticated();
    const EnterpriseAPIClient &client = workspace.client();
    return runTrackedDownload(
        workspace, held,
        [&](std::stop_token runStop) {
            // The identifier is segmented inside the task, so an identifier breaking the rule
            // fails within the tracked download rather than before it.
            const Run run{
                client, enterpriseIdentifierSegment(id), access, held.sessionJTI, member.profile->id,
                runStop};
            return downloadCompanyEvidence(run, requestTOTP, requestExceptionReason);
        },
        stop);
}

EnterpriseDownloadedFile retryEvidenceAccess(EnterpriseWorkspace &workspace, const std::string &id,
                                             Permission permission, const std::string &clearanceID,
                                             std::stop_token stop)
{
    // A retry needs only a held session, no profile, since no exception can be filed here.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    const EnterpriseAPIClient &client = workspace.client();
    return runTrackedDownload(
        workspace, held,
        [&](std::stop_token runStop) {
            // The raw identifier is passed because downloadEvidenceOriginal segments it itself.
            return downloadEvidenceOriginal(client, id, permission, clearanceID, std::nullopt,
                                            held.sessionJTI, runStop);
        },
        stop);
}

EnterpriseDownloadedFile retryEvidenceVisualAccess(EnterpriseWorkspace &workspace, const std::string &id,
                                                   Permission permission, const std::string &clearanceID,
                                                   const EnterpriseVisualDLPRequest &visualRequest,
                                                   std::stop_token stop)
{
    const session::SignedInMember member = session::signedInMember(workspace);
    const EnterpriseHeldSession &held = member.requireSession();
    // The requester check runs before the task starts, so a foreign visual request sends nothing.
    if (!member.is(visualRequest.requestedByUserID))
        throw EnterpriseAPIError::invalidResponse();
    const EnterpriseAPIClient &client = workspace.client();
    return runTrackedDownload(
        workspace, held,
        [&](std::stop_token runStop) {
            // The clearance's expiry is judged once, when the retry's task begins.
            const auto now =
                std::chrono::time_point_cast<EnterpriseDate::duration>(std::chrono::system_clock::now());
            // Qualified so the brannoway overload taking a client is called; unqualified lookup
            // would find this file's wrapper of the same name first.
            return brannoway::retryEvidenceVisualAccess(client, id, permission, clearanceID, visualRequest,
                                                        now, held.sessionJTI, runStop);
        },
        stop);
}

/// A request or refresh of the member's own visual clearance request: `call` gets the held
/// session's identifier, and its answer must have been filed by the signed-in member.
template <typename Call>
EnterpriseVisualDLPRequest ownVisualRequest(EnterpriseWorkspace &workspace, Call &&call)
{
    const session::SignedInMember member = session::signedInMember(workspace);
    // The profile is checked before the session here, so a member without a profile gets
    // unauthenticated even when a session is held.
    if (!member.profile)
        throw EnterpriseAPIError::unauthenticated();
    const EnterpriseHeldSession &held = member.requireSession();
    EnterpriseVisualDLPRequest answer =
        signingOutOnUnauthenticated(workspace, held, [&] { return call(held.sessionJTI); });
    // The answer is checked after the call, so a foreign answer is refused even though the request
    // was already sent.
    if (!member.is(answer.requestedByUserID))
        throw EnterpriseAPIError::invalidResponse();
    return answer;
}

} // namespace

EnterpriseDownloadedFile downloadEvidence(EnterpriseWorkspace &workspace, const std::string &id,
                                          const RequestTOTP &requestTOTP,
                                          const RequestExceptionReason &requestExceptionReason,
                                          std::stop_token stop)
{
    // Download and preview differ only in the AccessKind handed to firstAttempt.
    return firstAttempt(workspace, id, kDownloadAccess, requestTOTP, requestExceptionReason, stop);
}

EnterpriseDownloadedFile previewEvidence(EnterpriseWorkspace &workspace, const std::string &id,
                                         const RequestTOTP &requestTOTP,
                                         const RequestExceptionReason &requestExceptionReason,
                                         std::stop_token stop)
{
    return firstAttempt(workspace, id, kPreviewAccess, requestTOTP, requestExceptionReason, stop);
}

EnterpriseDownloadedFile retryEvidenceDownload(EnterpriseWorkspace &workspace, const std::string &id,
                                               const std::string &clearanceID, std::stop_token stop)
{
    // Text-clearance retries, differing only in the permission that picks the fetch's last path
    // word and disposition.
    return retryEvidenceAccess(workspace, id, Permission::Download, clearanceID, stop);
}

EnterpriseDownloadedFile retryEvidencePreview(EnterpriseWorkspace &workspace, const std::string &id,
                                              const std::string &clearanceID, std::stop_token stop)
{
    return retryEvidenceAccess(workspace, id, Permission::Preview, clearanceID, stop);
}

EnterpriseDownloadedFile retryEvidenceDownload(EnterpriseWorkspace &workspace, const std::string &id,
                                               const std::string &clearanceID,
                                               const EnterpriseVisualDLPRequest &visualRequest,
                                               std::stop_token stop)
{
    return retryEvidenceVisualAccess(workspace, id, Permission::Download, clearanceID, visualRequest, stop);
}

EnterpriseDownloadedFile retryEvidencePreview(EnterpriseWorkspace &workspace, const std::string &id,
                                              const std::string &clearanceID,
                                              const EnterpriseVisualDLPRequest &visualRequest,
                                              std::stop_token stop)
{
    return retryEvidenceVisualAccess(workspace, id, Permission::Preview, clearanceID, visualRequest, stop);
}

EnterpriseVisualDLPRequest requestEvidenceVisualClearance(EnterpriseWorkspace &workspace,
                                                          const std::string &id,
                                                          EnterpriseVisualDLPPermission permission,
                                                          std::stop_token stop)
{
    // The lambda receives the held session's identifier from ownVisualRequest; brannoway:: picks
    // the client overload, not this function.
    return ownVisualRequest(workspace, [&](const std::string &sessionJTI) {
        return brannoway::requestEvidenceVisualClearance(workspace.client(), id, permission, sessionJTI,
                                                         stop);
    });
}

EnterpriseVisualDLPRequest refreshEvidenceVisualClearance(EnterpriseWorkspace &workspace,
                                                          const std::string &id,
                                                          EnterpriseVisualDLPPermission permission,
                                                          std::stop_token stop)
{
    return ownVisualRequest(workspace, [&](const std::string &sessionJTI) {
        return brannoway::refreshEvidenceVisualClearance(workspace.client(), id, permission, sessionJTI,
                                                         stop);
    });
}

EnterpriseVisualDLPRequest revokeEvidenceVisualClearance(EnterpriseWorkspace &workspace,
                                                         const EnterpriseVisualDLPRequest &request,
                                                         std::stop_token stop)
{
    const session::SignedInMember member = session::signedInMember(workspace);
    // The requester is checked before the session is required, so a foreign request fails with
    // invalidResponse and nothing is sent.
    if (!member.is(request.requestedByUserID))
        throw EnterpriseAPIError::invalidResponse();
    const EnterpriseHeldSession &held = member.requireSession();
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return brannoway::revokeEvidenceVisualClearance(workspace.client(), request, held.sessionJTI, stop);
    });
}

} // namespace brannoway::evidence
