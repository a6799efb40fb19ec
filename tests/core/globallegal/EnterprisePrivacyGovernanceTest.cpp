/*
 * Checks how the privacy governance record, its create and reassessment bodies and the export
 * receipt decode and encode. kRecord carries every key of all three kinds, and kRecordTable gives
 * the rule the decoder must keep for each key. The DPA-only fixture kDPARecord is the base that
 * most tests change one key at a time through withKey and withoutKey. Three things are checked:
 * only the six boundary flags set to true make violatesDecisionBoundary true; reference() falls
 * through the three kinds' references in a fixed order; and policy drift is an exact text
 * comparison of the current digest with the previous one.
 */
#include "Brannoway/globallegal/privacy/EnterprisePrivacyGovernance.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/PrivacyDiffFixtures.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace brannoway::privacygovernancetests {

using PrivacyKind = DecodingError::Kind;
using testing::checkKeyRules;
using testing::expectDecodingFailure;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;
using testing::registertables::objectKeys;
using namespace testing::privacydifffixtures;

// A version that sets every key of the record, the facts of all three kinds at once, Booleans
// false and lists not empty, as the service's documentation lists them.
const nlohmann::json kRecord = nlohmann::json::parse(R"({
    "id": "pg-12", "tenant_id": "tenant-1", "enterprise_workspace_id": "ws-1", "project_id": "proj-1",
    "agreement_reference": "DPA-2024-07",
    "processor_subject_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
    "agreement_version": "v3", "role_scope": "controller_to_processor",
    "data_categories": ["contact", "billing"], "processing_purposes": ["support"],
    "jurisdiction_codes": ["DE", "FR"],
    "subprocessor_manifest_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
    "security_terms_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
    "transfer_terms_sha256": "4444444444444444444444444444444444444444444444444444444444444444",
    "contract_snapshot_sha256": "5555555555555555555555555555555555555555555555555555555555555555",
    "effective_at": "2024-05-01T00:00:00Z", "expires_at": "2026-04-30T00:00:00Z",
    "case_reference": "DSAR-2024-031",
    "requester_subject_sha256": "6666666666666666666666666666666666666666666666666666666666666666",
    "request_type": "access", "jurisdiction_code": "DE", "verification_method": "account_login",
    "verification_status": "verified",
    "verification_evidence_sha256": "7777777777777777777777777777777777777777777777777777777777777777",
    "received_at": "2024-06-01T09:00:00Z", "statutory_due_at": "2024-07-01T09:00:00Z",
    "deadline_policy_sha256": "8888888888888888888888888888888888888888888888888888888888888888",
    "scope_manifest_sha256": "9999999999999999999999999999999999999999999999999999999999999999",
    "exemption_decision": "none",
    "exemption_reason_snapshot_sha256": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "redaction_manifest_sha256": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "response_package_sha256": "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
    "delivery_channel": "secure_portal",
    "delivery_receipt_sha256": "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
    "delivered_at": "2024-06-20T10:00:00Z",
    "assessment_reference": "PIA-2024-02", "activity_reference": "ACT-CRM", "trigger_type": "new_processing",
    "subject_categories": ["customers"],
    "necessity_proportionality_sha256": "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee",
    "risk_register_sha256": "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "mitigation_plan_sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
    "residual_risk_candidate": "medium", "consultation_required": false,
    "reassessment_due_at": "2025-06-01T00:00:00Z",
    "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
    "policy_drift_detected": false, "status": "review_required", "professional_review_required": false,
    "legal_approval_granted": false, "agreement_executed": false, "statutory_compliance_confirmed": false,
    "request_completed": false, "privacy_compliance_confirmed": false,
    "regulator_consultation_performed": false,
    "version": 4, "previous_version_id": "pg-11", "created_at": "2024-06-21T08:00:00Z"})");

