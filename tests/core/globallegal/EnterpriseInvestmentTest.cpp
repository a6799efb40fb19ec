/*
 * Tests that the four investment registers (transactions, due-diligence reviews, regulatory
 * approval plans and closing plans) encode their create and reassessment bodies as one flat JSON
 * object, and decode their records from one. Each register struct supplies the same static
 * members: domain facts as JSON, the record's key table, a minimal key count, and builders for
 * full and minimal bodies. This lets the typed tests run identical checks over all four. Bodies
 * are compared against the domain JSON merged with the shared rule keys. Records are built from
 * the shared boundary fixture merged with the domain and the record's own keys, then checked
 * against the record table followed by the boundary table.
 */
#include "Brannoway/globallegal/investment/EnterpriseInvestment.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <set>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::investment_tests {
namespace {

using InvestmentKind = DecodingError::Kind;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;

// The twelve boolean keys of the decision boundary. The record tests expect each one to be
// present, and any single one set to true to make violatesDecisionBoundary report a violation.
const char *const kFlags[] = {
    "data_room_complete",
    "due_diligence_completed",
    "investment_approval_confirmed",
    "national_security_clearance_confirmed",
    "merger_control_clearance_confirmed",
    "industry_approval_confirmed",
    "financing_committed",
    "funds_transfer_completed",
    "signing_completed",
    "closing_completed",
    "post_closing_integration_completed",
    "legal_clearance_granted",
};

// Builds the boundary's key table: six rule and status keys, then one Flag entry per kFlags name
// in array order. That gives eighteen entries, appended after each record's own table by
// recordAndBoundaryTable.
std::vector<KeyExpectation> boundaryTable()
{
    std::vector<KeyExpectation> table = {
        {"jurisdiction_code", KeyRule::Required},   {"rule_pack_id", KeyRule::Optional},
        {"rule_version", KeyRule::Optional},        {"rule_source_references", KeyRule::Required},
        {"evidence_references", KeyRule::Required}, {"status", KeyRule::Required},
    };
    for (const char *flag : kFlags)
        table.push_back({flag, KeyRule::Flag});
    return table;
}

const nlohmann::json kRuleSource = nlohmann::json::parse(
    R"({"source_id":"odi-measures","rule_version":"2017.1","source_url":"https://rules.example.test/odi"})");
const nlohmann::json kEvidence = nlohmann::json::parse(R"({"evidence_id":"ev-5",
    "sha256":"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08","reviewer_id":"reviewer-1",
    "source_url":"https://evidence.example.test/ev-5"})");
// Struct forms of the single rule source and evidence entry. Every full body passes them as
// one-element lists, which must encode to the lists written inline in kRuleKeys.
const EnterpriseInvestmentRuleSourceReference kRuleSourceValue{"odi-measures", "2017.1",
                                                               "https://rules.example.test/odi"};
const EnterpriseInvestmentEvidenceReference kEvidenceValue{
    "ev-5", "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "reviewer-1",
    "https://evidence.example.test/ev-5"};

/// The rule facts as a full body writes them.
const nlohmann::json kRuleKeys = nlohmann::json::parse(R"({"jurisdiction_code": "CN", "rule_pack_id": "",
    "rule_version": "2017.1", "rule_source_references": [
        {"source_id":"odi-measures","rule_version":"2017.1","source_url":"https://rules.example.test/odi"}],
    "evidence_references": [{"evidence_id":"ev-5",
        "sha256":"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08","reviewer_id":"reviewer-1",
        "source_url":"https://evidence.example.test/ev-5"}]})");

// A record's boundary as decoding reads it: rule facts, status candidate_only and every flag
// false. Because all flags start false, the flag loop's single true value is the only difference
// from this baseline.
const nlohmann::json kBoundaryFixture = nlohmann::json::parse(R"({
    "jurisdiction_code": "CN", "rule_pack_id": "cn-odi-pack", "rule_version": "2017.1",
    "rule_source_references": [{"source_id":"odi-measures","rule_version":"2017.1"}],
    "evidence_references": [{"sha256":"2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"}],
    "status": "candidate_only", "data_room_complete": false, "due_diligence_completed": false,
    "investment_approval_confirmed": false, "national_security_clearance_confirmed": false,
    "merger_control_clearance_confirmed": false, "industry_approval_confirmed": false,
    "financing_committed": false, "funds_transfer_completed": false, "signing_completed": false,
    "closing_completed": false, "post_closing_integration_completed": false, "legal_clearance_granted": false})");

