#include "EnterpriseIntegrityCompetition.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

namespace integrity_rows {

// The facts of each register, sent by its create body and its reassessment alike and followed
// there by the rule envelope.

template <typename R> FieldRows<R> thirdPartyTerms()
{
    return FieldRows<R>{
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

template <typename R> FieldRows<R> giftTerms()
{
    return FieldRows<R>{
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

template <typename R> FieldRows<R> contactTerms()
{
    return FieldRows<R>{
        required("interaction_type", &R::interactionType),
        required("counterparty_subject_sha256", &R::counterpartySubjectSHA256),
        required("market_scope_codes", &R::marketScopeCodes),
        required("information_category", &R::informationCategory),
        required("restriction_category", &R::restrictionCategory),
        optional("interaction_date", &R::interactionDate),
        optional("meeting_record_sha256", &R::meetingRecordSHA256),
    };
}

template <typename R> FieldRows<R> investigationTerms()
{
    return FieldRows<R>{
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

} // namespace integrity_rows

// The boundary, in its decoding order.

const RecordSchema<EnterpriseIntegrityCompetitionBoundary> &EnterpriseIntegrityCompetitionBoundary::schema()
{
    using R = EnterpriseIntegrityCompetitionBoundary;
    static const RecordSchema<R> kSchema{
        registerrows::recordRuleBasis<R>(),
        required("status", &R::status),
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

// Risk assessments of third parties.

const RecordSchema<EnterpriseThirdPartyRiskAssessmentCreate> &
EnterpriseThirdPartyRiskAssessmentCreate::schema()
{
    using R = EnterpriseThirdPartyRiskAssessmentCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createBody("assessment_reference", &R::assessmentReference,
                                 integrity_rows::thirdPartyTerms<R>()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseThirdPartyRiskAssessmentReassessment> &
EnterpriseThirdPartyRiskAssessmentReassessment::schema()
{
    using R = EnterpriseThirdPartyRiskAssessmentReassessment;
    static const RecordSchema<R> kSchema{
        registerrows::reassessmentBody(integrity_rows::thirdPartyTerms<R>()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseThirdPartyRiskAssessment> &EnterpriseThirdPartyRiskAssessment::schema()
{
    using R = EnterpriseThirdPartyRiskAssessment;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "assessment_reference", &R::assessmentReference, integrity_rows::thirdPartyTerms<R>())};
    return kSchema;
}

// Gift and hospitality requests.

const RecordSchema<EnterpriseGiftHospitalityRequestCreate> &EnterpriseGiftHospitalityRequestCreate::schema()
{
    using R = EnterpriseGiftHospitalityRequestCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createBody("request_reference", &R::requestReference, integrity_rows::giftTerms<R>()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseGiftHospitalityRequestReassessment> &
EnterpriseGiftHospitalityRequestReassessment::schema()
{
    using R = EnterpriseGiftHospitalityRequestReassessment;
    static const RecordSchema<R> kSchema{
        registerrows::reassessmentBody(integrity_rows::giftTerms<R>()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseGiftHospitalityRequest> &EnterpriseGiftHospitalityRequest::schema()
{
    using R = EnterpriseGiftHospitalityRequest;
    static const RecordSchema<R> kSchema{
        registerrows::recordRows("request_reference", &R::requestReference, integrity_rows::giftTerms<R>())};
    return kSchema;
}

// Competition contact reviews.

const RecordSchema<EnterpriseCompetitionContactReviewCreate> &
EnterpriseCompetitionContactReviewCreate::schema()
{
    using R = EnterpriseCompetitionContactReviewCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createBody("review_reference", &R::reviewReference, integrity_rows::contactTerms<R>()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseCompetitionContactReviewReassessment> &
EnterpriseCompetitionContactReviewReassessment::schema()
{
    using R = EnterpriseCompetitionContactReviewReassessment;
    static const RecordSchema<R> kSchema{
        registerrows::reassessmentBody(integrity_rows::contactTerms<R>()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseCompetitionContactReview> &EnterpriseCompetitionContactReview::schema()
{
    using R = EnterpriseCompetitionContactReview;
    static const RecordSchema<R> kSchema{
        registerrows::recordRows("review_reference", &R::reviewReference, integrity_rows::contactTerms<R>())};
    return kSchema;
}

// Internal investigation cases.

const RecordSchema<EnterpriseInternalInvestigationCaseCreate> &
EnterpriseInternalInvestigationCaseCreate::schema()
{
    using R = EnterpriseInternalInvestigationCaseCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createBody("case_reference", &R::caseReference,
                                 integrity_rows::investigationTerms<R>()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseInternalInvestigationCaseReassessment> &
EnterpriseInternalInvestigationCaseReassessment::schema()
{
    using R = EnterpriseInternalInvestigationCaseReassessment;
    static const RecordSchema<R> kSchema{
        registerrows::reassessmentBody(integrity_rows::investigationTerms<R>()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseInternalInvestigationCase> &EnterpriseInternalInvestigationCase::schema()
{
    using R = EnterpriseInternalInvestigationCase;
    static const RecordSchema<R> kSchema{registerrows::recordRows("case_reference", &R::caseReference,
                                                                  integrity_rows::investigationTerms<R>())};
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseIntegrityCompetitionBoundary)
BRANNOWAY_RECORD_CODEC(EnterpriseThirdPartyRiskAssessmentCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseThirdPartyRiskAssessmentReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseThirdPartyRiskAssessment)
BRANNOWAY_RECORD_CODEC(EnterpriseGiftHospitalityRequestCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseGiftHospitalityRequestReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseGiftHospitalityRequest)
BRANNOWAY_RECORD_CODEC(EnterpriseCompetitionContactReviewCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseCompetitionContactReviewReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseCompetitionContactReview)
BRANNOWAY_RECORD_CODEC(EnterpriseInternalInvestigationCaseCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseInternalInvestigationCaseReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseInternalInvestigationCase)

} // namespace brannoway
