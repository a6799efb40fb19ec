/*
 * Checks that each file-delivery wire type decodes a full sample answer or body and encodes it
 * back, and that each type honours its key-rule table. The samples are assembled from shared
 * pieces. withClaimsCleared adds the eight processing flags as false, withKey and withoutKey
 * change single keys, and joined concatenates tables so that related types share rows. The first
 * test gives every type its sample and table through checkType. The later tests cover several
 * cases: unknown keys dropped on encode, absent versus null optionals, failure paths into nested
 * lists, the decision boundary, and event lists kept in the service's order.
 */
#include "Brannoway/globallegal/filedelivery/EnterpriseFileDelivery.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The helpers' own namespace keeps their names apart from other tests compiled in one unity batch.
namespace brannoway::file_delivery_test {
namespace {

using DeliveryKind = DecodingError::Kind;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;
using testing::registertables::checkType;
using testing::registertables::joined;
using testing::registertables::kAuditEventTable;

// Short names for the three rules the tables below use, so each row fits on one line.
constexpr KeyRule Req = KeyRule::Required;
constexpr KeyRule Opt = KeyRule::Optional;
constexpr KeyRule Flag = KeyRule::Flag;

// One answer or body per type that sets every key of its table (flags false, lists not empty),
// and the table as the type's documentation gives it.

const nlohmann::json kProviderEvidence = nlohmann::json::parse(R"({
    "evidence_kind": "format_validation", "provider_reference_code": "FMT-CHECK",
    "provider_version_code": "V1", "provider_result_code": "evidence_received",
    "input_artifact_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "result_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "evidence_sha256": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "source_url": "https://provider.example.test/evidence/fmt-1", "occurred_at": "2025-05-02T08:00:00Z"})");
// These seven keys are shared by full provider evidence and by its metadata form, so a change here
// reaches both tables.
const std::vector<KeyExpectation> kEvidenceFactsTable = {
    {"evidence_kind", Req},        {"provider_reference_code", Req}, {"provider_version_code", Req},
    {"provider_result_code", Req}, {"input_artifact_sha256", Req},   {"result_snapshot_sha256", Req},
    {"evidence_sha256", Req},
};
// Seven facts plus source_url and occurred_at give nine keys, the count the link test expects from
// a full evidence encode.
const std::vector<KeyExpectation> kProviderEvidenceTable =
    joined({kEvidenceFactsTable, {{"source_url", Req}, {"occurred_at", Req}}});

// Eight keys, with no source_url. Stored records (import record, job, grant) embed this form in
// evidence_references, while request bodies embed the full kProviderEvidence.
const nlohmann::json kEvidenceMetadata = withoutKey(kProviderEvidence, "source_url");
const std::vector<KeyExpectation> kEvidenceMetadataTable =
    joined({kEvidenceFactsTable, {{"occurred_at", Req}}});

// id, enterprise_id and project_id open the table of every stored record below.
const std::vector<KeyExpectation> kOwnerTable = {{"id", Req}, {"enterprise_id", Req}, {"project_id", Req}};
// withClaimsCleared walks this same table, so a row added here is set false in every record sample
// and is checked in every record table that joins it.
const std::vector<KeyExpectation> kProcessingFlags = {
    {"virus_scan_clean", Flag},
    {"ocr_completed", Flag},
    {"machine_translation_completed", Flag},
    {"human_translation_completed", Flag},
    {"legal_review_completed", Flag},
    {"delivery_approved", Flag},
    {"external_delivery_completed", Flag},
    {"receipt_confirmed", Flag},
};
// Closes the import record, job, package and grant tables; the finding table uses only version and
// created_at instead.
const std::vector<KeyExpectation> kVersionAndTimes = {
    {"version", Req}, {"created_at", Req}, {"updated_at", Req}};

/// The eight processing flags, all false.
nlohmann::json withClaimsCleared(nlohmann::json json)
{
    // operator[] inserts a missing flag or overwrites an existing one, so the sample always ends
    // with all eight flags set to false.
    for (const KeyExpectation &row : kProcessingFlags)
        json[row.key] = false;
    return json;
}

// Six keys, the count the bodies test checks for the import create encode.
const nlohmann::json kImportCreate = nlohmann::json::parse(R"({
    "import_reference": "IMP-2025-07", "source_evidence_id": "ev-42", "declared_file_format": "pdf",
    "document_category": "report",
    "source_file_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "classification_code": "confidential"})");
const std::vector<KeyExpectation> kImportCreateTable = {
    {"import_reference", Req},  {"source_evidence_id", Req}, {"declared_file_format", Req},
    {"document_category", Req}, {"source_file_sha256", Req}, {"classification_code", Req},
};

// expected_version 4 matches kImportRecord's version, and the list holds one full evidence with
// its source_url.
const nlohmann::json kImportEvidence = {{"expected_version", 4},
                                        {"evidence_references", nlohmann::json::array({kProviderEvidence})}};
const std::vector<KeyExpectation> kImportEvidenceTable = {{"expected_version", Req},
                                                          {"evidence_references", Req}};

// 17 parsed keys, plus 8 cleared flags, plus evidence_references make 26. That is the count the
// import record test expects after unknown keys are dropped.
const nlohmann::json kImportRecord =
    withKey(withClaimsCleared(nlohmann::json::parse(R"({
    "id": "fir-1", "enterprise_id": "ent-1", "project_id": "proj-1", "import_reference": "IMP-2025-07",
    "source_evidence_id": "ev-42", "source_object_type": "evidence", "declared_file_format": "pdf",
    "document_category": "report",
    "source_file_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "source_integrity_status_snapshot": "verified", "source_object_updated_at_snapshot": "2025-05-01T07:00:00Z",
    "classification_code": "confidential", "status": "evidence_received", "source_format_verified": false,
    "version": 4, "created_at": "2025-05-01T07:30:00Z", "updated_at": "2025-05-02T08:05:00Z"})")),
            "evidence_references", nlohmann::json::array({kEvidenceMetadata}));
// Three owner rows, twelve record rows, eight flags and three version/time rows also total 26.
// source_format_verified is a Flag outside kProcessingFlags, so the parsed JSON sets it to false
// itself.
const std::vector<KeyExpectation> kImportRecordTable = joined({
    kOwnerTable,
    {{"import_reference", Req},
     {"source_evidence_id", Req},
     {"source_object_type", Req},
     {"declared_file_format", Req},
     {"document_category", Req},
     {"source_file_sha256", Req},
     {"source_integrity_status_snapshot", Req},
     {"source_object_updated_at_snapshot", Req},
     {"classification_code", Req},
     {"evidence_references", Req},
     {"status", Req},
     {"source_format_verified", Flag}},
    kProcessingFlags,
    kVersionAndTimes,
});

// file_import_record_id and expected_file_version 4 point at kImportRecord and its version.
const nlohmann::json kJobCreate = nlohmann::json::parse(R"({
    "job_reference": "TRJ-9", "file_import_record_id": "fir-1", "expected_file_version": 4,
    "source_language_code": "ZH", "target_language_code": "EN", "translation_mode_candidate": "hybrid"})");
