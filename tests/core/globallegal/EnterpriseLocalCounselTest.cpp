/*
 * Checks that every local-counsel record type decodes and re-encodes against a key table that
 * marks each key as required, optional or flag. checkType passes each full fixture and its table
 * to checkKeyRules, adding the violatesDecisionBoundary predicate for types that define it, and
 * then requires decode followed by encode to reproduce the fixture exactly. Further tests cover
 * optional keys that are absent or null, bodies built from constructors, reference arrays kept as
 * raw JSON, and lists that fail whole on one bad element while keeping the received order.
 */
#include "Brannoway/globallegal/localcounsel/EnterpriseLocalCounsel.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::local_counsel_tests {
namespace {

using CounselKind = DecodingError::Kind;
using testing::KeyExpectation;
using testing::withKey;
using testing::withoutKey;

// Shorthand for the key rules in the tables; Flag marks the four boolean keys that the full
// fixtures set to false.
constexpr testing::KeyRule Req = testing::KeyRule::Required;
constexpr testing::KeyRule Opt = testing::KeyRule::Optional;
constexpr testing::KeyRule Flag = testing::KeyRule::Flag;

// Same text as the sha256 in kEvidence, so evidence references built from it encode equal to that
// fixture's member.
const std::string kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// One answer or body per type that sets every key of its table (flags false, lists not empty),
// and the table as the type's documentation gives it.

const nlohmann::json kSource = nlohmann::json::parse(
    R"({"source_id": "src-1", "rule_version": "2024.1", "source_url": "https://sources.example.test/src-1"})");
// Only source_url may be left out of a source reference.
const std::vector<KeyExpectation> kSourceTable = {
    {"source_id", Req}, {"rule_version", Req}, {"source_url", Opt}};

const nlohmann::json kEvidence = nlohmann::json::parse(R"({
    "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "evidence_id": "ev-1",
    "reviewer_id": "reviewer-1", "source_url": "https://evidence.example.test/ev-1"})");
// The digest is the only required member of an evidence reference.
const std::vector<KeyExpectation> kEvidenceTable = {
    {"sha256", Req}, {"evidence_id", Opt}, {"reviewer_id", Opt}, {"source_url", Opt}};

const nlohmann::json kProfile =
    nlohmann::json::parse(R"({"id": "prof-1", "version": 2, "law_firm_id": "firm-1",
    "law_firm_name": "Harbour Law LLP", "member_id": "member-1", "jurisdiction_code": "SG",
    "subdivision_code": "SG-01", "qualification_type": "advocate_and_solicitor",
    "qualification_reference_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "qualification_valid_from": "2020-01-01", "qualification_valid_until": "2027-01-01",
    "insurance_evidence_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "insurance_valid_until": "2026-06-30", "practice_areas": ["corporate", "employment"],
    "industry_categories": ["fintech"], "language_codes": ["en", "zh"], "service_timezone": "Asia/Singapore"})");
// The lists are required keys; only the subdivision and the start of the qualification may be
// absent.
const std::vector<KeyExpectation> kProfileTable = {
    {"id", Req},
    {"version", Req},
    {"law_firm_id", Req},
    {"law_firm_name", Req},
    {"member_id", Req},
    {"jurisdiction_code", Req},
    {"subdivision_code", Opt},
    {"qualification_type", Req},
    {"qualification_reference_sha256", Req},
    {"qualification_valid_from", Opt},
    {"qualification_valid_until", Req},
    {"insurance_evidence_sha256", Req},
    {"insurance_valid_until", Req},
    {"practice_areas", Req},
    {"industry_categories", Req},
    {"language_codes", Req},
    {"service_timezone", Req},
};

const nlohmann::json kOffering = nlohmann::json::parse(R"({"id": "off-1", "title": "Market entry review",
    "version": 1, "profile_id": "prof-1", "law_firm_id": "firm-1", "law_firm_name": "Harbour Law LLP",
    "service_reference": "HL-MER", "service_type": "regulatory_review", "jurisdiction_code": "SG",
    "practice_area": "corporate", "language_codes": ["en"], "industry_categories": ["fintech"],
    "budget_band": "medium", "sla_business_hours": 48,
    "scope_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "terms_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "valid_from": "2025-01-01", "valid_until": "2025-12-31"})");
