#include "Brannoway/dlp/EnterpriseVisualDLPCalls.h"
#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::approvedVisualRequestJSON;
using testing::expectAPIError;
using testing::kTestSessionJTI;
using testing::makeStandInClient;
using testing::ScriptedResponse;
using testing::StandInService;
using testing::visualRequestJSON;

constexpr auto kDownload = EnterpriseVisualDLPPermission::Download;
constexpr const char *kRequestsPath = "/api/v1/visual-dlp/evidences/ev-1/requests";

nlohmann::json with(nlohmann::json json, const nlohmann::json &changes)
{
    for (const auto &item : changes.items())
        json[item.key()] = item.value();
    return json;
}

TEST(VisualDLPRequestCall, PostsThePermissionForTheTrimmedEvidence)
{
    StandInService service;
    service.on("POST", kRequestsPath, ScriptedResponse::json(visualRequestJSON()));
    const EnterpriseAPIClient client = makeStandInClient(service);

    const EnterpriseVisualDLPRequest request =
        requestEvidenceVisualClearance(client, "  ev-1 ", kDownload, kTestSessionJTI);
    EXPECT_EQ(request.id, "vr-1");
    const testing::RecordedRequest sent = service.lastRequest();
    EXPECT_EQ(sent.json(), (nlohmann::json{{"permission", "download"}}));
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.header("Idempotency-Key"), std::nullopt);
}

TEST(VisualDLPRequestCall, RefusesAnswersAboutSomethingElse)
{
    StandInService service;
    service.onSequence("POST", kRequestsPath,
                       {ScriptedResponse::json(with(visualRequestJSON(), {{"resource_id", "ev-2"}})),
                        ScriptedResponse::json(with(visualRequestJSON(), {{"permission", "preview"}})),
                        ScriptedResponse::text("", 201)});
    const EnterpriseAPIClient client = makeStandInClient(service);
    for (int i = 0; i < 3; ++i)
        expectAPIError(
            [&] { (void)requestEvidenceVisualClearance(client, "ev-1", kDownload, kTestSessionJTI); },
            EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 3U);

    for (const char *bad : {"", "   ", "ev/1", "..", "ev 1"})
        expectAPIError([&] { (void)requestEvidenceVisualClearance(client, bad, kDownload, kTestSessionJTI); },
                       EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 3U);
}

TEST(VisualDLPRequestCall, EncodesAnIdentifierOfAnotherScriptAsOneSegment)
{
    StandInService service;
    const auto answer = ScriptedResponse::json(with(visualRequestJSON(), {{"resource_id", "证据:1"}}));
    service.on("POST", "/api/v1/visual-dlp/evidences/%E8%AF%81%E6%8D%AE%3A1/requests", answer);
    const EnterpriseAPIClient client = makeStandInClient(service);
    EXPECT_EQ(requestEvidenceVisualClearance(client, "证据:1", kDownload, kTestSessionJTI).resourceID,
              "证据:1");
}

