#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/productconsumer/EnterpriseProductConsumer.h"

namespace brannoway::globallegal {

// The four product and consumer registers of an outbound project: product launch reviews, consumer
// practice reviews, marketing content reviews and product incident cases. Each register lists the
// project's records, creates one under the project, reassesses one on the record's own path and lists
// a record's revisions (see RegisterEndpoint); nothing de-duplicates a write sent twice. Answers are
// returned as the records decode them, a record whose boundary flags are set included.

inline constexpr RegisterEndpoint<EnterpriseProductLaunchReview, EnterpriseProductLaunchReviewCreate,
                                  EnterpriseProductLaunchReviewReassessment,
                                  EnterpriseProductConsumerRevision>
    kProductLaunchReviews{{.collection = EnterpriseProductLaunchReview::kResourceName}};
inline constexpr RegisterEndpoint<EnterpriseConsumerPracticeReview, EnterpriseConsumerPracticeReviewCreate,
                                  EnterpriseConsumerPracticeReviewReassessment,
                                  EnterpriseProductConsumerRevision>
    kConsumerPracticeReviews{{.collection = EnterpriseConsumerPracticeReview::kResourceName}};
inline constexpr RegisterEndpoint<EnterpriseMarketingContentReview, EnterpriseMarketingContentReviewCreate,
                                  EnterpriseMarketingContentReviewReassessment,
                                  EnterpriseProductConsumerRevision>
    kMarketingContentReviews{{.collection = EnterpriseMarketingContentReview::kResourceName}};
inline constexpr RegisterEndpoint<EnterpriseProductIncidentCase, EnterpriseProductIncidentCaseCreate,
                                  EnterpriseProductIncidentCaseReassessment,
                                  EnterpriseProductConsumerRevision>
    kProductIncidentCases{{.collection = EnterpriseProductIncidentCase::kResourceName}};

BRANNOWAY_REGISTER_OPERATIONS(kProductLaunchReviews, globalLegalProductLaunchReviews,
                              createGlobalLegalProductLaunchReview, reassessGlobalLegalProductLaunchReview,
                              globalLegalProductLaunchReviewRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kConsumerPracticeReviews, globalLegalConsumerPracticeReviews,
                              createGlobalLegalConsumerPracticeReview,
                              reassessGlobalLegalConsumerPracticeReview,
                              globalLegalConsumerPracticeReviewRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kMarketingContentReviews, globalLegalMarketingContentReviews,
                              createGlobalLegalMarketingContentReview,
                              reassessGlobalLegalMarketingContentReview,
                              globalLegalMarketingContentReviewRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kProductIncidentCases, globalLegalProductIncidentCases,
                              createGlobalLegalProductIncidentCase, reassessGlobalLegalProductIncidentCase,
                              globalLegalProductIncidentCaseRevisions)

} // namespace brannoway::globallegal
