/*
 * Ends the held session on the service, rotates a privileged session's identifier, and lists or
 * revokes the company's managed sessions and devices. Shared state is read and changed only
 * through withState under its lock, while network calls run outside it. Results are published only
 * after checking that the session generation captured before the call is still held, so a sign-out
 * or new sign-in in between is not overwritten. Rotation is shared: the first caller creates a
 * tracked task in the session's rotation slot and launches it, and later callers wait on the same
 * result until the task clears the slot.
 */
#include "EnterpriseWorkspace.h"

#include "Brannoway/client/EnterpriseSession.h"
#include "Brannoway/support/Digest.h"

#include <algorithm>

namespace brannoway {

namespace {

using Revocation = EnterpriseSessionRevocationState;

// Profile endpoint read with the new identifier right after a rotation, to confirm the service
// accepts it.
const std::string kProfilePath = "/auth/company/me";

// Identifier and generation copied out under the lock, so the logout call can run without holding
// it.
struct Captured
{
    std::string sessionJTI;
    std::uint64_t generation = 0;
};

} // namespace

void EnterpriseWorkspace::logout(std::stop_token stop)
{
    endSessionOnService(false, stop);
}

void EnterpriseWorkspace::logoutAll(std::stop_token stop)
{
    endSessionOnService(true, stop);
}

void EnterpriseWorkspace::endSessionOnService(bool allSessions, std::stop_token stop)
{
    // Marking Revoking and reading the identifier happen in one critical section, so the state
    // shown and the identifier sent belong to the same session.
    const std::optional<Captured> captured = withState([](Locked &locked) -> std::optional<Captured> {
        if (!locked.session().sessionJTI)
            return std::nullopt;
        locked.edit().sessionRevocationState = Revocation::Revoking;
        return Captured{*locked.session().sessionJTI, locked.session().generation};
    });
    // With no identifier there is nothing to end on the service, so only local state is cleared.
    if (!captured) {
        signOut();
        return;
    }
    // An unauthenticated answer means the service no longer knows the session: it ended there too.
    bool ended = true;
    try {
        if (allSessions)
            m_client.logoutAll(captured->sessionJTI, stop);
        else
            m_client.logout(captured->sessionJTI, stop);
    } catch (const EnterpriseAPIError &error) {
        // Any other API error, such as a server failure, leaves ended false and takes the
        // unknown-outcome path below.
        ended = error.kind() == EnterpriseAPIError::Case::Unauthenticated;
    } catch (...) {
        // Every exception that is not an EnterpriseAPIError also counts as an unknown outcome.
        ended = false;
    }
    if (ended) {
        // The local session is dropped and the revocation state set to Revoked in the same
        // signOutWhere step.
        signOutWhere({}, [](Locked &locked) { locked.edit().sessionRevocationState = Revocation::Revoked; });
        return;
    }
    // Whether the service ended the session is unknown, so the local session is kept whole.
    const bool current = publishIfCurrent(captured->generation, [](Locked &locked) {
        locked.edit().sessionRevocationState = Revocation::OutcomeUnknown;
        locked.edit().lastError = EnterpriseAPIError::revocationOutcomeUnknown().description();
    });
    // A replaced session makes the revocation outcome moot to this caller, so it sees a
    // cancellation instead of the revocation error.
    if (!current)
        throw CancellationError();
    throw EnterpriseAPIError::revocationOutcomeUnknown();
}

// Privileged rotation

void EnterpriseWorkspace::rotatePrivilegedSession(std::stop_token stop)
{
    // The slot check and slot creation happen under one lock, so two concurrent callers never
    // launch two rotations.
    RotationStart start = startOrJoinRotation();
    if (start.launched)
        launchRotation(std::move(*start.launched), std::move(start.oldSessionJTI), start.generation);
    // Launcher and joiners alike block on the shared result; stop is passed only to this caller's
    // wait.
    start.result->wait(stop);
}

EnterpriseWorkspace::RotationStart EnterpriseWorkspace::startOrJoinRotation()
{
    return withState([](Locked &locked) {
        std::optional<EnterpriseTrackedTask> &slot = locked.session().sessionRotationTask;
        // A running rotation is joined: no identifier or generation is returned and launched stays
        // empty.
        if (slot)
            return RotationStart{slot->resultAs<void>(), std::nullopt, {}, 0};
        // The identifier is read before the slot is filled, so an exception from requireSessionJTI
        // leaves the slot empty.
        std::string oldSessionJTI = locked.requireSessionJTI();
        // Each task gets a fresh random id, tested again when the task clears the slot, and its
        // own stop source.
        slot = EnterpriseTrackedTask{
            randomUUID(), {}, std::stop_source(), std::make_shared<EnterpriseTaskResult<void>>()};
        return RotationStart{slot->resultAs<void>(), slot, std::move(oldSessionJTI),
                             locked.session().generation};
    });
}

void EnterpriseWorkspace::launchRotation(EnterpriseTrackedTask task, std::string oldSessionJTI,
                                         std::uint64_t generation)
{
    // Copied into a local before the task is moved into the closure, since argument evaluation
    // order is unspecified and the task could otherwise already be moved-from.
    const std::stop_source stopSource = task.stopSource;
    spawnTask(stopSource, [weak = weak_from_this(), task = std::move(task),
                           oldSessionJTI = std::move(oldSessionJTI), generation] {
        std::exception_ptr failure;
        // Only a weak reference is held, so a queued rotation does not keep the workspace alive;
        // if it is gone, waiters get a CancellationError.
        if (const std::shared_ptr<EnterpriseWorkspace> self = weak.lock()) {
            try {
                self->runRotation(oldSessionJTI, generation, task.stopSource.get_token());
            } catch (...) {
                failure = std::current_exception();
            }
            // The slot is cleared before the result is set, so a caller woken by the result that
            // rotates again starts a new task instead of joining this finished one.
            self->withState([&](Locked &locked) {
                std::optional<EnterpriseTrackedTask> &slot = locked.session().sessionRotationTask;
                // The id test leaves alone a slot that already holds a different task.
                if (slot && slot->id == task.id)
                    slot.reset();
            });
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

void EnterpriseWorkspace::runRotation(const std::string &oldSessionJTI, std::uint64_t generation,
                                      std::stop_token stop)
{
    throwIfStopRequested(stop);
    // An unauthenticated answer here is passed on without a sign-out.
    const EnterpriseSessionOutcome outcome = m_client.refreshSession(oldSessionJTI, stop);
    // A refresh answer with no identifier cannot be used, so it is rejected as an invalid
    // response.
    if (!outcome.sessionJTI)
        throw EnterpriseAPIError::invalidResponse();
    const std::string &newSessionJTI = *outcome.sessionJTI;
    {
        // The persistence lock is held across the swap and the save, as beginRestoredSession holds
        // it for its read, so a restore never reads the stored identifier between the two.
        const std::unique_lock persistence = lockPersistence();
        const bool replaced = withState([&](Locked &locked) {
            // The swap happens only while the same session still holds the identifier that was
            // rotated; otherwise a sign-out, new sign-in or other rotation came first.
            if (!locked.holdsSession(generation) || locked.session().sessionJTI != oldSessionJTI)
                return false;
            locked.session().sessionJTI = newSessionJTI;
            return true;
        });
        if (!replaced)
            throw CancellationError();
        m_persistence->saveSessionJTI(newSessionJTI);
    }
    std::optional<EnterpriseProfile> profile;
    try {
        profile = m_client.get<EnterpriseProfile>(kProfilePath, {}, newSessionJTI, stop);
    } catch (const EnterpriseAPIError &error) {
        if (error.kind() != EnterpriseAPIError::Case::Unauthenticated)
            throw;
        // Signs out only if the rotated session is still the held one, then reports
        // unauthenticated to the caller.
        signOutWhere([&](const Locked &locked) { return locked.holdsSession(generation); });
        throw EnterpriseAPIError::unauthenticated();
    }
    const bool published = withState([&](Locked &locked) {
        // Both generation and the new identifier are tested, since a later rotation may have
        // replaced it after the save.
        if (!locked.holdsSession(generation) || locked.session().sessionJTI != newSessionJTI)
            return false;
        locked.setProfile(std::move(profile));
        locked.edit().isAuthenticated = true;
        locked.edit().authenticationState = EnterpriseAuthenticationState::Authenticated;
        return true;
    });
    if (!published)
        throw CancellationError();
}

// Managed sessions

void EnterpriseWorkspace::loadManagedSessions(std::stop_token stop)
{
    const std::string sessionJTI = requireSessionJTI();
    std::vector<EnterpriseManagedSession> sessions =
        signingOutOnUnauthenticated([&] { return m_client.managedSessions(sessionJTI, stop); });
    withState([&](Locked &locked) { locked.edit().managedSessions = std::move(sessions); });
}

void EnterpriseWorkspace::revokeManagedSession(const std::string &id, std::stop_token stop)
{
    const std::string sessionJTI = requireSessionJTI();
    const EnterpriseSessionActionResponse response =
        signingOutOnUnauthenticated([&] { return m_client.revokeSession(id, sessionJTI, stop); });
    // Only an explicit true ends this workspace's session; otherwise the revoked session was
    // another one and the list is reloaded.
    if (response.current == true) {
        signOut();
        return;
    }
    loadManagedSessions(stop);
}

void EnterpriseWorkspace::revokeManagedDevice(const std::string &representativeSessionID,
                                              std::stop_token stop)
{
    // The answer does not tell whose device it was, so the loaded list decides beforehand.
    const auto [sessionJTI, isThisDevice] = withState([&](const Locked &locked) {
        std::string held = locked.requireSessionJTI();
        const std::vector<EnterpriseManagedSession> &sessions = locked.state().managedSessions;
        const auto entry =
            std::find_if(sessions.begin(), sessions.end(),
                         [&](const EnterpriseManagedSession &s) { return s.id == representativeSessionID; });
        // A representative id missing from the loaded list counts as another device, so the held
        // session is kept.
        return std::pair{std::move(held), entry != sessions.end() && entry->current};
    });
    // The answer is discarded; the decision rests on isThisDevice, computed before the call.
    signingOutOnUnauthenticated(
        [&, &held = sessionJTI] { return m_client.revokeDevice(representativeSessionID, held, stop); });
    if (isThisDevice) {
        signOut();
        return;
    }
    loadManagedSessions(stop);
}

} // namespace brannoway
