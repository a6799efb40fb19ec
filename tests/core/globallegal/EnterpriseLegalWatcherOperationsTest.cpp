#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcherOperations.h"

#include "tests/core/globallegal/LegalWatcherFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::legalwatcher_operations_tests {
namespace {

using namespace testing;
using legalwatcher::changed;
using legalwatcher::kCandidate;
using legalwatcher::kIntent;
using nlohmann::json;
using Case = EnterpriseAPIError::Case;
namespace gl = globallegal;

const std::string kWatchers = kAPI + "/legal-watchers";
const std::string kDigest(legalwatcher::kDigest);

json envelope(const json &items)
{
    return {{"items", items}, {"count", items.size()}};
}

/// One watcher operation called with the identifier given ("c1" or "i1" in the table); the
/// lists ignore it and ask for their row's limit.
struct Operation
{
    std::string name;
    std::function<void(EnterpriseWorkspace &, const std::string &)> call;
    std::string method;
    /// Below the API root, "{id}" for the identifier as sent.
    std::string path;
    std::string query;
    /// The keys of the body; none: no body at all.
    std::set<std::string> bodyKeys;
    // The scripted answer for this row's request: a list envelope, a candidate, a recalculation or
    // an intent, depending on the row.
    json answer;

    // A row takes an identifier exactly when its path template holds {id}, so both list rows
    // report false.
    [[nodiscard]] bool takesID() const { return path.find("{id}") != std::string::npos; }
    // Replaces the first {id} (four characters) with the segment as given, so callers must pass it
    // already encoded; /candidates/{id}/claim with c1 gives kWatchers followed by
    // /candidates/c1/claim.
    [[nodiscard]] std::string pathWith(const std::string &segment) const
    {
        std::string made = kWatchers + path;
        if (const auto at = made.find("{id}"); at != std::string::npos)
            made.replace(at, 4, segment);
        return made;
    }
};

using W = EnterpriseWorkspace;
using S = const std::string &;

// Built once on the first call and shared by every test; the ten rows cover each operation tested
// here.
const std::vector<Operation> &operations()
{
    static const std::vector<Operation> rows{
        {"loadLegalWatcherCandidates",
         [](W &w, S) { (void)gl::loadLegalWatcherCandidates(w, 100); },
         "GET",
         "/candidates",
         "limit=100",
         {},
         envelope(json::array({kCandidate}))},
        {"loadLegalWatcherNotificationIntents",
         [](W &w, S) { (void)gl::loadLegalWatcherNotificationIntents(w, 5); },
         "GET",
         "/notification-intents",
         "limit=5",
         {},
         envelope(json::array({kIntent}))},
        {"confirmLegalWatcherCandidate",
         [](W &w, S id) {
             (void)gl::confirmLegalWatcherCandidate(w, id, EnterpriseLegalWatcherConfirmRequest(2, kDigest));
         },
         "POST",
         "/candidates/{id}/confirm",
         "",
         {"expected_version", "evidence_sha256"},
         kCandidate},
        {"dismissLegalWatcherCandidate",
         [](W &w, S id) {
             (void)gl::dismissLegalWatcherCandidate(
                 w, id,
                 EnterpriseLegalWatcherDismissRequest(2, kDigest,
                                                      EnterpriseLegalWatcherDismissReason::SourceCorrected));
         },
         "POST",
         "/candidates/{id}/dismiss",
         "",
         {"expected_version", "evidence_sha256", "reason_code"},
         kCandidate},
        {"claimLegalWatcherCandidate",
         [](W &w, S id) {
             (void)gl::claimLegalWatcherCandidate(w, id, EnterpriseLegalWatcherLeaseRequest(2, 300));
         },
         "POST",
         "/candidates/{id}/claim",
         "",
         {"expected_version", "lease_seconds"},
         kCandidate},
        {"takeoverLegalWatcherCandidate",
         [](W &w, S id) {
             (void)gl::takeoverLegalWatcherCandidate(w, id, EnterpriseLegalWatcherLeaseRequest(2, 30));
         },
         "POST",
         "/candidates/{id}/takeover",
         "",
         {"expected_version", "lease_seconds"},
         kCandidate},
        {"heartbeatLegalWatcherCandidate",
         [](W &w, S id) {
             (void)gl::heartbeatLegalWatcherCandidate(w, id,
                                                      EnterpriseLegalWatcherHeartbeatRequest(2, 3, 3600));
         },
         "POST",
         "/candidates/{id}/heartbeat",
         "",
         {"expected_version", "fence_token", "lease_seconds"},
         kCandidate},
        {"releaseLegalWatcherCandidate",
         [](W &w, S id) {
             (void)gl::releaseLegalWatcherCandidate(w, id, EnterpriseLegalWatcherReleaseRequest(2, 3));
         },
         "POST",
         "/candidates/{id}/release",
         "",
         {"expected_version", "fence_token"},
         kCandidate},
        {"recalculateLegalWatcherCandidate",
         [](W &w, S id) { (void)gl::recalculateLegalWatcherCandidate(w, id); },
         "POST",
         "/candidates/{id}/recalculate",
         "",
         {},
         json{{"action", "recalculated"}, {"candidate", kCandidate}}},
        {"acknowledgeLegalWatcherIntent",
         [](W &w, S id) { (void)gl::acknowledgeLegalWatcherIntent(w, id); },
         "POST",
         "/notification-intents/{id}/acknowledge",
         "",
         {},
         changed(kIntent, {{"delivery_state", "acknowledged"}})},
    };
    return rows;
}

// Linear search by name; an unknown name throws logic_error, which fails the test that asked.
const Operation &operation(const std::string &name)
{
    for (const Operation &row : operations()) {
        if (row.name == name)
            return row;
    }
    throw std::logic_error(name);
}

class LegalWatcherOperations : public WorkspaceTest
{
protected:
    // Each test starts signed in with an empty request log, so counts and lastRequest see only its
    // own traffic.
    void SetUp() override
    {
        restoreSignedIn();
        service->clearRequests();
    }