/// The record's 58 keys in the order of its documentation; the boundary flags are optional.
const std::vector<KeyExpectation> kRecordTable = {
    {"id", KeyRule::Required},
    {"tenant_id", KeyRule::Optional},
    {"enterprise_workspace_id", KeyRule::Optional},
    {"project_id", KeyRule::Required},
    {"agreement_reference", KeyRule::Optional},
    {"processor_subject_sha256", KeyRule::Optional},
    {"agreement_version", KeyRule::Optional},
    {"role_scope", KeyRule::Optional},
    {"data_categories", KeyRule::Optional},
    {"processing_purposes", KeyRule::Optional},
    {"jurisdiction_codes", KeyRule::Optional},
    {"subprocessor_manifest_sha256", KeyRule::Optional},
    {"security_terms_sha256", KeyRule::Optional},
    {"transfer_terms_sha256", KeyRule::Optional},
    {"contract_snapshot_sha256", KeyRule::Optional},
    {"effective_at", KeyRule::Optional},
    {"expires_at", KeyRule::Optional},
    {"case_reference", KeyRule::Optional},
    {"requester_subject_sha256", KeyRule::Optional},
    {"request_type", KeyRule::Optional},
    {"jurisdiction_code", KeyRule::Optional},
    {"verification_method", KeyRule::Optional},
    {"verification_status", KeyRule::Optional},
    {"verification_evidence_sha256", KeyRule::Optional},
    {"received_at", KeyRule::Optional},
    {"statutory_due_at", KeyRule::Optional},
    {"deadline_policy_sha256", KeyRule::Optional},
    {"scope_manifest_sha256", KeyRule::Optional},
    {"exemption_decision", KeyRule::Optional},
    {"exemption_reason_snapshot_sha256", KeyRule::Optional},
    {"redaction_manifest_sha256", KeyRule::Optional},
    {"response_package_sha256", KeyRule::Optional},
    {"delivery_channel", KeyRule::Optional},
    {"delivery_receipt_sha256", KeyRule::Optional},
    {"delivered_at", KeyRule::Optional},
    {"assessment_reference", KeyRule::Optional},
    {"activity_reference", KeyRule::Optional},
    {"trigger_type", KeyRule::Optional},
    {"subject_categories", KeyRule::Optional},
    {"necessity_proportionality_sha256", KeyRule::Optional},
    {"risk_register_sha256", KeyRule::Optional},
    {"mitigation_plan_sha256", KeyRule::Optional},
    {"residual_risk_candidate", KeyRule::Optional},
    {"consultation_required", KeyRule::Optional},
    {"reassessment_due_at", KeyRule::Optional},
    {"policy_snapshot_sha256", KeyRule::Required},
    {"policy_drift_detected", KeyRule::Required},
    {"status", KeyRule::Required},
    {"professional_review_required", KeyRule::Required},
    {"legal_approval_granted", KeyRule::Optional},
    {"agreement_executed", KeyRule::Optional},
    {"statutory_compliance_confirmed", KeyRule::Optional},
    {"request_completed", KeyRule::Optional},
    {"privacy_compliance_confirmed", KeyRule::Optional},
    {"regulator_consultation_performed", KeyRule::Optional},
    {"version", KeyRule::Required},
    {"previous_version_id", KeyRule::Optional},
    {"created_at", KeyRule::Required},
};

TEST(EnterprisePrivacyGovernance, TheRecordReadsEachKeyByItsRule)
{
    // Counting the keys first means a key dropped from or added to kRecord fails here, before the
    // table is driven against it.
    ASSERT_EQ(kRecord.size(), 58u);
    // The Required rows are id, project_id, policy_snapshot_sha256, policy_drift_detected, status,
    // professional_review_required, version and created_at, and every other key is Optional.
    checkKeyRules<EnterprisePrivacyGovernanceRecord>(kRecord, kRecordTable);
}

TEST(EnterprisePrivacyGovernance, AKindsRecordLacksTheOtherKindsFacts)
{
    // The assertions below show that kDPARecord carries data_categories as an empty list and has
    // no case, subject-category, consultation or tenant key.
    const auto dpa = EnterprisePrivacyGovernanceRecord::decode(kDPARecord);
    // Nothing of a DSAR or a PIA is held: the record writes back exactly what it read.
    EXPECT_EQ(dpa.encode(), kDPARecord);
    // Each operand is an optional, so the disjunction is true if any one of them holds a value.
    // One check therefore covers a DSAR key, a PIA key, a PIA flag and a scope key at once.
    EXPECT_FALSE(dpa.caseReference || dpa.subjectCategories || dpa.consultationRequired || dpa.tenantID);
    // A present empty list is a value, not an absent one.
    EXPECT_EQ(dpa.dataCategories, std::vector<std::string>{});

    // A number that is not whole fails as a TypeMismatch on "version" rather than being cut down
    // to 2.
    expectDecodingFailure<EnterprisePrivacyGovernanceRecord>(withKey(kDPARecord, "version", 2.5),
                                                             PrivacyKind::TypeMismatch, "version");
    // The string "true" is not taken as a Boolean, so no coercion happens from text.
    expectDecodingFailure<EnterprisePrivacyGovernanceRecord>(
        withKey(kDPARecord, "agreement_executed", "true"), PrivacyKind::TypeMismatch, "agreement_executed");
}

