/*
 * Checks the two review calls against a scripted HTTP service. contractPracticeProfile sends a GET
 * to the current-profile path and decodes the answer, and contractAnalysis POSTs an encoded review
 * request to the contract's analyze path and decodes the analysis. The fixture class gives each
 * test a fresh service, a client aimed at that service's base URL, and a request builder fed by
 * the base profile. Tests register scripted answers before calling, then read the last captured
 * request to check its method, headers and body.
 */
#include "Brannoway/contractreview/EnterpriseContractReviewCalls.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "ContractReviewFixtures.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using testing::contractFixture;
using testing::makeStandInClient;
using testing::refusedAsInvalid;
using testing::ScriptedResponse;
using testing::StandInService;

// Sent as the session header value, which the tests expect to arrive unchanged.
constexpr const char *kReviewCallsSession = "session-0123456789abcdef";
constexpr const char *kProfilePath = "/api/v1/qa/practice-profile/current";

class EnterpriseContractReviewCallsTest : public ::testing::Test
{
protected:
    StandInService service;
    // Members are initialised in declaration order, so service exists before its base URL is read
    // here.
    EnterpriseAPIClient client = makeStandInClient(service.baseURL());

    static ScriptedResponse answer(std::string body)
    {
        // Every scripted success uses status 200 and a JSON content type, so refusals come only
        // from the body.
        return ScriptedResponse::text(std::move(body), 200, "application/json");
    }

    [[nodiscard]] EnterpriseContractReviewRequest request(std::string_view contractID = "ct-1001") const
    {
        // Contract version 3 and the base profile give the body that the analysis tests compare
        // against.
        return EnterpriseContractReviewRequest::make(
            contractID, 3, "买卖合同", EnterpriseContractReviewStance::PartyA,
            EnterpriseContractPracticeProfile::decode(contractFixture("profiles.json").at("base")));
    }
};

TEST_F(EnterpriseContractReviewCallsTest, FetchesThePracticeProfile)
{
    const nlohmann::json body = contractFixture("profiles.json").at("base");
    service.on("GET", kProfilePath, answer(body.dump()));
    const EnterpriseContractPracticeProfile profile = contractPracticeProfile(client, kReviewCallsSession);
    // Compared with a direct decode of the same body, so the call adds no transformation of its
    // own.
    EXPECT_EQ(profile, EnterpriseContractPracticeProfile::decode(body));

    const auto sent = service.lastRequest();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.header("Accept"), "application/json");
    EXPECT_EQ(sent.header("X-Mirandel-Session-JTI"), kReviewCallsSession);
    // A GET sends no body and therefore no Content-Type header.
    EXPECT_FALSE(sent.header("Content-Type").has_value());
    EXPECT_TRUE(sent.body.empty());
}

TEST_F(EnterpriseContractReviewCallsTest, ProfileAnswerPassesTheWireDecoderFirst)
{
    // The three answers serve the three calls below in order: 1.0 is refused although its value
    // equals 1, the integer form succeeds, and an empty body is refused instead of being read as
    // null.
    service.onSequence("GET", kProfilePath,
                       {answer(R"({"state_sequence":1.0,"history_count":0,"effective":null})"),
                        answer(R"({"state_sequence":1,"history_count":0,"effective":null})"), answer("")});
    EXPECT_TRUE(refusedAsInvalid([&] { (void)contractPracticeProfile(client, kReviewCallsSession); }));
    EXPECT_EQ(contractPracticeProfile(client, kReviewCallsSession).stateSequence, 1);
    EXPECT_TRUE(refusedAsInvalid([&] { (void)contractPracticeProfile(client, kReviewCallsSession); }))
        << "an empty answer";
}

TEST_F(EnterpriseContractReviewCallsTest, ProfileDigestMismatchFails)
{
    nlohmann::json body = contractFixture("profiles.json").at("base");
    // Changing a fact without resealing leaves the effective summary digest stale, so the call
    // refuses the answer.
    body["effective"]["risk_posture"] = "assertive";
    service.on("GET", kProfilePath, answer(body.dump()));
    EXPECT_TRUE(refusedAsInvalid([&] { (void)contractPracticeProfile(client, kReviewCallsSession); }));
}

TEST_F(EnterpriseContractReviewCallsTest, PostsTheRequestAndDecodesTheAnalysis)
{
    const nlohmann::json body = contractFixture("analysis_v2.json");
    service.on("POST", "/api/v1/contracts/ct-1001/analyze", answer(body.dump()));
    const EnterpriseContractAnalysis analysis = contractAnalysis(client, request(), kReviewCallsSession);
    EXPECT_EQ(analysis, EnterpriseContractAnalysis::decode(body));

    const auto sent = service.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    // The analyze POST carries no Idempotency-Key header.
    EXPECT_EQ(sent.headerCount("Idempotency-Key"), 0u);
    // The sent body equals the request's own encode, so the call posts that encoding unchanged.
    EXPECT_EQ(sent.json(), request().encode());
}

TEST_F(EnterpriseContractReviewCallsTest, ContractIdentifierIsOneEncodedSegment)
{
    // The identifier's Han characters and its colon must all be percent-encoded so that it stays
    // one path segment.
    const std::string path = "/api/v1/contracts/%E5%90%88%E5%90%8C%3A1/analyze";
    service.on("POST", path, answer(""));
    EXPECT_TRUE(refusedAsInvalid([&] {
        (void)contractAnalysis(client, request("合同:1"), kReviewCallsSession);
    })) << "an empty answer fails before decoding";
    // Exactly one request reached the encoded path; on failure, the streamed path shows what was
    // actually sent.
    EXPECT_EQ(service.requestCount("POST", path), 1u) << service.lastRequest().path;
}

TEST_F(EnterpriseContractReviewCallsTest, AnalysisAnswerWithAFractionIsRefused)
{
    std::string body = contractFixture("analysis_v2.json").dump();
    const std::string version = "\"response_version\":2";
    // Rewrites the first occurrence of the version member as 2.0 and leaves the rest of the valid
    // fixture intact, so only the fraction can cause the refusal.
    body.replace(body.find(version), version.size(), "\"response_version\":2.0");
    service.on("POST", "/api/v1/contracts/ct-1001/analyze", answer(body));
    EXPECT_TRUE(refusedAsInvalid([&] { (void)contractAnalysis(client, request(), kReviewCallsSession); }));
}

TEST_F(EnterpriseContractReviewCallsTest, ServiceErrorsPassOn)
{
    // A 409 answer with a detail member must surface as an EnterpriseAPIError of the Server kind,
    // not as a decoding refusal.
    service.on("POST", "/api/v1/contracts/ct-1001/analyze",
               ScriptedResponse::json({{"detail", "合同版本已变化"}}, 409));
    try {
        (void)contractAnalysis(client, request(), kReviewCallsSession);
        // Reached only if the call returns without throwing.
        FAIL() << "accepted";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::Server);
    }
}

} // namespace
} // namespace brannoway
