/*
 * Drives the evidence access flows against a scripted service. A text-access preflight POST
 * decides what happens next. If approved, the original is fetched with its clearance_id. A 428
 * answer leads to one TOTP prompt, a step-up POST and a second preflight carrying the grant. If
 * blocked, the user is asked for a reason, an exception is filed and the run ends pending. The
 * EvidenceAccess fixture builds a signed-in workspace with a downloads folder, and its prompts
 * count their calls. Further tests cover retries with a given clearance, visual clearances owned
 * by the member, the four-download limit and cancellation on sign-out.
 */
#include "Brannoway/evidence/EnterpriseEvidenceAccess.h"

#include "tests/core/client/TransferTestSupport.h"
#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using Case = EnterpriseAPIError::Case;
using EvidenceAccessPermission = EnterpriseVisualDLPPermission;
using nlohmann::json;

// All paths are below kAPI and name evidence "e1", the id every test requests.
const std::string kEvidenceAccessPreflightPath = kAPI + "/evidences/e1/text-access-preflights";
const std::string kStepUpPath = kAPI + "/evidences/e1/text-access-step-up";
const std::string kAccessExceptionsPath = kAPI + "/dlp-exceptions";
const std::string kDownloadPath = kAPI + "/company/evidences/e1/download";
const std::string kPreviewPath = kAPI + "/company/evidences/e1/preview";
const std::string kVisualRequestsPath = kAPI + "/visual-dlp/evidences/e1/requests";
const std::string kTextClearance = "text-clearance-0001";
const std::string kGrant = "grant-0123456789abcdef";

// Starts from the blocked-original fixture and overwrites it to an approved content preflight with
// an empty selection and no findings. purpose lets previews expect case_review.
json approvedPreflightJSON(const std::string &purpose = "court_filing")
{
    json preflight = blockedEvidenceOriginalPreflightJSON();
    preflight.update({{"clearance_id", kTextClearance},
                      {"status", "approved"},
                      {"evidence_id", "e1"},
                      {"representation", "content"},
                      {"purpose", purpose},
                      {"selection", json::object()},
                      {"finding_count", 0},
                      {"finding_types", json::array()}});
    return preflight;
}

// A blocked preflight carries at least one finding; a blocked one with none is rejected as a
// contract break.
json blockedPreflightJSON()
{
    return patched(approvedPreflightJSON(),
                   {{"status", "blocked"}, {"finding_count", 1}, {"finding_types", {"id_number"}}});
}

// The challenge matches what a download asks for (e1, content, court_filing). Changing its purpose
// makes the challenge invalid.
json evidenceAccessChallengeJSON()
{
    return {{"code", "evidence_text_step_up_required"},
            {"message", "请输入动态验证码"},
            {"challenge", "step-up-challenge-0001"},
            {"auth_method", "totp"},
            {"expires_in", 300},
            {"evidence_id", "e1"},
            {"representation", "content"},
            {"purpose", "court_filing"}};
}

// The step-up demand arrives as status 428 with the challenge under "detail".
ScriptedResponse stepUpDemand()
{
    return ScriptedResponse::json({{"detail", evidenceAccessChallengeJSON()}}, 428);
}

// Passing noStore = false drops Cache-Control, so the file may be stored and must be refused.
// Previews need "inline" as the disposition.
ScriptedResponse pdf(const std::string &disposition = "attachment", bool noStore = true)
{
    ScriptedResponse response = ScriptedResponse::text("%PDF-1.7 证据", 200, "application/pdf")
                                    .withHeader("Content-Disposition", disposition + "; filename=\"e1.pdf\"");
    if (noStore)
        response.withHeader("Cache-Control", "private, no-store");
    return response;
}

// A 403 answer whose detail carries the visual clearance code.
ScriptedResponse visualRefusal()
{
    return ScriptedResponse::json(
        {{"detail", {{"code", "visual_dlp_clearance_required"}, {"message", "需要视觉复核许可"}}}}, 403);
}