const std::vector<KeyExpectation> kJobCreateTable = {
    {"job_reference", Req},        {"file_import_record_id", Req}, {"expected_file_version", Req},
    {"source_language_code", Req}, {"target_language_code", Req},  {"translation_mode_candidate", Req},
};

// The result body lists full provider evidence, unlike the job record, which holds metadata.
const nlohmann::json kJobResult = withKey(nlohmann::json::parse(R"({
    "expected_version": 2,
    "translated_artifact_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "paragraph_alignment_manifest_sha256": "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6",
    "terminology_report_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4",
    "source_segment_count": 312, "target_segment_count": 309})"),
                                          "evidence_references", nlohmann::json::array({kProviderEvidence}));
const std::vector<KeyExpectation> kJobResultTable = {
    {"expected_version", Req},
    {"translated_artifact_sha256", Req},
    {"paragraph_alignment_manifest_sha256", Req},
    {"terminology_report_sha256", Req},
    {"source_segment_count", Req},
    {"target_segment_count", Req},
    {"evidence_references", Req},
};

// These five keys are Opt in kJobTable; the jobs test erases exactly these to get a job as the
// service answers before any result.
const char *const kJobOptionals[] = {"paragraph_alignment_manifest_sha256", "terminology_report_sha256",
                                     "translated_artifact_sha256", "source_segment_count",
                                     "target_segment_count"};

