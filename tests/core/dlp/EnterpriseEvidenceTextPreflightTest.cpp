/*
 * Tests sendEvidenceTextPreflight against a scripted service. A grant of valid length and
 * characters is sent once and unchanged in X-Step-Up-Grant, with the JSON body and no
 * Idempotency-Key, and the header is left out when no grant is given. A malformed grant is refused
 * before any request is made. A 428 answer whose detail holds a challenge becomes
 * EvidenceTextStepUpRequired, and an empty 200 body becomes InvalidResponse.
 */
#include "Brannoway/dlp/EnterpriseEvidenceTextPreflight.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/dlp/EnterpriseEvidenceStepUp.h"
#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::expectAPIError;
using testing::kTestSessionJTI;
using testing::makeStandInClient;
using testing::ScriptedResponse;
using testing::StandInService;

// The client is given the path without the /api/v1 prefix that the service sees in kServedPath.
constexpr const char *kPreflightPath = "/company/evidences/ev-1/text-access/preflight";
constexpr const char *kServedPath = "/api/v1/company/evidences/ev-1/text-access/preflight";

const EnterpriseEvidenceTextPreflightRequest kBody{"original_text", "case_review"};

// Fixes the path, body and session JTI, so only the grant varies between calls.
EnterpriseEvidenceOriginalPreflight sendPreflight(const EnterpriseAPIClient &client,
                                                  std::optional<std::string> grant)
{
    return sendEvidenceTextPreflight<EnterpriseEvidenceOriginalPreflight>(client, kPreflightPath, kBody,
                                                                          std::move(grant), kTestSessionJTI);
}

TEST(EvidenceTextPreflight, SendsAValidGrantUnchangedAndNothingElse)
{
    StandInService service;
    nlohmann::json approved = testing::blockedEvidenceOriginalPreflightJSON();
    approved["status"] = "approved";
    approved["finding_count"] = 0;
    service.on("POST", kServedPath, ScriptedResponse::json(approved));
    const EnterpriseAPIClient client = makeStandInClient(service);

    // 16 and 256 are the accepted edge lengths; 15 and 257 are refused in the next test.
    for (const std::size_t length : {std::size_t{16}, std::size_t{256}}) {
        SCOPED_TRACE(length);
        const std::string grant(length, 'g');
        const EnterpriseEvidenceOriginalPreflight answer = sendPreflight(client, grant);
        EXPECT_EQ(answer.status, "approved");
        // An approved preflight is no ground for an exception.
        expectAPIError([&] { (void)answer.validatedDLPBinding(); },
                       EnterpriseAPIError::Case::InvalidResponse);

        const testing::RecordedRequest request = service.lastRequest();
        // header returns an optional, so it is compared with == inside EXPECT_TRUE.
        EXPECT_TRUE(request.header("X-Step-Up-Grant") == grant);
        // Exactly one header, not a repeated one.
        EXPECT_EQ(request.headerCount("X-Step-Up-Grant"), 1U);
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.json(),
                  (nlohmann::json{{"representation", "original_text"}, {"purpose", "case_review"}}));
        EXPECT_EQ(request.header("Idempotency-Key"), std::nullopt);
    }

    (void)sendPreflight(client, std::nullopt);
    EXPECT_EQ(service.lastRequest().header("X-Step-Up-Grant"), std::nullopt);
}

TEST(EvidenceTextPreflight, RefusesAMalformedGrantBeforeSending)
{
    StandInService service;
    const EnterpriseAPIClient client = makeStandInClient(service);
    // Refused grants: 15 characters, 257 characters, a trailing space, and an embedded tab.
    const std::vector<std::string> grants{std::string(15, 'g'), std::string(257, 'g'),
                                          std::string(20, 'g') + " ", "grant-with\ttab-0123456789"};
    for (const std::string &grant : grants)
        expectAPIError([&] { (void)sendPreflight(client, grant); },
                       EnterpriseAPIError::Case::InvalidResponse);
    // No request may reach the service for any of them.
    EXPECT_EQ(service.requestCount(), 0U);
}

TEST(EvidenceTextPreflight, AnswersThatAreNotAPreflight)
{
    StandInService service;
    const nlohmann::json challenge{{"code", "step_up_required"},
                                   {"message", "请完成二次验证。"},
                                   {"challenge", "chal-1"},
                                   {"auth_method", "totp"},
                                   {"expires_in", 300},
                                   {"evidence_id", "ev-1"},
                                   {"representation", "original_text"},
                                   {"purpose", "case_review"}};
    // onSequence serves its answers in call order: first a 428 with the challenge under "detail",
    // then an empty 200 body.
    service.onSequence(
        "POST", kServedPath,
        {ScriptedResponse::json({{"detail", challenge}}, 428), ScriptedResponse::text("", 200)});
    const EnterpriseAPIClient client = makeStandInClient(service);

    // try/catch lets the test read the challenge from the error; ADD_FAILURE reports a call that
    // did not throw.
    try {
        (void)sendPreflight(client, std::nullopt);
        ADD_FAILURE() << "no step-up demanded";
    } catch (const EnterpriseAPIError &error) {
        ASSERT_EQ(error.kind(), EnterpriseAPIError::Case::EvidenceTextStepUpRequired);
        EXPECT_EQ(error.stepUpChallenge()->challenge, "chal-1");
    }
    expectAPIError([&] { (void)sendPreflight(client, std::nullopt); },
                   EnterpriseAPIError::Case::InvalidResponse);
}

} // namespace
} // namespace brannoway