// Every offering key is required, so an offering has no optional member to drop.
const std::vector<KeyExpectation> kOfferingTable = {
    {"id", Req},
    {"title", Req},
    {"version", Req},
    {"profile_id", Req},
    {"law_firm_id", Req},
    {"law_firm_name", Req},
    {"service_reference", Req},
    {"service_type", Req},
    {"jurisdiction_code", Req},
    {"practice_area", Req},
    {"language_codes", Req},
    {"industry_categories", Req},
    {"budget_band", Req},
    {"sla_business_hours", Req},
    {"scope_snapshot_sha256", Req},
    {"terms_snapshot_sha256", Req},
    {"valid_from", Req},
    {"valid_until", Req},
};

// A request body, not a response. Its nda_status equals the value the constructor sets without an
// argument, and its evidence reference omits reviewer_id to match the nullopt passed at
// construction.
const nlohmann::json kCreate = nlohmann::json::parse(R"({"title": "Entry review",
    "engagement_reference": "ENG-2025-001", "offering_id": "off-1", "nda_status": "accepted",
    "nda_snapshot_sha256": "37242106bee67850080d4856d160af34233c93468d5f78f59958ca689367b69b",
    "input_snapshot_sha256": "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31",
    "question_list_snapshot_sha256": "c3f7bdf537c46724392c4428e47e04c148c56966190c3c9ed92114800c9f35bb",
    "legal_source_snapshot_sha256": "414322309db5c06d090a2e922ccc3e00708c993b9b96405de127b7fd8da2dd21",
    "evidence_bundle_snapshot_sha256": "1e6ed65d77d6364eeaed5a745ba5c4985ae2b700dd85d7cf7f027bdf294a33fc",
    "source_references": [{"source_id": "src-1", "rule_version": "2024.1",
        "source_url": "https://sources.example.test/src-1"}],
    "evidence_references": [{"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
        "evidence_id": "ev-1", "source_url": "https://evidence.example.test/ev-1"}],
    "budget_band": "medium", "valid_until": "2025-07-01T08:00:00Z"})");
const std::vector<KeyExpectation> kCreateTable = {
    {"title", Req},
    {"engagement_reference", Req},
    {"offering_id", Req},
    {"nda_status", Req},
    {"nda_snapshot_sha256", Req},
    {"input_snapshot_sha256", Req},
    {"question_list_snapshot_sha256", Req},
    {"legal_source_snapshot_sha256", Req},
    {"evidence_bundle_snapshot_sha256", Req},
    {"source_references", Req},
    {"evidence_references", Req},
    {"budget_band", Req},
    {"valid_until", Req},
};

// The references hold what the service chose to send, nested arrays and numbers included.
const nlohmann::json kEngagement = nlohmann::json::parse(R"({"id": "eng-1", "title": "Entry review",
    "status": "conflict_check_pending", "version": 3, "enterprise_id": "ent-1", "project_id": "prj-1",
    "engagement_reference": "ENG-2025-001", "offering_id": "off-1", "profile_id": "prof-1",
    "law_firm_id": "firm-1", "assigned_reviewer_user_id": "user-reviewer", "provisioning_id": "prov-1",
    "authorization_start_at": "2025-06-01T08:00:00Z", "authorization_end_at": "2025-07-01T08:00:00Z",
    "profile_version_snapshot": 2, "offering_version_snapshot": 1,
    "offering_scope_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "qualification_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "nda_status": "accepted",
    "nda_snapshot_sha256": "37242106bee67850080d4856d160af34233c93468d5f78f59958ca689367b69b",
    "input_snapshot_sha256": "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31",
    "question_list_snapshot_sha256": "c3f7bdf537c46724392c4428e47e04c148c56966190c3c9ed92114800c9f35bb",
    "legal_source_snapshot_sha256": "414322309db5c06d090a2e922ccc3e00708c993b9b96405de127b7fd8da2dd21",
    "evidence_bundle_snapshot_sha256": "1e6ed65d77d6364eeaed5a745ba5c4985ae2b700dd85d7cf7f027bdf294a33fc",
    "source_references": [{"source_id": "src-1", "rule_version": "2024.1",
        "locators": [[1, 2], ["s. 4", 3.5]], "weight": 0.25, "note": null}],
    "evidence_references": [{"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
        "pages": {"from": 1, "to": 4}, "verified": true}],
    "budget_band": "medium", "sla_due_at": "2025-06-03T08:00:00Z", "valid_until": "2025-07-01T08:00:00Z",
    "conflict_status": "cleared", "conflict_reference": "CC-7",
    "conflict_subject_sha256": "ee8250fb76e094b34b471f13a73dbbe51d1ae142e9df59d7c0d31ec20f0a0a8e",
    "conflict_checked_by_user_id": "user-conflicts", "conflict_checked_at": "2025-06-02T08:00:00Z",
    "payment_settled": false, "government_submission_performed": false, "representation_authorized": false,
    "outcome_guaranteed": false, "created_at": "2025-06-01T08:00:00Z", "updated_at": "2025-06-02T08:00:00Z"})");