TEST(VisualDLPRefreshCall, TakesTheFirstOfTheLatestRequests)
{
    StandInService service;
    const nlohmann::json second = with(visualRequestJSON(), {{"id", "vr-0"}, {"status", "rejected"}});
    service.onSequence("GET", kRequestsPath,
                       {ScriptedResponse::json(nlohmann::json::array({approvedVisualRequestJSON(), second})),
                        ScriptedResponse::json(nlohmann::json::array()),
                        ScriptedResponse::json(nlohmann::json::array(
                            {with(visualRequestJSON(), {{"permission", "preview"}}), visualRequestJSON()}))});
    const EnterpriseAPIClient client = makeStandInClient(service);

    const EnterpriseVisualDLPRequest latest =
        refreshEvidenceVisualClearance(client, "ev-1", kDownload, kTestSessionJTI);
    EXPECT_EQ(latest.id, "vr-1");
    EXPECT_EQ(latest.status, EnterpriseVisualDLPStatus::Approved);
    EXPECT_EQ(service.lastRequest().rawQuery, "permission=download&limit=1");

    expectAPIError([&] { (void)refreshEvidenceVisualClearance(client, "ev-1", kDownload, kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);
    expectAPIError([&] { (void)refreshEvidenceVisualClearance(client, "ev-1", kDownload, kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);
}

TEST(VisualDLPRevokeCall, RevokesOnlyWhatIsStillOpen)
{
    StandInService service;
    const std::string path = "/api/v1/visual-dlp/requests/vr-1/revoke";
    service.onSequence(
        "POST", path,
        {ScriptedResponse::json(with(approvedVisualRequestJSON(), {{"status", "revoked"}})),
         ScriptedResponse::json(approvedVisualRequestJSON()),
         ScriptedResponse::json(with(visualRequestJSON(), {{"status", "revoked"}, {"id", "vr-2"}}))});
    const EnterpriseAPIClient client = makeStandInClient(service);
    const EnterpriseVisualDLPRequest approved =
        EnterpriseVisualDLPRequest::decode(approvedVisualRequestJSON());

    EXPECT_EQ(revokeEvidenceVisualClearance(client, approved, kTestSessionJTI).status,
              EnterpriseVisualDLPStatus::Revoked);
    const testing::RecordedRequest sent = service.lastRequest();
    EXPECT_TRUE(sent.body.empty());
    EXPECT_EQ(sent.header("Content-Type"), std::nullopt);
    EXPECT_EQ(sent.header("Accept"), "application/json");

    // Still approved, or another request: not a revocation of this one.
    for (int i = 0; i < 2; ++i)
        expectAPIError([&] { (void)revokeEvidenceVisualClearance(client, approved, kTestSessionJTI); },
                       EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 3U);

    for (const EnterpriseVisualDLPStatus closed :
         {EnterpriseVisualDLPStatus::Rejected, EnterpriseVisualDLPStatus::Revoked,
          EnterpriseVisualDLPStatus::Expired}) {
        EnterpriseVisualDLPRequest request = approved;
        request.status = closed;
        expectAPIError([&] { (void)revokeEvidenceVisualClearance(client, request, kTestSessionJTI); },
                       EnterpriseAPIError::Case::InvalidResponse);
    }
    EXPECT_EQ(service.requestCount(), 3U);
}

TEST(VisualDLPRetryCall, SendsBothClearancesAndNamesWhatIsStillMissing)
{
    using namespace std::chrono;
    StandInService service;
    const std::string route = "/api/v1/company/evidences/ev-1/download";
    const nlohmann::json refusal = {
        {"detail", {{"code", "visual_dlp_clearance_required"}, {"message", "仍需视觉许可"}}}};
    service.onSequence("GET", route,
                       {ScriptedResponse::text("%PDF-1.7", 200, "application/pdf")
                            .withHeader("Content-Disposition", "attachment; filename=\"ev.pdf\"")
                            .withHeader("Cache-Control", "no-store"),
                        ScriptedResponse::json(refusal, 403)});
    const EnterpriseAPIClient client = makeStandInClient(service);
    const auto request = EnterpriseVisualDLPRequest::decode(approvedVisualRequestJSON());
    const EnterpriseDate before = EnterpriseDate{sys_days{2026y / March / 1} + hours{9}};
    const EnterpriseDate after = EnterpriseDate{sys_days{2026y / March / 1} + hours{10} + seconds{1}};

    EnterpriseDownloadedFile file =
        retryEvidenceVisualAccess(client, "ev-1", kDownload, "tc-1", request, before, kTestSessionJTI);
    EXPECT_EQ(service.lastRequest().rawQuery, "clearance_id=tc-1&visual_clearance_id=vr-1");
    file.cleanup();

    try {
        (void)retryEvidenceVisualAccess(client, "ev-1", kDownload, " tc-1 ", request, before,
                                        kTestSessionJTI);
        ADD_FAILURE() << "second refusal not reported";
    } catch (const EnterpriseAPIError &error) {
        ASSERT_NE(error.visualAccess(), nullptr);
        EXPECT_EQ(*error.visualAccess(),
                  (EnterpriseEvidenceVisualAccessRequired{"visual_dlp_clearance_required", "仍需视觉许可",
                                                          "ev-1", kDownload, "tc-1"}));
    }
    const auto sent = service.requestCount();
    expectAPIError(
        [&] {
            (void)retryEvidenceVisualAccess(client, "ev-1", kDownload, "tc-1", request, after,
                                            kTestSessionJTI);
        },
        EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), sent);
}

} // namespace
} // namespace brannoway