/// A visual request of the signed-in owner ("user_1") for "e1", approved until far ahead.
EnterpriseVisualDLPRequest approvedVisualRequest(const json &patch = json::object())
{
    // patch is applied over the owner, evidence and expiry defaults, so a row can override any of
    // them.
    return EnterpriseVisualDLPRequest::decode(
        patched(approvedVisualRequestJSON(), patched({{"resource_id", "e1"},
                                                      {"requested_by_user_id", "user_1"},
                                                      {"clearance_expires_at", "2099-01-01T00:00:00Z"}},
                                                     patch)));
}

// Gives readable assertion output even when no failure was raised.
std::string refusedText(const std::exception_ptr &failure)
{
    return failure ? enterpriseFailureDescription(failure) : "no failure";
}

class EvidenceAccess : public WorkspaceTest
{
protected:
    // The refresh handler does nothing, so session refreshes send no requests, and each test
    // starts signed in.
    void SetUp() override
    {
        workspace = EnterpriseWorkspace::create(
            makeStandInClient(service->baseURL(), clientOptions(std::nullopt, downloads.path())),
            persistence);
        Access::setRefreshHandler(*workspace, [](std::stop_token) {});
        restoreSignedIn();
    }

    // The id is passed as given; the workspace call is expected to trim it, as the " e1 " call
    // shows.
    EnterpriseDownloadedFile download(const std::string &id = "e1", std::stop_token stop = {})
    {
        return evidence::downloadEvidence(*workspace, id, totpPrompt(), reasonPrompt(), stop);
    }
    // Returns typedCode unchanged; " 123456\n" reaches the service as "123456", so trimming
    // happens in the flow.
    evidence::RequestTOTP totpPrompt()
    {
        return [this](const EnterpriseEvidenceTextStepUpChallenge &challenge, std::stop_token) {
            ++codePrompts;
            EXPECT_TRUE(challenge.challenge == "step-up-challenge-0001"); // secrets stay out of test output
            return typedCode;
        };
    }
    // A null typedReason stands for the user cancelling, which is signalled by throwing
    // CancellationError. The recorded POST count shows whether an exception was filed before the
    // prompt.
    evidence::RequestExceptionReason reasonPrompt()
    {
        return [this](const EnterpriseEvidenceOriginalPreflight &preflight, std::stop_token) {
            ++reasonPrompts;
            EXPECT_EQ(preflight.status, "blocked");
            exceptionPostsAtPrompt = service->requestCount("POST", kAccessExceptionsPath);
            if (!typedReason)
                throw CancellationError();
            return *typedReason;
        };
    }

    TemporaryFolder downloads;
    std::string typedCode = " 123456\n";
    std::optional<std::string> typedReason = " 需要提交法院作为证据 ";
    int codePrompts = 0;
    int reasonPrompts = 0;
    std::size_t exceptionPostsAtPrompt = 0;
};

TEST_F(EvidenceAccess, AnApprovedPreflightFetchesTheOriginalWithItsClearance)
{
    service->on("POST", kEvidenceAccessPreflightPath, ScriptedResponse::json(approvedPreflightJSON()));
    service->on("GET", kDownloadPath, pdf());
    service->clearRequests();

    // The padded id still leads to the e1 paths.
    const EnterpriseDownloadedFile file = download(" e1 ");

    const std::vector<RecordedRequest> requests = service->requests();
    ASSERT_EQ(requests.size(), 2u);
    // The first attempt sends only representation and purpose, with no grant header, and the fetch
    // carries the clearance in its query.
    EXPECT_EQ(requests[0].json(), (json{{"representation", "content"}, {"purpose", "court_filing"}}));
    EXPECT_FALSE(requests[0].header("X-Step-Up-Grant").has_value());
    EXPECT_EQ(requests[1].rawQuery, "clearance_id=" + kTextClearance);
    EXPECT_EQ(readFile(file.fileURL), "%PDF-1.7 证据");
    // The file stays listed until it is released, so a later sign-out can find it.
    EXPECT_EQ(Access::keptFileIDs(*workspace), std::vector<std::string>{file.id});
    EXPECT_EQ(codePrompts + reasonPrompts, 0);
}

