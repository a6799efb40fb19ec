/*
 * Defines the field tables that map each legal knowledge record's members to its wire keys, and
 * the boundary test of the four records that carry claim flags. The shared row groups in
 * knowledge_rows are function templates returning FieldRows<R>, so one list of keys is spliced
 * into several RecordSchema<R> tables, and each instantiation binds to that type's own members.
 * Each row pairs a key with a member pointer through required, optional or flag.
 * violatesDecisionBoundary asks the schema's anyFlag, so its result depends only on which rows are
 * declared with flag. Editing a shared group changes every table that includes it.
 */
#include "EnterpriseLegalKnowledge.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

namespace knowledge_rows {

// Rows that several types of the family carry alike, written once and placed in each table.

/// An evidence reference's digest and identifiers as the service returns them.
template <typename R> FieldRows<R> evidenceDigest()
{
    // The group is built anew on each call, and its three keys are spliced in this order wherever
    // the group appears in a table. R must declare sha256, evidenceID and reviewerID, or the
    // including table does not compile.
    return FieldRows<R>{
        required("sha256", &R::sha256),
        optional("evidence_id", &R::evidenceID),
        optional("reviewer_id", &R::reviewerID),
    };
}

/// What a subscription watches, sent by both bodies and returned in the subscription.
template <typename R> FieldRows<R> watchedCodes()
{
    // Included by the create body, the update body and the subscription, so renaming a key here
    // renames it in all three at once; all three code lists are required rows in each of them.
    return FieldRows<R>{
        required("jurisdiction_codes", &R::jurisdictionCodes),
        required("topic_codes", &R::topicCodes),
        required("industry_codes", &R::industryCodes),
    };
}

/// The change and the object a candidate concerns, sent by its create body and returned in it.
template <typename R> FieldRows<R> impactSubject()
{
    // Shared by the candidate's create body and the candidate itself; in the candidate, the owner
    // rows come before this group and the snapshot digests after it.
    return FieldRows<R>{
        required("regulatory_change_id", &R::regulatoryChangeID),
        required("subscription_id", &R::subscriptionID),
        required("affected_object_type", &R::affectedObjectType),
        required("affected_object_id", &R::affectedObjectID),
    };
}

/// A report's content, sent by its create body and returned in the report; the evidence
/// follows in each (sent as inputs, returned as metadata).
template <typename R> FieldRows<R> reportContent()
{
    // The same ten keys bind to different member types per R. For the create body,
    // evidence_references holds EnterpriseLegalKnowledgeEvidenceInput; for the report, it holds
    // EnterpriseLegalKnowledgeEvidenceMetadata. One key list thus serves both directions while the
    // element codec differs.
    return FieldRows<R>{
        required("report_reference", &R::reportReference),
        required("report_type", &R::reportType),
        required("reporting_period_start", &R::reportingPeriodStart),
        required("reporting_period_end", &R::reportingPeriodEnd),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("topic_code", &R::topicCode),
        required("regulatory_change_ids", &R::regulatoryChangeIDs),
        required("summary_snapshot_sha256", &R::summarySnapshotSHA256),
        required("citation_references", &R::citationReferences),
        required("evidence_references", &R::evidenceReferences),
    };
}

} // namespace knowledge_rows

// Evidence.

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalKnowledgeEvidenceMetadata)
{
    // The table is exactly the shared digest group and has no row for a link, so a source_url key
    // in a returned reference has no member to land in.
    return RecordSchema<R>{knowledge_rows::evidenceDigest<R>()};
}