// Returns a copy of json with each top-level key of more written over it. update replaces whole
// values, so nested objects and arrays are not combined; for example, merged({"a":1,"b":[1]},
// {"b":[2]}) gives {"a":1,"b":[2]}.
nlohmann::json merged(nlohmann::json json, const nlohmann::json &more)
{
    json.update(more);
    return json;
}

// Each register: its domain keys as written by a full body, its record's own table, and bodies
// built from flat arguments with the values of those keys.

struct Transaction
{
    // The key carrying the register's reference in both create bodies and records. Approval and
    // Closing both use plan_reference, so the key name alone does not tell those two registers
    // apart.
    static constexpr const char *kReference = "transaction_reference";
    static constexpr const char *kReferenceValue = "IT-2024-01";
    static constexpr const char *kTitle = "Acquisition of a gear maker";
    // Transaction's domain facts exactly as fullCreate and fullReassessment encode them. The
    // reference, title and rule layer are excluded and are merged in by the tests.
    static nlohmann::json domain()
    {
        return nlohmann::json::parse(R"({"buyer_entity_profile_id": "ep-buyer-1",
            "target_entity_profile_id": "ep-target-7",
            "target_entity_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
            "transaction_type": "share_acquisition", "target_country_codes": ["DE", "AT"],
            "industry_category": "advanced_manufacturing", "transaction_stage": "loi_signed_candidate",
            "consideration_band": "50m_to_250m", "currency_code": "EUR", "funding_source_category": "own_funds",
            "data_room_index_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
            "target_close_date": "2025-06-30"})");
    }
    // The record's own keys, with the target entity, data room digest and close date as the
    // optional ones. The boundary keys are not listed here; recordAndBoundaryTable appends them.
    static std::vector<KeyExpectation> recordTable()
    {
        return {{"id", KeyRule::Required},
                {"project_id", KeyRule::Required},
                {"transaction_reference", KeyRule::Required},
                {"title", KeyRule::Required},
                {"buyer_entity_profile_id", KeyRule::Required},
                {"target_entity_profile_id", KeyRule::Optional},
                {"target_entity_subject_sha256", KeyRule::Required},
                {"transaction_type", KeyRule::Required},
                {"target_country_codes", KeyRule::Required},
                {"industry_category", KeyRule::Required},
                {"transaction_stage", KeyRule::Required},
                {"consideration_band", KeyRule::Required},
                {"currency_code", KeyRule::Required},
                {"funding_source_category", KeyRule::Required},
                {"data_room_index_sha256", KeyRule::Optional},
                {"target_close_date", KeyRule::Optional},
                {"version", KeyRule::Required}};
    }
    // Keys written by minimalCreate: eleven own and domain keys, plus jurisdiction_code and the
    // two empty reference lists, so 11 + 3 = 14. The three optional domain keys are nullopt, while
    // the empty country list is still written.
    static constexpr std::size_t kMinimalKeys = 14;
    using Record = EnterpriseInvestmentTransaction;

    // Arguments follow the body's field order: reference, title, the values of domain(), then
    // jurisdiction, rule pack id, rule version and the two reference lists. Each value must match
    // domain() and kRuleKeys for the first typed test to pass.
    static EnterpriseInvestmentTransactionCreate fullCreate()
    {
        return {"IT-2024-01",
                "Acquisition of a gear maker",
                "ep-buyer-1",
                "ep-target-7",
                "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
                "share_acquisition",
                {"DE", "AT"},
                "advanced_manufacturing",
                "loi_signed_candidate",
                "50m_to_250m",
                "EUR",
                "own_funds",
                "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
                "2025-06-30",
                "CN",
                "",
                "2017.1",
                {kRuleSourceValue},
                {kEvidenceValue}};
    }
    // Every optional is nullopt and every list empty, so the encoded body holds only the keys
    // always written. No test compares the content of these short strings.
    static EnterpriseInvestmentTransactionCreate minimalCreate()
    {
        return {"IT-2024-01", "t",          "b",          std::nullopt, "s", "type",       {},
                "i",          "stage",      "band",       "EUR",        "f", std::nullopt, std::nullopt,
                "CN",         std::nullopt, std::nullopt, {},           {}};
    }
    // Same values as fullCreate, except that the leading expected_version 4 and the reason take
    // the places of reference and title.
    static EnterpriseInvestmentTransactionReassessment fullReassessment()
    {
        return {4,
                "Stage moved",
                "ep-buyer-1",
                "ep-target-7",
                "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
                "share_acquisition",
                {"DE", "AT"},
                "advanced_manufacturing",
                "loi_signed_candidate",
                "50m_to_250m",
                "EUR",
                "own_funds",
                "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
                "2025-06-30",
                "CN",
                "",
                "2017.1",
                {kRuleSourceValue},
                {kEvidenceValue}};
    }
};

