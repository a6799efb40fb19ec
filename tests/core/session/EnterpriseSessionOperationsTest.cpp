/*
 * Checks how the workspace signs in and restores a session: restore from a stored JTI, the
 * password step, MFA verification, MFA enrollment with its one-time recovery codes, and
 * registration. The fixture helpers drive the workspace to MFARequired or MFAEnrollmentConfirm
 * through scripted login and enroll-start answers. Tests then check the states a StateRecorder
 * subscriber saw, the published slice, the JTI held in memory and in persistence, lastError, the
 * refreshes counter and the session header of each recorded request. Together they show that the
 * JTI each authenticated answer returns replaces the one used to ask, and which failures sign out
 * or keep the current step open.
 */
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include "Brannoway/errors/EnterpriseTransportError.h"

namespace brannoway {
namespace {

using namespace testing;
using Access = EnterpriseWorkspaceTestAccess;
using State = EnterpriseAuthenticationState;
using Case = EnterpriseAPIError::Case;

const std::string kLoginPath = kSessionPath + "login";
const std::string kVerifyPath = kSessionPath + "mfa/verify";
const std::string kEnrollStartPath = kSessionPath + "mfa/enroll/start";
const std::string kEnrollConfirmPath = kSessionPath + "mfa/enroll/confirm";
const std::string kProvisioningURI = "otpauth://totp/Quorvane:admin?secret=ABC";

// Each code is length-1 copies of 'r' plus the digit i % 10, so recoveryCodes(3) gives
// "rrrrrrrrr0" to "rrrrrrrrr2"; from eleven codes on, the same values repeat.
std::vector<std::string> recoveryCodes(std::size_t count, std::size_t length = 10)
{
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < count; ++i)
        codes.push_back(std::string(length - 1, 'r') + std::to_string(i % 10));
    return codes;
}

class WorkspaceSession : public WorkspaceTest
{
protected:
    void answerLogin(const nlohmann::json &outcome)
    {
        service->on("POST", kLoginPath, ScriptedResponse::json(outcome));
    }

    /// Signs in to the MFA step with `kJTI`.
    void signInToMFA()
    {
        // The challenge must be present, since an mfa_required answer without one is refused
        // below.
        answerLogin(sessionOutcome("mfa_required", kJTI, {{"challenge", kChallenge}}));
        session::signIn(*workspace, "测试企业", "admin", "password");
        ASSERT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::MFARequired);
    }

    /// Signs in to the enrolment confirmation with `kJTI`.
    void signInToEnrollmentConfirmation()
    {
        // The login answer carries no challenge here; the challenge and provisioning URI come from
        // enroll/start.
        answerLogin(sessionOutcome("mfa_enrollment_required", kJTI));
        service->on(
            "POST", kEnrollStartPath,
            ScriptedResponse::json({{"challenge", kChallenge}, {"provisioning_uri", kProvisioningURI}}));
        session::signIn(*workspace, "测试企业", "admin", "password");
        session::startMFAEnrollment(*workspace);
        ASSERT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::MFAEnrollmentConfirm);
    }
};

TEST_F(WorkspaceSession, RestoreAsASubscriberSeesIt)
{
    struct Row
    {
        const char *name;
        std::optional<std::string> stored;
        std::optional<ScriptedResponse> profileAnswer;
        bool reachable = true;
        // Every authentication state the subscriber saw, in order.
        std::vector<State> seen;
        std::optional<std::string> storedAfter;
        bool lastErrorSet = false;
        // Expected value of the fixture's refreshes counter after the restore.
        int refreshes = 0;
    };
    // The session starts (a change of its own) before the profile is asked for.
    const std::vector<Row> rows{
        {"no identifier",
         std::nullopt,
         std::nullopt,
         true,
         {State::Restoring, State::Anonymous},
         std::nullopt,
         false,
         0},
        {"profile loads",
         kJTI,
         ScriptedResponse::json(ownerProfile()),
         true,
         // then the reload starts and ends
         {State::Restoring, State::Restoring, State::Authenticated, State::Authenticated,
          State::Authenticated},
         kJTI,
         false,
         1},
        {"rejected with 401",
         kJTI,
         ScriptedResponse::json({{"detail", "expired"}}, 401),
         true,
         {State::Restoring, State::Restoring, State::Anonymous},
         std::nullopt,
         false,
         0},
        {"server fails",
         kJTI,
         ScriptedResponse::json({{"detail", "维护中"}}, 503),
         true,
         {State::Restoring, State::Restoring, State::Anonymous},
         kJTI,
         true,
         0},
        {"service unreachable",
         kJTI,
         std::nullopt,
         false,
         {State::Restoring, State::Restoring, State::Anonymous},
         kJTI,
         true,
         0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        startOver(row.reachable);
        if (row.stored)
            persistence->seed(*row.stored);
        if (row.profileAnswer)
            service->on("GET", kProfilePath, *row.profileAnswer);
        ASSERT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Unknown);
        const StateRecorder recorder(workspace);

        session::restoreSession(*workspace);

        EXPECT_EQ(recorder.authenticationStates(), row.seen);
        EXPECT_EQ(persistence->stored(), row.storedAfter);
        EXPECT_EQ(published<EnterpriseStoreStatus>().lastError.has_value(), row.lastErrorSet);
        // isAuthenticated must agree with the last state the subscriber saw.
        EXPECT_EQ(published<EnterpriseSessionSlice>().isAuthenticated,
                  row.seen.back() == State::Authenticated);
        EXPECT_EQ(refreshes, row.refreshes);
        // Without a stored identifier the restore sends nothing.
        if (!row.stored) {
            EXPECT_EQ(service->requestCount(), 0u);
        }
    }
}

