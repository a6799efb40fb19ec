#include "WorkspaceTestSupport.h"

#include <regex>

namespace brannoway {
namespace {

using namespace testing;
using Access = EnterpriseWorkspaceTestAccess;
using State = EnterpriseAuthenticationState;

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

nlohmann::json patched(nlohmann::json json, const nlohmann::json &patch)
{
    json.merge_patch(patch);
    return json;
}

EnterpriseProfile profileFrom(const nlohmann::json &json)
{
    return EnterpriseProfile::decode(json);
}

TEST(EnterpriseWorkspaceStateEnums, RawValuesAreTheCaseNames)
{
    for (const auto &[state, raw] : kEnterpriseAuthenticationStates)
        EXPECT_EQ(enterpriseAuthenticationState(raw), state);
    for (const auto &[state, raw] : kEnterpriseSessionRevocationStates)
        EXPECT_EQ(enterpriseSessionRevocationState(raw), state);
    EXPECT_EQ(rawValue(State::MFAEnrollmentConfirm), "mfaEnrollmentConfirm");
    EXPECT_EQ(rawValue(EnterpriseSessionRevocationState::OutcomeUnknown), "outcomeUnknown");
    EXPECT_EQ(enterpriseAuthenticationState("Authenticated"), std::nullopt);
    EXPECT_EQ(enterpriseSessionRevocationState("outcome_unknown"), std::nullopt);
}

TEST(EnterpriseShortestDecimalText, WritesTheShortestRoundTripWithAFraction)
{
    const std::vector<std::pair<double, std::string>> cases{
        {0.0, "0.0"},
        {1700000000.0, "1700000000.0"},
        {1700000000.25, "1700000000.25"},
        {1712345678.123456, "1712345678.123456"},
        {0.1, "0.1"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(enterpriseShortestDecimalText(value), text) << value;
}

TEST(EnterpriseWorkspaceStatePrinting, SecretsNeverAppear)
{
    EnterpriseWorkspaceState state;
    state.authenticationState = State::RecoveryCodesOnce;
    state.mfaChallenge = kChallenge;
    state.mfaProvisioningURI = "otpauth://totp/secret-uri";
    state.recoveryCodes = {"recovery-code-0001", "recovery-code-0002"};
    const std::string printed = ::testing::PrintToString(state);
    EXPECT_NE(printed.find("recoveryCodesOnce"), std::string::npos) << printed;
    EXPECT_NE(printed.find("recoveryCodes: 2"), std::string::npos) << printed;
    for (const std::string &secret : {kChallenge, std::string("secret-uri"), std::string("recovery-code")})
        EXPECT_EQ(printed.find(secret), std::string::npos) << secret;
}

TEST_F(WorkspaceTest, SignOutOnAFreshStoreReturnsToTheStartStateAsAnonymous)
{
    const std::string revision = Access::sourceCheckRevision(*workspace);
    const StateRecorder recorder(workspace);

    workspace->signOut();

    EnterpriseWorkspaceState expected;
    expected.authenticationState = State::Anonymous;
    EXPECT_EQ(state(), expected);
    EXPECT_EQ(generation(), 1u);
    EXPECT_NE(Access::sourceCheckRevision(*workspace), revision);
    EXPECT_EQ(persistence->clears(), 1);
    EXPECT_EQ(recorder.versions(), (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(service->requestCount(), 0u);
}

TEST_F(WorkspaceTest, SignOutClearsEveryPublishedFieldAndTheStoredIdentifier)
{
    restoreSignedIn();
    Access::publish(*workspace, [](EnterpriseWorkspaceState &s) {
        s.metrics = {1, 2, 3, 4};
        s.cases.resize(2);
        s.employees.resize(1);
        s.contracts.resize(1);
        s.contractTypes = {"采购合同"};
        s.legalIDECapabilities.resize(1);
        s.legalIDEIntent = EnterpriseLegalIDEIntent::make("case", "c-1");
        s.usage.totalCalls = 7;
        s.routingMode = "manual";
        s.modelSource = "private";
        s.lastRefreshedAt = EnterpriseDate(std::chrono::seconds(1'700'000'000));
        s.lastError = "错误";
        s.serviceHealth = EnterpriseServiceHealth{"healthy", std::nullopt};
        s.mfaChallenge = kChallenge;
        s.recoveryCodes = {"recovery-1"};
        s.managedSessions.resize(1);
        s.sessionRevocationState = EnterpriseSessionRevocationState::OutcomeUnknown;
        s.caseAccessAdministration = EnterpriseCaseAccessAdministration{};
    });
    ASSERT_EQ(persistence->stored(), kJTI);

    workspace->signOut();

    EnterpriseWorkspaceState expected;
    expected.authenticationState = State::Anonymous;
    EXPECT_EQ(state(), expected);
    EXPECT_EQ(state().routingMode, "auto");
    EXPECT_EQ(state().modelSource, "official");
    EXPECT_EQ(Access::sessionJTI(*workspace), std::nullopt);
    EXPECT_EQ(persistence->stored(), std::nullopt);
    EXPECT_EQ(generation(), 2u);
    EXPECT_EQ(workspace->dueDiligenceSourceCheckContextID(), std::nullopt);
}

TEST_F(WorkspaceTest, ContextKeyJoinsSixPartsAndIsStableBetweenReads)
{
    restoreSignedIn(kJTI, ownerProfile("user_1", "ent-1"));
    const std::optional<std::string> key = workspace->dueDiligenceSourceCheckContextID();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(workspace->dueDiligenceSourceCheckContextID(), key);
    EXPECT_EQ(workspace->snapshot().dueDiligenceSourceCheckContextID, key);

    const std::vector<std::string> parts = split(*key, '|');
    ASSERT_EQ(parts.size(), 6u);
    const std::regex upperUUID("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(parts[0], upperUUID)) << parts[0];
    EXPECT_TRUE(std::regex_match(parts[1], upperUUID)) << parts[1];
    EXPECT_EQ(parts[1], Access::sourceCheckRevision(*workspace));
    EXPECT_EQ(parts[2], std::to_string(generation()));
    EXPECT_EQ(parts[3], "user_1");
    EXPECT_EQ(parts[4], "ent-1");
    EXPECT_EQ(parts[5], "0.0");

    Access::publish(*workspace, [](EnterpriseWorkspaceState &s) {
        s.lastRefreshedAt = EnterpriseDate(std::chrono::milliseconds(1'700'000'000'250));
    });
    const std::optional<std::string> refreshed = workspace->dueDiligenceSourceCheckContextID();
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_EQ(split(*refreshed, '|')[5], "1700000000.25");

    // The same profile again is a new assignment: a new revision, a new key.
    Access::setProfile(*workspace, state().profile);
    const std::optional<std::string> reassigned = workspace->dueDiligenceSourceCheckContextID();
    ASSERT_TRUE(reassigned.has_value());
    EXPECT_NE(reassigned, refreshed);
    EXPECT_EQ(split(*reassigned, '|')[0], parts[0]);
}

TEST_F(WorkspaceTest, ContextKeyIsAbsentOutsideASignedInOwnerWithPlainIdentifiers)
{
    restoreSignedIn();
    struct Case
    {
        const char *name;
        nlohmann::json profile;
        bool refreshing = false;
        bool present = false;
    };
    const std::string eighty(80, 'e');
    const std::vector<Case> cases{
        {"owner", ownerProfile("user_1", eighty), false, true},
        {"refreshing", ownerProfile(), true, false},
        {"not the owner", patched(ownerProfile(), {{"is_company_owner", false}}), false, false},
        {"owner flag absent", patched(ownerProfile(), {{"is_company_owner", nullptr}}), false, false},
        {"no enterprise", patched(ownerProfile(), {{"enterprise_id", nullptr}}), false, false},
        {"81 characters", ownerProfile("user_1", eighty + "e"), false, false},
        {"dotted", ownerProfile("user_1", "ent.1"), false, false},
        {"empty user id", ownerProfile("", "ent-1"), false, false},
        {"non-ASCII user id", ownerProfile("用户", "ent-1"), false, false},
    };
    for (const Case &c : cases) {
        Access::setProfile(*workspace, profileFrom(c.profile));
        Access::setRefreshing(*workspace, c.refreshing);
        EXPECT_EQ(workspace->dueDiligenceSourceCheckContextID().has_value(), c.present) << c.name;
    }

    Access::setProfile(*workspace, profileFrom(ownerProfile()));
    Access::publish(*workspace, [](EnterpriseWorkspaceState &s) { s.isAuthenticated = false; });
    EXPECT_EQ(workspace->dueDiligenceSourceCheckContextID(), std::nullopt);
}

TEST_F(WorkspaceTest, StartingARefreshRenewsTheKeyAndEndingItDoesNot)
{
    restoreSignedIn();
    const std::string revision = Access::sourceCheckRevision(*workspace);
    Access::setRefreshing(*workspace, true);
    const std::string started = Access::sourceCheckRevision(*workspace);
    Access::setRefreshing(*workspace, false);
    EXPECT_NE(started, revision);
    EXPECT_EQ(Access::sourceCheckRevision(*workspace), started);
}

TEST_F(WorkspaceTest, SubscribersSeeEveryVersionOnceAndInOrderAcrossThreads)
{
    const StateRecorder recorder(workspace);
    constexpr int kThreads = 4;
    constexpr int kChanges = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this] {
            for (int i = 0; i < kChanges; ++i)
                Access::publish(*workspace, [](EnterpriseWorkspaceState &s) { s.metrics.cases += 1; });
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    std::vector<std::uint64_t> expected;
    for (std::uint64_t v = 1; v <= kThreads * kChanges; ++v)
        expected.push_back(v);
    EXPECT_EQ(recorder.versions(), expected);
    EXPECT_EQ(workspace->snapshot().version, expected.back());
    EXPECT_EQ(state().metrics.cases, kThreads * kChanges);
}

TEST_F(WorkspaceTest, AResetSubscriptionHearsNothingMore)
{
    std::atomic<int> heard{0};
    EnterpriseWorkspaceSubscription subscription = workspace->subscribe([&](std::uint64_t) { ++heard; });
    workspace->signOut();
    subscription.reset();
    workspace->signOut();
    EXPECT_EQ(heard, 1);

    // A read that changes nothing publishes nothing.
    const StateRecorder recorder(workspace);
    EXPECT_FALSE(workspace->dueDiligenceSourceCheckContextID().has_value());
    EXPECT_TRUE(recorder.versions().empty());
}

TEST_F(WorkspaceTest, AStoreCallFromInsideASubscriberIsCaughtInDebugBuilds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the assertion exists in debug builds only";
#else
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
    slow.delay = std::chrono::seconds(20);
    service->on("POST", kSessionPath + "refresh", slow);
    std::exception_ptr failure;
    std::thread caller([&] { failure = failureOf([&] { workspace->rotatePrivilegedSession(); }); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("POST", kSessionPath + "refresh") == 1; }));

    const auto started = std::chrono::steady_clock::now();
    workspace->shutdown();
    caller.join();
    service->interruptWaits();

    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(isFailure<CancellationError>(failure));
    EXPECT_EQ(persistence->stored(), kJTI);
}

} // namespace
} // namespace brannoway
