/*
 * Drives evidence::uploadEvidence and evidence::deleteEvidence against a signed-in workspace and a
 * scripted service. The tests check the exact requests sent and what lands in the published
 * evidence, dashboard, session and status slices. Each test seeds the evidence list through
 * listEvidences without any request, then scripts answers and clears recorded requests so only the
 * operation's own traffic is counted. Other tests hold an upload's answer on a second thread so
 * that a sign-out, a new session or a stop can land while the request is in flight.
 */
#include "Brannoway/evidence/EnterpriseEvidenceOperations.h"

#include "Brannoway/errors/EnterpriseMultipartError.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <filesystem>
#include <fstream>

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using nlohmann::json;
namespace fs = std::filesystem;

const std::string kEvidencesPath = kAPI + "/company/evidences";
const std::string kEvidenceOperationsUploadPath = kEvidencesPath + "/upload";

// Minimal evidence JSON with only an id and evidence_name, enough for EnterpriseEvidence::decode.
json evidenceJSON(const std::string &id, const std::string &name)
{
    return {{"id", id}, {"evidence_name", name}};
}

EnterpriseEvidence listedEvidence(const std::string &id, const std::string &name)
{
    return EnterpriseEvidence::decode(evidenceJSON(id, name));
}

// The page reports a total of 250 with only a few items; the upload test still sees just one list
// request, so only the first page is reloaded.
json evidenceOperationsPage(const std::vector<std::string> &ids)
{
    json items = json::array();
    for (const std::string &id : ids)
        items.push_back(evidenceJSON(id, "重载"));
    return {{"items", items}, {"total", 250}};
}

// Renders each item as "id:name" with a missing name as empty, so whole lists compare in one
// assertion.
std::vector<std::string> evidenceOperationsListed(const std::vector<EnterpriseEvidence> &evidences)
{
    std::vector<std::string> shown;
    for (const EnterpriseEvidence &item : evidences)
        shown.push_back(item.id + ":" + item.evidenceName.value_or(""));
    return shown;
}

class EvidenceOperations : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        restoreSignedIn();
        // A random folder per test keeps runs from sharing or removing each other's files.
        m_folder = fs::temp_directory_path() / ("evidence-operations-" + randomUUID());
        fs::create_directories(m_folder);
        // The file name has a space and non-ASCII characters, so the multipart filename must carry
        // them.
        file = m_folder / "合同 扫描件.pdf";
        std::ofstream(file) << "%PDF-1.7 test";
    }
    void TearDown() override
    {
        // Folder removal reports errors through an ignored error_code, so a leftover file cannot
        // throw during teardown.
        WorkspaceTest::TearDown();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Publishes straight into the evidence slice, replacing the list without any request.
    void listEvidences(std::vector<EnterpriseEvidence> evidences)
    {
        Access::publish<EnterpriseEvidenceSlice>(
            *workspace, [&](EnterpriseEvidenceSlice &slice) { slice.evidences = std::move(evidences); });
    }

    // The name is sent with its padding and the type is "audio"; no case id by default, and a
    // default stop_token that is never stopped.
    void upload(const std::optional<std::string> &caseID = std::nullopt, std::stop_token stop = {})
    {
        evidence::uploadEvidence(*workspace, file, caseID, "  庭审录音 ", "audio", stop);
    }

    fs::path file;

private:
    fs::path m_folder;
};

TEST_F(EvidenceOperations, AnUploadSendsItsFieldsInNameOrderThenReloadsTheFirstPageAndTheFigures)
{
    listEvidences({listedEvidence("old", "旧")});
    service->on("POST", kEvidenceOperationsUploadPath,
                ScriptedResponse::json(evidenceJSON("new", "新"), 201));
    service->on("GET", kEvidencesPath, ScriptedResponse::json(evidenceOperationsPage({"p1", "p2"})));
    service->on("GET", kStatsPath,
                ScriptedResponse::json({{"cases", 1}, {"evidences", 2}, {"employees", 3}, {"contracts", 4}}));
    // Requests from signing in are dropped so exactly the upload, the list reload and the stats
    // read remain.
    service->clearRequests();

    upload();

    const std::vector<RecordedRequest> requests = service->requests();
    ASSERT_EQ(requests.size(), 3u);
    const std::string &body = requests[0].body;
    // Field order is alphabetical by name; with no case id, case_id is still sent with an empty
    // value, and the name keeps its padding.
    const std::vector<std::string> parts{"name=\"case_id\"\r\n\r\n\r\n",
                                         "name=\"evidence_type\"\r\n\r\naudio\r\n",
                                         "name=\"name\"\r\n\r\n  庭审录音 \r\n", "name=\"file\"; filename="};
    // Each search starts after the previous match, so the parts must appear in exactly this order.
    std::size_t at = 0;
    for (const std::string &part : parts) {
        const std::size_t found = body.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found + part.size();
    }
    EXPECT_EQ(requests[1].path, kEvidencesPath);
    // The reload asks for the first page with 100 items per page.
    EXPECT_EQ(requests[1].rawQuery, "page=1&page_size=100");
    EXPECT_EQ(requests[2].path, kStatsPath);
    // The list is the page as reloaded, even without the new item.
    EXPECT_EQ(evidenceOperationsListed(published<EnterpriseEvidenceSlice>().evidences),
              (std::vector<std::string>{"p1:重载", "p2:重载"}));
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.evidences, 2);
    EXPECT_FALSE(published<EnterpriseStoreStatus>().lastError.has_value());
}

