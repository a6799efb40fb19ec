#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The file-delivery family: file imports, translation jobs and their terminology findings,
// delivery packages and grants, and the audit events of these resources. The client carries
// metadata only (codes, counts, versions, HTTPS links and SHA-256 digests); every processing
// step happens outside and reaches the register as a provider's evidence. Plain records: every
// type encodes and decodes its keys (bodies and records alike), optional fields are left out
// when absent and read as absent when missing or null, unknown keys are ignored, and nothing is
// validated: the screens check input before building a body. A returned record whose flags
// claim that a processing, approval or delivery step happened still decodes; its
// `violatesDecisionBoundary()` is true.

/// One piece of a provider's evidence as the client sends it, with the link to it.
struct EnterpriseFileDeliveryProviderEvidence
{
    std::string evidenceKind;
    std::string providerReferenceCode;
    std::string providerVersionCode;
    std::string providerResultCode;
    std::string inputArtifactSHA256;
    std::string resultSnapshotSHA256;
    std::string evidenceSHA256;
    std::string sourceURL;
    std::string occurredAt;

    BRANNOWAY_RECORD(EnterpriseFileDeliveryProviderEvidence);
};

/// The same evidence as the service returns it: no link (a `source_url` is ignored).
struct EnterpriseFileDeliveryEvidenceMetadata
{
    std::string evidenceKind;
    std::string providerReferenceCode;
    std::string providerVersionCode;
    std::string providerResultCode;
    std::string inputArtifactSHA256;
    std::string resultSnapshotSHA256;
    std::string evidenceSHA256;
    std::string occurredAt;

    BRANNOWAY_RECORD(EnterpriseFileDeliveryEvidenceMetadata);
};

/// The eight claims of a record that a processing, approval or delivery step happened; each
/// must come back false.
struct EnterpriseFileDeliveryProcessingClaims
{
    bool virusScanClean = false;
    bool ocrCompleted = false;
    bool machineTranslationCompleted = false;
    bool humanTranslationCompleted = false;
    bool legalReviewCompleted = false;
    bool deliveryApproved = false;
    bool externalDeliveryCompleted = false;
    bool receiptConfirmed = false;
};

// File imports.

/// Registers one source file of a project; the project travels in the path.
struct EnterpriseFileImportRecordCreate
{
    std::string importReference;
    std::string sourceEvidenceID;
    std::string declaredFileFormat;
    std::string documentCategory;
    std::string sourceFileSHA256;
    std::string classificationCode;

    BRANNOWAY_RECORD(EnterpriseFileImportRecordCreate);
};

/// Adds provider evidence to a file import record (any number, none included).
struct EnterpriseFileImportEvidenceSubmit
{
    std::int64_t expectedVersion = 0;
    std::vector<EnterpriseFileDeliveryProviderEvidence> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseFileImportEvidenceSubmit);
};

/// A registered source file with the service's snapshot of its source object at import time.
/// It is also the source object of the due-diligence source check, which reads its identity,
/// owner, project, source evidence and object type, format, file digest and version, and its
/// three timestamps.
struct EnterpriseFileImportRecord : EnterpriseRegisterRecordOwner, EnterpriseFileDeliveryProcessingClaims
{
    std::string importReference;
    std::string sourceEvidenceID;
    std::string sourceObjectType;
    std::string declaredFileFormat;
    std::string documentCategory;
    std::string sourceFileSHA256;
    std::string sourceIntegrityStatusSnapshot;
    std::string sourceObjectUpdatedAtSnapshot;
    std::string classificationCode;
    std::vector<EnterpriseFileDeliveryEvidenceMetadata> evidenceReferences;
    std::string status;
    bool sourceFormatVerified = false;
    /// Sent back as `expected_version` (evidence), `expected_file_version` (translation job) and
    /// a package item's `expected_version`.
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True when any of the nine flags is true.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseFileImportRecord);
};

// Translation jobs and terminology findings.

/// Registers the translation of a file import record at the version the user saw.
struct EnterpriseTranslationJobCreate
{
    std::string jobReference;
    std::string fileImportRecordID;
    std::int64_t expectedFileVersion = 0;
    std::string sourceLanguageCode;
    std::string targetLanguageCode;
    std::string translationModeCandidate;

    BRANNOWAY_RECORD(EnterpriseTranslationJobCreate);
};

/// The provider's result of a job; both counts are always written, zero included.
struct EnterpriseTranslationProviderEvidenceSubmit
{
    std::int64_t expectedVersion = 0;
    std::string translatedArtifactSHA256;
    std::string paragraphAlignmentManifestSHA256;
    std::string terminologyReportSHA256;
    std::int64_t sourceSegmentCount = 0;
    std::int64_t targetSegmentCount = 0;
    std::vector<EnterpriseFileDeliveryProviderEvidence> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseTranslationProviderEvidenceSubmit);
};

