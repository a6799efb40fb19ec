/*
 * Defines the JSON schemas of the integrity and competition family: the boundary each record
 * carries, and for each of the four kinds its terms, its create body and its record. It then
 * instantiates each kind's reassessment body. A kind's terms schema is written once:
 * createOverTerms joins it with the family's body basis and the kind's reference key, and
 * recordRows joins the record's own rows with it through inherited. Rows are listed in their
 * decoding order, and the boundary's rows declared with flag are what violatesDecisionBoundary
 * reads.
 */
#include "EnterpriseIntegrityCompetition.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

// The boundary, in its decoding order.

BRANNOWAY_RECORD_DEFINITION(EnterpriseIntegrityCompetitionBoundary)
{
    // The rule basis comes first, then status and the assessment state. Next come the nine act
    // flags, declared with flag rather than required, and decision_boundary is last.
    return RecordSchema<R>{
        registerrows::recordRuleBasis<R>(),
        required<R>("status", &R::status),
        registerrows::assessmentState<R>(),
        flag("beneficial_owner_verified", &R::beneficialOwnerVerified),
        flag("pep_or_adverse_media_cleared", &R::pepOrAdverseMediaCleared),
        flag("sanctions_cleared", &R::sanctionsCleared),
        flag("gift_or_hospitality_approved", &R::giftOrHospitalityApproved),
        flag("payment_approved", &R::paymentApproved),
        flag("competition_clearance_granted", &R::competitionClearanceGranted),
        flag("disciplinary_action_confirmed", &R::disciplinaryActionConfirmed),
        flag("regulatory_report_submitted", &R::regulatoryReportSubmitted),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
        required("decision_boundary", &R::decisionBoundary),
    };
}

