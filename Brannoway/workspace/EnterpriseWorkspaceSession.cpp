/*
 * Drives authentication: restoring a stored session at start, signing in with company, user and
 * password, the two MFA paths, and loading the profile that marks the workspace Authenticated. The
 * flow is a state machine on authenticationState: sign-in leads to MFAEnrollmentRequired or
 * MFARequired; enrollment goes through startMFAEnrollment, confirmMFAEnrollment and
 * acknowledgeRecoveryCodes, verification through verifyMFA, and both end in completeAuthentication
 * and a refresh. Each step checks the state it expects under the lock before calling the service,
 * and identifiers from the service are stored and begun through beginStoredSession.
 */
#include "EnterpriseWorkspace.h"

#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/session/EnterpriseSessionCalls.h"
#include "Brannoway/support/Text.h"

namespace brannoway {

namespace {

using State = EnterpriseAuthenticationState;

const std::string kProfilePath = "/auth/company/me";
// Bounds applied by checkedRecoveryCodes; length is in characters as counted by
// text::characterCount.
constexpr std::size_t kMaximumRecoveryCodes = 32;
constexpr std::size_t kMinimumRecoveryCodeLength = 8;
constexpr std::size_t kMaximumRecoveryCodeLength = 128;

/// 1 to 32 recovery codes of 8 to 128 characters each.
const std::vector<std::string> &checkedRecoveryCodes(const EnterpriseSessionOutcome &outcome)
{
    // Missing, empty or oversized lists are rejected; 33 codes throw even if each one is valid.
    if (!outcome.recoveryCodes || outcome.recoveryCodes->empty() ||
        outcome.recoveryCodes->size() > kMaximumRecoveryCodes)
        throw EnterpriseAPIError::invalidResponse();
    for (const std::string &code : *outcome.recoveryCodes) {
        const std::size_t length = text::characterCount(code);
        // Bounds are inclusive: a 7-character code fails, while 8 and 128 pass.
        if (length < kMinimumRecoveryCodeLength || length > kMaximumRecoveryCodeLength)
            throw EnterpriseAPIError::invalidResponse();
    }
    // The reference points into outcome, so the caller must copy before outcome ends.
    return *outcome.recoveryCodes;
}

const std::string &outcomeSessionJTI(const EnterpriseSessionOutcome &outcome)
{
    if (!outcome.sessionJTI)
        throw EnterpriseAPIError::invalidResponse();
    return *outcome.sessionJTI;
}

/// What an MFA step sends: the held identifier and the challenge of the step.
struct MFAStep
{
    std::string sessionJTI;
    std::string challenge;
};

} // namespace

void EnterpriseWorkspace::restoreSession(std::stop_token stop)
{
    // Restoring is set before the stored identifier is read, so the state shows a restore in
    // progress during the profile load.
    withState([](Locked &locked) { locked.edit().authenticationState = State::Restoring; });
    const std::optional<RestoredSession> restored = beginRestoredSession();
    // Nothing stored: beginRestoredSession has already set Anonymous.
    if (!restored)
        return;
    std::optional<EnterpriseProfile> profile;
    std::exception_ptr failure;
    // The failure is kept instead of thrown, so the three outcomes below can be chosen after the
    // call.
    try {
        profile = m_client.get<EnterpriseProfile>(kProfilePath, {}, restored->sessionJTI, stop);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::uint64_t generation = restored->generation;
    if (profile) {
        const bool published = withState([&](Locked &locked) {
            // A stop or a session change during the load drops the profile, and no refresh
            // follows.
            if (!locked.holdsSession(generation) || stop.stop_requested())
                return false;
            locked.setProfile(std::move(profile));
            locked.edit().isAuthenticated = true;
            locked.edit().authenticationState = State::Authenticated;
            return true;
        });
        if (published)
            refresh(stop);
    } else if (enterpriseIsUnauthenticated(failure)) {
        // A rejected stored identifier ends the session it began, only while that session is still
        // held.
        signOutWhere([&](const Locked &locked) { return locked.holdsSession(generation); });
    } else {
        // The identifier stays held and stored; the next sign-in removes it.
        const std::string message = enterpriseFailureDescription(failure);
        publishIfCurrent(generation, [&](Locked &locked) {
            locked.edit().authenticationState = State::Anonymous;
            locked.edit().lastError = message;
        });
    }
}

std::optional<EnterpriseWorkspace::RestoredSession> EnterpriseWorkspace::beginRestoredSession()
{
    // The identifier read is the one the session starts with: no sign-in may store another
    // in between.
    const std::unique_lock persistence = lockPersistence();
    std::string sessionJTI = m_persistence->loadSessionJTI().value_or(std::string());
    return withState([&](Locked &locked) -> std::optional<RestoredSession> {
        // An empty stored value is treated like no value.
        if (sessionJTI.empty()) {
            locked.edit().authenticationState = State::Anonymous;
            return std::nullopt;
        }
        // beginSession yields the generation that later publications compare against.
        const std::uint64_t generation = locked.beginSession(sessionJTI);
        return RestoredSession{std::move(sessionJTI), generation};
    });
}

void EnterpriseWorkspace::signIn(const std::string &companyName, const std::string &username,
                                 const std::string &password, std::stop_token stop)
{
    // Any held session is dropped first, so the new sign-in starts from a cleared state.
    signOut();
    withState([](Locked &locked) { locked.edit().authenticationState = State::Authenticating; });
    try {
        const EnterpriseSessionOutcome outcome = brannoway::login(m_client, companyName, username, password, stop);
        // The identifier is stored and begun before the status is checked, so each MFA step runs
        // with a held identifier.
        beginStoredSession(outcomeSessionJTI(outcome));
        if (outcome.status == "mfa_enrollment_required") {
            withState(
                [](Locked &locked) { locked.edit().authenticationState = State::MFAEnrollmentRequired; });
        } else if (outcome.status == "mfa_required") {
            if (!outcome.challenge)
                throw EnterpriseAPIError::invalidResponse();
            withState([&](Locked &locked) {
                locked.edit().mfaChallenge = *outcome.challenge;
                locked.edit().authenticationState = State::MFARequired;
            });
        } else {
            // Any other status, including one meaning direct success, is rejected: every sign-in
            // here passes through an MFA step.
            throw EnterpriseAPIError::invalidResponse();
        }
    } catch (...) {
        // Every failure, from the service, from storage or from the checks above, signs out before
        // rethrowing.
        signOut();
        throw;
    }
}

void EnterpriseWorkspace::startMFAEnrollment(std::stop_token stop)
{
    const std::string sessionJTI = withState([](const Locked &locked) {
        // Calling out of order throws unauthenticated without contacting the service.
        if (locked.state().authenticationState != State::MFAEnrollmentRequired)
            throw EnterpriseAPIError::unauthenticated();
        return locked.requireSessionJTI();
    });
    EnterpriseMFAEnrollmentStart start =
        signingOutOnUnauthenticated([&] { return brannoway::startMFAEnrollment(m_client, sessionJTI, stop); });
    withState([&](Locked &locked) {
        EnterpriseWorkspaceState &state = locked.edit();
        state.mfaChallenge = std::move(start.challenge);
        state.mfaProvisioningURI = std::move(start.provisioningURI);
        state.authenticationState = State::MFAEnrollmentConfirm;
    });
}

void EnterpriseWorkspace::confirmMFAEnrollment(const std::string &code, std::stop_token stop)
{
    const MFAStep step = withState([](const Locked &locked) {
        if (locked.state().authenticationState != State::MFAEnrollmentConfirm)
            throw EnterpriseAPIError::unauthenticated();
        return MFAStep{locked.requireSessionJTI(), locked.state().mfaChallenge};
    });
    signingOutOnUnauthenticated([&] {
        const EnterpriseSessionOutcome outcome =
            brannoway::confirmMFAEnrollment(m_client, step.challenge, code, step.sessionJTI, stop);
        // Codes are checked before the new identifier is stored, so an invalid answer leaves the
        // previous session and state in place.
        const std::vector<std::string> &codes = checkedRecoveryCodes(outcome);
        // Storage refusing the new identifier leaves it held, in the confirmation step.
        beginStoredSession(outcomeSessionJTI(outcome));
        withState([&](Locked &locked) {
            EnterpriseWorkspaceState &state = locked.edit();
            state.mfaChallenge.clear();
            state.mfaProvisioningURI.clear();
            // Copied from outcome, which ends with this lambda.
            state.recoveryCodes = codes;
            // RecoveryCodesOnce lasts until acknowledgeRecoveryCodes clears the codes.
            state.authenticationState = State::RecoveryCodesOnce;
        });
    });
}

void EnterpriseWorkspace::acknowledgeRecoveryCodes(std::stop_token stop)
{
    withState([](Locked &locked) {
        // Here a wrong state throws invalidResponse, unlike the unauthenticated thrown by the
        // other steps.
        if (locked.state().authenticationState != State::RecoveryCodesOnce)
            throw EnterpriseAPIError::invalidResponse();
        // Codes are cleared before the profile load, so they are gone even if
        // completeAuthentication fails.
        locked.edit().recoveryCodes.clear();
    });
    completeAuthentication(stop);
}

void EnterpriseWorkspace::verifyMFA(const std::string &code, std::stop_token stop)
{
    const MFAStep step = withState([](const Locked &locked) {
        if (locked.state().authenticationState != State::MFARequired)
            throw EnterpriseAPIError::unauthenticated();
        return MFAStep{locked.requireSessionJTI(), locked.state().mfaChallenge};
    });
    signingOutOnUnauthenticated([&] {
        const EnterpriseSessionOutcome outcome =
            brannoway::verifyMFA(m_client, step.challenge, code, step.sessionJTI, stop);
        beginStoredSession(outcomeSessionJTI(outcome));
        withState([](Locked &locked) { locked.edit().mfaChallenge.clear(); });
    });
    // Runs outside the wrapper above, but its own profile load is wrapped the same way.
    completeAuthentication(stop);
}

void EnterpriseWorkspace::completeAuthentication(std::stop_token stop)
{
    // The identifier begun by the last MFA step is the one used.
    const std::string sessionJTI = requireSessionJTI();
    EnterpriseProfile profile = signingOutOnUnauthenticated(
        [&] { return m_client.get<EnterpriseProfile>(kProfilePath, {}, sessionJTI, stop); });
    withState([&](Locked &locked) {
        locked.setProfile(std::move(profile));
        locked.edit().isAuthenticated = true;
        locked.edit().authenticationState = State::Authenticated;
    });
    // refresh joins a reload already running instead of starting another.
    refresh(stop);
}

void EnterpriseWorkspace::registerEnterprise(const EnterpriseRegistration &registration, std::stop_token stop)
{
    // Only forwards the registration; no session is begun and no state is changed.
    brannoway::registerEnterprise(m_client, registration, stop);
}

} // namespace brannoway
