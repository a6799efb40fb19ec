#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"
#include "Brannoway/globallegal/EnterpriseRegisterParts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The product and consumer family: product launch reviews, consumer practice reviews,
// marketing content reviews and product incident cases of an outbound project. The client
// certifies no product, approves no label, consumer terms or marketing claim, confirms no
// platform acceptance, executes no recall or refund, notifies no regulator and grants no legal
// clearance; a record whose boundary states any of these crosses the decision boundary.
//
// Each record is one flat JSON object: the record's own keys (identity, reference, facts,
// version) beside the boundary's. The own keys are read first, so an answer missing keys of
// both reports the record's. Bodies and references check nothing: the product screens check
// input before building them. The code tables list what the screens offer; records carry any
// text.

using EnterpriseProductConsumerRuleSourceReference =
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;
using EnterpriseProductConsumerEvidenceReference = EnterpriseRegisterEvidenceReference;
/// `change_types` is required; a missing or null `reason` is absent.
using EnterpriseProductConsumerRevision =
    EnterpriseRegisterRevision<EnterpriseRevisionStyle{.separator = '-',
                                                       .resourceFields = true,
                                                       .changeTypesMayBeMissing = false,
                                                       .changeReasonFallback = false}>;

/// The envelope of every product and consumer record, decoded from the record's own object.
/// Every list and all eight act flags are required.
struct EnterpriseProductConsumerBoundary
{
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    /// Set by the service only; no body carries it.
    std::optional<std::string> rulePackVersion;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseProductConsumerRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseProductConsumerEvidenceReference> evidenceReferences;
    std::string status;
    bool reviewRequired = false;
    bool reassessmentRequired = false;
    std::vector<std::string> reassessmentTriggers;
    bool productCertificationConfirmed = false;
    bool labelOrInstructionApproved = false;
    bool consumerTermsApproved = false;
    bool marketingClaimApproved = false;
    bool platformOrStoreAcceptanceConfirmed = false;
    bool recallOrRefundExecuted = false;
    bool regulatorNotificationSubmitted = false;
    bool legalClearanceGranted = false;

    /// True when any of the eight act flags is true; review and reassessment play no part.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseProductConsumerBoundary);
};

/// A record of the family: its own identity, project, title and version beside the boundary.
using EnterpriseProductConsumerRecord = EnterpriseRegisterOwnedRecord<EnterpriseProductConsumerBoundary>;

/// The audiences the practice and marketing screens offer.
inline constexpr std::array<std::string_view, 6> kEnterpriseConsumerAudienceCodes = {
    "general", "adult", "minor", "mixed", "business_and_consumer", "unassessed"};

/// What every body of the family sends after its kind's own terms: the jurisdiction and the
/// rules it rests on.
using EnterpriseProductConsumerBodyBasis =
    EnterpriseRegisterBodyBasis<EnterpriseProductConsumerRuleSourceReference,
                                EnterpriseProductConsumerEvidenceReference>;

// Each kind's own terms are written once: its create body adds its reference and title, its
// reassessment the expected version and the reason (both with the body basis), and its record
// its identity and state.

// Product launch reviews.

struct EnterpriseProductLaunchReviewTerms
{
    std::string productSubjectSHA256;
    std::optional<std::string> responsibleEntityID;
    std::string productCategory;
    std::string channelCategory;
    std::string launchStage;
    std::vector<std::string> regulatedSectorCategories;
    std::vector<std::string> certificationCategories;
    std::vector<std::string> labelLanguageCodes;
    std::optional<std::string> targetLaunchDate;

    BRANNOWAY_RECORD(EnterpriseProductLaunchReviewTerms);
};

struct EnterpriseProductLaunchReviewCreate : EnterpriseProductLaunchReviewTerms,
                                             EnterpriseProductConsumerBodyBasis
{
    std::string reviewReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseProductLaunchReviewCreate);
};

/// A reassessment leaves out the review's reference and title.
using EnterpriseProductLaunchReviewReassessment =
    EnterpriseRegisterReassessment<EnterpriseProductLaunchReviewTerms, EnterpriseProductConsumerBodyBasis>;

