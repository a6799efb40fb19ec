/*
 * Checks the JSON codecs of the enterprise legal-knowledge types: source catalogue entries,
 * regulatory changes, subscriptions, impact candidates, reports, training courses and records, and
 * audit events. Each type has a fixture object that sets all its keys, paired with a key table
 * that marks each key required, optional or flag. The first test feeds every pair to the shared
 * checkType driver. Later tests change those fixtures with withKey and withoutKey, then assert
 * what decode keeps, what encode writes back, which flags make violatesDecisionBoundary true, and
 * which coding path a DecodingError reports.
 */
#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledge.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <set>

// The helpers' own namespace keeps their names apart from other tests compiled in one unity batch.
namespace brannoway::legal_knowledge_test {
namespace {

using KnowledgeKind = DecodingError::Kind;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;

// Short aliases keep each table row to one key and one rule. The tests below show what each rule
// means: a missing Req key fails with KeyNotFound. An Opt key that is null or absent reads as
// nullopt and is not written back. A Flag is a boolean that, set true on its own, trips
// violatesDecisionBoundary.
constexpr KeyRule Req = KeyRule::Required;
constexpr KeyRule Opt = KeyRule::Optional;
constexpr KeyRule Flag = KeyRule::Flag;

// One answer or body per type that sets every key of its table (flags false, lists not empty),
// and the table as the type's documentation gives it.

const nlohmann::json kEvidenceInput = nlohmann::json::parse(R"({
    "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "evidence_id": "ev-3",
    "reviewer_id": "reviewer-1", "source_url": "https://evidence.example.test/ev-3"})");
// Only the digest is required. The input form also carries source_url, which the metadata form
// below lacks, so a link sent in an input is dropped when a report reads its evidence back.
const std::vector<KeyExpectation> kEvidenceInputTable = {
    {"sha256", Req}, {"evidence_id", Opt}, {"reviewer_id", Opt}, {"source_url", Opt}};

// Holds the same digest and ids as kEvidenceInput, minus source_url. A report encoded with either
// evidence form therefore differs only by that one key.
const nlohmann::json kEvidenceMetadata = nlohmann::json::parse(R"({
    "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "evidence_id": "ev-3",
    "reviewer_id": "reviewer-1"})");
const std::vector<KeyExpectation> kEvidenceMetadataTable = {
    {"sha256", Req}, {"evidence_id", Opt}, {"reviewer_id", Opt}};

const nlohmann::json kCatalogEntry = nlohmann::json::parse(R"({
    "id": "src-1", "source_code": "SG-PDPA", "source_type": "statute", "jurisdiction_code": "SG",
    "topic_code": "DATA_PROTECTION", "industry_codes": ["GENERAL", "FINTECH"], "language_codes": ["en"],
    "authority_category": "legislature", "source_url": "https://sources.example.test/sg-pdpa",
    "source_version": "2020-rev", "source_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "locator_scheme": "section", "license_type": "government_open",
    "license_reference_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "license_valid_from": "2024-01-01", "license_valid_until": "2026-12-31", "max_quote_chars": 400,
    "usage_scope": "internal_reference", "status": "active", "actionable": true, "version": 3})");
// Twenty-one keys, and only the two licence validity dates are optional. actionable is listed as
// Req rather than Flag, so it is a plain required boolean here and may be true in the fixture.
const std::vector<KeyExpectation> kCatalogEntryTable = {
    {"id", Req},
    {"source_code", Req},
    {"source_type", Req},
    {"jurisdiction_code", Req},
    {"topic_code", Req},
    {"industry_codes", Req},
    {"language_codes", Req},
    {"authority_category", Req},
    {"source_url", Req},
    {"source_version", Req},
    {"source_sha256", Req},
    {"locator_scheme", Req},
    {"license_type", Req},
    {"license_reference_sha256", Req},
    {"license_valid_from", Opt},
    {"license_valid_until", Opt},
    {"max_quote_chars", Req},
    {"usage_scope", Req},
    {"status", Req},
    {"actionable", Req},
    {"version", Req},
};

// Sets all 23 keys of the change table. The catalogue test erases the six optional ones and
// expects 17 keys to round-trip.
const nlohmann::json kChange = nlohmann::json::parse(R"({
    "id": "chg-4", "source_catalog_entry_id": "src-1", "jurisdiction_pack_id": "jp-sg-data-2",
    "change_reference": "SG-PDPA-2025-01", "title": "Breach notification window shortened",
    "change_type": "amendment", "jurisdiction_code": "SG", "topic_code": "DATA_PROTECTION",
    "industry_codes": ["GENERAL"], "source_version": "2025-rev",
    "change_summary_sha256": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "source_locator": "s26D", "effective_date": "2025-07-01", "transition_end_date": "2025-12-31",
    "status": "published", "professional_review_status": "reviewed", "pack_version_snapshot": "2.4",
    "supersedes_change_id": "chg-1", "replacement_change_id": "chg-9", "published_at": "2025-03-01T00:00:00Z",
    "withdrawn_at": "2025-06-01T00:00:00Z", "actionable": true, "version": 2})");