TEST_F(WorkspaceSession, RestoreFailureShowsTheFixedTextAndKeepsTheIdentifierHeld)
{
    workspace = makeWorkspace(unreachableBaseURL());
    persistence->seed(kJTI);
    session::restoreSession(*workspace);
    EXPECT_EQ(published<EnterpriseStoreStatus>().lastError,
              EnterpriseTransportError(EnterpriseTransportError::Kind::CannotConnect, 0, {}).description());
    EXPECT_EQ(Access::sessionJTI(*workspace), kJTI);
    EXPECT_EQ(persistence->clears(), 0);
}

TEST_F(WorkspaceSession, RestoreDropsAnAnswerOfASessionThatEndedMeanwhile)
{
    persistence->seed(kJTI);
    ScriptedResponse slow = ScriptedResponse::json(ownerProfile());
    slow.delay = std::chrono::milliseconds(300);
    service->on("GET", kProfilePath, slow);
    std::thread restorer([&] { session::restoreSession(*workspace); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kProfilePath) == 1; }));
    // Signs out while the 300 ms profile answer is pending; the answer is dropped and no profile
    // or refresh follows.
    workspace->signOut();
    restorer.join();

    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);
    EXPECT_EQ(published<EnterpriseSessionSlice>().profile, std::nullopt);
    EXPECT_EQ(refreshes, 0);

    // A stop requested while the profile loads drops it as well.
    persistence->seed(kJTI);
    std::stop_source stop;
    std::thread stopped([&] { session::restoreSession(*workspace, stop.get_token()); });
    // The count is two because the first half's profile request is still recorded.
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kProfilePath) == 2; }));
    stop.request_stop();
    stopped.join();
    EXPECT_FALSE(published<EnterpriseSessionSlice>().isAuthenticated);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(WorkspaceSession, MFARequiredPathKeepsTheIdentifierTheVerificationReturned)
{
    signInToMFA();
    EXPECT_EQ(published<EnterpriseSessionSlice>().mfaChallenge, kChallenge);
    EXPECT_EQ(persistence->stored(), kJTI);
    EXPECT_FALSE(published<EnterpriseSessionSlice>().isAuthenticated);

    service->on("POST", kVerifyPath, ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI)));
    service->on("GET", kProfilePath, ScriptedResponse::json(ownerProfile()));
    const StateRecorder recorder(workspace);
    // verifyMFA returns kSecondJTI, which replaces kJTI in memory and in storage.
    session::verifyMFA(*workspace, "123456");

    EXPECT_EQ(persistence->stored(), kSecondJTI);
    EXPECT_EQ(Access::sessionJTI(*workspace), kSecondJTI);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Authenticated);
    EXPECT_TRUE(published<EnterpriseSessionSlice>().isAuthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().profile, EnterpriseProfile::decode(ownerProfile()));
    EXPECT_TRUE(published<EnterpriseSessionSlice>().mfaChallenge.empty());
    EXPECT_EQ(recorder.authenticationStates().back(), State::Authenticated);
    EXPECT_EQ(refreshes, 1);

    const std::vector<RecordedRequest> requests = service->requests();
    // Three requests: the login, the verify carrying the old JTI and the challenge, then the
    // profile asked with the new JTI.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].path, kVerifyPath);
    EXPECT_EQ(requests[1].header(kSessionHeader), kJTI);
    EXPECT_EQ(requests[1].json().at("challenge"), kChallenge);
    EXPECT_EQ(requests[2].path, kProfilePath);
    EXPECT_EQ(requests[2].header(kSessionHeader), kSecondJTI);
}