struct EnterpriseProductLaunchReview : EnterpriseProductConsumerRecord, EnterpriseProductLaunchReviewTerms
{
    static constexpr std::string_view kResourceName = "product-launch-reviews";
    static constexpr std::array<std::string_view, 11> kProductCategoryCodes = {"general_consumer",
                                                                               "digital_service",
                                                                               "software_hardware",
                                                                               "medical",
                                                                               "financial",
                                                                               "education",
                                                                               "automotive",
                                                                               "game",
                                                                               "generative_ai",
                                                                               "food_cosmetic",
                                                                               "other"};
    static constexpr std::array<std::string_view, 9> kChannelCategoryCodes = {
        "website", "app", "app_store", "ecommerce", "retail", "distributor", "b2b", "other", "unassessed"};
    static constexpr std::array<std::string_view, 7> kLaunchStageCodes = {
        "design", "pre_launch", "pilot", "marketed", "suspended", "withdrawn", "unassessed"};

    std::string reviewReference;

    BRANNOWAY_RECORD(EnterpriseProductLaunchReview);
};

// Consumer practice reviews: none of the register's own facts is optional.

struct EnterpriseConsumerPracticeReviewTerms
{
    /// The `id` of the launch review of the same project that the practice belongs to.
    std::string productLaunchReviewID;
    std::string practiceType;
    std::string deliveryChannel;
    std::string consumerAudienceCategory;
    std::string termsSnapshotSHA256;
    std::string cancellationFlowCategory;
    std::string priceDisclosureCategory;

    BRANNOWAY_RECORD(EnterpriseConsumerPracticeReviewTerms);
};

struct EnterpriseConsumerPracticeReviewCreate : EnterpriseConsumerPracticeReviewTerms,
                                                EnterpriseProductConsumerBodyBasis
{
    std::string practiceReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseConsumerPracticeReviewCreate);
};

/// A reassessment leaves out the reference and title; it may name another launch review.
using EnterpriseConsumerPracticeReviewReassessment =
    EnterpriseRegisterReassessment<EnterpriseConsumerPracticeReviewTerms, EnterpriseProductConsumerBodyBasis>;

struct EnterpriseConsumerPracticeReview : EnterpriseProductConsumerRecord,
                                          EnterpriseConsumerPracticeReviewTerms
{
    static constexpr std::string_view kResourceName = "consumer-practice-reviews";
    static constexpr std::array<std::string_view, 11> kPracticeTypeCodes = {"consumer_contract",
                                                                            "refund",
                                                                            "subscription",
                                                                            "auto_renewal",
                                                                            "pricing_display",
                                                                            "warranty",
                                                                            "complaint_handling",
                                                                            "minor_protection",
                                                                            "cookie_consent",
                                                                            "direct_marketing",
                                                                            "other"};
    static constexpr std::array<std::string_view, 8> kDeliveryChannelCodes = {
        "web", "app", "ecommerce", "store", "email_sms", "influencer", "other", "unassessed"};
    static constexpr const auto &kConsumerAudienceCategoryCodes = kEnterpriseConsumerAudienceCodes;
    static constexpr std::array<std::string_view, 5> kCancellationFlowCategoryCodes = {
        "self_service", "support_required", "offline_only", "not_applicable", "unassessed"};
    static constexpr std::array<std::string_view, 7> kPriceDisclosureCategoryCodes = {
        "upfront", "recurring", "usage_based", "bundled", "free_trial", "not_applicable", "unassessed"};

    std::string practiceReference;

    BRANNOWAY_RECORD(EnterpriseConsumerPracticeReview);
};

// Marketing content reviews. The campaign dates are not compared.

struct EnterpriseMarketingContentReviewTerms
{
    std::string productLaunchReviewID;
    std::string contentSubjectSHA256;
    std::string marketingChannel;
    std::string claimCategory;
    std::string audienceCategory;
    std::string promotionMechanism;
    std::string evidenceBasisCategory;
    std::optional<std::string> campaignStartDate;
    std::optional<std::string> campaignEndDate;

    BRANNOWAY_RECORD(EnterpriseMarketingContentReviewTerms);
};

