/*
 * Checks how the enterprise park create bodies, reassessment bodies and records for data assets,
 * data flows and AI systems decode, encode and enforce their keys. Each register struct splits its
 * fixture into fixed keys, restated facts and record-only keys; templates build every body and key
 * table from those three parts plus the shared rules and record part. One typed suite runs the
 * same checks over all three registers, and a plain test pins the exact key counts and required
 * keys of two create bodies.
 */
#include "Brannoway/globallegal/dataai/EnterpriseParkSchemaRecords.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

namespace brannoway::parktest {
namespace {

using Kind = DecodingError::Kind;
using nlohmann::json;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;
using testing::registertables::expectRoundTrip;
using testing::registertables::joined;
using testing::registertables::keyList;
using testing::registertables::merged;
using testing::registertables::objectKeys;
using testing::registertables::without;

constexpr KeyRule Req = KeyRule::Required;
constexpr KeyRule Opt = KeyRule::Optional;

// Marks every key of the fixture as required, in the fixture's iteration order, so a key table
// follows its fixture without being written out twice.
std::vector<KeyExpectation> required(const json &fixture)
{
    std::vector<KeyExpectation> table;
    for (const auto &item : fixture.items())
        table.push_back({item.key(), Req});
    return table;
}

// The rules every park body ends with, and the scope and assessment every park record carries.
const json kRules = json::parse(R"({"threshold_rule_version": "2024.1",
    "source_refs": [{"source_id": "pipl-38", "rule_version": "2023.1", "source_url": "https://rules.example.test/pipl-38"}],
    "evidence_refs": [{"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                       "evidence_id": "ev-12"}]})");
// Only the threshold version may be left out; the two reference lists must be present even when
// empty, as the lean fixture in the reassessment test shows.
const std::vector<KeyExpectation> kRulesTable = {
    {"threshold_rule_version", Opt}, {"source_refs", Req}, {"evidence_refs", Req}};

// The keys only a stored record carries, shared by all three registers; its version of 4 is the
// same 4 the reassessment fixtures send as expected_version.
const json kRecordPart = json::parse(R"({
    "id": "pk-1", "tenant_id": "tenant-1", "workspace_id": "ws-1", "project_id": "proj-1",
    "source_pack_id": "cn-data-pack", "source_pack_version": "2024.06", "status": "registered",
    "review_required": false, "latest_change_types": ["facts_changed"],
    "input_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "government_submission_performed": false, "legal_clearance_granted": false,
    "decision_boundary": "inventory_only", "version": 4, "created_at": "2024-07-01T08:00:00Z",
    "updated_at": "2024-07-02T08:00:00Z"})");
// The two flag keys are marked Flag, and the record test below shows each one set to true makes
// violatesDecisionBoundary report true.
const std::vector<KeyExpectation> kRecordPartTable = {
    {"id", Req},
    {"tenant_id", Req},
    {"workspace_id", Req},
    {"project_id", Req},
    {"source_pack_id", Opt},
    {"source_pack_version", Opt},
    {"status", Req},
    {"review_required", Req},
    {"latest_change_types", Req},
    {"input_snapshot_sha256", Req},
    {"government_submission_performed", KeyRule::Flag},
    {"legal_clearance_granted", KeyRule::Flag},
    {"decision_boundary", Req},
    {"version", Req},
    {"created_at", Req},
    {"updated_at", Req},
};

/// One park register: the facts its create body fixes, those a reassessment restates, and what
/// only its record adds.
struct Asset
{
    using Create = EnterpriseParkDataAssetCreate;
    using Reassessment = EnterpriseParkDataAssetReassessment;
    using Record = EnterpriseParkDataAsset;
    // Keys a create body sets once; a reassessment does not repeat them, so its encoding equals
    // the create body minus these keys.
    static json fixed() { return {{"name", "Customer master data"}, {"asset_reference", "PDA-1"}}; }
    // Ends with kRules, so every fact set carries the same three rule keys that factsTable later
    // swaps for their own rules.
    static json facts()
    {
        return merged(json::parse(R"({"jurisdiction_code": "CN", "data_categories": ["contact"],
            "data_subject_types": ["customers"], "storage_jurisdictions": ["CN", "SG"],
            "processing_purpose": "order_fulfilment", "retention_policy": "5_years", "volume_band": "100k_to_1m",
            "sensitivity_level": "personal"})"),
                      kRules);
    }
    // Empty, so an asset record's table gets no Flag keys beyond the two in the record part.
    static json recordOnly() { return json::object(); }
};

struct Flow
{
    using Create = EnterpriseParkDataFlowCreate;
    using Reassessment = EnterpriseParkDataFlowReassessment;
    using Record = EnterpriseParkDataFlow;
    static json fixed()
    {
        return {{"title", "CRM export to Singapore"}, {"data_asset_id", "pk-1"}, {"flow_reference", "PDF-1"}};
    }
    static json facts()
    {
        return merged(json::parse(R"({"jurisdiction_code": "CN", "exporter_country": "CN",
            "recipient_country": "SG", "recipient_organization": "Example Pte. Ltd.", "recipient_type": "affiliate",
            "processing_purpose": "support", "transfer_frequency": "daily", "data_categories": ["contact"],
            "data_subject_types": ["customers"], "volume_band": "10k_to_100k",
            "transfer_mechanism_candidate": "standard_contract", "security_measures": ["encryption"],
            "ai_use_cases": ["ticket_routing"]})"),
                      kRules);
    }
    static json recordOnly() { return json::object(); }
};

struct AISystem
{
    using Create = EnterpriseParkAISystemCreate;
    using Reassessment = EnterpriseParkAISystemReassessment;
    using Record = EnterpriseParkAISystem;
    static json fixed()
    {
        return {{"name", "Support chatbot"},
                {"system_reference", "PAI-1"},
                {"provider_name", "Example AI Co."},
                {"model_identifier", "vendor-model-4"},
                {"deployment_context", "customer_support"}};
    }
    static json facts()
    {
        return merged(json::parse(R"({"jurisdiction_code": "CN", "operating_jurisdictions": ["CN", "SG"],
            "ai_use_cases": ["chat"], "data_categories": ["chat_logs"], "decision_role": "assistive",
            "human_oversight": "agent_handover", "risk_classification_candidate": "limited"})"),
                      kRules);
    }
    // This record-only key is marked Flag by recordTable, and the plain test shows that setting it
    // to true makes violatesDecisionBoundary report true.
    static json recordOnly() { return {{"ai_compliance_confirmed", false}}; }
};

