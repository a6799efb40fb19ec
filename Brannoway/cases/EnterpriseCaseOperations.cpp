/*
 * Carries out the case operations and the access administration of one case against the service,
 * and publishes their results into the cases slice of the workspace. Plain case calls build a path
 * under /company/cases, send through the authenticated helpers in the session held at the start,
 * then upsert or remove in the listed cases and re-read the figures. An access load starts three
 * reads as separate tasks, checks that their answers belong together and replaces the published
 * administration. Each grant write checks its input before anything goes out, sends it, and merges
 * the returned grant into that administration, reloading once on a 409.
 */
#include "EnterpriseCaseOperations.h"

#include "Brannoway/client/EnterprisePage.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/session/EnterpriseSignedInMember.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordLists.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace brannoway::cases {

namespace {

using Locked = EnterpriseWorkspace::Locked;

const std::string kCasesPath = "/company/cases";
// Upper bound on the assignments one load accepts; a longer list makes belongTogether refuse the
// load.
constexpr std::size_t kMaximumAssignments = 1000;
constexpr std::int64_t kConflictStatus = 409;
// Bounds, in characters after trimming, for a revoke reason; see checkedReason.
constexpr std::size_t kMinimumReasonLength = 2;
constexpr std::size_t kMaximumReasonLength = 1000;

std::string casePath(const std::string &id)
{
    return kCasesPath + "/" + enterpriseEncodedPathSegment(id);
}

// Case access administration

/// The access address of a case, from its identifier after the identifier rule.
std::string accessPath(const std::string &caseSegment)
{
    // Access calls go under /cases, not under kCasesPath; the segment has already passed the
    // identifier rule, and the encoder may still refuse it with invalidResponse.
    return "/cases/" + enterpriseEncodedPathSegment(caseSegment);
}

/// The case as it was passed (and published) and as it is sent.
struct CaseKey
{
    // Published as the administration's caseID and compared with it when a write merges.
    std::string passed;
    // The identifier-rule form, used in every access path and compared with each returned
    // assignment's caseID.
    std::string segment;
};

/// The three answers of a load.
struct AccessAnswers
{
    EnterpriseCase theCase;
    EnterpriseCaseAccessPrincipals principals;
    std::vector<EnterpriseCaseAccessAssignment> assignments;
};

/// Starts one read of a load on a thread of its own. The load waits for every read it starts
/// before it returns, so the read may refer to the store.
template <typename T>
std::shared_ptr<EnterpriseTaskResult<T>> startRead(EnterpriseWorkspace &workspace,
                                                   const EnterpriseHeldSession &held, std::string path,
                                                   const std::stop_source &reads)
{
    // Shared by the caller and the task, so the result lives until both have let go of it.
    auto result = std::make_shared<EnterpriseTaskResult<T>>();
    // The workspace is captured by reference, which is why the load must wait for the task. The
    // session copy, the path and the result are owned by the task, and the token ties the read to
    // the load's own stop source.
    workspace.spawnTask(reads, [&workspace, held, path = std::move(path), result, stop = reads.get_token()] {
        result->complete([&] { return authenticatedGet<T>(workspace, held, path, {}, stop); });
    });
    return result;
}

template <typename T> void awaitQuietly(const EnterpriseTaskResult<T> &result)
{
    try {
        result.wait({});
    } catch (...) {
        // Only the first failure in the order of waiting is reported.
    }
}

/// Runs the three reads side by side and waits for them in the order case, principals,
/// assignments; the first failure met in that order stops the others and is thrown once
/// they have ended.
AccessAnswers readAccess(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                         const std::string &caseSegment, std::stop_token stop)
{
    std::stop_source reads;
    // Forwards a stop of the caller to all three reads. If the caller's token is already stopped,
    // the callback runs at once and every read starts stopped. Copying the source shares its stop
    // state.
    const std::stop_callback callerStops(stop, [reads]() mutable { reads.request_stop(); });
    const std::string path = accessPath(caseSegment);
    const auto theCase = startRead<EnterpriseCase>(workspace, held, path, reads);
    const auto principals =
        startRead<EnterpriseCaseAccessPrincipals>(workspace, held, path + "/access-principals", reads);
    const auto assignments = startRead<std::vector<EnterpriseCaseAccessAssignment>>(
        workspace, held, path + "/access-assignments", reads);
    try {
        // A braced list is evaluated from left to right: this is the order of waiting.
        return AccessAnswers{theCase->wait({}), principals->wait({}), assignments->wait({})};
    } catch (...) {
        // Stops whatever is still running, then waits for principals and assignments so that no
        // task still refers to the workspace after the throw. The case read needs no wait, because
        // it was waited first and has ended. Example: the case succeeds and principals fails;
        // assignments is stopped and awaited, and the principals failure is rethrown.
        reads.request_stop();
        awaitQuietly(*principals);
        awaitQuietly(*assignments);
        throw;
    }
}

/// Whether the answers belong to one case that the signed-in member owns and may administer.
bool belongTogether(const AccessAnswers &answers, const std::optional<EnterpriseProfile> &profile,
                    const std::string &caseSegment)
{
    const EnterpriseCase &theCase = answers.theCase;
    // The case must name an owner that canonically equals the signed-in profile's id; a case
    // without an owner, or no signed-in profile, fails.
    if (!theCase.userID || !profile || !text::canonicallyEqual(*theCase.userID, profile->id))
        return false;
    // Only a company owner may administer. A case without a version, or with a version of 0 or
    // below, is refused because caseVersion is taken from it.
    if (!profile->isOwner() || !theCase.version || *theCase.version < 1)
        return false;
    if (answers.assignments.size() > kMaximumAssignments)
        return false;
    // Identifiers are compared after NFC normalization, so two ids that differ only in composed
    // versus decomposed accents count as duplicates.
    std::set<std::string> ids;
    for (const EnterpriseCaseAccessAssignment &assignment : answers.assignments) {
        // The caseID is compared with the trimmed segment, not with the text as passed.
        if (!text::canonicallyEqual(assignment.caseID, caseSegment) ||
            !ids.insert(text::nfc(assignment.id)).second)
            return false;
    }
    return true;
}

void clearAdministration(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held)
{
    // publishIfCurrent acts only while the session of held.generation is still current. Reading
    // first leaves an absent administration untouched by edit.
    workspace.publishIfCurrent(held.generation, [](Locked &locked) {
        if (locked.read<EnterpriseCasesSlice>().caseAccessAdministration)
            locked.edit<EnterpriseCasesSlice>().caseAccessAdministration.reset();
    });
}

void loadAccess(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held, const CaseKey &key,
                std::stop_token stop)
{
    std::optional<AccessAnswers> answers;
    try {
        answers = readAccess(workspace, held, key.segment, stop);
    } catch (...) {
        // A failed read clears the published administration before the error travels on.
        clearAdministration(workspace, held);
        throw;
    }
    bool published = false;
    publishInSession(workspace, held, [&](Locked &locked) {
        std::optional<EnterpriseCaseAccessAdministration> &administration =
            locked.edit<EnterpriseCasesSlice>().caseAccessAdministration;
        // Reset before the check, so answers that do not belong together leave no administration
        // rather than the previous one.
        administration.reset();
        // The profile is read from the locked state at publish time, not when the load began.
        if (!belongTogether(*answers, session::signedInProfile(locked.state()), key.segment))
            return;
        // caseVersion is fixed here; writes merge grants but never change it.
        administration = EnterpriseCaseAccessAdministration{key.passed, *answers->theCase.version,
                                                            std::move(answers->principals.items),
                                                            std::move(answers->assignments)};
        published = true;
    });
    // published stays false when belongTogether refused, and by then the administration is already
    // cleared.
    if (!published)
        throw EnterpriseAPIError::invalidResponse();
}

bool isConflict(const EnterpriseAPIError &error)
{
    const EnterpriseAPIError::ServerFailure *failure = error.serverFailure();
    return failure != nullptr && failure->status == kConflictStatus;
}

/// Merges the grant a write returns into the published administration of its case; a 409
/// reloads the administration first.
void performCaseAccessMutation(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                               const CaseKey &key,
                               const std::function<EnterpriseCaseAccessAssignment()> &operation,
                               std::stop_token stop)
{
    std::optional<EnterpriseCaseAccessAssignment> assignment;
    try {
        assignment = operation();
    } catch (const EnterpriseAPIError &error) {
        // Only a 409 triggers the reload; other API errors, and exceptions of any other type,
        // propagate unchanged.
        if (!isConflict(error))
            throw;
        try {
            loadAccess(workspace, held, key, stop);
        } catch (...) {
            // A failed reload has cleared the administration; the caller learns of the 409.
        }
        // Rethrows the original 409 whether or not the reload published.
        throw;
    }
    bool merged = false;
    publishInSession(workspace, held, [&](Locked &locked) {
        const std::optional<EnterpriseCaseAccessAdministration> &published =
            locked.read<EnterpriseCasesSlice>().caseAccessAdministration;
        // With nothing published there is nothing to merge into. merged stays false and the call
        // fails with invalidResponse, even though the service accepted the write.
        if (!published)
            return;
        std::optional<EnterpriseCaseAccessAdministration> &administration =
            locked.edit<EnterpriseCasesSlice>().caseAccessAdministration;
        // The published caseID is compared with the passed text and the returned grant's caseID
        // with the trimmed segment. A mismatch on either side clears the administration.
        if (!text::canonicallyEqual(administration->caseID, key.passed) ||
            !text::canonicallyEqual(assignment->caseID, key.segment)) {
            administration.reset();
            return;
        }
        std::vector<EnterpriseCaseAccessAssignment> &assignments = administration->assignments;
        // The first listed grant with a canonically equal id is replaced in place; otherwise the
        // grant is appended. Example: with a, b listed, an answer with id b replaces b, and one
        // with id c gives a, b, c.
        const auto same = std::find_if(assignments.begin(), assignments.end(), [&](const auto &listed) {
            return text::canonicallyEqual(listed.id, assignment->id);
        });
        if (same != assignments.end())
            *same = std::move(*assignment);
        else
            assignments.push_back(std::move(*assignment));
        merged = true;
    });
    if (!merged)
        throw EnterpriseAPIError::invalidResponse();
}

std::string checkedDigest(const std::string &digest)
{
    // Runs before any request is built, so a malformed digest sends nothing.
    if (!isLowerHexSHA256(digest))
        throw EnterpriseAPIError::invalidResponse();
    return digest;
}

std::int64_t checkedVersion(std::int64_t version)
{
    // Versions start at 1: 0 and negatives are refused before sending.
    if (version < 1)
        throw EnterpriseAPIError::invalidResponse();
    return version;
}

std::optional<std::string> expiryText(const std::optional<EnterpriseDate> &expiresAt)
{
    // An absent expiry stays absent, so the request leaves the field out.
    if (!expiresAt)
        return std::nullopt;
    return formatInternetDateTime(*expiresAt, true);
}

std::string checkedReason(const std::string &reason)
{
    // Trimmed first, then counted with text::characterCount. Example: " ok " becomes "ok", 2
    // characters, and passes; " a " becomes "a" and is refused.
    std::string trimmed = text::trimmed(reason);
    const std::size_t length = text::characterCount(trimmed);
    if (length < kMinimumReasonLength || length > kMaximumReasonLength)
        throw EnterpriseAPIError::invalidResponse();
    return trimmed;
}

/// Sends one write of a grant and merges its answer.
void mutateAccess(EnterpriseWorkspace &workspace, const CaseKey &key, std::string path,
                  EnterpriseHTTPMethod method, const nlohmann::json &body, std::stop_token stop)
{
    // One held session serves both the send and the merge.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    performCaseAccessMutation(
        workspace, held, key,
        [&] {
            // path and body are captured by reference, which holds because the operation runs
            // synchronously inside performCaseAccessMutation.
            return authenticatedSend<EnterpriseCaseAccessAssignment>(workspace, held, path, method, body,
                                                                     stop);
        },
        stop);
}

