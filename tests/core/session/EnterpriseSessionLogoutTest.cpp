/*
 * Checks the workspace session operations that end or replace a session: logout, logoutAll,
 * privileged session rotation and managed session or device revocation. Each test drives the
 * shared workspace against the scripted service and then reads the published session slice and
 * store status, the JTI held in persistence and the recorded request counts. The concurrent cases
 * hold a refresh answer back with HeldAnswer, or delay a logout answer, and wait with eventually()
 * until the request has arrived; only then do they sign out, stop the caller or restore another
 * session. This shows that an answer arriving after its session ended is dropped, and that
 * concurrent rotations share one exchange.
 */
#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway {
namespace {

using namespace testing;
using Access = EnterpriseWorkspaceTestAccess;
using State = EnterpriseAuthenticationState;
using Revocation = EnterpriseSessionRevocationState;
using Case = EnterpriseAPIError::Case;

const std::string kLogoutPath = kSessionPath + "logout";
const std::string kRefreshPath = kSessionPath + "refresh";
const std::string kSessionsPath = kSessionPath + "sessions";
// ID of a managed session that is not the current one, so revoking it must leave the caller signed
// in.
const std::string kOtherSessionID = "managed-session-other-01";

// Takes the response by value and returns it with a delay, keeping an answer in flight long enough
// for the test to act meanwhile.
ScriptedResponse delayed(ScriptedResponse response, std::chrono::milliseconds delay)
{
    response.delay = delay;
    return response;
}

// Built from the error itself, so the expected lastError text follows whatever description that
// error gives.
std::string revocationUnknownText()
{
    return EnterpriseAPIError::revocationOutcomeUnknown().description();
}

class WorkspaceLogout : public WorkspaceTest
{
protected:
    void answerSessions(const std::vector<nlohmann::json> &sessions)
    {
        // A later on() for the same route replaces the earlier answer, which lets a test change
        // the list before a reload.
        service->on("GET", kSessionsPath, ScriptedResponse::json({{"sessions", sessions}, {"limit", 100}}));
    }
};

TEST_F(WorkspaceLogout, LogoutOutcomes)
{
    struct Row
    {
        const char *name;
        bool signedIn = true;
        std::optional<ScriptedResponse> answer; // none: the service is down
        // The error case expected to escape logout; nullopt means logout returns normally.
        std::optional<Case> error;
        State state = State::Anonymous;
        Revocation revocation = Revocation::Idle;
        bool lastErrorSet = false;
        // The JTI expected in persistence afterwards; nullopt means storage was cleared.
        std::optional<std::string> stored;
    };
    // A 401 counts as revoked like a confirmed logout. An unreachable service, a wrong status or a
    // 500 all keep the session, publish OutcomeUnknown and the fixed text, and throw
    // RevocationOutcomeUnknown.
    const std::vector<Row> rows{
        {"no session", false, ScriptedResponse::json({{"status", "logged_out"}}), std::nullopt,
         State::Anonymous, Revocation::Idle, false, std::nullopt},
        {"confirmed", true, ScriptedResponse::json({{"status", "logged_out"}}), std::nullopt,
         State::Anonymous, Revocation::Revoked, false, std::nullopt},
        {"answered 401", true, ScriptedResponse::json({{"detail", "expired"}}, 401), std::nullopt,
         State::Anonymous, Revocation::Revoked, false, std::nullopt},
        {"service unreachable", true, std::nullopt, Case::RevocationOutcomeUnknown, State::Authenticated,
         Revocation::OutcomeUnknown, true, kJTI},
        {"wrong status", true, ScriptedResponse::json({{"status", "revoked"}}),
         Case::RevocationOutcomeUnknown, State::Authenticated, Revocation::OutcomeUnknown, true, kJTI},
        {"server error", true, ScriptedResponse::json({{"detail", "维护中"}}, 500),
         Case::RevocationOutcomeUnknown, State::Authenticated, Revocation::OutcomeUnknown, true, kJTI},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A row with no answer builds its workspace against an unreachable service.
        startOver(row.answer.has_value());
        // With a reachable service the row signs in through a real restore; otherwise the JTI is
        // installed through test access, since a restore could not succeed.
        if (row.signedIn && row.answer) {
            restoreSignedIn();
            service->on("POST", kLogoutPath, *row.answer);
        } else if (row.signedIn) {
            Access::beginSession(*workspace, kJTI);
        }
        const std::uint64_t before = generation();

        const std::exception_ptr failure = failureOf([&] { session::logout(*workspace); });

        EXPECT_EQ(apiErrorCase(failure), row.error);
        EXPECT_EQ(failure != nullptr, row.error.has_value());
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, row.state);
        EXPECT_EQ(published<EnterpriseSessionSlice>().sessionRevocationState, row.revocation);
        EXPECT_EQ(published<EnterpriseStoreStatus>().lastError,
                  row.lastErrorSet ? std::optional(revocationUnknownText()) : std::nullopt);
        EXPECT_EQ(persistence->stored(), row.stored);
        // A logout that keeps the session must leave the generation where it was.
        if (row.stored) {
            EXPECT_EQ(generation(), before);
        }
        // Only reachable rows count requests; the no-session row must send nothing.
        if (row.answer) {
            EXPECT_EQ(service->requestCount("POST", kLogoutPath), row.signedIn ? 1u : 0u);
        }
    }
}

