#include "EnterpriseProductConsumer.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

// The boundary, in its decoding order.

const RecordSchema<EnterpriseProductConsumerBoundary> &EnterpriseProductConsumerBoundary::schema()
{
    using R = EnterpriseProductConsumerBoundary;
    static const RecordSchema<R> kSchema{
        registerrows::recordRuleBasis<R>(),
        required("status", &R::status),
        required("review_required", &R::reviewRequired),
        required("reassessment_required", &R::reassessmentRequired),
        required("reassessment_triggers", &R::reassessmentTriggers),
        flag("product_certification_confirmed", &R::productCertificationConfirmed),
        flag("label_or_instruction_approved", &R::labelOrInstructionApproved),
        flag("consumer_terms_approved", &R::consumerTermsApproved),
        flag("marketing_claim_approved", &R::marketingClaimApproved),
        flag("platform_or_store_acceptance_confirmed", &R::platformOrStoreAcceptanceConfirmed),
        flag("recall_or_refund_executed", &R::recallOrRefundExecuted),
        flag("regulator_notification_submitted", &R::regulatorNotificationSubmitted),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseProductConsumerBoundary)

bool EnterpriseProductConsumerBoundary::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

// Product launch reviews.

const RecordSchema<EnterpriseProductLaunchReviewTerms> &EnterpriseProductLaunchReviewTerms::schema()
{
    using R = EnterpriseProductLaunchReviewTerms;
    static const RecordSchema<R> kSchema{
        required("product_subject_sha256", &R::productSubjectSHA256),
        optional("responsible_entity_id", &R::responsibleEntityID),
        required("product_category", &R::productCategory),
        required("channel_category", &R::channelCategory),
        required("launch_stage", &R::launchStage),
        required("regulated_sector_categories", &R::regulatedSectorCategories),
        required("certification_categories", &R::certificationCategories),
        required("label_language_codes", &R::labelLanguageCodes),
        optional("target_launch_date", &R::targetLaunchDate),
    };
    return kSchema;
}

const RecordSchema<EnterpriseProductLaunchReviewCreate> &EnterpriseProductLaunchReviewCreate::schema()
{
    using R = EnterpriseProductLaunchReviewCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseProductLaunchReviewTerms,
                                      EnterpriseProductConsumerBodyBasis>("review_reference",
                                                                          &R::reviewReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseProductLaunchReview> &EnterpriseProductLaunchReview::schema()
{
    using R = EnterpriseProductLaunchReview;
    static const RecordSchema<R> kSchema{
        registerrows::recordRows("review_reference", &R::reviewReference,
                                 FieldRows<R>{inherited<R>(EnterpriseProductLaunchReviewTerms::schema())})};
    return kSchema;
}

// Consumer practice reviews.

const RecordSchema<EnterpriseConsumerPracticeReviewTerms> &EnterpriseConsumerPracticeReviewTerms::schema()
{
    using R = EnterpriseConsumerPracticeReviewTerms;
    static const RecordSchema<R> kSchema{
        required("product_launch_review_id", &R::productLaunchReviewID),
        required("practice_type", &R::practiceType),
        required("delivery_channel", &R::deliveryChannel),
        required("consumer_audience_category", &R::consumerAudienceCategory),
        required("terms_snapshot_sha256", &R::termsSnapshotSHA256),
        required("cancellation_flow_category", &R::cancellationFlowCategory),
        required("price_disclosure_category", &R::priceDisclosureCategory),
    };
    return kSchema;
}

const RecordSchema<EnterpriseConsumerPracticeReviewCreate> &EnterpriseConsumerPracticeReviewCreate::schema()
{
    using R = EnterpriseConsumerPracticeReviewCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseConsumerPracticeReviewTerms,
                                      EnterpriseProductConsumerBodyBasis>("practice_reference",
                                                                          &R::practiceReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseConsumerPracticeReview> &EnterpriseConsumerPracticeReview::schema()
{
    using R = EnterpriseConsumerPracticeReview;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "practice_reference", &R::practiceReference,
        FieldRows<R>{inherited<R>(EnterpriseConsumerPracticeReviewTerms::schema())})};
    return kSchema;
}

// Marketing content reviews.

const RecordSchema<EnterpriseMarketingContentReviewTerms> &EnterpriseMarketingContentReviewTerms::schema()
{
    using R = EnterpriseMarketingContentReviewTerms;
    static const RecordSchema<R> kSchema{
        required("product_launch_review_id", &R::productLaunchReviewID),
        required("content_subject_sha256", &R::contentSubjectSHA256),
        required("marketing_channel", &R::marketingChannel),
        required("claim_category", &R::claimCategory),
        required("audience_category", &R::audienceCategory),
        required("promotion_mechanism", &R::promotionMechanism),
        required("evidence_basis_category", &R::evidenceBasisCategory),
        optional("campaign_start_date", &R::campaignStartDate),
        optional("campaign_end_date", &R::campaignEndDate),
    };
    return kSchema;
}

const RecordSchema<EnterpriseMarketingContentReviewCreate> &EnterpriseMarketingContentReviewCreate::schema()
{
    using R = EnterpriseMarketingContentReviewCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseMarketingContentReviewTerms,
                                      EnterpriseProductConsumerBodyBasis>("campaign_reference",
                                                                          &R::campaignReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseMarketingContentReview> &EnterpriseMarketingContentReview::schema()
{
    using R = EnterpriseMarketingContentReview;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "campaign_reference", &R::campaignReference,
        FieldRows<R>{inherited<R>(EnterpriseMarketingContentReviewTerms::schema())})};
    return kSchema;
}

// Product incident cases.

const RecordSchema<EnterpriseProductIncidentCaseTerms> &EnterpriseProductIncidentCaseTerms::schema()
{
    using R = EnterpriseProductIncidentCaseTerms;
    static const RecordSchema<R> kSchema{
        required("product_launch_review_id", &R::productLaunchReviewID),
        optional("related_marketing_review_id", &R::relatedMarketingReviewID),
        required("incident_type", &R::incidentType),
        required("incident_subject_sha256", &R::incidentSubjectSHA256),
        required("severity_category", &R::severityCategory),
        required("affected_market_codes", &R::affectedMarketCodes),
        optional("first_observed_date", &R::firstObservedDate),
        required("response_category", &R::responseCategory),
        required("incident_status_category", &R::incidentStatusCategory),
    };
    return kSchema;
}

const RecordSchema<EnterpriseProductIncidentCaseCreate> &EnterpriseProductIncidentCaseCreate::schema()
{
    using R = EnterpriseProductIncidentCaseCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseProductIncidentCaseTerms,
                                      EnterpriseProductConsumerBodyBasis>("incident_reference",
                                                                          &R::incidentReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseProductIncidentCase> &EnterpriseProductIncidentCase::schema()
{
    using R = EnterpriseProductIncidentCase;
    static const RecordSchema<R> kSchema{
        registerrows::recordRows("incident_reference", &R::incidentReference,
                                 FieldRows<R>{inherited<R>(EnterpriseProductIncidentCaseTerms::schema())})};
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseProductLaunchReviewTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseConsumerPracticeReviewTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseMarketingContentReviewTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseProductIncidentCaseTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseProductLaunchReviewCreate)
template struct EnterpriseRegisterReassessment<EnterpriseProductLaunchReviewTerms,
                                               EnterpriseProductConsumerBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseProductLaunchReview)
BRANNOWAY_RECORD_CODEC(EnterpriseConsumerPracticeReviewCreate)
template struct EnterpriseRegisterReassessment<EnterpriseConsumerPracticeReviewTerms,
                                               EnterpriseProductConsumerBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseConsumerPracticeReview)
BRANNOWAY_RECORD_CODEC(EnterpriseMarketingContentReviewCreate)
template struct EnterpriseRegisterReassessment<EnterpriseMarketingContentReviewTerms,
                                               EnterpriseProductConsumerBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseMarketingContentReview)
BRANNOWAY_RECORD_CODEC(EnterpriseProductIncidentCaseCreate)
template struct EnterpriseRegisterReassessment<EnterpriseProductIncidentCaseTerms,
                                               EnterpriseProductConsumerBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseProductIncidentCase)

} // namespace brannoway
