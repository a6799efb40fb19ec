/*
 * Workspace-level session operations that keep local state in step with the service. Logout marks
 * the held session as revoking and calls the service. It then signs out locally, or, when the
 * outcome is unknown, keeps the session and records that. Rotation runs once at a time: the first
 * caller holds a task in the rotation slot and launches it, and later callers wait on its result.
 * Each state change is checked against the generation captured earlier, so work begun for an older
 * session ends in CancellationError rather than touching a newer one.
 */
#include "EnterpriseSessionOperations.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseSessionPersisting.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/session/EnterpriseProfileOperations.h"
#include "Brannoway/session/EnterpriseSessionCalls.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"

#include <algorithm>

namespace brannoway::session {

namespace {

using Locked = EnterpriseWorkspace::Locked;
using Revocation = EnterpriseSessionRevocationState;

// Read after a rotation with the new identifier, before the session is published as authenticated.
const std::string kLogoutProfilePath = "/auth/company/me";

// Read in one locked step, so the service call can run outside the lock.
struct Captured
{
    std::string sessionJTI;
    std::uint64_t generation = 0;
};

// A joining caller gets only `result`, with `launched` empty. A starting caller also gets the
// task, the identifier and the generation to rotate.
struct RotationStart
{
    std::shared_ptr<EnterpriseTaskResult<void>> result;
    std::optional<EnterpriseTrackedTask> launched;
    std::string oldSessionJTI;
    std::uint64_t generation = 0;
};

void endSessionOnService(EnterpriseWorkspace &workspace, bool allSessions, std::stop_token stop)
{
    const std::optional<Captured> captured =
        workspace.withState([](Locked &locked) -> std::optional<Captured> {
            if (!locked.sessionJTI())
                return std::nullopt;
            // The Revoking state is set in the same locked step that reads the identifier.
            locked.edit<EnterpriseSessionSlice>().sessionRevocationState = Revocation::Revoking;
            return Captured{*locked.sessionJTI(), locked.generation()};
        });
    if (!captured) {
        // With no session held there is nothing to end on the service; only the local sign-out
        // runs.
        workspace.signOut();
        return;
    }
    // An unauthenticated answer means the service no longer knows the session: it ended there too.
    bool ended = true;
    try {
        if (allSessions)
            brannoway::logoutAll(workspace.client(), captured->sessionJTI, stop);
        else
            brannoway::logout(workspace.client(), captured->sessionJTI, stop);
    } catch (const EnterpriseAPIError &error) {
        ended = error.kind() == EnterpriseAPIError::Case::Unauthenticated;
    } catch (...) {
        // Any failure other than an API error, cancellation included, counts as not ended.
        ended = false;
    }
    if (ended) {
        // Sign-out and the Revoked state are applied together through the closure.
        workspace.signOutWhere({}, [](Locked &locked) {
            locked.edit<EnterpriseSessionSlice>().sessionRevocationState = Revocation::Revoked;
        });
        return;
    }
    // Whether the service ended the session is unknown, so the local session is kept whole.
    const bool current = workspace.publishIfCurrent(captured->generation, [](Locked &locked) {
        locked.edit<EnterpriseSessionSlice>().sessionRevocationState = Revocation::OutcomeUnknown;
        locked.edit<EnterpriseStoreStatus>().lastError =
            EnterpriseAPIError::revocationOutcomeUnknown().description();
    });
    // A newer session replaced this one, so the caller gets CancellationError instead of the
    // unknown-outcome error.
    if (!current)
        throw CancellationError();
    throw EnterpriseAPIError::revocationOutcomeUnknown();
}

RotationStart startOrJoinRotation(EnterpriseWorkspace &workspace)
{
    return workspace.withState([](Locked &locked) {
        // A held task means a rotation is already running, so no second one starts. The empty
        // identifier and zero generation go unused because `launched` stays empty.
        if (const EnterpriseTrackedTask *held = locked.task(kRotationSlot))
            return RotationStart{held->resultAs<void>(), std::nullopt, {}, 0};
        // The slot is claimed in the same locked step that reads the identifier, so two callers
        // cannot both launch.
        std::string oldSessionJTI = locked.requireSessionJTI();
        EnterpriseTrackedTask task{
            randomUUID(), {}, std::stop_source(), std::make_shared<EnterpriseTaskResult<void>>()};
        locked.hold(kRotationSlot, task, EnterpriseWorkspace::TaskLifetime::OutlivesNewSession);
        return RotationStart{task.resultAs<void>(), task, std::move(oldSessionJTI), locked.generation()};
    });
}

void runRotation(EnterpriseWorkspace &workspace, const std::string &oldSessionJTI, std::uint64_t generation,
                 std::stop_token stop)
{
    throwIfStopRequested(stop);
    // An unauthenticated answer here is passed on without a sign-out.
    const EnterpriseSessionOutcome outcome = refreshSession(workspace.client(), oldSessionJTI, stop);
    // The identifier is dereferenced below, so its absence is rejected here.
    if (!outcome.sessionJTI)
        throw EnterpriseAPIError::invalidResponse();
    const std::string &newSessionJTI = *outcome.sessionJTI;
    {
        // The swap and the save happen under the persistence lock, in that order. If the
        // generation or the identifier changed meanwhile, nothing is saved and the rotation ends
        // in CancellationError.
        const std::unique_lock persistence = workspace.lockPersistence();
        const bool replaced = workspace.withState([&](Locked &locked) {
            if (!locked.holdsSession(generation) || locked.sessionJTI() != oldSessionJTI)
                return false;
            locked.replaceSessionJTI(newSessionJTI);
            return true;
        });
        if (!replaced)
            throw CancellationError();
        workspace.persistence().saveSessionJTI(newSessionJTI);
    }
    std::optional<EnterpriseProfile> profile;
    try {
        // An unauthenticated answer signs out only this generation and is rethrown as
        // unauthenticated. Any other error propagates, and the new identifier is kept.
        profile = workspace.client().get<EnterpriseProfile>(kLogoutProfilePath, {}, newSessionJTI, stop);
    } catch (const EnterpriseAPIError &error) {
        if (error.kind() != EnterpriseAPIError::Case::Unauthenticated)
            throw;
        workspace.signOutSession(generation);
        throw EnterpriseAPIError::unauthenticated();
    }
    // The profile and the authenticated state are published only if the same session still holds
    // the new identifier.
    const bool published = workspace.withState([&](Locked &locked) {
        if (!locked.holdsSession(generation) || locked.sessionJTI() != newSessionJTI)
            return false;
        setProfile(locked, std::move(profile));
        EnterpriseSessionSlice &session = locked.edit<EnterpriseSessionSlice>();
        session.isAuthenticated = true;
        session.authenticationState = EnterpriseAuthenticationState::Authenticated;
        return true;
    });
    if (!published)
        throw CancellationError();
}

void launchRotation(EnterpriseWorkspace &workspace, EnterpriseTrackedTask task, std::string oldSessionJTI,
                    std::uint64_t generation)
{
    // Copied before the task is moved into the closure, because spawnTask needs it too.
    const std::stop_source stopSource = task.stopSource;
    // The closure holds a weak reference, so it does not keep the workspace alive. If the
    // workspace is gone, waiters receive CancellationError.
    workspace.spawnTask(stopSource, [weak = workspace.weak_from_this(), task = std::move(task),
                                     oldSessionJTI = std::move(oldSessionJTI), generation] {
        std::exception_ptr failure;
        if (const std::shared_ptr<EnterpriseWorkspace> self = weak.lock()) {
            try {
                runRotation(*self, oldSessionJTI, generation, task.stopSource.get_token());
            } catch (...) {
                failure = std::current_exception();
            }
            // The slot is released whether or not the rotation failed, and before the result is
            // set. A caller woken by the result can therefore start a fresh rotation.
            self->withState([&](Locked &locked) { locked.releaseTask(kRotationSlot, task.id); });
        } else {
            failure = std::make_exception_ptr(CancellationError());
        }
        const auto result = task.resultAs<void>();
        if (failure)
            result->setError(failure);
        else
            result->setValue({});
    });
}

} // namespace

void logout(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    endSessionOnService(workspace, false, stop);
}

void logoutAll(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    endSessionOnService(workspace, true, stop);
}

// Privileged rotation

void rotatePrivilegedSession(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    RotationStart start = startOrJoinRotation(workspace);
    if (start.launched)
        launchRotation(workspace, std::move(*start.launched), std::move(start.oldSessionJTI),
                       start.generation);
    // The launcher and the joiners wait the same way, using their own stop token, while the task
    // runs on the stop source it was created with.
    start.result->wait(stop);
}

// Managed sessions

void loadManagedSessions(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    std::vector<EnterpriseManagedSession> sessions = signingOutOnUnauthenticated(
        workspace, held, [&] { return managedSessions(workspace.client(), held.sessionJTI, stop); });
    // The stored list is replaced whole, in the order the service sent it.
    workspace.withState(
        [&](Locked &locked) { locked.edit<EnterpriseSessionSlice>().managedSessions = std::move(sessions); });
}

void revokeManagedSession(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    const EnterpriseSessionActionResponse response = signingOutOnUnauthenticated(
        workspace, held, [&] { return revokeSession(workspace.client(), id, held.sessionJTI, stop); });
    // An absent `current` compares unequal to true. Only a confirmed own-session revocation signs
    // out, which avoids reloading with an identifier that is dead.
    if (response.current == true) {
        workspace.signOut();
        return;
    }
    // A reload shows the list without the revoked session.
    loadManagedSessions(workspace, stop);
}

void revokeManagedDevice(EnterpriseWorkspace &workspace, const std::string &representativeSessionID,
                         std::stop_token stop)
{
    // The answer does not tell whose device it was, so the loaded list decides beforehand.
    const auto [held, isThisDevice] = workspace.withState([&](const Locked &locked) {
        // The identifier, the generation and the loaded list are read in one locked step.
        EnterpriseHeldSession session{locked.requireSessionJTI(), locked.generation()};
        const std::vector<EnterpriseManagedSession> &sessions =
            locked.read<EnterpriseSessionSlice>().managedSessions;
        const auto entry =
            std::find_if(sessions.begin(), sessions.end(),
                         [&](const EnterpriseManagedSession &s) { return s.id == representativeSessionID; });
        // An identifier missing from the loaded list counts as another device. With no list loaded
        // yet, for example, no sign-out follows.
        return std::pair{std::move(session), entry != sessions.end() && entry->current};
    });
    signingOutOnUnauthenticated(workspace, held, [&, &session = held] {
        return revokeDevice(workspace.client(), representativeSessionID, session.sessionJTI, stop);
    });
    // The session decided beforehand to be current belongs to this device, so its identifier is no
    // longer usable.
    if (isThisDevice) {
        workspace.signOut();
        return;
    }
    loadManagedSessions(workspace, stop);
}

} // namespace brannoway::session
