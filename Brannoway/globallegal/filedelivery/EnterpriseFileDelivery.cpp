/*
 * Maps each file-delivery body and record to its JSON keys through schemas built from required,
 * optional and flag rows, and answers the boundary check of the five flag-carrying records from
 * those same schemas. Row groups that several types share are built once in delivery_rows as
 * templates over the target type R and spliced into each RecordSchema, so a key is spelled in one
 * place. A record's schema starts with the owner rows from registerrows, then its own terms, then
 * the processing claims and the version and times. violatesDecisionBoundary asks the record's
 * schema whether any of its flag rows reads true.
 */
#include "EnterpriseFileDelivery.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

namespace delivery_rows {

// Rows that several types of the family carry alike, written once and placed in each table.

/// What a provider's evidence says, sent and returned alike; the link and the time follow.
template <typename R> FieldRows<R> evidenceFacts()
{
    // Seven keys shared by the sent and the returned evidence; each definition appends its own
    // tail. Sent evidence adds source_url, returned metadata adds only occurred_at, so metadata
    // has no row for a returned source_url.
    return FieldRows<R>{
        required("evidence_kind", &R::evidenceKind),
        required("provider_reference_code", &R::providerReferenceCode),
        required("provider_version_code", &R::providerVersionCode),
        required("provider_result_code", &R::providerResultCode),
        required("input_artifact_sha256", &R::inputArtifactSHA256),
        required("result_snapshot_sha256", &R::resultSnapshotSHA256),
        required("evidence_sha256", &R::evidenceSHA256),
    };
}

/// The eight claims that a processing, approval or delivery step happened.
template <typename R> FieldRows<R> processingClaims()
{
    // The template argument is spelled out because these members live in the
    // EnterpriseFileDeliveryProcessingClaims base, so &R::virusScanClean has the base's
    // member-pointer type and would not deduce R. Members declared in R itself, such as
    // sourceFormatVerified, use the deducing form.
    return FieldRows<R>{
        flag<R>("virus_scan_clean", &R::virusScanClean),
        flag<R>("ocr_completed", &R::ocrCompleted),
        flag<R>("machine_translation_completed", &R::machineTranslationCompleted),
        flag<R>("human_translation_completed", &R::humanTranslationCompleted),
        flag<R>("legal_review_completed", &R::legalReviewCompleted),
        flag<R>("delivery_approved", &R::deliveryApproved),
        flag<R>("external_delivery_completed", &R::externalDeliveryCompleted),
        flag<R>("receipt_confirmed", &R::receiptConfirmed),
    };
}

/// A record's version and times.
template <typename R> FieldRows<R> versionAndTimes()
{
    // The terminology finding has no updated_at, so it lists version and created_at by hand
    // instead of using this group.
    return FieldRows<R>{
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

/// A job's languages and mode, sent by its create body and returned in the job.
template <typename R> FieldRows<R> translationTerms()
{
    return FieldRows<R>{
        required("source_language_code", &R::sourceLanguageCode),
        required("target_language_code", &R::targetLanguageCode),
        required("translation_mode_candidate", &R::translationModeCandidate),
    };
}

/// A finding's content, sent by its create body and returned in the finding.
template <typename R> FieldRows<R> findingContent()
{
    // The create body puts expected_translation_version before these keys; the finding puts
    // translation_job_id before them and the version snapshot after.
    return FieldRows<R>{
        required("finding_reference", &R::findingReference),
        required("finding_category", &R::findingCategory),
        required("severity_candidate", &R::severityCandidate),
        required("source_segment_reference_code", &R::sourceSegmentReferenceCode),
        required("target_segment_reference_code", &R::targetSegmentReferenceCode),
        required("finding_snapshot_sha256", &R::findingSnapshotSHA256),
    };
}

/// A package's content, sent by its create body and returned in the package.
template <typename R> FieldRows<R> packageContent()
{
    // Each element of items is an EnterpriseDeliveryPackageItem, whose keys are set by its own
    // definition below.
    return FieldRows<R>{
        required("package_reference", &R::packageReference),
        required("package_type", &R::packageType),
        required("package_label_code", &R::packageLabelCode),
        required("items", &R::items),
    };
}

/// A grant's terms, sent by its create body and returned in the grant.
template <typename R> FieldRows<R> grantTerms()
{
    return FieldRows<R>{
        required("grant_reference", &R::grantReference),
        required("recipient_subject_sha256", &R::recipientSubjectSHA256),
        required("access_mode", &R::accessMode),
        required("watermark_policy", &R::watermarkPolicy),
        required("download_permission", &R::downloadPermission),
        required("expires_at", &R::expiresAt),
    };
}

} // namespace delivery_rows

// Evidence.

BRANNOWAY_RECORD_DEFINITION(EnterpriseFileDeliveryProviderEvidence)
{
    // All nine keys are required; only this sent form carries source_url.
    return RecordSchema<R>{
        delivery_rows::evidenceFacts<R>(),
        required("source_url", &R::sourceURL),
        required("occurred_at", &R::occurredAt),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseFileDeliveryEvidenceMetadata)
{
    return RecordSchema<R>{
        delivery_rows::evidenceFacts<R>(),
        required("occurred_at", &R::occurredAt),
    };
}

// File imports.

BRANNOWAY_RECORD_DEFINITION(EnterpriseFileImportRecordCreate)
{
    // No project key: the project travels in the path, and the record gets it through the owner
    // rows.
    return RecordSchema<R>{
        required("import_reference", &R::importReference),
        required("source_evidence_id", &R::sourceEvidenceID),
        required("declared_file_format", &R::declaredFileFormat),
        required("document_category", &R::documentCategory),
        required("source_file_sha256", &R::sourceFileSHA256),
        required("classification_code", &R::classificationCode),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseFileImportEvidenceSubmit)
{
    // expected_version is the import record's version as last seen; evidence_references is
    // required even when the list is empty.
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("evidence_references", &R::evidenceReferences),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseFileImportRecord)
{
    // source_format_verified is a flag row of its own, so this record's boundary check covers nine
    // flags: the eight processing claims and this one.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        required("import_reference", &R::importReference),
        required("source_evidence_id", &R::sourceEvidenceID),
        required("source_object_type", &R::sourceObjectType),
        required("declared_file_format", &R::declaredFileFormat),
        required("document_category", &R::documentCategory),
        required("source_file_sha256", &R::sourceFileSHA256),
        required("source_integrity_status_snapshot", &R::sourceIntegrityStatusSnapshot),
        required("source_object_updated_at_snapshot", &R::sourceObjectUpdatedAtSnapshot),
        required("classification_code", &R::classificationCode),
        required("evidence_references", &R::evidenceReferences),
        required("status", &R::status),
        flag("source_format_verified", &R::sourceFormatVerified),
        delivery_rows::processingClaims<R>(),
        delivery_rows::versionAndTimes<R>(),
    };
}

// Translation jobs and terminology findings.

BRANNOWAY_RECORD_DEFINITION(EnterpriseTranslationJobCreate)
{
    // expected_file_version carries the version of the file import record named by
    // file_import_record_id.
    return RecordSchema<R>{
        required("job_reference", &R::jobReference),
        required("file_import_record_id", &R::fileImportRecordID),
        required("expected_file_version", &R::expectedFileVersion),
        delivery_rows::translationTerms<R>(),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTranslationProviderEvidenceSubmit)
{
    // Both segment counts are required rows, so a zero count is still written.
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("translated_artifact_sha256", &R::translatedArtifactSHA256),
        required("paragraph_alignment_manifest_sha256", &R::paragraphAlignmentManifestSHA256),
        required("terminology_report_sha256", &R::terminologyReportSHA256),
        required("source_segment_count", &R::sourceSegmentCount),
        required("target_segment_count", &R::targetSegmentCount),
        required("evidence_references", &R::evidenceReferences),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTranslationJob)
{
    // The five provider-result rows are optional, so a job decodes before its result exists;
    // sourceSegmentCount stays empty rather than zero until the service returns it.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        required("file_import_record_id", &R::fileImportRecordID),
        required("job_reference", &R::jobReference),
        delivery_rows::translationTerms<R>(),
        required("source_file_sha256_snapshot", &R::sourceFileSHA256Snapshot),
        required("source_file_version_snapshot", &R::sourceFileVersionSnapshot),
        optional("paragraph_alignment_manifest_sha256", &R::paragraphAlignmentManifestSHA256),
        optional("terminology_report_sha256", &R::terminologyReportSHA256),
        optional("translated_artifact_sha256", &R::translatedArtifactSHA256),
        optional("source_segment_count", &R::sourceSegmentCount),
        optional("target_segment_count", &R::targetSegmentCount),
        required("evidence_references", &R::evidenceReferences),
        required("status", &R::status),
        delivery_rows::processingClaims<R>(),
        delivery_rows::versionAndTimes<R>(),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTerminologyFindingCreate)
{
    // expected_translation_version is the job's version, so the finding is tied to the translation
    // the user reviewed.
    return RecordSchema<R>{
        required("expected_translation_version", &R::expectedTranslationVersion),
        delivery_rows::findingContent<R>(),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTerminologyFinding)
{
    // resolved is declared with flag, so a finding with resolved true and every processing claim
    // false still reports a boundary violation.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        required("translation_job_id", &R::translationJobID),
        delivery_rows::findingContent<R>(),
        required("translation_version_snapshot", &R::translationVersionSnapshot),
        required("status", &R::status),
        flag("resolved", &R::resolved),
        delivery_rows::processingClaims<R>(),
        required("version", &R::version),
        required("created_at", &R::createdAt),
    };
}

// Delivery packages and grants.

BRANNOWAY_RECORD_DEFINITION(EnterpriseDeliveryPackageItem)
{
    // expected_version is the packaged resource's version; for a file import record it is that
    // record's version field.
    return RecordSchema<R>{
        required("resource_type", &R::resourceType),
        required("resource_id", &R::resourceID),
        required("expected_version", &R::expectedVersion),
        required("artifact_sha256", &R::artifactSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDeliveryPackageCreate)
{
    // The create body is the shared package content alone; manifest_sha256 appears only in the
    // returned package.
    return RecordSchema<R>{delivery_rows::packageContent<R>()};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDeliveryPackage)
{
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        delivery_rows::packageContent<R>(),
        required("manifest_sha256", &R::manifestSHA256),
        required("status", &R::status),
        delivery_rows::processingClaims<R>(),
        delivery_rows::versionAndTimes<R>(),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDeliveryGrantCreate)
{
    // expected_package_version is the package record's version as last seen.
    return RecordSchema<R>{
        required("expected_package_version", &R::expectedPackageVersion),
        delivery_rows::grantTerms<R>(),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDeliveryGrantControl)
{
    // revocation_reason_sha256 is optional, so a control without a revocation leaves the key out.
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("action", &R::action),
        required("evidence_references", &R::evidenceReferences),
        optional("revocation_reason_sha256", &R::revocationReasonSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDeliveryGrant)
{
    // The revocation digest is an optional row, not a flag, so revoking a grant does not change
    // its boundary check.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        required("delivery_package_id", &R::deliveryPackageID),
        delivery_rows::grantTerms<R>(),
        required("evidence_references", &R::evidenceReferences),
        optional("revocation_reason_sha256", &R::revocationReasonSHA256),
        required("status", &R::status),
        delivery_rows::processingClaims<R>(),
        delivery_rows::versionAndTimes<R>(),
    };
}

// The boundary rule of the records that carry flags.

bool EnterpriseFileImportRecord::violatesDecisionBoundary() const
{
    // anyFlag walks this type's own schema, so the check covers exactly the flag rows listed
    // above. An import record with every claim false but source_format_verified true gives true.
    return schema().anyFlag(*this);
}

bool EnterpriseTranslationJob::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

bool EnterpriseTerminologyFinding::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

bool EnterpriseDeliveryPackage::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

bool EnterpriseDeliveryGrant::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

} // namespace brannoway