TEST_F(EvidenceAccess, AStepUpPromptsOnceAndRepeatsThePreflightWithTheGrant)
{
    service->onSequence("POST", kEvidenceAccessPreflightPath,
                        {stepUpDemand(), ScriptedResponse::json(approvedPreflightJSON())});
    service->on("POST", kStepUpPath,
                ScriptedResponse::json({{"step_up_grant", kGrant}, {"expires_in", 120}}));
    service->on("GET", kDownloadPath, pdf());
    service->clearRequests();

    const EnterpriseDownloadedFile file = download();

    const std::vector<RecordedRequest> requests = service->requests();
    // The order is preflight, step-up, preflight with the grant, then download.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].path, kStepUpPath);
    EXPECT_TRUE(requests[1].json() == (json{{"challenge", "step-up-challenge-0001"}, {"code", "123456"}}));
    EXPECT_EQ(requests[2].path, kEvidenceAccessPreflightPath);
    EXPECT_TRUE(requests[2].header("X-Step-Up-Grant") == kGrant);
    EXPECT_EQ(requests[3].path + "?" + requests[3].rawQuery,
              kDownloadPath + "?clearance_id=" + kTextClearance);
    EXPECT_EQ(codePrompts, 1);
    evidence::releaseDownloadedFile(*workspace, file);
}

TEST_F(EvidenceAccess, ASecondStepUpDemandOrABadCodeEndsTheRun)
{
    service->on("POST", kEvidenceAccessPreflightPath, stepUpDemand());
    service->on("POST", kStepUpPath,
                ScriptedResponse::json({{"step_up_grant", kGrant}, {"expires_in", 120}}));

    // A second 428 after a grant ends the run with the step-up error after a single prompt and two
    // preflights.
    EXPECT_EQ(apiErrorCase(failureOf([&] { (void)download(); })), Case::EvidenceTextStepUpRequired);
    EXPECT_EQ(codePrompts, 1);
    EXPECT_EQ(service->requestCount("POST", kEvidenceAccessPreflightPath), 2u);

    // After trimming, the code must be exactly six digits; an embedded space, seven digits or five
    // digits are refused locally without any step-up POST.
    for (const std::string code : {"12 345", "1234567", "12345"}) {
        SCOPED_TRACE(code);
        typedCode = code;
        service->clearRequests();
        const std::exception_ptr failure = failureOf([&] { (void)download(); });
        EXPECT_EQ(apiErrorCase(failure), Case::Server);
        EXPECT_EQ(refusedText(failure), "动态验证码必须为 6 位数字");
        EXPECT_EQ(service->requestCount("POST", kStepUpPath), 0u);
    }
    typedCode = "١٢٣٤٥٦"; // digits of another script pass
    service->clearRequests();
    (void)failureOf([&] { (void)download(); });
    EXPECT_EQ(service->requestCount("POST", kStepUpPath), 1u);
}