// Review register; its review_status is a domain key held apart from the boundary's own status
// key.
struct Review
{
    static constexpr const char *kReference = "review_reference";
    static constexpr const char *kReferenceValue = "DD-2024-05";
    static constexpr const char *kTitle = "Legal workstream";
    static nlohmann::json domain()
    {
        return nlohmann::json::parse(R"({"investment_transaction_id": "it-3", "workstream": "legal",
            "risk_tier_candidate": "elevated",
            "scope_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
            "question_list_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
            "red_flag_summary_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
            "remediation_category": "spa_protection", "review_status": "in_progress"})");
    }
    static std::vector<KeyExpectation> recordTable()
    {
        return {{"id", KeyRule::Required},
                {"project_id", KeyRule::Required},
                {"review_reference", KeyRule::Required},
                {"title", KeyRule::Required},
                {"investment_transaction_id", KeyRule::Required},
                {"workstream", KeyRule::Required},
                {"risk_tier_candidate", KeyRule::Required},
                {"scope_snapshot_sha256", KeyRule::Required},
                {"question_list_sha256", KeyRule::Required},
                {"red_flag_summary_sha256", KeyRule::Required},
                {"remediation_category", KeyRule::Required},
                {"review_status", KeyRule::Required},
                {"version", KeyRule::Required}};
    }
    // Ten own and domain keys, none optional, plus the three always-written rule keys: 10 + 3 =
    // 13.
    static constexpr std::size_t kMinimalKeys = 13;
    using Record = EnterpriseTransactionDueDiligenceReview;

    static EnterpriseTransactionDueDiligenceReviewCreate fullCreate()
    {
        return {"DD-2024-05",
                "Legal workstream",
                "it-3",
                "legal",
                "elevated",
                "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
                "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
                "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                "spa_protection",
                "in_progress",
                "CN",
                "",
                "2017.1",
                {kRuleSourceValue},
                {kEvidenceValue}};
    }
    // With no optional domain fields, minimalCreate leaves out only the rule pack id and rule
    // version.
    static EnterpriseTransactionDueDiligenceReviewCreate minimalCreate()
    {
        return {"DD-2024-05", "t",  "it", "w",          "r",          "s", "q", "f",
                "m",          "st", "CN", std::nullopt, std::nullopt, {},  {}};
    }
    static EnterpriseTransactionDueDiligenceReviewReassessment fullReassessment()
    {
        return {4,
                "Stage moved",
                "it-3",
                "legal",
                "elevated",
                "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
                "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
                "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                "spa_protection",
                "in_progress",
                "CN",
                "",
                "2017.1",
                {kRuleSourceValue},
                {kEvidenceValue}};
    }
};

