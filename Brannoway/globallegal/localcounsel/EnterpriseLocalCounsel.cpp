/*
 * Declares the JSON key tables of the local counsel records. Each BRANNOWAY_RECORD_DEFINITION
 * returns the schema that maps a snake_case key to a member and marks it required, optional or a
 * flag. The codec uses these schemas to decode the service's answers and to encode the engagement
 * create body. Two row templates in local_counsel_rows are spliced into several schemas, so keys
 * that records share are spelled only once. The two violatesDecisionBoundary methods read these
 * same schemas back to test the act flags.
 */
#include "EnterpriseLocalCounsel.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

namespace local_counsel_rows {

/// The acts only a person or an authority may bring about, which an engagement and an opinion
/// must report as not done.
template <typename R> FieldRows<R> actFlags()
{
    // These are flag rows, not required rows, so the schema can find them again through anyFlag.
    // The engagement and opinion schemas splice in this same list, which is why their boundary
    // tests agree.
    return FieldRows<R>{
        flag("payment_settled", &R::paymentSettled),
        flag("government_submission_performed", &R::governmentSubmissionPerformed),
        flag("representation_authorized", &R::representationAuthorized),
        flag("outcome_guaranteed", &R::outcomeGuaranteed),
    };
}

/// The digests of what an engagement hands to the counsel, as its create body sends them and
/// its record returns them.
template <typename R> FieldRows<R> handedOverSnapshots()
{
    // This is a template, so one list of keys binds to different member types. The create body's
    // references are typed source and evidence references, while the engagement record keeps them
    // as raw JSON objects. ndaStatus is among these rows, so the create body sends it.
    return FieldRows<R>{
        required("nda_status", &R::ndaStatus),
        required("nda_snapshot_sha256", &R::ndaSnapshotSHA256),
        required("input_snapshot_sha256", &R::inputSnapshotSHA256),
        required("question_list_snapshot_sha256", &R::questionListSnapshotSHA256),
        required("legal_source_snapshot_sha256", &R::legalSourceSnapshotSHA256),
        required("evidence_bundle_snapshot_sha256", &R::evidenceBundleSnapshotSHA256),
        required("source_references", &R::sourceReferences),
        required("evidence_references", &R::evidenceReferences),
    };
}

} // namespace local_counsel_rows

// The subdivision and the qualification's start date are optional. Both validity end dates and the
// insurance digest are required keys.
BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselProfile)
{
    return RecordSchema<R>{
        required("id", &R::id),
        required("version", &R::version),
        required("law_firm_id", &R::lawFirmID),
        required("law_firm_name", &R::lawFirmName),
        required("member_id", &R::memberID),
        required("jurisdiction_code", &R::jurisdictionCode),
        optional("subdivision_code", &R::subdivisionCode),
        required("qualification_type", &R::qualificationType),
        required("qualification_reference_sha256", &R::qualificationReferenceSHA256),
        optional("qualification_valid_from", &R::qualificationValidFrom),
        required("qualification_valid_until", &R::qualificationValidUntil),
        required("insurance_evidence_sha256", &R::insuranceEvidenceSHA256),
        required("insurance_valid_until", &R::insuranceValidUntil),
        required("practice_areas", &R::practiceAreas),
        required("industry_categories", &R::industryCategories),
        required("language_codes", &R::languageCodes),
        required("service_timezone", &R::serviceTimezone),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselServiceOffering)
{
    return RecordSchema<R>{
        required("id", &R::id),
        required("title", &R::title),
        required("version", &R::version),
        required("profile_id", &R::profileID),
        required("law_firm_id", &R::lawFirmID),
        required("law_firm_name", &R::lawFirmName),
        required("service_reference", &R::serviceReference),
        required("service_type", &R::serviceType),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("practice_area", &R::practiceArea),
        required("language_codes", &R::languageCodes),
        required("industry_categories", &R::industryCategories),
        required("budget_band", &R::budgetBand),
        required("sla_business_hours", &R::slaBusinessHours),
        required("scope_snapshot_sha256", &R::scopeSnapshotSHA256),
        required("terms_snapshot_sha256", &R::termsSnapshotSHA256),
        required("valid_from", &R::validFrom),
        required("valid_until", &R::validUntil),
    };
}

// The body holds only what the caller chooses. Identifiers, status, the counsel's side, conflict
// facts and timestamps appear only in the service's engagement record below.
BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselEngagementCreate)
{
    return RecordSchema<R>{
        required("title", &R::title),
        required("engagement_reference", &R::engagementReference),
        required("offering_id", &R::offeringID),
        local_counsel_rows::handedOverSnapshots<R>(),
        required("budget_band", &R::budgetBand),
        required("valid_until", &R::validUntil),
    };
}