std::string assignmentPath(const CaseKey &key, const std::string &assignmentID)
{
    // The assignment identifier passes the identifier rule and then the encoder; either may throw
    // before anything is sent.
    return accessPath(key.segment) + "/access-assignments/" +
           enterpriseEncodedPathSegment(enterpriseIdentifierSegment(assignmentID));
}

} // namespace

/// The reload publishes the first page of the cases.
std::vector<EnterpriseReloadPart> reloadParts()
{
    return {reloadGet<EnterprisePage<EnterpriseCase>>(
        1, 1, "/company/cases", kEnterpriseFirstPageQuery,
        [](Locked &locked, EnterprisePage<EnterpriseCase> page) {
            // The page's items replace the whole cases list; the page's other fields are not kept.
            locked.edit<EnterpriseCasesSlice>().cases = std::move(page.items);
        })};
}

EnterpriseCase caseDetail(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    // The path is built before the session is required, so an identifier the encoder refuses fails
    // first.
    std::string path = casePath(id);
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return authenticatedGet<EnterpriseCase>(workspace, held, std::move(path), {}, stop);
}

void saveCase(EnterpriseWorkspace &workspace, const EnterpriseCaseDraft &draft, std::stop_token stop)
{
    // A draft with an id updates with PUT at the case's own path; a draft without one creates with
    // POST at the collection.
    std::string path = draft.id ? casePath(*draft.id) : kCasesPath;
    const EnterpriseHTTPMethod method = draft.id ? EnterpriseHTTPMethod::Put : EnterpriseHTTPMethod::Post;
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    EnterpriseCase saved =
        authenticatedSend<EnterpriseCase>(workspace, held, std::move(path), method, draft.encode(), stop);
    publishInSession(workspace, held, [&](Locked &locked) {
        upsert(std::move(saved), locked.edit<EnterpriseCasesSlice>().cases);
    });
    // Runs after publishing, so the saved case stays listed even if the figures re-read fails.
    reload::refreshFiguresAfterWrite(workspace, held, stop);
}