// Six keys are Opt (the two dates, the supersede and replacement ids, and the publish and withdraw
// times), leaving 17 required keys.
const std::vector<KeyExpectation> kChangeTable = {
    {"id", Req},
    {"source_catalog_entry_id", Req},
    {"jurisdiction_pack_id", Req},
    {"change_reference", Req},
    {"title", Req},
    {"change_type", Req},
    {"jurisdiction_code", Req},
    {"topic_code", Req},
    {"industry_codes", Req},
    {"source_version", Req},
    {"change_summary_sha256", Req},
    {"source_locator", Req},
    {"effective_date", Opt},
    {"transition_end_date", Opt},
    {"status", Req},
    {"professional_review_status", Req},
    {"pack_version_snapshot", Req},
    {"supersedes_change_id", Opt},
    {"replacement_change_id", Opt},
    {"published_at", Opt},
    {"withdrawn_at", Opt},
    {"actionable", Req},
    {"version", Req},
};

// project_id is the only optional key. A create built with nullopt in that position encodes
// without it, as the body cases below check.
const nlohmann::json kSubscriptionCreate = nlohmann::json::parse(R"({
    "subscription_reference": "SUB-SG", "project_id": "proj-1", "jurisdiction_codes": ["SG"],
    "topic_codes": ["GENERAL"], "industry_codes": ["GENERAL"], "applicability_scope": "project"})");
const std::vector<KeyExpectation> kSubscriptionCreateTable = {
    {"subscription_reference", Req}, {"project_id", Opt},
    {"jurisdiction_codes", Req},     {"topic_codes", Req},
    {"industry_codes", Req},         {"applicability_scope", Req}};

// Every key is required, including the three lists, which may still be empty. expected_version 5
// matches the version in kSubscription.
const nlohmann::json kSubscriptionUpdate = nlohmann::json::parse(R"({
    "expected_version": 5, "jurisdiction_codes": ["SG", "MY"], "topic_codes": ["GENERAL"],
    "industry_codes": ["FINTECH"], "status": "paused"})");
const std::vector<KeyExpectation> kSubscriptionUpdateTable = {{"expected_version", Req},
                                                              {"jurisdiction_codes", Req},
                                                              {"topic_codes", Req},
                                                              {"industry_codes", Req},
                                                              {"status", Req}};

// customer_notification_sent is the subscription's only flag. It is false here, so the fixture as
// given stays inside the decision boundary.
const nlohmann::json kSubscription = nlohmann::json::parse(R"({
    "id": "sub-2", "enterprise_id": "ent-1", "project_id": "proj-1", "subscription_reference": "SUB-SG",
    "jurisdiction_codes": ["SG"], "topic_codes": ["GENERAL"], "industry_codes": ["GENERAL"],
    "applicability_scope": "project", "status": "active", "customer_notification_sent": false, "version": 5,
    "created_at": "2025-01-02T03:04:05Z", "updated_at": "2025-01-03T03:04:05Z"})");
const std::vector<KeyExpectation> kSubscriptionTable = {{"id", Req},
                                                        {"enterprise_id", Req},
                                                        {"project_id", Opt},
                                                        {"subscription_reference", Req},
                                                        {"jurisdiction_codes", Req},
                                                        {"topic_codes", Req},
                                                        {"industry_codes", Req},
                                                        {"applicability_scope", Req},
                                                        {"status", Req},
                                                        {"customer_notification_sent", Flag},
                                                        {"version", Req},
                                                        {"created_at", Req},
                                                        {"updated_at", Req}};

// All four keys are required; they name the change, the subscription and the affected object by
// id.
const nlohmann::json kCandidateCreate = nlohmann::json::parse(R"({
    "regulatory_change_id": "chg-4", "subscription_id": "sub-2", "affected_object_type": "project",
    "affected_object_id": "proj-1"})");
const std::vector<KeyExpectation> kCandidateCreateTable = {{"regulatory_change_id", Req},
                                                           {"subscription_id", Req},
                                                           {"affected_object_type", Req},
                                                           {"affected_object_id", Req}};

// The due date is optional and the criticality is required. expected_version 2 matches the
// candidate fixture's version.
const nlohmann::json kRemediation = nlohmann::json::parse(
    R"({"expected_version": 2, "due_date_candidate": "2025-09-30", "criticality_candidate": "key"})");
const std::vector<KeyExpectation> kRemediationTable = {
    {"expected_version", Req}, {"due_date_candidate", Opt}, {"criticality_candidate", Req}};

