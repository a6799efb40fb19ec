/*
 * Holds fixed answers for two registers: a DPA record and a privacy receipt, then an artifact
 * version, a diff, a review of that diff and a diff receipt. The diff answers are tied by ids:
 * kDiff goes from av-1 to av-2, the id of kArtifact, whose previous_version_id is av-1, and
 * kReview names df-1. kDiff's to_manifest_sha256 equals kArtifact's manifest_sha256, and its
 * single item's node_key matches the artifact's only node. Wherever the keys appear, legal effect,
 * approval and publication are false and professional review is required.
 */
#pragma once

// Answers of the privacy governance and structured legal diff registers, written from their
// documentation, shared by the record tests and the tests of the store operations: each sets
// the keys a record of its kind carries, flags on the side the client accepts.

#include <nlohmann/json.hpp>

namespace brannoway::testing::privacydifffixtures {

/// A DPA as the service sends it: the common keys and the DPA's facts, nothing of the others.
inline const nlohmann::json kDPARecord = nlohmann::json::parse(R"({
    "id": "pg-1", "project_id": "proj-1", "agreement_reference": "DPA-2024-07",
    "processor_subject_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
    "agreement_version": "v1", "role_scope": "controller_to_processor", "data_categories": [],
    "processing_purposes": ["support"], "jurisdiction_codes": ["DE"],
    "subprocessor_manifest_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
    "security_terms_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
    "transfer_terms_sha256": "4444444444444444444444444444444444444444444444444444444444444444",
    "contract_snapshot_sha256": "5555555555555555555555555555555555555555555555555555555555555555",
    "effective_at": "2024-05-01T00:00:00Z",
    "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
    "policy_drift_detected": false, "status": "active", "professional_review_required": true,
    "version": 1, "created_at": "2024-05-01T08:00:00Z"})");

// Its counts stand on their own and are not derived from the records in this header;
// legal_effect_confirmed stays false.
inline const nlohmann::json kPrivacyReceipt = nlohmann::json::parse(R"({
    "project_id": "proj-1", "dpa_count": 2, "dsar_count": 5, "pia_count": 1,
    "snapshot_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
    "event_sequence": 88,
    "event_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
    "legal_effect_confirmed": false})");

// node_count is 1 to match the single entry of nodes; the node's locator names POL-7, the same
// value as artifact_reference.
inline const nlohmann::json kArtifact = nlohmann::json::parse(R"({
    "id": "av-2", "tenant_id": "tenant-1", "enterprise_workspace_id": "ws-1", "enterprise_id": "ent-1",
    "project_id": "proj-1", "artifact_reference": "POL-7", "artifact_kind": "policy",
    "version_label": "2024 revision",
    "source_snapshot_sha256": "5555555555555555555555555555555555555555555555555555555555555555",
    "normalization_profile": "legal-normalize-v1",
    "normalization_profile_sha256": "6666666666666666666666666666666666666666666666666666666666666666",
    "manifest_sha256": "7777777777777777777777777777777777777777777777777777777777777777",
    "nodes": [{"node_key": "sec-1", "ordinal": 1, "heading_path": ["1 Scope"], "semantic_role": "clause",
               "source_text_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
               "normalized_text_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
               "evidence_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
               "locator": {"kind": "document_page", "source_reference": "POL-7", "source_version": "2024.1",
                           "page_number": 1}}],
    "node_count": 1, "version": 2, "previous_version_id": "av-1", "professional_review_required": true,
    "artifact_approved": false, "artifact_published": false, "created_at": "2024-06-01T08:00:00Z"})");

// The item repeats the diff-level professional_review_required and legal_effect_confirmed, so both
// levels sit on the accepted side; item_count 1 matches its one item.
inline const nlohmann::json kDiff = nlohmann::json::parse(R"({
    "id": "df-1", "tenant_id": "tenant-1", "enterprise_workspace_id": "ws-1", "enterprise_id": "ent-1",
    "project_id": "proj-1", "artifact_reference": "POL-7", "artifact_kind": "playbook",
    "from_version_id": "av-1", "to_version_id": "av-2",
    "from_manifest_sha256": "9999999999999999999999999999999999999999999999999999999999999999",
    "to_manifest_sha256": "7777777777777777777777777777777777777777777777777777777777777777",
    "algorithm_version": "legal-structured-diff-v1",
    "items": [{"item_sha256": "8888888888888888888888888888888888888888888888888888888888888888",
               "node_key": "sec-1", "change_kind": "modified", "professional_review_required": true,
               "risk_candidate": "medium", "legal_effect_confirmed": false}],
    "item_count": 1, "diff_sha256": "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee",
    "status": "review_required", "professional_review_required": true, "legal_effect_confirmed": false,
    "auto_apply_performed": false, "created_at": "2024-06-02T08:00:00Z"})");

// highest_risk_candidate is medium, the risk_candidate of the one item in kDiff; no external
// review or remediation is completed.
inline const nlohmann::json kReview = nlohmann::json::parse(R"({
    "id": "rv-1", "project_id": "proj-1", "diff_id": "df-1", "review_reference": "REV-2024-01",
    "review_scope": "combined",
    "coverage_sha256": "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "highest_risk_candidate": "medium", "status": "candidate", "version": 1,
    "professional_review_required": true, "external_professional_review_completed": false,
    "legal_effect_confirmed": false, "remediation_completed": false})");

// A summary with counts only, plus the two digests, the false legal effect flag and generated_at.
inline const nlohmann::json kDiffReceipt = nlohmann::json::parse(R"({
    "project_id": "proj-1", "artifact_version_count": 6, "diff_count": 3, "review_version_count": 2,
    "event_count": 14, "snapshot_sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
    "last_event_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
    "legal_effect_confirmed": false, "generated_at": "2024-06-03T08:00:00Z"})");

} // namespace brannoway::testing::privacydifffixtures
