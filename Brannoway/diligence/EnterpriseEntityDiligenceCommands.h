#pragma once

#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The bodies of the seven due-diligence writes. A body is made only by its `make`, which
// takes the fields in the order the body sends them, tests every rule and throws
// `EnterpriseEntityDiligenceContractError::invalidCommand` with the body's one text at the
// first breach; so a body that exists is sound and nothing downstream tests it again. A body
// holds what it sends (trimmed where its rule trims, lists normalised as documented), is read
// only through its accessors and encodes to its keys, an absent optional left out, never null.
//
// Shared terms: characters are grapheme clusters; "non-empty" is measured untrimmed (spaces
// count); a digest is 64 characters of 0-9 and a-f; an instant is a text that
// EnterpriseEntityDiligenceContract::isISO8601 accepts; every confirmation must be true. Every
// text must be valid UTF-8 (a body is always sendable as JSON).

/// Registers a counterparty by hand. Sends the trimmed legal name; the masked identifier is
/// checked for its length only, aliases for their number only.
class EnterpriseEntitySubjectCreate
{
public:
    /// One of "company", "law_firm", "nonprofit", "government_body", "other_organization";
    /// a legal name of 2 to 200 characters once trimmed; a jurisdiction code of 2 to 32
    /// characters, upper-case first, every scalar upper-case, of a numeric type or "-"; a
    /// digest; 4 to 64 characters of masked identifier; at most 20 aliases.
    static EnterpriseEntitySubjectCreate make(std::string entityType, std::string legalName,
                                              std::string jurisdictionCode,
                                              std::string registrationIdentifierSHA256,
                                              std::string registrationIdentifierMasked,
                                              std::vector<std::string> aliases, bool confirmManualRecordOnly);

    [[nodiscard]] const std::string &entityType() const { return m_entityType; }
    [[nodiscard]] const std::string &legalName() const { return m_legalName; }
    [[nodiscard]] const std::string &jurisdictionCode() const { return m_jurisdictionCode; }
    [[nodiscard]] const std::string &registrationIdentifierSHA256() const
    {
        return m_registrationIdentifierSHA256;
    }
    [[nodiscard]] const std::string &registrationIdentifierMasked() const
    {
        return m_registrationIdentifierMasked;
    }
    [[nodiscard]] const std::vector<std::string> &aliases() const { return m_aliases; }
    [[nodiscard]] bool confirmManualRecordOnly() const { return m_confirmManualRecordOnly; }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseEntitySubjectCreate &other) const;
    static const codec::RecordSchema<EnterpriseEntitySubjectCreate> &schema();

private:
    EnterpriseEntitySubjectCreate() = default;

    std::string m_entityType;
    std::string m_legalName;
    std::string m_jurisdictionCode;
    std::string m_registrationIdentifierSHA256;
    std::string m_registrationIdentifierMasked;
    std::vector<std::string> m_aliases;
    bool m_confirmManualRecordOnly = false;
};

/// Registers the lawful basis of a query. Sends the trimmed description and the categories
/// without repeats (canonically equal texts are one category; the first given is kept),
/// sorted by Unicode scalar values. No order is set between the three instants.
class EnterpriseEntityAuthorizationCreate
{
public:
    /// A description that is not blank; at least one category; a digest; three instants.
    static EnterpriseEntityAuthorizationCreate
    make(std::string lawfulPurpose, std::string legalBasisCode, std::string purposeDescription,
         std::vector<std::string> allowedCategories, std::string authorizationEvidenceSHA256,
         std::string dataSubjectNoticeState, std::string validFrom, std::string expiresAt,
         std::string retentionUntil, bool confirmScopeAndMinimization);

    [[nodiscard]] const std::string &lawfulPurpose() const { return m_lawfulPurpose; }
    [[nodiscard]] const std::string &legalBasisCode() const { return m_legalBasisCode; }
    [[nodiscard]] const std::string &purposeDescription() const { return m_purposeDescription; }
    [[nodiscard]] const std::vector<std::string> &allowedCategories() const { return m_allowedCategories; }
    [[nodiscard]] const std::string &authorizationEvidenceSHA256() const
    {
        return m_authorizationEvidenceSHA256;
    }
    [[nodiscard]] const std::string &dataSubjectNoticeState() const { return m_dataSubjectNoticeState; }
    [[nodiscard]] const std::string &validFrom() const { return m_validFrom; }
    [[nodiscard]] const std::string &expiresAt() const { return m_expiresAt; }
    [[nodiscard]] const std::string &retentionUntil() const { return m_retentionUntil; }
    [[nodiscard]] bool confirmScopeAndMinimization() const { return m_confirmScopeAndMinimization; }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseEntityAuthorizationCreate &other) const;
    static const codec::RecordSchema<EnterpriseEntityAuthorizationCreate> &schema();

private:
    EnterpriseEntityAuthorizationCreate() = default;

    std::string m_lawfulPurpose;
    std::string m_legalBasisCode;
    std::string m_purposeDescription;
    std::vector<std::string> m_allowedCategories;
    std::string m_authorizationEvidenceSHA256;
    std::string m_dataSubjectNoticeState;
    std::string m_validFrom;
    std::string m_expiresAt;
    std::string m_retentionUntil;
    bool m_confirmScopeAndMinimization = false;
};

