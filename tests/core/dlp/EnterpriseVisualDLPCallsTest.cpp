/*
 * Tests the visual DLP calls that request, refresh and revoke a clearance on an evidence. The
 * request call trims the evidence id, percent-encodes it as one path segment and posts the
 * permission. It refuses answers about another resource or permission, an empty body, and a
 * malformed id, the last without sending. Refresh sends a GET with permission and limit=1 and
 * judges only the first listed request. Revoke posts no body and accepts only a revoked answer for
 * the same id. It refuses a request that is already closed without sending anything.
 */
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

// Returns a copy of json with each top-level key in changes overwritten or added.
nlohmann::json visualDLPCallsWith(nlohmann::json json, const nlohmann::json &changes)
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

    // The padded id "  ev-1 " must be trimmed to reach kRequestsPath and to match the answer's
    // resource id.
    const EnterpriseVisualDLPRequest request =
        requestEvidenceVisualClearance(client, "  ev-1 ", kDownload, kTestSessionJTI);
    EXPECT_EQ(request.id, "vr-1");
    const testing::RecordedRequest sent = service.lastRequest();
    EXPECT_EQ(sent.json(), (nlohmann::json{{"permission", "download"}}));
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    // The body is JSON with only the permission, and no Idempotency-Key is sent.
    EXPECT_EQ(sent.header("Idempotency-Key"), std::nullopt);
}

TEST(VisualDLPRequestCall, RefusesAnswersAboutSomethingElse)
{
    StandInService service;
    // Three answers in order: another resource id, another permission, and an empty 201 body. Each
    // one reaches the service and each is refused.
    service.onSequence(
        "POST", kRequestsPath,
        {ScriptedResponse::json(visualDLPCallsWith(visualRequestJSON(), {{"resource_id", "ev-2"}})),
         ScriptedResponse::json(visualDLPCallsWith(visualRequestJSON(), {{"permission", "preview"}})),
         ScriptedResponse::text("", 201)});
    const EnterpriseAPIClient client = makeStandInClient(service);
    for (int i = 0; i < 3; ++i)
        expectAPIError(
            [&] { (void)requestEvidenceVisualClearance(client, "ev-1", kDownload, kTestSessionJTI); },
            EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 3U);

    // Empty, whitespace-only, slash, "..", and inner-space ids are refused before sending, so the
    // count stays at 3.
    for (const char *bad : {"", "   ", "ev/1", "..", "ev 1"})
        expectAPIError([&] { (void)requestEvidenceVisualClearance(client, bad, kDownload, kTestSessionJTI); },
                       EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 3U);
}

TEST(VisualDLPRequestCall, EncodesAnIdentifierOfAnotherScriptAsOneSegment)
{
    StandInService service;
    const auto answer =
        ScriptedResponse::json(visualDLPCallsWith(visualRequestJSON(), {{"resource_id", "证据:1"}}));
    // The colon becomes %3A and each UTF-8 byte of the other characters is percent-encoded, so the
    // id stays one segment; the decoded answer keeps the id as given.
    service.on("POST", "/api/v1/visual-dlp/evidences/%E8%AF%81%E6%8D%AE%3A1/requests", answer);
    const EnterpriseAPIClient client = makeStandInClient(service);
    EXPECT_EQ(requestEvidenceVisualClearance(client, "证据:1", kDownload, kTestSessionJTI).resourceID,
              "证据:1");
}

TEST(VisualDLPRefreshCall, TakesTheFirstOfTheLatestRequests)
{
    StandInService service;
    const nlohmann::json second =
        visualDLPCallsWith(visualRequestJSON(), {{"id", "vr-0"}, {"status", "rejected"}});
    // The first list has approved vr-1 ahead of rejected vr-0, and the first entry is taken. The
    // second list is empty and is refused. The third starts with a preview request and is refused
    // even though its second entry matches, so only the first element is judged.
    service.onSequence(
        "GET", kRequestsPath,
        {ScriptedResponse::json(nlohmann::json::array({approvedVisualRequestJSON(), second})),
         ScriptedResponse::json(nlohmann::json::array()),
         ScriptedResponse::json(nlohmann::json::array(
             {visualDLPCallsWith(visualRequestJSON(), {{"permission", "preview"}}), visualRequestJSON()}))});
    const EnterpriseAPIClient client = makeStandInClient(service);

    const EnterpriseVisualDLPRequest latest =
        refreshEvidenceVisualClearance(client, "ev-1", kDownload, kTestSessionJTI);
    EXPECT_EQ(latest.id, "vr-1");
    EXPECT_EQ(latest.status, EnterpriseVisualDLPStatus::Approved);
    // The query carries the permission first, then limit=1.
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
    // Three revoke answers in order: a revoked vr-1, a still-approved vr-1, and a revoked request
    // with another id.
    service.onSequence(
        "POST", path,
        {ScriptedResponse::json(visualDLPCallsWith(approvedVisualRequestJSON(), {{"status", "revoked"}})),
         ScriptedResponse::json(approvedVisualRequestJSON()),
         ScriptedResponse::json(
             visualDLPCallsWith(visualRequestJSON(), {{"status", "revoked"}, {"id", "vr-2"}}))});
    const EnterpriseAPIClient client = makeStandInClient(service);
    const EnterpriseVisualDLPRequest approved =
        EnterpriseVisualDLPRequest::decode(approvedVisualRequestJSON());

    EXPECT_EQ(revokeEvidenceVisualClearance(client, approved, kTestSessionJTI).status,
              EnterpriseVisualDLPStatus::Revoked);
    const testing::RecordedRequest sent = service.lastRequest();
    // Revoke posts an empty body with no Content-Type, but still asks for JSON.
    EXPECT_TRUE(sent.body.empty());
    EXPECT_EQ(sent.header("Content-Type"), std::nullopt);
    EXPECT_EQ(sent.header("Accept"), "application/json");

    // Still approved, or another request: not a revocation of this one.
    for (int i = 0; i < 2; ++i)
        expectAPIError([&] { (void)revokeEvidenceVisualClearance(client, approved, kTestSessionJTI); },
                       EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 3U);

    // Changing the local copy to a closed status is enough for the call to refuse before sending,
    // so the count stays at 3.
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

} // namespace
} // namespace brannoway