// professional_confirmed_at and the opinion and obligation ids are set while all three flags are
// false. checkFlags relies on this to show that a confirmation time alone does not cross the
// boundary.
const nlohmann::json kCandidate = nlohmann::json::parse(R"({
    "id": "cand-7", "enterprise_id": "ent-1", "project_id": "proj-1", "regulatory_change_id": "chg-4",
    "subscription_id": "sub-2", "affected_object_type": "project", "affected_object_id": "proj-1",
    "affected_object_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "impact_snapshot_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "status": "candidate", "professional_opinion_id": "op-3", "professional_confirmed_at": "2025-04-01T10:00:00Z",
    "remediation_obligation_id": "obl-8", "legal_applicability_confirmed": false,
    "customer_notification_sent": false, "remediation_obligation_effective": false, "version": 2,
    "created_at": "2025-03-02T03:04:05Z", "updated_at": "2025-04-01T10:00:00Z"})");
// Here project_id is Req, unlike in the subscription. The candidate test drops it and expects
// KeyNotFound.
const std::vector<KeyExpectation> kCandidateTable = {
    {"id", Req},
    {"enterprise_id", Req},
    {"project_id", Req},
    {"regulatory_change_id", Req},
    {"subscription_id", Req},
    {"affected_object_type", Req},
    {"affected_object_id", Req},
    {"affected_object_snapshot_sha256", Req},
    {"impact_snapshot_sha256", Req},
    {"status", Req},
    {"professional_opinion_id", Opt},
    {"professional_confirmed_at", Opt},
    {"remediation_obligation_id", Opt},
    {"legal_applicability_confirmed", Flag},
    {"customer_notification_sent", Flag},
    {"remediation_obligation_effective", Flag},
    {"version", Req},
    {"created_at", Req},
    {"updated_at", Req},
};

// Kept as one standalone object so that withReportContent can put it into both report fixtures.
// Every key is required.
const nlohmann::json kCitation = nlohmann::json::parse(R"({
    "regulatory_change_id": "chg-4", "source_catalog_entry_id": "src-1", "source_version": "2025-rev",
    "locator": "SECTION-1", "quoted_char_count": 120})");
const std::vector<KeyExpectation> kCitationTable = {{"regulatory_change_id", Req},
                                                    {"source_catalog_entry_id", Req},
                                                    {"source_version", Req},
                                                    {"locator", Req},
                                                    {"quoted_char_count", Req}};

// Returns a copy of json in which the two reference lists hold exactly kCitation and the given
// evidence item. The copy is taken by value, so the caller's object is left unchanged. kCitation
// is defined above this point, so it is initialised before the report fixtures below read it
// during static initialisation of this translation unit.
nlohmann::json withReportContent(nlohmann::json json, const nlohmann::json &evidence)
{
    // Assignment replaces any list already present. Applying this to kReport, which already has
    // both lists, therefore swaps the evidence item instead of appending a second one.
    json["citation_references"] = nlohmann::json::array({kCitation});
    json["evidence_references"] = nlohmann::json::array({evidence});
    return json;
}

// The create body carries kEvidenceInput, because a body sent to the server includes the evidence
// link.
const nlohmann::json kReportCreate = withReportContent(nlohmann::json::parse(R"({
    "report_reference": "LKR-2025-05", "report_type": "monthly", "reporting_period_start": "2025-05-01",
    "reporting_period_end": "2025-05-31", "jurisdiction_code": "SG", "topic_code": "DATA_PROTECTION",
    "regulatory_change_ids": ["chg-4"],
    "summary_snapshot_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4"})"),
                                                       kEvidenceInput);
// All ten keys are required; the two reference lists come from withReportContent.
const std::vector<KeyExpectation> kReportCreateTable = {
    {"report_reference", Req},       {"report_type", Req},
    {"reporting_period_start", Req}, {"reporting_period_end", Req},
    {"jurisdiction_code", Req},      {"topic_code", Req},
    {"regulatory_change_ids", Req},  {"summary_snapshot_sha256", Req},
    {"citation_references", Req},    {"evidence_references", Req}};

// The answer form carries kEvidenceMetadata, with no link, so decoding a report that holds an
// input item and encoding it again should yield exactly this fixture.
const nlohmann::json kReport = withReportContent(nlohmann::json::parse(R"({
    "id": "rep-1", "enterprise_id": "ent-1", "project_id": "proj-1", "report_reference": "LKR-2025-05",
    "report_type": "monthly", "reporting_period_start": "2025-05-01", "reporting_period_end": "2025-05-31",
    "jurisdiction_code": "SG", "topic_code": "DATA_PROTECTION", "regulatory_change_ids": ["chg-4"],
    "summary_snapshot_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4",
    "status": "review_required", "report_approved": false, "customer_notification_sent": false,
    "legal_conclusion_confirmed": false, "version": 1, "created_at": "2025-06-01T08:00:00Z"})"),
                                                 kEvidenceMetadata);
