/*
 * Runs each legal watcher service call under the workspace's held session. Every public function
 * hands its call to `underSession` as a lambda. `underSession` takes the held session with
 * `requireHeldSession` before anything else runs. It then runs the lambda inside
 * `signingOutOnUnauthenticated` and passes it the session's `sessionJTI`. The workspace's client
 * and the caller's arguments and stop token reach the `brannoway::` call of the same name
 * unchanged, and its result is returned as is.
 */
#include "EnterpriseLegalWatcherOperations.h"

#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcherCalls.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace brannoway::globallegal {

namespace legalwatcher_operations {

/// A watcher call under the held session: the session test first, then `call` with the
/// session identifier, which forms and checks its request itself, under the sign-out rule.
template <typename F>
auto underSession(EnterpriseWorkspace &workspace, F &&call) -> std::invoke_result_t<F, const std::string &>
{
    // The held session is copied into a local. The lambda below captures it by reference, along
    // with `call`, so both stay valid only while this function is running.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // `held` is passed both to the sign-out wrapper and, through its `sessionJTI`, to the call.
    // The wrapper's result is returned unchanged, and `invoke_result_t` makes the return type
    // whatever `call` returns for a string.
    return signingOutOnUnauthenticated(workspace, held,
                                       [&] { return std::forward<F>(call)(held.sessionJTI); });
}

} // namespace legalwatcher_operations

std::vector<EnterpriseLegalWatcherCandidate>
loadLegalWatcherCandidates(EnterpriseWorkspace &workspace, std::int64_t limit, std::stop_token stop)
{
    // The lambda captures `workspace`, `limit` and `stop` by reference. Only the session
    // identifier comes from `underSession`.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        // The second argument is always `std::nullopt` here, so callers of this overload cannot
        // set it.
        return brannoway::loadLegalWatcherCandidates(workspace.client(), std::nullopt, limit, sessionJTI,
                                                     stop);
    });
}

std::vector<EnterpriseLegalWatcherNotificationIntent>
loadLegalWatcherNotificationIntents(EnterpriseWorkspace &workspace, std::int64_t limit, std::stop_token stop)
{
    // Same shape as the candidate loader, with the same captures.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        // The second argument is fixed at `std::nullopt`, as in the candidate loader.
        return brannoway::loadLegalWatcherNotificationIntents(workspace.client(), std::nullopt, limit,
                                                              sessionJTI, stop);
    });
}

EnterpriseLegalWatcherCandidate
confirmLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                             const EnterpriseLegalWatcherConfirmRequest &request, std::stop_token stop)
{
    // `id` and `request` are passed by reference, untouched. The service call returns the
    // candidate as it stands after the confirmation.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::confirmLegalWatcherCandidate(workspace.client(), id, request, sessionJTI, stop);
    });
}

EnterpriseLegalWatcherCandidate
dismissLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                             const EnterpriseLegalWatcherDismissRequest &request, std::stop_token stop)
{
    // `id` and `request` go unchanged to the dismiss call, which returns the updated candidate.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::dismissLegalWatcherCandidate(workspace.client(), id, request, sessionJTI, stop);
    });
}

EnterpriseLegalWatcherCandidate claimLegalWatcherCandidate(EnterpriseWorkspace &workspace,
                                                           const std::string &id,
                                                           const EnterpriseLegalWatcherLeaseRequest &request,
                                                           std::stop_token stop)
{
    // The lease request goes unchanged to the claim call.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::claimLegalWatcherCandidate(workspace.client(), id, request, sessionJTI, stop);
    });
}

EnterpriseLegalWatcherCandidate
takeoverLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                              const EnterpriseLegalWatcherLeaseRequest &request, std::stop_token stop)
{
    // Uses the same lease request type as the claim, but sends it to the takeover call instead.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::takeoverLegalWatcherCandidate(workspace.client(), id, request, sessionJTI, stop);
    });
}

EnterpriseLegalWatcherCandidate
heartbeatLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                               const EnterpriseLegalWatcherHeartbeatRequest &request, std::stop_token stop)
{
    // The heartbeat request goes unchanged. Each heartbeat takes the session afresh through
    // `underSession`.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::heartbeatLegalWatcherCandidate(workspace.client(), id, request, sessionJTI, stop);
    });
}

EnterpriseLegalWatcherCandidate
releaseLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                             const EnterpriseLegalWatcherReleaseRequest &request, std::stop_token stop)
{
    // The release request goes unchanged to the release call.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::releaseLegalWatcherCandidate(workspace.client(), id, request, sessionJTI, stop);
    });
}

EnterpriseLegalWatcherRecalculation
recalculateLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    // Takes no request body, only the candidate `id`. The result type is the recalculation, not
    // the candidate.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::recalculateLegalWatcherCandidate(workspace.client(), id, sessionJTI, stop);
    });
}

EnterpriseLegalWatcherNotificationIntent
acknowledgeLegalWatcherIntent(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    // Takes no request body. The acknowledged notification intent is returned.
    return legalwatcher_operations::underSession(workspace, [&](const std::string &sessionJTI) {
        return brannoway::acknowledgeLegalWatcherIntent(workspace.client(), id, sessionJTI, stop);
    });
}

} // namespace brannoway::globallegal