// The handed-over rows sit between the offering snapshots and the budget, and the act flags come
// after the conflict fields. The four conflict fields are optional, so an engagement whose
// conflict check has not been recorded still decodes.
BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselEngagement)
{
    return RecordSchema<R>{
        required("id", &R::id),
        required("title", &R::title),
        required("status", &R::status),
        required("version", &R::version),
        required("enterprise_id", &R::enterpriseID),
        required("project_id", &R::projectID),
        required("engagement_reference", &R::engagementReference),
        required("offering_id", &R::offeringID),
        required("profile_id", &R::profileID),
        required("law_firm_id", &R::lawFirmID),
        required("assigned_reviewer_user_id", &R::assignedReviewerUserID),
        required("provisioning_id", &R::provisioningID),
        required("authorization_start_at", &R::authorizationStartAt),
        required("authorization_end_at", &R::authorizationEndAt),
        required("profile_version_snapshot", &R::profileVersionSnapshot),
        required("offering_version_snapshot", &R::offeringVersionSnapshot),
        required("offering_scope_snapshot_sha256", &R::offeringScopeSnapshotSHA256),
        required("qualification_snapshot_sha256", &R::qualificationSnapshotSHA256),
        local_counsel_rows::handedOverSnapshots<R>(),
        required("budget_band", &R::budgetBand),
        required("sla_due_at", &R::slaDueAt),
        required("valid_until", &R::validUntil),
        required("conflict_status", &R::conflictStatus),
        optional("conflict_reference", &R::conflictReference),
        optional("conflict_subject_sha256", &R::conflictSubjectSHA256),
        optional("conflict_checked_by_user_id", &R::conflictCheckedByUserID),
        optional("conflict_checked_at", &R::conflictCheckedAt),
        local_counsel_rows::actFlags<R>(),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

// The opinion lists its source and evidence keys by hand instead of splicing handedOverSnapshots.
// It carries only the input digest, not the NDA, question list, legal source or evidence bundle
// digests. The conditions and withdrawal fields are optional.
BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselOpinion)
{
    return RecordSchema<R>{
        required("id", &R::id),
        required("decision", &R::decision),
        required("status", &R::status),
        required("version", &R::version),
        required("engagement_id", &R::engagementID),
        required("enterprise_id", &R::enterpriseID),
        required("project_id", &R::projectID),
        required("law_firm_id", &R::lawFirmID),
        required("reviewer_user_id", &R::reviewerUserID),
        required("profile_id", &R::profileID),
        required("opinion_snapshot_sha256", &R::opinionSnapshotSHA256),
        optional("conditions_snapshot_sha256", &R::conditionsSnapshotSHA256),
        required("qualification_snapshot_sha256", &R::qualificationSnapshotSHA256),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("qualification_valid_until", &R::qualificationValidUntil),
        required("input_snapshot_sha256", &R::inputSnapshotSHA256),
        required("source_references", &R::sourceReferences),
        required("evidence_references", &R::evidenceReferences),
        required("valid_until", &R::validUntil),
        optional("withdrawal_reason_sha256", &R::withdrawalReasonSHA256),
        optional("withdrawn_at", &R::withdrawnAt),
        local_counsel_rows::actFlags<R>(),
        required("issued_at", &R::issuedAt),
        required("updated_at", &R::updatedAt),
    };
}

// There is no id row, because an event's identity is its eventHash through id(). The hash chain
// rows come from registerrows::eventChain, which other registers share.
BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselEvent)
{
    return RecordSchema<R>{
        required("engagement_id", &R::engagementID),
        required("engagement_version", &R::engagementVersion),
        required("event_type", &R::eventType),
        required("actor_user_id", &R::actorUserID),
        registerrows::eventChain<R>(),
    };
}

// Reads the engagement back through its own schema and asks whether any flag row holds true. In
// this schema the only flag rows come from actFlags, so the answer covers exactly the four acts. A
// flag row added to this schema would be counted too.
bool EnterpriseLocalCounselEngagement::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// Runs the same test over the opinion's schema, so a withdrawn opinion that still reports an act
// counts as crossing the boundary.
bool EnterpriseLocalCounselOpinion::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

} // namespace brannoway
