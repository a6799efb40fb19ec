/*
 * Exercises retryEvidenceVisualAccess against a scripted service that serves a PDF download first
 * and a visual-DLP refusal second. The same client and approved visual request are reused across
 * three calls. The first call checks that both clearance ids go into the query. The second checks
 * how a padded clearance id is reported back. The third checks that a later time is refused
 * locally.
 */
#include "Brannoway/evidence/EnterpriseEvidenceCalls.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace brannoway {
namespace {

using testing::approvedVisualRequestJSON;
using testing::expectAPIError;
using testing::kTestSessionJTI;
using testing::makeStandInClient;
using testing::ScriptedResponse;
using testing::StandInService;

// Every call and the expected refusal use the Download permission, so the error's permission field
// can be compared directly.
constexpr auto kEvidenceCallsDownload = EnterpriseVisualDLPPermission::Download;

TEST(VisualDLPRetryCall, SendsBothClearancesAndNamesWhatIsStillMissing)
{
    using namespace std::chrono;
    StandInService service;
    const std::string route = "/api/v1/company/evidences/ev-1/download";
    const nlohmann::json refusal = {
        {"detail", {{"code", "visual_dlp_clearance_required"}, {"message", "仍需视觉许可"}}}};
    // onSequence serves these answers in order, so the first call gets the PDF and the second gets
    // the 403 refusal.
    service.onSequence("GET", route,
                       {ScriptedResponse::text("%PDF-1.7", 200, "application/pdf")
                            .withHeader("Content-Disposition", "attachment; filename=\"ev.pdf\"")
                            .withHeader("Cache-Control", "no-store"),
                        ScriptedResponse::json(refusal, 403)});
    const EnterpriseAPIClient client = makeStandInClient(service);
    const auto request = EnterpriseVisualDLPRequest::decode(approvedVisualRequestJSON());
    // The two times are one hour and one second apart, and only the approved request decides how
    // they are treated.
    const EnterpriseDate before = EnterpriseDate{sys_days{2026y / March / 1} + hours{9}};
    const EnterpriseDate after = EnterpriseDate{sys_days{2026y / March / 1} + hours{10} + seconds{1}};

    EnterpriseDownloadedFile file = retryEvidenceVisualAccess(client, "ev-1", kEvidenceCallsDownload, "tc-1",
                                                              request, before, kTestSessionJTI);
    // The clearance id tc-1 comes from the call and vr-1 from the approved request; both travel in
    // the query string.
    EXPECT_EQ(service.lastRequest().rawQuery, "clearance_id=tc-1&visual_clearance_id=vr-1");
    file.cleanup();

    // The clearance is padded here, yet the reported refusal carries the trimmed "tc-1" along with
    // the server's code and message.
    try {
        (void)retryEvidenceVisualAccess(client, "ev-1", kEvidenceCallsDownload, " tc-1 ", request, before,
                                        kTestSessionJTI);
        ADD_FAILURE() << "second refusal not reported";
    } catch (const EnterpriseAPIError &error) {
        ASSERT_NE(error.visualAccess(), nullptr);
        EXPECT_EQ(*error.visualAccess(),
                  (EnterpriseEvidenceVisualAccessRequired{"visual_dlp_clearance_required", "仍需视觉许可",
                                                          "ev-1", kEvidenceCallsDownload, "tc-1"}));
    }
    // The count is taken before the call so the check below proves no request went out.
    const auto sent = service.requestCount();
    // With the later time the call ends in InvalidResponse before anything is sent.
    expectAPIError(
        [&] {
            (void)retryEvidenceVisualAccess(client, "ev-1", kEvidenceCallsDownload, "tc-1", request, after,
                                            kTestSessionJTI);
        },
        EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), sent);
}

} // namespace
} // namespace brannoway