TEST_F(WorkspaceLogout, LogoutAllConfirmedRevokesAndALateFailureChangesNothing)
{
    restoreSignedIn();
    service->on("POST", kSessionPath + "logout-all",
                ScriptedResponse::json({{"status", "logged_out"}, {"revoked_sessions", 3}}));
    session::logoutAll(*workspace);
    EXPECT_EQ(published<EnterpriseSessionSlice>().sessionRevocationState, Revocation::Revoked);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);

    // The session ends locally while the service takes its time to fail.
    restoreSignedIn();
    service->on("POST", kLogoutPath,
                delayed(ScriptedResponse::json({{"detail", "down"}}, 502), std::chrono::milliseconds(300)));
    std::exception_ptr failure;
    // Runs logout on its own thread so the test can sign out while the delayed 502 is still
    // pending.
    std::thread caller([&] { failure = failureOf([&] { session::logout(*workspace); }); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("POST", kLogoutPath) == 1; }));
    workspace->signOut();
    caller.join();
    // The caller is cancelled and the late 502 neither marks the outcome unknown nor sets
    // lastError; the state returns to Idle.
    EXPECT_TRUE(isFailure<CancellationError>(failure));
    EXPECT_EQ(published<EnterpriseSessionSlice>().sessionRevocationState, Revocation::Idle);
    EXPECT_EQ(published<EnterpriseStoreStatus>().lastError, std::nullopt);
}

TEST_F(WorkspaceLogout, ConcurrentRotationsShareOneExchange)
{
    restoreSignedIn();
    const std::uint64_t before = generation();
    // The held refresh answer returns kSecondJTI only after release(), so both callers have time
    // to join one exchange.
    HeldAnswer exchange(ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI)));
    service->on("POST", kRefreshPath, exchange.handler());
    service->on("GET", kProfilePath, ScriptedResponse::json(ownerProfile("user_2")));

    std::exception_ptr first;
    std::exception_ptr second;
    std::thread one([&] { first = failureOf([&] { session::rotatePrivilegedSession(*workspace); }); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("POST", kRefreshPath) == 1; }));
    std::thread two([&] { second = failureOf([&] { session::rotatePrivilegedSession(*workspace); }); });
    // Two callers on the task show the second joined the running rotation instead of sending its
    // own refresh.
    EXPECT_TRUE(eventually([&] { return Access::rotationCallers(*workspace) == 2; }));
    exchange.release();
    one.join();
    two.join();

    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(service->requestCount("POST", kRefreshPath), 1u);
    // The refresh went out once for both callers, and the newest request carries the rotated JTI.
    // The generation is unchanged, so a rotation does not count as a new session.
    EXPECT_EQ(service->requestCount("GET", kProfilePath), 2u); // the restore's, then the rotation's
    EXPECT_EQ(service->lastRequest().header(kSessionHeader), kSecondJTI);
    EXPECT_EQ(persistence->stored(), kSecondJTI);
    EXPECT_EQ(Access::sessionJTI(*workspace), kSecondJTI);
    EXPECT_EQ(generation(), before);
    EXPECT_EQ(published<EnterpriseSessionSlice>().profile->id, "user_2");
    EXPECT_FALSE(Access::hasRotationTask(*workspace));
}