TEST(EnterprisePrivacyGovernance, OnlyTheSixBoundaryFlagsCrossTheBoundary)
{
    // These are the last six Optional Booleans of kRecordTable, in the same order.
    const char *const boundary[] = {"legal_approval_granted",         "agreement_executed",
                                    "statutory_compliance_confirmed", "request_completed",
                                    "privacy_compliance_confirmed",   "regulator_consultation_performed"};
    // Each variant is decoded afresh, so each check sees kDPARecord with only the one change
    // applied.
    auto violates = [](const nlohmann::json &json) {
        return EnterprisePrivacyGovernanceRecord::decode(json).violatesDecisionBoundary();
    };
    // The baseline violates nothing, so a true below can only come from the single flag being
    // changed.
    EXPECT_FALSE(violates(kDPARecord));
    for (const char *flag : boundary) {
        SCOPED_TRACE(flag);
        EXPECT_TRUE(violates(withKey(kDPARecord, flag, true)));
        EXPECT_FALSE(violates(withKey(kDPARecord, flag, false)));
        // A null flag decodes as absent and, like false, makes no claim.
        EXPECT_FALSE(violates(withKey(kDPARecord, flag, nullptr)));
        // The flag is set on the full record and then removed again. This shows that the full
        // record, with every other key filled, does not cross the boundary through some other key.
        EXPECT_FALSE(violates(withoutKey(withKey(kRecord, flag, true), flag)));
    }
    // These three Booleans are not decisions, so setting them true must not count as crossing the
    // boundary.
    for (const char *claimless :
         {"consultation_required", "policy_drift_detected", "professional_review_required"}) {
        SCOPED_TRACE(claimless);
        EXPECT_FALSE(violates(withKey(kDPARecord, claimless, true)));
    }
}

// The order is agreement, then case, then assessment. A present empty string still wins ("" is
// returned). A null is treated as absent, so "DSAR-9" follows it. With no reference at all the
// result falls back to "pg-1".
TEST(EnterprisePrivacyGovernance, TheReferenceIsTheFirstPresentOne)
{
    struct Case
    {
        const char *name;
        nlohmann::json references;
        std::string expected;
    };
    const Case cases[] = {
        {"all three",
         {{"agreement_reference", "A"}, {"case_reference", "C"}, {"assessment_reference", "P"}},
         "A"},
        {"the case reference alone", {{"case_reference", "DSAR-9"}}, "DSAR-9"},
        {"the assessment reference alone", {{"assessment_reference", "PIA-3"}}, "PIA-3"},
        {"an empty agreement reference", {{"agreement_reference", ""}, {"case_reference", "DSAR-9"}}, ""},
        {"a null agreement reference",
         {{"agreement_reference", nullptr}, {"case_reference", "DSAR-9"}},
         "DSAR-9"},
        {"none", nlohmann::json::object(), "pg-1"},
    };
    // Removing the fixture's agreement reference leaves each case with only the references it
    // lists.
    const nlohmann::json bare = withoutKey(kDPARecord, "agreement_reference");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json json = bare;
        // update adds or overwrites the case's keys, and a nullptr entry is written as a JSON null
        // rather than removed.
        json.update(c.references);
        EXPECT_EQ(EnterprisePrivacyGovernanceRecord::decode(json).reference(), c.expected);
    }
}

TEST(EnterprisePrivacyGovernance, TheKindsAreTheirExactLowerCaseTexts)
{
    // Every kind must survive a round trip from its raw text back to the same enumerator.
    for (EnterprisePrivacyResource kind : kEnterprisePrivacyResources)
        EXPECT_EQ(enterprisePrivacyResource(rawValue(kind)), kind);
    EXPECT_EQ(rawValue(EnterprisePrivacyResource::Dsar), "dsar");
    // Matching is exact: no case folding, no trimming, and an empty text names no kind.
    for (const char *other : {"DPA", "Dsar", " pia", "pia ", ""})
        EXPECT_FALSE(enterprisePrivacyResource(other).has_value()) << other;
}

// Bodies.

const std::string kPolicy = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