/// Revokes an authorization at the version the user saw. The reason is tested trimmed and
/// sent as given, surrounding spaces included.
class EnterpriseEntityAuthorizationRevoke
{
public:
    /// A version of at least 1; a reason of at least 2 characters once trimmed; a digest.
    static EnterpriseEntityAuthorizationRevoke make(std::int64_t expectedVersion,
                                                    std::string revocationReason,
                                                    std::string revocationEvidenceSHA256,
                                                    bool confirmNoExternalRevocationSideEffect);

    [[nodiscard]] std::int64_t expectedVersion() const { return m_expectedVersion; }
    [[nodiscard]] const std::string &revocationReason() const { return m_revocationReason; }
    [[nodiscard]] const std::string &revocationEvidenceSHA256() const { return m_revocationEvidenceSHA256; }
    [[nodiscard]] bool confirmNoExternalRevocationSideEffect() const
    {
        return m_confirmNoExternalRevocationSideEffect;
    }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseEntityAuthorizationRevoke &other) const;
    static const codec::RecordSchema<EnterpriseEntityAuthorizationRevoke> &schema();

private:
    EnterpriseEntityAuthorizationRevoke() = default;

    std::int64_t m_expectedVersion = 0;
    std::string m_revocationReason;
    std::string m_revocationEvidenceSHA256;
    bool m_confirmNoExternalRevocationSideEffect = false;
};

/// Records a snapshot imported from a controlled document. No order is set between the
/// instants.
class EnterpriseEntitySnapshotCreate
{
public:
    /// A non-empty authorization; a publisher of at least 2 characters; three digests;
    /// instants captured, effective (when given; "" is refused) and expiring; a provenance
    /// note of at least 8 characters.
    static EnterpriseEntitySnapshotCreate make(std::string authorizationID, std::string category,
                                               std::string sourceType, std::string sourcePublisher,
                                               std::string sourceReferenceSHA256,
                                               std::string sourceReceiptSHA256, std::string payloadSHA256,
                                               std::string capturedAt, std::optional<std::string> effectiveAt,
                                               std::string expiresAt, std::string verificationState,
                                               std::string provenanceNote, bool confirmDocumentImportOnly);

    [[nodiscard]] const std::string &authorizationID() const { return m_authorizationID; }
    [[nodiscard]] const std::string &category() const { return m_category; }
    [[nodiscard]] const std::string &sourceType() const { return m_sourceType; }
    [[nodiscard]] const std::string &sourcePublisher() const { return m_sourcePublisher; }
    [[nodiscard]] const std::string &sourceReferenceSHA256() const { return m_sourceReferenceSHA256; }
    [[nodiscard]] const std::string &sourceReceiptSHA256() const { return m_sourceReceiptSHA256; }
    [[nodiscard]] const std::string &payloadSHA256() const { return m_payloadSHA256; }
    [[nodiscard]] const std::string &capturedAt() const { return m_capturedAt; }
    [[nodiscard]] const std::optional<std::string> &effectiveAt() const { return m_effectiveAt; }
    [[nodiscard]] const std::string &expiresAt() const { return m_expiresAt; }
    [[nodiscard]] const std::string &verificationState() const { return m_verificationState; }
    [[nodiscard]] const std::string &provenanceNote() const { return m_provenanceNote; }
    [[nodiscard]] bool confirmDocumentImportOnly() const { return m_confirmDocumentImportOnly; }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseEntitySnapshotCreate &other) const;
    static const codec::RecordSchema<EnterpriseEntitySnapshotCreate> &schema();

private:
    EnterpriseEntitySnapshotCreate() = default;

    std::string m_authorizationID;
    std::string m_category;
    std::string m_sourceType;
    std::string m_sourcePublisher;
    std::string m_sourceReferenceSHA256;
    std::string m_sourceReceiptSHA256;
    std::string m_payloadSHA256;
    std::string m_capturedAt;
    std::optional<std::string> m_effectiveAt;
    std::string m_expiresAt;
    std::string m_verificationState;
    std::string m_provenanceNote;
    bool m_confirmDocumentImportOnly = false;
};

/// Records by hand a relationship of the subject to another party, named by exactly one of a
/// subject identifier (given when present and non-empty) and a reference (given when present
/// and a digest). The one not given is dropped, not refused, so the body sends one key of
/// the two. The share and the period are sent as given, untested.
class EnterpriseEntityRelationshipCreate
{
public:
    /// Non-empty authorization and snapshot identifiers; exactly one way of naming the party;
    /// a display name of at least 2 characters.
    static EnterpriseEntityRelationshipCreate
    make(std::string authorizationID, std::string sourceSnapshotID,
         std::optional<std::string> relatedSubjectID, std::optional<std::string> relatedPartyReferenceSHA256,
         std::string relatedPartyDisplayName, std::string relationshipType,
         std::optional<std::int64_t> ownershipBasisPoints, std::optional<std::string> validFrom,
         std::optional<std::string> validUntil, bool confirmNoInference);