TEST_F(WorkspaceLogout, AStoppedCallerLeavesTheExchangeRunning)
{
    restoreSignedIn();
    HeldAnswer exchange(ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI)));
    service->on("POST", kRefreshPath, exchange.handler());
    // The stop token reaches only this caller; the exchange it started keeps running and still
    // stores its result.
    std::stop_source stop;
    std::exception_ptr failure;
    std::thread caller([&] {
        failure = failureOf([&] { session::rotatePrivilegedSession(*workspace, stop.get_token()); });
    });
    ASSERT_TRUE(eventually([&] { return service->requestCount("POST", kRefreshPath) == 1; }));
    stop.request_stop();
    caller.join();
    EXPECT_TRUE(isFailure<CancellationError>(failure));

    exchange.release();
    // After release the detached task finishes on its own, stores kSecondJTI and clears itself.
    ASSERT_TRUE(eventually([&] { return !Access::hasRotationTask(*workspace); }));
    EXPECT_EQ(persistence->stored(), kSecondJTI);
    EXPECT_EQ(Access::sessionJTI(*workspace), kSecondJTI);
}

TEST_F(WorkspaceLogout, RotationFailures)
{
    // With no session the rotation fails Unauthenticated without restoring, so the state stays
    // Unknown.
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::rotatePrivilegedSession(*workspace); })),
              Case::Unauthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Unknown);

    // A 401 to the exchange keeps the session.
    restoreSignedIn();
    service->on("POST", kRefreshPath, ScriptedResponse::json({{"detail", "expired"}}, 401));
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::rotatePrivilegedSession(*workspace); })),
              Case::Unauthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Authenticated);
    EXPECT_EQ(persistence->stored(), kJTI);

    // A 401 to the profile of the new session signs out.
    service->on("POST", kRefreshPath, ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI)));
    service->on("GET", kProfilePath, ScriptedResponse::json({{"detail", "expired"}}, 401));
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::rotatePrivilegedSession(*workspace); })),
              Case::Unauthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);
    EXPECT_EQ(persistence->stored(), std::nullopt);
    EXPECT_FALSE(Access::hasRotationTask(*workspace));
}

TEST_F(WorkspaceLogout, ARotationOutlivedByItsSessionStoresNothing)
{
    restoreSignedIn();
    HeldAnswer exchange(ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI)));
    service->on("POST", kRefreshPath, exchange.handler());
    std::exception_ptr failure;
    std::thread caller([&] { failure = failureOf([&] { session::rotatePrivilegedSession(*workspace); }); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("POST", kRefreshPath) == 1; }));
    // Signing out while the exchange is held cancels the caller, and the answer that follows
    // stores nothing.
    workspace->signOut();
    caller.join();
    EXPECT_TRUE(isFailure<CancellationError>(failure));
    EXPECT_EQ(persistence->stored(), std::nullopt);
    EXPECT_EQ(Access::sessionJTI(*workspace), std::nullopt);
}

TEST_F(WorkspaceLogout, ANewSessionLeavesARunningRotationWhoseAnswerIsDropped)
{
    restoreSignedIn();
    HeldAnswer exchange(ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI)));
    service->on("POST", kRefreshPath, exchange.handler());
    std::exception_ptr failure;
    std::thread caller([&] { failure = failureOf([&] { session::rotatePrivilegedSession(*workspace); }); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("POST", kRefreshPath) == 1; }));

    persistence->seed(kThirdJTI);
    // A restore of kThirdJTI replaces the session while the rotation's task is still pending.
    session::restoreSession(*workspace);
    EXPECT_TRUE(Access::hasRotationTask(*workspace));
    exchange.release();
    caller.join();

    // The late kSecondJTI answer is dropped: the caller is cancelled, the task cleared, and
    // kThirdJTI stays both held and stored.
    EXPECT_TRUE(isFailure<CancellationError>(failure));
    EXPECT_FALSE(Access::hasRotationTask(*workspace));
    EXPECT_EQ(Access::sessionJTI(*workspace), kThirdJTI);
    EXPECT_EQ(persistence->stored(), kThirdJTI);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Authenticated);
}

