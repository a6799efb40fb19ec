/*
 * Checks how four intellectual-property registers (assets, protection actions, technology licence
 * reviews and enforcement matters) encode their bodies and decode their records. Each register
 * struct gives its body and record types, its reference key, a facts table, a JSON create fixture
 * and fully built typed bodies. Template helpers combine these into create, reassessment and
 * record key tables and fixtures. The typed suite passes them to the shared register checkers. A
 * record fixture is the boundary fixture plus the title, reference and facts copied from the
 * create fixture. The plain tests cover the candidate flags, lenient list reads, the revision
 * reason fallback and the full set of response keys.
 */
#include "Brannoway/globallegal/ip/EnterpriseIntellectualProperty.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"

#include <gtest/gtest.h>

#include <set>

// A namespace of its own: the test sources may share one translation unit.
namespace brannoway::ip_tests {
namespace {

using IPKind = DecodingError::Kind;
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
// Each digest repeats a sha256 written literally in a JSON fixture, so the typed bodies carry the
// same values as the JSON. A is the evidence digest, B the asset subject, C the technology subject
// and D the matter target.
const char *const kDigestB = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";
const char *const kDigestC = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";
const char *const kDigestD = "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb";

// JSON form of one rule source; kRuleSourceValue must hold the same three values, or the typed and
// JSON bodies differ.
const json kRuleSource = json::parse(
    R"({"source_id": "de-markeng", "rule_version": "2024.1", "source_url": "https://rules.example.test/markeng"})");
// The sha256 here is kDigestA's value, matching kEvidenceValue.
const json kEvidence = json::parse(R"({
    "evidence_id": "ev-77", "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "reviewer_id": "reviewer-5", "source_url": "https://evidence.example.test/ev-77"})");

// Typed mirrors of kRuleSource and kEvidence: id, version or digest, and then the remaining fields
// in the JSON's key order.
const EnterpriseIPRuleSourceReference kRuleSourceValue{"de-markeng", "2024.1",
                                                       "https://rules.example.test/markeng"};
const EnterpriseIPEvidenceReference kEvidenceValue{"ev-77", kDigestA, "reviewer-5",
                                                   "https://evidence.example.test/ev-77"};

// Takes the body by value and adds one-element reference lists. Every create fixture and the
// boundary fixture pass through here, so none of them starts with an empty list.
json withReferences(json body)
{
    body["rule_source_references"] = json::array({kRuleSource});
    body["evidence_references"] = json::array({kEvidence});
    return body;
}

// The seven act flags, in the order boundaryTable appends them. boundaryFixture sets each to
// false, and checkBoundaryFlags receives exactly this list.
const char *const kFlags[] = {
    "official_search_performed",  "application_submitted",           "registration_or_renewal_confirmed",
    "customs_recordal_completed", "license_or_assignment_effective", "takedown_or_remedy_confirmed",
    "legal_clearance_granted"};

// Its id ip-rec-1, status inventory_only and version 5 are the values
// RecordsReadThroughTheirBoundary asserts. The action and matter fixtures point their ip_asset_id
// at the same id.
json boundaryFixture()
{
    json boundary = withReferences(json::parse(R"({
        "id": "ip-rec-1", "project_id": "proj-de-2", "jurisdiction_code": "DEU", "rule_pack_id": "de-ip-pack",
        "rule_pack_version": "3", "rule_version": "2024.1", "status": "inventory_only", "review_required": false,
        "reassessment_required": false, "reassessment_triggers": ["registry_changed"],
        "input_snapshot_sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
        "previous_input_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
        "decision_boundary": "inventory_only_no_ip_act", "version": 5, "created_at": "2024-05-01T08:00:00Z",
        "updated_at": "2024-05-02T09:30:00Z"})"));
    // With every flag false, a decoded record starts without a boundary violation; each test then
    // sets a single flag.
    for (const char *flag : kFlags)
        boundary[flag] = false;
    return boundary;
}

// Every key in kAssetFacts must appear here, because recordFixture copies each one with at().
const json kAssetCreate = withReferences(json::parse(R"({
    "title": "Brand word mark", "asset_reference": "IPA-2024-001", "asset_type": "trademark",
    "asset_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "owner_entity_id": "en-2", "asset_status_category": "registered",
    "classification_categories": ["nice_9", "nice_42"], "registry_reference": "EUTM-018765432",
    "jurisdiction_code": "DEU", "rule_pack_id": "de-ip-pack", "rule_version": "2024.1"})"));

const json kActionCreate = withReferences(json::parse(R"({
    "title": "Renewal of the word mark", "action_reference": "IPP-2024-004", "ip_asset_id": "ip-rec-1",
    "action_type": "renewal", "action_status_category": "planned", "target_date": "2025-02-28",
    "external_provider_reference": "agent-77", "jurisdiction_code": "DEU", "rule_pack_id": "de-ip-pack",
    "rule_version": "2024.1"})"));

// The only fixture with CHN, cn-tech-pack and rule version 2024.2, so License::fullCreate carries
// terms that differ from the other registers.
const json kLicenseCreate = withReferences(json::parse(R"({
    "title": "Firmware licence to the joint venture", "review_reference": "TLR-2024-002",
    "licensor_entity_id": "en-1", "licensee_entity_id": "en-6", "contract_id": "ct-31",
    "arrangement_type": "outbound_license",
    "technology_subject_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "license_scope_category": "exclusive_territory", "open_source_license_identifiers": ["Apache-2.0", "MIT"],
    "export_technology_candidate": false, "jurisdiction_code": "CHN", "rule_pack_id": "cn-tech-pack",
    "rule_version": "2024.2"})"));

const json kMatterCreate = withReferences(json::parse(R"({
    "title": "Counterfeit listings on a marketplace", "matter_reference": "IPE-2024-009",
    "ip_asset_id": "ip-rec-1", "issue_type": "counterfeit", "channel_category": "online_marketplace",
    "target_reference_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "action_category": "takedown_request", "incident_date": "2024-04-12", "jurisdiction_code": "DEU",
    "rule_pack_id": "de-ip-pack", "rule_version": "2024.1"})"));

// The tables of the family's documentation. A register's facts follow its reference and title;
// the records read their code lists as [] when missing or null, the bodies require them.

const std::vector<KeyExpectation> kAssetFacts = {
    {"asset_type", KeyRule::Required},
    {"asset_subject_sha256", KeyRule::Required},
    {"owner_entity_id", KeyRule::Optional},
    {"asset_status_category", KeyRule::Required},
    {"classification_categories", KeyRule::ListOrEmpty},
    {"registry_reference", KeyRule::Optional},
};

const std::vector<KeyExpectation> kActionFacts = {
    {"ip_asset_id", KeyRule::Required},
    {"action_type", KeyRule::Required},
    {"action_status_category", KeyRule::Required},
    {"target_date", KeyRule::Optional},
    {"external_provider_reference", KeyRule::Optional},
};

// export_technology_candidate is Required rather than Flag. It is a register fact, and
// checkBoundaryFlags never sees it.
const std::vector<KeyExpectation> kLicenseFacts = {
    {"licensor_entity_id", KeyRule::Required},
    {"licensee_entity_id", KeyRule::Required},
    {"contract_id", KeyRule::Optional},
    {"arrangement_type", KeyRule::Required},
    {"technology_subject_sha256", KeyRule::Required},
    {"license_scope_category", KeyRule::Required},
    {"open_source_license_identifiers", KeyRule::ListOrEmpty},
    {"export_technology_candidate", KeyRule::Required},
};

const std::vector<KeyExpectation> kMatterFacts = {
    {"ip_asset_id", KeyRule::Required},      {"issue_type", KeyRule::Required},
    {"channel_category", KeyRule::Required}, {"target_reference_sha256", KeyRule::Required},
    {"action_category", KeyRule::Required},  {"incident_date", KeyRule::Optional},
};

// Built by a function so the seven flag rows can come from kFlags. That gives 14 leading rows, 7
// flags and 4 trailing rows, 25 in all.
std::vector<KeyExpectation> boundaryTable()
{
    std::vector<KeyExpectation> table = {
        {"id", KeyRule::Required},
        {"project_id", KeyRule::Required},
        {"jurisdiction_code", KeyRule::Required},
        {"rule_pack_id", KeyRule::Optional},
        {"rule_pack_version", KeyRule::Optional},
        {"rule_version", KeyRule::Optional},
        {"rule_source_references", KeyRule::ListOrEmpty},
        {"evidence_references", KeyRule::ListOrEmpty},
        {"status", KeyRule::Required},
        {"review_required", KeyRule::Required},
        {"reassessment_required", KeyRule::Required},
        {"reassessment_triggers", KeyRule::ListOrEmpty},
        {"input_snapshot_sha256", KeyRule::Required},
        {"previous_input_snapshot_sha256", KeyRule::Optional},
    };
    // Each flag gets KeyRule::Flag and sits between previous_input_snapshot_sha256 and
    // decision_boundary.
    for (const char *flag : kFlags)
        table.push_back({flag, KeyRule::Flag});
    table.insert(table.end(), {{"decision_boundary", KeyRule::Required},
                               {"version", KeyRule::Required},
                               {"created_at", KeyRule::Required},
                               {"updated_at", KeyRule::Required}});
    return table;
}

// change_reason has no row here. DecodersReadExactlyTheFamilyKeys adds it separately, because it
// is read only as a fallback for reason.
const std::vector<KeyExpectation> kRevisionTable = {
    {"resource_type", KeyRule::Required}, {"resource_id", KeyRule::Required},
    {"version", KeyRule::Required},       {"change_types", KeyRule::ListOrEmpty},
    {"reason", KeyRule::Optional},        {"snapshot_sha256", KeyRule::Required},
    {"created_at", KeyRule::Required},
};

/// A body requires every list a record defaults.
std::vector<KeyExpectation> asBody(std::vector<KeyExpectation> facts)
{
    // The vector arrives by copy, so the shared fact tables keep ListOrEmpty for records. For
    // example, classification_categories stays lenient in recordTable<Asset> but becomes Required
    // in createTable<Asset>.
    for (KeyExpectation &row : facts) {
        if (row.rule == KeyRule::ListOrEmpty)
            row.rule = KeyRule::Required;
    }
    return facts;
}

// One register: its types, reference key, facts, create fixture and bodies built field by field
// in declaration order, the kind's terms and the body basis first (the fixture's values).

struct Asset
{
    using Create = EnterpriseIPAssetCreate;
    using Reassessment = EnterpriseIPAssetReassessment;
    using Record = EnterpriseIPAsset;
    // The register's own reference key. The create table, record table and both fixtures look it
    // up here.
    static constexpr const char *kReference = "asset_reference";
    static const std::vector<KeyExpectation> &facts() { return kAssetFacts; }
    static const json &create() { return kAssetCreate; }
    // The nested braces hold the facts, then the terms (jurisdiction, rule pack, rule version,
    // rule sources, evidence), then the reference and title. Every value equals kAssetCreate's.
    static Create fullCreate()
    {
        return {{"trademark", kDigestB, "en-2", "registered", {"nice_9", "nice_42"}, "EUTM-018765432"},
                {"DEU", "de-ip-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                "IPA-2024-001",
                "Brand word mark"};
    }
    // Same facts and terms as fullCreate. The version 3 and the reason take the places of the
    // reference and title, just as reassessmentTable puts expected_version and reassessment_reason
    // first.
    static Reassessment fullReassessment()
    {
        return {{"trademark", kDigestB, "en-2", "registered", {"nice_9", "nice_42"}, "EUTM-018765432"},
                {"DEU", "de-ip-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

struct Action
{
    using Create = EnterpriseIPProtectionActionCreate;
    using Reassessment = EnterpriseIPProtectionActionReassessment;
    using Record = EnterpriseIPProtectionAction;
    static constexpr const char *kReference = "action_reference";
    static const std::vector<KeyExpectation> &facts() { return kActionFacts; }
    static const json &create() { return kActionCreate; }
    // The values equal kActionCreate's, in the order of kActionFacts.
    static Create fullCreate()
    {
        return {{"ip-rec-1", "renewal", "planned", "2025-02-28", "agent-77"},
                {"DEU", "de-ip-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                "IPP-2024-004",
                "Renewal of the word mark"};
    }
    // Differs from fullCreate only in the trailing expected version and reason.
    static Reassessment fullReassessment()
    {
        return {{"ip-rec-1", "renewal", "planned", "2025-02-28", "agent-77"},
                {"DEU", "de-ip-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

struct License
{
    using Create = EnterpriseTechnologyLicenseReviewCreate;
    using Reassessment = EnterpriseTechnologyLicenseReviewReassessment;
    using Record = EnterpriseTechnologyLicenseReview;
    static constexpr const char *kReference = "review_reference";
    static const std::vector<KeyExpectation> &facts() { return kLicenseFacts; }
    static const json &create() { return kLicenseCreate; }
    // The eight fact values follow kLicenseFacts row by row, ending with the export candidate
    // false. The terms carry kLicenseCreate's CHN pack.
    static Create fullCreate()
    {
        return {{"en-1",
                 "en-6",
                 "ct-31",
                 "outbound_license",
                 kDigestC,
                 "exclusive_territory",
                 {"Apache-2.0", "MIT"},
                 false},
                {"CHN", "cn-tech-pack", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                "TLR-2024-002",
                "Firmware licence to the joint venture"};
    }
    // Same facts and terms as fullCreate, then expected version 3 and the reason.
    static Reassessment fullReassessment()
    {
        return {{"en-1",
                 "en-6",
                 "ct-31",
                 "outbound_license",
                 kDigestC,
                 "exclusive_territory",
                 {"Apache-2.0", "MIT"},
                 false},
                {"CHN", "cn-tech-pack", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

struct Matter
{
    using Create = EnterpriseIPEnforcementMatterCreate;
    using Reassessment = EnterpriseIPEnforcementMatterReassessment;
    using Record = EnterpriseIPEnforcementMatter;
    static constexpr const char *kReference = "matter_reference";
    static const std::vector<KeyExpectation> &facts() { return kMatterFacts; }
    static const json &create() { return kMatterCreate; }
    // kDigestD is the matter's target_reference_sha256 from kMatterCreate.
    static Create fullCreate()
    {
        return {{"ip-rec-1", "counterfeit", "online_marketplace", kDigestD, "takedown_request", "2024-04-12"},
                {"DEU", "de-ip-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                "IPE-2024-009",
                "Counterfeit listings on a marketplace"};
    }
    // Differs from fullCreate only in the trailing expected version and reason.
    static Reassessment fullReassessment()
    {
        return {{"ip-rec-1", "counterfeit", "online_marketplace", kDigestD, "takedown_request", "2024-04-12"},
                {"DEU", "de-ip-pack", "2024.1", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Facts changed after review"};
    }
};

// Title and reference, then the facts with their lists required, then the shared body basis. For
// Asset that is 2 + 6 rows before kBodyRuleBasis.
template <typename K> std::vector<KeyExpectation> createTable()
{
    return joined({{{"title", KeyRule::Required}, {K::kReference, KeyRule::Required}},
                   asBody(K::facts()),
                   kBodyRuleBasis});
}

// Same as createTable, except that expected_version and reassessment_reason replace the title and
// reference rows.
template <typename K> std::vector<KeyExpectation> reassessmentTable()
{
    return joined({{{"expected_version", KeyRule::Required}, {"reassessment_reason", KeyRule::Required}},
                   asBody(K::facts()),
                   kBodyRuleBasis});
}

// Boundary rows first, then reference before title, then the facts unchanged, so their lists stay
// ListOrEmpty. For Asset that is 25 + 2 + 6 = 33 rows.
template <typename K> std::vector<KeyExpectation> recordTable()
{
    return joined(
        {boundaryTable(), {{K::kReference, KeyRule::Required}, {"title", KeyRule::Required}}, K::facts()});
}

// Derived from the create fixture by the shared helper, which is given the reference key to work
// with.
template <typename K> json reassessmentFixture()
{
    return testing::registertables::reassessmentOf(K::create(), K::kReference);
}

/// A record: the boundary, then the reference, title and facts its create body sent.
template <typename K> json recordFixture()
{
    // The boundary fixture supplies every boundary key, so the reference, title and facts are the
    // only additions.
    json record = boundaryFixture();
    for (const char *key : {"title", K::kReference})
        record[key] = K::create().at(key);
    // at() throws when a facts key is missing from the create fixture, so each facts table must
    // stay a subset of its fixture's keys.
    for (const KeyExpectation &row : K::facts())
        record[row.key] = K::create().at(row.key);
    return record;
}

// Order matters: create, reassessment, then record table.
template <typename K> testing::registertables::RegisterTables tables()
{
    return {createTable<K>(), reassessmentTable<K>(), recordTable<K>()};
}

// Empty fixture; TYPED_TEST_SUITE only needs a class template to instantiate once per register.
template <typename K> class IPRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<Asset, Action, License, Matter>;
// Each TYPED_TEST below runs four times, once each for Asset, Action, License and Matter.
TYPED_TEST_SUITE(IPRegister, Registers);

// Compares every key rule of the three tables against the reassessment and record fixtures.
TYPED_TEST(IPRegister, BodiesAndRecordReadTheKeysOfTheirTables)
{
    testing::registertables::checkRegisterKeyRules<TypeParam>(
        tables<TypeParam>(), reassessmentFixture<TypeParam>(), recordFixture<TypeParam>());
}

// Uses only the body tables and the reassessment fixture; the record fixture plays no part.
TYPED_TEST(IPRegister, BodiesWriteEveryValueAndNoNull)
{
    testing::registertables::checkRegisterBodies<TypeParam>(tables<TypeParam>(),
                                                            reassessmentFixture<TypeParam>());
}

TYPED_TEST(IPRegister, RecordsReadThroughTheirBoundary)
{
    using Record = typename TypeParam::Record;
    const json fixture = recordFixture<TypeParam>();
    // Decoding must succeed on the full fixture, and the boundary accessors return the boundary
    // fixture's values.
    const Record record = Record::decode(fixture);
    EXPECT_EQ(record.id(), "ip-rec-1");
    EXPECT_EQ(record.status(), "inventory_only");
    EXPECT_EQ(record.version(), 5);
    // The record's boundary must equal a standalone boundary decode of the same answer, so
    // register keys leave it unchanged.
    EXPECT_TRUE(record.boundary == EnterpriseIPBoundary::decode(fixture));

    // The boundary is read first.
    testing::expectDecodingFailure<Record>(withoutKey(withoutKey(fixture, "title"), "updated_at"),
                                           IPKind::KeyNotFound, "updated_at");

    // Without its lists, or with them null, a record reads them as [].
    json bare = fixture;
    // The next call removes both title and updated_at and expects the error to name updated_at. A
    // record that read its own keys first would report title instead.
    json nulled = fixture;
    // These are the three ListOrEmpty rows of boundaryTable; bare drops each key, while nulled
    // keeps it as JSON null.
    for (const char *key : {"rule_source_references", "evidence_references", "reassessment_triggers"}) {
        bare.erase(key);
        nulled[key] = nullptr;
    }
    // Both forms must decode without error, to empty lists.
    for (const json *answer : {&bare, &nulled}) {
        const Record lean = Record::decode(*answer);
        EXPECT_TRUE(lean.boundary.ruleSourceReferences.empty());
        EXPECT_TRUE(lean.boundary.evidenceReferences.empty());
        EXPECT_TRUE(lean.boundary.reassessmentTriggers.empty());
    }
}

// Passes the seven flags only; any other boolean, such as export_technology_candidate, falls
// outside this check.
TYPED_TEST(IPRegister, OnlyTheSevenActFlagsCrossTheBoundary)
{
    using Record = typename TypeParam::Record;
    testing::registertables::checkBoundaryFlags<Record>(recordFixture<TypeParam>(), kFlags);
}

TEST(EnterpriseIntellectualProperty, CandidateMarksAndCategoriesClaimNothing)
{
    // Starts from a record with every act flag false.
    const json review = recordFixture<License>();
    const EnterpriseTechnologyLicenseReview exporting =
        EnterpriseTechnologyLicenseReview::decode(withKey(review, "export_technology_candidate", true));
    // A true candidate mark still leaves the boundary intact, because only the act flags count.
    EXPECT_TRUE(exporting.exportTechnologyCandidate);
    EXPECT_FALSE(exporting.violatesDecisionBoundary());
    // A missing list decodes to an empty vector rather than failing.
    EXPECT_EQ(EnterpriseTechnologyLicenseReview::decode(withoutKey(review, "open_source_license_identifiers"))
                  .openSourceLicenseIdentifiers,
              std::vector<std::string>{});

    // Renaming the action category to takedown claims nothing either; only setting
    // takedown_or_remedy_confirmed to true does.
    const json matter = withKey(recordFixture<Matter>(), "action_category", "takedown");
    EXPECT_FALSE(EnterpriseIPEnforcementMatter::decode(matter).violatesDecisionBoundary());
    EXPECT_TRUE(EnterpriseIPEnforcementMatter::decode(withKey(matter, "takedown_or_remedy_confirmed", true))
                    .violatesDecisionBoundary());
}

// The same missing key is lenient in a record and fatal in a create body, because asBody turns
// ListOrEmpty into Required.
TEST(EnterpriseIntellectualProperty, AnAssetAnswerWithoutCategoriesIsARecordButNoBody)
{
    const json answer = withoutKey(recordFixture<Asset>(), "classification_categories");
    EXPECT_TRUE(EnterpriseIPAsset::decode(answer).classificationCategories.empty());
    // The create body reports KeyNotFound and names the missing key.
    testing::expectDecodingFailure<EnterpriseIPAssetCreate>(
        withoutKey(kAssetCreate, "classification_categories"), IPKind::KeyNotFound,
        "classification_categories");
    // Missing or null is the only lenient form.
    testing::expectDecodingFailure<EnterpriseIPAsset>(withKey(answer, "classification_categories", "nice_9"),
                                                      IPKind::TypeMismatch, "classification_categories");
}

// Revision answer used both for the key rules and as the base of every reason case.
const json kRevision = json::parse(R"({
    "resource_type": "asset", "resource_id": "A1", "version": 3, "change_types": ["facts_changed"],
    "reason": "Registry entry renewed",
    "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "created_at": "2024-05-02T09:30:00Z"})");

TEST(EnterpriseIntellectualProperty, RevisionEntriesTakeTheChangeReasonOnlyInPlaceOfAReason)
{
    testing::checkKeyRules<EnterpriseIPRevision>(kRevision, kRevisionTable);
    // The id is built from resource type, resource id and version: asset, A1 and 3 give
    // asset-A1-3.
    EXPECT_EQ(EnterpriseIPRevision::decode(kRevision).id(), "asset-A1-3");

    const json noReason = withoutKey(kRevision, "reason");
    // One reason case: a trace label, the answer to decode and the reason expected from it.
    struct Case
    {
        const char *name;
        json answer;
        std::optional<std::string> reason;
    };
    // Precedence: reason wins when both keys are set; a null reason falls back to change_reason;
    // with neither key the reason is nullopt.
    const Case cases[] = {
        {"both", withKey(kRevision, "change_reason", "Renewed"), "Registry entry renewed"},
        {"null reason", withKey(withKey(noReason, "reason", nullptr), "change_reason", "Renewed"), "Renewed"},
        {"neither", noReason, std::nullopt},
    };
    // SCOPED_TRACE adds the case name to any failure in this iteration.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnterpriseIPRevision::decode(c.answer).reason, c.reason);
    }

    // The second element's version is the string 3, so the list decoder must throw a TypeMismatch
    // naming index 1. ADD_FAILURE fires if it returns instead.
    try {
        (void)EnterpriseResponseDecoder<std::vector<EnterpriseIPRevision>>::decode(
            json::array({kRevision, withKey(kRevision, "version", "3")}));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), IPKind::TypeMismatch);
        EXPECT_EQ(error.codingPath().str(), "[1].version");
    }
}

// Three key sets must agree: the documented tables plus change_reason, the keys the six schemas
// read, and EnterpriseIPResponseKeys::kAll.
TEST(EnterpriseIntellectualProperty, DecodersReadExactlyTheFamilyKeys)
{
    // Boundary keys repeat in all four record tables, and the set keeps one copy of each.
    std::set<std::string> documented;
    for (const auto &table : {recordTable<Asset>(), recordTable<Action>(), recordTable<License>(),
                              recordTable<Matter>(), kRevisionTable}) {
        for (const KeyExpectation &row : table)
            documented.insert(row.key);
    }
    // Read only by the revision decoder as the fallback for reason, so no table lists it.
    documented.insert("change_reason");

    std::set<std::string> read;
    // A generic lambda, because each decoder's schema is a different type.
    const auto collect = [&read](const auto &schema) {
        for (std::string_view key : schema.keys())
            read.insert(std::string(key));
    };
    collect(EnterpriseIPBoundary::schema());
    collect(EnterpriseIPAsset::schema());
    collect(EnterpriseIPProtectionAction::schema());
    collect(EnterpriseTechnologyLicenseReview::schema());
    collect(EnterpriseIPEnforcementMatter::schema());
    collect(EnterpriseIPRevision::schema());

    const auto &all = EnterpriseIPResponseKeys::kAll;
    const std::set<std::string> declared(all.begin(), all.end());
    // Pins the distinct declared keys at 60, so a key added to or dropped from the family changes
    // this count as well as the set comparisons.
    EXPECT_EQ(declared.size(), 60U);
    EXPECT_EQ(documented, declared);
    EXPECT_EQ(read, declared);
}

} // namespace
} // namespace brannoway::ip_tests