TEST_F(EvidenceAccess, APreflightOrChallengeThatBreaksItsContractFetchesNothing)
{
    struct Row
    {
        const char *what;
        std::vector<ScriptedResponse> answers;
    };
    // Each row breaks one rule. An approved preflight needs zero findings and a blocked one at
    // least one. The selection must be empty, purpose and evidence must match the request, and the
    // expiry must be readable. A 15-character clearance id is refused while the 19-character
    // kTextClearance passes. A challenge must match the purpose.
    const std::vector<Row> rows{
        {"approved with a finding",
         {ScriptedResponse::json(patched(approvedPreflightJSON(), {{"finding_count", 1}}))}},
        {"blocked with none",
         {ScriptedResponse::json(patched(blockedPreflightJSON(), {{"finding_count", 0}}))}},
        {"a selection key",
         {ScriptedResponse::json(patched(approvedPreflightJSON(), {{"selection", {{"page", 1}}}}))}},
        {"another purpose", {ScriptedResponse::json(approvedPreflightJSON("case_review"))}},
        {"another evidence",
         {ScriptedResponse::json(patched(approvedPreflightJSON(), {{"evidence_id", "e2"}}))}},
        {"an unreadable expiry",
         {ScriptedResponse::json(patched(approvedPreflightJSON(), {{"expires_at", "2026-03-01 08:00"}}))}},
        {"a 15-character clearance",
         {ScriptedResponse::json(patched(approvedPreflightJSON(), {{"clearance_id", "clearance-00015"}}))}},
        {"a challenge for another purpose",
         {ScriptedResponse::json(
             {{"detail", patched(evidenceAccessChallengeJSON(), {{"purpose", "case_review"}})}}, 428)}},
    };
    service->on("GET", kDownloadPath, pdf());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        service->onSequence("POST", kEvidenceAccessPreflightPath, row.answers);
        EXPECT_EQ(apiErrorCase(failureOf([&] { (void)download(); })), Case::InvalidResponse);
    }
    // A broken contract leads to no fetch, no prompt and no transfer left running.
    EXPECT_EQ(service->requestCount("GET", kDownloadPath), 0u);
    EXPECT_EQ(codePrompts + reasonPrompts, 0);
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
}

TEST_F(EvidenceAccess, AFileThatMayBeStoredLeavesNothingOnDisk)
{
    service->on("POST", kEvidenceAccessPreflightPath, ScriptedResponse::json(approvedPreflightJSON()));
    service->on("GET", kDownloadPath, pdf("attachment", false));

    // The refusal also leaves no file in the folder and nothing kept.
    EXPECT_EQ(apiErrorCase(failureOf([&] { (void)download(); })), Case::InvalidResponse);
    EXPECT_TRUE(entries(downloads.path()).empty());
    EXPECT_TRUE(Access::keptFileIDs(*workspace).empty());
}

TEST_F(EvidenceAccess, ABlockedPreflightAsksForTheReasonBeforeFilingAndEndsPending)
{
    service->on("POST", kEvidenceAccessPreflightPath, ScriptedResponse::json(blockedPreflightJSON()));
    service->on(
        "POST", kAccessExceptionsPath,
        ScriptedResponse::json(patched(pendingExceptionJSON(), {{"preflight_event_id", kTextClearance},
                                                                {"exit_key", "evidence_text_access"},
                                                                {"requested_by_actor_id", "user_1"}})));

    // Cancelling at the reason prompt ends with CancellationError and files no exception.
    typedReason.reset();
    EXPECT_TRUE(isFailure<CancellationError>(failureOf([&] { (void)download(); })));
    EXPECT_EQ(service->requestCount("POST", kAccessExceptionsPath), 0u);

    typedReason = " 需要提交法院作为证据 ";
    const std::exception_ptr failure = failureOf([&] { (void)download(); });
    ASSERT_EQ(apiErrorCase(failure), Case::DLPExceptionPending);
    EXPECT_EQ(refusedText(failure),
              "脱敏例外申请 exc-1 已提交，等待另一名有权人员复核；批准后请由原申请人重试。");
    // The zero count at prompt time shows the reason was asked before filing. The filed body
    // carries the trimmed reason and the clearance as the preflight event id.
    EXPECT_EQ(exceptionPostsAtPrompt, 0u);
    EXPECT_EQ(service->lastRequest().json(),
              (json{{"preflight_event_id", kTextClearance}, {"reason", "需要提交法院作为证据"}}));
    EXPECT_EQ(service->requestCount("GET", kDownloadPath), 0u);
}