// Version 3 is what kFindingCreate's expected_translation_version and kFinding's
// translation_version_snapshot refer to, and source_file_version_snapshot 4 is the import record's
// version.
const nlohmann::json kJob = withKey(withClaimsCleared(nlohmann::json::parse(R"({
    "id": "trj-3", "enterprise_id": "ent-1", "project_id": "proj-1", "file_import_record_id": "fir-1",
    "job_reference": "TRJ-9", "source_language_code": "ZH", "target_language_code": "EN",
    "translation_mode_candidate": "hybrid",
    "source_file_sha256_snapshot": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "source_file_version_snapshot": 4,
    "paragraph_alignment_manifest_sha256": "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6",
    "terminology_report_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4",
    "translated_artifact_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "source_segment_count": 312, "target_segment_count": 309, "status": "provider_evidence_received",
    "version": 3, "created_at": "2025-05-03T09:00:00Z", "updated_at": "2025-05-06T16:20:00Z"})")),
                                    "evidence_references", nlohmann::json::array({kEvidenceMetadata}));
// The five result keys are Optional here, although the result body marks the same keys as
// Required.
const std::vector<KeyExpectation> kJobTable = joined({
    kOwnerTable,
    {{"file_import_record_id", Req},
     {"job_reference", Req},
     {"source_language_code", Req},
     {"target_language_code", Req},
     {"translation_mode_candidate", Req},
     {"source_file_sha256_snapshot", Req},
     {"source_file_version_snapshot", Req},
     {"paragraph_alignment_manifest_sha256", Opt},
     {"terminology_report_sha256", Opt},
     {"translated_artifact_sha256", Opt},
     {"source_segment_count", Opt},
     {"target_segment_count", Opt},
     {"evidence_references", Req},
     {"status", Req}},
    kProcessingFlags,
    kVersionAndTimes,
});

const nlohmann::json kFindingCreate = nlohmann::json::parse(R"({
    "expected_translation_version": 3, "finding_reference": "TF-1", "finding_category": "legal_term",
    "severity_candidate": "unassessed", "source_segment_reference_code": "SRC-14",
    "target_segment_reference_code": "TARGET-1",
    "finding_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb"})");
// Shared by the finding body and the finding record, so both list the same content keys.
const std::vector<KeyExpectation> kFindingContentTable = {
    {"finding_reference", Req},
    {"finding_category", Req},
    {"severity_candidate", Req},
    {"source_segment_reference_code", Req},
    {"target_segment_reference_code", Req},
    {"finding_snapshot_sha256", Req},
};
const std::vector<KeyExpectation> kFindingCreateTable =
    joined({{{"expected_translation_version", Req}}, kFindingContentTable});

// No updated_at, and its own resolved flag next to the eight cleared processing flags.
const nlohmann::json kFinding = withClaimsCleared(nlohmann::json::parse(R"({
    "id": "tf-8", "enterprise_id": "ent-1", "project_id": "proj-1", "translation_job_id": "trj-3",
    "finding_reference": "TF-1", "finding_category": "legal_term", "severity_candidate": "unassessed",
    "source_segment_reference_code": "SRC-14", "target_segment_reference_code": "TARGET-1",
    "finding_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "translation_version_snapshot": 3, "status": "open", "resolved": false, "version": 1,
    "created_at": "2025-05-06T17:00:00Z"})"));
// Ends with version and created_at only, since a finding carries no update time.
const std::vector<KeyExpectation> kFindingTable = joined({
    kOwnerTable,
    {{"translation_job_id", Req}},
    kFindingContentTable,
    {{"translation_version_snapshot", Req}, {"status", Req}, {"resolved", Flag}},
    kProcessingFlags,
    {{"version", Req}, {"created_at", Req}},
});