// The source catalogue and regulatory changes.

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalSourceCatalogEntry)
{
    // The two licence dates are the only optional rows. max_quote_chars, usage_scope, status and
    // actionable are bound like any other required key, and nothing here checks them against each
    // other.
    return RecordSchema<R>{
        required("id", &R::id),
        required("source_code", &R::sourceCode),
        required("source_type", &R::sourceType),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("topic_code", &R::topicCode),
        required("industry_codes", &R::industryCodes),
        required("language_codes", &R::languageCodes),
        required("authority_category", &R::authorityCategory),
        required("source_url", &R::sourceURL),
        required("source_version", &R::sourceVersion),
        required("source_sha256", &R::sourceSHA256),
        required("locator_scheme", &R::locatorScheme),
        required("license_type", &R::licenseType),
        required("license_reference_sha256", &R::licenseReferenceSHA256),
        optional("license_valid_from", &R::licenseValidFrom),
        optional("license_valid_until", &R::licenseValidUntil),
        required("max_quote_chars", &R::maxQuoteChars),
        required("usage_scope", &R::usageScope),
        required("status", &R::status),
        required("actionable", &R::actionable),
        required("version", &R::version),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryChange)
{
    // Six rows are optional: the two dates, the supersede and replacement links, and the publish
    // and withdraw times. actionable is a plain required row, not a flag, so it never counts
    // toward a boundary test.
    return RecordSchema<R>{
        required("id", &R::id),
        required("source_catalog_entry_id", &R::sourceCatalogEntryID),
        required("jurisdiction_pack_id", &R::jurisdictionPackID),
        required("change_reference", &R::changeReference),
        required("title", &R::title),
        required("change_type", &R::changeType),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("topic_code", &R::topicCode),
        required("industry_codes", &R::industryCodes),
        required("source_version", &R::sourceVersion),
        required("change_summary_sha256", &R::changeSummarySHA256),
        required("source_locator", &R::sourceLocator),
        optional("effective_date", &R::effectiveDate),
        optional("transition_end_date", &R::transitionEndDate),
        required("status", &R::status),
        required("professional_review_status", &R::professionalReviewStatus),
        required("pack_version_snapshot", &R::packVersionSnapshot),
        optional("supersedes_change_id", &R::supersedesChangeID),
        optional("replacement_change_id", &R::replacementChangeID),
        optional("published_at", &R::publishedAt),
        optional("withdrawn_at", &R::withdrawnAt),
        required("actionable", &R::actionable),
        required("version", &R::version),
    };
}

// Subscriptions.

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryChangeSubscriptionCreate)
{
    // The watched code group sits between project_id and applicability_scope. The body carries no
    // id, status or version row; those appear only in the returned subscription.
    return RecordSchema<R>{
        required("subscription_reference", &R::subscriptionReference),
        optional("project_id", &R::projectID),
        knowledge_rows::watchedCodes<R>(),
        required("applicability_scope", &R::applicabilityScope),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryChangeSubscriptionUpdate)
{
    // expected_version carries the subscription's version as last read. Reference, project and
    // scope have no row here, so an update body cannot carry them.
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        knowledge_rows::watchedCodes<R>(),
        required("status", &R::status),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryChangeSubscription)
{
    // customer_notification_sent is this table's only flag row, so a subscription's
    // violatesDecisionBoundary is true just when that member is true.
    return RecordSchema<R>{
        required("id", &R::id),
        required("enterprise_id", &R::enterpriseID),
        optional("project_id", &R::projectID),
        required("subscription_reference", &R::subscriptionReference),
        knowledge_rows::watchedCodes<R>(),
        required("applicability_scope", &R::applicabilityScope),
        required("status", &R::status),
        flag("customer_notification_sent", &R::customerNotificationSent),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

// Impact candidates and remediation.

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryChangeImpactCandidateCreate)
{
    // The table is the impact subject group alone; no owner rows appear in the body.
    return RecordSchema<R>{knowledge_rows::impactSubject<R>()};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryChangeRemediationCreate)
{
    // Only the due date may be left out; expected_version echoes the candidate's version.
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        optional("due_date_candidate", &R::dueDateCandidate),
        required("criticality_candidate", &R::criticalityCandidate),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryChangeImpactCandidate)
{
    // Owner rows lead, then the subject shared with the create body. Only the three flag rows feed
    // anyFlag, so a candidate carrying a professional opinion id and a confirmation time, with all
    // three flags false, does not violate the boundary.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        knowledge_rows::impactSubject<R>(),
        required("affected_object_snapshot_sha256", &R::affectedObjectSnapshotSHA256),
        required("impact_snapshot_sha256", &R::impactSnapshotSHA256),
        required("status", &R::status),
        optional("professional_opinion_id", &R::professionalOpinionID),
        optional("professional_confirmed_at", &R::professionalConfirmedAt),
        optional("remediation_obligation_id", &R::remediationObligationID),
        flag("legal_applicability_confirmed", &R::legalApplicabilityConfirmed),
        flag("customer_notification_sent", &R::customerNotificationSent),
        flag("remediation_obligation_effective", &R::remediationObligationEffective),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

// Reports.

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalKnowledgeReportCitation)
{
    // This is the element type of citation_references in both the report and its create body.
    // quoted_char_count is bound as a plain 64-bit count.
    return RecordSchema<R>{
        required("regulatory_change_id", &R::regulatoryChangeID),
        required("source_catalog_entry_id", &R::sourceCatalogEntryID),
        required("source_version", &R::sourceVersion),
        required("locator", &R::locator),
        required("quoted_char_count", &R::quotedCharCount),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalKnowledgeReportCreate)
{
    // The table is the shared content group alone; status, flags, version and creation time come
    // back only in the report.
    return RecordSchema<R>{knowledge_rows::reportContent<R>()};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalKnowledgeReport)
{
    // Three flag rows. For example, a report decoded with report_approved false,
    // customer_notification_sent false and legal_conclusion_confirmed true still decodes, and its
    // violatesDecisionBoundary is true.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        knowledge_rows::reportContent<R>(),
        required("status", &R::status),
        flag("report_approved", &R::reportApproved),
        flag("customer_notification_sent", &R::customerNotificationSent),
        flag("legal_conclusion_confirmed", &R::legalConclusionConfirmed),
        required("version", &R::version),
        required("created_at", &R::createdAt),
    };
}

// Training.

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalTrainingCourse)
{
    // regulatory_change_id, valid_from and valid_until are the only optional rows. actionable is a
    // required row rather than a flag.
    return RecordSchema<R>{
        required("id", &R::id),
        required("source_catalog_entry_id", &R::sourceCatalogEntryID),
        optional("regulatory_change_id", &R::regulatoryChangeID),
        required("course_code", &R::courseCode),
        required("title", &R::title),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("topic_code", &R::topicCode),
        required("language_code", &R::languageCode),
        required("lesson_snapshot_sha256", &R::lessonSnapshotSHA256),
        required("quiz_blueprint_sha256", &R::quizBlueprintSHA256),
        required("policy_snapshot_sha256", &R::policySnapshotSHA256),
        required("status", &R::status),
        required("professional_review_status", &R::professionalReviewStatus),
        optional("valid_from", &R::validFrom),
        optional("valid_until", &R::validUntil),
        required("actionable", &R::actionable),
        required("version", &R::version),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalTrainingRecordCreate)
{
    // Four required keys. Assignment time, evidence and status are absent from this body and
    // appear only in the record.
    return RecordSchema<R>{
        required("course_id", &R::courseID),
        required("record_reference", &R::recordReference),
        required("learner_subject_sha256", &R::learnerSubjectSHA256),
        required("due_at", &R::dueAt),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalTrainingEvidenceSubmit)
{
    // The three digests are required here but optional in the record, so a record decodes without
    // them. evidence_references carries the input form of each reference.
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("quiz_attempt_summary_sha256", &R::quizAttemptSummarySHA256),
        required("policy_acknowledgement_evidence_sha256", &R::policyAcknowledgementEvidenceSHA256),
        required("completion_evidence_sha256", &R::completionEvidenceSHA256),
        required("evidence_references", &R::evidenceReferences),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalTrainingRecord)
{
    // Four flag rows. The evidence digests and evidence_submitted_at are not flags and play no
    // part in the boundary test, so submitted evidence alone never makes a record violate it.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        required("course_id", &R::courseID),
        required("record_reference", &R::recordReference),
        required("learner_subject_sha256", &R::learnerSubjectSHA256),
        required("assigned_at", &R::assignedAt),
        required("due_at", &R::dueAt),
        optional("quiz_attempt_summary_sha256", &R::quizAttemptSummarySHA256),
        optional("policy_acknowledgement_evidence_sha256", &R::policyAcknowledgementEvidenceSHA256),
        optional("completion_evidence_sha256", &R::completionEvidenceSHA256),
        required("evidence_references", &R::evidenceReferences),
        optional("evidence_submitted_at", &R::evidenceSubmittedAt),
        required("status", &R::status),
        flag("training_completion_confirmed", &R::trainingCompletionConfirmed),
        flag("quiz_passed_confirmed", &R::quizPassedConfirmed),
        flag("policy_acknowledgement_confirmed", &R::policyAcknowledgementConfirmed),
        flag("completion_certificate_issued", &R::completionCertificateIssued),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

// The boundary rule of the records that carry flags.

bool EnterpriseRegulatoryChangeSubscription::violatesDecisionBoundary() const
{
    // Delegates to the schema's flag rows rather than naming members, so adding or removing a flag
    // row in the table above changes this result with no edit here.
    return schema().anyFlag(*this);
}

bool EnterpriseRegulatoryChangeImpactCandidate::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

bool EnterpriseLegalKnowledgeReport::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

bool EnterpriseLegalTrainingRecord::violatesDecisionBoundary() const
{
    // For a training record, any one of the four flags suffices: with only
    // completion_certificate_issued true, the result is true.
    return schema().anyFlag(*this);
}

} // namespace brannoway
