/*
 * Checks how the register's shared reference and revision types map to JSON keys. Rule references
 * come in two forms, one where the rule version is required and one where it is optional. They and
 * evidence references go through the key-rule driver, and encoding them must reproduce the same
 * fixtures, so decoding and encoding agree. Two revision types built from different
 * EnterpriseRevisionStyle values decode sample rows, and their id() strings are compared to show
 * how each style builds a revision's identifier.
 */
#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using testing::KeyRule;

using RequiredRuleReference = EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;
using OptionalRuleReference = EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Optional>;

const nlohmann::json kRuleReference = nlohmann::json::parse(
    R"({"source_id":"oecd-tp-2022","rule_version":"2022.1","source_url":"https://rules.example.test/oecd-tp"})");

const nlohmann::json kEvidenceReference = nlohmann::json::parse(R"({
    "evidence_id": "ev-7",
    "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "reviewer_id": "reviewer-2",
    "source_url": "https://evidence.example.test/ev-7"
})");

TEST(EnterpriseRegisterReferences, ReadTheirKeysByTheFamilyRule)
{
    // One fixture serves both reference forms; only the rule for rule_version changes, Required
    // under the Required presence and Optional under the Optional one.
    testing::checkKeyRules<RequiredRuleReference>(kRuleReference, {{"source_id", KeyRule::Required},
                                                                   {"rule_version", KeyRule::Required},
                                                                   {"source_url", KeyRule::Optional}});
    testing::checkKeyRules<OptionalRuleReference>(kRuleReference, {{"source_id", KeyRule::Required},
                                                                   {"rule_version", KeyRule::Optional},
                                                                   {"source_url", KeyRule::Optional}});
    // For evidence, the digest is the only key that must be present; the identifier, reviewer and
    // link may each be missing.
    testing::checkKeyRules<EnterpriseRegisterEvidenceReference>(kEvidenceReference,
                                                                {{"evidence_id", KeyRule::Optional},
                                                                 {"sha256", KeyRule::Required},
                                                                 {"reviewer_id", KeyRule::Optional},
                                                                 {"source_url", KeyRule::Optional}});
}

TEST(EnterpriseRegisterReferences, EncodeTheirValuesInDeclarationOrder)
{
    const RequiredRuleReference rule{"oecd-tp-2022", "2022.1", "https://rules.example.test/oecd-tp"};
    // The encoded object must equal the parsed fixture, so encode writes exactly these three keys
    // with these values.
    EXPECT_EQ(rule.encode(), kRuleReference);
    // Round trip: decoding the fixture yields a value equal to the one built by hand.
    EXPECT_TRUE(RequiredRuleReference::decode(kRuleReference) == rule);
    const EnterpriseRegisterEvidenceReference evidence{
        "ev-7", "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "reviewer-2",
        "https://evidence.example.test/ev-7"};
    EXPECT_EQ(evidence.encode(), kEvidenceReference);

    // With only a source identifier set, the Optional form writes source_id alone and leaves out
    // the absent version and link.
    EXPECT_EQ(OptionalRuleReference{"s"}.encode(), nlohmann::json::parse(R"({"source_id":"s"})"));
    // The Required form still writes rule_version when it was never given, as an empty string,
    // because a required key is never left out.
    EXPECT_EQ(RequiredRuleReference{"s"}.encode(),
              nlohmann::json::parse(R"({"source_id":"s","rule_version":""})"));
    // A default evidence reference writes only its required digest key, empty, and none of its
    // optional keys.
    EXPECT_EQ(EnterpriseRegisterEvidenceReference{}.encode(), nlohmann::json::parse(R"({"sha256":""})"));
}

// Two families' choices beside the tax and finance row: ":" with required change types and
// no fallback, and a row that names no resource.
using ColonRevision = EnterpriseRegisterRevision<EnterpriseRevisionStyle{.separator = ':'}>;
using DigestRevision = EnterpriseRegisterRevision<EnterpriseRevisionStyle{.resourceFields = false,
                                                                          .changeTypesMayBeMissing = true}>;

TEST(EnterpriseRegisterRevision, ColonRowRequiresItsChangeTypesAndReadsNoFallback)
{
    const nlohmann::json row = nlohmann::json::parse(R"({
        "resource_type": "cross_border_dispute", "resource_id": "d-9", "version": 12,
        "change_types": ["status"], "reason": "hearing moved",
        "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
        "created_at": "2024-06-01T10:00:00Z"})");
    // In the colon style every key but reason is required, change_types included.
    testing::checkKeyRules<ColonRevision>(row, {{"resource_type", KeyRule::Required},
                                                {"resource_id", KeyRule::Required},
                                                {"version", KeyRule::Required},
                                                {"change_types", KeyRule::Required},
                                                {"reason", KeyRule::Optional},
                                                {"snapshot_sha256", KeyRule::Required},
                                                {"created_at", KeyRule::Required}});
    // id() joins resource_type, resource_id and version with the style's separator, so
    // "cross_border_dispute", "d-9" and 12 give "cross_border_dispute:d-9:12".
    EXPECT_EQ(ColonRevision::decode(row).id(), "cross_border_dispute:d-9:12");
    // Swapping reason for change_reason checks that this style does not read the other key when
    // reason is missing.
    const nlohmann::json changeReasonOnly =
        testing::withKey(testing::withoutKey(row, "reason"), "change_reason", "x");
    EXPECT_FALSE(ColonRevision::decode(changeReasonOnly).reason.has_value());
}

TEST(EnterpriseRegisterRevision, RowWithoutResourceIsNamedByVersionAndDigest)
{
    const nlohmann::json row = nlohmann::json::parse(R"({
        "version": 4, "change_types": ["purpose"], "reason": "new processor",
        "snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
        "created_at": "2024-06-02T11:00:00Z"})");
    // Since the style sets changeTypesMayBeMissing, change_types is ListOrEmpty here, and with
    // resourceFields false the row has no resource keys to check.
    testing::checkKeyRules<DigestRevision>(row, {{"version", KeyRule::Required},
                                                 {"change_types", KeyRule::ListOrEmpty},
                                                 {"reason", KeyRule::Optional},
                                                 {"snapshot_sha256", KeyRule::Required},
                                                 {"created_at", KeyRule::Required}});
    // With no resource fields, the id joins version and snapshot digest with a hyphen: version 4
    // and the row's digest give "4-" followed by that digest.
    EXPECT_EQ(DigestRevision::decode(row).id(),
              "4-fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9");
    // A stray resource_type key is ignored: the decoded value equals the one from the row without
    // it.
    EXPECT_TRUE(DigestRevision::decode(testing::withKey(row, "resource_type", "data_asset")) ==
                DigestRevision::decode(row));
}

} // namespace
} // namespace brannoway