// The item points at import record fir-1, its version 4 and its source file digest.
const nlohmann::json kItem = nlohmann::json::parse(R"({
    "resource_type": "file_import_record", "resource_id": "fir-1", "expected_version": 4,
    "artifact_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"})");
const std::vector<KeyExpectation> kItemTable = {
    {"resource_type", Req}, {"resource_id", Req}, {"expected_version", Req}, {"artifact_sha256", Req}};

// Built with the initializer-list form so the item object can sit inside items directly.
const nlohmann::json kPackageCreate = {{"package_reference", "PKG-7"},
                                       {"package_type", "report"},
                                       {"package_label_code", "CONTROLLED"},
                                       {"items", nlohmann::json::array({kItem})}};
const std::vector<KeyExpectation> kPackageContentTable = {
    {"package_reference", Req}, {"package_type", Req}, {"package_label_code", Req}, {"items", Req}};

// The package record carries the create body's four keys next to its own, so merged joins the two
// samples.
const nlohmann::json kPackage = testing::registertables::merged(withClaimsCleared(nlohmann::json::parse(R"({
    "id": "pkg-2", "enterprise_id": "ent-1", "project_id": "proj-1",
    "manifest_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "status": "ready_for_grant", "version": 2, "created_at": "2025-05-07T10:00:00Z",
    "updated_at": "2025-05-07T10:05:00Z"})")),
                                                                kPackageCreate);
// The package content rows sit between the owner rows and the manifest digest and status.
const std::vector<KeyExpectation> kPackageTable = joined({
    kOwnerTable,
    kPackageContentTable,
    {{"manifest_sha256", Req}, {"status", Req}},
    kProcessingFlags,
    kVersionAndTimes,
});

// expected_package_version 2 matches kPackage's version.
const nlohmann::json kGrantCreate = nlohmann::json::parse(R"({
    "expected_package_version": 2, "grant_reference": "GR-3",
    "recipient_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "access_mode": "secure_link", "watermark_policy": "required", "download_permission": "view_only",
    "expires_at": "2025-05-14T10:00:00Z"})");
const std::vector<KeyExpectation> kGrantTermsTable = {
    {"grant_reference", Req},  {"recipient_subject_sha256", Req}, {"access_mode", Req},
    {"watermark_policy", Req}, {"download_permission", Req},      {"expires_at", Req},
};
const std::vector<KeyExpectation> kGrantCreateTable =
    joined({{{"expected_package_version", Req}}, kGrantTermsTable});

// expected_version 5 matches kGrant's version; revocation_reason_sha256 is the one Optional key of
// this body.
const nlohmann::json kGrantControl = {
    {"expected_version", 5},
    {"action", "revoke"},
    {"evidence_references", nlohmann::json::array({kProviderEvidence})},
    {"revocation_reason_sha256", "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4"}};
const std::vector<KeyExpectation> kGrantControlTable = {{"expected_version", Req},
                                                        {"action", Req},
                                                        {"evidence_references", Req},
                                                        {"revocation_reason_sha256", Opt}};

// A stored grant keeps its revocation digest as an optional key even while its status is active.
const nlohmann::json kGrant = withKey(withClaimsCleared(nlohmann::json::parse(R"({
    "id": "gr-5", "enterprise_id": "ent-1", "project_id": "proj-1", "delivery_package_id": "pkg-2",
    "grant_reference": "GR-3",
    "recipient_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "access_mode": "secure_link", "watermark_policy": "required", "download_permission": "view_only",
    "expires_at": "2025-05-14T10:00:00Z",
    "revocation_reason_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4",
    "status": "active", "version": 5, "created_at": "2025-05-07T10:10:00Z",
    "updated_at": "2025-05-08T11:00:00Z"})")),
                                      "evidence_references", nlohmann::json::array({kEvidenceMetadata}));
