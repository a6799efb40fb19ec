/*
 * Tests cases::saveCase, deleteCase and caseDetail against a scripted service that records every
 * request. Each test starts signed in and may seed a case list with listCases. It scripts answers
 * with service->on and clears the recorded requests before acting. Afterwards it checks the
 * requests sent and the published slices: the case list, the dashboard metrics, the store status
 * and the session. Writes are followed by one read of kStatsPath. The tests also cover failures,
 * identifier encoding, sign-out on 401, and a save whose answer arrives after the session has
 * changed.
 */
#include "Brannoway/cases/EnterpriseCaseOperations.h"

#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;

const std::string kCasesPath = kAPI + "/company/cases";

// A case with only id and name, enough for EnterpriseCase::decode, which needs only id.
nlohmann::json caseJSON(const std::string &id, const std::string &name)
{
    return {{"id", id}, {"case_name", name}};
}

EnterpriseCase listedCase(const std::string &id, const std::string &name)
{
    return EnterpriseCase::decode(caseJSON(id, name));
}

/// Each listed case as "id:name".
std::vector<std::string> listed(const std::vector<EnterpriseCase> &cases)
{
    std::vector<std::string> shown;
    for (const EnterpriseCase &item : cases)
        shown.push_back(item.id + ":" + item.caseName.value_or(""));
    return shown;
}

// The name keeps its surrounding spaces so tests can see that the body sends it untrimmed. The
// other form fields keep their draft defaults.
EnterpriseCaseDraft draftFor(std::optional<std::string> id)
{
    EnterpriseCaseDraft draft;
    draft.id = std::move(id);
    draft.caseNumber = "(2026)京01民初1号";
    draft.caseName = "  买卖合同纠纷  ";
    return draft;
}

class CaseOperations : public WorkspaceTest
{
protected:
    // Every test begins with a restored signed-in session; table rows restore it again after
    // startOver.
    void SetUp() override { restoreSignedIn(); }

    void listCases(std::vector<EnterpriseCase> cases)
    {
        // Publishes straight into the workspace through the test access, without sending any
        // request.
        Access::publish<EnterpriseCasesSlice>(
            *workspace, [&](EnterpriseCasesSlice &slice) { slice.cases = std::move(cases); });
    }
};

TEST_F(CaseOperations, ANewCaseIsPostedWithoutIdAndGoesFirstThenTheFiguresAreRead)
{
    listCases({listedCase("a", "甲"), listedCase("b", "乙")});
    service->on("POST", kCasesPath, ScriptedResponse::json(caseJSON("new", "新"), 201));
    service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.cases = 3})));
    // Only requests made by saveCase are counted from here.
    service->clearRequests();

    cases::saveCase(*workspace, draftFor(std::nullopt));

    const std::vector<RecordedRequest> requests = service->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kCasesPath);
    const nlohmann::json body = requests[0].json();
    EXPECT_FALSE(body.contains("id"));
    // Besides the draft's number and name, the body carries the draft defaults for type, role,
    // description and status.
    EXPECT_EQ(body, (nlohmann::json{{"case_number", "(2026)京01民初1号"},
                                    {"case_name", "  买卖合同纠纷  "},
                                    {"case_type", "民事案件"},
                                    {"party_role", "原告"},
                                    {"description", ""},
                                    {"status", "draft"}}));
    EXPECT_EQ(requests[1].path, kStatsPath);
    // The created case is placed before the cases already listed.
    EXPECT_EQ(listed(published<EnterpriseCasesSlice>().cases),
              (std::vector<std::string>{"new:新", "a:甲", "b:乙"}));
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics,
              EnterpriseMetrics::decode(statsJSON({.cases = 3})));
}

