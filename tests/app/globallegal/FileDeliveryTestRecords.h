/*
 * Provides hand-built JSON records of the file delivery contract for tests: an import record, a
 * translation job, a translation finding, a delivery package, a delivery grant and an event, plus
 * three digest constants. Every record except the event passes through withFlagsCleared, so it
 * carries all eight processing flags as false. The records link by ID and version. The job and the
 * package item point at fir-1 at version 4 with its source digest, the finding at trj-3 at version
 * 3, the grant at pkg-2 and the event at gr-5 at version 5, so tests can chain them.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// File delivery answers written by hand from the records' contract: one record of each kind,
// every boundary flag false.
namespace calderwick::filedeliverytest {

// kDigestA matches the grant's recipient_subject_sha256, kDigestB the package's manifest_sha256
// and kDigestC the event's previous_hash, so tests can compare against them by name.
inline const std::string kDigestA = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";
inline const std::string kDigestB = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";
inline const std::string kDigestC = "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7";

/// The eight processing flags, all false.
inline nlohmann::json withFlagsCleared(nlohmann::json record)
{
    // Assigning through operator[] adds any flag the parsed text lacks, so every record passed in
    // ends up with all eight keys.
    for (const char *flag :
         {"virus_scan_clean", "ocr_completed", "machine_translation_completed", "human_translation_completed",
          "legal_review_completed", "delivery_approved", "external_delivery_completed", "receipt_confirmed"})
        record[flag] = false;
    return record;
}

// Import fir-1 at version 4; its source_file_sha256 recurs in the job's snapshot and in the
// package item's artifact digest.
inline const nlohmann::json kImport = withFlagsCleared(nlohmann::json::parse(R"({
    "id": "fir-1", "enterprise_id": "ent-1", "project_id": "P", "import_reference": "IMP-2025-07",
    "source_evidence_id": "ev-42", "source_object_type": "evidence", "declared_file_format": "pdf",
    "document_category": "report",
    "source_file_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "source_integrity_status_snapshot": "verified", "source_object_updated_at_snapshot": "2025-05-01T07:00:00Z",
    "classification_code": "confidential", "evidence_references": [], "status": "registered",
    "source_format_verified": false, "version": 4, "created_at": "2025-05-01T07:30:00Z",
    "updated_at": "2025-05-02T08:05:00Z"})"));

// Job trj-3 snapshots fir-1 at the import's version 4 and digest; the finding refers to its
// version 3.
inline const nlohmann::json kJob = withFlagsCleared(nlohmann::json::parse(R"({
    "id": "trj-3", "enterprise_id": "ent-1", "project_id": "P", "file_import_record_id": "fir-1",
    "job_reference": "TRJ-9", "source_language_code": "ZH", "target_language_code": "EN",
    "translation_mode_candidate": "hybrid",
    "source_file_sha256_snapshot": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "source_file_version_snapshot": 4, "evidence_references": [], "status": "registered", "version": 3,
    "created_at": "2025-05-03T09:00:00Z", "updated_at": "2025-05-06T16:20:00Z"})"));

// Finding tf-8 on job trj-3, open and unresolved, with translation_version_snapshot equal to the
// job's version.
inline const nlohmann::json kFinding = withFlagsCleared(nlohmann::json::parse(R"({
    "id": "tf-8", "enterprise_id": "ent-1", "project_id": "P", "translation_job_id": "trj-3",
    "finding_reference": "TF-1", "finding_category": "legal_term", "severity_candidate": "unassessed",
    "source_segment_reference_code": "SRC-14", "target_segment_reference_code": "TARGET-1",
    "finding_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "translation_version_snapshot": 3, "status": "open", "resolved": false, "version": 1,
    "created_at": "2025-05-06T17:00:00Z"})"));

// Package pkg-2 lists one item, fir-1 at expected_version 4 with the import's digest as its
// artifact digest.
inline const nlohmann::json kPackage = withFlagsCleared(nlohmann::json::parse(R"({
    "id": "pkg-2", "enterprise_id": "ent-1", "project_id": "P", "package_reference": "PKG-7",
    "package_type": "report", "package_label_code": "CONTROLLED",
    "items": [{"resource_type": "file_import_record", "resource_id": "fir-1", "expected_version": 4,
               "artifact_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"}],
    "manifest_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "status": "ready_for_grant", "version": 2, "created_at": "2025-05-07T10:00:00Z",
    "updated_at": "2025-05-07T10:05:00Z"})"));

// Grant gr-5 on package pkg-2 at version 5; its recipient digest is kDigestA.
inline const nlohmann::json kGrant = withFlagsCleared(nlohmann::json::parse(R"({
    "id": "gr-5", "enterprise_id": "ent-1", "project_id": "P", "delivery_package_id": "pkg-2",
    "grant_reference": "GR-3",
    "recipient_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "access_mode": "secure_link", "watermark_policy": "required", "download_permission": "view_only",
    "expires_at": "2025-05-14T10:00:00Z", "evidence_references": [], "status": "active", "version": 5,
    "created_at": "2025-05-07T10:10:00Z", "updated_at": "2025-05-08T11:00:00Z"})"));

// The event is the one record left without processing flags; it records gr-5 at the grant's
// version 5, and its previous_hash is kDigestC.
inline const nlohmann::json kEvent = nlohmann::json::parse(R"({
    "resource_type": "delivery_grant", "resource_id": "gr-5", "resource_version": 5,
    "event_type": "grant_created",
    "actor_subject_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "snapshot_sha256": "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6",
    "previous_hash": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "event_hash": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "created_at": "2025-05-08T11:00:00Z"})");

} // namespace calderwick::filedeliverytest
