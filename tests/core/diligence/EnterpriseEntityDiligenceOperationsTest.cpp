#include "Brannoway/diligence/EnterpriseEntityDiligenceOperations.h"

#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"
#include "tests/support/DiligenceAnswers.h"

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <regex>
#include <set>

namespace brannoway::testing {
namespace {

using nlohmann::json;
using namespace brannoway::diligence;

const std::string kSubject = "subject-1";

/// Each of the ten operations, by name, on the fixture subject and its records.
std::vector<std::pair<std::string, std::function<void(EnterpriseWorkspace &)>>> allOperations()
{
    const DiligenceCommands c = diligenceCommands();
    return {
        {"list", [](EnterpriseWorkspace &w) { (void)loadEntityDiligenceSubjects(w); }},
        {"subject", [](EnterpriseWorkspace &w) { (void)loadEntityDiligenceSubject(w, kSubject); }},
        {"detail", [](EnterpriseWorkspace &w) { (void)loadEntityDiligenceDetail(w, kSubject); }},
        {"subject-create", [c](EnterpriseWorkspace &w) { (void)createEntityDiligenceSubject(w, c.subject); }},
        {"authorization-create",
         [c](EnterpriseWorkspace &w) {
             (void)createEntityDiligenceAuthorization(w, kSubject, c.authorization);
         }},
        {"authorization-revoke",
         [c](EnterpriseWorkspace &w) {
             (void)revokeEntityDiligenceAuthorization(w, kSubject, "authorization-1", c.revoke);
         }},
        {"snapshot-create",
         [c](EnterpriseWorkspace &w) { (void)createEntityDiligenceSnapshot(w, kSubject, c.snapshot); }},
        {"relationship-create",
         [c](EnterpriseWorkspace &w) {
             (void)createEntityDiligenceRelationship(w, kSubject, c.relationship);
         }},
        {"correction-create",
         [c](EnterpriseWorkspace &w) { (void)createEntityDiligenceCorrection(w, kSubject, c.correction); }},
        {"correction-resolve",
         [c](EnterpriseWorkspace &w) {
             (void)resolveEntityDiligenceCorrection(w, kSubject, "correction-1", c.resolve);
         }},
    };
}

/// Answers every write of the fixture subject with a record of its kind.
void scriptWrites(StandInService &service)
{
    // Each write gets the first fixture record of its kind; revoke and resolve answer with an
    // authorization and a correction record.
    const auto record = [](const char *kind) { return ScriptedResponse::json(diligenceFixture(kind).at(0)); };
    service.on("POST", kDiligenceSubjectsPath, record("subjects"));
    for (const char *kind : {"authorizations", "snapshots", "relationships", "corrections"})
        service.on("POST", diligenceSubjectPath(kSubject, kind), record(kind));
    service.on("POST", diligenceSubjectPath(kSubject, "authorizations/authorization-1/revoke"),
               record("authorizations"));
    service.on("POST", diligenceSubjectPath(kSubject, "corrections/correction-1/resolve"),
               record("corrections"));
}

class EntityDiligenceOperations : public WorkspaceTest
{
protected:
    void signIn()
    {
        restoreSignedIn();
        scriptDiligenceRegister(*service);
        scriptWrites(*service);
        // Clearing after setup leaves only the requests the test itself causes.
        service->clearRequests();
    }
};

TEST_F(EntityDiligenceOperations, WithoutASessionNothingIsSentAndNobodyIsSignedOut)
{
    // Answers are scripted so that any request sent would succeed; the zero request count then
    // shows the operations refused before sending.
    scriptDiligenceRegister(*service);
    scriptWrites(*service);
    for (const auto &[name, operation] : allOperations()) {
        SCOPED_TRACE(name);
        const auto &run = operation;
        EXPECT_EQ(apiErrorCase(failureOf([&] { run(*workspace); })),
                  EnterpriseAPIError::Case::Unauthenticated);
    }
    EXPECT_EQ(service->requestCount(), 0u);
    // No clear of persisted state shows that a missing session is not handled as an expiry needing
    // sign-out.
    EXPECT_EQ(persistence->clears(), 0);
}

TEST_F(EntityDiligenceOperations, EveryWriteSendsAFreshKeyNamedForItsOperation)
{
    signIn();
    // A lower-case version-4 UUID: the 4 is the version digit and 8, 9, a or b the variant.
    const std::string uuid = "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}";
    std::set<std::string> keys;
    for (const auto &[name, operation] : allOperations()) {
        // Reads are skipped; only the seven writes are expected to carry a key.
        if (name == "list" || name == "subject" || name == "detail")
            continue;
        SCOPED_TRACE(name);
        // The same command twice, as a retry would send it.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Clearing on each attempt makes lastRequest the write just sent.
            service->clearRequests();
            operation(*workspace);
            const std::optional<std::string> key = service->lastRequest().header("Idempotency-Key");
            ASSERT_TRUE(key.has_value());
            EXPECT_TRUE(std::regex_match(*key, std::regex("entity-" + name + "-" + uuid))) << *key;
            keys.insert(*key);
        }
    }
    // Seven writes times two attempts gives 14, so the set holding 14 shows no key repeats, not
    // even between a command and its retry.
    EXPECT_EQ(keys.size(), 14u);
}

TEST_F(EntityDiligenceOperations, AnUnusableIdentifierSendsNothingAndKeepsTheSession)
{
    signIn();
    const DiligenceCommands c = diligenceCommands();
    // Each row breaks the path-segment rules in a different operation: a blank subject, an inner
    // line feed, or dot-dot as subject or as nested authorization id.
    const std::vector<std::pair<const char *, std::function<void()>>> rows{
        {"a blank subject", [&] { (void)loadEntityDiligenceSubject(*workspace, "  \n"); }},
        {"a subject holding LF", [&] { (void)loadEntityDiligenceDetail(*workspace, "subject\n1"); }},
        {"subject ..", [&] { (void)createEntityDiligenceSnapshot(*workspace, "..", c.snapshot); }},
        {"authorization ..",
         [&] { (void)revokeEntityDiligenceAuthorization(*workspace, kSubject, "..", c.revoke); }},
    };
    for (const auto &[what, call] : rows) {
        SCOPED_TRACE(what);
        const std::exception_ptr failure = failureOf(call);
        EXPECT_TRUE(isFailure<EnterpriseEntityDiligenceContractError>(failure));
        EXPECT_EQ(enterpriseFailureDescription(failure), "主体资信资源标识无效。");
    }
    // Nothing was sent and the session stays Authenticated, so identifiers are checked before any
    // request and their failure is not an auth failure.
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(persistence->clears(), 0);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Authenticated);
}