TEST_F(CaseOperations, SavesReplaceTheFirstMatchInPlaceAndDeletesRemoveEveryMatch)
{
    // One scenario: the ids listed before, the call, the expected "id:name" list after, and the
    // first request as "METHOD path".
    struct Row
    {
        const char *what;
        std::vector<std::string> before;
        std::function<void(EnterpriseWorkspace &)> operation;
        std::vector<std::string> after;
        std::string request; ///< method and path
    };
    const std::vector<Row> rows{
        {"a save keeps the place of its case",
         {"a", "b", "c"},
         [](EnterpriseWorkspace &w) { cases::saveCase(w, draftFor("b")); },
         {"a:旧", "b:已保存", "c:旧"},
         "PUT " + kCasesPath + "/b"},
        {"a case not listed goes first",
         {"a", "b"},
         [](EnterpriseWorkspace &w) { cases::saveCase(w, draftFor("z")); },
         {"z:已保存", "a:旧", "b:旧"},
         "PUT " + kCasesPath + "/z"},
        {"of two equal ids a save replaces the first",
         {"a", "b", "a"},
         [](EnterpriseWorkspace &w) { cases::saveCase(w, draftFor("a")); },
         {"a:已保存", "b:旧", "a:旧"},
         "PUT " + kCasesPath + "/a"},
        {"a delete removes every case with its id",
         {"a", "b", "a"},
         [](EnterpriseWorkspace &w) { cases::deleteCase(w, listedCase("a", "")); },
         {"b:旧"},
         "DELETE " + kCasesPath + "/a"},
        {"a detail changes nothing",
         {"a", "b"},
         [](EnterpriseWorkspace &w) { EXPECT_EQ(cases::caseDetail(w, "a").caseName, "已保存"); },
         {"a:旧", "b:旧"},
         "GET " + kCasesPath + "/a"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        startOver();
        restoreSignedIn();
        std::vector<EnterpriseCase> before;
        for (const std::string &id : row.before)
            before.push_back(listedCase(id, "旧"));
        listCases(before);
        // Echoes the last path segment as the id, so a PUT to .../b answers case b with the saved
        // name; DELETE gets an empty answer.
        const Handler answer = [](const RecordedRequest &request) {
            const std::string id = request.path.substr(request.path.rfind('/') + 1);
            return request.method == "DELETE" ? ScriptedResponse::empty()
                                              : ScriptedResponse::json(caseJSON(id, "已保存"));
        };
        // All nine method and id pairs are scripted, so every row's request gets an answer.
        for (const char *method : {"GET", "PUT", "DELETE"}) {
            for (const char *id : {"a", "b", "z"})
                service->on(method, kCasesPath + "/" + id, answer);
        }
        service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.cases = 9})));
        service->clearRequests();

        row.operation(*workspace);

        EXPECT_EQ(listed(published<EnterpriseCasesSlice>().cases), row.after);
        const std::vector<RecordedRequest> requests = service->requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].method + " " + requests[0].path, row.request);
        // A write is followed by the stats read, so it sends 2 requests and sets cases to 9. The
        // GET of a detail sends 1 and leaves the metrics at 0.
        const bool isWrite = requests[0].method != "GET";
        EXPECT_EQ(requests.size(), isWrite ? 2u : 1u);
        EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.cases, isWrite ? 9 : 0);
        // A delete still sends a JSON body, "{}", with a JSON content type.
        if (requests[0].method == "DELETE") {
            EXPECT_EQ(requests[0].body, "{}");
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
        }
    }
}

TEST_F(CaseOperations, FiguresThatCannotBeReadLeaveTheSaveSuccessfulAndShowInLastError)
{
    service->on("POST", kCasesPath, ScriptedResponse::json(caseJSON("new", "新")));
    service->on("GET", kStatsPath,
                ScriptedResponse::json({{"cases", 1}, {"evidences", 2}, {"employees", 3}}));
    Access::publish<EnterpriseDashboardSlice>(
        *workspace, [](EnterpriseDashboardSlice &slice) { slice.metrics.cases = 7; });

    EXPECT_NO_THROW(cases::saveCase(*workspace, draftFor(std::nullopt)));

    EXPECT_EQ(listed(published<EnterpriseCasesSlice>().cases), (std::vector<std::string>{"new:新"}));
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.cases, 7);
    EXPECT_EQ(published<EnterpriseStoreStatus>().lastError,
              EnterpriseAPIError::invalidResponse().description());
}

TEST_F(CaseOperations, ARefusedDeleteKeepsTheCaseAndReadsNoFigures)
{
    listCases({listedCase("a", "甲")});
    service->on("DELETE", kCasesPath + "/a", ScriptedResponse::json({{"detail", "案件已归档"}}, 403));
    service->clearRequests();

    const std::exception_ptr failure =
        failureOf([&] { cases::deleteCase(*workspace, listedCase("a", "甲")); });

    EXPECT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Server);
    EXPECT_EQ(listed(published<EnterpriseCasesSlice>().cases), (std::vector<std::string>{"a:甲"}));
    EXPECT_EQ(service->requestCount(), 1u);
}