    [[nodiscard]] const std::string &authorizationID() const { return m_authorizationID; }
    [[nodiscard]] const std::string &sourceSnapshotID() const { return m_sourceSnapshotID; }
    [[nodiscard]] const std::optional<std::string> &relatedSubjectID() const { return m_relatedSubjectID; }
    [[nodiscard]] const std::optional<std::string> &relatedPartyReferenceSHA256() const
    {
        return m_relatedPartyReferenceSHA256;
    }
    [[nodiscard]] const std::string &relatedPartyDisplayName() const { return m_relatedPartyDisplayName; }
    [[nodiscard]] const std::string &relationshipType() const { return m_relationshipType; }
    [[nodiscard]] const std::optional<std::int64_t> &ownershipBasisPoints() const
    {
        return m_ownershipBasisPoints;
    }
    [[nodiscard]] const std::optional<std::string> &validFrom() const { return m_validFrom; }
    [[nodiscard]] const std::optional<std::string> &validUntil() const { return m_validUntil; }
    [[nodiscard]] bool confirmNoInference() const { return m_confirmNoInference; }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseEntityRelationshipCreate &other) const;
    static const codec::RecordSchema<EnterpriseEntityRelationshipCreate> &schema();

private:
    EnterpriseEntityRelationshipCreate() = default;

    std::string m_authorizationID;
    std::string m_sourceSnapshotID;
    std::optional<std::string> m_relatedSubjectID;
    std::optional<std::string> m_relatedPartyReferenceSHA256;
    std::string m_relatedPartyDisplayName;
    std::string m_relationshipType;
    std::optional<std::int64_t> m_ownershipBasisPoints;
    std::optional<std::string> m_validFrom;
    std::optional<std::string> m_validUntil;
    bool m_confirmNoInference = false;
};

/// Asks for a correction of what a snapshot says, never overwriting it silently.
class EnterpriseEntityCorrectionCreate
{
public:
    /// A non-empty snapshot identifier; a statement of at least 8 characters; a digest.
    static EnterpriseEntityCorrectionCreate make(std::string sourceSnapshotID, std::string reasonCategory,
                                                 std::string statement, std::string evidenceSHA256,
                                                 bool confirmNoSilentOverwrite);

    [[nodiscard]] const std::string &sourceSnapshotID() const { return m_sourceSnapshotID; }
    [[nodiscard]] const std::string &reasonCategory() const { return m_reasonCategory; }
    [[nodiscard]] const std::string &statement() const { return m_statement; }
    [[nodiscard]] const std::string &evidenceSHA256() const { return m_evidenceSHA256; }
    [[nodiscard]] bool confirmNoSilentOverwrite() const { return m_confirmNoSilentOverwrite; }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseEntityCorrectionCreate &other) const;
    static const codec::RecordSchema<EnterpriseEntityCorrectionCreate> &schema();

private:
    EnterpriseEntityCorrectionCreate() = default;

    std::string m_sourceSnapshotID;
    std::string m_reasonCategory;
    std::string m_statement;
    std::string m_evidenceSHA256;
    bool m_confirmNoSilentOverwrite = false;
};

/// The review decision on a correction request at the version the user saw. Either decision
/// may name a replacement snapshot; an empty one is sent as no key.
class EnterpriseEntityCorrectionResolve
{
public:
    /// A version of at least 1; "accept" or "reject" as written; a note of at least 2
    /// characters; a digest.
    static EnterpriseEntityCorrectionResolve make(std::int64_t expectedVersion, std::string decision,
                                                  std::string resolutionNote,
                                                  std::string resolutionEvidenceSHA256,
                                                  std::optional<std::string> replacementSnapshotID,
                                                  bool confirmHistoricalSnapshotPreserved);

    [[nodiscard]] std::int64_t expectedVersion() const { return m_expectedVersion; }
    [[nodiscard]] const std::string &decision() const { return m_decision; }
    [[nodiscard]] const std::string &resolutionNote() const { return m_resolutionNote; }
    [[nodiscard]] const std::string &resolutionEvidenceSHA256() const { return m_resolutionEvidenceSHA256; }
    [[nodiscard]] const std::optional<std::string> &replacementSnapshotID() const
    {
        return m_replacementSnapshotID;
    }
    [[nodiscard]] bool confirmHistoricalSnapshotPreserved() const
    {
        return m_confirmHistoricalSnapshotPreserved;
    }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseEntityCorrectionResolve &other) const;
    static const codec::RecordSchema<EnterpriseEntityCorrectionResolve> &schema();

private:
    EnterpriseEntityCorrectionResolve() = default;

    std::int64_t m_expectedVersion = 0;
    std::string m_decision;
    std::string m_resolutionNote;
    std::string m_resolutionEvidenceSHA256;
    std::optional<std::string> m_replacementSnapshotID;
    bool m_confirmHistoricalSnapshotPreserved = false;
};

} // namespace brannoway
