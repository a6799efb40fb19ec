/*
 * Checks the JSON codecs of the enterprise data-asset, data-transfer and AI-system registers, and
 * of their shared references and revision rows. Fixtures are nlohmann JSON objects. Each record
 * fixture is built by merging a create body with one shared assessment block and an id. Key tables
 * mark each key as required, optional, flag or list-or-empty; the field-rule driver checks
 * decoding against them, and round-trip checks expect encode to give the fixture back. Three
 * traits structs bind each register's types, fixtures and tables, so one typed suite runs the same
 * checks on all three. Plain tests cover reason fallback, revision identity, boundary flags and
 * body encoding.
 */
#include "Brannoway/globallegal/dataai/EnterpriseDataAIRecords.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <set>

namespace brannoway::dataaitest {
namespace {

using Kind = DecodingError::Kind;
using nlohmann::json;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;
using testing::registertables::expectRoundTrip;
using testing::registertables::joined;
using testing::registertables::merged;
using testing::registertables::objectKeys;
using testing::registertables::without;

// Req and Opt cover most rows; the rarer Flag and ListOrEmpty rules are written out in full where
// a table uses them.
constexpr KeyRule Req = KeyRule::Required;
constexpr KeyRule Opt = KeyRule::Optional;

// Same hash string as the sha256 in kEvidence, so a struct built from kDigest can compare equal to
// kEvidence decoded.
const char *const kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// The shared references and revision rows.

const json kEvidence =
    json::parse(R"({"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "evidence_id": "ev-12", "reviewer_id": "rv-3", "source_url": "https://evidence.example.test/ev-12"})");
// Each reference fixture sets every key of its table, so the required and optional checks start
// from a complete object.
const json kRuleSource = json::parse(
    R"({"source_id": "pipl-38", "rule_version": "2023.1", "source_url": "https://rules.example.test/pipl-38"})");
const json kAssetSource = json::parse(
    R"({"source_type": "system", "source_reference": "CRM-EU", "source_url": "https://systems.example.test/crm"})");
const json kSupplier =
    json::parse(R"({"supplier_reference": "SUP-7", "supplier_category": "cloud_hosting"})");

// The version 12 and snapshot_sha256 "D" in this row are the two inputs of the "12-D" identity
// checked further down.
const json kGovernanceRevision = json::parse(R"({"version": 12, "change_types": ["facts_changed"],
    "reason": "Supplier replaced", "snapshot_sha256": "D", "created_at": "2024-07-01T08:00:00Z"})");
// change_types is the only ListOrEmpty row: an absent key, a null and an empty array each decode
// to an empty changeTypes, as the reason test's last loop shows.
const std::vector<KeyExpectation> kGovernanceRevisionTable = {
    {"version", Req},    {"change_types", KeyRule::ListOrEmpty}, {"reason", Opt}, {"snapshot_sha256", Req},
    {"created_at", Req},
};

// Each reference and revision type is checked against its key table and then round-tripped, so
// decode accepts the table's rules and encode returns the same fixture.
TEST(EnterpriseGovernanceReferences, ReadTheKeysOfTheirTables)
{
    // Only the digest is required for evidence; the three descriptive keys may all be absent.
    testing::checkKeyRules<EnterpriseGovernanceEvidenceReference>(
        kEvidence, {{"sha256", Req}, {"evidence_id", Opt}, {"reviewer_id", Opt}, {"source_url", Opt}});
    testing::checkKeyRules<EnterpriseGovernanceRuleSourceReference>(
        kRuleSource, {{"source_id", Req}, {"rule_version", Opt}, {"source_url", Opt}});
    // An asset source needs both its type and its reference; only source_url is optional.
    testing::checkKeyRules<EnterpriseDataAssetSourceReference>(
        kAssetSource, {{"source_type", Req}, {"source_reference", Req}, {"source_url", Opt}});
    testing::checkKeyRules<EnterpriseGovernanceSupplierReference>(
        kSupplier, {{"supplier_reference", Req}, {"supplier_category", Req}});
    // Compares objectKeys with each fixture's own member count, because the register tests rely on
    // that helper when they compare key sets.
    for (const json *fixture : {&kEvidence, &kRuleSource, &kAssetSource, &kSupplier})
        EXPECT_EQ(objectKeys(*fixture).size(), fixture->size());
    expectRoundTrip<EnterpriseGovernanceEvidenceReference>(kEvidence);
    expectRoundTrip<EnterpriseGovernanceRuleSourceReference>(kRuleSource);
    expectRoundTrip<EnterpriseDataAssetSourceReference>(kAssetSource);
    expectRoundTrip<EnterpriseGovernanceSupplierReference>(kSupplier);

    testing::checkKeyRules<EnterpriseGovernanceRevision>(kGovernanceRevision, kGovernanceRevisionTable);
    // A workforce revision is a governance row plus resource_type and resource_id, and its table
    // puts the two resource keys ahead of the governance rows.
    const json workforce = merged(kGovernanceRevision, {{"resource_type", "T"}, {"resource_id", "R"}});
    testing::checkKeyRules<EnterpriseWorkforceRevision>(
        workforce, joined({{{"resource_type", Req}, {"resource_id", Req}}, kGovernanceRevisionTable}));
}

TEST(EnterpriseGovernanceReferences, EvidenceReferenceLeadsWithItsDigest)
{
    // With every optional left empty, encode writes sha256 alone: absent optionals are omitted,
    // not written as null.
    const EnterpriseGovernanceEvidenceReference digestOnly{kDigest, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(
        digestOnly.encode(),
        json::parse(R"({"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"})"));
    // The constructor takes the digest first, then evidence_id, reviewer_id and source_url.
    EXPECT_TRUE(EnterpriseGovernanceEvidenceReference::decode(kEvidence) ==
                (EnterpriseGovernanceEvidenceReference{kDigest, "ev-12", "rv-3",
                                                       "https://evidence.example.test/ev-12"}));
    // Rule sources follow the same omission rule: a missing rule_version and source_url leave only
    // source_id.
    const EnterpriseGovernanceRuleSourceReference noVersion{"pipl-38", std::nullopt, std::nullopt};
    EXPECT_EQ(noVersion.encode(), json::parse(R"({"source_id": "pipl-38"})"));
}

// Decode takes reason when it is present and reads change_reason only when reason is absent or
// null; both revision types share this rule.
TEST(EnterpriseGovernanceRevisions, ReasonFallsBackToTheChangeReasonOnlyWhenMissing)
{
    const json noReason = withoutKey(kGovernanceRevision, "reason");
    // Each row holds an answer shape and the reason that decode should produce for it.
    struct Case
    {
        const char *name;
        json answer;
        std::optional<std::string> reason;
    };
    // Traced through the rows: a present reason wins, even when it is the empty string or
    // change_reason is mistyped; a null reason counts as missing, so "Region added" comes from
    // change_reason; with neither key the result is nullopt.
    const Case cases[] = {
        {"reason only", kGovernanceRevision, "Supplier replaced"},
        {"change_reason only", withKey(noReason, "change_reason", "Region added"), "Region added"},
        {"null reason", withKey(withKey(noReason, "reason", nullptr), "change_reason", "Region added"),
         "Region added"},
        {"both", withKey(kGovernanceRevision, "change_reason", "Region added"), "Supplier replaced"},
        {"empty reason", withKey(withKey(noReason, "reason", ""), "change_reason", "Region added"), ""},
        {"mistyped change_reason beside a reason", withKey(kGovernanceRevision, "change_reason", 7),
         "Supplier replaced"},
        {"neither", noReason, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnterpriseGovernanceRevision::decode(c.answer).reason, c.reason);
        // The workforce revision gets the same answers with its two resource keys added, so its
        // decode must apply the same fallback.
        EXPECT_EQ(EnterpriseWorkforceRevision::decode(
                      merged(c.answer, {{"resource_type", "T"}, {"resource_id", "R"}}))
                      .reason,
                  c.reason);
    }
    // change_reason is read strictly once it is needed. With no reason, a number there fails as a
    // TypeMismatch at change_reason; beside a reason, the same number is ignored.
    testing::expectDecodingFailure<EnterpriseGovernanceRevision>(withKey(noReason, "change_reason", 7),
                                                                 Kind::TypeMismatch, "change_reason");

    // A discarded value marks the case where change_types is removed; null and the empty array are
    // written in as values.
    for (const json &types : {json(json::value_t::discarded), json(nullptr), json::array()}) {
        const json answer = types.is_discarded() ? withoutKey(kGovernanceRevision, "change_types")
                                                 : withKey(kGovernanceRevision, "change_types", types);
        EXPECT_TRUE(EnterpriseGovernanceRevision::decode(answer).changeTypes.empty());
    }
}

// id() depends only on the version and the snapshot, while equality also compares the fields that
// id() leaves out.
TEST(EnterpriseGovernanceRevisions, IdentityIgnoresTimeReasonAndChangeTypes)
{
    const EnterpriseGovernanceRevision governance = EnterpriseGovernanceRevision::decode(kGovernanceRevision);
    // The version and the snapshot are joined by a hyphen: 12 and "D" give "12-D".
    EXPECT_EQ(governance.id(), "12-D");
    // Changing created_at, reason and change_types leaves the id as it was but makes the decoded
    // rows unequal.
    const json later = merged(
        kGovernanceRevision,
        {{"created_at", "2025-01-01T00:00:00Z"}, {"reason", "Other"}, {"change_types", json::array()}});
    EXPECT_EQ(EnterpriseGovernanceRevision::decode(later).id(), governance.id());
    EXPECT_FALSE(EnterpriseGovernanceRevision::decode(later) == governance);
    // Resource keys of the workforce row are not the governance row's.
    EXPECT_TRUE(EnterpriseGovernanceRevision::decode(merged(
                    kGovernanceRevision, {{"resource_type", "T"}, {"resource_id", "R"}})) == governance);

    // A workforce id is the resource type, the resource id and the version: "T", "R" and 3 give
    // "T-R-3", and the snapshot takes no part.
    const json workforce =
        merged(kGovernanceRevision, {{"resource_type", "T"}, {"resource_id", "R"}, {"version", 3}});
    EXPECT_EQ(EnterpriseWorkforceRevision::decode(workforce).id(), "T-R-3");
    // A later created_at keeps the same workforce id.
    EXPECT_EQ(
        EnterpriseWorkforceRevision::decode(merged(workforce, {{"created_at", "2025-01-01T00:00:00Z"}})).id(),
        "T-R-3");
}

// The registers' records: each record is its create body's facts beside the service's
// assessment, which ends all three alike.

const json kAssessment = json::parse(R"({
    "status": "registered", "version": 5, "project_id": "proj-1", "review_required": false,
    "reassessment_required": false, "reassessment_triggers": ["supplier_changed"],
    "input_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "previous_input_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "government_submission_performed": false, "legal_clearance_granted": false,
    "decision_boundary": "inventory_only_no_legal_decision", "created_at": "2024-07-01T08:00:00Z",
    "updated_at": "2024-07-02T08:00:00Z"})");

// The record tail is shared by all three registers. id is listed here although kAssessment lacks
// it, because each record fixture adds it. The two Flag rows are the keys that
// violatesDecisionBoundary is tested on.
const std::vector<KeyExpectation> kAssessmentTable = {
    {"id", Req},
    {"status", Req},
    {"version", Req},
    {"project_id", Req},
    {"review_required", Req},
    {"reassessment_required", Req},
    {"reassessment_triggers", Req},
    {"input_snapshot_sha256", Req},
    {"previous_input_snapshot_sha256", Opt},
    {"government_submission_performed", KeyRule::Flag},
    {"legal_clearance_granted", KeyRule::Flag},
    {"decision_boundary", Req},
    {"created_at", Req},
    {"updated_at", Req},
};

// Reassessment bodies open with these two keys in place of the create body's identity keys.
const std::vector<KeyExpectation> kOpening = {{"expected_version", Req}, {"reassessment_reason", Req}};

// Data assets.

const json kAssetCreate = json::parse(R"({
    "title": "Customer master data", "asset_reference": "DA-2024-01", "data_categories": ["contact", "billing"],
    "data_subject_categories": ["customers"], "sensitivity_level": "personal",
    "processing_purposes": ["order_fulfilment"], "system_references": ["CRM-EU"],
    "source_references": [{"source_type": "system", "source_reference": "CRM-EU",
                           "source_url": "https://systems.example.test/crm"}],
    "storage_regions": ["EU", "SG"]})");

// Every asset fact is required, so the asset record's only optional key is the assessment's
// previous snapshot.
const std::vector<KeyExpectation> kAssetFactsTable = {
    {"data_categories", Req},     {"data_subject_categories", Req}, {"sensitivity_level", Req},
    {"processing_purposes", Req}, {"system_references", Req},       {"source_references", Req},
    {"storage_regions", Req},
};

// A reassessment fixture is the create fixture without its identity keys, plus the opening keys;
// expected_version 5 equals the version in kAssessment.
const json kAssetReassessment = merged(without(kAssetCreate, {"title", "asset_reference"}),
                                       {{"expected_version", 5}, {"reassessment_reason", "New region"}});
// The record is the create body, then the assessment, then an id; all three registers build their
// records through the same merges.
const json kAsset = merged(merged(kAssetCreate, kAssessment), {{"id", "da-1"}});

// Data transfers.

const json kTransferCreate = json::parse(R"({
    "title": "Customer data to Singapore", "transfer_reference": "DT-2024-03", "data_asset_ids": ["da-1"],
    "sender_region": "EU", "recipient_regions": ["SG"], "recipient_category": "affiliate",
    "volume_range": "10k_to_100k", "sensitive_data_categories": ["health"], "processing_purpose": "support",
    "transfer_mechanism": "standard_contract", "contract_references": ["DPA-7"],
    "cloud_service_references": ["cloud-sg-1"],
    "supplier_references": [{"supplier_reference": "SUP-7", "supplier_category": "cloud_hosting"}],
    "jurisdiction_code": "EU", "rule_pack_id": "eu-transfer", "threshold_rule_version": "2024.1",
    "rule_source_references": [{"source_id": "pipl-38", "rule_version": "2023.1",
                                "source_url": "https://rules.example.test/pipl-38"}],
    "evidence_references": [{"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                             "evidence_id": "ev-12", "reviewer_id": "rv-3",
                             "source_url": "https://evidence.example.test/ev-12"}]})");