// Three flags: approval, notification and legal-conclusion confirmation. All are false in kReport.
const std::vector<KeyExpectation> kReportTable = {
    {"id", Req},
    {"enterprise_id", Req},
    {"project_id", Req},
    {"report_reference", Req},
    {"report_type", Req},
    {"reporting_period_start", Req},
    {"reporting_period_end", Req},
    {"jurisdiction_code", Req},
    {"topic_code", Req},
    {"regulatory_change_ids", Req},
    {"summary_snapshot_sha256", Req},
    {"citation_references", Req},
    {"evidence_references", Req},
    {"status", Req},
    {"report_approved", Flag},
    {"customer_notification_sent", Flag},
    {"legal_conclusion_confirmed", Flag},
    {"version", Req},
    {"created_at", Req},
};

// The link to a regulatory change and both validity dates are optional. actionable is a required
// plain boolean, as in the catalogue.
const nlohmann::json kCourse = nlohmann::json::parse(R"({
    "id": "crs-1", "source_catalog_entry_id": "src-1", "regulatory_change_id": "chg-4",
    "course_code": "PDPA-101", "title": "Breach notification basics", "jurisdiction_code": "SG",
    "topic_code": "DATA_PROTECTION", "language_code": "en",
    "lesson_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "quiz_blueprint_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "policy_snapshot_sha256": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "status": "published", "professional_review_status": "reviewed", "valid_from": "2025-01-01",
    "valid_until": "2025-12-31", "actionable": true, "version": 6})");
const std::vector<KeyExpectation> kCourseTable = {
    {"id", Req},
    {"source_catalog_entry_id", Req},
    {"regulatory_change_id", Opt},
    {"course_code", Req},
    {"title", Req},
    {"jurisdiction_code", Req},
    {"topic_code", Req},
    {"language_code", Req},
    {"lesson_snapshot_sha256", Req},
    {"quiz_blueprint_sha256", Req},
    {"policy_snapshot_sha256", Req},
    {"status", Req},
    {"professional_review_status", Req},
    {"valid_from", Opt},
    {"valid_until", Opt},
    {"actionable", Req},
    {"version", Req},
};

const nlohmann::json kRecordCreate = nlohmann::json::parse(R"({
    "course_id": "crs-1", "record_reference": "TR-0042",
    "learner_subject_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "due_at": "2025-06-08T09:00:00Z"})");
// All four keys are required. The body cases below show that empty strings are still written, not
// dropped.
const std::vector<KeyExpectation> kRecordCreateTable = {
    {"course_id", Req}, {"record_reference", Req}, {"learner_subject_sha256", Req}, {"due_at", Req}};

// withKey adds the evidence list as a one-item array holding the input form, link included.
const nlohmann::json kEvidenceSubmit =
    withKey(nlohmann::json::parse(R"({
    "expected_version": 3,
    "quiz_attempt_summary_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "policy_acknowledgement_evidence_sha256": "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6",
    "completion_evidence_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4"})"),
            "evidence_references", nlohmann::json::array({kEvidenceInput}));
// Every key is required, so a default-built submit still writes all five keys, with zero, empty
// strings and an empty list.
const std::vector<KeyExpectation> kEvidenceSubmitTable = {{"expected_version", Req},
                                                          {"quiz_attempt_summary_sha256", Req},
                                                          {"policy_acknowledgement_evidence_sha256", Req},
                                                          {"completion_evidence_sha256", Req},
                                                          {"evidence_references", Req}};

// Same pattern as kEvidenceSubmit, but with the metadata form, since this is the record as read
// back.
const nlohmann::json kTrainingRecord =
    withKey(nlohmann::json::parse(R"({
    "id": "trn-5", "enterprise_id": "ent-1", "project_id": "proj-1", "course_id": "crs-1",
    "record_reference": "TR-0042",
    "learner_subject_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "assigned_at": "2025-06-01T09:00:00Z", "due_at": "2025-06-08T09:00:00Z",
    "quiz_attempt_summary_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "policy_acknowledgement_evidence_sha256": "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6",
    "completion_evidence_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4",
    "evidence_submitted_at": "2025-06-05T12:00:00Z", "status": "evidence_submitted",
    "training_completion_confirmed": false, "quiz_passed_confirmed": false,
    "policy_acknowledgement_confirmed": false, "completion_certificate_issued": false, "version": 4,
    "created_at": "2025-06-01T09:00:00Z", "updated_at": "2025-06-05T12:00:00Z"})"),
            "evidence_references", nlohmann::json::array({kEvidenceMetadata}));