TEST_F(EvidenceAccess, APreviewAsksForCaseReviewAndAVisualRefusalNamesItsPermissionAndClearance)
{
    service->on("POST", kEvidenceAccessPreflightPath,
                ScriptedResponse::json(approvedPreflightJSON("case_review")));
    // The first preview answer is an attachment and must be refused; the second is a 403 visual
    // refusal.
    service->onSequence("GET", kPreviewPath, {pdf("attachment"), visualRefusal()});
    service->clearRequests();

    EXPECT_EQ(apiErrorCase(failureOf(
                  [&] { (void)evidence::previewEvidence(*workspace, "e1", totpPrompt(), reasonPrompt()); })),
              Case::InvalidResponse)
        << "a preview must come inline";
    EXPECT_EQ(service->requests().front().json(),
              (json{{"representation", "content"}, {"purpose", "case_review"}}));
    try {
        (void)evidence::previewEvidence(*workspace, "e1", totpPrompt(), reasonPrompt());
        ADD_FAILURE() << "refusal not reported";
    } catch (const EnterpriseAPIError &error) {
        // The refusal names its code, message, evidence, the preview permission and the text
        // clearance that was used.
        ASSERT_NE(error.visualAccess(), nullptr);
        EXPECT_EQ(*error.visualAccess(), (EnterpriseEvidenceVisualAccessRequired{
                                             "visual_dlp_clearance_required", "需要视觉复核许可", "e1",
                                             EvidenceAccessPermission::Preview, kTextClearance}));
    }
}

TEST_F(EvidenceAccess, AFirstAttemptNeedsASessionAndAProfileAndSignsOutOnlyOnTheServicesWord)
{
    // Without a profile the run fails before any request and stays signed in; only a 401 from the
    // service signs out.
    Access::setProfile(*workspace, std::nullopt);
    service->clearRequests();
    EXPECT_EQ(apiErrorCase(failureOf([&] { (void)download(); })), Case::Unauthenticated);
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Authenticated);

    Access::setProfile(*workspace, EnterpriseProfile::decode(ownerProfile()));
    service->on("POST", kEvidenceAccessPreflightPath, ScriptedResponse::json({{"detail", "expired"}}, 401));
    EXPECT_EQ(apiErrorCase(failureOf([&] { (void)download(); })), Case::Unauthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
}

TEST_F(EvidenceAccess, RetriesFetchAtOnceWithTheClearanceTheyAreGiven)
{
    service->on("GET", kDownloadPath, pdf());
    service->onSequence("GET", kPreviewPath, {pdf("inline"), visualRefusal()});
    service->clearRequests();

    // Retries skip the preflight and prompts, trim the id and clearance, and fetch at once: three
    // requests in all.
    const EnterpriseDownloadedFile file =
        evidence::retryEvidenceDownload(*workspace, " e1", " " + kTextClearance);
    EXPECT_EQ(service->lastRequest().rawQuery, "clearance_id=" + kTextClearance);
    (void)evidence::retryEvidencePreview(*workspace, "e1", kTextClearance);
    const std::exception_ptr refusal =
        failureOf([&] { (void)evidence::retryEvidencePreview(*workspace, "e1", kTextClearance); });
    ASSERT_EQ(apiErrorCase(refusal), Case::EvidenceVisualAccessRequired);
    EXPECT_EQ(refusedText(refusal), "需要视觉复核许可");
    EXPECT_EQ(service->requestCount("POST", kEvidenceAccessPreflightPath), 0u);
    EXPECT_EQ(service->requestCount(), 3u);

    Access::setProfile(*workspace, std::nullopt);
    // A plain retry succeeds even with no profile loaded.
    EXPECT_NO_THROW((void)evidence::retryEvidenceDownload(*workspace, "e1", kTextClearance))
        << "needs no profile";
    evidence::releaseDownloadedFile(*workspace, file);
}