/// A job; the provider result's three digests and two counts are absent until the service has
/// them.
struct EnterpriseTranslationJob : EnterpriseRegisterRecordOwner, EnterpriseFileDeliveryProcessingClaims
{
    std::string fileImportRecordID;
    std::string jobReference;
    std::string sourceLanguageCode;
    std::string targetLanguageCode;
    std::string translationModeCandidate;
    std::string sourceFileSHA256Snapshot;
    std::int64_t sourceFileVersionSnapshot = 0;
    std::optional<std::string> paragraphAlignmentManifestSHA256;
    std::optional<std::string> terminologyReportSHA256;
    std::optional<std::string> translatedArtifactSHA256;
    std::optional<std::int64_t> sourceSegmentCount;
    std::optional<std::int64_t> targetSegmentCount;
    std::vector<EnterpriseFileDeliveryEvidenceMetadata> evidenceReferences;
    std::string status;
    /// Sent back as `expected_version` (result) and `expected_translation_version` (finding).
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True when any of the eight flags is true.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseTranslationJob);
};

/// Registers a terminology issue against the job version the user saw.
struct EnterpriseTerminologyFindingCreate
{
    std::int64_t expectedTranslationVersion = 0;
    std::string findingReference;
    std::string findingCategory;
    std::string severityCandidate;
    std::string sourceSegmentReferenceCode;
    std::string targetSegmentReferenceCode;
    std::string findingSnapshotSHA256;

    BRANNOWAY_RECORD(EnterpriseTerminologyFindingCreate);
};

/// A finding has no `updated_at`.
struct EnterpriseTerminologyFinding : EnterpriseRegisterRecordOwner, EnterpriseFileDeliveryProcessingClaims
{
    std::string translationJobID;
    std::string findingReference;
    std::string findingCategory;
    std::string severityCandidate;
    std::string sourceSegmentReferenceCode;
    std::string targetSegmentReferenceCode;
    std::string findingSnapshotSHA256;
    std::int64_t translationVersionSnapshot = 0;
    std::string status;
    bool resolved = false;
    std::int64_t version = 0;
    std::string createdAt;

    /// True when `resolved` or any of the eight processing flags is true.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseTerminologyFinding);
};

// Delivery packages and grants.

/// One packaged resource at the version the user saw, with the digest of its artifact.
struct EnterpriseDeliveryPackageItem
{
    std::string resourceType;
    std::string resourceID;
    std::int64_t expectedVersion = 0;
    std::string artifactSHA256;

    BRANNOWAY_RECORD(EnterpriseDeliveryPackageItem);
};

struct EnterpriseDeliveryPackageCreate
{
    std::string packageReference;
    std::string packageType;
    std::string packageLabelCode;
    std::vector<EnterpriseDeliveryPackageItem> items;

    BRANNOWAY_RECORD(EnterpriseDeliveryPackageCreate);
};

/// A package with the manifest digest the service computed.
struct EnterpriseDeliveryPackage : EnterpriseRegisterRecordOwner, EnterpriseFileDeliveryProcessingClaims
{
    std::string packageReference;
    std::string packageType;
    std::string packageLabelCode;
    std::vector<EnterpriseDeliveryPackageItem> items;
    std::string manifestSHA256;
    std::string status;
    /// Sent back as a grant create's `expected_package_version`.
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True when any of the eight flags is true.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseDeliveryPackage);
};

/// Gives one recipient, known by the digest of its subject, access to a package.
struct EnterpriseDeliveryGrantCreate
{
    std::int64_t expectedPackageVersion = 0;
    std::string grantReference;
    std::string recipientSubjectSHA256;
    std::string accessMode;
    std::string watermarkPolicy;
    std::string downloadPermission;
    std::string expiresAt;

    BRANNOWAY_RECORD(EnterpriseDeliveryGrantCreate);
};

/// Records what happened to a grant: the outside delivery result, or its revocation with the
/// digest of the reason (left out when absent).
struct EnterpriseDeliveryGrantControl
{
    std::int64_t expectedVersion = 0;
    std::string action;
    std::vector<EnterpriseFileDeliveryProviderEvidence> evidenceReferences;
    std::optional<std::string> revocationReasonSHA256;

    BRANNOWAY_RECORD(EnterpriseDeliveryGrantControl);
};

struct EnterpriseDeliveryGrant : EnterpriseRegisterRecordOwner, EnterpriseFileDeliveryProcessingClaims
{
    std::string deliveryPackageID;
    std::string grantReference;
    std::string recipientSubjectSHA256;
    std::string accessMode;
    std::string watermarkPolicy;
    std::string downloadPermission;
    std::string expiresAt;
    std::vector<EnterpriseFileDeliveryEvidenceMetadata> evidenceReferences;
    /// Present once revoked.
    std::optional<std::string> revocationReasonSHA256;
    std::string status;
    /// Sent back as a control's `expected_version`.
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True when any of the eight flags is true; the revocation digest and status play no part.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseDeliveryGrant);
};

/// An audit event of a file-delivery resource.
using EnterpriseFileDeliveryEvent = EnterpriseRegisterAuditEvent<>;

} // namespace brannoway