template <typename K> std::vector<KeyExpectation> factsTable()
{
    std::vector<KeyExpectation> table;
    // Takes the three rule keys out of the facts and adds them back from kRulesTable, so
    // threshold_rule_version stays optional while every other fact is required; an asset's eight
    // facts give eight required keys plus the three rules.
    for (const std::string &key :
         keyList(without(K::facts(), {"threshold_rule_version", "source_refs", "evidence_refs"})))
        table.push_back({key, Req});
    return joined({table, kRulesTable});
}

template <typename K> json createFixture()
{
    return merged(K::fixed(), K::facts());
}

template <typename K> json reassessmentFixture()
{
    // The facts, expected_version 4 and change_reason, with none of the fixed keys.
    return merged(K::facts(), {{"expected_version", 4}, {"change_reason", "Recipient changed"}});
}

template <typename K> json recordFixture()
{
    // For AISystem this adds ai_compliance_confirmed: false; for the other two registers the
    // record is the create body plus the record part.
    return merged(merged(createFixture<K>(), kRecordPart), K::recordOnly());
}

template <typename K> std::vector<KeyExpectation> recordTable()
{
    // Fixed keys, then facts, then record part; any record-only key is appended last as a Flag.
    std::vector<KeyExpectation> table = joined({required(K::fixed()), factsTable<K>(), kRecordPartTable});
    for (const std::string &key : keyList(K::recordOnly()))
        table.push_back({key, KeyRule::Flag});
    return table;
}

// Empty fixture; it exists only so one suite can be run once per register type.
template <typename K> class ParkRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<Asset, Flow, AISystem>;
TYPED_TEST_SUITE(ParkRegister, Registers);

TYPED_TEST(ParkRegister, BodiesAndRecordReadTheKeysOfTheirTables)
{
    using K = TypeParam;
    {
        SCOPED_TRACE("create body");
        testing::checkKeyRules<typename K::Create>(createFixture<K>(),
                                                   joined({required(K::fixed()), factsTable<K>()}));
        // A full create body must round-trip to exactly the same JSON, key for key.
        EXPECT_EQ(K::Create::decode(createFixture<K>()).encode(), createFixture<K>());
    }
    {
        SCOPED_TRACE("reassessment body");
        // The table puts expected_version first and change_reason last around the facts; no round
        // trip is checked here because the next test compares fromFacts output with this same
        // fixture.
        testing::checkKeyRules<typename K::Reassessment>(
            reassessmentFixture<K>(),
            joined({{{"expected_version", Req}}, factsTable<K>(), {{"change_reason", Req}}}));
    }
    {
        SCOPED_TRACE("record");
        // The record rules also pass the boundary check, so each Flag key is tested against
        // violatesDecisionBoundary.
        testing::checkKeyRules<typename K::Record>(
            recordFixture<K>(), recordTable<K>(),
            [](const typename K::Record &record) { return record.violatesDecisionBoundary(); });
        EXPECT_EQ(K::Record::decode(recordFixture<K>()).encode(), recordFixture<K>());
    }
}