// The four conflict details are optional while conflict_status is required; the four Flag keys are
// the booleans that kEngagement sets to false.
const std::vector<KeyExpectation> kEngagementTable = {
    {"id", Req},
    {"title", Req},
    {"status", Req},
    {"version", Req},
    {"enterprise_id", Req},
    {"project_id", Req},
    {"engagement_reference", Req},
    {"offering_id", Req},
    {"profile_id", Req},
    {"law_firm_id", Req},
    {"assigned_reviewer_user_id", Req},
    {"provisioning_id", Req},
    {"authorization_start_at", Req},
    {"authorization_end_at", Req},
    {"profile_version_snapshot", Req},
    {"offering_version_snapshot", Req},
    {"offering_scope_snapshot_sha256", Req},
    {"qualification_snapshot_sha256", Req},
    {"nda_status", Req},
    {"nda_snapshot_sha256", Req},
    {"input_snapshot_sha256", Req},
    {"question_list_snapshot_sha256", Req},
    {"legal_source_snapshot_sha256", Req},
    {"evidence_bundle_snapshot_sha256", Req},
    {"source_references", Req},
    {"evidence_references", Req},
    {"budget_band", Req},
    {"sla_due_at", Req},
    {"valid_until", Req},
    {"conflict_status", Req},
    {"conflict_reference", Opt},
    {"conflict_subject_sha256", Opt},
    {"conflict_checked_by_user_id", Opt},
    {"conflict_checked_at", Opt},
    {"payment_settled", Flag},
    {"government_submission_performed", Flag},
    {"representation_authorized", Flag},
    {"outcome_guaranteed", Flag},
    {"created_at", Req},
    {"updated_at", Req},
};

// The references here carry members the reference types do not have, such as sections, and they
// still round-trip because opinions keep references as raw objects.
const nlohmann::json kOpinion = nlohmann::json::parse(R"({"id": "op-1", "decision": "proceed_with_conditions",
    "status": "issued", "version": 1, "engagement_id": "eng-1", "enterprise_id": "ent-1", "project_id": "prj-1",
    "law_firm_id": "firm-1", "reviewer_user_id": "user-reviewer", "profile_id": "prof-1",
    "opinion_snapshot_sha256": "86ae35d58a6aa3b5742df94ef9d7162219f0106a911ae1954c1f0604aaec805d",
    "conditions_snapshot_sha256": "b4af39d5b65a14849e885a9d65f0efe4f4e689989689c28c16cfcb3a6e78db5a",
    "qualification_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "jurisdiction_code": "SG", "qualification_valid_until": "2027-01-01",
    "input_snapshot_sha256": "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31",
    "source_references": [{"source_id": "src-1", "sections": [4, 5]}],
    "evidence_references": [{"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"}],
    "valid_until": "2025-12-31",
    "withdrawal_reason_sha256": "cc8321d6375c494d043fdd0260f21bc0ec51dacc9f6abb7f909cdcd3041b78bf",
    "withdrawn_at": "2025-06-20T08:00:00Z", "payment_settled": false, "government_submission_performed": false,
    "representation_authorized": false, "outcome_guaranteed": false, "issued_at": "2025-06-10T08:00:00Z",
    "updated_at": "2025-06-20T08:00:00Z"})");
