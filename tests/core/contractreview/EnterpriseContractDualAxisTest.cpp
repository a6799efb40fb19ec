/*
 * Tests the dual-axis assessment records decoded from the version-2 analysis fixture: per-axis
 * values, findings, the methodology, and the assessment that ties them together. Each test starts
 * from the fixture's valid JSON, changes one member, and checks for acceptance or refusal. The
 * golden test runs the fixture check on each nested record separately.
 */
#include "Brannoway/contractreview/EnterpriseContractDualAxis.h"
#include "ContractReviewFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace brannoway {
namespace {

using testing::contractFixture;
using testing::refusedAsInvalid;
using testing::refusedByExactKeys;
using Level = EnterpriseContractRiskLevel;
using Mutation = std::function<void(nlohmann::json &)>;

// Returns a fresh copy on each call, so cases can mutate it freely.
nlohmann::json assessmentJSON()
{
    return contractFixture("analysis_v2.json").at("dual_axis_assessment");
}

TEST(EnterpriseContractAxisValue, LevelFollowsTheHealthScore)
{
    struct Case
    {
        std::int64_t score;
        const char *level;
        const char *text;
        bool accepted;
    };
    // The cases fix the bands: 0–59 is high, 60–82 medium and 83–100 low. Scores outside 0..100
    // are refused, as is any level text other than the single character that matches the level.
    const Case cases[] = {
        {59, "high", "高", true},   {60, "high", "高", false},       {60, "medium", "中", true},
        {82, "medium", "中", true}, {82, "low", "低", false},        {83, "low", "低", true},
        {100, "low", "低", true},   {0, "high", "高", true},         {101, "low", "低", false},
        {-1, "high", "高", false},  {70, "medium", "中风险", false}, {70, "medium", "低", false},
    };
    for (const Case &c : cases) {
        const nlohmann::json json = {
            {"level", c.level}, {"level_text", c.text}, {"health_score", c.score}, {"finding_count", 0}};
        if (c.accepted) {
            const auto axis = EnterpriseContractAxisValue::decode(json);
            EXPECT_EQ(axis.healthScore, c.score);
            EXPECT_EQ(rawValue(axis.level), c.level);
        } else {
            EXPECT_TRUE(refusedAsInvalid([&] { (void)EnterpriseContractAxisValue::decode(json); }))
                << json.dump();
        }
    }
    // finding_count may not be negative.
    const nlohmann::json negativeCount = {
        {"level", "low"}, {"level_text", "低"}, {"health_score", 90}, {"finding_count", -1}};
    EXPECT_TRUE(refusedAsInvalid([&] { (void)EnterpriseContractAxisValue::decode(negativeCount); }));
    const nlohmann::json unknownLevel = {
        {"level", "critical"}, {"level_text", "高"}, {"health_score", 10}, {"finding_count", 0}};
    // An unknown level value is a DecodingError, not a validation refusal.
    EXPECT_THROW((void)EnterpriseContractAxisValue::decode(unknownLevel), DecodingError);
    // extra starts from the negative-count record, so the expectation requires the unknown key to
    // be the reason reported.
    nlohmann::json extra = negativeCount;
    extra["note"] = "";
    EXPECT_TRUE(refusedByExactKeys([&] { (void)EnterpriseContractAxisValue::decode(extra); }));
}

TEST(EnterpriseContractDualAxisFinding, ReferenceAndTexts)
{
    const nlohmann::json finding = assessmentJSON().at("findings").at(0);
    // A reference is FIND- followed by a positive ASCII decimal with no leading zeros. Lower case,
    // spaces, trailing letters and full-width digits are refused.
    const std::pair<const char *, bool> references[] = {
        {"FIND-1", true},   {"FIND-10", true},  {"FIND-907", true}, {"FIND-", false},  {"FIND-0", false},
        {"FIND-01", false}, {"FIND-1a", false}, {"FIND- 1", false}, {"find-1", false}, {"FIND-１", false},
    };
    for (const auto &[reference, accepted] : references) {
        nlohmann::json json = finding;
        json["finding_ref"] = reference;
        if (accepted)
            EXPECT_EQ(EnterpriseContractDualAxisFinding::decode(json).findingRef, reference);
        else
            EXPECT_TRUE(refusedAsInvalid([&] { (void)EnterpriseContractDualAxisFinding::decode(json); }))
                << reference;
    }
    // Non-empty means at least one character, and white space alone counts.
    nlohmann::json spaced = finding;
    spaced["basis"] = " ";
    EXPECT_EQ(EnterpriseContractDualAxisFinding::decode(spaced).basis, " ")
        << "white space counts as a character";
    for (const char *key : {"basis", "title", "category", "source_check_id"}) {
        nlohmann::json empty = finding;
        empty[key] = "";
        EXPECT_TRUE(refusedAsInvalid([&] { (void)EnterpriseContractDualAxisFinding::decode(empty); })) << key;
    }
}

TEST(EnterpriseContractDualAxisAssessment, RefusesBrokenMethodologyAndCounts)
{
    const auto decoded = EnterpriseContractDualAxisAssessment::decode(assessmentJSON());
    EXPECT_EQ(decoded.findings.size(), 2u);
    EXPECT_EQ(decoded.axisSummary.legalRisk.level, Level::Medium);

    // Replaces the findings with count copies of the first and sets both axes' finding_count to
    // match, so only the count limit is under test.
    const auto findings = [](int count) {
        return [count](nlohmann::json &a) {
            const nlohmann::json one = a["findings"][0];
            a["findings"] = std::vector<nlohmann::json>(static_cast<std::size_t>(count), one);
            a["axis_summary"]["legal_risk"]["finding_count"] = count;
            a["axis_summary"]["business_friction"]["finding_count"] = count;
        };
    };
    // Refused here: a set legal-conclusion flag, a nonzero authority dependency count, an
    // upper-case or foreign rule pack, another score meaning, more than 64 findings, an axis count
    // that disagrees with the findings, another contract name, version 0 and an empty disclaimer.
    const std::pair<const char *, Mutation> cases[] = {
        {"a legal conclusion", [](auto &a) { a["methodology"]["legal_conclusion"] = true; }},
        {"a legal authority", [](auto &a) { a["methodology"]["legal_authority_dependency_count"] = 1; }},
        {"an upper-case rule pack digest",
         [](auto &a) { a["methodology"]["rule_pack_sha256"] = std::string(64, 'A'); }},
        {"another rule pack", [](auto &a) { a["methodology"]["rule_pack_id"] = "custom"; }},
        {"another score meaning", [](auto &a) { a["methodology"]["score_semantics"] = "risk_score"; }},
        {"65 findings", findings(65)},
        {"three findings counted two",
         [&](auto &a) {
             // Builds three consistent findings, then breaks only the business-friction count.
             findings(3)(a);
             a["axis_summary"]["business_friction"]["finding_count"] = 2;
         }},
        {"another contract", [](auto &a) { a["contract"] = "base-contract-dual-axis.v2"; }},
        {"contract version 0", [](auto &a) { a["contract_version"] = 0; }},
        {"an empty disclaimer", [](auto &a) { a["disclaimer"] = ""; }},
    };
    for (const auto &[name, mutate] : cases) {
        nlohmann::json json = assessmentJSON();
        mutate(json);
        EXPECT_TRUE(refusedAsInvalid([&] { (void)EnterpriseContractDualAxisAssessment::decode(json); }))
            << name;
    }
    // 64 findings is the largest count accepted.
    nlohmann::json sixtyFour = assessmentJSON();
    findings(64)(sixtyFour);
    EXPECT_EQ(EnterpriseContractDualAxisAssessment::decode(sixtyFour).findings.size(), 64u);
}

TEST(EnterpriseContractDualAxisAssessment, GoldenFixtures)
{
    // Every key of these records is required: the full answer is the minimal one.
    const nlohmann::json assessment = assessmentJSON();
    ::brannoway::testing::checkGoldenFixtures<EnterpriseContractDualAxisAssessment>({assessment, assessment});
    // Each nested record is also checked on its own slice of the fixture.
    const nlohmann::json &summary = assessment.at("axis_summary");
    ::brannoway::testing::checkGoldenFixtures<EnterpriseContractAxisSummary>({summary, summary});
    ::brannoway::testing::checkGoldenFixtures<EnterpriseContractAxisValue>(
        {summary.at("legal_risk"), summary.at("legal_risk")});
    const nlohmann::json &finding = assessment.at("findings").at(0);
    ::brannoway::testing::checkGoldenFixtures<EnterpriseContractDualAxisFinding>({finding, finding});
    const nlohmann::json &methodology = assessment.at("methodology");
    ::brannoway::testing::checkGoldenFixtures<EnterpriseContractDualAxisMethodology>(
        {methodology, methodology});
}

} // namespace
} // namespace brannoway