// Revocation digest is Opt here too, between the evidence list and the status.
const std::vector<KeyExpectation> kGrantTable = joined({
    kOwnerTable,
    {{"delivery_package_id", Req}},
    kGrantTermsTable,
    {{"evidence_references", Req}, {"revocation_reason_sha256", Opt}, {"status", Req}},
    kProcessingFlags,
    kVersionAndTimes,
});

// The event sample has no id key; its table is the shared audit event table.
const nlohmann::json kEvent = nlohmann::json::parse(R"({
    "resource_type": "delivery_grant", "resource_id": "gr-5", "resource_version": 5,
    "event_type": "grant_revoked",
    "actor_subject_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "snapshot_sha256": "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6",
    "previous_hash": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "event_hash": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "created_at": "2025-05-08T11:00:00Z"})");

// The package create body uses kPackageContentTable as is, since it holds exactly those four keys.
TEST(EnterpriseFileDelivery, EveryTypeReadsTheKeysOfItsTableAndWritesThemBack)
{
    checkType<EnterpriseFileDeliveryProviderEvidence>("provider evidence", kProviderEvidence,
                                                      kProviderEvidenceTable);
    checkType<EnterpriseFileDeliveryEvidenceMetadata>("evidence metadata", kEvidenceMetadata,
                                                      kEvidenceMetadataTable);
    checkType<EnterpriseFileImportRecordCreate>("import create", kImportCreate, kImportCreateTable);
    checkType<EnterpriseFileImportEvidenceSubmit>("import evidence", kImportEvidence, kImportEvidenceTable);
    checkType<EnterpriseFileImportRecord>("import record", kImportRecord, kImportRecordTable);
    checkType<EnterpriseTranslationJobCreate>("job create", kJobCreate, kJobCreateTable);
    checkType<EnterpriseTranslationProviderEvidenceSubmit>("job result", kJobResult, kJobResultTable);
    checkType<EnterpriseTranslationJob>("job", kJob, kJobTable);
    checkType<EnterpriseTerminologyFindingCreate>("finding create", kFindingCreate, kFindingCreateTable);
    checkType<EnterpriseTerminologyFinding>("finding", kFinding, kFindingTable);
    checkType<EnterpriseDeliveryPackageItem>("package item", kItem, kItemTable);
    checkType<EnterpriseDeliveryPackageCreate>("package create", kPackageCreate, kPackageContentTable);
    checkType<EnterpriseDeliveryPackage>("package", kPackage, kPackageTable);
    checkType<EnterpriseDeliveryGrantCreate>("grant create", kGrantCreate, kGrantCreateTable);
    checkType<EnterpriseDeliveryGrantControl>("grant control", kGrantControl, kGrantControlTable);
    checkType<EnterpriseDeliveryGrant>("grant", kGrant, kGrantTable);
    checkType<EnterpriseFileDeliveryEvent>("event", kEvent, kAuditEventTable);
}

