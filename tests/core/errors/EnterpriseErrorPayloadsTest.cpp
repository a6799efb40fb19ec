/*
 * Tests two error payloads decoded from a server's detail object: the text step-up challenge with
 * its strict key schema, and the visual clearance refusal with its rules on message length and
 * code. challengeJSON supplies one valid challenge that the tests alter key by key. Golden
 * fixtures pin both shapes, and ServerErrorPayload is checked for keeping or omitting its detail.
 */
#include "Brannoway/errors/EnterpriseErrorPayloads.h"
#include "Brannoway/client/EnterpriseServerError.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace brannoway {
namespace {

// A complete challenge with exactly the keys the schema expects; expires_in is numeric.
nlohmann::json challengeJSON()
{
    return {{"code", "evidence_text_step_up_required"},
            {"message", "请完成二次验证"},
            {"challenge", "challenge-0123456789"},
            {"auth_method", "totp"},
            {"expires_in", 300},
            {"evidence_id", "ev-1"},
            {"representation", "text"},
            {"purpose", "case_review"}};
}

TEST(EnterpriseErrorPayloads, StepUpChallengeHasExactlyItsEightKeys)
{
    const auto challenge = EnterpriseEvidenceTextStepUpChallenge::decode(challengeJSON());
    EXPECT_EQ(challenge.expiresIn, 300);
    EXPECT_EQ(challenge.authMethod, "totp");
    EXPECT_EQ(EnterpriseEvidenceTextStepUpChallenge::decode(challenge.encode()), challenge);

    // An extra key and a missing key both fail with the same schema message, so challenge decoding
    // accepts neither.
    auto extra = challengeJSON();
    extra["hint"] = "x";
    auto missing = challengeJSON();
    missing.erase("purpose");
    for (const auto &json : {extra, missing}) {
        try {
            (void)EnterpriseEvidenceTextStepUpChallenge::decode(json);
            ADD_FAILURE() << json.dump();
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.debugDescription(), "Unexpected privileged-session response schema");
        }
    }
    // A numeric string for expires_in is a type mismatch, not a schema error.
    auto textual = challengeJSON();
    textual["expires_in"] = "300";
    try {
        (void)EnterpriseEvidenceTextStepUpChallenge::decode(textual);
        ADD_FAILURE();
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::TypeMismatch);
    }
}

TEST(EnterpriseErrorPayloads, VisualClearanceRequired)
{
    const std::string code = "visual_dlp_clearance_required";
    // The message must be non-empty and at most 500 characters, other keys are tolerated, and a
    // different code is refused. These refusals throw EnterpriseAPIError, while a missing message
    // throws DecodingError.
    const std::pair<nlohmann::json, bool> cases[] = {
        {{{"code", code}, {"message", std::string(500, 'x')}, {"other", 1}}, true},
        {{{"code", code}, {"message", std::string(501, 'x')}}, false},
        {{{"code", code}, {"message", ""}}, false},
        {{{"code", "other"}, {"message", "需要许可"}}, false},
    };
    for (const auto &[json, accepted] : cases) {
        // Truncated to 60 characters because the messages run to 500 or more.
        SCOPED_TRACE(json.dump().substr(0, 60));
        if (accepted) {
            EXPECT_EQ(EnterpriseVisualDLPClearanceRequired::decode(json).code, code);
        } else {
            EXPECT_THROW((void)EnterpriseVisualDLPClearanceRequired::decode(json), EnterpriseAPIError);
        }
    }
    EXPECT_THROW((void)EnterpriseVisualDLPClearanceRequired::decode(nlohmann::json{{"code", code}}),
                 DecodingError);
}

TEST(EnterpriseErrorPayloads, GoldenFixtures)
{
    testing::checkGoldenFixtures<EnterpriseEvidenceTextStepUpChallenge>(
        {challengeJSON(), challengeJSON(), challengeJSON(), challengeJSON()});
    const nlohmann::json clearance = {{"code", "visual_dlp_clearance_required"}, {"message", "需要视觉审批"}};
    testing::checkGoldenFixtures<EnterpriseVisualDLPClearanceRequired>({clearance, clearance});
    // A body whose only key is detail shows no mismatch against the schema's keys.
    EXPECT_EQ(testing::fixtureKeyMismatches({{"detail", "x"}}, ServerErrorPayload::schema().keys()),
              std::vector<std::string>{});
    // Decodes from raw text: a detail object is kept, and an empty body gives an empty optional.
    EXPECT_TRUE(ServerErrorPayload::decode(R"({"detail":{"message":"m"}})").detail.has_value());
    EXPECT_FALSE(ServerErrorPayload::decode(R"({})").detail.has_value());
}

} // namespace
} // namespace brannoway