// Four flags. The three evidence digests and the submission time are optional, because a record
// awaiting evidence has none of them yet.
const std::vector<KeyExpectation> kTrainingRecordTable = {
    {"id", Req},
    {"enterprise_id", Req},
    {"project_id", Req},
    {"course_id", Req},
    {"record_reference", Req},
    {"learner_subject_sha256", Req},
    {"assigned_at", Req},
    {"due_at", Req},
    {"quiz_attempt_summary_sha256", Opt},
    {"policy_acknowledgement_evidence_sha256", Opt},
    {"completion_evidence_sha256", Opt},
    {"evidence_references", Req},
    {"evidence_submitted_at", Opt},
    {"status", Req},
    {"training_completion_confirmed", Flag},
    {"quiz_passed_confirmed", Flag},
    {"policy_acknowledgement_confirmed", Flag},
    {"completion_certificate_issued", Flag},
    {"version", Req},
    {"created_at", Req},
    {"updated_at", Req},
};

// The event has no id key. The events test shows that id() returns event_hash, and that an id key
// in the input is ignored and never written.
const nlohmann::json kEvent = nlohmann::json::parse(R"({
    "resource_type": "training_record", "resource_id": "trn-5", "resource_version": 4,
    "event_type": "evidence_submitted",
    "actor_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "previous_hash": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "event_hash": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "created_at": "2025-06-05T12:00:00Z"})");
using testing::registertables::checkType;
using testing::registertables::kAuditEventTable;

// Runs the shared driver once per type, with a readable label, the fixture and the key table.
TEST(EnterpriseLegalKnowledge, EveryTypeReadsTheKeysOfItsTableAndWritesThemBack)
{
    checkType<EnterpriseLegalKnowledgeEvidenceInput>("evidence input", kEvidenceInput, kEvidenceInputTable);
    checkType<EnterpriseLegalKnowledgeEvidenceMetadata>("evidence metadata", kEvidenceMetadata,
                                                        kEvidenceMetadataTable);
    checkType<EnterpriseLegalSourceCatalogEntry>("catalogue entry", kCatalogEntry, kCatalogEntryTable);
    checkType<EnterpriseRegulatoryChange>("regulatory change", kChange, kChangeTable);
    checkType<EnterpriseRegulatoryChangeSubscriptionCreate>("subscription create", kSubscriptionCreate,
                                                            kSubscriptionCreateTable);
    checkType<EnterpriseRegulatoryChangeSubscriptionUpdate>("subscription update", kSubscriptionUpdate,
                                                            kSubscriptionUpdateTable);
    checkType<EnterpriseRegulatoryChangeSubscription>("subscription", kSubscription, kSubscriptionTable);
    checkType<EnterpriseRegulatoryChangeImpactCandidateCreate>("candidate create", kCandidateCreate,
                                                               kCandidateCreateTable);
    checkType<EnterpriseRegulatoryChangeRemediationCreate>("remediation", kRemediation, kRemediationTable);
    checkType<EnterpriseRegulatoryChangeImpactCandidate>("candidate", kCandidate, kCandidateTable);
    checkType<EnterpriseLegalKnowledgeReportCitation>("citation", kCitation, kCitationTable);
    // The create body and the report differ in their evidence form: input with link, and metadata
    // without.
    checkType<EnterpriseLegalKnowledgeReportCreate>("report create", kReportCreate, kReportCreateTable);
    checkType<EnterpriseLegalKnowledgeReport>("report", kReport, kReportTable);
    checkType<EnterpriseLegalTrainingCourse>("course", kCourse, kCourseTable);
    checkType<EnterpriseLegalTrainingRecordCreate>("record create", kRecordCreate, kRecordCreateTable);
    checkType<EnterpriseLegalTrainingEvidenceSubmit>("evidence submit", kEvidenceSubmit,
                                                     kEvidenceSubmitTable);
    checkType<EnterpriseLegalTrainingRecord>("training record", kTrainingRecord, kTrainingRecordTable);
    // The event table comes from the shared register tables rather than being declared here.
    checkType<EnterpriseLegalKnowledgeEvent>("event", kEvent, kAuditEventTable);
}

/// Each of `flags` alone true crosses the boundary; all false (the fixtures' other fields set,
/// a candidate's professional confirmation time among them) does not.
template <typename T> void checkFlags(const nlohmann::json &fixture, const std::vector<std::string> &flags)
{
    // Baseline: the fixture as given, with every flag false, must not cross the boundary.
    // Otherwise the per-flag checks below would prove nothing.
    EXPECT_FALSE(T::decode(fixture).violatesDecisionBoundary());
    for (const std::string &flag : flags) {
        SCOPED_TRACE(flag);
        // Each flag is set on a fresh copy of the fixture, so only that one flag is true. A flag
        // that failed to register would not be hidden by another one set at the same time.
        EXPECT_TRUE(T::decode(withKey(fixture, flag, true)).violatesDecisionBoundary());
    }
}