TEST(EnterpriseFileDelivery, TheImportRecordHoldsWhatTheSourceCheckReads)
{
    // The fields read below are the ones the source check uses, each matching the literal in
    // kImportRecord.
    const auto record = EnterpriseFileImportRecord::decode(kImportRecord);
    EXPECT_EQ(record.id, "fir-1");
    EXPECT_EQ(record.enterpriseID, "ent-1");
    EXPECT_EQ(record.projectID, "proj-1");
    EXPECT_EQ(record.sourceEvidenceID, "ev-42");
    EXPECT_EQ(record.sourceObjectType, "evidence");
    EXPECT_EQ(record.declaredFileFormat, "pdf");
    EXPECT_EQ(record.sourceFileSHA256, "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
    EXPECT_EQ(record.version, 4);
    EXPECT_EQ(record.createdAt, "2025-05-01T07:30:00Z");
    EXPECT_EQ(record.updatedAt, "2025-05-02T08:05:00Z");
    EXPECT_EQ(record.sourceObjectUpdatedAtSnapshot, "2025-05-01T07:00:00Z");
    ASSERT_EQ(record.evidenceReferences.size(), 1U);
    EXPECT_EQ(record.evidenceReferences[0].evidenceKind, "format_validation");

    // An answer with keys the record does not know writes back exactly its 26.
    const nlohmann::json extended = withKey(withKey(kImportRecord, "source_url", "https://x.test"),
                                            "reviewer_note", {{"text", "ignored"}});
    // source_url and reviewer_note are unknown to the record; decode skips them and encode leaves
    // them out.
    const nlohmann::json written = EnterpriseFileImportRecord::decode(extended).encode();
    EXPECT_EQ(written.size(), 26U);
    EXPECT_EQ(written, kImportRecord);

    // An empty evidence list decodes to an empty vector rather than failing as a missing value.
    const auto bare = EnterpriseFileImportRecord::decode(
        withKey(kImportRecord, "evidence_references", nlohmann::json::array()));
    EXPECT_TRUE(bare.evidenceReferences.empty());
    // A fractional version is no integer.
    testing::expectDecodingFailure<EnterpriseFileImportRecord>(withKey(kImportRecord, "version", 2.5),
                                                               DeliveryKind::TypeMismatch, "version");
    // Evidence that breaks its shape fails the record at its place.
    nlohmann::json brokenEvidence = kImportRecord;
    // The nested metadata loses a required key; the error path names the list, the index and the
    // key.
    brokenEvidence["evidence_references"][0].erase("occurred_at");
    testing::expectDecodingFailure<EnterpriseFileImportRecord>(brokenEvidence, DeliveryKind::KeyNotFound,
                                                               "evidence_references[0].occurred_at");
}

TEST(EnterpriseFileDelivery, EvidenceCarriesItsLinkOnlyWhenSent)
{
    // Full evidence writes all nine keys.
    EXPECT_EQ(EnterpriseFileDeliveryProviderEvidence::decode(kProviderEvidence).encode().size(), 9U);
    // Metadata decoded from full evidence drops source_url, leaving eight keys equal to
    // kEvidenceMetadata.
    const auto metadata = EnterpriseFileDeliveryEvidenceMetadata::decode(kProviderEvidence);
    const nlohmann::json written = metadata.encode();
    EXPECT_EQ(written.size(), 8U);
    EXPECT_EQ(written.count("source_url"), 0U);
    EXPECT_EQ(written, kEvidenceMetadata);

    // Values are the screens' to check: empty texts, upper-case digests and a plain HTTP link
    // pass both ways unchanged.
    nlohmann::json loose = kProviderEvidence;
    loose["provider_reference_code"] = "";
    loose["provider_version_code"] = "";
    loose["evidence_sha256"] = "486EA46224D1BB4FB680F34F7C9AD96A8F24EC88BE73EA8E5A6C65260E9CB8A7";
    loose["source_url"] = "http://provider.example.test/evidence?id=1#top";
    loose["occurred_at"] = "yesterday";
    // The loose values survive decode and encode unchanged, for full evidence and for metadata,
    // which again drops only source_url.
    EXPECT_EQ(EnterpriseFileDeliveryProviderEvidence::decode(loose).encode(), loose);
    EXPECT_EQ(EnterpriseFileDeliveryEvidenceMetadata::decode(loose).encode(),
              withoutKey(loose, "source_url"));
}

TEST(EnterpriseFileDelivery, OnlyTheFlagsCrossTheDecisionBoundary)
{
    // Each flag alone crosses it (the key-rule tables above mark them); a status that sounds
    // final and a revocation digest do not.
    EXPECT_FALSE(EnterpriseFileImportRecord::decode(withKey(kImportRecord, "status", "delivered"))
                     .violatesDecisionBoundary());
    EXPECT_FALSE(
        EnterpriseTranslationJob::decode(withKey(kJob, "status", "completed")).violatesDecisionBoundary());
    EXPECT_FALSE(EnterpriseTerminologyFinding::decode(withKey(kFinding, "status", "resolved"))
                     .violatesDecisionBoundary());
    EXPECT_FALSE(EnterpriseDeliveryPackage::decode(withKey(kPackage, "status", "delivered"))
                     .violatesDecisionBoundary());
    // ASSERT first, so the boundary check below really covers a grant that holds a revocation
    // digest.
    const auto revoked = EnterpriseDeliveryGrant::decode(withKey(kGrant, "status", "revoked"));
    ASSERT_TRUE(revoked.revocationReasonSHA256.has_value());
    EXPECT_FALSE(revoked.violatesDecisionBoundary());
}

TEST(EnterpriseFileDelivery, BodiesWriteEveryKeyTheyHold)
{
    // Each case pairs an encode built in code with the JSON it must equal, under a name for
    // SCOPED_TRACE.
    struct Case
    {
        const char *name;
        nlohmann::json encoded;
        nlohmann::json expected;
    };
    // Aggregate initialisation follows the member order of the evidence type; the values repeat
    // kProviderEvidence key by key.
    const EnterpriseFileDeliveryProviderEvidence evidence{
        "format_validation",
        "FMT-CHECK",
        "V1",
        "evidence_received",
        "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
        "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
        "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
        "https://provider.example.test/evidence/fmt-1",
        "2025-05-02T08:00:00Z"};
    // Zero counts and empty lists are written out as values, not left out; only the nullopt reason
    // disappears.
    const Case cases[] = {
        {"import create",
         EnterpriseFileImportRecordCreate{"IMP-2025-07", "ev-42", "pdf", "report",
                                          "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                                          "confidential"}
             .encode(),
         kImportCreate},
        {"import evidence", EnterpriseFileImportEvidenceSubmit{4, {evidence}}.encode(), kImportEvidence},
        {"import evidence without items", EnterpriseFileImportEvidenceSubmit{4, {}}.encode(),
         nlohmann::json::parse(R"({"expected_version": 4, "evidence_references": []})")},
        {"job result counting nothing",
         EnterpriseTranslationProviderEvidenceSubmit{2, "a", "b", "c", 0, 0, {}}.encode(),
         nlohmann::json::parse(R"({"expected_version": 2, "translated_artifact_sha256": "a",
             "paragraph_alignment_manifest_sha256": "b", "terminology_report_sha256": "c",
             "source_segment_count": 0, "target_segment_count": 0, "evidence_references": []})")},
        {"package without items",
         EnterpriseDeliveryPackageCreate{"PKG-7", "report", "CONTROLLED", {}}.encode(),
         nlohmann::json::parse(R"({"package_reference": "PKG-7", "package_type": "report",
             "package_label_code": "CONTROLLED", "items": []})")},
        {"control without reason",
         EnterpriseDeliveryGrantControl{5, "submit_external_evidence", {evidence}, std::nullopt}.encode(),
         withKey(withoutKey(kGrantControl, "revocation_reason_sha256"), "action",
                 "submit_external_evidence")},
        {"control with reason",
         EnterpriseDeliveryGrantControl{
             5, "revoke", {evidence}, "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4"}
             .encode(),
         kGrantControl},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.encoded, c.expected);
    }
    // Key counts: import create 6, import evidence 2, control without reason 3 (reason left out),
    // control with reason 4.
    EXPECT_EQ(cases[0].encoded.size(), 6U);
    EXPECT_EQ(cases[1].encoded.size(), 2U);
    EXPECT_EQ(cases[5].encoded.size(), 3U);
    EXPECT_EQ(cases[6].encoded.size(), 4U);
}

TEST(EnterpriseFileDelivery, JobsAndFindingsReadWhatTheServiceHasSoFar)
{
    // Removing the five optional keys leaves a job as first created, before any result.
    nlohmann::json created = kJob;
    for (const char *key : kJobOptionals)
        created.erase(key);
    const auto job = EnterpriseTranslationJob::decode(created);
    EXPECT_EQ(job.paragraphAlignmentManifestSHA256, std::nullopt);
    EXPECT_EQ(job.terminologyReportSHA256, std::nullopt);
    EXPECT_EQ(job.translatedArtifactSHA256, std::nullopt);
    EXPECT_EQ(job.sourceSegmentCount, std::nullopt);
    EXPECT_EQ(job.targetSegmentCount, std::nullopt);
    // Absent optionals are left out on encode, so the result equals the trimmed input.
    EXPECT_EQ(job.encode(), created);
    // A JSON null for an optional count reads as nullopt, the same as an absent key.
    EXPECT_EQ(
        EnterpriseTranslationJob::decode(withKey(kJob, "source_segment_count", nullptr)).sourceSegmentCount,
        std::nullopt);
    // A count of zero is a value, written back.
    const auto zero = EnterpriseTranslationJob::decode(withKey(created, "target_segment_count", 0));
    EXPECT_EQ(zero.targetSegmentCount, 0);
    EXPECT_EQ(zero.encode().at("target_segment_count"), 0);

    // A finding has no update time: one sent is ignored, and never written.
    const auto finding =
        EnterpriseTerminologyFinding::decode(withKey(kFinding, "updated_at", "2025-05-07T00:00:00Z"));
    EXPECT_EQ(finding.encode(), kFinding);
}

TEST(EnterpriseFileDelivery, PackagesAndGrantsReadTheirItemsAndRevocation)
{
    // An empty items list is accepted and reads as an empty vector.
    const auto empty = EnterpriseDeliveryPackage::decode(withKey(kPackage, "items", nlohmann::json::array()));
    EXPECT_TRUE(empty.items.empty());
    nlohmann::json brokenItem = kPackage;
    // A broken item fails the whole package at items[0].artifact_sha256.
    brokenItem["items"][0].erase("artifact_sha256");
    testing::expectDecodingFailure<EnterpriseDeliveryPackage>(brokenItem, DeliveryKind::KeyNotFound,
                                                              "items[0].artifact_sha256");

    // A null revocation digest reads as nullopt and encodes by leaving the key out rather than
    // writing null.
    const auto active = EnterpriseDeliveryGrant::decode(withKey(kGrant, "revocation_reason_sha256", nullptr));
    EXPECT_EQ(active.revocationReasonSHA256, std::nullopt);
    EXPECT_EQ(active.encode(), withoutKey(kGrant, "revocation_reason_sha256"));
}

TEST(EnterpriseFileDelivery, EventsAreKnownByTheirHashAndCarryTheChainUnchecked)
{
    // The sent id is ignored: id() returns event_hash, and encode writes back kEvent without an id
    // key.
    const auto event = EnterpriseFileDeliveryEvent::decode(withKey(kEvent, "id", "evt-1"));
    EXPECT_EQ(event.id(), "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb");
    EXPECT_EQ(event.encode(), kEvent);

    // Neither link holds; the list keeps the service's order.
    const nlohmann::json first = withKey(kEvent, "previous_hash", "");
    // second names e2 as its hash and links to an unrelated value, and first links to an empty
    // string; neither link is checked.
    const nlohmann::json second = withKey(withKey(kEvent, "event_hash", "e2"), "previous_hash", "unrelated");
    using EventList = EnterpriseResponseDecoder<std::vector<EnterpriseFileDeliveryEvent>>;
    // Given as second then first, the list keeps that order on decode.
    const auto events = EventList::decode(nlohmann::json::array({second, first}));
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].id(), "e2");
    EXPECT_EQ(events[0].previousHash, "unrelated");
    EXPECT_EQ(events[1].previousHash, "");

    // Even the first event of a chain carries its previous hash as text; without it the list fails.
    using Outcome = testing::DecodeOutcome;
    // The lambda discards the decoded list so that only the thrown outcome is compared.
    const auto decodeList = [](const nlohmann::json &json) { (void)EventList::decode(json); };
    // A null previous_hash fails as ValueNotFound and a missing one as KeyNotFound, each at index
    // 1 of the list.
    testing::expectDecodeOutcome(decodeList,
                                 nlohmann::json::array({first, withKey(second, "previous_hash", nullptr)}),
                                 {Outcome::Kind::ValueNotFound, "[1].previous_hash"});
    testing::expectDecodeOutcome(decodeList,
                                 nlohmann::json::array({first, withoutKey(second, "previous_hash")}),
                                 {Outcome::Kind::KeyNotFound, "[1].previous_hash"});
}

} // namespace
} // namespace brannoway::file_delivery_test
