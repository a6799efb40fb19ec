/*
 * Tests that the four ESG register kinds decode and encode exactly the keys their documentation
 * tables list, and that every record keeps its decision boundary flat beside its own keys. Each
 * register struct bundles its body and record types, its reference key, its facts table, a JSON
 * create fixture and fully filled typed values. Template helpers join these pieces into create,
 * reassessment and record key tables and pass them to shared checkers through a typed suite.
 * Record fixtures merge the service keys into the create body, so every boundary key sits at the
 * top level. Separate tests cover the eleven boundary flags and the key rules and ids of revision
 * entries.
 */
#include "Brannoway/globallegal/esg/EnterpriseESGSupplyChain.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"

#include <gtest/gtest.h>

// A namespace of its own: the test sources may share one translation unit.
namespace brannoway::esg_tests {
namespace {

using ESGKind = DecodingError::Kind;
using nlohmann::json;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;
using testing::registertables::joined;
using testing::registertables::kBodyRuleBasis;

// Answers and bodies as the registers' documentation gives them: every key set, flags false,
// lists not empty.

const char *const kDigestA = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
// kDigestB is the text of the subject digest fields in the supplier and environmental JSON bodies
// and the revision snapshot, so the typed bodies and the JSON fixtures carry the same value.
const char *const kDigestB = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";
// kDigestC matches source_dataset_sha256 in the disclosure body.
const char *const kDigestC = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";
// kDigestD matches remediation_evidence_sha256 in the remediation body and
// previous_input_snapshot_sha256 in the service keys.
const char *const kDigestD = "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb";

// Field for field the JSON form of kRuleSourceValue, so a typed body and its JSON fixture hold the
// same reference.
const json kRuleSource = json::parse(
    R"({"source_id": "de-lksg", "rule_version": "2024.1", "source_url": "https://rules.example.test/lksg"})");
// Its sha256 text is kDigestA, which keeps this JSON equal to kEvidenceValue.
const json kEvidence = json::parse(R"({
    "evidence_id": "ev-61", "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "reviewer_id": "reviewer-3", "source_url": "https://evidence.example.test/ev-61"})");

// Positional initialisers follow the JSON keys in order: source id, rule version, then URL.
const EnterpriseESGRuleSourceReference kRuleSourceValue{"de-lksg", "2024.1",
                                                        "https://rules.example.test/lksg"};
// Evidence id, digest, reviewer id, then URL, in the same order as the kEvidence keys.
const EnterpriseESGEvidenceReference kEvidenceValue{"ev-61", kDigestA, "reviewer-3",
                                                    "https://evidence.example.test/ev-61"};

// Takes the body by value and sets both reference lists to one-element arrays, replacing any lists
// already there, so every fixture passes the rule that the lists are not empty.
json withReferences(json body)
{
    body["rule_source_references"] = json::array({kRuleSource});
    body["evidence_references"] = json::array({kEvidence});
    return body;
}

// Exactly eleven keys; serviceKeys sets each one false, boundaryTable marks each as a Flag, and
// the flag tests set them true one at a time.
const char *const kFlags[] = {"forced_labor_cleared",
                              "human_rights_cleared",
                              "conflict_minerals_cleared",
                              "responsible_sourcing_confirmed",
                              "environmental_permit_confirmed",
                              "emissions_or_waste_compliance_confirmed",
                              "sustainability_disclosure_approved",
                              "green_claim_approved",
                              "remediation_completed",
                              "import_clearance_granted",
                              "legal_clearance_granted"};

/// The keys a record holds beyond its create body: its identity and version, and the
/// boundary's keys that no body sends.
json serviceKeys()
{
    // The record is at version 2, one below the expected_version 3 that the reassessment bodies
    // send.
    json keys = json::parse(R"({
        "id": "esg-rec-1", "project_id": "proj-de-1", "version": 2, "rule_pack_version": "5",
        "status": "inventory_only", "review_required": false, "reassessment_required": false,
        "reassessment_triggers": ["supplier_changed"],
        "input_snapshot_sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
        "previous_input_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
        "decision_boundary": "inventory_only_no_clearance"})");
    // With every flag false the fixture sits inside the boundary, so any violation a test sees
    // comes only from the flag that test sets true.
    for (const char *flag : kFlags)
        keys[flag] = false;
    return keys;
}

// Its values match Supplier::fullCreate one for one; the last three keys plus the two reference
// lists form the body's rule basis.
const json kSupplierCreate = withReferences(json::parse(R"({
    "assessment_reference": "SDD-2024-011", "title": "Cobalt refiner due diligence",
    "third_party_risk_assessment_id": "tpr-8",
    "supplier_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "supplier_tier": "tier_2", "risk_country_codes": ["CD", "CN"], "industry_category": "mining",
    "material_categories": ["cobalt", "copper"], "due_diligence_scope": ["forced_labor", "conflict_minerals"],
    "risk_tier_candidate": "high", "response_status": "questionnaire_sent", "jurisdiction_code": "DEU",
    "rule_pack_id": "de-lksg-pack", "rule_version": "2024.1"})"));

// The reporting period dates fill the two optional facts, so the fixture sets every key, including
// the optional ones.
const json kEnvironmentalCreate = withReferences(json::parse(R"({
    "review_reference": "ENV-2024-004", "title": "Plant permit review", "entity_profile_id": "en-3",
    "site_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "jurisdiction_codes": ["MX", "US"], "activity_category": "manufacturing", "review_scope": ["air_permit", "waste"],
    "permit_status_candidate": "pending", "emissions_band": "medium", "waste_band": "low",
    "reporting_period_start": "2024-01-01", "reporting_period_end": "2024-12-31", "jurisdiction_code": "MEX",
    "rule_pack_id": "mx-env-pack", "rule_version": "2024.2"})"));

// framework_codes and data_scope hold two entries each, keeping the fixture's lists non-empty.
const json kDisclosureCreate = withReferences(json::parse(R"({
    "disclosure_reference": "SUS-2024-001", "title": "Annual sustainability report", "entity_profile_id": "en-1",
    "disclosure_type": "annual_report", "reporting_period_start": "2024-01-01",
    "reporting_period_end": "2024-12-31", "framework_codes": ["csrd", "issb"], "data_scope": ["scope_1", "scope_2"],
    "methodology_version": "ghg-2024.1",
    "source_dataset_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "reviewer_responsibility_code": "sustainability_officer", "claim_risk_candidate": "medium",
    "jurisdiction_code": "NLD", "rule_pack_id": "eu-csrd-pack", "rule_version": "2024.1"})"));

// supplier_due_diligence_assessment_id is "esg-rec-1", the same id serviceKeys gives every record
// fixture.
const json kRemediationCreate = withReferences(json::parse(R"({
    "plan_reference": "REM-2024-003", "title": "Recruitment fee reimbursement",
    "supplier_due_diligence_assessment_id": "esg-rec-1", "issue_category": "forced_labor_indicator",
    "severity": "high", "corrective_action_category": "reimbursement", "owner_role_code": "procurement_lead",
    "target_date": "2024-12-31", "progress_status": "in_progress",
    "remediation_evidence_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "jurisdiction_code": "DEU", "rule_pack_id": "de-lksg-pack", "rule_version": "2024.1"})"));

// The tables of the family's documentation. A register's facts stand between the title and the
// rule basis in its bodies, and between the title and `version` in its record.

const std::vector<KeyExpectation> kSupplierFacts = {
    {"third_party_risk_assessment_id", KeyRule::Required},
    {"supplier_subject_sha256", KeyRule::Required},
    {"supplier_tier", KeyRule::Required},
    {"risk_country_codes", KeyRule::Required},
    {"industry_category", KeyRule::Required},
    {"material_categories", KeyRule::Required},
    {"due_diligence_scope", KeyRule::Required},
    {"risk_tier_candidate", KeyRule::Required},
    {"response_status", KeyRule::Required},
};

// Only the two reporting period dates are optional; the other eight facts must be present.
const std::vector<KeyExpectation> kEnvironmentalFacts = {
    {"entity_profile_id", KeyRule::Required},      {"site_subject_sha256", KeyRule::Required},
    {"jurisdiction_codes", KeyRule::Required},     {"activity_category", KeyRule::Required},
    {"review_scope", KeyRule::Required},           {"permit_status_candidate", KeyRule::Required},
    {"emissions_band", KeyRule::Required},         {"waste_band", KeyRule::Required},
    {"reporting_period_start", KeyRule::Optional}, {"reporting_period_end", KeyRule::Optional},
};

// Ten facts, with the reporting period optional here as well.
const std::vector<KeyExpectation> kDisclosureFacts = {
    {"entity_profile_id", KeyRule::Required},
    {"disclosure_type", KeyRule::Required},
    {"reporting_period_start", KeyRule::Optional},
    {"reporting_period_end", KeyRule::Optional},
    {"framework_codes", KeyRule::Required},
    {"data_scope", KeyRule::Required},
    {"methodology_version", KeyRule::Required},
    {"source_dataset_sha256", KeyRule::Required},
    {"reviewer_responsibility_code", KeyRule::Required},
    {"claim_risk_candidate", KeyRule::Required},
};

// target_date and remediation_evidence_sha256 are optional, while progress_status stays required.
const std::vector<KeyExpectation> kRemediationFacts = {
    {"supplier_due_diligence_assessment_id", KeyRule::Required},
    {"issue_category", KeyRule::Required},
    {"severity", KeyRule::Required},
    {"corrective_action_category", KeyRule::Required},
    {"owner_role_code", KeyRule::Required},
    {"target_date", KeyRule::Optional},
    {"progress_status", KeyRule::Required},
    {"remediation_evidence_sha256", KeyRule::Optional},
};

// Lists the boundary keys in record order, which is the rule basis, the status and reassessment
// keys, the snapshots, the eleven flags, then decision_boundary, giving 24 rows; a fresh vector is
// built on each call.
std::vector<KeyExpectation> boundaryTable()
{
    // rule_pack_version comes from the service keys and rule_version from the body, so a record
    // fixture carries both.
    std::vector<KeyExpectation> table = {
        {"jurisdiction_code", KeyRule::Required},
        {"rule_pack_id", KeyRule::Optional},
        {"rule_pack_version", KeyRule::Optional},
        {"rule_version", KeyRule::Optional},
        {"rule_source_references", KeyRule::Required},
        {"evidence_references", KeyRule::Required},
        {"status", KeyRule::Required},
        {"review_required", KeyRule::Required},
        {"reassessment_required", KeyRule::Required},
        {"reassessment_triggers", KeyRule::Required},
        {"input_snapshot_sha256", KeyRule::Required},
        {"previous_input_snapshot_sha256", KeyRule::Optional},
    };
    // Flags are appended after the snapshot keys so they stand just before decision_boundary,
    // which closes the table.
    for (const char *flag : kFlags)
        table.push_back({flag, KeyRule::Flag});
    table.push_back({"decision_boundary", KeyRule::Required});
    return table;
}

// One register: its types, reference key, facts, create fixture and bodies built field by field
// in declaration order, the kind's terms and the body basis first (the fixture's values).

struct Supplier
{
    using Create = EnterpriseSupplierDueDiligenceAssessmentCreate;
    using Reassessment = EnterpriseSupplierDueDiligenceAssessmentReassessment;
    using Record = EnterpriseSupplierDueDiligenceAssessment;
    // Names the register's own reference key; createTable puts it first and recordTable puts it
    // after project_id.
    static constexpr const char *kReference = "assessment_reference";
    static const std::vector<KeyExpectation> &facts() { return kSupplierFacts; }
    static const json &create() { return kSupplierCreate; }
    static Create fullCreate()
    {
        // Positional initialisation in declaration order: the facts struct, then the rule basis
        // (jurisdiction, pack id, rule version, rule sources, evidence), then reference and title.
        // Reordering the struct's members would silently shift these values.
        return {{"tpr-8",
                 kDigestB,
                 "tier_2",
                 {"CD", "CN"},
                 "mining",
                 {"cobalt", "copper"},
                 {"forced_labor", "conflict_minerals"},
                 "high",
                 "questionnaire_sent"},
                {"DEU", "de-lksg-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                "SDD-2024-011",
                "Cobalt refiner due diligence"};
    }
    static Reassessment fullReassessment()
    {
        // The same facts and rule basis as the create body, then expected_version 3 (the fixture's
        // version 2 plus one) and the reassessment reason.
        return {{"tpr-8",
                 kDigestB,
                 "tier_2",
                 {"CD", "CN"},
                 "mining",
                 {"cobalt", "copper"},
                 {"forced_labor", "conflict_minerals"},
                 "high",
                 "questionnaire_sent"},
                {"DEU", "de-lksg-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

struct Environmental
{
    using Create = EnterpriseEnvironmentalComplianceReviewCreate;
    using Reassessment = EnterpriseEnvironmentalComplianceReviewReassessment;
    using Record = EnterpriseEnvironmentalComplianceReview;
    static constexpr const char *kReference = "review_reference";
    static const std::vector<KeyExpectation> &facts() { return kEnvironmentalFacts; }
    static const json &create() { return kEnvironmentalCreate; }
    static Create fullCreate()
    {
        // The two trailing dates fill the optional reporting period, so this value leaves no
        // optional fact empty.
        return {{"en-3",
                 kDigestB,
                 {"MX", "US"},
                 "manufacturing",
                 {"air_permit", "waste"},
                 "pending",
                 "medium",
                 "low",
                 "2024-01-01",
                 "2024-12-31"},
                {"MEX", "mx-env-pack", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                "ENV-2024-004",
                "Plant permit review"};
    }
    static Reassessment fullReassessment()
    {
        return {{"en-3",
                 kDigestB,
                 {"MX", "US"},
                 "manufacturing",
                 {"air_permit", "waste"},
                 "pending",
                 "medium",
                 "low",
                 "2024-01-01",
                 "2024-12-31"},
                {"MEX", "mx-env-pack", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

struct Disclosure
{
    using Create = EnterpriseSustainabilityDisclosureReviewCreate;
    using Reassessment = EnterpriseSustainabilityDisclosureReviewReassessment;
    using Record = EnterpriseSustainabilityDisclosureReview;
    static constexpr const char *kReference = "disclosure_reference";
    static const std::vector<KeyExpectation> &facts() { return kDisclosureFacts; }
    static const json &create() { return kDisclosureCreate; }
    static Create fullCreate()
    {
        // The dates come third and fourth here, matching the position of the reporting period in
        // kDisclosureFacts.
        return {{"en-1",
                 "annual_report",
                 "2024-01-01",
                 "2024-12-31",
                 {"csrd", "issb"},
                 {"scope_1", "scope_2"},
                 "ghg-2024.1",
                 kDigestC,
                 "sustainability_officer",
                 "medium"},
                {"NLD", "eu-csrd-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                "SUS-2024-001",
                "Annual sustainability report"};
    }
    static Reassessment fullReassessment()
    {
        return {{"en-1",
                 "annual_report",
                 "2024-01-01",
                 "2024-12-31",
                 {"csrd", "issb"},
                 {"scope_1", "scope_2"},
                 "ghg-2024.1",
                 kDigestC,
                 "sustainability_officer",
                 "medium"},
                {"NLD", "eu-csrd-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

struct Remediation
{
    using Create = EnterpriseSupplyChainRemediationPlanCreate;
    using Reassessment = EnterpriseSupplyChainRemediationPlanReassessment;
    using Record = EnterpriseSupplyChainRemediationPlan;
    static constexpr const char *kReference = "plan_reference";
    static const std::vector<KeyExpectation> &facts() { return kRemediationFacts; }
    static const json &create() { return kRemediationCreate; }
    static Create fullCreate()
    {
        // Eight facts in kRemediationFacts order, with the optional target date and evidence
        // digest both set.
        return {{"esg-rec-1", "forced_labor_indicator", "high", "reimbursement", "procurement_lead",
                 "2024-12-31", "in_progress", kDigestD},
                {"DEU", "de-lksg-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                "REM-2024-003",
                "Recruitment fee reimbursement"};
    }
    static Reassessment fullReassessment()
    {
        return {{"esg-rec-1", "forced_labor_indicator", "high", "reimbursement", "procurement_lead",
                 "2024-12-31", "in_progress", kDigestD},
                {"DEU", "de-lksg-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

// Joins the reference and title, the facts, then the shared body rule basis; for Supplier that is
// 2 + 9 rows followed by the basis rows.
template <typename K> std::vector<KeyExpectation> createTable()
{
    return joined(
        {{{K::kReference, KeyRule::Required}, {"title", KeyRule::Required}}, K::facts(), kBodyRuleBasis});
}

// A reassessment replaces the reference and title with expected_version and reassessment_reason,
// and keeps the facts and rule basis unchanged.
template <typename K> std::vector<KeyExpectation> reassessmentTable()
{
    return joined({{{"expected_version", KeyRule::Required}, {"reassessment_reason", KeyRule::Required}},
                   K::facts(),
                   kBodyRuleBasis});
}

// Record key order: identity, reference and title, facts, version, then the 24 boundary rows. For
// Supplier that gives 4 + 9 + 1 + 24 = 38 rows.
template <typename K> std::vector<KeyExpectation> recordTable()
{
    return joined({{{"id", KeyRule::Required},
                    {"project_id", KeyRule::Required},
                    {K::kReference, KeyRule::Required},
                    {"title", KeyRule::Required}},
                   K::facts(),
                   {{"version", KeyRule::Required}},
                   boundaryTable()});
}

// Built from the register's create fixture by the shared helper, which is given the reference key
// so it can tell that key apart from the facts.
template <typename K> json reassessmentFixture()
{
    return testing::registertables::reassessmentOf(K::create(), K::kReference);
}

/// A record carries every key of its create body, the rule basis for its boundary.
template <typename K> json recordFixture()
{
    // The service keys and the create body share no key here, so update only adds entries and
    // every value from both sides survives.
    json record = serviceKeys();
    record.update(K::create());
    return record;
}

// The checkers take the tables in this order: create, reassessment, record.
template <typename K> testing::registertables::RegisterTables tables()
{
    return {createTable<K>(), reassessmentTable<K>(), recordTable<K>()};
}

// An empty fixture; each TYPED_TEST below runs once for each of the four register structs.
template <typename K> class ESGRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<Supplier, Environmental, Disclosure, Remediation>;
TYPED_TEST_SUITE(ESGRegister, Registers);

TYPED_TEST(ESGRegister, BodiesAndRecordReadTheKeysOfTheirTables)
{
    // The record fixture is checked against recordTable, and the bodies against the create and
    // reassessment tables.
    testing::registertables::checkRegisterKeyRules<TypeParam>(
        tables<TypeParam>(), reassessmentFixture<TypeParam>(), recordFixture<TypeParam>());
}

TYPED_TEST(ESGRegister, BodiesWriteEveryValueAndNoNull)
{
    testing::registertables::checkRegisterBodies<TypeParam>(tables<TypeParam>(),
                                                            reassessmentFixture<TypeParam>());
}

TYPED_TEST(ESGRegister, TheBoundaryStandsBesideTheRecordsKeys)
{
    using Record = typename TypeParam::Record;
    const json fixture = recordFixture<TypeParam>();
    // Decodes the flat fixture; the checks below read identity and status from the record and the
    // rule basis from its boundary.
    const Record record = Record::decode(fixture);
    EXPECT_EQ(record.id, "esg-rec-1");
    EXPECT_EQ(record.version, 2);
    EXPECT_EQ(record.status(), "inventory_only");
    // The rule basis a body sent comes back at the top level and is the boundary's.
    EXPECT_EQ(record.boundary.jurisdictionCode,
              TypeParam::create().at("jurisdiction_code").template get<std::string>());
    EXPECT_EQ(record.boundary.rulePackID, TypeParam::create().at("rule_pack_id").template get<std::string>());
    EXPECT_EQ(record.boundary.ruleVersion,
              TypeParam::create().at("rule_version").template get<std::string>());
    EXPECT_TRUE(record.boundary.evidenceReferences ==
                std::vector<EnterpriseESGEvidenceReference>{kEvidenceValue});
    // Decoding the boundary alone from the same flat object must give the record's boundary, so
    // the record reads its boundary from the top level.
    EXPECT_TRUE(record.boundary == EnterpriseESGSupplyChainBoundary::decode(fixture));

    // Nested under "boundary", its keys are missing where they belong; the record's own keys are
    // read first.
    json nested = fixture;
    // Moves every boundary-table key out of the top level and into a nested "boundary" object.
    json boundary = json::object();
    for (const KeyExpectation &row : boundaryTable()) {
        boundary[row.key] = fixture.at(row.key);
        nested.erase(row.key);
    }
    nested["boundary"] = boundary;
    // jurisdiction_code is the first boundary row, and it is the key reported missing.
    testing::expectDecodingFailure<Record>(nested, ESGKind::KeyNotFound, "jurisdiction_code");
    // With title also removed, the error names title instead, because the record's own keys are
    // read before its boundary.
    testing::expectDecodingFailure<Record>(withoutKey(nested, "title"), ESGKind::KeyNotFound, "title");
    // An extra `boundary` beside the flat keys is not read.
    EXPECT_TRUE(Record::decode(withKey(fixture, "boundary", boundary)) == record);

    // 1.5 is not an integer, so version gives a TypeMismatch; a null status gives ValueNotFound,
    // which is a different kind from a missing key.
    testing::expectDecodingFailure<Record>(withKey(fixture, "version", 1.5), ESGKind::TypeMismatch,
                                           "version");
    testing::expectDecodingFailure<Record>(withKey(fixture, "status", nullptr), ESGKind::ValueNotFound,
                                           "status");
}

TYPED_TEST(ESGRegister, OnlyTheElevenFlagsCrossTheBoundary)
{
    using Record = typename TypeParam::Record;
    // The shared checker receives the all-false fixture and the eleven flag names.
    testing::registertables::checkBoundaryFlags<Record>(recordFixture<TypeParam>(), kFlags);
    for (const char *flag : kFlags) {
        // Names the flag in any failure message, since the loop runs eleven times inside one test.
        SCOPED_TRACE(flag);
        // A single flag set true is enough to make the boundary report a violation.
        EXPECT_TRUE(Record::decode(withKey(recordFixture<TypeParam>(), flag, true))
                        .boundary.violatesDecisionBoundary());
    }
}

TEST(EnterpriseESGSupplyChain, AReviewKeepsItsJurisdictionListBesideTheBoundarysCode)
{
    // The review's own jurisdiction_codes list and the boundary's single jurisdiction_code are
    // read as two separate values.
    const EnterpriseEnvironmentalComplianceReview review =
        EnterpriseEnvironmentalComplianceReview::decode(recordFixture<Environmental>());
    EXPECT_EQ(review.jurisdictionCodes, (std::vector<std::string>{"MX", "US"}));
    EXPECT_EQ(review.boundary.jurisdictionCode, "MEX");

    const json plan = recordFixture<Remediation>();
    // A progress_status of "completed" is an ordinary fact and leaves the plan inside the
    // boundary; only the remediation_completed flag crosses it.
    EXPECT_FALSE(EnterpriseSupplyChainRemediationPlan::decode(withKey(plan, "progress_status", "completed"))
                     .violatesDecisionBoundary());
    EXPECT_TRUE(EnterpriseSupplyChainRemediationPlan::decode(withKey(plan, "remediation_completed", true))
                    .violatesDecisionBoundary());
}

// A revision entry with every key set; version 3 and the names "t" and "r1" produce the id checked
// below.
const json kRevision = json::parse(R"({
    "resource_type": "t", "resource_id": "r1", "version": 3, "change_types": ["facts_changed"],
    "reason": "Supplier answered",
    "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "created_at": "2024-05-02T09:30:00Z"})");

TEST(EnterpriseESGSupplyChain, RevisionEntriesRequireTheirChangeTypes)
{
    // reason is the only optional key, and change_types is required.
    testing::checkKeyRules<EnterpriseESGSupplyChainRevision>(kRevision,
                                                             {
                                                                 {"resource_type", KeyRule::Required},
                                                                 {"resource_id", KeyRule::Required},
                                                                 {"version", KeyRule::Required},
                                                                 {"change_types", KeyRule::Required},
                                                                 {"reason", KeyRule::Optional},
                                                                 {"snapshot_sha256", KeyRule::Required},
                                                                 {"created_at", KeyRule::Required},
                                                             });
    // The id joins resource type, resource id and version with colons, and version 0 is still
    // written out as "t:r1:0".
    EXPECT_EQ(EnterpriseESGSupplyChainRevision::decode(kRevision).id(), "t:r1:3");
    EXPECT_EQ(EnterpriseESGSupplyChainRevision::decode(withKey(kRevision, "version", 0)).id(), "t:r1:0");
    // With reason null, a change_reason key is not read in its place, so reason stays empty.
    const json noReason = withKey(kRevision, "reason", nullptr);
    EXPECT_EQ(EnterpriseESGSupplyChainRevision::decode(withKey(noReason, "change_reason", "Answered")).reason,
              std::nullopt);

    // Decodes a two-entry array whose second entry lacks change_types; ADD_FAILURE marks the test
    // failed if decoding succeeds.
    try {
        (void)EnterpriseResponseDecoder<std::vector<EnterpriseESGSupplyChainRevision>>::decode(
            json::array({kRevision, withoutKey(kRevision, "change_types")}));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), ESGKind::KeyNotFound);
        // The coding path gives the array index before the key, so the failure points to the
        // second entry.
        EXPECT_EQ(error.codingPath().str(), "[1].change_types");
    }
}

} // namespace
} // namespace brannoway::esg_tests