TEST_F(CaseOperations, AnIdentifierIsOneEncodedSegmentAndAnEmptyOrDotOneSendsNothing)
{
    // "a/b" is percent-encoded into one path segment, a%2Fb, and the decoded id keeps the slash.
    service->on("GET", kCasesPath + "/a%2Fb", ScriptedResponse::json(caseJSON("a/b", "斜杠")));
    service->clearRequests();
    EXPECT_EQ(cases::caseDetail(*workspace, "a/b").id, "a/b");
    EXPECT_EQ(service->lastRequest().path, kCasesPath + "/a%2Fb");

    listCases({listedCase("..", "点")});
    service->clearRequests();
    // Ids that are empty, "." or ".." fail as InvalidResponse before any request is sent, and the
    // list stays as seeded.
    const std::vector<std::function<void()>> refused{
        [&] { cases::saveCase(*workspace, draftFor("")); },
        [&] { cases::saveCase(*workspace, draftFor(".")); },
        [&] { cases::deleteCase(*workspace, listedCase("..", "点")); },
        [&] { cases::caseDetail(*workspace, ""); },
    };
    for (const auto &call : refused)
        EXPECT_EQ(apiErrorCase(failureOf(call)), EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(listed(published<EnterpriseCasesSlice>().cases), (std::vector<std::string>{"..:点"}));
}

TEST_F(CaseOperations, AnUnauthenticatedAnswerSignsOut)
{
    const std::vector<std::pair<const char *, std::function<void(EnterpriseWorkspace &)>>> rows{
        {"detail", [](EnterpriseWorkspace &w) { cases::caseDetail(w, "a"); }},
        {"create", [](EnterpriseWorkspace &w) { cases::saveCase(w, draftFor(std::nullopt)); }},
        {"update", [](EnterpriseWorkspace &w) { cases::saveCase(w, draftFor("a")); }},
        {"delete", [](EnterpriseWorkspace &w) { cases::deleteCase(w, listedCase("a", "甲")); }},
    };
    for (const auto &[what, operation] : rows) {
        SCOPED_TRACE(what);
        startOver();
        restoreSignedIn();
        listCases({listedCase("a", "甲")});
        for (const char *method : {"GET", "PUT", "DELETE"})
            service->on(method, kCasesPath + "/a", ScriptedResponse::json({{"detail", "expired"}}, 401));
        service->on("POST", kCasesPath, ScriptedResponse::json({{"detail", "expired"}}, 401));

        const auto &run = operation;
        EXPECT_EQ(apiErrorCase(failureOf([&] { run(*workspace); })),
                  EnterpriseAPIError::Case::Unauthenticated);
        EXPECT_TRUE(published<EnterpriseCasesSlice>().cases.empty());
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Anonymous);
        EXPECT_FALSE(persistence->stored().has_value());
        EXPECT_EQ(service->requestCount("GET", kStatsPath), 0u);
    }
}

TEST_F(CaseOperations, ASaveHeldAcrossANewSessionLeavesTheNewSessionAlone)
{
    // The answer to the old session arrives in the new one: a case, or a late refusal of the
    // old identifier, which must not sign out the new session.
    for (const int status : {200, 401}) {
        SCOPED_TRACE(status);
        startOver();
        restoreSignedIn();
        std::future<std::exception_ptr> save; // destroyed after the answer is let go
        HeldAnswer held(status == 200 ? ScriptedResponse::json(caseJSON("old", "旧会话"))
                                      : ScriptedResponse::json({{"detail", "expired"}}, 401));
        service->on("POST", kCasesPath, held.handler());
        service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.cases = 5})));
        // The save runs on another thread because it blocks until the held answer is released.
        save = std::async(std::launch::async, [&] {
            return failureOf([&] { cases::saveCase(*workspace, draftFor(std::nullopt)); });
        });
        // Waits until the POST has reached the service, so the session switch happens while its
        // answer is held.
        ASSERT_TRUE(eventually([&] { return service->requestCount("POST", kCasesPath) == 1; }));
        workspace->signOut();
        Access::beginSession(*workspace, kSecondJTI);
        listCases({listedCase("n", "新会话")});
        held.release();

        // The save fails as Unauthenticated whether the held answer was a case or a 401.
        EXPECT_EQ(apiErrorCase(save.get()), EnterpriseAPIError::Case::Unauthenticated);
        EXPECT_EQ(listed(published<EnterpriseCasesSlice>().cases), (std::vector<std::string>{"n:新会话"}));
        // Nothing from the old session reaches the new one: no created case, no stats read,
        // default metrics, and still authenticated with the second session id.
        EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics, EnterpriseMetrics{});
        EXPECT_EQ(service->requestCount("GET", kStatsPath), 0u);
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Authenticated);
        EXPECT_EQ(Access::sessionJTI(*workspace), kSecondJTI);
    }
}

} // namespace
} // namespace brannoway::testing