TEST_F(WorkspaceLogout, RevokingOnesOwnSessionSignsOutAndAnotherReloadsTheList)
{
    restoreSignedIn();
    answerSessions({managedSession("managed-session-mine-01", true), managedSession(kOtherSessionID, false)});
    session::loadManagedSessions(*workspace);
    ASSERT_EQ(published<EnterpriseSessionSlice>().managedSessions.size(), 2u);

    service->on("DELETE", kSessionsPath + "/" + kOtherSessionID,
                ScriptedResponse::json({{"status", "revoked"}, {"current", false}}));
    answerSessions({managedSession("managed-session-mine-01", true)});
    session::revokeManagedSession(*workspace, kOtherSessionID);
    EXPECT_EQ(published<EnterpriseSessionSlice>().managedSessions.size(), 1u);
    // Two list requests, the load and the reload after revoking the other session, which leaves
    // one entry.
    EXPECT_EQ(service->requestCount("GET", kSessionsPath), 2u);

    service->on("DELETE", kSessionsPath + "/managed-session-mine-01",
                ScriptedResponse::json({{"status", "revoked"}, {"current", true}}));
    // The service answers current true, so this revocation signs out and the list is not reloaded;
    // the count stays at two.
    session::revokeManagedSession(*workspace, "managed-session-mine-01");
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);
    EXPECT_EQ(persistence->stored(), std::nullopt);
    EXPECT_EQ(service->requestCount("GET", kSessionsPath), 2u);
}

TEST_F(WorkspaceLogout, RevokingADeviceIsDecidedByTheLoadedList)
{
    restoreSignedIn();
    answerSessions({managedSession("managed-session-mine-01", true), managedSession(kOtherSessionID, false)});
    session::loadManagedSessions(*workspace);
    // Both revocations get the same answer, so only the loaded list decides whether a revoked
    // device was the caller's own.
    const ScriptedResponse revoked = ScriptedResponse::json({{"status", "revoked"}, {"revoked_sessions", 1}});

    service->on("DELETE", kSessionPath + "devices/managed-session-unlisted", revoked);
    // An ID absent from the loaded list keeps the caller signed in and reloads the list, bringing
    // the count to two.
    session::revokeManagedDevice(*workspace, "managed-session-unlisted");
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Authenticated);
    EXPECT_EQ(service->requestCount("GET", kSessionsPath), 2u);

    service->on("DELETE", kSessionPath + "devices/managed-session-mine-01", revoked);
    // The ID marked current in the loaded list signs out without another reload.
    session::revokeManagedDevice(*workspace, "managed-session-mine-01");
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);
    EXPECT_EQ(service->requestCount("GET", kSessionsPath), 2u);
}

TEST_F(WorkspaceLogout, ManagedSessionCallsFollowTheSignOutRule)
{
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::loadManagedSessions(*workspace); })),
              Case::Unauthenticated);
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::revokeManagedSession(*workspace, kOtherSessionID); })),
              Case::Unauthenticated);
    // With no session both calls fail Unauthenticated before sending, and the state stays Unknown.
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Unknown);

    restoreSignedIn();
    // A limit of 50 is refused as InvalidResponse, and that failure keeps the session.
    service->on("GET", kSessionsPath,
                ScriptedResponse::json({{"sessions", nlohmann::json::array()}, {"limit", 50}}));
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::loadManagedSessions(*workspace); })),
              Case::InvalidResponse);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Authenticated);

    // A 401 to the list, unlike a refused answer, signs out and clears storage.
    service->on("GET", kSessionsPath, ScriptedResponse::json({{"detail", "expired"}}, 401));
    EXPECT_EQ(apiErrorCase(failureOf([&] { session::loadManagedSessions(*workspace); })),
              Case::Unauthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);
    EXPECT_EQ(persistence->stored(), std::nullopt);
}

} // namespace
} // namespace brannoway