// The upload answers 201, but the list reload fails with 503 while stats still succeed.
TEST_F(EvidenceOperations, AFailedReloadLeavesTheUploadSuccessfulAndShowsInLastError)
{
    listEvidences({listedEvidence("old", "旧")});
    service->on("POST", kEvidenceOperationsUploadPath,
                ScriptedResponse::json(evidenceJSON("new", "新"), 201));
    service->on("GET", kEvidencesPath, ScriptedResponse::json({{"detail", "列表暂不可用"}}, 503));
    service->on("GET", kStatsPath,
                ScriptedResponse::json({{"cases", 1}, {"evidences", 2}, {"employees", 3}, {"contracts", 4}}));

    EXPECT_NO_THROW(upload("case-1"));

    // The earlier list stays, the reload's detail text becomes lastError, and the stats figure of
    // 2 is still applied.
    EXPECT_EQ(evidenceOperationsListed(published<EnterpriseEvidenceSlice>().evidences),
              (std::vector<std::string>{"old:旧"}));
    EXPECT_EQ(published<EnterpriseStoreStatus>().lastError, "列表暂不可用");
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.evidences, 2);
}

// A directory and a symlink to a regular file are both refused by the client before any request or
// transfer starts, and the session is untouched.
TEST_F(EvidenceOperations, AFileTheClientRefusesSendsNothing)
{
    const fs::path regular = file;
    const fs::path link = file.parent_path() / "link.pdf";
    fs::create_symlink(regular, link);
    service->clearRequests();
    // The parent path is the temporary folder itself, so the first case is a directory.
    for (const fs::path &refused : {regular.parent_path(), link}) {
        SCOPED_TRACE(refused.filename().string());
        file = refused;
        EXPECT_TRUE(isFailure<EnterpriseMultipartError>(failureOf([&] { upload(); })));
    }

    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Authenticated);
}

// An upload whose answer arrives after sign-out and a new session must not reload or change the
// new session's list.
TEST_F(EvidenceOperations, AnUploadHeldAcrossANewSessionLeavesTheNewSessionsListAlone)
{
    // A future from std::async waits in its destructor for its task, so it must outlive held to
    // avoid waiting on an answer never released.
    std::future<std::exception_ptr> uploading; // destroyed after the answer is let go
    HeldAnswer held(ScriptedResponse::json(evidenceJSON("new", "新"), 201));
    service->on("POST", kEvidenceOperationsUploadPath, held.handler());
    service->on("GET", kEvidencesPath, ScriptedResponse::json(evidenceOperationsPage({"p1"})));
    // failureOf turns whatever the upload throws into an exception_ptr returned through the
    // future.
    uploading = std::async(std::launch::async, [&] { return failureOf([&] { upload(); }); });
    // Waiting until the POST is recorded ensures the session change below happens while the
    // request is in flight.
    ASSERT_TRUE(
        eventually([&] { return service->requestCount("POST", kEvidenceOperationsUploadPath) == 1; }));

    workspace->signOut();
    Access::beginSession(*workspace, kSecondJTI);
    listEvidences({listedEvidence("n", "新会话")});
    held.release();
    const std::exception_ptr failure = uploading.get();

    // The late 201 is reported as Unauthenticated, the list set for kSecondJTI stays, and no list
    // reload is sent.
    EXPECT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(evidenceOperationsListed(published<EnterpriseEvidenceSlice>().evidences),
              (std::vector<std::string>{"n:新会话"}));
    EXPECT_EQ(service->requestCount("GET", kEvidencesPath), 0u);
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
    EXPECT_EQ(Access::sessionJTI(*workspace), kSecondJTI);
}