// Every list is required and every optional is a single value; transfer_mechanism is the one
// required single value.
const std::vector<KeyExpectation> kTransferFactsTable = {
    {"data_asset_ids", Req},         {"sender_region", Opt},
    {"recipient_regions", Req},      {"recipient_category", Opt},
    {"volume_range", Opt},           {"sensitive_data_categories", Req},
    {"processing_purpose", Opt},     {"transfer_mechanism", Req},
    {"contract_references", Req},    {"cloud_service_references", Req},
    {"supplier_references", Req},    {"jurisdiction_code", Opt},
    {"rule_pack_id", Opt},           {"threshold_rule_version", Opt},
    {"rule_source_references", Req}, {"evidence_references", Req},
};

const json kTransferReassessment =
    merged(without(kTransferCreate, {"title", "transfer_reference"}),
           {{"expected_version", 5}, {"reassessment_reason", "Supplier changed"}});
// Transfer and AI records add rule_pack_version, which neither of their bodies carries.
const json kTransfer =
    merged(merged(kTransferCreate, kAssessment), {{"id", "dt-1"}, {"rule_pack_version", "2024.06"}});

// AI systems.

const json kAICreate = json::parse(R"({
    "title": "Support chatbot", "purposes": ["customer_support"], "system_reference": "AI-2024-02",
    "deployment_role": "deployer", "model_identifier": "vendor-model-4", "data_categories": ["chat_logs"],
    "deployment_regions": ["SG", "MY"], "risk_level": "limited", "transparency_measures": ["ai_disclosure"],
    "human_oversight_measures": ["handover_to_agent"],
    "supplier_references": [{"supplier_reference": "SUP-7", "supplier_category": "cloud_hosting"}],
    "incident_references": [{"sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9"}],
    "jurisdiction_code": "SG", "rule_pack_id": "sg-ai", "rule_version": "2024.1",
    "rule_source_references": [{"source_id": "pipl-38", "rule_version": "2023.1",
                                "source_url": "https://rules.example.test/pipl-38"}],
    "evidence_references": [{"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                             "evidence_id": "ev-12", "reviewer_id": "rv-3",
                             "source_url": "https://evidence.example.test/ev-12"}]})");

