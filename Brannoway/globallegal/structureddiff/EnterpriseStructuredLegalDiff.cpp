/*
 * Builds the key-by-key schemas that map each structured legal diff record's wire keys to its
 * members, and holds the decision boundary tests of the records that have one. Two row helpers,
 * ownership and artifactTerms, are spliced into several schemas so that records carrying the same
 * keys read them one way. Each boundary test reads only decoded booleans and returns at the first
 * one that crosses.
 */
#include "EnterpriseStructuredLegalDiff.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

namespace structureddiffrows {

/// Whose record it is: the identifiers every version and diff carries first.
template <typename R> FieldRows<R> ownership()
{
    // Every row names R explicitly. In the version and diff records these members are declared in
    // EnterpriseStructuredArtifactOwnership, so &R::id has the base's member-pointer type and
    // would otherwise bind the row to the base instead of R.
    return FieldRows<R>{
        required<R>("id", &R::id),
        optional<R>("tenant_id", &R::tenantID),
        optional<R>("enterprise_workspace_id", &R::enterpriseWorkspaceID),
        optional<R>("enterprise_id", &R::enterpriseID),
        required<R>("project_id", &R::projectID),
    };
}

/// What a version is, as its body sends it and its record gives it back.
template <typename R> FieldRows<R> artifactTerms()
{
    // Only the first two rows name R, because in the version record those members live in the
    // ownership base. The other four are declared on both the create body and the record, so their
    // pointers already carry R.
    return FieldRows<R>{
        required<R>("artifact_reference", &R::artifactReference),
        required<R>("artifact_kind", &R::artifactKind),
        required("version_label", &R::versionLabel),
        required("source_snapshot_sha256", &R::sourceSnapshotSHA256),
        required("normalization_profile", &R::normalizationProfile),
        required("normalization_profile_sha256", &R::normalizationProfileSHA256),
    };
}

} // namespace structureddiffrows