    // Read from the published session slice, the state observers would see.
    [[nodiscard]] bool signedIn() const
    {
        return published<EnterpriseSessionSlice>().authenticationState ==
               EnterpriseAuthenticationState::Authenticated;
    }
};

TEST_F(LegalWatcherOperations, EachOperationSendsItsOneRequestUnderTheSession)
{
    for (const Operation &row : operations()) {
        SCOPED_TRACE(row.name);
        // Intent rows get i1 and the rest get c1; list rows ignore the identifier.
        const std::string id = row.path.find("intents/") != std::string::npos ? "i1" : "c1";
        service->clearRequests();
        service->on(row.method, row.pathWith(id), ScriptedResponse::json(row.answer));

        EXPECT_NO_THROW(row.call(*workspace, id));

        ASSERT_EQ(service->requestCount(), 1u);
        const RecordedRequest sent = service->lastRequest();
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.path, row.pathWith(id));
        EXPECT_EQ(sent.rawQuery, row.query);
        EXPECT_EQ(sent.header(kSessionHeader), kJTI);
        EXPECT_EQ(sent.headerCount("Idempotency-Key"), 0u);
        // Rows without body keys must send an empty body; for the rest, comparing key sets catches
        // missing or extra fields but not their values.
        if (row.bodyKeys.empty()) {
            EXPECT_EQ(sent.bodyLength, 0u);
            continue;
        }
        const json body = sent.json();
        std::set<std::string> keys;
        for (const auto &item : body.items())
            keys.insert(item.key());
        EXPECT_EQ(keys, row.bodyKeys);
    }
}

TEST_F(LegalWatcherOperations, WithoutASessionEveryOperationIsUnauthenticatedWhateverItIsGiven)
{
    // After startOver the workspace holds no session, even though persistence is seeded with kJTI.
    startOver();
    persistence->seed(kJTI);
    // Limits 0 and 101 and ids that are refused elsewhere are included, so a missing session is
    // reported before any argument check.
    std::vector<std::function<void()>> calls{
        [&] { (void)gl::loadLegalWatcherCandidates(*workspace, 0); },
        [&] { (void)gl::loadLegalWatcherNotificationIntents(*workspace, 101); },
    };
    for (const Operation &row : operations()) {
        // id is a fresh copy each pass and is captured by value; row refers into the static table,
        // which outlives the calls.
        for (const std::string id : {"c1", "", " c1"})
            calls.emplace_back([&row, id, this] { row.call(*workspace, id); });
    }
    for (const auto &call : calls)
        EXPECT_EQ(apiErrorCase(failureOf(call)), Case::Unauthenticated);
    // Nothing was sent, persistence was never cleared and the seeded JTI is still stored.
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(persistence->clears(), 0);
    EXPECT_EQ(persistence->stored(), kJTI);
}

