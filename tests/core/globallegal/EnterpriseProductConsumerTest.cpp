/*
 * Runs one typed test suite over four registers, each checked against a table of the keys its
 * create body, its reassessment body and its record read, and whether each key is required or
 * optional. Each register struct bundles its types, its rows, a JSON create value and the same
 * values built as C++ bodies. The record and reassessment JSON are derived from the create value,
 * so the tables, the JSON and the built bodies must agree with one another. Further tests cover
 * the decision boundary read from the record's own flat object, its act flags, nullable parts,
 * array errors and revision identities.
 */
#include "Brannoway/globallegal/productconsumer/EnterpriseProductConsumer.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

// The helpers' own namespace keeps their names apart from other tests compiled in one unity batch.
namespace brannoway::product_consumer_test {
namespace {

using ProductKind = DecodingError::Kind;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;

using testing::registertables::Column;
using testing::registertables::createTable;
using testing::registertables::PartRow;
using testing::registertables::reassessmentTable;

// The registers as their documentation tables them (RegisterTestTables.h).

using C = Column;

/// `facts` followed by the rule envelope every body ends with; a record reads it from its boundary.
std::vector<PartRow> withRuleEnvelope(std::vector<PartRow> facts)
{
    // The two rule identifiers are optional in both bodies, and the other three envelope keys are
    // required. The record column is None for all five, so recordFixture copies none of them from
    // the create JSON, and a record takes these values from kBoundaryFixture.
    facts.insert(facts.end(), {{"jurisdiction_code", C::Req, C::Req, C::None},
                               {"rule_pack_id", C::Opt, C::Opt, C::None},
                               {"rule_version", C::Opt, C::Opt, C::None},
                               {"rule_source_references", C::Req, C::Req, C::None},
                               {"evidence_references", C::Req, C::Req, C::None}});
    return facts;
}

// Each row gives a key and its rule in the create body, the reassessment body and the record, in
// that order. Reference and title are None in the reassessment column, matching reassessment
// bodies that carry a base version and reason instead.
const std::vector<PartRow> kLaunchRows = withRuleEnvelope({
    {"review_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"product_subject_sha256", C::Req, C::Req, C::Req},
    {"responsible_entity_id", C::Opt, C::Opt, C::Opt},
    {"product_category", C::Req, C::Req, C::Req},
    {"channel_category", C::Req, C::Req, C::Req},
    {"launch_stage", C::Req, C::Req, C::Req},
    {"regulated_sector_categories", C::Req, C::Req, C::Req},
    {"certification_categories", C::Req, C::Req, C::Req},
    {"label_language_codes", C::Req, C::Req, C::Req},
    {"target_launch_date", C::Opt, C::Opt, C::Opt},
});

// The practice facts name their launch review by product_launch_review_id. Like the marketing and
// incident rows, it is required in all three columns.
const std::vector<PartRow> kPracticeRows = withRuleEnvelope({
    {"practice_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"product_launch_review_id", C::Req, C::Req, C::Req},
    {"practice_type", C::Req, C::Req, C::Req},
    {"delivery_channel", C::Req, C::Req, C::Req},
    {"consumer_audience_category", C::Req, C::Req, C::Req},
    {"terms_snapshot_sha256", C::Req, C::Req, C::Req},
    {"cancellation_flow_category", C::Req, C::Req, C::Req},
    {"price_disclosure_category", C::Req, C::Req, C::Req},
});

const std::vector<PartRow> kMarketingRows = withRuleEnvelope({
    {"campaign_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"product_launch_review_id", C::Req, C::Req, C::Req},
    {"content_subject_sha256", C::Req, C::Req, C::Req},
    {"marketing_channel", C::Req, C::Req, C::Req},
    {"claim_category", C::Req, C::Req, C::Req},
    {"audience_category", C::Req, C::Req, C::Req},
    {"promotion_mechanism", C::Req, C::Req, C::Req},
    {"evidence_basis_category", C::Req, C::Req, C::Req},
    {"campaign_start_date", C::Opt, C::Opt, C::Opt},
    {"campaign_end_date", C::Opt, C::Opt, C::Opt},
});

// related_marketing_review_id is optional in every column, and RecordsReadTheCasesOfTheirParts
// decodes it from null to nullopt.
const std::vector<PartRow> kIncidentRows = withRuleEnvelope({
    {"incident_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"product_launch_review_id", C::Req, C::Req, C::Req},
    {"related_marketing_review_id", C::Opt, C::Opt, C::Opt},
    {"incident_type", C::Req, C::Req, C::Req},
    {"incident_subject_sha256", C::Req, C::Req, C::Req},
    {"severity_category", C::Req, C::Req, C::Req},
    {"affected_market_codes", C::Req, C::Req, C::Req},
    {"first_observed_date", C::Opt, C::Opt, C::Opt},
    {"response_category", C::Req, C::Req, C::Req},
    {"incident_status_category", C::Req, C::Req, C::Req},
});

// The keys a record reads for its boundary from its own top-level object. rule_pack_version
// appears here but in no body row, and the eight Flag rows are the keys listed in kActFlags.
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
    {"product_certification_confirmed", KeyRule::Flag},
    {"label_or_instruction_approved", KeyRule::Flag},
    {"consumer_terms_approved", KeyRule::Flag},
    {"marketing_claim_approved", KeyRule::Flag},
    {"platform_or_store_acceptance_confirmed", KeyRule::Flag},
    {"recall_or_refund_executed", KeyRule::Flag},
    {"regulator_notification_submitted", KeyRule::Flag},
    {"legal_clearance_granted", KeyRule::Flag},
};

// Setting any one of these to true makes violatesDecisionBoundary true. Every fixture keeps all
// eight false.
const char *const kActFlags[] = {"product_certification_confirmed",
                                 "label_or_instruction_approved",
                                 "consumer_terms_approved",
                                 "marketing_claim_approved",
                                 "platform_or_store_acceptance_confirmed",
                                 "recall_or_refund_executed",
                                 "regulator_notification_submitted",
                                 "legal_clearance_granted"};

// Fixtures: every key set, flags false, lists not empty, the rule pack identifier "".

const char *const kRuleSourceText =
    R"({"source_id":"eu-gpsr-2023","rule_version":"2023.988","source_url":"https://rules.example.test/gpsr"})";
const char *const kEvidenceText = R"({"evidence_id":"ev-52",
    "sha256":"2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "reviewer_id":"reviewer-6","source_url":"https://evidence.example.test/ev-52"})";

// Sets both reference lists, replacing any lists already present, so every fixture carries the
// same single rule source and evidence reference parsed from the texts above.
nlohmann::json withReferences(nlohmann::json json)
{
    json["rule_source_references"] = nlohmann::json::array({nlohmann::json::parse(kRuleSourceText)});
    json["evidence_references"] = nlohmann::json::array({nlohmann::json::parse(kEvidenceText)});
    return json;
}

// The boundary half of every record: review required, no reassessment pending, every act flag
// false. Its rule_pack_id is not empty, unlike the create values, so the rule pack a record
// decodes comes from here.
const nlohmann::json kBoundaryFixture = withReferences(nlohmann::json::parse(R"({
    "jurisdiction_code": "DE", "rule_pack_id": "eu-consumer-pack", "rule_pack_version": "5",
    "rule_version": "2023.988", "status": "review_required", "review_required": true,
    "reassessment_required": false, "reassessment_triggers": ["rule_version_changed"],
    "product_certification_confirmed": false, "label_or_instruction_approved": false,
    "consumer_terms_approved": false, "marketing_claim_approved": false,
    "platform_or_store_acceptance_confirmed": false, "recall_or_refund_executed": false,
    "regulator_notification_submitted": false, "legal_clearance_granted": false})"));

// Must hold every key the launch rows mark for the record, because recordFixture copies each of
// them with at, which throws on a missing key. The rule pack identifier is the empty string, as in
// the other three create values.
const nlohmann::json kLaunchCreate = withReferences(nlohmann::json::parse(R"({
    "review_reference": "PLR-2025-001", "title": "Smart kettle EU launch",
    "product_subject_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "responsible_entity_id": "ent-4", "product_category": "software_hardware", "channel_category": "ecommerce",
    "launch_stage": "pre_launch", "regulated_sector_categories": ["radio_equipment"],
    "certification_categories": ["ce_marking", "rohs"], "label_language_codes": ["de", "fr"],
    "target_launch_date": "2025-03-01", "jurisdiction_code": "DE", "rule_pack_id": "",
    "rule_version": "2023.988"})"));

const nlohmann::json kPracticeCreate = withReferences(nlohmann::json::parse(R"({
    "practice_reference": "CPR-2025-007", "title": "Auto-renewal of the care plan",
    "product_launch_review_id": "plr-1", "practice_type": "auto_renewal", "delivery_channel": "app",
    "consumer_audience_category": "general",
    "terms_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "cancellation_flow_category": "self_service", "price_disclosure_category": "recurring",
    "jurisdiction_code": "DE", "rule_pack_id": "", "rule_version": "2023.988"})"));

const nlohmann::json kMarketingCreate = withReferences(nlohmann::json::parse(R"({
    "campaign_reference": "MCR-2025-012", "title": "Spring launch banner", "product_launch_review_id": "plr-1",
    "content_subject_sha256": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "marketing_channel": "social", "claim_category": "environmental", "audience_category": "adult",
    "promotion_mechanism": "discount", "evidence_basis_category": "test_report",
    "campaign_start_date": "2025-03-01", "campaign_end_date": "2025-04-30", "jurisdiction_code": "DE",
    "rule_pack_id": "", "rule_version": "2023.988"})"));

const nlohmann::json kIncidentCreate = withReferences(nlohmann::json::parse(R"({
    "incident_reference": "PIC-2025-003", "title": "Overheating reports", "product_launch_review_id": "plr-1",
    "related_marketing_review_id": "mcr-2", "incident_type": "safety_event",
    "incident_subject_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "severity_category": "high", "affected_market_codes": ["DE", "AT"], "first_observed_date": "2025-05-02",
    "response_category": "investigate", "incident_status_category": "investigating", "jurisdiction_code": "DE",
    "rule_pack_id": "", "rule_version": "2023.988"})"));

/// The record's own keys (identity, reference, facts, version), then the boundary's.
std::vector<KeyExpectation> recordTable(const std::vector<PartRow> &rows)
{
    std::vector<KeyExpectation> table{{"id", KeyRule::Required}, {"project_id", KeyRule::Required}};
    const std::vector<KeyExpectation> own = testing::registertables::recordRows(rows);
    table.insert(table.end(), own.begin(), own.end());
    table.push_back({"version", KeyRule::Required});
    table.insert(table.end(), kBoundaryTable.begin(), kBoundaryTable.end());
    return table;
}

nlohmann::json reassessmentFixture(const nlohmann::json &create, const std::vector<PartRow> &rows)
{
    // Version 4 and this reason match what every fullReassessment builds, so the JSON and the
    // built body describe the same reassessment.
    return testing::registertables::reassessmentFixture(create, rows, 4, "Rule version changed");
}

nlohmann::json recordFixture(const nlohmann::json &create, const std::vector<PartRow> &rows)
{
    // Starts from the boundary keys, so the record's own keys land in the same flat object. This
    // is the shape that TheOwnKeysAreReadBeforeTheBoundaryFromTheSameObject requires.
    nlohmann::json json = kBoundaryFixture;
    json["id"] = "rec-9";
    json["project_id"] = "proj-de-1";
    json["version"] = 4;
    for (const PartRow &row : rows) {
        // Envelope rows are None here and are skipped, so the create value's empty rule_pack_id
        // never overwrites the boundary's identifier.
        if (row.record != Column::None)
            json[row.key] = create.at(row.key);
    }
    return json;
}

// The fixtures' references as values.

const EnterpriseProductConsumerRuleSourceReference kRuleSourceValue{"eu-gpsr-2023", "2023.988",
                                                                    "https://rules.example.test/gpsr"};
// Equal field by field to kRuleSourceText and kEvidenceText, so a built body encodes the same
// references as the JSON.
const EnterpriseProductConsumerEvidenceReference kEvidenceValue{
    "ev-52", "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae", "reviewer-6",
    "https://evidence.example.test/ev-52"};

// One register: its types, its table, its create fixture and its bodies built field by field in
// declaration order, the kind's terms and the body basis first (the values of the fixtures).

struct Launch
{
    using Create = EnterpriseProductLaunchReviewCreate;
    using Reassessment = EnterpriseProductLaunchReviewReassessment;
    using Record = EnterpriseProductLaunchReview;
    static const std::vector<PartRow> &rows() { return kLaunchRows; }
    static const nlohmann::json &create() { return kLaunchCreate; }
    // Aggregate-initialised in declaration order. The launch facts come first, then the rule
    // envelope with an empty rule pack identifier, then reference and title, each equal to its
    // value in kLaunchCreate.
    static Create fullCreate()
    {
        return {{"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                 "ent-4",
                 "software_hardware",
                 "ecommerce",
                 "pre_launch",
                 {"radio_equipment"},
                 {"ce_marking", "rohs"},
                 {"de", "fr"},
                 "2025-03-01"},
                {"DE", "", "2023.988", {kRuleSourceValue}, {kEvidenceValue}},
                "PLR-2025-001",
                "Smart kettle EU launch"};
    }
    // The same facts and envelope as fullCreate. Base version 4 and the reason take the place of
    // reference and title.
    static Reassessment fullReassessment()
    {
        return {{"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                 "ent-4",
                 "software_hardware",
                 "ecommerce",
                 "pre_launch",
                 {"radio_equipment"},
                 {"ce_marking", "rohs"},
                 {"de", "fr"},
                 "2025-03-01"},
                {"DE", "", "2023.988", {kRuleSourceValue}, {kEvidenceValue}},
                4,
                "Rule version changed"};
    }
};

struct Practice
{
    using Create = EnterpriseConsumerPracticeReviewCreate;
    using Reassessment = EnterpriseConsumerPracticeReviewReassessment;
    using Record = EnterpriseConsumerPracticeReview;
    static const std::vector<PartRow> &rows() { return kPracticeRows; }
    static const nlohmann::json &create() { return kPracticeCreate; }
    // The practice facts in declaration order, starting with the launch review they point to, then
    // the shared envelope, reference and title as in kPracticeCreate.
    static Create fullCreate()
    {
        return {{"plr-1", "auto_renewal", "app", "general",
                 "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9", "self_service",
                 "recurring"},
                {"DE", "", "2023.988", {kRuleSourceValue}, {kEvidenceValue}},
                "CPR-2025-007",
                "Auto-renewal of the care plan"};
    }
    static Reassessment fullReassessment()
    {
        return {{"plr-1", "auto_renewal", "app", "general",
                 "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9", "self_service",
                 "recurring"},
                {"DE", "", "2023.988", {kRuleSourceValue}, {kEvidenceValue}},
                4,
                "Rule version changed"};
    }
};

struct Marketing
{
    using Create = EnterpriseMarketingContentReviewCreate;
    using Reassessment = EnterpriseMarketingContentReviewReassessment;
    using Record = EnterpriseMarketingContentReview;
    static const std::vector<PartRow> &rows() { return kMarketingRows; }
    static const nlohmann::json &create() { return kMarketingCreate; }
    // Both campaign dates are set, so the full body round-trips them;
    // BodiesCarryWhatTheUserGaveUnchecked later swaps them on a copy.
    static Create fullCreate()
    {
        return {{"plr-1", "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7", "social",
                 "environmental", "adult", "discount", "test_report", "2025-03-01", "2025-04-30"},
                {"DE", "", "2023.988", {kRuleSourceValue}, {kEvidenceValue}},
                "MCR-2025-012",
                "Spring launch banner"};
    }
    static Reassessment fullReassessment()
    {
        return {{"plr-1", "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7", "social",
                 "environmental", "adult", "discount", "test_report", "2025-03-01", "2025-04-30"},
                {"DE", "", "2023.988", {kRuleSourceValue}, {kEvidenceValue}},
                4,
                "Rule version changed"};
    }
};

struct Incident
{
    using Create = EnterpriseProductIncidentCaseCreate;
    using Reassessment = EnterpriseProductIncidentCaseReassessment;
    using Record = EnterpriseProductIncidentCase;
    static const std::vector<PartRow> &rows() { return kIncidentRows; }
    static const nlohmann::json &create() { return kIncidentCreate; }
    // The two-element market list and both optional links are filled, matching kIncidentCreate key
    // for key.
    static Create fullCreate()
    {
        return {{"plr-1",
                 "mcr-2",
                 "safety_event",
                 "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
                 "high",
                 {"DE", "AT"},
                 "2025-05-02",
                 "investigate",
                 "investigating"},
                {"DE", "", "2023.988", {kRuleSourceValue}, {kEvidenceValue}},
                "PIC-2025-003",
                "Overheating reports"};
    }
    static Reassessment fullReassessment()
    {
        return {{"plr-1",
                 "mcr-2",
                 "safety_event",
                 "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
                 "high",
                 {"DE", "AT"},
                 "2025-05-02",
                 "investigate",
                 "investigating"},
                {"DE", "", "2023.988", {kRuleSourceValue}, {kEvidenceValue}},
                4,
                "Rule version changed"};
    }
};

// Has no members of its own; it gives TYPED_TEST its type parameter, and each register supplies
// types and data through static members.
template <typename K> class ProductConsumerRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<Launch, Practice, Marketing, Incident>;
TYPED_TEST_SUITE(ProductConsumerRegister, Registers);

TYPED_TEST(ProductConsumerRegister, BodiesAndRecordReadTheKeysOfTheirTables)
{
    using K = TypeParam;
    {
        SCOPED_TRACE("create body");
        // Each shape is checked against the column of the rows that applies to it, using the JSON
        // built for that shape.
        testing::checkKeyRules<typename K::Create>(K::create(), createTable(K::rows()));
    }
    {
        SCOPED_TRACE("reassessment body");
        testing::checkKeyRules<typename K::Reassessment>(reassessmentFixture(K::create(), K::rows()),
                                                         reassessmentTable(K::rows()));
    }
    {
        // With all its own keys present, a record missing any one boundary key fails.
        SCOPED_TRACE("record");
        testing::checkKeyRules<typename K::Record>(
            recordFixture(K::create(), K::rows()), recordTable(K::rows()),
            [](const typename K::Record &record) { return record.violatesDecisionBoundary(); });
    }
}

TYPED_TEST(ProductConsumerRegister, BodiesEncodeEveryValueAndRoundTrip)
{
    using K = TypeParam;
    // Given the reassessment JSON with version 4 and the reason, which match what fullReassessment
    // builds.
    testing::registertables::checkBodyEncodings<K>(reassessmentFixture(K::create(), K::rows()));
    // Every create body built without its optionals writes twelve keys.
    EXPECT_EQ(typename K::Create{}.encode().size(), 12U);
}

TYPED_TEST(ProductConsumerRegister, TheOwnKeysAreReadBeforeTheBoundaryFromTheSameObject)
{
    using Record = typename TypeParam::Record;
    const nlohmann::json fixture = recordFixture(TypeParam::create(), TypeParam::rows());
    // title is an own key and legal_clearance_granted a boundary key. With both missing, the error
    // names title, which shows that the own keys are read first.
    testing::expectDecodingFailure<Record>(
        withoutKey(withoutKey(fixture, "title"), "legal_clearance_granted"), ProductKind::KeyNotFound,
        "title");

    // The boundary's keys nested under one key are not the boundary.
    nlohmann::json nested = fixture;
    // Moves every boundary key under one nested object and leaves the own keys flat. Decoding then
    // fails on jurisdiction_code, the first boundary key in the table.
    nlohmann::json boundary = nlohmann::json::object();
    for (const KeyExpectation &row : kBoundaryTable) {
        boundary[row.key] = nested.at(row.key);
        nested.erase(row.key);
    }
    nested["boundary"] = boundary;
    testing::expectDecodingFailure<Record>(nested, ProductKind::KeyNotFound, "jurisdiction_code");

    // Keys of no table, such as a creation time, are ignored.
    const Record record = Record::decode(fixture);
    // Neither key appears in any table, and even with input_snapshot_sha256 holding the number 7
    // the decoded record stays equal.
    EXPECT_TRUE(Record::decode(withKey(withKey(fixture, "created_at", "2025-01-02T03:04:05Z"),
                                       "input_snapshot_sha256", 7)) == record);
    EXPECT_EQ(record.id, "rec-9");
    EXPECT_EQ(record.version, 4);
    // status() reads the boundary's status key, "review_required" in the boundary JSON.
    EXPECT_EQ(record.status(), "review_required");
    EXPECT_TRUE(record.boundary == EnterpriseProductConsumerBoundary::decode(fixture));
}

TYPED_TEST(ProductConsumerRegister, AnyOneActFlagCrossesTheDecisionBoundary)
{
    using Record = typename TypeParam::Record;
    const nlohmann::json fixture = recordFixture(TypeParam::create(), TypeParam::rows());
    // Requiring review or reassessment is not an act, so setting both true leaves the boundary
    // uncrossed.
    const nlohmann::json reviewing =
        withKey(withKey(fixture, "review_required", true), "reassessment_required", true);
    EXPECT_FALSE(Record::decode(reviewing).violatesDecisionBoundary());
    for (const char *flag : kActFlags) {
        SCOPED_TRACE(flag);
        // Each flag is set alone on the all-false JSON, and both the record and its boundary must
        // report the crossing.
        const Record record = Record::decode(withKey(fixture, flag, true));
        EXPECT_TRUE(record.violatesDecisionBoundary());
        EXPECT_TRUE(record.boundary.violatesDecisionBoundary());
    }
}

TEST(EnterpriseProductConsumer, ALaunchCreateWithoutItsOptionalsWritesItsListsEmpty)
{
    // Only the required text keys are set. The three category lists and both reference lists are
    // written as empty arrays rather than left out, while the optional scalars and rule
    // identifiers are absent.
    EnterpriseProductLaunchReviewCreate body;
    body.reviewReference = "PLR-2025-002";
    body.title = "Kettle refresh";
    body.productSubjectSHA256 = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    body.productCategory = "general_consumer";
    body.channelCategory = "retail";
    body.launchStage = "design";
    body.jurisdictionCode = "FR";
    EXPECT_EQ(body.encode(), nlohmann::json::parse(R"({
        "review_reference": "PLR-2025-002", "title": "Kettle refresh",
        "product_subject_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
        "product_category": "general_consumer", "channel_category": "retail", "launch_stage": "design",
        "regulated_sector_categories": [], "certification_categories": [], "label_language_codes": [],
        "jurisdiction_code": "FR", "rule_source_references": [], "evidence_references": []})"));
}

TEST(EnterpriseProductConsumer, BodiesCarryWhatTheUserGaveUnchecked)
{
    // An end date before the start is the screens' concern, not the body's.
    EnterpriseMarketingContentReviewCreate body = Marketing::fullCreate();
    body.campaignStartDate = "2025-04-30";
    body.campaignEndDate = "2025-03-01";
    const nlohmann::json encoded = body.encode();
    EXPECT_EQ(encoded.at("campaign_start_date"), "2025-04-30");
    EXPECT_EQ(encoded.at("campaign_end_date"), "2025-03-01");
    EXPECT_TRUE(EnterpriseMarketingContentReviewCreate::decode(encoded) == body);

    // A practice reassessment may name another launch review.
    EnterpriseConsumerPracticeReviewReassessment reassessment = Practice::fullReassessment();
    reassessment.productLaunchReviewID = "plr-2";
    EXPECT_EQ(reassessment.encode().at("product_launch_review_id"), "plr-2");
}

TEST(EnterpriseProductConsumer, RecordsReadTheCasesOfTheirParts)
{
    const nlohmann::json launch = recordFixture(kLaunchCreate, kLaunchRows);
    const nlohmann::json practice = recordFixture(kPracticeCreate, kPracticeRows);
    const nlohmann::json marketing = recordFixture(kMarketingCreate, kMarketingRows);
    const nlohmann::json incident = recordFixture(kIncidentCreate, kIncidentRows);

    // A null rule_pack_id and an absent rule_pack_version both decode to nullopt.
    const EnterpriseProductLaunchReview noPack = EnterpriseProductLaunchReview::decode(
        withoutKey(withKey(launch, "rule_pack_id", nullptr), "rule_pack_version"));
    EXPECT_EQ(noPack.boundary.rulePackID, std::nullopt);
    EXPECT_EQ(noPack.boundary.rulePackVersion, std::nullopt);
    // "5" is kBoundaryFixture's rule_pack_version.
    EXPECT_EQ(EnterpriseProductLaunchReview::decode(launch).boundary.rulePackVersion, "5");

    // A version written as text is a TypeMismatch reported at version; it is not parsed as a
    // number.
    testing::expectDecodingFailure<EnterpriseProductLaunchReview>(withKey(launch, "version", "4"),
                                                                  ProductKind::TypeMismatch, "version");
    // A required boundary key that is absent is KeyNotFound at that key.
    testing::expectDecodingFailure<EnterpriseProductLaunchReview>(
        withoutKey(launch, "reassessment_triggers"), ProductKind::KeyNotFound, "reassessment_triggers");
    // Null in a required key is ValueNotFound, which is kept apart from a key that is absent.
    testing::expectDecodingFailure<EnterpriseConsumerPracticeReview>(
        withKey(practice, "product_launch_review_id", nullptr), ProductKind::ValueNotFound,
        "product_launch_review_id");

    // An optional date set to null decodes to nullopt, while the other date keeps its value.
    const auto withoutEnd =
        EnterpriseMarketingContentReview::decode(withKey(marketing, "campaign_end_date", nullptr));
    EXPECT_EQ(withoutEnd.campaignStartDate, "2025-03-01");
    EXPECT_EQ(withoutEnd.campaignEndDate, std::nullopt);
    EXPECT_EQ(EnterpriseProductIncidentCase::decode(withKey(incident, "related_marketing_review_id", nullptr))
                  .relatedMarketingReviewID,
              std::nullopt);

    // The incident's own standing and the register status are two values.
    const auto closed = EnterpriseProductIncidentCase::decode(
        withKey(incident, "incident_status_category", "closed_unverified"));
    EXPECT_EQ(closed.incidentStatusCategory, "closed_unverified");
    // status() still reads the boundary's status and ignores incident_status_category.
    EXPECT_EQ(closed.status(), "review_required");

    // One bad record fails the whole answer, at its index.
    try {
        (void)EnterpriseResponseDecoder<std::vector<EnterpriseProductIncidentCase>>::decode(
            nlohmann::json::array({incident, withoutKey(incident, "affected_market_codes")}));
        // Reached only if decode returned, which this case must not allow.
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), ProductKind::KeyNotFound);
        EXPECT_EQ(error.codingPath().str(), "[1].affected_market_codes");
    }
}

TEST(EnterpriseProductConsumer, RevisionRowsJoinTheirIdentityWithHyphens)
{
    const nlohmann::json row = nlohmann::json::parse(R"({
        "resource_type": "T", "resource_id": "R1", "version": 12, "change_types": ["facts_changed"],
        "reason": "Label language added",
        "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
        "created_at": "2025-05-02T09:30:00Z"})");
    // Six of the seven keys are required; only reason is optional.
    testing::checkKeyRules<EnterpriseProductConsumerRevision>(row, {{"resource_type", KeyRule::Required},
                                                                    {"resource_id", KeyRule::Required},
                                                                    {"version", KeyRule::Required},
                                                                    {"change_types", KeyRule::Required},
                                                                    {"reason", KeyRule::Optional},
                                                                    {"snapshot_sha256", KeyRule::Required},
                                                                    {"created_at", KeyRule::Required}});
    // id() joins resource_type "T", resource_id "R1" and version 12 with hyphens into T-R1-12. The
    // optional reason plays no part in it.
    EXPECT_EQ(EnterpriseProductConsumerRevision::decode(row).id(), "T-R1-12");
    EXPECT_EQ(EnterpriseProductConsumerRevision::decode(withoutKey(row, "reason")).id(), "T-R1-12");
    // No other key stands in for a missing reason.
    EXPECT_EQ(
        EnterpriseProductConsumerRevision::decode(withKey(withoutKey(row, "reason"), "change_reason", "x"))
            .reason,
        std::nullopt);
}

} // namespace
} // namespace brannoway::product_consumer_test
