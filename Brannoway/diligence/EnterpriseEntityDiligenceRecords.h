#pragma once

#include "Brannoway/diligence/EnterpriseEntityDiligenceMarkers.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The records the due-diligence service answers with. They are decoded by shape alone: a
// required key present, non-null and of its JSON type, an optional one missing or null for
// absent, unknown keys ignored, and no content tested (digests, counts and timestamps are
// kept as sent; lists and the event chain are judged afterwards by
// EnterpriseEntityDiligenceContract). The boundary keys are required and read by their
// markers, so a record that exists keeps every boundary; its fixed values are offered by the
// members named after the keys. Records are never encoded: the client writes through the
// command bodies. Equality is over the stored fields (texts by canonical equivalence).

/// The four boundaries of what the register holds about a subject: no outside query, no
/// connected provider, no automated credit score, no automated adverse action. Read after the
/// other keys of the subject and of the snapshot.
struct EnterpriseEntityDiligenceSourceBoundaries
{
    EnterpriseEntityRequiredFalse externalQueryPerformedMarker;
    EnterpriseEntityRequiredNotConnected providerConnectionStateMarker;
    EnterpriseEntityRequiredNull automatedCreditScoreMarker;
    EnterpriseEntityRequiredFalse automatedAdverseActionMarker;

    [[nodiscard]] bool externalQueryPerformed() const { return false; }
    [[nodiscard]] std::string providerConnectionState() const { return "not_connected"; }
    [[nodiscard]] std::optional<std::int64_t> automatedCreditScore() const { return std::nullopt; }
    [[nodiscard]] bool automatedAdverseAction() const { return false; }

    static const codec::RecordSchema<EnterpriseEntityDiligenceSourceBoundaries> &schema();
};

/// A counterparty entered by hand into the register.
struct EnterpriseEntityDiligenceSubject : EnterpriseEntityDiligenceSourceBoundaries
{
    std::string id;
    std::string scopeType;
    std::string entityType;
    std::string legalName;
    std::string jurisdictionCode;
    std::string registrationIdentifierSHA256;
    std::string registrationIdentifierMasked;
    std::vector<std::string> aliases;
    std::int64_t snapshotCount = 0;
    std::int64_t currentSnapshotCount = 0;
    std::int64_t relationshipCount = 0;
    std::int64_t pendingCorrectionCount = 0;
    /// The service answered a write with what an earlier write of the same key recorded.
    bool idempotentReplay = false;
    std::string createdAt;
    std::string updatedAt;
    BRANNOWAY_DECODED_RECORD(EnterpriseEntityDiligenceSubject);
};

/// The lawful basis under which sources about a subject may be recorded, for a purpose and a
/// period. `version` is what a revocation carries back as its expected version.
struct EnterpriseEntityDiligenceAuthorization
{
    std::string id;
    std::string subjectID;
    std::string lawfulPurpose;
    std::string legalBasisCode;
    std::string purposeDescription;
    std::vector<std::string> allowedCategories;
    std::string authorizationEvidenceSHA256;
    std::string dataSubjectNoticeState;
    std::string validFrom;
    std::string expiresAt;
    std::string retentionUntil;
    std::string status;
    std::int64_t version = 0;
    bool isCurrentlyValid = false;
    std::optional<std::string> revocationReason;
    std::optional<std::string> revocationEvidenceSHA256;
    std::optional<std::string> revokedAt;
    bool idempotentReplay = false;
    std::string createdAt;
    EnterpriseEntityRequiredFalse externalQueryPerformedMarker;

    [[nodiscard]] bool externalQueryPerformed() const { return false; }

    BRANNOWAY_DECODED_RECORD(EnterpriseEntityDiligenceAuthorization);
};

/// A controlled snapshot of one source document about the subject, imported by hand under an
/// authorization.
struct EnterpriseEntityDiligenceSnapshot : EnterpriseEntityDiligenceSourceBoundaries
{
    std::string id;
    std::string subjectID;
    std::string authorizationID;
    std::string category;
    std::string sourceType;
    std::string sourcePublisher;
    std::string sourceReferenceSHA256;
    std::string sourceReceiptSHA256;
    std::string payloadSHA256;
    std::string capturedAt;
    std::optional<std::string> effectiveAt;
    std::string expiresAt;
    std::string verificationState;
    std::string provenanceNote;
    std::string disputeState;
    bool isCurrent = false;
    bool idempotentReplay = false;
    std::string createdAt;
    BRANNOWAY_DECODED_RECORD(EnterpriseEntityDiligenceSnapshot);
};

/// A relationship of the subject to another party, recorded by hand from a snapshot. The
/// other party is named by a subject of the register or by a reference digest.
struct EnterpriseEntityDiligenceRelationship
{
    std::string id;
    std::string subjectID;
    std::string authorizationID;
    std::string sourceSnapshotID;
    std::optional<std::string> relatedSubjectID;
    std::optional<std::string> relatedPartyReferenceSHA256;
    std::string relatedPartyDisplayName;
    std::string relationshipType;
    /// Hundredths of a per cent (10000 is the whole); absent where no share applies.
    std::optional<std::int64_t> ownershipBasisPoints;
    std::optional<std::string> validFrom;
    std::optional<std::string> validUntil;
    bool idempotentReplay = false;
    std::string createdAt;
    EnterpriseEntityRequiredFalse inferredBySystemMarker;

    [[nodiscard]] bool inferredBySystem() const { return false; }

    BRANNOWAY_DECODED_RECORD(EnterpriseEntityDiligenceRelationship);
};

/// A request to correct what a snapshot says, and its review. `status` is "pending_review"
/// while it awaits a decision; `version` is what a resolution carries back.
struct EnterpriseEntityDiligenceCorrection
{
    std::string id;
    std::string subjectID;
    std::string sourceSnapshotID;
    std::string reasonCategory;
    std::string statement;
    std::string evidenceSHA256;
    std::string status;
    std::int64_t version = 0;
    std::optional<std::string> resolutionNote;
    std::optional<std::string> resolutionEvidenceSHA256;
    std::optional<std::string> replacementSnapshotID;
    std::optional<std::string> resolvedAt;
    bool idempotentReplay = false;
    std::string createdAt;
    std::string updatedAt;
    EnterpriseEntityRequiredTrue historicalSnapshotPreservedMarker;

    [[nodiscard]] bool historicalSnapshotPreserved() const { return true; }

    BRANNOWAY_DECODED_RECORD(EnterpriseEntityDiligenceCorrection);
};

/// One entry of a subject's audit chain; its identity is its `sequence`. A single event is
/// taken as sent: a list of them is accepted only through
/// EnterpriseEntityDiligenceContract::validateEvents.
struct EnterpriseEntityDiligenceEvent
{
    std::int64_t sequence = 0;
    std::string action;
    std::string resourceType;
    std::string resourceID;
    std::int64_t resourceVersion = 0;
    std::string requestSHA256;
    std::string payloadSHA256;
    /// Absent for the first event of the chain.
    std::optional<std::string> previousEventSHA256;
    std::string eventSHA256;
    std::string createdAt;

    [[nodiscard]] std::int64_t id() const { return sequence; }

    BRANNOWAY_DECODED_RECORD(EnterpriseEntityDiligenceEvent);
};

} // namespace brannoway