TEST(EnterpriseLegalKnowledge, AnyOneFlagCrossesTheDecisionBoundary)
{
    // One flag for subscriptions, three for candidates and reports, and four for training records.
    // These match the Flag rows of their tables.
    checkFlags<EnterpriseRegulatoryChangeSubscription>(kSubscription, {"customer_notification_sent"});
    checkFlags<EnterpriseRegulatoryChangeImpactCandidate>(
        kCandidate,
        {"legal_applicability_confirmed", "customer_notification_sent", "remediation_obligation_effective"});
    checkFlags<EnterpriseLegalKnowledgeReport>(
        kReport, {"report_approved", "customer_notification_sent", "legal_conclusion_confirmed"});
    checkFlags<EnterpriseLegalTrainingRecord>(
        kTrainingRecord, {"training_completion_confirmed", "quiz_passed_confirmed",
                          "policy_acknowledgement_confirmed", "completion_certificate_issued"});
}

TEST(EnterpriseLegalKnowledge, EvidenceSendsItsLinkOnceAndNeverReadsItBack)
{
    // The same digest as in the evidence fixtures, so the fully built input below can equal
    // kEvidenceInput.
    const std::string digest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    // Aggregate initialisation is positional (digest, evidence id, reviewer id, link). With only
    // the digest given, the three optional members stay nullopt and encode writes sha256 alone.
    EXPECT_EQ(EnterpriseLegalKnowledgeEvidenceInput{digest}.encode(), nlohmann::json({{"sha256", digest}}));
    const EnterpriseLegalKnowledgeEvidenceInput full{digest, "ev-3", "reviewer-1",
                                                     "https://evidence.example.test/ev-3"};
    EXPECT_EQ(full.encode(), kEvidenceInput);
    // Two inputs that differ only in the link compare unequal, so equality covers sourceURL too.
    EnterpriseLegalKnowledgeEvidenceInput otherLink = full;
    otherLink.sourceURL = "https://evidence.example.test/other";
    EXPECT_FALSE(otherLink == full);

    // One id is null and the other is absent, and both read as nullopt. source_url is still
    // present in the input, yet the metadata decode succeeds, so an unknown key is not an error.
    const auto metadata = EnterpriseLegalKnowledgeEvidenceMetadata::decode(
        withoutKey(withKey(kEvidenceInput, "evidence_id", nullptr), "reviewer_id"));
    EXPECT_EQ(metadata.sha256, digest);
    EXPECT_EQ(metadata.evidenceID, std::nullopt);
    EXPECT_EQ(metadata.reviewerID, std::nullopt);
    // With both ids nullopt, encode writes the digest only, the same shape as the digest-only
    // input.
    EXPECT_EQ(metadata.encode(), nlohmann::json({{"sha256", digest}}));

    // An evidence item without its digest fails the report and the training record holding it.
    nlohmann::json report = kReport;
    // Erasing the digest from the first evidence item fails the whole report. The error path names
    // the list, the index and the nested key.
    report["evidence_references"][0].erase("sha256");
    testing::expectDecodingFailure<EnterpriseLegalKnowledgeReport>(report, KnowledgeKind::KeyNotFound,
                                                                   "evidence_references[0].sha256");
    nlohmann::json record = kTrainingRecord;
    // An integer where a string id is expected fails with TypeMismatch at the nested path.
    record["evidence_references"][0]["evidence_id"] = 7;
    testing::expectDecodingFailure<EnterpriseLegalTrainingRecord>(record, KnowledgeKind::TypeMismatch,
                                                                  "evidence_references[0].evidence_id");
    // The report keeps the metadata of its evidence, a link in the answer dropped.
    EXPECT_EQ(EnterpriseLegalKnowledgeReport::decode(withReportContent(kReport, kEvidenceInput)).encode(),
              kReport);
}