void deleteCase(EnterpriseWorkspace &workspace, const EnterpriseCase &item, std::stop_token stop)
{
    std::string path = casePath(item.id);
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // The empty JSON object is sent as the DELETE body.
    authenticatedDiscard(workspace, held, std::move(path), EnterpriseHTTPMethod::Delete,
                         nlohmann::json::object(), stop);
    publishInSession(workspace, held, [&](Locked &locked) {
        // Reached only after the delete succeeded, since a refused delete throws first.
        removeAllWithID(item.id, locked.edit<EnterpriseCasesSlice>().cases);
    });
    reload::refreshFiguresAfterWrite(workspace, held, stop);
}

void loadCaseAccessAdministration(EnterpriseWorkspace &workspace, const std::string &caseID,
                                  std::stop_token stop)
{
    const CaseKey key{caseID, enterpriseIdentifierSegment(caseID)};
    loadAccess(workspace, requireHeldSession(workspace), key, stop);
}

void createCaseAccessAssignment(EnterpriseWorkspace &workspace, const std::string &caseID,
                                const std::string &principalUserID, EnterpriseCaseAccessPermission permission,
                                const std::string &conflictEvidenceSHA256,
                                std::optional<EnterpriseDate> expiresAt, std::int64_t expectedCaseVersion,
                                std::stop_token stop)
{
    const CaseKey key{caseID, enterpriseIdentifierSegment(caseID)};
    EnterpriseCaseAccessCreateRequest body;
    body.principalUserID = enterpriseIdentifierSegment(principalUserID);
    body.permission = permission;
    // Every check comes before mutateAccess, so any failure sends nothing and leaves the published
    // administration as it is.
    body.conflictEvidenceSHA256 = checkedDigest(conflictEvidenceSHA256);
    body.expectedCaseVersion = checkedVersion(expectedCaseVersion);
    body.expiresAt = expiryText(expiresAt);
    mutateAccess(workspace, key, accessPath(key.segment) + "/access-assignments", EnterpriseHTTPMethod::Post,
                 body.encode(), stop);
}