TEST_F(WorkspaceSession, EnrolmentShowsRecoveryCodesOnceBeforeSigningIn)
{
    signInToEnrollmentConfirmation();
    EXPECT_EQ(published<EnterpriseSessionSlice>().mfaChallenge, kChallenge);
    EXPECT_EQ(published<EnterpriseSessionSlice>().mfaProvisioningURI, kProvisioningURI);
    EXPECT_EQ(service->lastRequest().header(kSessionHeader), kJTI);

    const std::vector<std::string> codes = recoveryCodes(3);
    service->on(
        "POST", kEnrollConfirmPath,
        ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI, {{"recovery_codes", codes}})));
    session::confirmMFAEnrollment(*workspace, "654321");
    // Confirmation stores kSecondJTI and publishes the codes, but the state stays short of
    // authenticated until they are acknowledged.
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::RecoveryCodesOnce);
    EXPECT_EQ(published<EnterpriseSessionSlice>().recoveryCodes, codes);
    EXPECT_TRUE(published<EnterpriseSessionSlice>().mfaChallenge.empty());
    EXPECT_TRUE(published<EnterpriseSessionSlice>().mfaProvisioningURI.empty());
    EXPECT_EQ(persistence->stored(), kSecondJTI);
    EXPECT_FALSE(published<EnterpriseSessionSlice>().isAuthenticated);

    // The profile load fails once: the codes are gone, the step stays open for a retry.
    service->onSequence(
        "GET", kProfilePath,
        {ScriptedResponse::json({{"detail", "busy"}}, 503), ScriptedResponse::json(ownerProfile())});
    // onSequence fails the first profile load with 503: the codes are cleared at once, yet the
    // step stays open for a retry that then succeeds.
    const std::exception_ptr failure = failureOf([&] { session::acknowledgeRecoveryCodes(*workspace); });
    EXPECT_EQ(apiErrorCase(failure), Case::Server);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::RecoveryCodesOnce);
    EXPECT_TRUE(published<EnterpriseSessionSlice>().recoveryCodes.empty());

    session::acknowledgeRecoveryCodes(*workspace);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Authenticated);
    EXPECT_TRUE(published<EnterpriseSessionSlice>().isAuthenticated);
    EXPECT_EQ(service->lastRequest().header(kSessionHeader), kSecondJTI);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(WorkspaceSession, PasswordStepFailuresSignOut)
{
    struct Row
    {
        const char *name;
        ScriptedResponse answer;
        std::optional<Case> error;
    };
    const std::vector<Row> rows{
        {"authenticated at once", ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI)),
         Case::InvalidResponse},
        {"mfa_required without challenge", ScriptedResponse::json(sessionOutcome("mfa_required", kSecondJTI)),
         Case::InvalidResponse},
        {"wrong password", ScriptedResponse::json({{"detail", "bad credentials"}}, 401),
         Case::Unauthenticated},
        {"server error", ScriptedResponse::json({{"detail", "维护中"}}, 500), Case::Server},
    };
    // Each row starts signed in, so a failed password step also ends that session: nothing is
    // held, nothing is stored, and the generation moves at least twice.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        restoreSignedIn();
        const std::uint64_t before = generation();
        service->on("POST", kLoginPath, row.answer);

        const std::exception_ptr failure =
            failureOf([&] { session::signIn(*workspace, "测试企业", "admin", "password"); });

        EXPECT_EQ(apiErrorCase(failure), row.error);
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);
        EXPECT_FALSE(published<EnterpriseSessionSlice>().isAuthenticated);
        EXPECT_EQ(published<EnterpriseSessionSlice>().profile, std::nullopt);
        EXPECT_EQ(Access::sessionJTI(*workspace), std::nullopt);
        EXPECT_EQ(persistence->stored(), std::nullopt);
        EXPECT_GE(generation(), before + 2);
    }
    // Signing in over a session ends it locally only.
    EXPECT_EQ(service->requestCount("POST", kSessionPath + "logout"), 0u);
}

TEST_F(WorkspaceSession, RefusedStorageEndsThePasswordStepButNotTheVerification)
{
    persistence->setSavesFail(true);
    answerLogin(sessionOutcome("mfa_required", kJTI, {{"challenge", kChallenge}}));
    // With saves failing, the password step cannot keep its JTI and ends anonymous.
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::signIn(*workspace, "测试企业", "admin", "password"); })),
              Case::InvalidResponse);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);

    persistence->setSavesFail(false);
    signInToMFA();
    persistence->setSavesFail(true);
    service->on("POST", kVerifyPath, ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI)));
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::verifyMFA(*workspace, "123456"); })),
              Case::InvalidResponse);
    // A refused save during verification keeps the MFA step open, although the held JTI already is
    // kSecondJTI.
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::MFARequired);
    EXPECT_EQ(Access::sessionJTI(*workspace), kSecondJTI);
}

