/*
 * Tests that printing a step-up request, grant, challenge and step-up-required error through the
 * test framework's PrintToString shows none of the challenge token, code or grant, while the error
 * still shows its user message. It also tests that the grant decoder demands exactly its two keys
 * with expires_in as a number, and does not judge their values.
 */
#include "Brannoway/dlp/EnterpriseEvidenceStepUp.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "tests/core/dlp/DLPTestFixtures.h"

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using testing::expectDecodingError;

TEST(EnterpriseEvidenceTextStepUp, PrintingHidesTheChallengeTheCodeAndTheGrant)
{
    EnterpriseEvidenceTextStepUpChallenge challenge;
    challenge.challenge = "chal-0123456789";
    challenge.message = "需要二次验证";
    const std::vector<std::string> printed = {
        ::testing::PrintToString(EnterpriseEvidenceTextStepUpRequest{"chal-0123456789", "654321"}),
        ::testing::PrintToString(EnterpriseEvidenceTextStepUpGrant{"grant-0123456789", 60}),
        ::testing::PrintToString(challenge),
        ::testing::PrintToString(EnterpriseAPIError::evidenceTextStepUpRequired(challenge)),
    };
    // Searches each printed form for the prefixes of the challenge and grant values and for the
    // whole code.
    for (const std::string &text : printed) {
        SCOPED_TRACE(text);
        for (const char *secret : {"chal-", "654321", "grant-"})
            EXPECT_EQ(text.find(secret), std::string::npos);
    }
    // The hidden values must not take the challenge's message with them.
    EXPECT_NE(printed[3].find("需要二次验证"), std::string::npos);
}

TEST(EnterpriseEvidenceTextStepUpGrant, DemandsExactlyItsTwoKeys)
{
    // An empty grant and a negative expiry both decode and re-encode unchanged, so decode checks
    // only keys and types.
    const nlohmann::json json{{"step_up_grant", ""}, {"expires_in", -5}};
    const EnterpriseEvidenceTextStepUpGrant grant = EnterpriseEvidenceTextStepUpGrant::decode(json);
    EXPECT_EQ(grant.expiresIn, -5);
    EXPECT_EQ(grant.encode(), json);

    // A missing key and an extra key both fail with the schema message.
    const std::vector<nlohmann::json> refused{
        {{"step_up_grant", "g"}},
        {{"step_up_grant", "g"}, {"expires_in", 60}, {"scope", "evidence"}},
    };
    for (const nlohmann::json &answer : refused)
        expectDecodingError([&] { (void)EnterpriseEvidenceTextStepUpGrant::decode(answer); },
                            DecodingError::Kind::DataCorrupted, kEnterpriseResponseSchemaFailure);
    // expires_in sent as a string fails as TypeMismatch.
    expectDecodingError(
        [] {
            (void)EnterpriseEvidenceTextStepUpGrant::decode({{"step_up_grant", "g"}, {"expires_in", "60"}});
        },
        DecodingError::Kind::TypeMismatch);
}

} // namespace
} // namespace brannoway