TEST_F(EvidenceAccess, AVisualRetryNeedsTheMembersOwnApprovedUnexpiredClearanceForThisFetch)
{
    service->on("GET", kDownloadPath, pdf());
    service->clearRequests();
    struct Row
    {
        const char *what;
        EnterpriseVisualDLPRequest request;
    };
    // A visual request must be approved, unexpired, for downloads, for e1 and made by the
    // signed-in member. Any other request is refused locally with no request sent.
    const std::vector<Row> refused{
        {"expired", approvedVisualRequest({{"clearance_expires_at", "2020-01-01T00:00:00Z"}})},
        {"for previews", approvedVisualRequest({{"permission", "preview"}})},
        {"for another evidence", approvedVisualRequest({{"resource_id", "e2"}})},
        {"of another member", approvedVisualRequest({{"requested_by_user_id", "user_2"}})},
        {"pending", EnterpriseVisualDLPRequest::decode(patched(
                        visualRequestJSON(), {{"resource_id", "e1"}, {"requested_by_user_id", "user_1"}}))},
    };
    for (const Row &row : refused) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(apiErrorCase(failureOf([&] {
                      (void)evidence::retryEvidenceDownload(*workspace, "e1", kTextClearance, row.request);
                  })),
                  Case::InvalidResponse);
    }
    EXPECT_EQ(service->requestCount(), 0u);

    (void)evidence::retryEvidenceDownload(*workspace, "e1", kTextClearance, approvedVisualRequest());
    // An accepted visual request adds its id as visual_clearance_id after the text clearance.
    EXPECT_EQ(service->lastRequest().rawQuery,
              "clearance_id=" + kTextClearance + "&visual_clearance_id=vr-1");

    // With a visual request, a missing profile means ownership cannot be checked, so it is refused
    // locally and the count stays 1.
    Access::setProfile(*workspace, std::nullopt);
    EXPECT_EQ(apiErrorCase(failureOf([&] {
                  (void)evidence::retryEvidenceDownload(*workspace, "e1", kTextClearance,
                                                        approvedVisualRequest());
              })),
              Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 1u);
}

TEST_F(EvidenceAccess, VisualClearanceRequestsAreTheMembersOwn)
{
    // mine belongs to user_1, theirs to user_2. Each POST and GET returns mine first and theirs
    // second, and theirs must be refused.
    const json mine =
        patched(visualRequestJSON(), {{"resource_id", "e1"}, {"requested_by_user_id", "user_1"}});
    const json theirs = patched(mine, {{"requested_by_user_id", "user_2"}});
    service->onSequence("POST", kVisualRequestsPath,
                        {ScriptedResponse::json(mine), ScriptedResponse::json(theirs)});
    service->onSequence(
        "GET", kVisualRequestsPath,
        {ScriptedResponse::json(json::array({mine})), ScriptedResponse::json(json::array({theirs}))});
    service->on("POST", kAPI + "/visual-dlp/requests/vr-1/revoke",
                ScriptedResponse::json(patched(mine, {{"status", "revoked"}, {"revision", 2}})));
    service->clearRequests();

    EXPECT_EQ(
        evidence::requestEvidenceVisualClearance(*workspace, "e1", EvidenceAccessPermission::Download).id,
        "vr-1");
    EXPECT_EQ(service->lastRequest().json(), (json{{"permission", "download"}}));
    expectAPIError(
        [&] {
            (void)evidence::requestEvidenceVisualClearance(*workspace, "e1",
                                                           EvidenceAccessPermission::Download);
        },
        Case::InvalidResponse);
    const EnterpriseVisualDLPRequest refreshed =
        evidence::refreshEvidenceVisualClearance(*workspace, "e1", EvidenceAccessPermission::Download);
    // A refresh lists at most one request for the given permission.
    EXPECT_EQ(service->lastRequest().rawQuery, "permission=download&limit=1");
    expectAPIError(
        [&] {
            (void)evidence::refreshEvidenceVisualClearance(*workspace, "e1",
                                                           EvidenceAccessPermission::Download);
        },
        Case::InvalidResponse);
    EXPECT_EQ(evidence::revokeEvidenceVisualClearance(*workspace, refreshed).status,
              EnterpriseVisualDLPStatus::Revoked);
    // Two POSTs, two GETs and one revoke make five requests.
    EXPECT_EQ(service->requestCount(), 5u);

    // Revoking a rejected request or one made by another member is refused locally.
    EnterpriseVisualDLPRequest rejected = refreshed;
    rejected.status = EnterpriseVisualDLPStatus::Rejected;
    expectAPIError([&] { (void)evidence::revokeEvidenceVisualClearance(*workspace, rejected); },
                   Case::InvalidResponse);
    expectAPIError(
        [&] {
            (void)evidence::revokeEvidenceVisualClearance(*workspace,
                                                          EnterpriseVisualDLPRequest::decode(theirs));
        },
        Case::InvalidResponse);
    // Without a profile, a new request fails as Unauthenticated and a revoke as InvalidResponse.
    // No request is sent and the session is not signed out.
    Access::setProfile(*workspace, std::nullopt);
    expectAPIError(
        [&] {
            (void)evidence::requestEvidenceVisualClearance(*workspace, "e1",
                                                           EvidenceAccessPermission::Download);
        },
        Case::Unauthenticated);
    expectAPIError([&] { (void)evidence::revokeEvidenceVisualClearance(*workspace, refreshed); },
                   Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 5u);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Authenticated);
}

