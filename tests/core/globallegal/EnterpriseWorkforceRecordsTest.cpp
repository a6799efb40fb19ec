/*
 * Typed tests check three workforce registers (engagements, immigration cases and personnel safety
 * plans) against one shared pattern. Each register type supplies its create-only facts, the facts
 * a reassessment restates, and a key table for each. The fixture builders merge these with the
 * shared body rules or the record envelope. checkKeyRules then exercises each key's rule on the
 * create body, the reassessment body and the record, and decoding then encoding must give back
 * every fixture. Further tests pin down absent optionals and empty lists in the output, the four
 * boundary flags, the links from cases and plans to an engagement, and how revision rows decode.
 */
#include "Brannoway/globallegal/workforce/EnterpriseWorkforceRecords.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

namespace brannoway::workforcetest {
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

// Short aliases so each table row fits as {key, Req} or {key, Opt}.
constexpr KeyRule Req = KeyRule::Required;
constexpr KeyRule Opt = KeyRule::Optional;

// The jurisdiction and rules every body ends with.
const json kBodyRules = json::parse(R"({
    "jurisdiction_code": "SG", "rule_pack_id": "sg-workforce", "rule_version": "2024.2",
    "rule_source_references": [{"source_id": "mom-ep", "rule_version": "2024.2",
                                "source_url": "https://rules.example.test/mom-ep"}],
    "evidence_references": [{"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                             "evidence_id": "ev-4", "reviewer_id": "rv-2",
                             "source_url": "https://evidence.example.test/ev-4"}]})");

// Rules for the keys of kBodyRules: only the jurisdiction and the two reference lists are
// required, so the rule pack id and rule version may be left out.
const std::vector<KeyExpectation> kBodyRulesTable = {
    {"jurisdiction_code", Req},      {"rule_pack_id", Opt},        {"rule_version", Opt},
    {"rule_source_references", Req}, {"evidence_references", Req},
};

// The envelope every record ends with, beside its identity and project.
const json kEnvelope = merged(kBodyRules, json::parse(R"({
    "id": "wf-1", "project_id": "proj-1", "rule_pack_version": "7", "status": "review_required",
    "review_required": false, "reassessment_required": false, "reassessment_triggers": ["host_country_changed"],
    "input_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "previous_input_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "government_submission_performed": false, "immigration_authorization_obtained": false,
    "employment_compliance_confirmed": false, "legal_clearance_granted": false,
    "decision_boundary": "inventory_only_no_authorization", "version": 3,
    "created_at": "2024-08-01T08:00:00Z", "updated_at": "2024-08-02T08:00:00Z"})"));

// The four boundary flags, all false in kEnvelope. envelopeTable gives each one KeyRule::Flag, and
// AnyOneOfTheFourFlagsCrossesTheBoundary sets each to true in turn.
const char *const kFlags[] = {"government_submission_performed", "immigration_authorization_obtained",
                              "employment_compliance_confirmed", "legal_clearance_granted"};

// Builds the envelope's key table in 22 rows, one for each key of kEnvelope: identity and project,
// the five body-rule rows, seven review and snapshot rows, the four flags, then boundary, version
// and timestamps.
std::vector<KeyExpectation> envelopeTable()
{
    // Starts from id and project_id followed by kBodyRulesTable, so the shared body-rule rows are
    // reused rather than restated.
    std::vector<KeyExpectation> table = joined({{{"id", Req}, {"project_id", Req}}, kBodyRulesTable});
    // Of these seven rows, only rule_pack_version and previous_input_snapshot_sha256 are optional.
    table.insert(table.end(), {{"rule_pack_version", Opt},
                               {"status", Req},
                               {"review_required", Req},
                               {"reassessment_required", Req},
                               {"reassessment_triggers", Req},
                               {"input_snapshot_sha256", Req},
                               {"previous_input_snapshot_sha256", Opt}});
    // The flags take KeyRule::Flag rather than Req or Opt. The record check passes
    // violatesDecisionBoundary alongside this table.
    for (const char *flag : kFlags)
        table.push_back({flag, KeyRule::Flag});
    table.insert(table.end(),
                 {{"decision_boundary", Req}, {"version", Req}, {"created_at", Req}, {"updated_at", Req}});
    return table;
}

// One worker digest shared by the fixed facts of all three registers, so every fixture names the
// same worker.
const char *const kWorker = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

