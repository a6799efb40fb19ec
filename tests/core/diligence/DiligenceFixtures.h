/*
 * Builds fixed JSON answers for the diligence tests, one builder per record kind. Each call
 * returns a new nlohmann::json value, so a test can patch its own copy without changing what later
 * calls return. Every digest field is filled by diligenceDigest with its own repeated character,
 * so a digest that ends up in the wrong field shows as a mismatch. The records point at each other
 * by id: all of them name subject-1, and the snapshot, relationship and correction name
 * authorization-1 or snapshot-1. The event builder takes its sequence and both digests as
 * arguments, so a caller can build a linked chain of any length.
 */
#pragma once

#include "tests/support/RecordTestSupport.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brannoway::testing {

// Clean answers of the due-diligence service: every key of the record set, optional ones
// with a value, boundaries at their fixed values.

/// A digest of 64 copies of `c`.
inline std::string diligenceDigest(char c)
{
    // 64 characters is the length of a hex SHA-256 digest. With c in 0-9 or a-f the result is
    // valid lower-case hex, for example diligenceDigest('a') is 64 'a' characters. Any other c
    // gives a string of the right length that is not hex.
    return std::string(64, c);
}

inline nlohmann::json subjectJson()
{
    // automated_credit_score is written as an explicit JSON null instead of being left out, so the
    // key is present in the answer. current_snapshot_count (2) is not above snapshot_count (3).
    return {{"id", "subject-1"},
            {"scope_type", "enterprise"},
            {"entity_type", "company"},
            {"legal_name", "上海示例有限公司"},
            {"jurisdiction_code", "CN-SH"},
            {"registration_identifier_sha256", diligenceDigest('a')},
            {"registration_identifier_masked", "9131****0001"},
            {"aliases", {"示例", "Example"}},
            {"snapshot_count", 3},
            {"current_snapshot_count", 2},
            {"relationship_count", 1},
            {"pending_correction_count", 0},
            {"idempotent_replay", false},
            {"created_at", "2026-03-01T08:00:00Z"},
            {"updated_at", "2026-03-02T08:00:00Z"},
            {"external_query_performed", false},
            {"provider_connection_state", "not_connected"},
            {"automated_credit_score", nullptr},
            {"automated_adverse_action", false}};
}

inline nlohmann::json authorizationJson()
{
    // status revoked goes with is_currently_valid false and with a filled revocation reason,
    // evidence digest and revocation time. version 2 is the same expected_version that
    // RevokeArguments sends by default in the commands test.
    return {{"id", "authorization-1"},
            {"subject_id", "subject-1"},
            {"lawful_purpose", "counterparty_due_diligence"},
            {"legal_basis_code", "contract_necessity"},
            {"purpose_description", "签约前核验"},
            {"allowed_categories", {"corporate_registry", "litigation"}},
            {"authorization_evidence_sha256", diligenceDigest('b')},
            {"data_subject_notice_state", "notified"},
            {"valid_from", "2026-03-01T00:00:00Z"},
            {"expires_at", "2026-09-01T00:00:00Z"},
            {"retention_until", "2027-03-01T00:00:00Z"},
            {"status", "revoked"},
            {"version", 2},
            {"is_currently_valid", false},
            {"revocation_reason", "项目终止"},
            {"revocation_evidence_sha256", diligenceDigest('c')},
            {"revoked_at", "2026-04-01T00:00:00Z"},
            {"idempotent_replay", false},
            {"created_at", "2026-03-01T08:00:00Z"},
            {"external_query_performed", false}};
}

inline nlohmann::json snapshotJson()
{
    // The reference, receipt and payload digests use 'd', 'e' and 'f', the same values as the
    // SnapshotArguments defaults in the commands test, so a request and its answer carry matching
    // digests.
    return {{"id", "snapshot-1"},
            {"subject_id", "subject-1"},
            {"authorization_id", "authorization-1"},
            {"category", "corporate_registry"},
            {"source_type", "official_register_extract"},
            {"source_publisher", "市场监管部门"},
            {"source_reference_sha256", diligenceDigest('d')},
            {"source_receipt_sha256", diligenceDigest('e')},
            {"payload_sha256", diligenceDigest('f')},
            {"captured_at", "2026-03-03T08:00:00Z"},
            {"effective_at", "2026-03-01T00:00:00Z"},
            {"expires_at", "2026-06-01T00:00:00Z"},
            {"verification_state", "verified"},
            {"provenance_note", "客户提供的登记摘录扫描件"},
            {"dispute_state", "none"},
            {"is_current", true},
            {"idempotent_replay", false},
            {"created_at", "2026-03-03T08:00:00Z"},
            {"external_query_performed", false},
            {"provider_connection_state", "not_connected"},
            {"automated_credit_score", nullptr},
            {"automated_adverse_action", false}};
}

inline nlohmann::json relationshipJson()
{
    // ownership_basis_points 2550 is 25.50 percent, at 100 basis points per percent. This is the
    // only record here whose idempotent_replay is true, so it gives the tests one answer that
    // reports a replay.
    return {{"id", "relationship-1"},
            {"subject_id", "subject-1"},
            {"authorization_id", "authorization-1"},
            {"source_snapshot_id", "snapshot-1"},
            {"related_subject_id", "subject-2"},
            {"related_party_reference_sha256", diligenceDigest('0')},
            {"related_party_display_name", "示例控股"},
            {"relationship_type", "shareholder"},
            {"ownership_basis_points", 2550},
            {"valid_from", "2020-01-01T00:00:00Z"},
            {"valid_until", "2030-01-01T00:00:00Z"},
            {"idempotent_replay", true},
            {"created_at", "2026-03-04T08:00:00Z"},
            {"inferred_by_system", false}};
}

inline nlohmann::json correctionJson()
{
    // Status accepted comes with replacement_snapshot_id snapshot-2 and
    // historical_snapshot_preserved true. version 3 is the expected_version that ResolveArguments
    // sends by default in the commands test.
    return {{"id", "correction-1"},
            {"subject_id", "subject-1"},
            {"source_snapshot_id", "snapshot-1"},
            {"reason_category", "inaccurate"},
            {"statement", "登记地址已于二月变更。"},
            {"evidence_sha256", diligenceDigest('1')},
            {"status", "accepted"},
            {"version", 3},
            {"resolution_note", "已核实"},
            {"resolution_evidence_sha256", diligenceDigest('2')},
            {"replacement_snapshot_id", "snapshot-2"},
            {"resolved_at", "2026-03-05T08:00:00Z"},
            {"idempotent_replay", false},
            {"created_at", "2026-03-04T08:00:00Z"},
            {"updated_at", "2026-03-05T08:00:00Z"},
            {"historical_snapshot_preserved", true}};
}

/// An event at `sequence` whose own digest is 64 copies of `own`, linked to `previous`.
inline nlohmann::json eventJson(std::int64_t sequence, char own, const std::string &previous)
{
    // Only the sequence and the two event digests change between calls. To link events, pass the
    // previous event's own digest as previous: eventJson(2, '6', diligenceDigest('5')) follows an
    // event made with own '5'.
    return {{"sequence", sequence},
            {"action", "subject.created"},
            {"resource_type", "subject"},
            {"resource_id", "subject-1"},
            {"resource_version", 1},
            {"request_sha256", diligenceDigest('3')},
            {"payload_sha256", diligenceDigest('4')},
            {"previous_event_sha256", previous},
            {"event_sha256", diligenceDigest(own)},
            {"created_at", "2026-03-01T08:00:00Z"}};
}

} // namespace brannoway::testing