// Artifacts.

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredSourceLocator)
{
    // kind, source_reference and source_version must be present; every coordinate after them is
    // optional, so a locator giving only a page decodes with the rest empty.
    return RecordSchema<R>{
        required("kind", &R::kind),
        required("source_reference", &R::sourceReference),
        required("source_version", &R::sourceVersion),
        optional("page_number", &R::pageNumber),
        optional("table_reference", &R::tableReference),
        optional("sheet_name", &R::sheetName),
        optional("cell_reference", &R::cellReference),
        optional("record_type", &R::recordType),
        optional("record_id", &R::recordID),
        optional("field_name", &R::fieldName),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredLegalNode)
{
    // locator is required, so a node without one fails to decode, while locator_sha256 may be
    // absent beside a present locator.
    return RecordSchema<R>{
        required("node_key", &R::nodeKey),
        required("ordinal", &R::ordinal),
        required("heading_path", &R::headingPath),
        required("semantic_role", &R::semanticRole),
        required("source_text_sha256", &R::sourceTextSHA256),
        required("normalized_text_sha256", &R::normalizedTextSHA256),
        required("evidence_sha256", &R::evidenceSHA256),
        required("locator", &R::locator),
        optional("locator_sha256", &R::locatorSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredArtifactCreate)
{
    // The version record splices the same artifact terms, so a key renamed in that helper changes
    // both this body and the record.
    return RecordSchema<R>{
        structureddiffrows::artifactTerms<R>(),
        required("nodes", &R::nodes),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredArtifactNextVersion)
{
    // embedded takes no key name, so the create rows sit at the top level beside expected_version,
    // and any row added to the create schema reaches this body too.
    return RecordSchema<R>{
        embedded(&R::artifact, EnterpriseStructuredArtifactCreate::schema()),
        required("expected_version", &R::expectedVersion),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredArtifactRecord)
{
    // professional_review_required is required, not a flag row. A version without it therefore
    // fails to decode instead of reaching the boundary test with its default false.
    return RecordSchema<R>{
        structureddiffrows::ownership<R>(),
        structureddiffrows::artifactTerms<R>(),
        required("manifest_sha256", &R::manifestSHA256),
        required("nodes", &R::nodes),
        required("node_count", &R::nodeCount),
        required("version", &R::version),
        optional("previous_version_id", &R::previousVersionID),
        required("professional_review_required", &R::professionalReviewRequired),
        flag("artifact_approved", &R::artifactApproved),
        flag("artifact_published", &R::artifactPublished),
        required("created_at", &R::createdAt),
    };
}

// The boundary tests below read a required review as the first condition: its absence is the
// claim, so no flag count can stand for them.

bool EnterpriseStructuredArtifactRecord::violatesDecisionBoundary() const
{
    // For example, a version with review required, not approved but published passes the first two
    // checks and returns true at the last one.
    if (!professionalReviewRequired)
        return true;
    if (artifactApproved)
        return true;
    return artifactPublished;
}

// Diffs.

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredDiffCreate)
{
    return RecordSchema<R>{
        required("from_version_id", &R::fromVersionID),
        required("to_version_id", &R::toVersionID),
        required("algorithm_version", &R::algorithmVersion),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredDiffItem)
{
    // Every before and after value is optional, so either side of an item may be wholly absent;
    // the item's legal_effect_confirmed is a required value.
    return RecordSchema<R>{
        required("item_sha256", &R::itemSHA256),
        required("node_key", &R::nodeKey),
        required("change_kind", &R::changeKind),
        optional("before_ordinal", &R::beforeOrdinal),
        optional("after_ordinal", &R::afterOrdinal),
        optional("before_heading_path", &R::beforeHeadingPath),
        optional("after_heading_path", &R::afterHeadingPath),
        optional("before_source_text_sha256", &R::beforeSourceTextSHA256),
        optional("after_source_text_sha256", &R::afterSourceTextSHA256),
        optional("before_normalized_text_sha256", &R::beforeNormalizedTextSHA256),
        optional("after_normalized_text_sha256", &R::afterNormalizedTextSHA256),
        optional("before_evidence_sha256", &R::beforeEvidenceSHA256),
        optional("after_evidence_sha256", &R::afterEvidenceSHA256),
        optional("before_locator_sha256", &R::beforeLocatorSHA256),
        optional("after_locator_sha256", &R::afterLocatorSHA256),
        required("professional_review_required", &R::professionalReviewRequired),
        required("risk_candidate", &R::riskCandidate),
        required("legal_effect_confirmed", &R::legalEffectConfirmed),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredDiffRecord)
{
    // artifact_reference and artifact_kind are listed directly, with R named, because a diff
    // carries none of the other artifact terms; item_count is decoded apart from items.
    return RecordSchema<R>{
        structureddiffrows::ownership<R>(),
        required<R>("artifact_reference", &R::artifactReference),
        required<R>("artifact_kind", &R::artifactKind),
        required("from_version_id", &R::fromVersionID),
        required("to_version_id", &R::toVersionID),
        required("from_manifest_sha256", &R::fromManifestSHA256),
        required("to_manifest_sha256", &R::toManifestSHA256),
        required("algorithm_version", &R::algorithmVersion),
        required("items", &R::items),
        required("item_count", &R::itemCount),
        required("diff_sha256", &R::diffSHA256),
        required("status", &R::status),
        required("professional_review_required", &R::professionalReviewRequired),
        flag("legal_effect_confirmed", &R::legalEffectConfirmed),
        flag("auto_apply_performed", &R::autoApplyPerformed),
        required("created_at", &R::createdAt),
    };
}

bool EnterpriseStructuredDiffRecord::violatesDecisionBoundary() const
{
    // Only the diff's own fields are tested. An item whose legal_effect_confirmed is true still
    // leaves this result false when the record's three fields pass.
    if (!professionalReviewRequired)
        return true;
    if (legalEffectConfirmed)
        return true;
    return autoApplyPerformed;
}

// Reviews and the receipt.

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredDiffAssessment)
{
    // item_sha256 uses the same key as a diff item's item_sha256, the value that item's id()
    // returns. The two remediation values are independent, so a due date may come without an
    // action code.
    return RecordSchema<R>{
        required("item_sha256", &R::itemSHA256),
        required("risk_candidate", &R::riskCandidate),
        required("disposition_candidate", &R::dispositionCandidate),
        required("rationale_sha256", &R::rationaleSHA256),
        required("evidence_sha256", &R::evidenceSHA256),
        optional("remediation_action_code", &R::remediationActionCode),
        optional("remediation_due_at", &R::remediationDueAt),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredReviewCreate)
{
    return RecordSchema<R>{
        required("review_reference", &R::reviewReference),
        required("review_scope", &R::reviewScope),
        required("expected_diff_sha256", &R::expectedDiffSHA256),
        required("reviewer_qualification_evidence_sha256", &R::reviewerQualificationEvidenceSHA256),
        required("assessments", &R::assessments),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredReviewRecord)
{
    // A review record uses no ownership rows: it has no tenant, workspace or enterprise keys and
    // links to its diff only by diff_id.
    return RecordSchema<R>{
        required("id", &R::id),
        required("project_id", &R::projectID),
        required("diff_id", &R::diffID),
        required("review_reference", &R::reviewReference),
        required("review_scope", &R::reviewScope),
        required("coverage_sha256", &R::coverageSHA256),
        required("highest_risk_candidate", &R::highestRiskCandidate),
        required("status", &R::status),
        required("version", &R::version),
        required("professional_review_required", &R::professionalReviewRequired),
        flag("external_professional_review_completed", &R::externalProfessionalReviewCompleted),
        flag("legal_effect_confirmed", &R::legalEffectConfirmed),
        flag("remediation_completed", &R::remediationCompleted),
    };
}

bool EnterpriseStructuredReviewRecord::violatesDecisionBoundary() const
{
    // For example, a review with review required, no outside review and no legal effect, but
    // remediation completed, returns true at the last check.
    if (!professionalReviewRequired)
        return true;
    if (externalProfessionalReviewCompleted)
        return true;
    if (legalEffectConfirmed)
        return true;
    return remediationCompleted;
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseStructuredDiffExportReceipt)
{
    // The four counts and two digests are read as given and compared with nothing;
    // legal_effect_confirmed is the only value the receipt's inline boundary test reads.
    return RecordSchema<R>{
        required("project_id", &R::projectID),
        required("artifact_version_count", &R::artifactVersionCount),
        required("diff_count", &R::diffCount),
        required("review_version_count", &R::reviewVersionCount),
        required("event_count", &R::eventCount),
        required("snapshot_sha256", &R::snapshotSHA256),
        required("last_event_sha256", &R::lastEventSHA256),
        flag("legal_effect_confirmed", &R::legalEffectConfirmed),
        required("generated_at", &R::generatedAt),
    };
}

} // namespace brannoway