// Lists are required here as well; risk_level is the one required single value.
const std::vector<KeyExpectation> kAIFactsTable = {
    {"purposes", Req},
    {"deployment_role", Opt},
    {"model_identifier", Opt},
    {"data_categories", Req},
    {"deployment_regions", Req},
    {"risk_level", Req},
    {"transparency_measures", Req},
    {"human_oversight_measures", Req},
    {"supplier_references", Req},
    {"incident_references", Req},
    {"jurisdiction_code", Opt},
    {"rule_pack_id", Opt},
    {"rule_version", Opt},
    {"rule_source_references", Req},
    {"evidence_references", Req},
};

// The reason keeps its surrounding spaces, because the AI test expects fromFacts and encode to
// reproduce it unchanged.
const json kAIReassessment = merged(without(kAICreate, {"title", "system_reference"}),
                                    {{"expected_version", 5}, {"reassessment_reason", " Model upgraded "}});
const json kAI = merged(merged(kAICreate, kAssessment), {{"id", "ai-1"}, {"rule_pack_version", "2024.06"}});

/// One register kind: its types, fixtures and tables.
struct Asset
{
    using Create = EnterpriseDataAssetCreate;
    using Reassessment = EnterpriseDataAssetReassessment;
    using Record = EnterpriseGlobalDataAsset;
    static const json &create() { return kAssetCreate; }
    static const json &reassessment() { return kAssetReassessment; }
    static const json &record() { return kAsset; }
    // Identity keys appear in the create body and the record, but never in the reassessment body.
    static std::vector<KeyExpectation> identity() { return {{"title", Req}, {"asset_reference", Req}}; }
    static const std::vector<KeyExpectation> &facts() { return kAssetFactsTable; }
    // Asset records carry nothing beyond the create facts and the assessment.
    static std::vector<KeyExpectation> recordOnly() { return {}; }
};