TEST_F(EvidenceAccess, AFifthDownloadFailsAtOnceWhetherFirstAttemptOrRetry)
{
    std::vector<std::future<std::exception_ptr>> running; // destroyed after the answer is let go
    // HeldAnswer keeps every download answer waiting until release, so the four alternating first
    // attempts and retries are all in flight together.
    HeldAnswer held(pdf());
    service->on("POST", kEvidenceAccessPreflightPath, ScriptedResponse::json(approvedPreflightJSON()));
    service->on("GET", kDownloadPath, held.handler());
    for (int i = 0; i < 4; ++i) {
        running.push_back(std::async(std::launch::async, [&, i] {
            return failureOf([&] {
                const EnterpriseDownloadedFile file =
                    i % 2 == 0 ? download()
                               : evidence::retryEvidenceDownload(*workspace, "e1", kTextClearance);
                evidence::releaseDownloadedFile(*workspace, file);
            });
        }));
    }
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kDownloadPath) == 4; }));

    // A fifth download fails before any request, even before a first attempt's preflight, whether
    // it is a first attempt or a retry.
    for (const bool retry : {false, true}) {
        service->clearRequests();
        const std::exception_ptr failure = failureOf([&] {
            (void)(retry ? evidence::retryEvidenceDownload(*workspace, "e1", kTextClearance) : download());
        });
        EXPECT_EQ(refusedText(failure), "同时下载最多 4 个文件，请等待当前下载完成。");
        EXPECT_EQ(service->requestCount(), 0u);
    }
    // Once released, all four finish and release their files, leaving the folder empty.
    held.release();
    for (auto &download : running)
        EXPECT_EQ(download.get(), nullptr);
    EXPECT_TRUE(entries(downloads.path()).empty());
}

TEST_F(EvidenceAccess, ASignOutDuringADownloadRemovesItsFolder)
{
    std::future<std::exception_ptr> downloading; // destroyed after the answer is let go
    HeldAnswer held(pdf());
    service->on("POST", kEvidenceAccessPreflightPath, ScriptedResponse::json(approvedPreflightJSON()));
    service->on("GET", kDownloadPath, held.handler());
    downloading = std::async(std::launch::async, [&] { return failureOf([&] { (void)download(); }); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kDownloadPath) == 1; }));

    // Signing out while the answer is held cancels the download, removes its folder and leaves no
    // transfer running.
    workspace->signOut();
    const std::exception_ptr failure = downloading.get();

    EXPECT_TRUE(isFailure<CancellationError>(failure)) << refusedText(failure);
    EXPECT_TRUE(entries(downloads.path()).empty());
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
}

} // namespace
} // namespace brannoway::testing