void updateCaseAccessAssignment(EnterpriseWorkspace &workspace, const std::string &caseID,
                                const std::string &assignmentID, EnterpriseCaseAccessPermission permission,
                                const std::string &conflictEvidenceSHA256,
                                std::optional<EnterpriseDate> expiresAt, std::int64_t expectedCaseVersion,
                                std::int64_t expectedAssignmentVersion, std::stop_token stop)
{
    const CaseKey key{caseID, enterpriseIdentifierSegment(caseID)};
    // The path is built first, so a refused assignment identifier fails before the body checks
    // run.
    std::string path = assignmentPath(key, assignmentID);
    EnterpriseCaseAccessUpdateRequest body;
    body.permission = permission;
    body.conflictEvidenceSHA256 = checkedDigest(conflictEvidenceSHA256);
    body.expectedCaseVersion = checkedVersion(expectedCaseVersion);
    body.expectedAssignmentVersion = checkedVersion(expectedAssignmentVersion);
    body.expiresAt = expiryText(expiresAt);
    mutateAccess(workspace, key, std::move(path), EnterpriseHTTPMethod::Put, body.encode(), stop);
}

void revokeCaseAccessAssignment(EnterpriseWorkspace &workspace, const std::string &caseID,
                                const std::string &assignmentID, const std::string &reason,
                                std::int64_t expectedCaseVersion, std::int64_t expectedAssignmentVersion,
                                std::stop_token stop)
{
    const CaseKey key{caseID, enterpriseIdentifierSegment(caseID)};
    std::string path = assignmentPath(key, assignmentID) + "/revoke";
    EnterpriseCaseAccessRevokeRequest body;
    body.reason = checkedReason(reason);
    body.expectedCaseVersion = checkedVersion(expectedCaseVersion);
    body.expectedAssignmentVersion = checkedVersion(expectedAssignmentVersion);
    mutateAccess(workspace, key, std::move(path), EnterpriseHTTPMethod::Post, body.encode(), stop);
}

} // namespace brannoway::cases