// Approval register; its jurisdiction_codes list is a domain key separate from the boundary's
// single jurisdiction_code.
struct Approval
{
    static constexpr const char *kReference = "plan_reference";
    static constexpr const char *kReferenceValue = "AP-2024-02";
    static constexpr const char *kTitle = "Merger filings";
    static nlohmann::json domain()
    {
        return nlohmann::json::parse(
            R"({"investment_transaction_id": "it-3", "approval_type": "merger_control",
            "jurisdiction_codes": ["DE", "AT"], "trigger_status": "triggered_candidate",
            "authority_category": "competition_authority", "filing_deadline": "2025-02-01",
            "condition_category": "none_known"})");
    }
    static std::vector<KeyExpectation> recordTable()
    {
        return {{"id", KeyRule::Required},
                {"project_id", KeyRule::Required},
                {"plan_reference", KeyRule::Required},
                {"title", KeyRule::Required},
                {"investment_transaction_id", KeyRule::Required},
                {"approval_type", KeyRule::Required},
                {"jurisdiction_codes", KeyRule::Required},
                {"trigger_status", KeyRule::Required},
                {"authority_category", KeyRule::Required},
                {"filing_deadline", KeyRule::Optional},
                {"condition_category", KeyRule::Required},
                {"version", KeyRule::Required}};
    }
    // Eight own and domain keys, with filing_deadline absent and jurisdiction_codes written as an
    // empty list, plus three rule keys: 8 + 3 = 11.
    static constexpr std::size_t kMinimalKeys = 11;
    using Record = EnterpriseInvestmentRegulatoryApprovalPlan;

    static EnterpriseInvestmentRegulatoryApprovalPlanCreate fullCreate()
    {
        return {"AP-2024-02",
                "Merger filings",
                "it-3",
                "merger_control",
                {"DE", "AT"},
                "triggered_candidate",
                "competition_authority",
                "2025-02-01",
                "none_known",
                "CN",
                "",
                "2017.1",
                {kRuleSourceValue},
                {kEvidenceValue}};
    }
    static EnterpriseInvestmentRegulatoryApprovalPlanCreate minimalCreate()
    {
        return {"AP-2024-02", "t", "it", "a",          {},           "tr", "au",
                std::nullopt, "c", "CN", std::nullopt, std::nullopt, {},   {}};
    }
    static EnterpriseInvestmentRegulatoryApprovalPlanReassessment fullReassessment()
    {
        return {4,
                "Stage moved",
                "it-3",
                "merger_control",
                {"DE", "AT"},
                "triggered_candidate",
                "competition_authority",
                "2025-02-01",
                "none_known",
                "CN",
                "",
                "2017.1",
                {kRuleSourceValue},
                {kEvidenceValue}};
    }
};

// Closing plan register; target_date and completion_evidence_sha256 are its optional domain keys.
struct Closing
{
    static constexpr const char *kReference = "plan_reference";
    static constexpr const char *kReferenceValue = "CP-2024-09";
    static constexpr const char *kTitle = "Conditions before closing";
    static nlohmann::json domain()
    {
        return nlohmann::json::parse(
            R"({"investment_transaction_id": "it-3", "plan_type": "signing_to_closing",
            "milestone_category": "conditions_precedent", "owner_role_code": "deal_counsel",
            "target_date": "2025-05-15",
            "prerequisite_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
            "progress_status": "planned",
            "completion_evidence_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9"})");
    }
    static std::vector<KeyExpectation> recordTable()
    {
        return {{"id", KeyRule::Required},
                {"project_id", KeyRule::Required},
                {"plan_reference", KeyRule::Required},
                {"title", KeyRule::Required},
                {"investment_transaction_id", KeyRule::Required},
                {"plan_type", KeyRule::Required},
                {"milestone_category", KeyRule::Required},
                {"owner_role_code", KeyRule::Required},
                {"target_date", KeyRule::Optional},
                {"prerequisite_sha256", KeyRule::Required},
                {"progress_status", KeyRule::Required},
                {"completion_evidence_sha256", KeyRule::Optional},
                {"version", KeyRule::Required}};
    }
    // Eight own and domain keys once target_date and completion_evidence_sha256 are nullopt, plus
    // three rule keys: 8 + 3 = 11.
    static constexpr std::size_t kMinimalKeys = 11;
    using Record = EnterpriseTransactionClosingPlan;

    static EnterpriseTransactionClosingPlanCreate fullCreate()
    {
        return {"CP-2024-09",
                "Conditions before closing",
                "it-3",
                "signing_to_closing",
                "conditions_precedent",
                "deal_counsel",
                "2025-05-15",
                "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
                "planned",
                "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
                "CN",
                "",
                "2017.1",
                {kRuleSourceValue},
                {kEvidenceValue}};
    }
    static EnterpriseTransactionClosingPlanCreate minimalCreate()
    {
        return {"CP-2024-09", "t",  "it",         "p",          "m", "o", std::nullopt, "s", "ps",
                std::nullopt, "CN", std::nullopt, std::nullopt, {},  {}};
    }
    static EnterpriseTransactionClosingPlanReassessment fullReassessment()
    {
        return {4,
                "Stage moved",
                "it-3",
                "signing_to_closing",
                "conditions_precedent",
                "deal_counsel",
                "2025-05-15",
                "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
                "planned",
                "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
                "CN",
                "",
                "2017.1",
                {kRuleSourceValue},
                {kEvidenceValue}};
    }
};