// Checks that optional catalogue and change keys read as nullopt and are omitted on encode, that
// required keys are enforced, and that zero and empty values are accepted.
TEST(EnterpriseLegalKnowledge, CatalogueAndChangesWriteOnlyWhatTheyHold)
{
    // One licence date is absent and the other is null. Both read as nullopt.
    const auto entry = EnterpriseLegalSourceCatalogEntry::decode(
        withKey(withoutKey(kCatalogEntry, "license_valid_from"), "license_valid_until", nullptr));
    EXPECT_EQ(entry.licenseValidFrom, std::nullopt);
    EXPECT_EQ(entry.licenseValidUntil, std::nullopt);
    const nlohmann::json written = entry.encode();
    // The sum of the two counts is 0 only if encode wrote neither key.
    EXPECT_EQ(written.count("license_valid_from") + written.count("license_valid_until"), 0U);
    // The quoted string "400" is not converted to a number; decode fails with TypeMismatch at
    // max_quote_chars.
    testing::expectDecodingFailure<EnterpriseLegalSourceCatalogEntry>(
        withKey(kCatalogEntry, "max_quote_chars", "400"), KnowledgeKind::TypeMismatch, "max_quote_chars");
    // Zero and an empty list both decode, so decode checks neither range nor non-emptiness for
    // these keys.
    const auto zero = EnterpriseLegalSourceCatalogEntry::decode(
        withKey(withKey(kCatalogEntry, "max_quote_chars", 0), "language_codes", nlohmann::json::array()));
    EXPECT_EQ(zero.maxQuoteChars, 0);
    EXPECT_TRUE(zero.languageCodes.empty());

    nlohmann::json bare = kChange;
    // Erasing the six Opt keys of kChangeTable leaves the 17 required keys (23 minus 6).
    for (const char *key : {"effective_date", "transition_end_date", "supersedes_change_id",
                            "replacement_change_id", "published_at", "withdrawn_at"})
        bare.erase(key);
    const nlohmann::json change = EnterpriseRegulatoryChange::decode(bare).encode();
    EXPECT_EQ(change.size(), 17U);
    // The round trip adds no key and changes no value: encode writes back exactly the 17 keys it
    // read.
    EXPECT_EQ(change, bare);
    // A list key is required even though an empty list is allowed. Absence fails, while [] decodes
    // to an empty vector.
    testing::expectDecodingFailure<EnterpriseRegulatoryChange>(withoutKey(kChange, "industry_codes"),
                                                               KnowledgeKind::KeyNotFound, "industry_codes");
    EXPECT_TRUE(
        EnterpriseRegulatoryChange::decode(withKey(kChange, "industry_codes", nlohmann::json::array()))
            .industryCodes.empty());
}

// Each case compares a hand-built body's encoding with a literal. Optional members set to nullopt
// disappear from the output, while empty lists, empty strings and zero are still written.
TEST(EnterpriseLegalKnowledge, BodiesWriteTheirKeysAsTheirPartsCount)
{
    // Encodings are computed when the array is built, so each case holds a ready value for the
    // loop to compare.
    struct Case
    {
        const char *name;
        nlohmann::json encoded;
        nlohmann::json expected;
    };
    // Bodies are built by positional aggregate initialisation, so each value's place must follow
    // the member order that the expected keys imply.
    const Case cases[] = {
        {"subscription create without project",
         EnterpriseRegulatoryChangeSubscriptionCreate{
             "SUB-ENT", std::nullopt, {"SG"}, {"GENERAL"}, {"GENERAL"}, "enterprise"}
             .encode(),
         nlohmann::json::parse(R"({"subscription_reference": "SUB-ENT", "jurisdiction_codes": ["SG"],
             "topic_codes": ["GENERAL"], "industry_codes": ["GENERAL"], "applicability_scope": "enterprise"})")},
        {"update with empty lists",
         EnterpriseRegulatoryChangeSubscriptionUpdate{5, {}, {}, {}, "active"}.encode(),
         nlohmann::json::parse(R"({"expected_version": 5, "jurisdiction_codes": [], "topic_codes": [],
             "industry_codes": [], "status": "active"})")},
        {"remediation without due date",
         EnterpriseRegulatoryChangeRemediationCreate{2, std::nullopt, "key"}.encode(),
         nlohmann::json::parse(R"({"expected_version": 2, "criticality_candidate": "key"})")},
        {"remediation with due date",
         EnterpriseRegulatoryChangeRemediationCreate{2, "2025-09-30", "key"}.encode(), kRemediation},
        {"report create with empty lists",
         EnterpriseLegalKnowledgeReportCreate{
             "LKR-1", "monthly", "2025-05-01", "2025-05-01", "SG", "GENERAL", {}, "ab", {}, {}}
             .encode(),
         nlohmann::json::parse(R"({"report_reference": "LKR-1", "report_type": "monthly",
             "reporting_period_start": "2025-05-01", "reporting_period_end": "2025-05-01",
             "jurisdiction_code": "SG", "topic_code": "GENERAL", "regulatory_change_ids": [],
             "summary_snapshot_sha256": "ab", "citation_references": [], "evidence_references": []})")},
        {"citation quoting nothing",
         EnterpriseLegalKnowledgeReportCitation{"chg-4", "src-1", "v", "S-1", 0}.encode(),
         nlohmann::json::parse(R"({"regulatory_change_id": "chg-4", "source_catalog_entry_id": "src-1",
             "source_version": "v", "locator": "S-1", "quoted_char_count": 0})")},
        {"record create", EnterpriseLegalTrainingRecordCreate{"", "", "", ""}.encode(),
         nlohmann::json::parse(R"({"course_id": "", "record_reference": "", "learner_subject_sha256": "",
             "due_at": ""})")},
        {"evidence submit", EnterpriseLegalTrainingEvidenceSubmit{}.encode(),
         nlohmann::json::parse(R"({"expected_version": 0, "quiz_attempt_summary_sha256": "",
             "policy_acknowledgement_evidence_sha256": "", "completion_evidence_sha256": "",
             "evidence_references": []})")},
    };
    // SCOPED_TRACE tags any failing comparison with the case name, since all cases share one
    // EXPECT_EQ.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.encoded, c.expected);
    }
    // expected_version must come back as a JSON integer, not a floating-point number, after a
    // decode and encode round trip of the fixture.
    EXPECT_TRUE(EnterpriseLegalTrainingEvidenceSubmit::decode(kEvidenceSubmit)
                    .encode()
                    .at("expected_version")
                    .is_number_integer());
}