TEST_F(LegalWatcherOperations, ALimitOrIdentifierOutsideTheRulesSendsNothing)
{
    const std::function<void()> limits[] = {
        [&] { (void)gl::loadLegalWatcherCandidates(*workspace, 0); },
        [&] { (void)gl::loadLegalWatcherCandidates(*workspace, 101); },
        [&] { (void)gl::loadLegalWatcherNotificationIntents(*workspace, 0); },
        [&] { (void)gl::loadLegalWatcherNotificationIntents(*workspace, 101); },
    };
    for (const auto &call : limits)
        EXPECT_EQ(apiErrorCase(failureOf(call)), Case::InvalidResponse);

    // The watcher's own rule (trimmed, 1 to 128 characters, no control character) and the
    // tree's segment rule ("." and ".." are no segment).
    const std::string refused[] = {" c1",
                                   "c1\n",
                                   "",
                                   std::string(129, 'c'),
                                   "c\x01"
                                   "1",
                                   ".",
                                   ".."};
    // The list rows have no identifier to check.
    for (const Operation &row : operations()) {
        if (!row.takesID())
            continue;
        SCOPED_TRACE(row.name);
        for (const std::string &id : refused)
            EXPECT_EQ(apiErrorCase(failureOf([&] { row.call(*workspace, id); })), Case::InvalidResponse)
                << id;
    }
    // Local refusals neither send anything nor sign the user out.
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_TRUE(signedIn());

    // 128 characters is the longest allowed identifier, and it is sent.
    const std::string longest(128, 'c');
    const Operation &claim = operation("claimLegalWatcherCandidate");
    service->on("POST", claim.pathWith(longest), ScriptedResponse::json(kCandidate));
    EXPECT_NO_THROW(claim.call(*workspace, longest));
    EXPECT_EQ(service->requestCount(), 1u);
}

TEST_F(LegalWatcherOperations, ListAnswersAreCheckedAndFailuresFollowTheSignOutRule)
{
    const json other = changed(kCandidate, {{"id", "cand-2"}});
    // The first answer claims a count of 2 beside three items; the second repeats an id with
    // another version.
    const json broken[] = {
        {{"items", json::array({kCandidate, other, changed(kCandidate, {{"id", "cand-3"}})})}, {"count", 2}},
        envelope(json::array({kCandidate, changed(kCandidate, {{"version", 5}})})),
    };
    for (const json &answer : broken) {
        service->on("GET", kWatchers + "/candidates", ScriptedResponse::json(answer));
        EXPECT_EQ(apiErrorCase(failureOf([&] { (void)gl::loadLegalWatcherCandidates(*workspace, 100); })),
                  Case::InvalidResponse);
    }
    service->on("GET", kWatchers + "/notification-intents",
                ScriptedResponse::json(envelope(json::array({kIntent, kIntent}))));
    EXPECT_EQ(
        apiErrorCase(failureOf([&] { (void)gl::loadLegalWatcherNotificationIntents(*workspace, 100); })),
        Case::InvalidResponse);

    // A 409 keeps the session, and its detail text comes back in the ServerFailure together with
    // the status.
    const Operation &heartbeat = operation("heartbeatLegalWatcherCandidate");
    service->on("POST", heartbeat.pathWith("c1"),
                ScriptedResponse::json({{"detail", "候选版本已变化"}}, 409));
    const std::exception_ptr refusal = failureOf([&] { heartbeat.call(*workspace, "c1"); });
    ASSERT_EQ(apiErrorCase(refusal), Case::Server);
    try {
        std::rethrow_exception(refusal);
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(*error.serverFailure(), (EnterpriseAPIError::ServerFailure{409, "候选版本已变化"}));
    }
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(persistence->clears(), 0);

    // A 401 ends the session: persistence is cleared once, the workspace drops its JTI and the
    // published state becomes Anonymous.
    service->on("POST", heartbeat.pathWith("c1"), ScriptedResponse::json({{"message", "expired"}}, 401));
    EXPECT_EQ(apiErrorCase(failureOf([&] { heartbeat.call(*workspace, "c1"); })), Case::Unauthenticated);
    EXPECT_EQ(persistence->clears(), 1);
    EXPECT_FALSE(EnterpriseWorkspaceTestAccess::sessionJTI(*workspace).has_value());
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
    // Three list calls and two heartbeats reached the service.
    EXPECT_EQ(service->requestCount(), 5u);
}

} // namespace
} // namespace brannoway::legalwatcher_operations_tests