// Conditions and both withdrawal members are optional; kOpinion sets all three so the round trip
// covers them.
const std::vector<KeyExpectation> kOpinionTable = {
    {"id", Req},
    {"decision", Req},
    {"status", Req},
    {"version", Req},
    {"engagement_id", Req},
    {"enterprise_id", Req},
    {"project_id", Req},
    {"law_firm_id", Req},
    {"reviewer_user_id", Req},
    {"profile_id", Req},
    {"opinion_snapshot_sha256", Req},
    {"conditions_snapshot_sha256", Opt},
    {"qualification_snapshot_sha256", Req},
    {"jurisdiction_code", Req},
    {"qualification_valid_until", Req},
    {"input_snapshot_sha256", Req},
    {"source_references", Req},
    {"evidence_references", Req},
    {"valid_until", Req},
    {"withdrawal_reason_sha256", Opt},
    {"withdrawn_at", Opt},
    {"payment_settled", Flag},
    {"government_submission_performed", Flag},
    {"representation_authorized", Flag},
    {"outcome_guaranteed", Flag},
    {"issued_at", Req},
    {"updated_at", Req},
};

// An event carries its predecessor's hash next to its own, but decoding checks neither link, as
// the list test shows.
const nlohmann::json kEvent = nlohmann::json::parse(R"({"engagement_id": "eng-1", "engagement_version": 2,
    "event_type": "conflict_cleared", "actor_user_id": "user-conflicts",
    "snapshot_sha256": "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31",
    "previous_hash": "8b5cc4df7eec7d32a7814eca4af047ae33b2d52342667715682e19c25b0b9faa",
    "event_hash": "ac0f09c0f8bf5e7a4b063d863255f16d8ce9abe600e288d934cf313bcbff63eb",
    "created_at": "2025-06-02T08:00:00Z"})");
// Every event key is required.
const std::vector<KeyExpectation> kEventTable = {
    {"engagement_id", Req},   {"engagement_version", Req}, {"event_type", Req}, {"actor_user_id", Req},
    {"snapshot_sha256", Req}, {"previous_hash", Req},      {"event_hash", Req}, {"created_at", Req},
};

// Runs the key-rule driver for T, then requires decode and encode to reproduce the full fixture,
// which is why each fixture sets every key of its table.
template <typename T>
void checkType(const char *name, const nlohmann::json &fixture, const std::vector<KeyExpectation> &table)
{
    SCOPED_TRACE(name);
    // The requires-expression is resolved at compile time, so only types that define
    // violatesDecisionBoundary hand it to the driver as a predicate.
    if constexpr (requires(const T &value) { value.violatesDecisionBoundary(); })
        testing::checkKeyRules<T>(fixture, table,
                                  [](const T &value) { return value.violatesDecisionBoundary(); });
    else
        testing::checkKeyRules<T>(fixture, table);
    // Whole JSON values are compared, so a key added, dropped or renamed by encode fails here.
    EXPECT_EQ(T::decode(fixture).encode(), fixture);
}

// Reference types are checked first, then the records that embed them, each against its own table.
TEST(EnterpriseLocalCounsel, EveryTypeReadsTheKeysOfItsTableAndWritesThemBack)
{
    checkType<EnterpriseLocalCounselSourceReference>("source reference", kSource, kSourceTable);
    checkType<EnterpriseLocalCounselEvidenceReference>("evidence reference", kEvidence, kEvidenceTable);
    checkType<EnterpriseLocalCounselProfile>("profile", kProfile, kProfileTable);
    checkType<EnterpriseLocalCounselServiceOffering>("offering", kOffering, kOfferingTable);
    checkType<EnterpriseLocalCounselEngagementCreate>("engagement create", kCreate, kCreateTable);
    checkType<EnterpriseLocalCounselEngagement>("engagement", kEngagement, kEngagementTable);
    checkType<EnterpriseLocalCounselOpinion>("opinion", kOpinion, kOpinionTable);
    checkType<EnterpriseLocalCounselEvent>("event", kEvent, kEventTable);
}