// Empty fixture for the typed suite; every test reads what it needs from the register type through
// TypeParam's static members.
template <typename K> class InvestmentRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<Transaction, Review, Approval, Closing>;
// Runs each typed test once for every register listed in Registers.
TYPED_TEST_SUITE(InvestmentRegister, Registers);

TYPED_TEST(InvestmentRegister, BodiesWriteThreeLayersIntoOneFlatObject)
{
    using K = TypeParam;
    // The domain facts merged with the rule keys are the part both bodies share; each body then
    // adds its own two keys on top.
    const nlohmann::json rulesAndFacts = merged(K::domain(), kRuleKeys);
    const nlohmann::json create = K::fullCreate().encode();
    const nlohmann::json reassessment = K::fullReassessment().encode();
    // Comparing whole JSON objects means an extra, missing or renamed key in the encoded body
    // fails here, not only a wrong value.
    EXPECT_EQ(create, merged(rulesAndFacts, {{K::kReference, K::kReferenceValue}, {"title", K::kTitle}}));
    EXPECT_EQ(reassessment,
              merged(rulesAndFacts, {{"expected_version", 4}, {"reassessment_reason", "Stage moved"}}));
    // expected_version must encode as a JSON integer, not as a string or floating-point number.
    EXPECT_TRUE(reassessment.at("expected_version").is_number_integer());
    for (const nlohmann::json *body : {&create, &reassessment}) {
        // The layers are written flat, so neither body may contain a nested "facts" or "rule"
        // object.
        EXPECT_EQ(body->count("facts") + body->count("rule"), 0U);
    }

    // No key is written by two layers: the layers' tables together name each key once.
    for (const auto &keys : {K::fullCreate().schema().keys(), K::fullReassessment().schema().keys()}) {
        // A set of the schema's keys shrinks when two layers name the same key, so equal sizes
        // show each key appears once.
        EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), keys.size());
        // Both schemas are compared with create's size. This holds because reassessment swaps
        // reference and title for expected_version and reassessment_reason, two keys for two.
        EXPECT_EQ(keys.size(), create.size());
    }

    // With every optional absent and the lists empty: no null, only the keys always written.
    const nlohmann::json minimal = K::minimalCreate().encode();
    // kMinimalKeys counts what remains once every optional is absent; see the trace beside each
    // register's constant.
    EXPECT_EQ(minimal.size(), K::kMinimalKeys);
    for (const auto &item : minimal.items())
        EXPECT_FALSE(item.value().is_null()) << item.key();
    // Empty lists are still written, as [], rather than being left out.
    EXPECT_EQ(minimal.at("rule_source_references"), nlohmann::json::array());
    EXPECT_EQ(minimal.at("evidence_references"), nlohmann::json::array());
    // rule_pack_id and rule_version are dropped when nullopt, while in fullCreate both are engaged
    // and therefore written.
    EXPECT_EQ(minimal.count("rule_pack_id") + minimal.count("rule_version"), 0U);
}

// Builds the record JSON from the boundary fixture, then the domain, then id, project id,
// reference, title and version 3. Later merges win, although these three layers share no key.
template <typename K> nlohmann::json recordFixture()
{
    return merged(merged(kBoundaryFixture, K::domain()), {{"id", "rec-8"},
                                                          {"project_id", "proj-id-4"},
                                                          {K::kReference, K::kReferenceValue},
                                                          {"title", K::kTitle},
                                                          {"version", 3}});
}

// Lists the record's table first, then boundaryTable(), matching the order in which a record reads
// its keys.
template <typename K> std::vector<KeyExpectation> recordAndBoundaryTable()
{
    std::vector<KeyExpectation> table = K::recordTable();
    const std::vector<KeyExpectation> boundary = boundaryTable();
    table.insert(table.end(), boundary.begin(), boundary.end());
    return table;
}