// Checks that null or absent optional keys read as nullopt and are not written back, and that
// required keys still fail with KeyNotFound when missing.
TEST(EnterpriseLegalKnowledge, RecordsReadAbsentOptionalsAndWriteNoneBack)
{
    // A null project_id on a subscription reads as nullopt, because the key is Opt there.
    EXPECT_EQ(EnterpriseRegulatoryChangeSubscription::decode(withKey(kSubscription, "project_id", nullptr))
                  .projectID,
              std::nullopt);
    const auto noObligation = EnterpriseRegulatoryChangeImpactCandidate::decode(
        withKey(kCandidate, "remediation_obligation_id", nullptr));
    EXPECT_EQ(noObligation.remediationObligationID, std::nullopt);
    // The same key name is Req on a candidate, so dropping it fails with KeyNotFound rather than
    // reading as nullopt.
    testing::expectDecodingFailure<EnterpriseRegulatoryChangeImpactCandidate>(
        withoutKey(kCandidate, "project_id"), KnowledgeKind::KeyNotFound, "project_id");

    // One optional key is set to null and another is removed, to cover both ways a pending record
    // can lack evidence.
    const nlohmann::json pending =
        withoutKey(withKey(kTrainingRecord, "quiz_attempt_summary_sha256", nullptr), "evidence_submitted_at");
    const auto record = EnterpriseLegalTrainingRecord::decode(pending);
    EXPECT_EQ(record.quizAttemptSummarySHA256, std::nullopt);
    EXPECT_EQ(record.evidenceSubmittedAt, std::nullopt);
    const nlohmann::json written = record.encode();
    // The sum of the two counts is 0 only if neither key was written back.
    EXPECT_EQ(written.count("quiz_attempt_summary_sha256") + written.count("evidence_submitted_at"), 0U);

    const auto course = EnterpriseLegalTrainingCourse::decode(
        withoutKey(withKey(kCourse, "regulatory_change_id", nullptr), "valid_from"));
    EXPECT_EQ(course.regulatoryChangeID, std::nullopt);
    EXPECT_EQ(course.validFrom, std::nullopt);
    // Only the altered keys become nullopt; valid_until keeps its fixture value.
    EXPECT_EQ(course.validUntil, "2025-12-31");
    // Missing actionable fails, because on a course it is a required boolean, not a flag with a
    // default.
    testing::expectDecodingFailure<EnterpriseLegalTrainingCourse>(withoutKey(kCourse, "actionable"),
                                                                  KnowledgeKind::KeyNotFound, "actionable");
}

// Checks that an event's identity is its event_hash, and that a list of events decodes in the
// given order with each previous_hash kept as read.
TEST(EnterpriseLegalKnowledge, EventsAreKnownByTheirHashAndCarryTheChainUnchecked)
{
    // An id key in the input is ignored. id() returns event_hash, the fixture's last digest.
    const auto event = EnterpriseLegalKnowledgeEvent::decode(withKey(kEvent, "id", "evt-1"));
    EXPECT_EQ(event.id(), "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb");
    // encode does not write id, so the identity lives only in event_hash.
    EXPECT_EQ(event.encode().count("id"), 0U);

    // Neither link holds: the first's previous hash is empty, the second's is not the first's hash.
    const nlohmann::json first = withKey(kEvent, "previous_hash", "");
    const nlohmann::json second = withKey(withKey(kEvent, "event_hash", "e2"), "previous_hash", "unrelated");
    // Decodes each array element in order without sorting or linking. That is why second, listed
    // before first, comes back at index 0, and neither broken previous_hash causes an error.
    const auto events = EnterpriseResponseDecoder<std::vector<EnterpriseLegalKnowledgeEvent>>::decode(
        nlohmann::json::array({second, first}));
    // ASSERT stops the test before the indexing below if the count is wrong.
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].id(), "e2");
    EXPECT_EQ(events[0].previousHash, "unrelated");
    EXPECT_EQ(events[1].previousHash, "");

    try {
        (void)EnterpriseResponseDecoder<std::vector<EnterpriseLegalKnowledgeEvent>>::decode(
            nlohmann::json::array({first, withKey(second, "resource_version", "4")}));
        // Reached only if decode returns instead of throwing, which marks the test failed.
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), KnowledgeKind::TypeMismatch);
        EXPECT_EQ(error.codingPath().str(), "[1].resource_version");
    }
}

} // namespace
} // namespace brannoway::legal_knowledge_test
