/*
 * Defines the decoding tables for the register's records. Each entry pairs a wire key with the
 * member it fills, as required or optional. The subject and snapshot tables end with `inherited`
 * over the boundaries table, so their four boundary markers are read after their own keys.
 * Authorization, relationship and correction instead list their single marker key directly, and
 * the event table has none. Each marker is a required entry, so a missing boundary key fails as a
 * missing key before the marker ever judges a value.
 */
#include "EnterpriseEntityDiligenceRecords.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

// The boundaries get only a schema, not a decoded-record definition. They are reached through
// `schema()` by the two records that derive from them.
BRANNOWAY_RECORD_SCHEMA(EnterpriseEntityDiligenceSourceBoundaries)
{
    // Each marker member is filled through the marker's own decode, so an entry such as
    // "automated_credit_score" accepts only null, while the entry being required makes the key
    // itself mandatory.
    return RecordSchema<R>{
        required("external_query_performed", &R::externalQueryPerformedMarker),
        required("provider_connection_state", &R::providerConnectionStateMarker),
        required("automated_credit_score", &R::automatedCreditScoreMarker),
        required("automated_adverse_action", &R::automatedAdverseActionMarker),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseEntityDiligenceSubject)
{
    // Four count fields and `aliases` are required with no content rule here, so a negative count
    // or an empty alias list decodes. The inherited boundary entries come last in the table.
    return RecordSchema<R>{
        required("id", &R::id),
        required("scope_type", &R::scopeType),
        required("entity_type", &R::entityType),
        required("legal_name", &R::legalName),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("registration_identifier_sha256", &R::registrationIdentifierSHA256),
        required("registration_identifier_masked", &R::registrationIdentifierMasked),
        required("aliases", &R::aliases),
        required("snapshot_count", &R::snapshotCount),
        required("current_snapshot_count", &R::currentSnapshotCount),
        required("relationship_count", &R::relationshipCount),
        required("pending_correction_count", &R::pendingCorrectionCount),
        required("idempotent_replay", &R::idempotentReplay),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
        inherited<R>(EnterpriseEntityDiligenceSourceBoundaries::schema()),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseEntityDiligenceAuthorization)
{
    // Only the external-query boundary appears here, not all four. The three revocation fields are
    // optional, and nothing in this table ties whether they are present to `status`.
    return RecordSchema<R>{
        required("id", &R::id),
        required("subject_id", &R::subjectID),
        required("lawful_purpose", &R::lawfulPurpose),
        required("legal_basis_code", &R::legalBasisCode),
        required("purpose_description", &R::purposeDescription),
        required("allowed_categories", &R::allowedCategories),
        required("authorization_evidence_sha256", &R::authorizationEvidenceSHA256),
        required("data_subject_notice_state", &R::dataSubjectNoticeState),
        required("valid_from", &R::validFrom),
        required("expires_at", &R::expiresAt),
        required("retention_until", &R::retentionUntil),
        required("status", &R::status),
        required("version", &R::version),
        required("is_currently_valid", &R::isCurrentlyValid),
        optional("revocation_reason", &R::revocationReason),
        optional("revocation_evidence_sha256", &R::revocationEvidenceSHA256),
        optional("revoked_at", &R::revokedAt),
        required("idempotent_replay", &R::idempotentReplay),
        required("created_at", &R::createdAt),
        required("external_query_performed", &R::externalQueryPerformedMarker),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseEntityDiligenceSnapshot)
{
    // `effective_at` is the only optional key. The boundary keys come from the inherited table, so
    // a snapshot fails to decode whenever any one of its four boundaries is missing or wrong.
    return RecordSchema<R>{
        required("id", &R::id),
        required("subject_id", &R::subjectID),
        required("authorization_id", &R::authorizationID),
        required("category", &R::category),
        required("source_type", &R::sourceType),
        required("source_publisher", &R::sourcePublisher),
        required("source_reference_sha256", &R::sourceReferenceSHA256),
        required("source_receipt_sha256", &R::sourceReceiptSHA256),
        required("payload_sha256", &R::payloadSHA256),
        required("captured_at", &R::capturedAt),
        optional("effective_at", &R::effectiveAt),
        required("expires_at", &R::expiresAt),
        required("verification_state", &R::verificationState),
        required("provenance_note", &R::provenanceNote),
        required("dispute_state", &R::disputeState),
        required("is_current", &R::isCurrent),
        required("idempotent_replay", &R::idempotentReplay),
        required("created_at", &R::createdAt),
        inherited<R>(EnterpriseEntityDiligenceSourceBoundaries::schema()),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseEntityDiligenceRelationship)
{
    // Both ways of naming the other party are optional, and this table requires neither of them,
    // so a relationship with neither decodes. `ownership_basis_points` is an optional integer with
    // no range check.
    return RecordSchema<R>{
        required("id", &R::id),
        required("subject_id", &R::subjectID),
        required("authorization_id", &R::authorizationID),
        required("source_snapshot_id", &R::sourceSnapshotID),
        optional("related_subject_id", &R::relatedSubjectID),
        optional("related_party_reference_sha256", &R::relatedPartyReferenceSHA256),
        required("related_party_display_name", &R::relatedPartyDisplayName),
        required("relationship_type", &R::relationshipType),
        optional("ownership_basis_points", &R::ownershipBasisPoints),
        optional("valid_from", &R::validFrom),
        optional("valid_until", &R::validUntil),
        required("idempotent_replay", &R::idempotentReplay),
        required("created_at", &R::createdAt),
        required("inferred_by_system", &R::inferredBySystemMarker),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseEntityDiligenceCorrection)
{
    // The four resolution fields are optional whatever `status` says. The preserved-snapshot key
    // is required and decodes only from `true`.
    return RecordSchema<R>{
        required("id", &R::id),
        required("subject_id", &R::subjectID),
        required("source_snapshot_id", &R::sourceSnapshotID),
        required("reason_category", &R::reasonCategory),
        required("statement", &R::statement),
        required("evidence_sha256", &R::evidenceSHA256),
        required("status", &R::status),
        required("version", &R::version),
        optional("resolution_note", &R::resolutionNote),
        optional("resolution_evidence_sha256", &R::resolutionEvidenceSHA256),
        optional("replacement_snapshot_id", &R::replacementSnapshotID),
        optional("resolved_at", &R::resolvedAt),
        required("idempotent_replay", &R::idempotentReplay),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
        required("historical_snapshot_preserved", &R::historicalSnapshotPreservedMarker),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseEntityDiligenceEvent)
{
    // `previous_event_sha256` is optional so that the first event can decode; no link between
    // events is checked in this table.
    return RecordSchema<R>{
        required("sequence", &R::sequence),
        required("action", &R::action),
        required("resource_type", &R::resourceType),
        required("resource_id", &R::resourceID),
        required("resource_version", &R::resourceVersion),
        required("request_sha256", &R::requestSHA256),
        required("payload_sha256", &R::payloadSHA256),
        optional("previous_event_sha256", &R::previousEventSHA256),
        required("event_sha256", &R::eventSHA256),
        required("created_at", &R::createdAt),
    };
}

} // namespace brannoway
