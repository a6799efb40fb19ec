/*
 * Wraps the service's contract-review calls with checks on session and scope. The review-scope
 * calls take a `ReviewStart` in one locked section (`beginReview`) and run the call through
 * `inReviewScope`, which compares the scope key taken before the call with the one after. A stop
 * or a changed scope becomes `CancellationError`, and an `unauthenticated` answer signs out only
 * while that scope still holds. `analyzeContract` then checks the returned analysis against the
 * profile captured at the start. The plain analysis, review start and submit calls rely on a held
 * session and the shared authenticated helpers instead, without the scope comparison.
 */
#include "EnterpriseContractReviewOperations.h"

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/contractreview/EnterpriseContractReviewCalls.h"
#include "Brannoway/session/EnterpriseSignedInMember.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"

#include <exception>

namespace brannoway::contractreview {

namespace {

using Locked = EnterpriseWorkspace::Locked;

// Joins the generation, member id and trimmed enterprise id with "|". For example, generation 7,
// member "u1" and enterprise " e9 " give "7|u1|e9". A new generation, another member, another
// enterprise or a running refresh changes or removes the key, and `inReviewScope` compares exactly
// this key.
std::optional<std::string> scopeOf(const EnterpriseWorkspaceState &state, std::uint64_t generation,
                                   bool holdsSession)
{
    // Without a signed-in member or a held session identifier there is no scope at all.
    if (!session::isSignedIn(state, true) || !holdsSession)
        return std::nullopt;
    const std::optional<EnterpriseProfile> &profile = session::signedInProfile(state);
    // A running store refresh counts as having no scope, so a call started or finished during a
    // reload is refused or cancelled.
    if (state.get<EnterpriseStoreStatus>().isRefreshing || !profile || !profile->enterpriseID)
        return std::nullopt;
    const std::string enterpriseID = text::trimmed(*profile->enterpriseID);
    // An enterprise id that trims to nothing is treated the same as a missing one.
    if (enterpriseID.empty())
        return std::nullopt;
    return std::to_string(generation) + "|" + profile->id + "|" + enterpriseID;
}

// Reads state, generation and session from one locked view, so the three agree with each other.
std::optional<std::string> scopeOf(const Locked &locked)
{
    return scopeOf(locked.state(), locked.generation(), locked.sessionJTI().has_value());
}

/// What a review-scope call starts from, read in one section: the scope, the session's
/// identifier and the profile the scope was made of.
struct ReviewStart
{
    std::string scope;
    std::string sessionJTI;
    EnterpriseProfile profile;
};

// Reads scope, session identifier and profile inside one `withState` section so all three describe
// the same moment. Dereferencing the profile is sound because `scopeOf` already required one. With
// no scope or no session it throws `unauthenticated` before anything is sent.
ReviewStart beginReview(EnterpriseWorkspace &workspace)
{
    return workspace.withState([](const Locked &locked) {
        std::optional<std::string> scope = scopeOf(locked);
        if (!scope || !locked.sessionJTI())
            throw EnterpriseAPIError::unauthenticated();
        return ReviewStart{std::move(*scope), *locked.sessionJTI(),
                           *session::signedInProfile(locked.state())};
    });
}

/// Runs `call` with the session's identifier and hands on its outcome only while the scope it
/// started in still holds and the caller has not stopped; otherwise `CancellationError`. An
/// `unauthenticated` answer signs out in the same section that finds the scope unchanged.
template <typename F>
auto inReviewScope(EnterpriseWorkspace &workspace, const ReviewStart &start, std::stop_token stop, F &&call)
    -> std::invoke_result_t<F, const std::string &>
{
    // Kept as an optional because the result type need not be default-constructible; it stays
    // empty when the call throws.
    std::optional<std::invoke_result_t<F, const std::string &>> result;
    std::exception_ptr failure;
    // The failure is captured rather than propagated, so that the stop and scope checks below
    // decide first, whatever the service answered.
    try {
        result.emplace(std::forward<F>(call)(start.sessionJTI));
    } catch (...) {
        failure = std::current_exception();
    }
    // A stop wins over every outcome, including `unauthenticated`, and then nobody is signed out.
    if (stop.stop_requested())
        throw CancellationError();
    const auto scopeHolds = [&](const Locked &locked) { return scopeOf(locked) == start.scope; };
    // The sign-out happens only in the same section that confirms the starting scope. If the scope
    // has moved on, this call's failure must not sign out the newer session, so the call just
    // cancels.
    if (failure && enterpriseIsUnauthenticated(failure)) {
        if (!workspace.signOutWhere(scopeHolds))
            throw CancellationError();
        std::rethrow_exception(failure);
    }
    // Success and every other failure are reported only while the scope is unchanged.
    if (!workspace.withState(scopeHolds))
        throw CancellationError();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

std::string reviewedContractPath(const std::string &id)
{
    return "/contracts/" + enterpriseEncodedPathSegment(id);
}

} // namespace

// Reads a fresh snapshot, so two calls may disagree if the workspace changed between them.
std::optional<std::string> contractReviewScopeID(const EnterpriseWorkspace &workspace)
{
    return contractReviewScopeID(workspace.snapshot());
}

std::optional<std::string> contractReviewScopeID(const EnterpriseWorkspaceSnapshot &snapshot)
{
    return scopeOf(snapshot.state, snapshot.generation, snapshot.holdsSession);
}

EnterpriseContractPracticeProfile currentContractPracticeProfile(EnterpriseWorkspace &workspace,
                                                                 std::stop_token stop)
{
    const ReviewStart start = beginReview(workspace);
    // The stop token reaches both the request itself and the scope check after it.
    return inReviewScope(workspace, start, stop, [&](const std::string &sessionJTI) {
        return contractPracticeProfile(workspace.client(), sessionJTI, stop);
    });
}

EnterpriseContractAnalysis analyzeContract(EnterpriseWorkspace &workspace,
                                           const EnterpriseContractReviewRequest &request,
                                           std::stop_token stop)
{
    // The checks use the profile the scope was made of, not whatever is published later.
    const ReviewStart start = beginReview(workspace);
    // This refers into `start`, which lives until the function returns.
    const std::string &memberID = start.profile.id;
    const std::string enterpriseID = text::trimmed(start.profile.enterpriseID.value_or(""));
    EnterpriseContractAnalysis analysis =
        inReviewScope(workspace, start, stop, [&](const std::string &sessionJTI) {
            return contractAnalysis(workspace.client(), request, sessionJTI, stop);
        });
    // The service must name the signed-in member as the analysis's creator, compared canonically.
    if (!text::canonicallyEqual(analysis.analysisSnapshot.createdByUserID, memberID))
        throw EnterpriseAPIError::invalidResponse();
    analysis.analysisSnapshot.requiringIntegrity(memberID);
    // For an owner, the analysis must carry a review context whose scope owner is that member. A
    // missing context fails, just as a mismatched owner does.
    if (start.profile.isOwner() &&
        (!analysis.reviewContext ||
         !text::canonicallyEqual(analysis.reviewContext->scopeOwnerUserID, memberID)))
        throw EnterpriseAPIError::invalidResponse();
    // `requiringBinding` returns the analysis once it matches the request and the enterprise id
    // taken at the start, and throws otherwise.
    return analysis.requiringBinding(request, enterpriseID);
}

EnterpriseContractAnalysis analyzeContract(EnterpriseWorkspace &workspace, const std::string &contractID,
                                           std::int64_t expectedVersion, std::stop_token stop)
{
    // A bad identifier is refused before the session is looked at, as everywhere else.
    (void)enterpriseEncodedPathSegment(contractID);
    // This path has no scope comparison; an `unauthenticated` answer is handled by
    // `signingOutOnUnauthenticated` with the held session.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    EnterpriseContractAnalysis analysis = signingOutOnUnauthenticated(workspace, held, [&] {
        return plainContractAnalysis(workspace.client(), contractID, expectedVersion, held.sessionJTI, stop);
    });
    const EnterpriseContractAnalysisSnapshot &snapshot = analysis.analysisSnapshot;
    // A plain analysis has no review context and snapshot version 1; a version-2 answer with a
    // context is refused here.
    const bool plain = !analysis.reviewContext && snapshot.snapshotVersion == 1;
    // Both the top-level contract id and the snapshot's must match, and so must both versions, so
    // a mixed answer fails.
    const bool sameContract = text::canonicallyEqual(analysis.contractID, contractID) &&
                              text::canonicallyEqual(snapshot.contractID, contractID);
    const bool sameVersion = analysis.dualAxisAssessment.contractVersion == expectedVersion &&
                             snapshot.contractVersion == expectedVersion;
    if (!plain || !sameContract || !sameVersion)
        throw EnterpriseAPIError::invalidResponse();
    return analysis;
}