/// One register: its types, the fixed facts of its create body, and the facts a reassessment
/// restates, each with its table.
struct Engagement
{
    using Create = EnterpriseWorkforceEngagementCreate;
    using Reassessment = EnterpriseWorkforceEngagementReassessment;
    using Record = EnterpriseWorkforceEngagement;
    // Keys sent only on create and kept on the record. The reassessment test checks that none of
    // them appears in a reassessment body.
    static json fixed()
    {
        return {{"title", "Regional sales lead posting"},
                {"engagement_reference", "WF-2024-08"},
                {"worker_subject_sha256", kWorker}};
    }
    // Facts carried by both the create body and a reassessment. Its id wf-1 in kEnvelope is the
    // value the other registers' facts link to.
    static json facts()
    {
        return json::parse(R"({"engagement_mode": "secondment", "home_country": "CN", "host_country": "SG",
            "start_date": "2024-09-01", "end_date": "2025-08-31", "role_category": "sales_management",
            "entity_id": "en-1", "contract_id": "ct-5"})");
    }
    // One rule per key of facts(). end_date, entity_id and contract_id are optional, so the
    // lean-body test strips them.
    static std::vector<KeyExpectation> factsTable()
    {
        return {{"engagement_mode", Req}, {"home_country", Req}, {"host_country", Req},
                {"start_date", Req},      {"end_date", Opt},     {"role_category", Req},
                {"entity_id", Opt},       {"contract_id", Opt}};
    }
};

// Same shape as Engagement. Its facts link back through workforce_engagement_id, which a record
// cannot omit.
struct ImmigrationCase
{
    using Create = EnterpriseImmigrationCaseCreate;
    using Reassessment = EnterpriseImmigrationCaseReassessment;
    using Record = EnterpriseImmigrationCase;
    static json fixed()
    {
        return {{"title", "Employment pass"},
                {"case_reference", "IM-2024-03"},
                {"worker_subject_sha256", kWorker}};
    }
    static json facts()
    {
        return json::parse(R"({"workforce_engagement_id": "wf-1", "sponsoring_entity_id": "en-1",
            "country_code": "SG", "visa_category": "employment_pass", "travel_purpose_category": "work",
            "intended_entry_date": "2024-09-01", "intended_exit_date": "2025-08-31"})");
    }
    static std::vector<KeyExpectation> factsTable()
    {
        // The sponsoring entity and the exit date are the only optional facts here.
        return {
            {"workforce_engagement_id", Req}, {"sponsoring_entity_id", Opt},    {"country_code", Req},
            {"visa_category", Req},           {"travel_purpose_category", Req}, {"intended_entry_date", Req},
            {"intended_exit_date", Opt}};
    }
};

// Safety plans carry two list facts besides the engagement link, and a record missing
// covered_countries fails to decode.
struct SafetyPlan
{
    using Create = EnterprisePersonnelSafetyPlanCreate;
    using Reassessment = EnterprisePersonnelSafetyPlanReassessment;
    using Record = EnterprisePersonnelSafetyPlan;
    static json fixed()
    {
        return {{"title", "Travel safety plan"},
                {"plan_reference", "PS-2024-02"},
                {"worker_subject_sha256", kWorker}};
    }
    static json facts()
    {
        return json::parse(R"({"workforce_engagement_id": "wf-1", "entity_id": "en-1",
            "covered_countries": ["SG", "MY"], "coverage_start_date": "2024-09-01",
            "coverage_end_date": "2025-08-31", "risk_categories": ["medical", "security"],
            "emergency_service_reference": "ES-ASIA-2"})");
    }
    static std::vector<KeyExpectation> factsTable()
    {
        // Only entity_id and coverage_end_date are optional, so both lists stay filled in the lean
        // body.
        return {{"workforce_engagement_id", Req},    {"entity_id", Opt},         {"covered_countries", Req},
                {"coverage_start_date", Req},        {"coverage_end_date", Opt}, {"risk_categories", Req},
                {"emergency_service_reference", Req}};
    }
};

// Create body: fixed facts, restated facts and body rules, with no envelope. The round trip
// therefore shows that the create encoder adds no envelope keys.
template <typename K> json createFixture()
{
    return merged(merged(K::fixed(), K::facts()), kBodyRules);
}