// Same shape as Asset, with transfer_reference as the identity key and rule_pack_version as an
// optional key that only the record has.
struct Transfer
{
    using Create = EnterpriseDataTransferCreate;
    using Reassessment = EnterpriseDataTransferReassessment;
    using Record = EnterpriseGlobalDataTransfer;
    static const json &create() { return kTransferCreate; }
    static const json &reassessment() { return kTransferReassessment; }
    static const json &record() { return kTransfer; }
    static std::vector<KeyExpectation> identity() { return {{"title", Req}, {"transfer_reference", Req}}; }
    static const std::vector<KeyExpectation> &facts() { return kTransferFactsTable; }
    static std::vector<KeyExpectation> recordOnly() { return {{"rule_pack_version", Opt}}; }
};

struct AISystem
{
    using Create = EnterpriseAISystemCreate;
    using Reassessment = EnterpriseAISystemReassessment;
    using Record = EnterpriseGlobalAISystem;
    static const json &create() { return kAICreate; }
    static const json &reassessment() { return kAIReassessment; }
    static const json &record() { return kAI; }
    static std::vector<KeyExpectation> identity() { return {{"title", Req}, {"system_reference", Req}}; }
    static const std::vector<KeyExpectation> &facts() { return kAIFactsTable; }
    static std::vector<KeyExpectation> recordOnly() { return {{"rule_pack_version", Opt}}; }
};

