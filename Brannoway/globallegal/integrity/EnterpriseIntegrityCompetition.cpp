#include "EnterpriseIntegrityCompetition.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

// The boundary, in its decoding order.

const RecordSchema<EnterpriseIntegrityCompetitionBoundary> &EnterpriseIntegrityCompetitionBoundary::schema()
{
    using R = EnterpriseIntegrityCompetitionBoundary;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

bool EnterpriseIntegrityCompetitionBoundary::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

// Risk assessments of third parties.

const RecordSchema<EnterpriseThirdPartyRiskAssessmentTerms> &EnterpriseThirdPartyRiskAssessmentTerms::schema()
{
    using R = EnterpriseThirdPartyRiskAssessmentTerms;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

const RecordSchema<EnterpriseThirdPartyRiskAssessmentCreate> &
EnterpriseThirdPartyRiskAssessmentCreate::schema()
{
    using R = EnterpriseThirdPartyRiskAssessmentCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseThirdPartyRiskAssessmentTerms,
                                      EnterpriseIntegrityCompetitionBodyBasis>("assessment_reference",
                                                                               &R::assessmentReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseThirdPartyRiskAssessment> &EnterpriseThirdPartyRiskAssessment::schema()
{
    using R = EnterpriseThirdPartyRiskAssessment;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "assessment_reference", &R::assessmentReference,
        FieldRows<R>{inherited<R>(EnterpriseThirdPartyRiskAssessmentTerms::schema())})};
    return kSchema;
}

// Gift and hospitality requests.

const RecordSchema<EnterpriseGiftHospitalityRequestTerms> &EnterpriseGiftHospitalityRequestTerms::schema()
{
    using R = EnterpriseGiftHospitalityRequestTerms;
    static const RecordSchema<R> kSchema{
        optional("third_party_assessment_id", &R::thirdPartyAssessmentID),
        required("request_type", &R::requestType),
        required("recipient_category", &R::recipientCategory),
        required("value_band", &R::valueBand),
        required("purpose_category", &R::purposeCategory),
        optional("event_date", &R::eventDate),
        required("payment_method_category", &R::paymentMethodCategory),
        required("government_touchpoint_candidate", &R::governmentTouchpointCandidate),
    };
    return kSchema;
}

const RecordSchema<EnterpriseGiftHospitalityRequestCreate> &EnterpriseGiftHospitalityRequestCreate::schema()
{
    using R = EnterpriseGiftHospitalityRequestCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseGiftHospitalityRequestTerms,
                                      EnterpriseIntegrityCompetitionBodyBasis>("request_reference",
                                                                               &R::requestReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseGiftHospitalityRequest> &EnterpriseGiftHospitalityRequest::schema()
{
    using R = EnterpriseGiftHospitalityRequest;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "request_reference", &R::requestReference,
        FieldRows<R>{inherited<R>(EnterpriseGiftHospitalityRequestTerms::schema())})};
    return kSchema;
}

// Competition contact reviews.

const RecordSchema<EnterpriseCompetitionContactReviewTerms> &EnterpriseCompetitionContactReviewTerms::schema()
{
    using R = EnterpriseCompetitionContactReviewTerms;
    static const RecordSchema<R> kSchema{
        required("interaction_type", &R::interactionType),
        required("counterparty_subject_sha256", &R::counterpartySubjectSHA256),
        required("market_scope_codes", &R::marketScopeCodes),
        required("information_category", &R::informationCategory),
        required("restriction_category", &R::restrictionCategory),
        optional("interaction_date", &R::interactionDate),
        optional("meeting_record_sha256", &R::meetingRecordSHA256),
    };
    return kSchema;
}

const RecordSchema<EnterpriseCompetitionContactReviewCreate> &
EnterpriseCompetitionContactReviewCreate::schema()
{
    using R = EnterpriseCompetitionContactReviewCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseCompetitionContactReviewTerms,
                                      EnterpriseIntegrityCompetitionBodyBasis>("review_reference",
                                                                               &R::reviewReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseCompetitionContactReview> &EnterpriseCompetitionContactReview::schema()
{
    using R = EnterpriseCompetitionContactReview;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "review_reference", &R::reviewReference,
        FieldRows<R>{inherited<R>(EnterpriseCompetitionContactReviewTerms::schema())})};
    return kSchema;
}

// Internal investigation cases.

const RecordSchema<EnterpriseInternalInvestigationCaseTerms> &
EnterpriseInternalInvestigationCaseTerms::schema()
{
    using R = EnterpriseInternalInvestigationCaseTerms;
    static const RecordSchema<R> kSchema{
        required("trigger_type", &R::triggerType),
        required("allegation_subject_sha256", &R::allegationSubjectSHA256),
        required("severity_candidate", &R::severityCandidate),
        optional("affected_entity_id", &R::affectedEntityID),
        optional("related_third_party_assessment_id", &R::relatedThirdPartyAssessmentID),
        optional("evidence_preservation_sha256", &R::evidencePreservationSHA256),
        required("case_status_category", &R::caseStatusCategory),
        required("confidentiality_category", &R::confidentialityCategory),
    };
    return kSchema;
}

const RecordSchema<EnterpriseInternalInvestigationCaseCreate> &
EnterpriseInternalInvestigationCaseCreate::schema()
{
    using R = EnterpriseInternalInvestigationCaseCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseInternalInvestigationCaseTerms,
                                      EnterpriseIntegrityCompetitionBodyBasis>("case_reference",
                                                                               &R::caseReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseInternalInvestigationCase> &EnterpriseInternalInvestigationCase::schema()
{
    using R = EnterpriseInternalInvestigationCase;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "case_reference", &R::caseReference,
        FieldRows<R>{inherited<R>(EnterpriseInternalInvestigationCaseTerms::schema())})};
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseIntegrityCompetitionBoundary)
BRANNOWAY_RECORD_CODEC(EnterpriseThirdPartyRiskAssessmentTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseGiftHospitalityRequestTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseCompetitionContactReviewTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseInternalInvestigationCaseTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseThirdPartyRiskAssessmentCreate)
template struct EnterpriseRegisterReassessment<EnterpriseThirdPartyRiskAssessmentTerms,
                                               EnterpriseIntegrityCompetitionBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseThirdPartyRiskAssessment)
BRANNOWAY_RECORD_CODEC(EnterpriseGiftHospitalityRequestCreate)
template struct EnterpriseRegisterReassessment<EnterpriseGiftHospitalityRequestTerms,
                                               EnterpriseIntegrityCompetitionBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseGiftHospitalityRequest)
BRANNOWAY_RECORD_CODEC(EnterpriseCompetitionContactReviewCreate)
template struct EnterpriseRegisterReassessment<EnterpriseCompetitionContactReviewTerms,
                                               EnterpriseIntegrityCompetitionBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseCompetitionContactReview)
BRANNOWAY_RECORD_CODEC(EnterpriseInternalInvestigationCaseCreate)
template struct EnterpriseRegisterReassessment<EnterpriseInternalInvestigationCaseTerms,
                                               EnterpriseIntegrityCompetitionBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseInternalInvestigationCase)

} // namespace brannoway
