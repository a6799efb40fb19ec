/*
 * Tests of the workspace's state lifecycle. A sign-out drops every published slice, clears the
 * stored identifier and advances the generation, on a fresh store as well as after a sign-in.
 * Subscribers hear each version once and in order even when four threads publish at once. A reset
 * subscription hears nothing more, and in debug builds a store call made from inside a subscriber
 * aborts. Shutdown stops a running task and joins it. The helpers expectDropped and
 * expectSignedOut hold the sign-out checks that the tests share.
 */
#include "WorkspaceTestSupport.h"

namespace brannoway {
namespace {

using namespace testing;
using Access = EnterpriseWorkspaceTestAccess;

// share returns null for a slice that is not published; each slice is checked, and a failure is
// reported under the implementation-defined typeid name of that slice.
template <typename... Slices> void expectDropped(const EnterpriseWorkspaceState &state)
{
    // Both pack expansions follow the template's order, so index i names the same slice in dropped
    // and in names.
    const std::vector<bool> dropped{(state.share<Slices>() == nullptr)...};
    const std::vector<std::string> names{typeid(Slices).name()...};
    for (std::size_t index = 0; index < dropped.size(); ++index)
        EXPECT_TRUE(dropped[index]) << names[index];
}

/// After a sign-out no slice is published, so each reads as its signed-out value; checked for
/// every slice these tests publish.
void expectSignedOut(EnterpriseWorkspace &workspace)
{
    const EnterpriseWorkspaceState state = workspace.snapshot().state;
    expectDropped<EnterpriseSessionSlice, EnterpriseDashboardSlice, EnterpriseCasesSlice,
                  EnterpriseEvidenceSlice, EnterpriseEmployeesSlice, EnterpriseContractsSlice,
                  EnterpriseAISlice, EnterpriseLegalIDESlice>(state);
    // Reading a dropped slice yields its signed-out value, which for the session slice has no
    // profile.
    EXPECT_EQ(state.get<EnterpriseSessionSlice>(), EnterpriseSessionSlice::signedOut());
    EXPECT_EQ(state.get<EnterpriseSessionSlice>().profile, std::nullopt);
}

TEST_F(WorkspaceTest, SignOutOnAFreshStoreReturnsToTheStartStateAsAnonymous)
{
    // Taken before the sign-out, to show that even a fresh store gets a new source-check revision.
    const std::string revision = Access::sourceCheckRevision(*workspace);
    const StateRecorder recorder(workspace);

    workspace->signOut();

    expectSignedOut(*workspace);
    // One sign-out on a fresh store gives generation 1 and a single published version, 1, and
    // sends nothing to the service.
    EXPECT_EQ(generation(), 1u);
    EXPECT_NE(Access::sourceCheckRevision(*workspace), revision);
    EXPECT_EQ(persistence->clears(), 1);
    EXPECT_EQ(recorder.versions(), (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(service->requestCount(), 0u);
}

TEST_F(WorkspaceTest, SignOutClearsEveryPublishedFieldAndTheStoredIdentifier)
{
    restoreSignedIn();
    Access::publish<EnterpriseDashboardSlice>(*workspace, [](EnterpriseDashboardSlice &s) {
        s.metrics = {1, 2, 3, 4};
        s.serviceHealth = EnterpriseServiceHealth{"healthy", std::nullopt};
    });
    Access::publish<EnterpriseStoreStatus>(*workspace, [](EnterpriseStoreStatus &s) {
        s.lastRefreshedAt = EnterpriseDate(std::chrono::seconds(1'700'000'000));
        s.lastError = "错误";
    });
    Access::publish<EnterpriseCasesSlice>(*workspace, [](EnterpriseCasesSlice &s) {
        s.cases.resize(2);
        s.caseAccessAdministration = EnterpriseCaseAccessAdministration{};
    });
    Access::publish<EnterpriseEmployeesSlice>(*workspace,
                                              [](EnterpriseEmployeesSlice &s) { s.employees.resize(1); });
    Access::publish<EnterpriseContractsSlice>(*workspace, [](EnterpriseContractsSlice &s) {
        s.contracts.resize(1);
        s.contractTypes = {"采购合同"};
    });
    Access::publish<EnterpriseLegalIDESlice>(*workspace, [](EnterpriseLegalIDESlice &s) {
        s.legalIDECapabilities.resize(1);
        s.legalIDEIntent = EnterpriseLegalIDEIntent::make("case", "c-1");
    });
    Access::publish<EnterpriseAISlice>(*workspace, [](EnterpriseAISlice &s) {
        s.usage.totalCalls = 7;
        s.routingMode = "manual";
        s.modelSource = "private";
    });
    Access::publish<EnterpriseSessionSlice>(*workspace, [](EnterpriseSessionSlice &s) {
        s.mfaChallenge = kChallenge;
        s.recoveryCodes = {"recovery-1"};
        s.managedSessions.resize(1);
        s.sessionRevocationState = EnterpriseSessionRevocationState::OutcomeUnknown;
    });
    ASSERT_EQ(persistence->stored(), kJTI);

    workspace->signOut();

    expectSignedOut(*workspace);
    // The AI slice returns to "auto" and "official", its signed-out values, rather than to empty
    // strings.
    EXPECT_EQ(published<EnterpriseAISlice>().routingMode, "auto");
    EXPECT_EQ(published<EnterpriseAISlice>().modelSource, "official");
    EXPECT_EQ(Access::sessionJTI(*workspace), std::nullopt);
    EXPECT_EQ(persistence->stored(), std::nullopt);
    // Two here against one after a sign-out on a fresh store, so the sign-in restored above also
    // advanced the generation.
    EXPECT_EQ(generation(), 2u);
    EXPECT_EQ(diligence::dueDiligenceSourceCheckContextID(*workspace), std::nullopt);
}

TEST_F(WorkspaceTest, SubscribersSeeEveryVersionOnceAndInOrderAcrossThreads)
{
    const StateRecorder recorder(workspace);
    constexpr int kThreads = 4;
    // 4 threads times 50 publishes give 200 changes: versions 1 to 200 must each be heard once and
    // in order, and a cases count of 200 shows that no increment was lost.
    constexpr int kChanges = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this] {
            for (int i = 0; i < kChanges; ++i)
                Access::publish<EnterpriseDashboardSlice>(
                    *workspace, [](EnterpriseDashboardSlice &s) { s.metrics.cases += 1; });
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    std::vector<std::uint64_t> expected;
    for (std::uint64_t v = 1; v <= kThreads * kChanges; ++v)
        expected.push_back(v);
    EXPECT_EQ(recorder.versions(), expected);
    EXPECT_EQ(workspace->snapshot().version, expected.back());
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.cases, kThreads * kChanges);
}

TEST_F(WorkspaceTest, AResetSubscriptionHearsNothingMore)
{
    std::atomic<int> heard{0};
    EnterpriseWorkspaceSubscription subscription = workspace->subscribe([&](std::uint64_t) { ++heard; });
    // Heard once; after the reset the second sign-out is not heard, so the count stays 1.
    workspace->signOut();
    subscription.reset();
    workspace->signOut();
    EXPECT_EQ(heard, 1);

    // A read that changes nothing publishes nothing.
    const StateRecorder recorder(workspace);
    // Reading the context identifier, absent here, must publish no version.
    EXPECT_FALSE(diligence::dueDiligenceSourceCheckContextID(*workspace).has_value());
    EXPECT_TRUE(recorder.versions().empty());
}

TEST_F(WorkspaceTest, AStoreCallFromInsideASubscriberIsCaughtInDebugBuilds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the assertion exists in debug builds only";
#else
    // The threadsafe style runs the death statement in a fresh process, which is needed because
    // the fixture may already run threads; the store inside is built on an unreachable base URL
    // and does not touch the fixture.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto store = makeWorkspace(unreachableBaseURL());
            EnterpriseWorkspaceSubscription subscription =
                store->subscribe([&store](std::uint64_t) { store->signOut(); });
            store->signOut();
        },
        "inside a subscriber");
#endif
}

TEST_F(WorkspaceTest, ShutdownStopsAndJoinsARunningTask)
{
    restoreSignedIn();
    ScriptedResponse slow = ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI));
    // Twenty seconds is far past the five-second bound checked below, so only a cancellation can
    // end the call in time.
    slow.delay = std::chrono::seconds(20);
    service->on("POST", kSessionPath + "refresh", slow);
    std::exception_ptr failure;
    std::thread caller([&] { failure = failureOf([&] { session::rotatePrivilegedSession(*workspace); }); });
    // Waits until the refresh request is in flight before shutting down.
    ASSERT_TRUE(eventually([&] { return service->requestCount("POST", kSessionPath + "refresh") == 1; }));

    const auto started = std::chrono::steady_clock::now();
    workspace->shutdown();
    caller.join();
    // Ends the service's own pending delay once the caller has already returned.
    service->interruptWaits();

    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(isFailure<CancellationError>(failure));
    // The stored identifier is unchanged: shutdown does not clear it, and the cancelled rotation
    // did not replace it with kSecondJTI.
    EXPECT_EQ(persistence->stored(), kJTI);
}

} // namespace
} // namespace brannoway