// The fixture class is empty; all the data comes from the traits parameter.
template <typename K> class DataAIRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<Asset, Transfer, AISystem>;
TYPED_TEST_SUITE(DataAIRegister, Registers);

TYPED_TEST(DataAIRegister, BodiesAndRecordReadTheKeysOfTheirTables)
{
    using K = TypeParam;
    // Only the record check receives this predicate, because the record table is the only one with
    // Flag rows.
    const auto flagged = [](const typename K::Record &record) { return record.violatesDecisionBoundary(); };
    {
        SCOPED_TRACE("create body");
        // The create body table is the identity keys followed by the facts.
        testing::checkKeyRules<typename K::Create>(K::create(), joined({K::identity(), K::facts()}));
        expectRoundTrip<typename K::Create>(K::create());
    }
    {
        SCOPED_TRACE("reassessment body");
        // The reassessment table is the two opening keys followed by the same facts.
        testing::checkKeyRules<typename K::Reassessment>(K::reassessment(), joined({kOpening, K::facts()}));
        expectRoundTrip<typename K::Reassessment>(K::reassessment());
        // expected_version must come back as a JSON integer, not as a floating-point number.
        EXPECT_TRUE(
            K::Reassessment::decode(K::reassessment()).encode().at("expected_version").is_number_integer());
    }
    {
        SCOPED_TRACE("record");
        // The record table runs in this order: identity, facts, record-only keys, then the
        // assessment.
        testing::checkKeyRules<typename K::Record>(
            K::record(), joined({K::identity(), K::facts(), K::recordOnly(), kAssessmentTable}), flagged);
        expectRoundTrip<typename K::Record>(K::record());
    }
}