TYPED_TEST(InvestmentRegister, RecordReadsItsKeysThenTheBoundaryFromTheSameObject)
{
    using K = TypeParam;
    using Record = typename K::Record;
    const nlohmann::json fixture = recordFixture<K>();
    // violatesDecisionBoundary is passed as the check that the table's Flag entries are tied to.
    testing::checkKeyRules<Record>(fixture, recordAndBoundaryTable<K>(),
                                   [](const Record &record) { return record.violatesDecisionBoundary(); });

    const Record record = Record::decode(fixture);
    EXPECT_EQ(record.id, "rec-8");
    EXPECT_EQ(record.version, 3);
    // status() on the record reports the boundary's status value.
    EXPECT_EQ(record.status(), "candidate_only");
    // The boundary decoded on its own from the same fixture equals the record's boundary. This
    // shows the record reads boundary keys from its own top level.
    EXPECT_TRUE(record.boundary == EnterpriseInvestmentDecisionBoundary::decode(fixture));
    // An empty evidence list decodes without error and stays empty.
    EXPECT_TRUE(Record::decode(withKey(fixture, "evidence_references", nlohmann::json::array()))
                    .boundary.evidenceReferences.empty());
    // With both title and status removed, the error names title. Record keys are read before
    // boundary keys, so the first missing key reported is the record's.
    testing::expectDecodingFailure<Record>(withoutKey(withoutKey(fixture, "title"), "status"),
                                           InvestmentKind::KeyNotFound, "title");
    for (const char *flag : kFlags) {
        SCOPED_TRACE(flag);
        // Each flag is required: removing it fails with KeyNotFound naming that flag.
        testing::expectDecodingFailure<Record>(withoutKey(fixture, flag), InvestmentKind::KeyNotFound, flag);
        // Setting any single flag true, with the other eleven false, is enough for a violation.
        EXPECT_TRUE(Record::decode(withKey(fixture, flag, true)).violatesDecisionBoundary());
    }
}

TEST(EnterpriseInvestment, TwoStatusCodesLandInTheirOwnPlaces)
{
    const EnterpriseTransactionDueDiligenceReview review =
        EnterpriseTransactionDueDiligenceReview::decode(recordFixture<Review>());
    // review_status and the boundary's status decode from the same object into separate fields.
    EXPECT_EQ(review.reviewStatus, "in_progress");
    EXPECT_EQ(review.boundary.status, "candidate_only");
    // A null review_status fails as ValueNotFound, distinct from the KeyNotFound reported for an
    // absent key.
    testing::expectDecodingFailure<EnterpriseTransactionDueDiligenceReview>(
        withKey(recordFixture<Review>(), "review_status", nullptr), InvestmentKind::ValueNotFound,
        "review_status");

    // The approval's jurisdictions and the rule facts' jurisdiction are two keys.
    const EnterpriseInvestmentRegulatoryApprovalPlan plan =
        EnterpriseInvestmentRegulatoryApprovalPlan::decode(recordFixture<Approval>());
    EXPECT_EQ(plan.jurisdictionCodes, (std::vector<std::string>{"DE", "AT"}));
    EXPECT_EQ(plan.boundary.jurisdictionCode, "CN");
    // A version given as the string "3" fails with TypeMismatch; the decoder does not convert
    // strings to numbers.
    testing::expectDecodingFailure<EnterpriseInvestmentTransaction>(
        withKey(recordFixture<Transaction>(), "version", "3"), InvestmentKind::TypeMismatch, "version");
}

TEST(EnterpriseInvestment, RevisionIdentifiersJoinWithColons)
{
    const nlohmann::json revision = nlohmann::json::parse(R"({
        "resource_type": "T", "resource_id": "R", "version": 3, "change_types": [],
        "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
        "created_at": "2024-05-02T09:30:00Z"})");
    // id() joins resource type, resource id and version with colons; "T", "R" and 3 give "T:R:3".
    EXPECT_EQ(EnterpriseInvestmentTransactionRevision::decode(revision).id(), "T:R:3");
    // Version 0 still appears in the id rather than being dropped.
    EXPECT_EQ(EnterpriseInvestmentTransactionRevision::decode(withKey(revision, "version", 0)).id(), "T:R:0");
    // change_types is required even though the fixture's list is empty, so removing the key fails.
    testing::expectDecodingFailure<EnterpriseInvestmentTransactionRevision>(
        withoutKey(revision, "change_types"), InvestmentKind::KeyNotFound, "change_types");
}

} // namespace
} // namespace brannoway::investment_tests