struct EnterpriseMarketingContentReviewCreate : EnterpriseMarketingContentReviewTerms,
                                                EnterpriseProductConsumerBodyBasis
{
    std::string campaignReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseMarketingContentReviewCreate);
};

using EnterpriseMarketingContentReviewReassessment =
    EnterpriseRegisterReassessment<EnterpriseMarketingContentReviewTerms, EnterpriseProductConsumerBodyBasis>;

struct EnterpriseMarketingContentReview : EnterpriseProductConsumerRecord,
                                          EnterpriseMarketingContentReviewTerms
{
    static constexpr std::string_view kResourceName = "marketing-content-reviews";
    static constexpr std::array<std::string_view, 10> kMarketingChannelCodes = {
        "website",   "app_store", "ecommerce", "social",  "influencer",
        "email_sms", "search",    "display",   "offline", "other"};
    static constexpr std::array<std::string_view, 9> kClaimCategoryCodes = {
        "objective_performance", "comparative",    "environmental",
        "health_financial",      "price_discount", "testimonial",
        "endorsement",           "user_generated", "other"};
    static constexpr const auto &kAudienceCategoryCodes = kEnterpriseConsumerAudienceCodes;
    static constexpr std::array<std::string_view, 8> kPromotionMechanismCodes = {
        "none", "discount", "giveaway", "contest", "reward", "referral", "subscription_offer", "other"};
    static constexpr std::array<std::string_view, 7> kEvidenceBasisCategoryCodes = {
        "substantiation_pack", "test_report", "certification", "internal_analysis",
        "third_party_source",  "none",        "unassessed"};

    std::string campaignReference;

    BRANNOWAY_RECORD(EnterpriseMarketingContentReview);
};

// Product incident cases. The incident's own standing (`incidentStatusCategory`, chosen by the
// user) is a fact of the case, apart from the register status the service sets in the boundary.

struct EnterpriseProductIncidentCaseTerms
{
    std::string productLaunchReviewID;
    std::optional<std::string> relatedMarketingReviewID;
    std::string incidentType;
    std::string incidentSubjectSHA256;
    std::string severityCategory;
    std::vector<std::string> affectedMarketCodes;
    std::optional<std::string> firstObservedDate;
    std::string responseCategory;
    std::string incidentStatusCategory;

    BRANNOWAY_RECORD(EnterpriseProductIncidentCaseTerms);
};

struct EnterpriseProductIncidentCaseCreate : EnterpriseProductIncidentCaseTerms,
                                             EnterpriseProductConsumerBodyBasis
{
    std::string incidentReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseProductIncidentCaseCreate);
};

using EnterpriseProductIncidentCaseReassessment =
    EnterpriseRegisterReassessment<EnterpriseProductIncidentCaseTerms, EnterpriseProductConsumerBodyBasis>;

struct EnterpriseProductIncidentCase : EnterpriseProductConsumerRecord, EnterpriseProductIncidentCaseTerms
{
    static constexpr std::string_view kResourceName = "product-incident-cases";
    static constexpr std::array<std::string_view, 11> kIncidentTypeCodes = {"defect",
                                                                            "safety_event",
                                                                            "complaint_pattern",
                                                                            "mislabeling",
                                                                            "adverse_event",
                                                                            "data_or_ai_harm",
                                                                            "refund_spike",
                                                                            "regulator_inquiry",
                                                                            "platform_removal",
                                                                            "recall_candidate",
                                                                            "other"};
    static constexpr std::array<std::string_view, 5> kSeverityCategoryCodes = {"low", "medium", "high",
                                                                               "critical", "unassessed"};
    static constexpr std::array<std::string_view, 8> kResponseCategoryCodes = {"monitor",
                                                                               "investigate",
                                                                               "stop_sale",
                                                                               "notify_professional",
                                                                               "recall_assessment",
                                                                               "complaint_remediation",
                                                                               "evidence_preservation",
                                                                               "other"};
    static constexpr std::array<std::string_view, 5> kIncidentStatusCategoryCodes = {
        "monitoring", "investigating", "awaiting_external_result", "closed_unverified", "unassessed"};

    std::string incidentReference;

    BRANNOWAY_RECORD(EnterpriseProductIncidentCase);
};

} // namespace brannoway