// Reassessment body: restated facts and body rules plus expected_version 3 and a reason, but none
// of the fixed facts.
template <typename K> json reassessmentFixture()
{
    return merged(merged(K::facts(), kBodyRules),
                  {{"expected_version", 3}, {"reassessment_reason", "Host moved"}});
}

// Full record shape: both fact sets inside the envelope, including the id, status, flags and
// version.
template <typename K> json recordFixture()
{
    return merged(merged(K::fixed(), K::facts()), kEnvelope);
}

// Every fixed key is required, so the table is derived from fixed() itself and follows any change
// to it.
template <typename K> std::vector<KeyExpectation> fixedTable()
{
    std::vector<KeyExpectation> table;
    for (const std::string &key : keyList(K::fixed()))
        table.push_back({key, Req});
    return table;
}

// Empty fixture; each TYPED_TEST below runs once for every register in Registers.
template <typename K> class WorkforceRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<Engagement, ImmigrationCase, SafetyPlan>;
TYPED_TEST_SUITE(WorkforceRegister, Registers);

// For each of the three shapes, checkKeyRules exercises every table row against the fixture. Then
// decode followed by encode must equal the fixture exactly, so encode may neither add a key nor
// change a value.
TYPED_TEST(WorkforceRegister, BodiesAndRecordReadTheKeysOfTheirTables)
{
    using K = TypeParam;
    {
        // SCOPED_TRACE labels any failure with the shape being checked.
        SCOPED_TRACE("create body");
        testing::checkKeyRules<typename K::Create>(
            createFixture<K>(), joined({fixedTable<K>(), K::factsTable(), kBodyRulesTable}));
        EXPECT_EQ(K::Create::decode(createFixture<K>()).encode(), createFixture<K>());
    }
    {
        SCOPED_TRACE("reassessment body");
        testing::checkKeyRules<typename K::Reassessment>(
            reassessmentFixture<K>(), joined({{{"expected_version", Req}, {"reassessment_reason", Req}},
                                              K::factsTable(),
                                              kBodyRulesTable}));
        EXPECT_EQ(K::Reassessment::decode(reassessmentFixture<K>()).encode(), reassessmentFixture<K>());
    }
    {
        SCOPED_TRACE("record");
        // For records, violatesDecisionBoundary goes along with the table, since the four flag
        // rows use KeyRule::Flag.
        testing::checkKeyRules<typename K::Record>(
            recordFixture<K>(), joined({fixedTable<K>(), K::factsTable(), envelopeTable()}),
            [](const typename K::Record &record) { return record.violatesDecisionBoundary(); });
        EXPECT_EQ(K::Record::decode(recordFixture<K>()).encode(), recordFixture<K>());
    }
}

// Strips every optional key and empties both reference lists, then expects encode to reproduce
// that lean body: absent optionals stay absent and empty lists are still written.
TYPED_TEST(WorkforceRegister, BodiesLeaveAbsentOptionalsOutAndWriteEmptyLists)
{
    using K = TypeParam;
    std::vector<std::string> optionals;
    // Optionals come only from the facts and body-rule tables, because fixedTable marks every
    // fixed key required.
    for (const KeyExpectation &row : joined({K::factsTable(), kBodyRulesTable})) {
        if (row.rule == Opt)
            optionals.push_back(row.key);
    }
    json lean = without(createFixture<K>(), optionals);
    // The reference lists are required, so empty arrays must come back as [] rather than be
    // dropped.
    lean["rule_source_references"] = json::array();
    lean["evidence_references"] = json::array();
    const json body = K::Create::decode(lean).encode();
    EXPECT_EQ(body, lean);
    for (const std::string &key : optionals)
        EXPECT_FALSE(body.contains(key)) << key;
    // No key may be encoded as null; an optional written as null instead of left out fails here.
    for (const auto &item : body.items())
        EXPECT_FALSE(item.value().is_null()) << item.key();

    // The reassessment must not restate any fixed fact, and expected_version must stay an integer
    // (3 here).
    const json reassessment = K::Reassessment::decode(reassessmentFixture<K>()).encode();
    for (const std::string &key : keyList(K::fixed()))
        EXPECT_FALSE(reassessment.contains(key)) << key;
    EXPECT_TRUE(reassessment.at("expected_version").is_number_integer());
}