// The fields are given by position. The empty data categories and the absent expiry are the two
// cases the encoding test below depends on.
EnterpriseDPACreate dpaFacts()
{
    return {"DPA-2024-07",
            "1111111111111111111111111111111111111111111111111111111111111111",
            "v2",
            "controller_to_processor",
            {},
            {"support"},
            {"DE"},
            "2222222222222222222222222222222222222222222222222222222222222222",
            "3333333333333333333333333333333333333333333333333333333333333333",
            "4444444444444444444444444444444444444444444444444444444444444444",
            "5555555555555555555555555555555555555555555555555555555555555555",
            kPolicy,
            "2024-05-01T00:00:00Z",
            std::nullopt};
}

// The consultation flag is true here, so the encoded PIA body shows a true Boolean next to the
// false drift flag.
EnterprisePIACreate piaFacts()
{
    return {"PIA-2024-02",
            "ACT-CRM",
            "new_processing",
            {"contact"},
            {"customers"},
            {"DE"},
            "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee",
            "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
            "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
            kPolicy,
            "medium",
            true,
            "2025-06-01T00:00:00Z"};
}

// The encoding keeps a present empty list and leaves out an absent optional.
TEST(EnterprisePrivacyGovernance, ADPACreateWritesEveryFieldButAnAbsentExpiry)
{
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "agreement_reference": "DPA-2024-07",
        "processor_subject_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
        "agreement_version": "v2", "role_scope": "controller_to_processor", "data_categories": [],
        "processing_purposes": ["support"], "jurisdiction_codes": ["DE"],
        "subprocessor_manifest_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
        "security_terms_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
        "transfer_terms_sha256": "4444444444444444444444444444444444444444444444444444444444444444",
        "contract_snapshot_sha256": "5555555555555555555555555555555555555555555555555555555555555555",
        "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
        "effective_at": "2024-05-01T00:00:00Z"})");
    // data_categories is written as [] while expires_at is missing entirely, so emptiness and
    // absence stay distinct on the wire.
    EXPECT_EQ(dpaFacts().encode(), expected);

    EnterpriseDPACreate expiring = dpaFacts();
    expiring.expiresAt = "2026-04-30T00:00:00Z";
    // Setting the expiry adds exactly that one key and changes nothing else.
    EXPECT_EQ(expiring.encode(), withKey(expected, "expires_at", "2026-04-30T00:00:00Z"));
}

TEST(EnterprisePrivacyGovernance, DriftIsThePolicyDigestChangingAsText)
{
    struct Case
    {
        const char *name;
        std::string previous;
        bool drift;
    };
    // The digest is 64 hex characters, so upper-casing changes only its letters a to f. A text
    // comparison still sees a different value.
    std::string upper = kPolicy;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {"the same digest", kPolicy, false},
        {"letter case only", upper, true},
        {"a trailing space", kPolicy + " ", true},
        {"another digest", std::string(64, '0'), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The current digest is kPolicy from the facts, and c.previous is compared against it. For
        // example, kPolicy + " " differs by one trailing space, so drift is true.
        const EnterpriseDPAReassessment dpa(4, dpaFacts(), c.previous, false);
        const EnterprisePIAReassessment pia(4, piaFacts(), c.previous, false);
        // In order, the arguments after the dates are the deadline policy digest, the current
        // snapshot (kPolicy) and the previous snapshot (c.previous), which is the only one that
        // varies here.
        const EnterpriseDSARReassessment dsar(4, "verified", {}, {}, "2024-07-01T09:00:00Z", kPolicy, kPolicy,
                                              c.previous, "none", {}, {}, {}, "secure_portal", {}, {});
        EXPECT_EQ(dpa.policyDriftDetected(), c.drift);
        EXPECT_EQ(pia.policyDriftDetected(), c.drift);
        EXPECT_EQ(dsar.policyDriftDetected(), c.drift);
        // The computed drift is what gets sent, not a value the caller passes in.
        EXPECT_EQ(dpa.encode().at("policy_drift_detected"), c.drift);
    }
}