// An optional key may be missing or null on input; either way the decoded value must encode
// without that key, so null is never written back.
TEST(EnterpriseLocalCounsel, AbsentOptionalsAreNeitherReadNorWrittenBack)
{
    struct Case
    {
        const char *name;
        nlohmann::json full;
        std::vector<std::string> optionals;
        std::function<nlohmann::json(const nlohmann::json &)> roundTrip;
    };
    const Case cases[] = {
        {"profile",
         kProfile,
         {"subdivision_code", "qualification_valid_from"},
         [](const nlohmann::json &json) { return EnterpriseLocalCounselProfile::decode(json).encode(); }},
        {"engagement",
         kEngagement,
         {"conflict_reference", "conflict_subject_sha256", "conflict_checked_by_user_id",
          "conflict_checked_at"},
         [](const nlohmann::json &json) { return EnterpriseLocalCounselEngagement::decode(json).encode(); }},
        {"opinion",
         kOpinion,
         {"conditions_snapshot_sha256", "withdrawal_reason_sha256", "withdrawn_at"},
         [](const nlohmann::json &json) { return EnterpriseLocalCounselOpinion::decode(json).encode(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two variants of the full fixture: one with the optional keys erased and one with them
        // set to null.
        nlohmann::json missing = c.full;
        nlohmann::json nulled = c.full;
        for (const std::string &key : c.optionals) {
            missing.erase(key);
            nulled[key] = nullptr;
        }
        EXPECT_EQ(c.roundTrip(missing), missing);
        // Both variants must encode to the missing form: a profile whose subdivision_code is null
        // comes back with no subdivision_code at all.
        EXPECT_EQ(c.roundTrip(nulled), missing);
    }
}

// Constructors take fields in their declared order, which differs from the wire order:
// engagement_reference comes before title, and nda_status is not an argument.
TEST(EnterpriseLocalCounsel, BodiesAreBuiltFromTheirFieldsInOrder)
{
    // With only a digest, the three optional members are left out of the encoding rather than
    // written as null.
    const EnterpriseLocalCounselEvidenceReference digestOnly{kDigest};
    EXPECT_EQ(digestOnly.encode(), nlohmann::json({{"sha256", kDigest}}));
    EXPECT_EQ((EnterpriseLocalCounselEvidenceReference{kDigest, "ev-1", "reviewer-1",
                                                       "https://evidence.example.test/ev-1"})
                  .encode(),
              kEvidence);

    const EnterpriseLocalCounselEngagementCreate create{
        "ENG-2025-001",
        "Entry review",
        "off-1",
        "37242106bee67850080d4856d160af34233c93468d5f78f59958ca689367b69b",
        "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31",
        "c3f7bdf537c46724392c4428e47e04c148c56966190c3c9ed92114800c9f35bb",
        "414322309db5c06d090a2e922ccc3e00708c993b9b96405de127b7fd8da2dd21",
        "1e6ed65d77d6364eeaed5a745ba5c4985ae2b700dd85d7cf7f027bdf294a33fc",
        {{"src-1", "2024.1", "https://sources.example.test/src-1"}},
        {{kDigest, "ev-1", std::nullopt, "https://evidence.example.test/ev-1"}},
        "medium",
        "2025-07-01T08:00:00Z"};
    // Without an argument the status is accepted, which is why create encodes equal to kCreate.
    EXPECT_EQ(create.ndaStatus, "accepted");
    EXPECT_EQ(create.encode(), kCreate);

    // Emptied reference lists are still written, as empty arrays, and both keys are required in
    // the create table.
    EnterpriseLocalCounselEngagementCreate bare = create;
    bare.sourceReferences.clear();
    bare.evidenceReferences.clear();
    const nlohmann::json written = bare.encode();
    EXPECT_EQ(written.at("source_references"), nlohmann::json::array());
    EXPECT_EQ(written.at("evidence_references"), nlohmann::json::array());

    // A body read back keeps the status it was sent with.
    EXPECT_EQ(
        EnterpriseLocalCounselEngagementCreate::decode(withKey(kCreate, "nda_status", "pending")).ndaStatus,
        "pending");
}

// Engagement references are held as JSONValue objects, so nested arrays, fractional numbers and
// null members survive decoding, but each element must itself be an object.
TEST(EnterpriseLocalCounsel, ReferenceObjectsAreKeptAsSentAndMustBeObjects)
{
    const auto engagement = EnterpriseLocalCounselEngagement::decode(kEngagement);
    ASSERT_EQ(engagement.sourceReferences.size(), 1U);
    // asArray gives a null pointer when the member is not an array, hence the ASSERT before the
    // dereference.
    const JSONValue::Array *locators = engagement.sourceReferences[0].at("locators").asArray();
    ASSERT_NE(locators, nullptr);
    EXPECT_EQ(locators->size(), 2U);
    EXPECT_EQ(*engagement.sourceReferences[0].at("weight").asNumber(), 0.25);
    EXPECT_TRUE(engagement.sourceReferences[0].at("note").isNull());

    // Appending a string makes the second element a non-object, reported as TypeMismatch at
    // source_references[1].
    nlohmann::json withString = kEngagement;
    withString["source_references"].push_back("src-2");
    testing::expectDecodingFailure<EnterpriseLocalCounselEngagement>(withString, CounselKind::TypeMismatch,
                                                                     "source_references[1]");
    // An array in place of the first evidence reference of an opinion fails the same way, at index
    // 0.
    nlohmann::json withArray = kOpinion;
    withArray["evidence_references"][0] = nlohmann::json::array({kDigest});
    testing::expectDecodingFailure<EnterpriseLocalCounselOpinion>(withArray, CounselKind::TypeMismatch,
                                                                  "evidence_references[0]");
}

// Lists decode whole or not at all and report the failing element's index in the coding path; when
// they do decode, they keep the order and the duplicates the service sent.
TEST(EnterpriseLocalCounsel, ListsFailWholeOnOneBadElementAndKeepTheServicesOrder)
{
    // An empty array is a valid empty list.
    EXPECT_TRUE(
        EnterpriseResponseDecoder<std::vector<EnterpriseLocalCounselProfile>>::decode(nlohmann::json::array())
            .empty());
    // The first offering is valid, but the second has sla_business_hours as a string, so the whole
    // list fails with path [1].sla_business_hours.
    try {
        (void)EnterpriseResponseDecoder<std::vector<EnterpriseLocalCounselServiceOffering>>::decode(
            nlohmann::json::array({kOffering, withKey(kOffering, "sla_business_hours", "48")}));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), CounselKind::TypeMismatch);
        EXPECT_EQ(error.codingPath().str(), "[1].sla_business_hours");
    }

    // Neither link holds and the versions go backwards: carried as received.
    const nlohmann::json later = withKey(withKey(kEvent, "engagement_version", 5), "event_hash", "e5");
    // earlier has a lower version and a previous_hash that matches nothing, yet it stays after
    // later in the result.
    const nlohmann::json earlier =
        withKey(withKey(kEvent, "engagement_version", 1), "previous_hash", "unrelated");
    // The third event copies later with another engagement id, so two events share a hash and both
    // are kept.
    const auto events = EnterpriseResponseDecoder<std::vector<EnterpriseLocalCounselEvent>>::decode(
        nlohmann::json::array({later, earlier, withKey(later, "engagement_id", "eng-2")}));
    ASSERT_EQ(events.size(), 3U);
    // id() is checked against e5, the only member set to that text, which is event_hash.
    EXPECT_EQ(events[0].id(), "e5");
    EXPECT_EQ(events[1].engagementVersion, 1);
    EXPECT_EQ(events[1].previousHash, "unrelated");
    EXPECT_EQ(events[2].engagementID, "eng-2");
    // Events with the same id from different engagements are not rejected.
    EXPECT_EQ(events[0].id(), events[2].id());
    // A missing required key is KeyNotFound, located by element index, here [1].actor_user_id.
    try {
        (void)EnterpriseResponseDecoder<std::vector<EnterpriseLocalCounselEvent>>::decode(
            nlohmann::json::array({kEvent, withoutKey(kEvent, "actor_user_id")}));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), CounselKind::KeyNotFound);
        EXPECT_EQ(error.codingPath().str(), "[1].actor_user_id");
    }
}

} // namespace
} // namespace brannoway::local_counsel_tests
