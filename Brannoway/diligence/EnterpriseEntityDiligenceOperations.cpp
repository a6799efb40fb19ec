/*
 * Implements every operation of the diligence register by running it inside the session held when
 * the call starts. `inSession` reads that session, builds an API over the workspace client and the
 * session's JTI, and runs the call under `signingOutOnUnauthenticated` with that same session.
 * Reads pass the caller's stop token through unchanged. Writes also make an idempotency key from
 * `Key::make` with a label for their operation. The detail read is the one fan-out: `readDetail`
 * starts five list reads as workspace tasks under a local stop source, waits for them in field
 * order and, on any failure, stops and drains all five before rethrowing.
 */
#include "EnterpriseEntityDiligenceOperations.h"

#include "Brannoway/client/EnterpriseIdempotencyKey.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceAPI.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseWorkspaceTask.h"

#include <memory>
#include <utility>

namespace brannoway::diligence {

namespace {

using API = EnterpriseEntityDiligenceAPI;
using Key = EnterpriseEntityDiligenceIdempotencyKey;

/// Runs `call` with an API over the session held now; an `unauthenticated` failure signs
/// out that session.
template <typename F> auto inSession(EnterpriseWorkspace &workspace, F &&call)
{
    // The session is read before the API is built, so a call without a session throws here and
    // sends nothing. `held` is also what the sign-out helper is given, so a session that replaces
    // it during the call is left alone.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    const API api(workspace.client(), held.sessionJTI);
    // The lambda captures `call` and `api` by reference; both live in this frame until the helper
    // returns, and `call` is invoked exactly once.
    return signingOutOnUnauthenticated(workspace, held, [&] { return std::forward<F>(call)(api); });
}

/// Starts one read of the detail on a thread of its own under `reads`. The read holds its own
/// copy of the API and nothing of the caller's.
template <typename T, typename Read>
std::shared_ptr<EnterpriseTaskResult<T>> startDiligenceRead(EnterpriseWorkspace &workspace,
                                                            const std::stop_source &reads, Read read)
{
    // The result is shared between the caller and the spawned task, so it stays alive for
    // whichever of them finishes last.
    auto result = std::make_shared<EnterpriseTaskResult<T>>();
    // The task owns the moved `read` and a token of `reads`, so only that local source stops it.
    // Whatever `read` returns or throws is handed to `complete`.
    workspace.spawnTask(reads, [result, read = std::move(read), stop = reads.get_token()] {
        result->complete([&] { return read(stop); });
    });
    return result;
}

// Used only on the failure path, so that every task has ended before the first failure is
// rethrown; its own failure is dropped.
template <typename T> void awaitDiligenceQuietly(const EnterpriseTaskResult<T> &result)
{
    try {
        result.wait({});
    } catch (...) {
        // Only the first failure in the order of waiting is reported.
    }
}

EnterpriseEntityDiligenceDetail readDetail(EnterpriseWorkspace &workspace, const API &api,
                                           const std::string &subjectID, std::stop_token stop)
{
    // A local source is used rather than the caller's token, because this function must also be
    // able to stop the reads itself when one of them fails.
    std::stop_source reads;
    // Forwards a stop from the caller to `reads`; if the caller has already asked to stop, the
    // callback runs at once in this constructor. Copies of a stop_source share one stop state, so
    // the by-value copy stops the same reads. `mutable` is needed because `request_stop` is not
    // const. The callback is removed when `callerStops` is destroyed at return.
    const std::stop_callback callerStops(stop, [reads]() mutable { reads.request_stop(); });
    // Each read lambda copies `api` and `subjectID`, because the caller's string is only borrowed
    // and the task may run past this frame's current statement.
    const auto authorizations = startDiligenceRead<std::vector<EnterpriseEntityDiligenceAuthorization>>(
        workspace, reads,
        [api, subjectID](std::stop_token token) { return api.authorizations(subjectID, token); });
    const auto snapshots = startDiligenceRead<std::vector<EnterpriseEntityDiligenceSnapshot>>(
        workspace, reads,
        [api, subjectID](std::stop_token token) { return api.snapshots(subjectID, token); });
    const auto relationships = startDiligenceRead<std::vector<EnterpriseEntityDiligenceRelationship>>(
        workspace, reads,
        [api, subjectID](std::stop_token token) { return api.relationships(subjectID, token); });
    const auto corrections = startDiligenceRead<std::vector<EnterpriseEntityDiligenceCorrection>>(
        workspace, reads,
        [api, subjectID](std::stop_token token) { return api.corrections(subjectID, token); });
    const auto events = startDiligenceRead<std::vector<EnterpriseEntityDiligenceEvent>>(
        workspace, reads, [api, subjectID](std::stop_token token) { return api.events(subjectID, token); });
    // Example: if authorizations succeeds and snapshots throws, the throw happens at the second
    // wait, and relationships, corrections and events may still be running when the catch is
    // entered.
    try {
        // A braced list is evaluated from left to right: this is the order of waiting.
        return EnterpriseEntityDiligenceDetail{authorizations->wait({}), snapshots->wait({}),
                                               relationships->wait({}), corrections->wait({}),
                                               events->wait({})};
    } catch (...) {
        // The stop is requested before the draining, so reads that are still in flight see their
        // token and can end early instead of being waited out.
        reads.request_stop();
        // All five are awaited, including any already awaited, because the catch does not know
        // which wait threw.
        awaitDiligenceQuietly(*authorizations);
        awaitDiligenceQuietly(*snapshots);
        awaitDiligenceQuietly(*relationships);
        awaitDiligenceQuietly(*corrections);
        awaitDiligenceQuietly(*events);
        // Rethrows the failure from the first wait that threw, after no task is left running.
        throw;
    }
}

} // namespace

std::vector<EnterpriseEntityDiligenceSubject> loadEntityDiligenceSubjects(EnterpriseWorkspace &workspace,
                                                                          std::stop_token stop)
{
    // A read sends no idempotency key; only the caller's stop token travels with it.
    return inSession(workspace, [&](const API &api) { return api.listSubjects(stop); });
}

EnterpriseEntityDiligenceSubject loadEntityDiligenceSubject(EnterpriseWorkspace &workspace,
                                                            const std::string &id, std::stop_token stop)
{
    return inSession(workspace, [&](const API &api) { return api.subject(id, stop); });
}

EnterpriseEntityDiligenceDetail loadEntityDiligenceDetail(EnterpriseWorkspace &workspace,
                                                          const std::string &subjectID, std::stop_token stop)
{
    // Because the whole fan-out runs inside one `inSession`, an `unauthenticated` failure from any
    // read reaches the sign-out only once, after all five reads have ended.
    return inSession(workspace, [&](const API &api) { return readDetail(workspace, api, subjectID, stop); });
}

EnterpriseEntityDiligenceSubject createEntityDiligenceSubject(EnterpriseWorkspace &workspace,
                                                              const EnterpriseEntitySubjectCreate &command,
                                                              std::stop_token stop)
{
    return inSession(workspace, [&](const API &api) {
        // The key is made inside the lambda, so no key is made when the session check has already
        // thrown.
        return api.createSubject(command, Key::make("subject-create"), stop);
    });
}

EnterpriseEntityDiligenceAuthorization
createEntityDiligenceAuthorization(EnterpriseWorkspace &workspace, const std::string &subjectID,
                                   const EnterpriseEntityAuthorizationCreate &command, std::stop_token stop)
{
    return inSession(workspace, [&](const API &api) {
        return api.createAuthorization(subjectID, command, Key::make("authorization-create"), stop);
    });
}

EnterpriseEntityDiligenceAuthorization
revokeEntityDiligenceAuthorization(EnterpriseWorkspace &workspace, const std::string &subjectID,
                                   const std::string &authorizationID,
                                   const EnterpriseEntityAuthorizationRevoke &command, std::stop_token stop)
{
    return inSession(workspace, [&](const API &api) {
        // Both identifiers go to the API with the command; the command itself is passed on
        // unchanged.
        return api.revokeAuthorization(subjectID, authorizationID, command, Key::make("authorization-revoke"),
                                       stop);
    });
}

EnterpriseEntityDiligenceSnapshot createEntityDiligenceSnapshot(EnterpriseWorkspace &workspace,
                                                                const std::string &subjectID,
                                                                const EnterpriseEntitySnapshotCreate &command,
                                                                std::stop_token stop)
{
    return inSession(workspace, [&](const API &api) {
        return api.createSnapshot(subjectID, command, Key::make("snapshot-create"), stop);
    });
}

EnterpriseEntityDiligenceRelationship
createEntityDiligenceRelationship(EnterpriseWorkspace &workspace, const std::string &subjectID,
                                  const EnterpriseEntityRelationshipCreate &command, std::stop_token stop)
{
    return inSession(workspace, [&](const API &api) {
        return api.createRelationship(subjectID, command, Key::make("relationship-create"), stop);
    });
}

EnterpriseEntityDiligenceCorrection
createEntityDiligenceCorrection(EnterpriseWorkspace &workspace, const std::string &subjectID,
                                const EnterpriseEntityCorrectionCreate &command, std::stop_token stop)
{
    return inSession(workspace, [&](const API &api) {
        return api.createCorrection(subjectID, command, Key::make("correction-create"), stop);
    });
}

EnterpriseEntityDiligenceCorrection
resolveEntityDiligenceCorrection(EnterpriseWorkspace &workspace, const std::string &subjectID,
                                 const std::string &correctionID,
                                 const EnterpriseEntityCorrectionResolve &command, std::stop_token stop)
{
    return inSession(workspace, [&](const API &api) {
        // Like every write here, a new key is made per call, so resolving the same correction
        // twice sends two different keys.
        return api.resolveCorrection(subjectID, correctionID, command, Key::make("correction-resolve"), stop);
    });
}

} // namespace brannoway::diligence