// Raising review_required and reassessment_required and approving the status does not cross the
// boundary, while setting any one of the four flags alone does.
TYPED_TEST(WorkforceRegister, AnyOneOfTheFourFlagsCrossesTheBoundary)
{
    using Record = typename TypeParam::Record;
    const json reviewed =
        merged(recordFixture<TypeParam>(),
               {{"review_required", true}, {"reassessment_required", true}, {"status", "approved"}});
    EXPECT_FALSE(Record::decode(reviewed).violatesDecisionBoundary());
    for (const char *flag : kFlags) {
        SCOPED_TRACE(flag);
        EXPECT_TRUE(
            Record::decode(withKey(recordFixture<TypeParam>(), flag, true)).violatesDecisionBoundary());
    }
    // A record without its triggers or its decision boundary is rejected with KeyNotFound naming
    // the missing key.
    for (const char *key : {"reassessment_triggers", "decision_boundary"}) {
        testing::expectDecodingFailure<Record>(withoutKey(recordFixture<TypeParam>(), key), Kind::KeyNotFound,
                                               key);
    }
}

// Builds bodies directly, without decoding, to show that encode keeps an empty engagement id as ""
// and empty lists as [] instead of leaving them out.
TEST(EnterpriseWorkforceLinks, CasesAndPlansAlwaysSendTheirEngagement)
{
    // Positional aggregate: the facts in facts() order, then the body rules (jurisdiction, pack
    // id, rule version, both reference lists), then the reference and title strings and the worker
    // digest.
    const json caseBody =
        EnterpriseImmigrationCaseCreate{{"", std::nullopt, "SG", "ep", "work", "2024-09-01", std::nullopt},
                                        {"SG", std::nullopt, std::nullopt, {}, {}},
                                        "IM-1",
                                        "Visa",
                                        kWorker}
            .encode();
    EXPECT_EQ(caseBody.at("workforce_engagement_id"), "");
    // Reassessment aggregate: facts, body rules, then expected version 2 and the reason.
    const json planBody =
        EnterprisePersonnelSafetyPlanReassessment{
            {"", std::nullopt, {}, "2024-09-01", std::nullopt, {}, "ES-1"},
            {"SG", std::nullopt, std::nullopt, {}, {}},
            2,
            "Moved"}
            .encode();
    EXPECT_EQ(planBody.at("workforce_engagement_id"), "");
    EXPECT_EQ(planBody.at("covered_countries"), json::array());
    EXPECT_EQ(planBody.at("risk_categories"), json::array());

    // A reassessment may link another engagement: nothing compares the worker digests.
    const json moved = merged(reassessmentFixture<ImmigrationCase>(), {{"workforce_engagement_id", "wf-9"}});
    EXPECT_EQ(EnterpriseImmigrationCaseReassessment::decode(moved).workforceEngagementID, "wf-9");

    // The engagement link, covered countries and emergency reference are required record keys for
    // plans; removing any one fails with KeyNotFound naming it.
    for (const char *key : {"workforce_engagement_id", "covered_countries", "emergency_service_reference"}) {
        testing::expectDecodingFailure<EnterprisePersonnelSafetyPlan>(
            withoutKey(recordFixture<SafetyPlan>(), key), Kind::KeyNotFound, key);
    }
    testing::expectDecodingFailure<EnterpriseImmigrationCase>(
        withoutKey(recordFixture<ImmigrationCase>(), "workforce_engagement_id"), Kind::KeyNotFound,
        "workforce_engagement_id");
}

TEST(EnterpriseWorkforceLinks, HistoriesAreWorkforceRevisions)
{
    // A revision row with resource type immigration_case, resource id im-1 and version 3 gives the
    // id immigration_case-im-1-3, the three parts joined by hyphens.
    const json row = json::parse(R"({"resource_type": "immigration_case", "resource_id": "im-1", "version": 3,
        "change_reason": "Exit date moved", "snapshot_sha256": "D", "created_at": "2024-08-02T08:00:00Z"})");
    const EnterpriseWorkforceRevision revision = EnterpriseWorkforceRevision::decode(row);
    EXPECT_EQ(revision.id(), "immigration_case-im-1-3");
    // change_reason decodes into reason.
    EXPECT_EQ(revision.reason, "Exit date moved");
    // A row with no change types decodes to an empty list, not a failure.
    EXPECT_TRUE(revision.changeTypes.empty());
}

} // namespace
} // namespace brannoway::workforcetest