TYPED_TEST(ParkRegister, ReassessmentCopiesTheFactsAndPutsTheReasonLast)
{
    using K = TypeParam;
    const typename K::Create create = K::Create::decode(createFixture<K>());
    // fromFacts takes the expected version, the reason and the create body, and must yield the
    // reassessment fixture, dropping the fixed keys.
    EXPECT_EQ(K::Reassessment::fromFacts(4, "Recipient changed", create).encode(), reassessmentFixture<K>());

    // Without a threshold version, with empty lists: the key stays out, the lists are [].
    json lean = without(createFixture<K>(), {"threshold_rule_version"});
    lean["source_refs"] = json::array();
    lean["evidence_refs"] = json::array();
    const typename K::Create leanCreate = K::Create::decode(lean);
    EXPECT_EQ(leanCreate.encode(), lean);
    // An empty reason is accepted and is encoded as "" rather than left out.
    const typename K::Reassessment reassessment = K::Reassessment::fromFacts(4, "", leanCreate);
    EXPECT_FALSE(reassessment.thresholdRuleVersion.has_value());
    const json body = reassessment.encode();
    EXPECT_EQ(body,
              merged(without(lean, keyList(K::fixed())), {{"expected_version", 4}, {"change_reason", ""}}));

    // The project schema's reason key is not this body's.
    testing::expectDecodingFailure<typename K::Reassessment>(
        withKey(withoutKey(reassessmentFixture<K>(), "change_reason"), "reassessment_reason", "x"),
        Kind::KeyNotFound, "change_reason");
}

// Decoding skips keys from the project schema, and equality covers updated_at.
TYPED_TEST(ParkRegister, RecordIgnoresTheProjectSchemaAndCountsItsFlags)
{
    using Record = typename TypeParam::Record;
    const json projectKeys = merged(recordFixture<TypeParam>(), json::parse(R"({"reassessment_required": true,
        "reassessment_triggers": ["x"], "previous_input_snapshot_sha256": "abc"})"));
    const Record record = Record::decode(projectKeys);
    EXPECT_TRUE(record == Record::decode(recordFixture<TypeParam>()));
    // The extra project keys are dropped, so encoding gives back the plain record fixture.
    EXPECT_EQ(record.encode(), recordFixture<TypeParam>());

    const json reviewed =
        merged(recordFixture<TypeParam>(), {{"review_required", true}, {"status", "approved"}});
    // Needing review or being approved does not cross the boundary; only a true flag does.
    EXPECT_FALSE(Record::decode(reviewed).violatesDecisionBoundary());
    for (const char *flag : {"government_submission_performed", "legal_clearance_granted"})
        EXPECT_TRUE(Record::decode(withKey(reviewed, flag, true)).violatesDecisionBoundary()) << flag;
    // Changing only updated_at makes two records unequal, so == compares timestamps too.
    EXPECT_FALSE(Record::decode(withKey(recordFixture<TypeParam>(), "updated_at", "2024-07-03T08:00:00Z")) ==
                 Record::decode(recordFixture<TypeParam>()));
}

TEST(EnterpriseParkSchema, BodiesCountTheirKeys)
{
    // Flow create: 3 fixed keys + 13 facts + 3 rule keys is 19, and 18 once the optional threshold
    // version is removed.
    EXPECT_EQ(EnterpriseParkDataFlowCreate::decode(without(createFixture<Flow>(), {"threshold_rule_version"}))
                  .encode()
                  .size(),
              18U);
    EXPECT_EQ(
        EnterpriseParkAISystemCreate::decode(without(createFixture<AISystem>(), {"threshold_rule_version"}))
            .encode()
            .size(),
        14U);
    EXPECT_EQ(EnterpriseParkAISystemCreate::decode(createFixture<AISystem>()).encode().size(), 15U);

    testing::expectDecodingFailure<EnterpriseParkDataFlowCreate>(
        withoutKey(createFixture<Flow>(), "recipient_organization"), Kind::KeyNotFound,
        "recipient_organization");
    // Both a fixed key and a fact key are required, and each one's absence is reported under its
    // own name.
    for (const char *key : {"model_identifier", "jurisdiction_code"}) {
        testing::expectDecodingFailure<EnterpriseParkAISystemCreate>(
            withoutKey(createFixture<AISystem>(), key), Kind::KeyNotFound, key);
    }
    EXPECT_TRUE(
        EnterpriseParkAISystem::decode(withKey(recordFixture<AISystem>(), "ai_compliance_confirmed", true))
            .violatesDecisionBoundary());
}

} // namespace
} // namespace brannoway::parktest