bool EnterpriseIntegrityCompetitionBoundary::violatesDecisionBoundary() const
{
    // Asks the schema for any true flag row instead of naming the nine members, so a flag row
    // added to the schema above is counted here too. For example, sanctions_cleared true with the
    // other eight false gives true.
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

// Risk assessments of third parties.

BRANNOWAY_RECORD_DEFINITION(EnterpriseThirdPartyRiskAssessmentTerms)
{
    // The two optional rows are exactly the two std::optional members. Every other key must be
    // present, the country and scope lists included.
    return RecordSchema<R>{
        required("party_subject_sha256", &R::partySubjectSHA256),
        required("party_type", &R::partyType),
        optional("relationship_entity_id", &R::relationshipEntityID),
        required("risk_tier_candidate", &R::riskTierCandidate),
        required("government_touchpoint_candidate", &R::governmentTouchpointCandidate),
        required("commission_model_category", &R::commissionModelCategory),
        required("country_codes", &R::countryCodes),
        optional("screening_case_id", &R::screeningCaseID),
        required("due_diligence_scope_categories", &R::dueDiligenceScopeCategories),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseThirdPartyRiskAssessmentCreate)
{
    // The create body joins the shared terms with the family's body basis, and
    // assessment_reference is the kind's own key beside them.
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseThirdPartyRiskAssessmentTerms,
                                      EnterpriseIntegrityCompetitionBodyBasis>("assessment_reference",
                                                                               &R::assessmentReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseThirdPartyRiskAssessment)
{
    // The record takes the terms through inherited, so a key added to the terms schema is read by
    // the record as well, beside assessment_reference.
    return RecordSchema<R>{registerrows::recordRows(
        "assessment_reference", &R::assessmentReference,
        FieldRows<R>{inherited<R>(EnterpriseThirdPartyRiskAssessmentTerms::schema())})};
}

// Gift and hospitality requests.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGiftHospitalityRequestTerms)
{
    // Three optional rows, matching the three std::optional members; the other five keys must be
    // present.
    return RecordSchema<R>{
        optional("third_party_assessment_id", &R::thirdPartyAssessmentID),
        required("request_type", &R::requestType),
        required("recipient_category", &R::recipientCategory),
        required("value_band", &R::valueBand),
        required("purpose_category", &R::purposeCategory),
        optional("event_date", &R::eventDate),
        required("payment_method_category", &R::paymentMethodCategory),
        required("government_touchpoint_candidate", &R::governmentTouchpointCandidate),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGiftHospitalityRequestCreate)
{
    // The same join as the other create bodies, keyed by request_reference over the gift terms.
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseGiftHospitalityRequestTerms,
                                      EnterpriseIntegrityCompetitionBodyBasis>("request_reference",
                                                                               &R::requestReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGiftHospitalityRequest)
{
    // Record rows with request_reference, then the gift terms reused through inherited.
    return RecordSchema<R>{registerrows::recordRows(
        "request_reference", &R::requestReference,
        FieldRows<R>{inherited<R>(EnterpriseGiftHospitalityRequestTerms::schema())})};
}

// Competition contact reviews.

BRANNOWAY_RECORD_DEFINITION(EnterpriseCompetitionContactReviewTerms)
{
    // The interaction date and the meeting digest are the only optional keys; market_scope_codes
    // is a required list.
    return RecordSchema<R>{
        required("interaction_type", &R::interactionType),
        required("counterparty_subject_sha256", &R::counterpartySubjectSHA256),
        required("market_scope_codes", &R::marketScopeCodes),
        required("information_category", &R::informationCategory),
        required("restriction_category", &R::restrictionCategory),
        optional("interaction_date", &R::interactionDate),
        optional("meeting_record_sha256", &R::meetingRecordSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseCompetitionContactReviewCreate)
{
    // Keyed by review_reference over the review terms and the body basis.
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseCompetitionContactReviewTerms,
                                      EnterpriseIntegrityCompetitionBodyBasis>("review_reference",
                                                                               &R::reviewReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseCompetitionContactReview)
{
    return RecordSchema<R>{registerrows::recordRows(
        "review_reference", &R::reviewReference,
        FieldRows<R>{inherited<R>(EnterpriseCompetitionContactReviewTerms::schema())})};
}

// Internal investigation cases.

BRANNOWAY_RECORD_DEFINITION(EnterpriseInternalInvestigationCaseTerms)
{
    // Three optional rows, for the affected entity, the related assessment and the preservation
    // digest; case_status_category and the other four keys must be present.
    return RecordSchema<R>{
        required("trigger_type", &R::triggerType),
        required("allegation_subject_sha256", &R::allegationSubjectSHA256),
        required("severity_candidate", &R::severityCandidate),
        optional("affected_entity_id", &R::affectedEntityID),
        optional("related_third_party_assessment_id", &R::relatedThirdPartyAssessmentID),
        optional("evidence_preservation_sha256", &R::evidencePreservationSHA256),
        required("case_status_category", &R::caseStatusCategory),
        required("confidentiality_category", &R::confidentialityCategory),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseInternalInvestigationCaseCreate)
{
    // Keyed by case_reference over the case terms and the body basis.
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseInternalInvestigationCaseTerms,
                                      EnterpriseIntegrityCompetitionBodyBasis>("case_reference",
                                                                               &R::caseReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseInternalInvestigationCase)
{
    // Record rows with case_reference, then the case terms through inherited.
    return RecordSchema<R>{registerrows::recordRows(
        "case_reference", &R::caseReference,
        FieldRows<R>{inherited<R>(EnterpriseInternalInvestigationCaseTerms::schema())})};
}

// The reassessment body of each kind above, from the shared template.

template struct EnterpriseRegisterReassessment<EnterpriseThirdPartyRiskAssessmentTerms,
                                               EnterpriseIntegrityCompetitionBodyBasis>;
// As with the instantiation above, each kind's reassessment body is compiled here beside the terms
// schema it reads, always over the family's body basis.
template struct EnterpriseRegisterReassessment<EnterpriseGiftHospitalityRequestTerms,
                                               EnterpriseIntegrityCompetitionBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseCompetitionContactReviewTerms,
                                               EnterpriseIntegrityCompetitionBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseInternalInvestigationCaseTerms,
                                               EnterpriseIntegrityCompetitionBodyBasis>;

} // namespace brannoway
