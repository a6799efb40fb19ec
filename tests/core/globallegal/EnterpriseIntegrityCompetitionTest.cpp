/*
 * Tests the four integrity and competition registers: third-party risk assessments, gift and
 * hospitality requests, competition contact reviews and internal investigation cases. Each
 * register is described by PartRow rows whose three columns give a key's rule in the create body,
 * the reassessment body and the record, with None for absent. From these rows the shared helpers
 * build key tables and fixtures. A trait struct per register bundles its types, rows, create
 * fixture and a hand-built full create body, and a typed test suite runs the same checks over all
 * four. Plain tests then cover the act flags of the decision boundary, strict JSON types, ordered
 * list comparison, revision identifiers and reference encoding.
 */
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetition.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <set>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::integrity_tests {
namespace {

using IntegrityKind = DecodingError::Kind;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;

// The registers as their documentation tables them.

using namespace testing::registertables;
using C = Column;

// The envelope keys are in both bodies but not in the record's own column, because in a record
// they come from the boundary table instead.
const std::vector<PartRow> kEnvelopeRows = {
    {"jurisdiction_code", C::Req, C::Req, C::None},   {"rule_pack_id", C::Opt, C::Opt, C::None},
    {"rule_version", C::Opt, C::Opt, C::None},        {"rule_source_references", C::Req, C::Req, C::None},
    {"evidence_references", C::Req, C::Req, C::None},
};

// Takes the rows by value so the envelope is appended to a copy, after the register's own keys.
std::vector<PartRow> withEnvelope(std::vector<PartRow> rows)
{
    // Appending puts the envelope rows after every register's own rows.
    rows.insert(rows.end(), kEnvelopeRows.begin(), kEnvelopeRows.end());
    return rows;
}

// Reference and title are in the create body and the record only, never in a reassessment; every
// other own key is in all three.
const std::vector<PartRow> kThirdPartyRows = withEnvelope({
    {"assessment_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"party_subject_sha256", C::Req, C::Req, C::Req},
    {"party_type", C::Req, C::Req, C::Req},
    {"relationship_entity_id", C::Opt, C::Opt, C::Opt},
    {"risk_tier_candidate", C::Req, C::Req, C::Req},
    {"government_touchpoint_candidate", C::Req, C::Req, C::Req},
    {"commission_model_category", C::Req, C::Req, C::Req},
    {"country_codes", C::Req, C::Req, C::Req},
    {"screening_case_id", C::Opt, C::Opt, C::Opt},
    {"due_diligence_scope_categories", C::Req, C::Req, C::Req},
});

const std::vector<PartRow> kGiftRows = withEnvelope({
    {"request_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"third_party_assessment_id", C::Opt, C::Opt, C::Opt},
    {"request_type", C::Req, C::Req, C::Req},
    {"recipient_category", C::Req, C::Req, C::Req},
    {"value_band", C::Req, C::Req, C::Req},
    {"purpose_category", C::Req, C::Req, C::Req},
    {"event_date", C::Opt, C::Opt, C::Opt},
    {"payment_method_category", C::Req, C::Req, C::Req},
    {"government_touchpoint_candidate", C::Req, C::Req, C::Req},
});

const std::vector<PartRow> kContactRows = withEnvelope({
    {"review_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"interaction_type", C::Req, C::Req, C::Req},
    {"counterparty_subject_sha256", C::Req, C::Req, C::Req},
    {"market_scope_codes", C::Req, C::Req, C::Req},
    {"information_category", C::Req, C::Req, C::Req},
    {"restriction_category", C::Req, C::Req, C::Req},
    {"interaction_date", C::Opt, C::Opt, C::Opt},
    {"meeting_record_sha256", C::Opt, C::Opt, C::Opt},
});

const std::vector<PartRow> kInvestigationRows = withEnvelope({
    {"case_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"trigger_type", C::Req, C::Req, C::Req},
    {"allegation_subject_sha256", C::Req, C::Req, C::Req},
    {"severity_candidate", C::Req, C::Req, C::Req},
    {"affected_entity_id", C::Opt, C::Opt, C::Opt},
    {"related_third_party_assessment_id", C::Opt, C::Opt, C::Opt},
    {"evidence_preservation_sha256", C::Opt, C::Opt, C::Opt},
    {"case_status_category", C::Req, C::Req, C::Req},
    {"confidentiality_category", C::Req, C::Req, C::Req},
});

// Keys of the boundary that every record decodes from its own top level. Next to the envelope keys
// it adds rule_pack_version, status, review and reassessment markers, snapshot digests, nine act
// flags and decision_boundary.
const std::vector<KeyExpectation> kBoundaryTable = {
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
    {"beneficial_owner_verified", KeyRule::Flag},
    {"pep_or_adverse_media_cleared", KeyRule::Flag},
    {"sanctions_cleared", KeyRule::Flag},
    {"gift_or_hospitality_approved", KeyRule::Flag},
    {"payment_approved", KeyRule::Flag},
    {"competition_clearance_granted", KeyRule::Flag},
    {"disciplinary_action_confirmed", KeyRule::Flag},
    {"regulatory_report_submitted", KeyRule::Flag},
    {"legal_clearance_granted", KeyRule::Flag},
    {"decision_boundary", KeyRule::Required},
};

// The nine Flag keys of the boundary table, each set true alone in a test below; the review
// markers are left out on purpose.
const char *const kActFlags[] = {
    "beneficial_owner_verified",
    "pep_or_adverse_media_cleared",
    "sanctions_cleared",
    "gift_or_hospitality_approved",
    "payment_approved",
    "competition_clearance_granted",
    "disciplinary_action_confirmed",
    "regulatory_report_submitted",
    "legal_clearance_granted",
};

// A digest reused as a field value inside the hand-built create bodies.
const char *const kDigest = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";

const nlohmann::json kRuleSource = nlohmann::json::parse(
    R"({"source_id":"fcpa-guide","rule_version":"2020.2","source_url":"https://rules.example.test/fcpa"})");
const nlohmann::json kEvidence = nlohmann::json::parse(R"({"evidence_id":"ev-12",
    "sha256":"fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9","reviewer_id":"reviewer-3",
    "source_url":"https://evidence.example.test/ev-12"})");

// Puts one rule source and one evidence reference in each list, so the JSON fixtures match the
// value forms kRuleSourceValue and kEvidenceValue.
nlohmann::json withReferences(nlohmann::json json)
{
    json["rule_source_references"] = nlohmann::json::array({kRuleSource});
    json["evidence_references"] = nlohmann::json::array({kEvidence});
    return json;
}

/// The boundary keys of a record answer: every key set, act flags and review markers false.
const nlohmann::json kBoundaryFixture = withReferences(nlohmann::json::parse(R"({
    "jurisdiction_code": "US", "rule_pack_id": "us-abc-pack", "rule_pack_version": "4", "rule_version": "2020.2",
    "status": "candidate_recorded", "review_required": false, "reassessment_required": false,
    "reassessment_triggers": ["ownership_change"],
    "input_snapshot_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "previous_input_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "beneficial_owner_verified": false, "pep_or_adverse_media_cleared": false, "sanctions_cleared": false,
    "gift_or_hospitality_approved": false, "payment_approved": false, "competition_clearance_granted": false,
    "disciplinary_action_confirmed": false, "regulatory_report_submitted": false,
    "legal_clearance_granted": false, "decision_boundary": "candidate_only_no_clearance"})"));

// The create bodies: every key set, lists not empty, the rule pack identifier "".

const nlohmann::json kThirdPartyCreate = withReferences(nlohmann::json::parse(R"({
    "assessment_reference": "TPR-2024-07", "title": "Distributor in Jakarta",
    "party_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "party_type": "distributor", "relationship_entity_id": "ent-id-2", "risk_tier_candidate": "high",
    "government_touchpoint_candidate": true, "commission_model_category": "success_fee",
    "country_codes": ["ID", "SG"], "screening_case_id": "ps-41", "due_diligence_scope_categories": ["ownership"],
    "jurisdiction_code": "US", "rule_pack_id": "", "rule_version": "2020.2"})"));

// Like every create fixture, it sets rule_pack_id to "" and carries the same rule version as the
// rule source reference.
const nlohmann::json kGiftCreate = withReferences(nlohmann::json::parse(R"({
    "request_reference": "GH-2024-31", "title": "Site visit dinner", "third_party_assessment_id": "tpr-9",
    "request_type": "hospitality", "recipient_category": "candidate_government_official",
    "value_band": "100_to_500_usd", "purpose_category": "site_visit", "event_date": "2024-10-02",
    "payment_method_category": "corporate_card", "government_touchpoint_candidate": true,
    "jurisdiction_code": "US", "rule_pack_id": "", "rule_version": "2020.2"})"));

const nlohmann::json kContactCreate = withReferences(nlohmann::json::parse(R"({
    "review_reference": "CC-2024-04", "title": "Trade association meeting", "interaction_type": "association_meeting",
    "counterparty_subject_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "market_scope_codes": ["EU-steel"], "information_category": "aggregated_historical",
    "restriction_category": "no_pricing_exchange", "interaction_date": "2024-09-18",
    "meeting_record_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "jurisdiction_code": "EU", "rule_pack_id": "", "rule_version": "2020.2"})"));

const nlohmann::json kInvestigationCreate = withReferences(nlohmann::json::parse(R"({
    "case_reference": "IIC-2024-02", "title": "Hotline report on invoices", "trigger_type": "whistleblowing",
    "allegation_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "severity_candidate": "medium", "affected_entity_id": "ent-id-2", "related_third_party_assessment_id": "tpr-9",
    "evidence_preservation_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "case_status_category": "triage", "confidentiality_category": "restricted",
    "jurisdiction_code": "US", "rule_pack_id": "", "rule_version": "2020.2"})"));

// A record's key order is id and project_id, the register's own record-column keys, version, then
// the full boundary table.
std::vector<KeyExpectation> recordTable(const std::vector<PartRow> &rows)
{
    // The record's identifying keys come first, ahead of the register's own keys.
    std::vector<KeyExpectation> table{{"id", KeyRule::Required}, {"project_id", KeyRule::Required}};
    const std::vector<KeyExpectation> own = recordRows(rows);
    table.insert(table.end(), own.begin(), own.end());
    table.push_back({"version", KeyRule::Required});
    // The boundary keys follow the record's own keys, matching the test below that finds a missing
    // title reported before a missing decision_boundary.
    table.insert(table.end(), kBoundaryTable.begin(), kBoundaryTable.end());
    return table;
}

nlohmann::json reassessmentFixture(const nlohmann::json &create, const std::vector<PartRow> &rows)
{
    // Every register's reassessment fixture is built with the same expected version, 5, and the
    // same reason text.
    return testing::registertables::reassessmentFixture(create, rows, 5, "Ownership changed");
}

// Starts from the boundary fixture so every record carries all boundary keys with flags false,
// then adds the values the record test reads back before the shared builder merges in the
// register's create keys.
nlohmann::json recordFixture(const nlohmann::json &create, const std::vector<PartRow> &rows)
{
    nlohmann::json base = kBoundaryFixture;
    base["id"] = "rec-31";
    base["project_id"] = "proj-id-1";
    // Version 5 is what the record test expects to decode.
    base["version"] = 5;
    return testing::registertables::recordFixture(std::move(base), create, rows);
}

// Value forms of kRuleSource and kEvidence, so hand-built bodies encode to the same reference
// objects the JSON fixtures hold.
const EnterpriseIntegrityRuleSourceReference kRuleSourceValue{"fcpa-guide", "2020.2",
                                                              "https://rules.example.test/fcpa"};
const EnterpriseIntegrityEvidenceReference kEvidenceValue{
    "ev-12", "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9", "reviewer-3",
    "https://evidence.example.test/ev-12"};

// One register: its types, its table, its create fixture and its full create body built field by
// field in declaration order, the kind's terms and the body basis first.

struct ThirdParty
{
    using Create = EnterpriseThirdPartyRiskAssessmentCreate;
    using Reassessment = EnterpriseThirdPartyRiskAssessmentReassessment;
    using Record = EnterpriseThirdPartyRiskAssessment;
    static const std::vector<PartRow> &rows() { return kThirdPartyRows; }
    static const nlohmann::json &create() { return kThirdPartyCreate; }
    static Create fullCreate()
    {
        // The nested braces give the register's own terms, then the envelope with "" as rule pack
        // identifier and one reference in each list, then reference and title. Every value must
        // equal its key in kThirdPartyCreate, or the encode and decode comparisons fail.
        return {{kDigest,
                 "distributor",
                 "ent-id-2",
                 "high",
                 true,
                 "success_fee",
                 {"ID", "SG"},
                 "ps-41",
                 {"ownership"}},
                {"US", "", "2020.2", {kRuleSourceValue}, {kEvidenceValue}},
                "TPR-2024-07",
                "Distributor in Jakarta"};
    }
};

struct Gift
{
    using Create = EnterpriseGiftHospitalityRequestCreate;
    using Reassessment = EnterpriseGiftHospitalityRequestReassessment;
    using Record = EnterpriseGiftHospitalityRequest;
    static const std::vector<PartRow> &rows() { return kGiftRows; }
    static const nlohmann::json &create() { return kGiftCreate; }
    static Create fullCreate()
    {
        // The event date is set, so the optional key is written and matches the gift create
        // fixture.
        return {{"tpr-9", "hospitality", "candidate_government_official", "100_to_500_usd", "site_visit",
                 "2024-10-02", "corporate_card", true},
                {"US", "", "2020.2", {kRuleSourceValue}, {kEvidenceValue}},
                "GH-2024-31",
                "Site visit dinner"};
    }
};

struct Contact
{
    using Create = EnterpriseCompetitionContactReviewCreate;
    using Reassessment = EnterpriseCompetitionContactReviewReassessment;
    using Record = EnterpriseCompetitionContactReview;
    static const std::vector<PartRow> &rows() { return kContactRows; }
    static const nlohmann::json &create() { return kContactCreate; }
    static Create fullCreate()
    {
        // Market scope is given as a one-element list to match the fixture's array.
        return {{"association_meeting",
                 "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
                 {"EU-steel"},
                 "aggregated_historical",
                 "no_pricing_exchange",
                 "2024-09-18",
                 "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"},
                {"EU", "", "2020.2", {kRuleSourceValue}, {kEvidenceValue}},
                "CC-2024-04",
                "Trade association meeting"};
    }
};

struct Investigation
{
    using Create = EnterpriseInternalInvestigationCaseCreate;
    using Reassessment = EnterpriseInternalInvestigationCaseReassessment;
    using Record = EnterpriseInternalInvestigationCase;
    static const std::vector<PartRow> &rows() { return kInvestigationRows; }
    static const nlohmann::json &create() { return kInvestigationCreate; }
    static Create fullCreate()
    {
        // Both optional identifiers and the preservation digest are set so every key of the
        // investigation fixture is produced.
        return {{"whistleblowing", kDigest, "medium", "ent-id-2", "tpr-9",
                 "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9", "triage", "restricted"},
                {"US", "", "2020.2", {kRuleSourceValue}, {kEvidenceValue}},
                "IIC-2024-02",
                "Hotline report on invoices"};
    }
};

// The fixture class is empty; all per-register data comes from the trait type through static
// members.
template <typename K> class IntegrityRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<ThirdParty, Gift, Contact, Investigation>;
// Every typed test below runs once for each of the four registers.
TYPED_TEST_SUITE(IntegrityRegister, Registers);

TYPED_TEST(IntegrityRegister, BodiesAndRecordReadTheKeysOfTheirTables)
{
    using K = TypeParam;
    // The three tables are all built from the register's single rows list, alongside a
    // reassessment fixture and a record fixture both derived from the create fixture.
    checkRegisterKeyRules<K>({createTable(K::rows()), reassessmentTable(K::rows()), recordTable(K::rows())},
                             reassessmentFixture(K::create(), K::rows()),
                             recordFixture(K::create(), K::rows()));
}

TYPED_TEST(IntegrityRegister, BodiesWriteEveryValueAndLeaveAbsentOptionalsOut)
{
    using K = TypeParam;
    using Create = typename K::Create;
    using Reassessment = typename K::Reassessment;

    // Encoding the hand-built body must give the fixture exactly, and decoding the fixture must
    // give that body back.
    EXPECT_EQ(K::fullCreate().encode(), K::create());
    EXPECT_TRUE(Create::decode(K::create()) == K::fullCreate());

    // Minimal bodies write their required keys only: lists as [], Booleans as false, no null.
    const nlohmann::json minimalCreate = Create{}.encode();
    // Default-constructed bodies show what is written when nothing is set.
    const nlohmann::json minimalReassessment = Reassessment{}.encode();
    // The key set of each minimal body equals its table's required keys, so unset optionals are
    // left out rather than written as null.
    EXPECT_EQ(objectKeys(minimalCreate), requiredKeys(createTable(K::rows())));
    EXPECT_EQ(objectKeys(minimalReassessment), requiredKeys(reassessmentTable(K::rows())));
    for (const nlohmann::json *body : {&minimalCreate, &minimalReassessment}) {
        // The reference lists are required, so an empty body still writes them, as empty arrays.
        EXPECT_EQ(body->at("rule_source_references"), nlohmann::json::array());
        EXPECT_EQ(body->at("evidence_references"), nlohmann::json::array());
        // Every written value is checked: none may be null, and every Boolean must default to
        // false.
        for (const auto &item : body->items()) {
            EXPECT_FALSE(item.value().is_null()) << item.key();
            if (item.value().is_boolean()) {
                EXPECT_FALSE(item.value().template get<bool>()) << item.key();
            }
        }
    }
    // Even with nothing set, expected_version is written as a JSON integer.
    EXPECT_TRUE(minimalReassessment.at("expected_version").is_number_integer());
    // The first row of every register is its reference, so neither it nor the title may appear in
    // a reassessment.
    EXPECT_EQ(minimalReassessment.count("title") + minimalReassessment.count(K::rows().front().key), 0U);
}

TYPED_TEST(IntegrityRegister, RecordReadsItsOwnKeysFirstAndTheBoundaryFromTheSameObject)
{
    using Record = typename TypeParam::Record;
    const nlohmann::json fixture = recordFixture(TypeParam::create(), TypeParam::rows());
    // Decodes one flat object: the record's own keys and the boundary keys sit side by side at its
    // top level.
    const Record record = Record::decode(fixture);
    EXPECT_EQ(record.id, "rec-31");
    EXPECT_EQ(record.version, 5);
    // status() gives the boundary fixture's status value.
    EXPECT_EQ(record.status(), "candidate_recorded");
    // The record's boundary member equals a boundary decoded on its own from the same object.
    EXPECT_TRUE(record.boundary == EnterpriseIntegrityCompetitionBoundary::decode(fixture));

    // With title and decision_boundary both missing, the error names title, because the record
    // reads its own keys before the boundary.
    testing::expectDecodingFailure<Record>(withoutKey(withoutKey(fixture, "title"), "decision_boundary"),
                                           IntegrityKind::KeyNotFound, "title");
    // The boundary's keys are required though the record's own table does not list them.
    for (const char *key : {"decision_boundary", "jurisdiction_code"}) {
        // Each boundary key missing alone fails the record's decode and is named in the error.
        testing::expectDecodingFailure<Record>(withoutKey(fixture, key), IntegrityKind::KeyNotFound, key);
    }
}

TEST(EnterpriseIntegrityCompetition, EachActFlagAloneCrossesTheBoundaryAndTheReviewMarkersDoNot)
{
    const nlohmann::json fixture = recordFixture(kGiftCreate, kGiftRows);
    // Both review markers set true still leave the gift request inside the boundary.
    nlohmann::json markers =
        withKey(withKey(fixture, "review_required", true), "reassessment_required", true);
    EXPECT_FALSE(EnterpriseGiftHospitalityRequest::decode(markers).violatesDecisionBoundary());
    for (const char *flag : kActFlags) {
        SCOPED_TRACE(flag);
        // Each act flag set alone crosses the boundary, both through the record and through a
        // boundary decoded directly.
        const nlohmann::json crossed = withKey(fixture, flag, true);
        EXPECT_TRUE(EnterpriseGiftHospitalityRequest::decode(crossed).violatesDecisionBoundary());
        EXPECT_TRUE(EnterpriseIntegrityCompetitionBoundary::decode(crossed).violatesDecisionBoundary());
    }
}

TEST(EnterpriseIntegrityCompetition, ValuesKeepTheirJSONTypesAndTheirPlaces)
{
    const nlohmann::json contact = recordFixture(kContactCreate, kContactRows);
    const nlohmann::json thirdParty = recordFixture(kThirdPartyCreate, kThirdPartyRows);
    // A single string where the market scope list is expected is a type mismatch, not a
    // one-element list.
    testing::expectDecodingFailure<EnterpriseCompetitionContactReview>(
        withKey(contact, "market_scope_codes", "EU-steel"), IntegrityKind::TypeMismatch,
        "market_scope_codes");
    // The string "true" is not accepted for a Boolean key.
    testing::expectDecodingFailure<EnterpriseThirdPartyRiskAssessment>(
        withKey(thirdParty, "government_touchpoint_candidate", "true"), IntegrityKind::TypeMismatch,
        "government_touchpoint_candidate");

    // The case's own stage and the boundary's governance status are two keys and two places.
    const EnterpriseInternalInvestigationCase investigation = EnterpriseInternalInvestigationCase::decode(
        withKey(recordFixture(kInvestigationCreate, kInvestigationRows), "status", "under_review"));
    // The case's own stage keeps the create fixture's value, while the status key set above lands
    // only in the boundary.
    EXPECT_EQ(investigation.caseStatusCategory, "triage");
    EXPECT_EQ(investigation.boundary.status, "under_review");

    // A Boolean fact of the record is not an act flag.
    EXPECT_FALSE(EnterpriseThirdPartyRiskAssessment::decode(thirdParty).violatesDecisionBoundary());
    // The Boolean value is read as true, yet it has no effect on the boundary check.
    EXPECT_TRUE(EnterpriseThirdPartyRiskAssessment::decode(thirdParty).governmentTouchpointCandidate);
}

TEST(EnterpriseIntegrityCompetition, BoundariesCompareTheirListsInOrder)
{
    // A second evidence reference holding only a digest.
    const nlohmann::json second = nlohmann::json::parse(R"({"sha256":"aa"})");
    nlohmann::json forward = kBoundaryFixture;
    // The two lists hold the same two references: forward appends the new one after kEvidence,
    // backward puts it first.
    forward["evidence_references"].push_back(second);
    nlohmann::json backward = kBoundaryFixture;
    backward["evidence_references"] = nlohmann::json::array({second, kEvidence});
    // Same elements in a different order compare unequal, so the boundary compares its lists
    // element by element in order.
    EXPECT_FALSE(EnterpriseIntegrityCompetitionBoundary::decode(forward) ==
                 EnterpriseIntegrityCompetitionBoundary::decode(backward));
    EXPECT_TRUE(EnterpriseIntegrityCompetitionBoundary::decode(forward) ==
                EnterpriseIntegrityCompetitionBoundary::decode(forward));
}

TEST(EnterpriseIntegrityCompetition, RevisionRowsJoinTheirIdentifierWithColonsAndRequireTheirChangeTypes)
{
    const nlohmann::json revision = nlohmann::json::parse(R"({
        "resource_type": "T", "resource_id": "R", "version": 12, "change_types": ["facts_changed"],
        "reason": "Ownership changed",
        "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
        "created_at": "2024-05-02T09:30:00Z"})");
    // Resource type, resource id and version are joined with colons: "T", "R" and 12 give
    // "T:R:12".
    EXPECT_EQ(EnterpriseIntegrityCompetitionRevision::decode(revision).id(), "T:R:12");
    // Single-digit versions are written without padding, "T:R:1" and "T:R:2".
    EXPECT_EQ(EnterpriseIntegrityCompetitionRevision::decode(withKey(revision, "version", 1)).id(), "T:R:1");
    EXPECT_EQ(EnterpriseIntegrityCompetitionRevision::decode(withKey(revision, "version", 2)).id(), "T:R:2");
    // This revision type requires change_types, so a row without it fails and names the key.
    testing::expectDecodingFailure<EnterpriseIntegrityCompetitionRevision>(
        withoutKey(revision, "change_types"), IntegrityKind::KeyNotFound, "change_types");
}

TEST(EnterpriseIntegrityCompetition, ReferencesWriteOnlyWhatTheyHold)
{
    // Only the digest is set; the identifier, reviewer and link are empty optionals.
    const EnterpriseIntegrityEvidenceReference digestOnly{std::nullopt, "aa", std::nullopt, std::nullopt};
    // Empty optionals are not written, so the encoding holds the digest alone.
    EXPECT_EQ(digestOnly.encode(), nlohmann::json::parse(R"({"sha256":"aa"})"));
    // A rule source with every key set survives a decode and encode round trip unchanged.
    EXPECT_EQ(EnterpriseIntegrityRuleSourceReference::decode(kRuleSource).encode(), kRuleSource);
}

} // namespace
} // namespace brannoway::integrity_tests
