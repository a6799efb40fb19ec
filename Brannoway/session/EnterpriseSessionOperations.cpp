/*
 * Drives the workspace's sign-in steps: the password step, MFA enrolment or verification, the
 * one-time showing of recovery codes, and restoring a stored session. Each step reads and checks
 * the authentication state in a locked section, calls the service outside it, then writes the
 * result back in another section. The stored state therefore names the step the next call must be.
 * Each held session is tagged with a generation, and a restore publishes only while its generation
 * still holds. After the last step, completeAuthentication loads the profile and reloads the
 * store.
 */
#include "EnterpriseSessionOperations.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseSessionPersisting.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/session/EnterpriseProfileOperations.h"
#include "Brannoway/session/EnterpriseSessionCalls.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"

namespace brannoway::session {

namespace {

using Locked = EnterpriseWorkspace::Locked;
using State = EnterpriseAuthenticationState;

// The profile endpoint, read both when restoring a session and after the last sign-in step.
const std::string kSessionProfilePath = "/auth/company/me";
// The limit checkedRecoveryCodes enforces on the list, so 33 codes already fail before any length
// is looked at.
constexpr std::size_t kMaximumRecoveryCodes = 32;
// Lengths are measured with text::characterCount, and both bounds are inclusive.
constexpr std::size_t kMinimumRecoveryCodeLength = 8;
constexpr std::size_t kMaximumRecoveryCodeLength = 128;

/// 1 to 32 recovery codes of 8 to 128 characters each.
const std::vector<std::string> &checkedRecoveryCodes(const EnterpriseSessionOutcome &outcome)
{
    // A missing or empty list counts as an unusable answer, the same as an overlong one.
    if (!outcome.recoveryCodes || outcome.recoveryCodes->empty() ||
        outcome.recoveryCodes->size() > kMaximumRecoveryCodes)
        throw EnterpriseAPIError::invalidResponse();
    for (const std::string &code : *outcome.recoveryCodes) {
        // A 7-character code fails here while an 8-character one passes.
        const std::size_t length = text::characterCount(code);
        if (length < kMinimumRecoveryCodeLength || length > kMaximumRecoveryCodeLength)
            throw EnterpriseAPIError::invalidResponse();
    }
    // The result points into the outcome, so the caller must use it while the outcome is still
    // alive; confirmMFAEnrollment copies it into the slice inside that scope.
    return *outcome.recoveryCodes;
}

// A step that must issue an identifier but returns none fails as an invalid response, and the
// identifier held before is left in place.
const std::string &outcomeSessionJTI(const EnterpriseSessionOutcome &outcome)
{
    if (!outcome.sessionJTI)
        throw EnterpriseAPIError::invalidResponse();
    return *outcome.sessionJTI;
}

/// What an MFA step sends: the held session and the challenge of the step.
struct MFAStep
{
    // Copied out of the locked section together with the challenge, so the service call runs
    // without the lock and both belong to the same step.
    EnterpriseHeldSession held;
    std::string challenge;
};

// The identifier a restore began with and the generation beginSession returned for it; the
// generation later tells whether the restore still owns the session.
struct RestoredSession
{
    std::string sessionJTI;
    std::uint64_t generation = 0;
};

// A single-field write in its own locked section, for steps that change nothing else.
void setAuthenticationState(EnterpriseWorkspace &workspace, State state)
{
    workspace.withState(
        [state](Locked &locked) { locked.edit<EnterpriseSessionSlice>().authenticationState = state; });
}

/// Publishes the profile of a completed sign-in.
void publishAuthenticated(Locked &locked, EnterpriseProfile profile)
{
    // The profile and both flags change within the caller's one section, so no reader sees
    // isAuthenticated without the profile.
    setProfile(locked, std::move(profile));
    EnterpriseSessionSlice &session = locked.edit<EnterpriseSessionSlice>();
    session.isAuthenticated = true;
    session.authenticationState = State::Authenticated;
}

/// Reads the stored identifier and starts its session, or goes anonymous without one.
std::optional<RestoredSession> beginRestoredSession(EnterpriseWorkspace &workspace)
{
    // The identifier read is the one the session starts with: no sign-in may store another
    // in between.
    const std::unique_lock persistence = workspace.lockPersistence();
    // A missing stored identifier becomes an empty string, which the check below treats as no
    // session.
    std::string sessionJTI = workspace.persistence().loadSessionJTI().value_or(std::string());
    return workspace.withState([&](Locked &locked) -> std::optional<RestoredSession> {
        // With nothing stored, the state becomes Anonymous and restoreSession returns without
        // calling the service.
        if (sessionJTI.empty()) {
            locked.edit<EnterpriseSessionSlice>().authenticationState = State::Anonymous;
            return std::nullopt;
        }
        // Begun while the persistence lock is still held, so the generation belongs to exactly the
        // identifier just read.
        const std::uint64_t generation = locked.beginSession(sessionJTI);
        return RestoredSession{std::move(sessionJTI), generation};
    });
}

/// The step after the last MFA step: the profile, then a reload.
void completeAuthentication(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    // The session the last MFA step stored through beginStoredSession.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    EnterpriseProfile profile =
        authenticatedGet<EnterpriseProfile>(workspace, held, kSessionProfilePath, {}, stop);
    // The profile is published, and the state becomes Authenticated, before the reload starts.
    workspace.withState([&](Locked &locked) { publishAuthenticated(locked, std::move(profile)); });
    reload::reloadStore(workspace, stop);
}

} // namespace

void restoreSession(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    // Restoring is set before the stored identifier is even read, so the step is visible even
    // while waiting for the persistence lock.
    setAuthenticationState(workspace, State::Restoring);
    const std::optional<RestoredSession> restored = beginRestoredSession(workspace);
    if (!restored)
        return;
    std::optional<EnterpriseProfile> profile;
    std::exception_ptr failure;
    try {
        // The identifier is passed explicitly, and any exception is kept in failure so that the
        // three outcomes below are decided after the call.
        profile =
            workspace.client().get<EnterpriseProfile>(kSessionProfilePath, {}, restored->sessionJTI, stop);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::uint64_t generation = restored->generation;
    if (profile) {
        const bool published = workspace.withState([&](Locked &locked) {
            // A sign-out or newer sign-in during the request changes the generation; then, or on a
            // stop request, the profile is dropped and no reload runs.
            if (!locked.holdsSession(generation) || stop.stop_requested())
                return false;
            publishAuthenticated(locked, std::move(*profile));
            return true;
        });
        if (published)
            reload::reloadStore(workspace, stop);
    } else if (enterpriseIsUnauthenticated(failure)) {
        workspace.signOutSession(generation);
    } else {
        // The identifier stays held and stored; the next sign-in removes it.
        const std::string message = enterpriseFailureDescription(failure);
        // Applied only while the generation is still current, so a superseded restore cannot
        // overwrite a newer sign-in's state.
        workspace.publishIfCurrent(generation, [&](Locked &locked) {
            locked.edit<EnterpriseSessionSlice>().authenticationState = State::Anonymous;
            locked.edit<EnterpriseStoreStatus>().lastError = message;
        });
    }
}

void signIn(EnterpriseWorkspace &workspace, const std::string &companyName, const std::string &username,
            const std::string &password, std::stop_token stop)
{
    // Ends any held session first, so a login never runs alongside an older session.
    workspace.signOut();
    setAuthenticationState(workspace, State::Authenticating);
    try {
        const EnterpriseSessionOutcome outcome =
            login(workspace.client(), companyName, username, password, stop);
        // The identifier is held and stored before the status is checked, so the sign-out in the
        // catch also removes it when the status is unusable.
        workspace.beginStoredSession(outcomeSessionJTI(outcome));
        // Statuses are compared exactly; any other text falls to the invalid-response branch.
        if (outcome.status == "mfa_enrollment_required") {
            setAuthenticationState(workspace, State::MFAEnrollmentRequired);
        } else if (outcome.status == "mfa_required") {
            // An mfa_required answer without a challenge cannot be answered, so it fails like an
            // unknown status.
            if (!outcome.challenge)
                throw EnterpriseAPIError::invalidResponse();
            workspace.withState([&](Locked &locked) {
                EnterpriseSessionSlice &session = locked.edit<EnterpriseSessionSlice>();
                session.mfaChallenge = *outcome.challenge;
                session.authenticationState = State::MFARequired;
            });
        } else {
            throw EnterpriseAPIError::invalidResponse();
        }
    } catch (...) {
        // Every failure, including the invalid responses thrown above, signs out before being
        // passed on.
        workspace.signOut();
        throw;
    }
}

void startMFAEnrollment(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    // Calling this at any other step fails as unauthenticated, and the session is copied together
    // with its generation.
    const EnterpriseHeldSession held = workspace.withState([](const Locked &locked) {
        if (locked.read<EnterpriseSessionSlice>().authenticationState != State::MFAEnrollmentRequired)
            throw EnterpriseAPIError::unauthenticated();
        return EnterpriseHeldSession{locked.requireSessionJTI(), locked.generation()};
    });
    EnterpriseMFAEnrollmentStart start = signingOutOnUnauthenticated(workspace, held, [&] {
        return brannoway::startMFAEnrollment(workspace.client(), held.sessionJTI, stop);
    });
    workspace.withState([&](Locked &locked) {
        EnterpriseSessionSlice &session = locked.edit<EnterpriseSessionSlice>();
        // The challenge and URI are kept for confirmMFAEnrollment, which accepts only the
        // MFAEnrollmentConfirm state set here.
        session.mfaChallenge = std::move(start.challenge);
        session.mfaProvisioningURI = std::move(start.provisioningURI);
        session.authenticationState = State::MFAEnrollmentConfirm;
    });
}

void confirmMFAEnrollment(EnterpriseWorkspace &workspace, const std::string &code, std::stop_token stop)
{
    // The challenge is read in the same section as the session, so the answer goes to the step
    // that issued it.
    const MFAStep step = workspace.withState([](const Locked &locked) {
        const EnterpriseSessionSlice &session = locked.read<EnterpriseSessionSlice>();
        if (session.authenticationState != State::MFAEnrollmentConfirm)
            throw EnterpriseAPIError::unauthenticated();
        return MFAStep{{locked.requireSessionJTI(), locked.generation()}, session.mfaChallenge};
    });
    signingOutOnUnauthenticated(workspace, step.held, [&] {
        const EnterpriseSessionOutcome outcome = brannoway::confirmMFAEnrollment(
            workspace.client(), step.challenge, code, step.held.sessionJTI, stop);
        // The codes are checked before the new identifier is stored, so a bad list leaves the old
        // identifier and the state unchanged.
        const std::vector<std::string> &codes = checkedRecoveryCodes(outcome);
        // Storage refusing the new identifier leaves it held, in the confirmation step.
        workspace.beginStoredSession(outcomeSessionJTI(outcome));
        workspace.withState([&](Locked &locked) {
            EnterpriseSessionSlice &session = locked.edit<EnterpriseSessionSlice>();
            // The enrolment secrets are dropped, while the recovery codes stay until
            // acknowledgeRecoveryCodes clears them.
            session.mfaChallenge.clear();
            session.mfaProvisioningURI.clear();
            session.recoveryCodes = codes;
            session.authenticationState = State::RecoveryCodesOnce;
        });
    });
}

void acknowledgeRecoveryCodes(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    // Codes are cleared only at RecoveryCodesOnce; the state itself stays there until
    // publishAuthenticated moves it on.
    workspace.withState([](Locked &locked) {
        if (locked.read<EnterpriseSessionSlice>().authenticationState != State::RecoveryCodesOnce)
            throw EnterpriseAPIError::invalidResponse();
        locked.edit<EnterpriseSessionSlice>().recoveryCodes.clear();
    });
    // The codes are already gone when this runs, so a failed profile load leaves that step with an
    // empty list.
    completeAuthentication(workspace, stop);
}

void verifyMFA(EnterpriseWorkspace &workspace, const std::string &code, std::stop_token stop)
{
    const MFAStep step = workspace.withState([](const Locked &locked) {
        const EnterpriseSessionSlice &session = locked.read<EnterpriseSessionSlice>();
        if (session.authenticationState != State::MFARequired)
            throw EnterpriseAPIError::unauthenticated();
        return MFAStep{{locked.requireSessionJTI(), locked.generation()}, session.mfaChallenge};
    });
    signingOutOnUnauthenticated(workspace, step.held, [&] {
        const EnterpriseSessionOutcome outcome =
            brannoway::verifyMFA(workspace.client(), step.challenge, code, step.held.sessionJTI, stop);
        // The identifier issued for the verified step replaces the held one before the challenge
        // is cleared.
        workspace.beginStoredSession(outcomeSessionJTI(outcome));
        workspace.withState(
            [](Locked &locked) { locked.edit<EnterpriseSessionSlice>().mfaChallenge.clear(); });
    });
    // Runs outside the signingOutOnUnauthenticated wrapper, after the new identifier is stored.
    completeAuthentication(workspace, stop);
}

void registerEnterprise(EnterpriseWorkspace &workspace, const EnterpriseRegistration &registration,
                        std::stop_token stop)
{
    // A plain pass-through to the client that reads and writes no workspace state.
    brannoway::registerEnterprise(workspace.client(), registration, stop);
}

} // namespace brannoway::session