// violatesDecisionBoundary depends on the two flags alone; status, review state and the
// decision_boundary text do not change the result.
TYPED_TEST(DataAIRegister, EitherFlagAloneCrossesTheBoundaryWhateverTheState)
{
    using Record = typename TypeParam::Record;
    // Three states: the fixture as it is, an approved record needing review and reassessment, and
    // a submitted record with an unrelated decision_boundary.
    const json states[] = {
        TypeParam::record(),
        merged(TypeParam::record(),
               {{"status", "approved"}, {"review_required", true}, {"reassessment_required", true}}),
        merged(TypeParam::record(), {{"decision_boundary", "anything"}, {"status", "submitted"}}),
    };
    for (const json &state : states) {
        // All four flag combinations are tried for each state; only false with false stays inside
        // the boundary, so 3 of the 12 answers are expected false.
        for (const bool government : {false, true}) {
            for (const bool clearance : {false, true}) {
                SCOPED_TRACE(state.at("status").dump() + (government ? " government" : "") +
                             (clearance ? " clearance" : ""));
                const json answer = merged(state, {{"government_submission_performed", government},
                                                   {"legal_clearance_granted", clearance}});
                EXPECT_EQ(Record::decode(answer).violatesDecisionBoundary(), government || clearance);
            }
        }
    }
}

TYPED_TEST(DataAIRegister, RecordFailsOnAMissingListOrAnEmbeddedReference)
{
    using Record = typename TypeParam::Record;
    // Unlike the revision's change_types, reassessment_triggers is not optional: removing it fails
    // with KeyNotFound.
    testing::expectDecodingFailure<Record>(withoutKey(TypeParam::record(), "reassessment_triggers"),
                                           Kind::KeyNotFound, "reassessment_triggers");
    testing::expectDecodingFailure<Record>(withoutKey(TypeParam::record(), "review_required"),
                                           Kind::KeyNotFound, "review_required");
    // A null previous snapshot decodes as absent and is then omitted on encode, not written back
    // as null.
    const Record record =
        Record::decode(withKey(TypeParam::record(), "previous_input_snapshot_sha256", nullptr));
    EXPECT_FALSE(record.previousInputSnapshotSHA256.has_value());
    EXPECT_FALSE(record.encode().contains("previous_input_snapshot_sha256"));
}

TEST(EnterpriseDataAssets, BodiesWriteEveryListAndNoIdentityOnReassessment)
{
    // The terms come first in fact-table order, with every list empty, followed by the two
    // identity values.
    const json create =
        EnterpriseDataAssetCreate{{{}, {}, "high", {}, {}, {}, {}}, "DA-1", "Payroll"}.encode();
    for (const char *list : {"data_categories", "data_subject_categories", "processing_purposes",
                             "system_references", "source_references", "storage_regions"})
        EXPECT_EQ(create.at(list), json::array()) << list;
    // 9 keys: the seven facts plus the two identity keys, with all six lists written as [].
    EXPECT_EQ(create.size(), 9U);

    // Expected version 3 and an empty reason; two of the lists hold one item each.
    const EnterpriseDataAssetReassessment reassessment{{{"contact"}, {}, "high", {}, {}, {}, {"SG"}}, 3, ""};
    const json body = reassessment.encode();
    // Again 9 keys: seven facts plus expected_version and reassessment_reason, with the identity
    // keys absent.
    EXPECT_EQ(body.size(), 9U);
    EXPECT_EQ(body.count("title") + body.count("asset_reference"), 0U);
    // An empty reason is written as "", not dropped.
    EXPECT_EQ(body.at("reassessment_reason"), "");
    EXPECT_TRUE(EnterpriseDataAssetReassessment::decode(body) == reassessment);

    // Removing a required key inside the first source reference fails with the nested coding path.
    json badSource = kAsset;
    badSource["source_references"][0].erase("source_type");
    testing::expectDecodingFailure<EnterpriseGlobalDataAsset>(badSource, Kind::KeyNotFound,
                                                              "source_references[0].source_type");
    // Keys of the sister registers are not the data asset's.
    EXPECT_TRUE(EnterpriseGlobalDataAsset::decode(
                    merged(kAsset, {{"jurisdiction_code", "EU"}, {"rule_pack_id", 4}})) ==
                EnterpriseGlobalDataAsset::decode(kAsset));
}

