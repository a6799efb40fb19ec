/*
 * Defines the JSON schemas of the product and consumer family: the boundary envelope, and for each
 * of the four kinds a terms schema that its create body and its record both build on. Row order in
 * each schema is its decoding order, so moving a row changes which missing key an error names. The
 * create body adds its reference over the terms and the body basis. The record adds its reference
 * and inherits the terms rows. The reassessment template is instantiated over the same terms at
 * the end.
 */
#include "EnterpriseProductConsumer.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

// The boundary, in its decoding order.

BRANNOWAY_RECORD_DEFINITION(EnterpriseProductConsumerBoundary)
{
    // The rule basis rows come first, then the service's status, review and reassessment fields,
    // then the eight act flags. Only rows declared with flag are read by anyFlag below. So
    // review_required and reassessment_required, though Booleans, never make a record cross the
    // boundary, and a new act belongs here as another flag row.
    return RecordSchema<R>{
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
}

bool EnterpriseProductConsumerBoundary::violatesDecisionBoundary() const
{
    // Asks the schema instead of naming fields, so the test follows the flag rows above exactly.
    // For example, a record with only legal_clearance_granted true returns true, and one with all
    // eight flags false returns false whatever its status.
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

// Product launch reviews.

BRANNOWAY_RECORD_DEFINITION(EnterpriseProductLaunchReviewTerms)
{
    // These rows are shared: the create body, the record and the reassessment below are all built
    // over this terms type, so a key added here reaches all three. The responsible entity and the
    // target launch date are optional; the three code lists are required keys.
    return RecordSchema<R>{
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
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseProductLaunchReviewCreate)
{
    // The create body is the terms plus the family's body basis, with review_reference as the
    // kind's own row. The three other create schemas below follow the same pattern with their own
    // reference key.
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseProductLaunchReviewTerms,
                                      EnterpriseProductConsumerBodyBasis>("review_reference",
                                                                          &R::reviewReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseProductLaunchReview)
{
    // The record's rows are its reference plus the terms rows, adapted to the record type through
    // inherited. This works because the record struct derives from the terms struct.
    return RecordSchema<R>{
        registerrows::recordRows("review_reference", &R::reviewReference,
                                 FieldRows<R>{inherited<R>(EnterpriseProductLaunchReviewTerms::schema())})};
}

// Consumer practice reviews.

BRANNOWAY_RECORD_DEFINITION(EnterpriseConsumerPracticeReviewTerms)
{
    // Every practice fact is a required row. product_launch_review_id is decoded as text only;
    // nothing here checks that it names an existing launch review.
    return RecordSchema<R>{
        required("product_launch_review_id", &R::productLaunchReviewID),
        required("practice_type", &R::practiceType),
        required("delivery_channel", &R::deliveryChannel),
        required("consumer_audience_category", &R::consumerAudienceCategory),
        required("terms_snapshot_sha256", &R::termsSnapshotSHA256),
        required("cancellation_flow_category", &R::cancellationFlowCategory),
        required("price_disclosure_category", &R::priceDisclosureCategory),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseConsumerPracticeReviewCreate)
{
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseConsumerPracticeReviewTerms,
                                      EnterpriseProductConsumerBodyBasis>("practice_reference",
                                                                          &R::practiceReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseConsumerPracticeReview)
{
    return RecordSchema<R>{registerrows::recordRows(
        "practice_reference", &R::practiceReference,
        FieldRows<R>{inherited<R>(EnterpriseConsumerPracticeReviewTerms::schema())})};
}

// Marketing content reviews.

BRANNOWAY_RECORD_DEFINITION(EnterpriseMarketingContentReviewTerms)
{
    // The two campaign dates are separate optional rows, so either may be present without the
    // other, and neither is compared with the other.
    return RecordSchema<R>{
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
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseMarketingContentReviewCreate)
{
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseMarketingContentReviewTerms,
                                      EnterpriseProductConsumerBodyBasis>("campaign_reference",
                                                                          &R::campaignReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseMarketingContentReview)
{
    return RecordSchema<R>{registerrows::recordRows(
        "campaign_reference", &R::campaignReference,
        FieldRows<R>{inherited<R>(EnterpriseMarketingContentReviewTerms::schema())})};
}

// Product incident cases.

BRANNOWAY_RECORD_DEFINITION(EnterpriseProductIncidentCaseTerms)
{
    // incident_status_category is the user's standing of the case. It decodes beside the
    // boundary's status in the same flat object, so the two keys must stay distinct. The related
    // marketing review and the first observed date may be absent.
    return RecordSchema<R>{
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
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseProductIncidentCaseCreate)
{
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseProductIncidentCaseTerms,
                                      EnterpriseProductConsumerBodyBasis>("incident_reference",
                                                                          &R::incidentReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseProductIncidentCase)
{
    return RecordSchema<R>{
        registerrows::recordRows("incident_reference", &R::incidentReference,
                                 FieldRows<R>{inherited<R>(EnterpriseProductIncidentCaseTerms::schema())})};
}

// The reassessment body of each kind above, from the shared template.

template struct EnterpriseRegisterReassessment<EnterpriseProductLaunchReviewTerms,
                                               EnterpriseProductConsumerBodyBasis>;
// Like the line above it, each of these lines instantiates the shared reassessment template for
// one kind in this file, next to the terms schemas it is built over. A new kind of the family gets
// a line like these.
template struct EnterpriseRegisterReassessment<EnterpriseConsumerPracticeReviewTerms,
                                               EnterpriseProductConsumerBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseMarketingContentReviewTerms,
                                               EnterpriseProductConsumerBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseProductIncidentCaseTerms,
                                               EnterpriseProductConsumerBodyBasis>;

} // namespace brannoway