TEST(EnterprisePrivacyGovernance, AFactsReassessmentIsOneFlatObject)
{
    // The final argument comes back as retire_candidate, which is true here.
    const EnterprisePIAReassessment pia(4, piaFacts(), kPolicy, true);
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "assessment_reference": "PIA-2024-02", "activity_reference": "ACT-CRM", "trigger_type": "new_processing",
        "data_categories": ["contact"], "subject_categories": ["customers"], "jurisdiction_codes": ["DE"],
        "necessity_proportionality_sha256": "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee",
        "risk_register_sha256": "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
        "mitigation_plan_sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
        "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
        "residual_risk_candidate": "medium", "consultation_required": true,
        "reassessment_due_at": "2025-06-01T00:00:00Z",
        "expected_version": 4, "policy_drift_detected": false, "retire_candidate": true})");
    const nlohmann::json written = pia.encode();
    EXPECT_EQ(written, expected);
    // Sixteen keys are the PIA's thirteen facts plus expected_version, policy_drift_detected and
    // retire_candidate.
    EXPECT_EQ(written.size(), 16u);
    // No key holds a nested object, so the facts are not wrapped under a sub-key.
    for (const auto &item : written.items())
        EXPECT_FALSE(item.value().is_object()) << item.key();

    // The DPA's facts go the same way, with the previous digest neither kept nor sent.
    const nlohmann::json dpa = EnterpriseDPAReassessment(2, dpaFacts(), "0", false).encode();
    // Only the key sets are compared, so this checks the shape of the DPA body, not its values.
    EXPECT_EQ(objectKeys(dpa), objectKeys(withKey(withKey(withKey(dpaFacts().encode(), "expected_version", 2),
                                                          "policy_drift_detected", true),
                                                  "retire_candidate", false)));
}

TEST(EnterprisePrivacyGovernance, ADSARReassessmentLeavesOutWhatItDoesNotHold)
{
    // The empty optionals (evidence, scope, exemption reason, redaction, package, receipt,
    // delivery time) are all left out, leaving eight keys.
    const EnterpriseDSARReassessment bare(5, "pending", {}, {}, "2024-07-01T09:00:00Z",
                                          "8888888888888888888888888888888888888888888888888888888888888888",
                                          kPolicy, kPolicy, "none", {}, {}, {}, "secure_portal", {}, {});
    EXPECT_EQ(bare.encode(), nlohmann::json::parse(R"({
        "expected_version": 5, "verification_status": "pending", "statutory_due_at": "2024-07-01T09:00:00Z",
        "deadline_policy_sha256": "8888888888888888888888888888888888888888888888888888888888888888",
        "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
        "policy_drift_detected": false, "exemption_decision": "none", "delivery_channel": "secure_portal"})"));

    const EnterpriseDSARReassessment full(5, "verified", "v-ev", "scope", "2024-07-01T09:00:00Z", "deadline",
                                          kPolicy, kPolicy, "partial", "reasons", "redaction", "package",
                                          "secure_portal", "receipt", "2024-06-20T10:00:00Z");
    // Fifteen keys are the eight of the bare body plus the seven optionals it left out, with the
    // previous digest still not among them.
    EXPECT_EQ(full.encode().size(), 15u);
    EXPECT_EQ(full.encode().at("verification_evidence_sha256"), "v-ev");
    EXPECT_EQ(full.encode().at("delivered_at"), "2024-06-20T10:00:00Z");
    // The two values differ in their status and optionals, so equality compares the held fields
    // and not just the version.
    EXPECT_FALSE(full == bare);
}

TEST(EnterprisePrivacyGovernance, TheExportReceipt)
{
    const nlohmann::json &receipt = kPrivacyReceipt;
    // legal_effect_confirmed is checked under the Flag rule rather than as Optional or Required.
    testing::registertables::checkType<EnterprisePrivacyExportReceipt>(
        "receipt", receipt,
        {{"project_id", KeyRule::Required},
         {"dpa_count", KeyRule::Required},
         {"dsar_count", KeyRule::Required},
         {"pia_count", KeyRule::Required},
         {"snapshot_sha256", KeyRule::Required},
         {"event_sequence", KeyRule::Required},
         {"event_sha256", KeyRule::Required},
         {"legal_effect_confirmed", KeyRule::Flag}});
    // The receipt's one flag is its boundary: set to true, the receipt crosses it just as a
    // record's flags do.
    EXPECT_TRUE(EnterprisePrivacyExportReceipt::decode(withKey(receipt, "legal_effect_confirmed", true))
                    .violatesDecisionBoundary());
    // A missing count is a KeyNotFound on that key, not a default of zero.
    expectDecodingFailure<EnterprisePrivacyExportReceipt>(withoutKey(receipt, "dsar_count"),
                                                          PrivacyKind::KeyNotFound, "dsar_count");
}

} // namespace brannoway::privacygovernancetests