// Both rows end the upload without ever releasing the held answer; the loop covers sign-out and a
// caller stop.
TEST_F(EvidenceOperations, AStoppedUploadEndsWhileItsAnswerIsStillHeld)
{
    for (const bool signsOut : {true, false}) {
        SCOPED_TRACE(signsOut ? "signed out" : "the caller stops");
        // startOver and restoreSignedIn reset the workspace so the second row does not see the
        // first row's sign-out.
        startOver();
        restoreSignedIn();
        std::stop_source stop;
        std::future<std::exception_ptr> uploading; // destroyed after the answer is let go
        HeldAnswer held(ScriptedResponse::json(evidenceJSON("new", "新"), 201));
        service->on("POST", kEvidenceOperationsUploadPath, held.handler());
        uploading =
            std::async(std::launch::async, [&] { return failureOf([&] { upload({}, stop.get_token()); }); });
        ASSERT_TRUE(
            eventually([&] { return service->requestCount("POST", kEvidenceOperationsUploadPath) == 1; }));

        if (signsOut)
            workspace->signOut();
        else
            stop.request_stop();
        const std::exception_ptr failure = uploading.get();

        // Sign-out ends the upload as Unauthenticated and leaves the session Anonymous; a stop
        // ends it with CancellationError and keeps it Authenticated.
        if (signsOut)
            EXPECT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Unauthenticated);
        else
            EXPECT_TRUE(isFailure<CancellationError>(failure));
        EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  signsOut ? EnterpriseAuthenticationState::Anonymous
                           : EnterpriseAuthenticationState::Authenticated);
        EXPECT_EQ(service->requestCount("GET", kEvidencesPath), 0u);
    }
}

// The id "a/b" is sent percent-encoded as "a%2Fb". Both local entries with that id are removed
// whatever their names. Afterwards only stats are read, not the list.
TEST_F(EvidenceOperations, ADeleteRemovesEveryMatchAndReloadsNothing)
{
    listEvidences({listedEvidence("a/b", "甲"), listedEvidence("c", "乙"), listedEvidence("a/b", "丙")});
    service->on("DELETE", kEvidencesPath + "/a%2Fb", ScriptedResponse::empty());
    service->on("GET", kStatsPath,
                ScriptedResponse::json({{"cases", 1}, {"evidences", 1}, {"employees", 3}, {"contracts", 4}}));
    service->clearRequests();

    evidence::deleteEvidence(*workspace, listedEvidence("a/b", "甲"));

    const std::vector<RecordedRequest> requests = service->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "DELETE");
    // The DELETE carries an empty JSON object with a JSON content type.
    EXPECT_EQ(requests[0].body, "{}");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[1].path, kStatsPath);
    EXPECT_EQ(evidenceOperationsListed(published<EnterpriseEvidenceSlice>().evidences),
              (std::vector<std::string>{"c:乙"}));
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.evidences, 1);
}

// A 409 becomes the Server case after one request, and the list keeps every entry.
TEST_F(EvidenceOperations, ARefusedOrBadDeleteKeepsTheListAndReadsNoFigures)
{
    listEvidences({listedEvidence("a", "甲"), listedEvidence("..", "点")});
    service->on("DELETE", kEvidencesPath + "/a", ScriptedResponse::json({{"detail", "证据已封存"}}, 409));
    service->clearRequests();

    EXPECT_EQ(
        apiErrorCase(failureOf([&] { evidence::deleteEvidence(*workspace, listedEvidence("a", "甲")); })),
        EnterpriseAPIError::Case::Server);
    EXPECT_EQ(service->requestCount(), 1u);
    // Empty, "." and ".." ids are refused as InvalidResponse before sending, so the count stays at
    // 1.
    for (const std::string &id : {std::string(), std::string("."), std::string("..")}) {
        EXPECT_EQ(
            apiErrorCase(failureOf([&] { evidence::deleteEvidence(*workspace, listedEvidence(id, "")); })),
            EnterpriseAPIError::Case::InvalidResponse);
    }
    EXPECT_EQ(service->requestCount(), 1u);
    EXPECT_EQ(evidenceOperationsListed(published<EnterpriseEvidenceSlice>().evidences),
              (std::vector<std::string>{"a:甲", "..:点"}));
}

// A 401 from either operation signs out: the list is cleared, the session becomes Anonymous, the
// stored session is dropped, and no stats are read.
TEST_F(EvidenceOperations, AnUnauthenticatedAnswerSignsOut)
{
    const std::vector<std::pair<const char *, std::function<void()>>> rows{
        {"upload", [this] { upload(); }},
        {"delete", [this] { evidence::deleteEvidence(*workspace, listedEvidence("a", "甲")); }},
    };
    for (const auto &[what, operation] : rows) {
        SCOPED_TRACE(what);
        startOver();
        restoreSignedIn();
        listEvidences({listedEvidence("a", "甲")});
        // Both routes are scripted in every row, so each operation meets its 401 whichever row
        // runs.
        service->on("POST", kEvidenceOperationsUploadPath,
                    ScriptedResponse::json({{"detail", "expired"}}, 401));
        service->on("DELETE", kEvidencesPath + "/a", ScriptedResponse::json({{"detail", "expired"}}, 401));

        EXPECT_EQ(apiErrorCase(failureOf(operation)), EnterpriseAPIError::Case::Unauthenticated);
        EXPECT_TRUE(published<EnterpriseEvidenceSlice>().evidences.empty());
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Anonymous);
        EXPECT_FALSE(persistence->stored().has_value());
        EXPECT_EQ(service->requestCount("GET", kStatsPath), 0u);
    }
}

} // namespace
} // namespace brannoway::testing
