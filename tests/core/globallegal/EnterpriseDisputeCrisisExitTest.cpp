/*
 * Checks the JSON codecs of four registers (cross-border dispute cases, regulatory crisis
 * incidents, enforcement recovery plans and exit wind-down plans) and of their revision entries.
 * Each register's traits struct names its types, its reference key, its facts table, its create
 * fixture and hand-built full bodies. Template helpers join those with the shared body rule basis
 * and the record head and tail, giving create, reassessment and record tables. A record fixture is
 * the service keys with the create fixture merged over them. A typed suite runs the shared
 * register-table checks on all four, and plain tests cover candidate facts, decoded fields and
 * revision ids.
 */
#include "Brannoway/globallegal/disputes/EnterpriseDisputeCrisisExit.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"

#include <gtest/gtest.h>

#include <set>

// A namespace of its own: the test sources may share one translation unit.
namespace brannoway::dispute_tests {
namespace {

using DisputeKind = DecodingError::Kind;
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
// These hash strings repeat the JSON fixtures' values, so the hand-built full bodies hold the same
// hashes; kDigestA is the evidence fixture's sha256.
const char *const kDigestB = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";
const char *const kDigestC = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";
const char *const kDigestD = "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb";

// One rule source and one evidence reference are shared by all four registers' bodies and records.
const json kRuleSource = json::parse(
    R"({"source_id": "hk-arb-ord", "rule_version": "2024.1", "source_url": "https://rules.example.test/hk-arb"})");
const json kEvidence = json::parse(R"({
    "evidence_id": "ev-52", "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "reviewer_id": "reviewer-9", "source_url": "https://evidence.example.test/ev-52"})");

// The same two references as typed values, for use in the full bodies. The evidence constructor
// takes evidence_id first, then sha256, reviewer_id and source_url.
const EnterpriseDisputeRuleSourceReference kRuleSourceValue{"hk-arb-ord", "2024.1",
                                                            "https://rules.example.test/hk-arb"};
const EnterpriseDisputeEvidenceReference kEvidenceValue{"ev-52", kDigestA, "reviewer-9",
                                                        "https://evidence.example.test/ev-52"};

// Takes the body by value and sets both reference lists to one-element arrays, so every create
// fixture carries the same references.
json withReferences(json body)
{
    body["rule_source_references"] = json::array({kRuleSource});
    body["evidence_references"] = json::array({kEvidence});
    return body;
}

// The sixteen boundary flags: serviceKeys sets each one false, recordTail gives each one a Flag
// row, and the boundary test is given this list.
const char *const kFlags[] = {"jurisdiction_confirmed",
                              "governing_law_confirmed",
                              "limitation_period_confirmed",
                              "filing_or_service_completed",
                              "interim_relief_granted",
                              "privilege_confirmed",
                              "regulatory_notification_submitted",
                              "judgment_or_award_recognized",
                              "enforcement_or_recovery_completed",
                              "settlement_executed",
                              "wind_down_or_liquidation_completed",
                              "redundancy_or_termination_completed",
                              "contract_termination_completed",
                              "data_deletion_completed",
                              "funds_repatriated",
                              "legal_clearance_granted"};

/// What a record holds beyond its create body: identity, review state, the flags.
json serviceKeys()
{
    // Keys that only the record holds, with fixed values; the flags are added below, and
    // recordFixture merges the create body in afterwards.
    json keys = json::parse(R"({
        "id": "dsp-rec-1", "status": "inventory_only", "version": 4, "project_id": "proj-hk-3",
        "tenant_id": "tenant-2", "workspace_id": "ws-5", "rule_pack_version": "12", "review_required": false,
        "reassessment_required": false, "reassessment_triggers": ["stage_changed"],
        "input_snapshot_sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
        "previous_input_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
        "decision_boundary": "record_only_no_legal_effect", "created_at": "2024-05-01T08:00:00Z",
        "updated_at": "2024-05-02T09:30:00Z"})");
    // Every flag is false, so a record fixture starts inside the decision boundary.
    for (const char *flag : kFlags)
        keys[flag] = false;
    return keys;
}

// Each create fixture holds the reference, the title and the facts, then jurisdiction_code,
// rule_pack_id, rule_version and the two reference lists.
const json kCaseCreate = withReferences(json::parse(R"({
    "case_reference": "DSP-2024-007", "title": "Distributor termination arbitration", "contract_id": "ct-12",
    "investment_transaction_id": "it-3",
    "counterparty_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "dispute_type": "international_arbitration", "forum_category": "arbitral_institution",
    "jurisdiction_codes": ["HK", "SG"], "governing_law_candidate": "HK", "claim_value_band": "1m_10m",
    "currency_code": "USD", "case_stage": "filed", "event_date": "2024-03-18",
    "evidence_index_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "strategy_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "jurisdiction_code": "HKG", "rule_pack_id": "hk-arb-pack", "rule_version": "2024.1"})"));

// privilege_candidate is a fact of the incident and is separate from the privilege_confirmed flag.
const json kIncidentCreate = withReferences(json::parse(R"({
    "incident_reference": "CRI-2024-002", "title": "Dawn raid at the Shenzhen office", "entity_profile_id": "en-7",
    "internal_investigation_case_id": "iic-4",
    "incident_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "incident_type": "dawn_raid", "severity_candidate": "high", "affected_jurisdiction_codes": ["CN", "HK"],
    "response_stage": "containment", "privilege_candidate": false, "communication_status": "draft",
    "timeline_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "evidence_preservation_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "jurisdiction_code": "CHN", "rule_pack_id": "cn-crisis-pack", "rule_version": "2024.3"})"));

const json kRecoveryCreate = withReferences(json::parse(R"({
    "plan_reference": "ENF-2024-001", "title": "Award recognition in Singapore",
    "cross_border_dispute_case_id": "dsp-rec-1", "enforcement_type": "award_recognition",
    "target_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "target_jurisdiction_codes": ["SG"], "recovery_value_band": "1m_10m", "currency_code": "USD",
    "asset_category": "receivables", "action_stage": "recognition",
    "limitation_review_reference_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "external_counsel_reference": "counsel-sg-2", "budget_band": "medium", "jurisdiction_code": "SGP",
    "rule_pack_id": "sg-enf-pack", "rule_version": "2024.2"})"));

const json kExitCreate = withReferences(json::parse(R"({
    "plan_reference": "EXT-2025-001", "title": "Wind-down of the Hanoi branch", "entity_profile_id": "en-9",
    "investment_transaction_id": "it-5", "exit_type": "voluntary_wind_down",
    "exit_scope": ["employees", "contracts", "data"], "target_country_codes": ["VN"],
    "target_date": "2025-06-30", "employee_impact_band": "10_49", "contract_termination_band": "under_10",
    "data_disposition_category": "archive", "funds_repatriation_category": "liquidation_distribution_candidate",
    "progress_status": "in_progress",
    "plan_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "jurisdiction_code": "VNM", "rule_pack_id": "vn-exit-pack", "rule_version": "2025.1"})"));

// The tables of the family's documentation. A register's facts stand between its reference and
// the rule basis in its bodies and its record alike.

const std::vector<KeyExpectation> kCaseFacts = {
    {"contract_id", KeyRule::Optional},
    {"investment_transaction_id", KeyRule::Optional},
    {"counterparty_subject_sha256", KeyRule::Required},
    {"dispute_type", KeyRule::Required},
    {"forum_category", KeyRule::Required},
    {"jurisdiction_codes", KeyRule::Required},
    {"governing_law_candidate", KeyRule::Required},
    {"claim_value_band", KeyRule::Required},
    {"currency_code", KeyRule::Required},
    {"case_stage", KeyRule::Required},
    {"event_date", KeyRule::Optional},
    {"evidence_index_sha256", KeyRule::Required},
    {"strategy_snapshot_sha256", KeyRule::Optional},
};

// Only the incident carries a boolean fact, privilege_candidate, and it is required.
const std::vector<KeyExpectation> kIncidentFacts = {
    {"entity_profile_id", KeyRule::Required},
    {"internal_investigation_case_id", KeyRule::Optional},
    {"incident_subject_sha256", KeyRule::Required},
    {"incident_type", KeyRule::Required},
    {"severity_candidate", KeyRule::Required},
    {"affected_jurisdiction_codes", KeyRule::Required},
    {"response_stage", KeyRule::Required},
    {"privilege_candidate", KeyRule::Required},
    {"communication_status", KeyRule::Required},
    {"timeline_snapshot_sha256", KeyRule::Optional},
    {"evidence_preservation_sha256", KeyRule::Required},
};

// external_counsel_reference is the recovery plan's only optional fact.
const std::vector<KeyExpectation> kRecoveryFacts = {
    {"cross_border_dispute_case_id", KeyRule::Required},
    {"enforcement_type", KeyRule::Required},
    {"target_subject_sha256", KeyRule::Required},
    {"target_jurisdiction_codes", KeyRule::Required},
    {"recovery_value_band", KeyRule::Required},
    {"currency_code", KeyRule::Required},
    {"asset_category", KeyRule::Required},
    {"action_stage", KeyRule::Required},
    {"limitation_review_reference_sha256", KeyRule::Required},
    {"external_counsel_reference", KeyRule::Optional},
    {"budget_band", KeyRule::Required},
};

// Exit plans have no subject hash; plan_snapshot_sha256 is their only hash and it is required.
const std::vector<KeyExpectation> kExitFacts = {
    {"entity_profile_id", KeyRule::Required},
    {"investment_transaction_id", KeyRule::Optional},
    {"exit_type", KeyRule::Required},
    {"exit_scope", KeyRule::Required},
    {"target_country_codes", KeyRule::Required},
    {"target_date", KeyRule::Optional},
    {"employee_impact_band", KeyRule::Required},
    {"contract_termination_band", KeyRule::Required},
    {"data_disposition_category", KeyRule::Required},
    {"funds_repatriation_category", KeyRule::Required},
    {"progress_status", KeyRule::Required},
    {"plan_snapshot_sha256", KeyRule::Required},
};

// Every record opens with these keys, ahead of its reference key; title sits here rather than
// beside the reference as it does in the bodies.
const std::vector<KeyExpectation> kRecordHead = {
    {"id", KeyRule::Required},           {"title", KeyRule::Required},      {"status", KeyRule::Required},
    {"version", KeyRule::Required},      {"project_id", KeyRule::Required}, {"tenant_id", KeyRule::Optional},
    {"workspace_id", KeyRule::Optional},
};

// Every record closes with these keys: the rule basis with rule_pack_version added, the review
// state, the sixteen flags, then the boundary and the timestamps.
std::vector<KeyExpectation> recordTail()
{
    std::vector<KeyExpectation> tail = {
        {"jurisdiction_code", KeyRule::Required},
        {"rule_pack_id", KeyRule::Optional},
        {"rule_pack_version", KeyRule::Optional},
        {"rule_version", KeyRule::Optional},
        {"rule_source_references", KeyRule::Required},
        {"evidence_references", KeyRule::Required},
        {"review_required", KeyRule::Required},
        {"reassessment_required", KeyRule::Required},
        {"reassessment_triggers", KeyRule::Required},
        {"input_snapshot_sha256", KeyRule::Required},
        {"previous_input_snapshot_sha256", KeyRule::Optional},
    };
    // Flags are appended in kFlags order, between previous_input_snapshot_sha256 and
    // decision_boundary.
    for (const char *flag : kFlags)
        tail.push_back({flag, KeyRule::Flag});
    tail.insert(tail.end(), {{"decision_boundary", KeyRule::Required},
                             {"created_at", KeyRule::Required},
                             {"updated_at", KeyRule::Required}});
    return tail;
}

// One register: its types, reference key, facts, create fixture and bodies built field by field
// in declaration order, the kind's terms and the body basis first (the fixture's values).

struct Case
{
    using Create = EnterpriseCrossBorderDisputeCaseCreate;
    using Reassessment = EnterpriseCrossBorderDisputeCaseReassessment;
    using Record = EnterpriseCrossBorderDisputeCase;
    // Name of the reference key; Recovery and Exit share "plan_reference".
    static constexpr const char *kReference = "case_reference";
    static const std::vector<KeyExpectation> &facts() { return kCaseFacts; }
    static const json &create() { return kCaseCreate; }
    // Aggregate order: the facts in table order, then jurisdiction_code, rule_pack_id,
    // rule_version and the two reference lists, then the reference and the title, all with the
    // fixture's values.
    static Create fullCreate()
    {
        return {{"ct-12",
                 "it-3",
                 kDigestB,
                 "international_arbitration",
                 "arbitral_institution",
                 {"HK", "SG"},
                 "HK",
                 "1m_10m",
                 "USD",
                 "filed",
                 "2024-03-18",
                 kDigestC,
                 kDigestD},
                {"HKG", "hk-arb-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                "DSP-2024-007",
                "Distributor termination arbitration"};
    }
    // The same facts and basis, then expected_version 3 and a reason in place of the reference and
    // the title.
    static Reassessment fullReassessment()
    {
        return {{"ct-12",
                 "it-3",
                 kDigestB,
                 "international_arbitration",
                 "arbitral_institution",
                 {"HK", "SG"},
                 "HK",
                 "1m_10m",
                 "USD",
                 "filed",
                 "2024-03-18",
                 kDigestC,
                 kDigestD},
                {"HKG", "hk-arb-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

struct Incident
{
    using Create = EnterpriseRegulatoryCrisisIncidentCreate;
    using Reassessment = EnterpriseRegulatoryCrisisIncidentReassessment;
    using Record = EnterpriseRegulatoryCrisisIncident;
    static constexpr const char *kReference = "incident_reference";
    static const std::vector<KeyExpectation> &facts() { return kIncidentFacts; }
    static const json &create() { return kIncidentCreate; }
    // The hashes follow kIncidentFacts order: kDigestB for the subject, kDigestD for the timeline
    // and kDigestC for evidence preservation.
    static Create fullCreate()
    {
        return {{"en-7",
                 "iic-4",
                 kDigestB,
                 "dawn_raid",
                 "high",
                 {"CN", "HK"},
                 "containment",
                 false,
                 "draft",
                 kDigestD,
                 kDigestC},
                {"CHN", "cn-crisis-pack", "2024.3", {kRuleSourceValue}, {kEvidenceValue}},
                "CRI-2024-002",
                "Dawn raid at the Shenzhen office"};
    }
    static Reassessment fullReassessment()
    {
        return {{"en-7",
                 "iic-4",
                 kDigestB,
                 "dawn_raid",
                 "high",
                 {"CN", "HK"},
                 "containment",
                 false,
                 "draft",
                 kDigestD,
                 kDigestC},
                {"CHN", "cn-crisis-pack", "2024.3", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

struct Recovery
{
    using Create = EnterpriseEnforcementRecoveryPlanCreate;
    using Reassessment = EnterpriseEnforcementRecoveryPlanReassessment;
    using Record = EnterpriseEnforcementRecoveryPlan;
    static constexpr const char *kReference = "plan_reference";
    static const std::vector<KeyExpectation> &facts() { return kRecoveryFacts; }
    static const json &create() { return kRecoveryCreate; }
    static Create fullCreate()
    {
        return {{"dsp-rec-1",
                 "award_recognition",
                 kDigestB,
                 {"SG"},
                 "1m_10m",
                 "USD",
                 "receivables",
                 "recognition",
                 kDigestC,
                 "counsel-sg-2",
                 "medium"},
                {"SGP", "sg-enf-pack", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                "ENF-2024-001",
                "Award recognition in Singapore"};
    }
    static Reassessment fullReassessment()
    {
        return {{"dsp-rec-1",
                 "award_recognition",
                 kDigestB,
                 {"SG"},
                 "1m_10m",
                 "USD",
                 "receivables",
                 "recognition",
                 kDigestC,
                 "counsel-sg-2",
                 "medium"},
                {"SGP", "sg-enf-pack", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

struct Exit
{
    using Create = EnterpriseExitWindDownPlanCreate;
    using Reassessment = EnterpriseExitWindDownPlanReassessment;
    using Record = EnterpriseExitWindDownPlan;
    static constexpr const char *kReference = "plan_reference";
    static const std::vector<KeyExpectation> &facts() { return kExitFacts; }
    static const json &create() { return kExitCreate; }
    // No subject hash here; kDigestC is the plan snapshot and the last fact.
    static Create fullCreate()
    {
        return {{"en-9",
                 "it-5",
                 "voluntary_wind_down",
                 {"employees", "contracts", "data"},
                 {"VN"},
                 "2025-06-30",
                 "10_49",
                 "under_10",
                 "archive",
                 "liquidation_distribution_candidate",
                 "in_progress",
                 kDigestC},
                {"VNM", "vn-exit-pack", "2025.1", {kRuleSourceValue}, {kEvidenceValue}},
                "EXT-2025-001",
                "Wind-down of the Hanoi branch"};
    }
    static Reassessment fullReassessment()
    {
        return {{"en-9",
                 "it-5",
                 "voluntary_wind_down",
                 {"employees", "contracts", "data"},
                 {"VN"},
                 "2025-06-30",
                 "10_49",
                 "under_10",
                 "archive",
                 "liquidation_distribution_candidate",
                 "in_progress",
                 kDigestC},
                {"VNM", "vn-exit-pack", "2025.1", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

// The create table is the reference and the title, then the facts, then the body rule basis.
template <typename K> std::vector<KeyExpectation> createTable()
{
    return joined(
        {{{K::kReference, KeyRule::Required}, {"title", KeyRule::Required}}, K::facts(), kBodyRuleBasis});
}

// The reassessment table swaps the reference and the title for the opening keys and keeps the
// facts and the basis.
template <typename K> std::vector<KeyExpectation> reassessmentTable()
{
    return joined({{{"expected_version", KeyRule::Required}, {"reassessment_reason", KeyRule::Required}},
                   K::facts(),
                   kBodyRuleBasis});
}

// The record table is the head (which includes the title), the reference, the facts, then the
// tail.
template <typename K> std::vector<KeyExpectation> recordTable()
{
    return joined({kRecordHead, {{K::kReference, KeyRule::Required}}, K::facts(), recordTail()});
}

// Built by the shared helper from the create fixture and its reference key, so each reassessment
// fixture follows its register's create fixture.
template <typename K> json reassessmentFixture()
{
    return testing::registertables::reassessmentOf(K::create(), K::kReference);
}

/// A record carries every key of its create body.
template <typename K> json recordFixture()
{
    // The create keys are applied after the service keys, so on a shared name the create value
    // would win; the four fixtures share no key names.
    json record = serviceKeys();
    record.update(K::create());
    return record;
}

// Bundles the three tables in create, reassessment and record order for the shared checks.
template <typename K> testing::registertables::RegisterTables tables()
{
    return {createTable<K>(), reassessmentTable<K>(), recordTable<K>()};
}

// The fixture class is empty; all the data comes from the traits parameter.
template <typename K> class DisputeRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<Case, Incident, Recovery, Exit>;
TYPED_TEST_SUITE(DisputeRegister, Registers);

TYPED_TEST(DisputeRegister, BodiesAndRecordReadTheKeysOfTheirTables)
{
    testing::registertables::checkRegisterKeyRules<TypeParam>(
        tables<TypeParam>(), reassessmentFixture<TypeParam>(), recordFixture<TypeParam>());
}

TYPED_TEST(DisputeRegister, BodiesWriteEveryValueAndNoNull)
{
    testing::registertables::checkRegisterBodies<TypeParam>(tables<TypeParam>(),
                                                            reassessmentFixture<TypeParam>());
}

// A full record and a record with every optional key removed must each survive decode and then
// encode unchanged.
TYPED_TEST(DisputeRegister, RecordsEncodeWhatTheyDecoded)
{
    using Record = typename TypeParam::Record;
    const json full = recordFixture<TypeParam>();
    EXPECT_EQ(Record::decode(full).encode(), full);

    // Dropping the key of every Optional row gives the smallest valid record: tenant_id,
    // workspace_id, rule_pack_id, rule_pack_version, rule_version, the previous snapshot and each
    // register's optional facts all go.
    json minimal = full;
    for (const KeyExpectation &row : recordTable<TypeParam>()) {
        if (row.rule == KeyRule::Optional)
            minimal.erase(row.key);
    }
    const json encoded = Record::decode(minimal).encode();
    // Absent optionals must stay absent on encode, with no null written for them.
    EXPECT_EQ(encoded, minimal);
    // Decoding the re-encoded record gives a value equal to the first decode.
    EXPECT_TRUE(Record::decode(encoded) == Record::decode(minimal));

    // A key named `boundary` is no part of a flat record.
    EXPECT_TRUE(Record::decode(withKey(full, "boundary", {{"legal_clearance_granted", true}})) ==
                Record::decode(full));
}

// The shared check is given the all-false record fixture and the sixteen flag names; the test name
// states that no other key crosses the boundary.
TYPED_TEST(DisputeRegister, OnlyTheSixteenFlagsCrossTheBoundary)
{
    using Record = typename TypeParam::Record;
    testing::registertables::checkBoundaryFlags<Record>(recordFixture<TypeParam>(), kFlags);
}

// Candidate and progress facts are not flags: setting them leaves the record inside the boundary,
// while the matching confirmed or completed flag crosses it.
TEST(EnterpriseDisputeCrisisExit, CandidatesAndProgressClaimNothing)
{
    const json incident = recordFixture<Incident>();
    const auto incidentClaims = [](const json &answer) {
        return EnterpriseRegulatoryCrisisIncident::decode(answer).violatesDecisionBoundary();
    };
    // privilege_candidate set to true does not cross the boundary; privilege_confirmed set to true
    // does.
    EXPECT_FALSE(incidentClaims(withKey(incident, "privilege_candidate", true)));
    EXPECT_TRUE(incidentClaims(withKey(incident, "privilege_confirmed", true)));
    // The candidate value is still decoded into privilegeCandidate; it is read but not counted as
    // a claim.
    EXPECT_TRUE(EnterpriseRegulatoryCrisisIncident::decode(withKey(incident, "privilege_candidate", true))
                    .privilegeCandidate);

    const json exit = recordFixture<Exit>();
    // A progress_status of ready_for_review claims nothing, while the wind-down completed flag
    // does.
    EXPECT_FALSE(EnterpriseExitWindDownPlan::decode(withKey(exit, "progress_status", "ready_for_review"))
                     .violatesDecisionBoundary());
    EXPECT_TRUE(EnterpriseExitWindDownPlan::decode(withKey(exit, "wind_down_or_liquidation_completed", true))
                    .violatesDecisionBoundary());
}

// Spot-checks fields from the head, the reference, the facts and the tail of a decoded case
// record.
TEST(EnterpriseDisputeCrisisExit, RecordsKeepTheirHeadAndTail)
{
    const EnterpriseCrossBorderDisputeCase record =
        EnterpriseCrossBorderDisputeCase::decode(recordFixture<Case>());
    EXPECT_EQ(record.id, "dsp-rec-1");
    EXPECT_EQ(record.title, "Distributor termination arbitration");
    EXPECT_EQ(record.version, 4);
    EXPECT_EQ(record.tenantID, "tenant-2");
    EXPECT_EQ(record.caseReference, "DSP-2024-007");
    EXPECT_EQ(record.jurisdictionCodes, (std::vector<std::string>{"HK", "SG"}));
    EXPECT_EQ(record.jurisdictionCode, "HKG");
    // rule_pack_version is the text "12", not a number.
    EXPECT_EQ(record.rulePackVersion, "12");
    EXPECT_EQ(record.reassessmentTriggers, std::vector<std::string>{"stage_changed"});
    EXPECT_TRUE(record.evidenceReferences == std::vector<EnterpriseDisputeEvidenceReference>{kEvidenceValue});
    EXPECT_EQ(record.decisionBoundary, "record_only_no_legal_effect");

    // The version is a whole number; a fraction or text fails.
    testing::expectDecodingFailure<EnterpriseCrossBorderDisputeCase>(
        withKey(recordFixture<Case>(), "version", 4.5), DisputeKind::TypeMismatch, "version");
}

// Fixture for a revision entry; its resource_type "t", resource_id "r1" and version 3 make up its
// id.
const json kRevision = json::parse(R"({
    "resource_type": "t", "resource_id": "r1", "version": 3, "change_types": ["facts_changed"],
    "reason": "Stage moved to filed",
    "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "created_at": "2024-05-02T09:30:00Z"})");

TEST(EnterpriseDisputeCrisisExit, RevisionEntriesRequireTheirChangeTypesAndEncode)
{
    // Here change_types is Required, unlike the ListOrEmpty rule of the governance revision rows.
    testing::checkKeyRules<EnterpriseDisputeCrisisExitRevision>(kRevision,
                                                                {
                                                                    {"resource_type", KeyRule::Required},
                                                                    {"resource_id", KeyRule::Required},
                                                                    {"version", KeyRule::Required},
                                                                    {"change_types", KeyRule::Required},
                                                                    {"reason", KeyRule::Optional},
                                                                    {"snapshot_sha256", KeyRule::Required},
                                                                    {"created_at", KeyRule::Required},
                                                                });
    const EnterpriseDisputeCrisisExitRevision entry = EnterpriseDisputeCrisisExitRevision::decode(kRevision);
    // The resource type, resource id and version are joined by colons: "t", "r1" and 3 give
    // "t:r1:3", and version 0 still appears as "0".
    EXPECT_EQ(entry.id(), "t:r1:3");
    EXPECT_EQ(EnterpriseDisputeCrisisExitRevision::decode(withKey(kRevision, "version", 0)).id(), "t:r1:0");
    // Encode reproduces the fixture exactly.
    EXPECT_EQ(entry.encode(), kRevision);

    // A null reason decodes to nullopt, and encode then leaves the key out.
    const json noReason = withKey(kRevision, "reason", nullptr);
    EXPECT_EQ(EnterpriseDisputeCrisisExitRevision::decode(noReason).reason, std::nullopt);
    EXPECT_EQ(EnterpriseDisputeCrisisExitRevision::decode(noReason).encode(),
              withoutKey(kRevision, "reason"));
    // No other key stands in for a missing reason.
    EXPECT_EQ(EnterpriseDisputeCrisisExitRevision::decode(withKey(noReason, "change_reason", "Moved")).reason,
              std::nullopt);

    // One bad entry fails the whole list, at its index.
    try {
        (void)EnterpriseResponseDecoder<std::vector<EnterpriseDisputeCrisisExitRevision>>::decode(
            json::array({kRevision, withoutKey(kRevision, "change_types")}));
        // Reached only if decoding the list does not throw.
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        // The failure comes from the second element, so the coding path starts with its index [1],
        // followed by the missing key.
        EXPECT_EQ(error.kind(), DisputeKind::KeyNotFound);
        EXPECT_EQ(error.codingPath().str(), "[1].change_types");
    }
}

} // namespace
} // namespace brannoway::dispute_tests
