#include "EnterpriseProductConsumerOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

template struct RegisterEndpoint<EnterpriseProductLaunchReview, EnterpriseProductLaunchReviewCreate,
                                 EnterpriseProductLaunchReviewReassessment,
                                 EnterpriseProductConsumerRevision>;
template struct RegisterEndpoint<EnterpriseConsumerPracticeReview, EnterpriseConsumerPracticeReviewCreate,
                                 EnterpriseConsumerPracticeReviewReassessment,
                                 EnterpriseProductConsumerRevision>;
template struct RegisterEndpoint<EnterpriseMarketingContentReview, EnterpriseMarketingContentReviewCreate,
                                 EnterpriseMarketingContentReviewReassessment,
                                 EnterpriseProductConsumerRevision>;
template struct RegisterEndpoint<EnterpriseProductIncidentCase, EnterpriseProductIncidentCaseCreate,
                                 EnterpriseProductIncidentCaseReassessment,
                                 EnterpriseProductConsumerRevision>;

} // namespace brannoway::globallegal