// fromFacts builds a reassessment from an expected version, a reason and a create body, copying
// the body's facts.
TEST(EnterpriseDataTransfers, ReassessmentCopiesTheFactsOfItsCreateBody)
{
    const EnterpriseDataTransferCreate create = EnterpriseDataTransferCreate::decode(kTransferCreate);
    const EnterpriseDataTransferReassessment reassessment =
        EnterpriseDataTransferReassessment::fromFacts(5, "Supplier changed", create);
    // Its encoding must equal the fixture made by removing the identity keys and adding the
    // opening keys.
    EXPECT_EQ(reassessment.encode(), kTransferReassessment);

    // Sixteen terms in fact-table order: every optional and every list is empty, and
    // transfer_mechanism is the only value set.
    const EnterpriseDataTransferTerms minimalTerms{
        {}, std::nullopt, {}, std::nullopt, std::nullopt, {},           std::nullopt, "adequacy",
        {}, {},           {}, std::nullopt, std::nullopt, std::nullopt, {},           {}};
    const EnterpriseDataTransferCreate minimal{minimalTerms, "DT-1", "Backups"};
    const json body = minimal.encode();
    // Absent optionals drop out but empty lists stay: 11 keys, the two identity keys plus the nine
    // required facts.
    EXPECT_EQ(objectKeys(body),
              (std::set<std::string>{"title", "transfer_reference", "data_asset_ids", "recipient_regions",
                                     "sensitive_data_categories", "transfer_mechanism", "contract_references",
                                     "cloud_service_references", "supplier_references",
                                     "rule_source_references", "evidence_references"}));
    // A reassessment of the minimal body keeps the same fact keys, swapping the identity keys for
    // the opening keys even when the reason is empty.
    const json minimalReassessment = EnterpriseDataTransferReassessment::fromFacts(1, "", minimal).encode();
    EXPECT_EQ(objectKeys(minimalReassessment),
              objectKeys(merged(without(body, {"title", "transfer_reference"}),
                                {{"expected_version", 1}, {"reassessment_reason", ""}})));
}

TEST(EnterpriseAISystems, BodiesWriteTheirKeysAndReassessmentCopiesTheFacts)
{
    const EnterpriseAISystemCreate create = EnterpriseAISystemCreate::decode(kAICreate);
    // 17 keys: the two identity keys and all fifteen AI facts.
    EXPECT_EQ(create.encode().size(), 17U);
    // Copying the facts of kAICreate with version 5 reproduces kAIReassessment, including the
    // spaces in the reason.
    EXPECT_EQ(EnterpriseAISystemReassessment::fromFacts(5, " Model upgraded ", create).encode(),
              kAIReassessment);

    // Dropping the five optional facts leaves 12 keys, and decoding and re-encoding writes none of
    // them back.
    const json minimal = EnterpriseAISystemCreate::decode(
                             without(kAICreate, {"deployment_role", "model_identifier", "jurisdiction_code",
                                                 "rule_pack_id", "rule_version"}))
                             .encode();
    EXPECT_EQ(minimal.size(), 12U);
    // The reassessment of the minimal body has ten facts plus the two opening keys, again 12.
    const EnterpriseAISystemReassessment reassessment =
        EnterpriseAISystemReassessment::fromFacts(2, "x", EnterpriseAISystemCreate::decode(minimal));
    const json body = reassessment.encode();
    EXPECT_EQ(body.size(), 12U);
    // Neither identity key appears, and neither does the dropped deployment_role.
    EXPECT_EQ(body.count("title") + body.count("system_reference") + body.count("deployment_role"), 0U);

    // A null required list fails as ValueNotFound, which is distinct from the KeyNotFound of a
    // missing key.
    testing::expectDecodingFailure<EnterpriseAISystemCreate>(withKey(kAICreate, "purposes", nullptr),
                                                             Kind::ValueNotFound, "purposes");
    // List order counts in record equality: ["b","a"] and ["a","b"] decode to unequal records.
    EXPECT_FALSE(EnterpriseGlobalAISystem::decode(withKey(kAI, "purposes", json::parse(R"(["b", "a"])"))) ==
                 EnterpriseGlobalAISystem::decode(withKey(kAI, "purposes", json::parse(R"(["a", "b"])"))));
}

} // namespace
} // namespace brannoway::dataaitest