TEST_F(EntityDiligenceOperations, AnExpiredSessionSignsOutAndIsThrownAgain)
{
    signIn();
    // A 401 on the list read stands for an expired session.
    service->on("GET", kDiligenceSubjectsPath, ScriptedResponse::json(json::object(), 401));
    EXPECT_EQ(apiErrorCase(failureOf([&] { (void)loadEntityDiligenceSubjects(*workspace); })),
              EnterpriseAPIError::Case::Unauthenticated);
    // One clear of persisted state plus the Anonymous state make up the sign-out, and the caller
    // still gets the Unauthenticated error.
    EXPECT_EQ(persistence->clears(), 1);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
}

TEST_F(EntityDiligenceOperations, TheDetailIsTheFiveListsAsTheServiceSentThem)
{
    signIn();
    const EnterpriseEntityDiligenceDetail detail = loadEntityDiligenceDetail(*workspace, kSubject);
    EXPECT_EQ(detail.authorizations.at(0).id, "authorization-1");
    EXPECT_EQ(detail.snapshots.at(0).id, "snapshot-1");
    EXPECT_EQ(detail.relationships.at(0).id, "relationship-1");
    EXPECT_EQ(detail.corrections.at(0).id, "correction-1");
    EXPECT_EQ(detail.events.size(), 3u);
    std::map<std::string, std::string> queries;
    for (const RecordedRequest &request : service->requests())
        queries[request.path] = request.rawQuery;
    // The four record lists are each fetched as one page of up to 100 from offset 0, and events
    // without a query. Because the map is keyed by path, equality also shows no other path was
    // requested.
    const std::string page = "limit=100&offset=0";
    EXPECT_EQ(queries, (std::map<std::string, std::string>{
                           {diligenceSubjectPath(kSubject, "authorizations"), page},
                           {diligenceSubjectPath(kSubject, "snapshots"), page},
                           {diligenceSubjectPath(kSubject, "relationships"), page},
                           {diligenceSubjectPath(kSubject, "corrections"), page},
                           {diligenceSubjectPath(kSubject, "events"), ""},
                       }));
}