EnterpriseContractReviewStart startContractReview(EnterpriseWorkspace &workspace,
                                                  const std::string &contractID, std::stop_token stop)
{
    // The path is built before the session is required, so a bad identifier fails first.
    std::string path = reviewedContractPath(contractID) + "/review";
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return authenticatedSend<EnterpriseContractReviewStart>(
        workspace, held, std::move(path), EnterpriseHTTPMethod::Post, {{"review_type", "legal"}},
        EmptyJSON{}.encode(), stop);
}

void submitContractReview(EnterpriseWorkspace &workspace, const std::string &id,
                          const std::vector<EnterpriseContractReviewAnswer> &answers,
                          const std::string &riskLevel, const std::string &comments, std::stop_token stop)
{
    std::string path = "/contracts/reviews/" + enterpriseEncodedPathSegment(id);
    // The answers are sent as a JSON array in the caller's order; the risk level and comments
    // travel as query parameters.
    nlohmann::json body = nlohmann::json::array();
    for (const EnterpriseContractReviewAnswer &answer : answers)
        body.push_back(answer.encode());
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    authenticatedDiscard(workspace, held, std::move(path), EnterpriseHTTPMethod::Put,
                         {{"risk_level", riskLevel}, {"comments", comments}}, body, stop);
}

} // namespace brannoway::contractreview
