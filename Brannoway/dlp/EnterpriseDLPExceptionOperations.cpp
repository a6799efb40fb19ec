/*
 * Runs the DLP exception calls for the workspace's signed-in member: each operation reads the
 * member or held session, applies local guards, then makes the call inside
 * `signingOutOnUnauthenticated` with the held session's JTI. Request operations pass the member's
 * profile identifier as the requester. Approve and reject first go through `reviewerSession`,
 * which refuses a requester deciding on his own request with 403, and then pass an empty decider
 * identifier.
 */
#include "EnterpriseDLPExceptionOperations.h"

#include "Brannoway/dlp/EnterpriseDLPExceptionCalls.h"
#include "Brannoway/session/EnterpriseSignedInMember.h"

namespace brannoway::dlp {

namespace {

// Status of the `server` error thrown when the requester tries to decide on his own request.
constexpr std::int64_t kSelfReviewStatus = 403;
const std::string kSelfApprovalMessage = "申请人不能批准自己的申请";
// Rejection has its own message, which points the requester to revocation; `revokeDLPException`
// below still allows him that.
const std::string kSelfRejectionMessage = "申请人不能拒绝自己的申请；如不再需要请撤销申请";

/// The held session once the self-review guard has passed. With the requester's profile
/// loaded the decision fails with 403 and `message`, before the session is looked at.
EnterpriseHeldSession reviewerSession(EnterpriseWorkspace &workspace, const EnterpriseDLPException &exception,
                                      const std::string &message)
{
    const session::SignedInMember member = session::signedInMember(workspace);
    // The self-review test comes before `requireSession`, so a requester whose session is gone
    // still gets the 403 rather than a session error.
    if (member.is(exception.requestedByActorID))
        throw EnterpriseAPIError::server(kSelfReviewStatus, message);
    return member.requireSession();
}

} // namespace

EnterpriseDLPException requestDocumentContentException(EnterpriseWorkspace &workspace,
                                                       const DocumentRepresentationPreflight &preflight,
                                                       const std::string &reason, std::stop_token stop)
{
    const session::SignedInMember member = session::signedInMember(workspace);
    // A read preflight issued to another member cannot be the subject of this one's request.
    if (!member.profile || !member.is(preflight.recipientUserID))
        throw EnterpriseAPIError::unauthenticated();
    // `held` refers into `member`, which lives until this function returns, after the lambda below
    // has run, so the lambda can capture both by reference.
    const EnterpriseHeldSession &held = member.requireSession();
    return signingOutOnUnauthenticated(workspace, held, [&] {
        // The profile identifier becomes the requester that the answer must name in
        // `requestedByActorID`.
        return brannoway::requestDLPException(workspace.client(), preflight, reason, member.profile->id,
                                              held.sessionJTI, stop);
    });
}

EnterpriseDLPException requestDocumentDownloadException(EnterpriseWorkspace &workspace,
                                                        const DocumentDownloadPreflight &preflight,
                                                        const std::string &reason, std::stop_token stop)
{
    const session::SignedInMember member = session::signedInMember(workspace);
    // Download preflights carry no recipient, so only the presence of a profile is tested.
    if (!member.profile)
        throw EnterpriseAPIError::unauthenticated();
    const EnterpriseHeldSession &held = member.requireSession();
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return brannoway::requestDLPException(workspace.client(), preflight, reason, member.profile->id,
                                              held.sessionJTI, stop);
    });
}

std::vector<EnterpriseDLPException> pendingDLPExceptions(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    // Listing needs only a held session, not a profile, and the limit is always the fixed 100.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return brannoway::pendingDLPExceptions(workspace.client(), kEnterpriseDLPPendingListLimit,
                                               held.sessionJTI, stop);
    });
}

EnterpriseDLPException approveDLPException(EnterpriseWorkspace &workspace,
                                           const EnterpriseDLPException &exception, std::stop_token stop)
{
    const EnterpriseHeldSession held = reviewerSession(workspace, exception, kSelfApprovalMessage);
    return signingOutOnUnauthenticated(workspace, held, [&] {
        // The guard above has kept the requester out; the call's own test of the decider
        // then has nobody to compare.
        return brannoway::approveDLPException(workspace.client(), exception, {}, held.sessionJTI, stop);
    });
}

EnterpriseDLPException rejectDLPException(EnterpriseWorkspace &workspace,
                                          const EnterpriseDLPException &exception, const std::string &reason,
                                          std::stop_token stop)
{
    const EnterpriseHeldSession held = reviewerSession(workspace, exception, kSelfRejectionMessage);
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return brannoway::rejectDLPException(workspace.client(), exception, reason, {}, held.sessionJTI,
                                             stop);
    });
}

EnterpriseDLPException revokeDLPException(EnterpriseWorkspace &workspace,
                                          const EnterpriseDLPException &exception, const std::string &reason,
                                          std::stop_token stop)
{
    // There is no self-review guard here: revocation needs only a held session, and the
    // pending-or-approved test happens in the call before anything is sent.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return brannoway::revokeDLPException(workspace.client(), exception, reason, held.sessionJTI, stop);
    });
}

} // namespace brannoway::dlp