TEST_F(WorkspaceSession, RecoveryCodesOutsideTheirLimitsAreRefused)
{
    signInToEnrollmentConfirmation();
    const std::uint64_t before = generation();
    // Refused: 33 codes, a 7-character code, a 129-character code, and an empty list.
    const std::vector<std::pair<const char *, nlohmann::json>> rows{
        {"33 codes", recoveryCodes(33)},
        {"a code of 7 characters", recoveryCodes(1, 7)},
        {"a code of 129 characters", recoveryCodes(1, 129)},
        {"no codes", nlohmann::json::array()},
    };
    for (const auto &[name, codes] : rows) {
        SCOPED_TRACE(name);
        service->on(
            "POST", kEnrollConfirmPath,
            ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI, {{"recovery_codes", codes}})));
        EXPECT_EQ(apiErrorCase(failureOf([&] { session::confirmMFAEnrollment(*workspace, "654321"); })),
                  Case::InvalidResponse);
        // Each refusal changes nothing: same step, no codes, kJTI held and stored, generation
        // unchanged.
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::MFAEnrollmentConfirm);
        EXPECT_TRUE(published<EnterpriseSessionSlice>().recoveryCodes.empty());
        EXPECT_EQ(Access::sessionJTI(*workspace), kJTI);
        EXPECT_EQ(persistence->stored(), kJTI);
        EXPECT_EQ(generation(), before);
    }
    // 32 codes of 8 and of 128 characters pass.
    std::vector<std::string> codes = recoveryCodes(31, 8);
    codes.push_back(std::string(128, 'x'));
    service->on(
        "POST", kEnrollConfirmPath,
        ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI, {{"recovery_codes", codes}})));
    session::confirmMFAEnrollment(*workspace, "654321");
    EXPECT_EQ(published<EnterpriseSessionSlice>().recoveryCodes, codes);
}

TEST_F(WorkspaceSession, StepsOutOfTurnChangeNothing)
{
    const std::size_t requestsBefore = service->requestCount();
    // Without a session, enrollment start fails Unauthenticated; acknowledging with no codes step
    // open fails InvalidResponse.
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::startMFAEnrollment(*workspace); })),
              Case::Unauthenticated);
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::acknowledgeRecoveryCodes(*workspace); })),
              Case::InvalidResponse);

    signInToEnrollmentConfirmation();
    const std::size_t requests = service->requestCount();
    // During enrollment confirmation, verification and a second enrollment start are both refused
    // without sending, and the step stays as it was.
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::verifyMFA(*workspace, "123456"); })),
              Case::Unauthenticated);
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::startMFAEnrollment(*workspace); })),
              Case::Unauthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::MFAEnrollmentConfirm);
    EXPECT_EQ(persistence->stored(), kJTI);
    EXPECT_EQ(service->requestCount(), requests);
    EXPECT_EQ(requestsBefore, 0u);
}

TEST_F(WorkspaceSession, AWrongCodeEndsAsTheServiceAnswersIt)
{
    signInToMFA();
    service->on("POST", kVerifyPath, ScriptedResponse::json({{"detail", "invalid code"}}, 400));
    // A 400 is reported as Server and keeps the MFA step and its challenge for another attempt.
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::verifyMFA(*workspace, "123456"); })), Case::Server);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::MFARequired);
    EXPECT_EQ(published<EnterpriseSessionSlice>().mfaChallenge, kChallenge);

    // A 401 instead signs out and clears storage.
    service->on("POST", kVerifyPath, ScriptedResponse::json({{"detail", "expired"}}, 401));
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::verifyMFA(*workspace, "123456"); })),
              Case::Unauthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);
    EXPECT_EQ(persistence->stored(), std::nullopt);
}

TEST_F(WorkspaceSession, RegistrationNeedsNoSessionAndChangesNothing)
{
    service->on("POST", kAPI + "/auth/company/register", ScriptedResponse::json(ownerProfile()));
    const std::uint64_t version = workspace->snapshot().version;
    EnterpriseRegistration registration;
    registration.username = "admin";
    session::registerEnterprise(*workspace, registration);
    // Registration leaves the snapshot version unchanged and sends no session header.
    EXPECT_EQ(workspace->snapshot().version, version);
    EXPECT_EQ(service->lastRequest().header(kSessionHeader), std::nullopt);
}

} // namespace
} // namespace brannoway