/// One detail load whose lists answer as scripted, one of them held back: the failure thrown is
/// the first in the order of the lists, whatever the order in time, and sign-out happens at most
/// once and only for that failure.
TEST_F(EntityDiligenceOperations, TheDetailThrowsTheFirstFailureInListOrder)
{
    struct Row
    {
        const char *what;
        std::map<std::string, ScriptedResponse> answers; ///< by list; the others answer from the fixtures
        std::string heldList;
        ScriptedResponse held;
        /// The list whose request must have arrived before the held one is released; none when
        /// the load must end while the held list is still outstanding (it has been stopped).
        std::optional<std::string> releaseAfter;
        // Description expected of the error the load throws.
        std::string failure;
        // Expected count of persistence clears, that is, sign-outs.
        int signOuts;
    };
    const auto serverError = [](const char *message, int status = 500) {
        return ScriptedResponse::json({{"detail", message}}, status);
    };
    const ScriptedResponse expired = ScriptedResponse::json(json::object(), 401);
    const std::string unauthenticated = EnterpriseAPIError::unauthenticated().description();
    // Row one must end while events are still held, so the corrections failure stops the other
    // list. Row two has events fail first yet expects the snapshots message, since snapshots come
    // first in list order. Row three keeps the authorizations 500 with no sign-out despite a later
    // 401. Row four signs out once for two 401s.
    const std::vector<Row> rows{
        {"only corrections fail: events are stopped",
         {{"corrections", serverError("更正不可用")}},
         "events",
         ScriptedResponse::json(diligenceFixture("events")),
         std::nullopt,
         "更正不可用",
         0},
        {"snapshots and events fail, events first in time",
         {{"events", serverError("事件不可用")}},
         "snapshots",
         serverError("快照不可用"),
         "events",
         "快照不可用",
         0},
        {"authorizations fail with 500, snapshots meet an expired session",
         {{"snapshots", expired}},
         "authorizations",
         serverError("授权不可用"),
         "snapshots",
         "授权不可用",
         0},
        {"two lists meet an expired session",
         {{"snapshots", expired}},
         "authorizations",
         expired,
         "snapshots",
         unauthenticated,
         1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Each row resets and signs in again, since an earlier row may have signed out.
        startOver();
        signIn();
        for (const auto &[list, answer] : row.answers)
            service->on("GET", diligenceSubjectPath(kSubject, list), answer);
        HeldAnswer held(row.held);
        service->on("GET", diligenceSubjectPath(kSubject, row.heldList), held.handler());

        // The load runs on its own thread because it waits on the held answer until this thread
        // releases it.
        auto load = std::async(std::launch::async, [this] {
            return failureOf([this] { (void)loadEntityDiligenceDetail(*workspace, kSubject); });
        });
        if (row.releaseAfter) {
            const std::string path = diligenceSubjectPath(kSubject, *row.releaseAfter);
            // Once the named list's request has arrived the load must still be pending, so it does
            // not return on that list's failure while an earlier list is unanswered.
            ASSERT_TRUE(eventually([&] { return service->requestCount("GET", path) == 1; }));
            EXPECT_NE(load.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
        } else {
            // With nothing to wait for, the load must finish within five seconds while the held
            // list is still unanswered, so the load itself must have stopped that list.
            EXPECT_EQ(load.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        }
        held.release();
        EXPECT_EQ(enterpriseFailureDescription(load.get()), row.failure);
        EXPECT_EQ(persistence->clears(), row.signOuts);
    }
}

TEST_F(EntityDiligenceOperations, TheCallersStopEndsEveryListOfTheDetail)
{
    signIn();
    HeldAnswer held(ScriptedResponse::json(diligenceFixture("authorizations")));
    service->on("GET", diligenceSubjectPath(kSubject, "authorizations"), held.handler());
    // The caller's stop token goes into the load, and stopping it while the authorizations answer
    // is held must end the whole load with CancellationError.
    std::stop_source caller;
    auto load = std::async(std::launch::async, [this, stop = caller.get_token()] {
        return failureOf([&] { (void)loadEntityDiligenceDetail(*workspace, kSubject, stop); });
    });
    ASSERT_TRUE(eventually(
        [&] { return service->requestCount("GET", diligenceSubjectPath(kSubject, "authorizations")) == 1; }));
    caller.request_stop();
    EXPECT_EQ(load.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(isFailure<CancellationError>(load.get()));
    // A cancelled load signs nobody out.
    EXPECT_EQ(persistence->clears(), 0);
}

} // namespace
} // namespace brannoway::testing
