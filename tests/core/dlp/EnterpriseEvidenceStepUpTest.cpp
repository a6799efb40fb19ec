#include "Brannoway/dlp/EnterpriseEvidenceStepUp.h"
#include "tests/core/dlp/DLPTestFixtures.h"

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using testing::expectDecodingError;

TEST(EnterpriseEvidenceTextStepUpGrant, DemandsExactlyItsTwoKeys)
{
    const nlohmann::json json{{"step_up_grant", ""}, {"expires_in", -5}};
    const EnterpriseEvidenceTextStepUpGrant grant = EnterpriseEvidenceTextStepUpGrant::decode(json);
    EXPECT_EQ(grant.expiresIn, -5);
    EXPECT_EQ(grant.encode(), json);

    const std::vector<nlohmann::json> refused{
        {{"step_up_grant", "g"}},
        {{"step_up_grant", "g"}, {"expires_in", 60}, {"scope", "evidence"}},
    };
    for (const nlohmann::json &answer : refused)
        expectDecodingError([&] { (void)EnterpriseEvidenceTextStepUpGrant::decode(answer); },
                            DecodingError::Kind::DataCorrupted, kEnterpriseResponseSchemaFailure);
    expectDecodingError(
        [] {
            (void)EnterpriseEvidenceTextStepUpGrant::decode({{"step_up_grant", "g"}, {"expires_in", "60"}});
        },
        DecodingError::Kind::TypeMismatch);
}

} // namespace
} // namespace brannoway
