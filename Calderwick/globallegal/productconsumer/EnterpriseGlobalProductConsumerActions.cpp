#include "EnterpriseGlobalProductConsumerActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/productconsumer/EnterpriseProductConsumerOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalProductConsumerActions enterpriseGlobalProductConsumerActions(const WorkspaceModel &model)
{
    EnterpriseGlobalProductConsumerActions a;
    a.listLaunchReviews = bindOperation(model, &gl::globalLegalProductLaunchReviews);
    a.createLaunchReview = bindOperation(model, &gl::createGlobalLegalProductLaunchReview);
    a.reassessLaunchReview = bindOperation(model, &gl::reassessGlobalLegalProductLaunchReview);
    a.launchRevisions = bindOperation(model, &gl::globalLegalProductLaunchReviewRevisions);
    a.listPracticeReviews = bindOperation(model, &gl::globalLegalConsumerPracticeReviews);
    a.createPracticeReview = bindOperation(model, &gl::createGlobalLegalConsumerPracticeReview);
    a.reassessPracticeReview = bindOperation(model, &gl::reassessGlobalLegalConsumerPracticeReview);
    a.practiceRevisions = bindOperation(model, &gl::globalLegalConsumerPracticeReviewRevisions);
    a.listMarketingReviews = bindOperation(model, &gl::globalLegalMarketingContentReviews);
    a.createMarketingReview = bindOperation(model, &gl::createGlobalLegalMarketingContentReview);
    a.reassessMarketingReview = bindOperation(model, &gl::reassessGlobalLegalMarketingContentReview);
    a.marketingRevisions = bindOperation(model, &gl::globalLegalMarketingContentReviewRevisions);
    a.listIncidentCases = bindOperation(model, &gl::globalLegalProductIncidentCases);
    a.createIncidentCase = bindOperation(model, &gl::createGlobalLegalProductIncidentCase);
    a.reassessIncidentCase = bindOperation(model, &gl::reassessGlobalLegalProductIncidentCase);
    a.incidentRevisions = bindOperation(model, &gl::globalLegalProductIncidentCaseRevisions);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    return a;
}

} // namespace calderwick
