#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/productconsumer/EnterpriseProductConsumer.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The product and consumer register's only road to the store. Per kind: list (project id),
/// create (project id, body), reassess (record id, body), revisions (record id); then the
/// entity lookup (project id).
struct EnterpriseGlobalProductConsumerActions
{
    GlobalList<brannoway::EnterpriseProductLaunchReview> listLaunchReviews;
    GlobalWrite<brannoway::EnterpriseProductLaunchReview, brannoway::EnterpriseProductLaunchReviewCreate>
        createLaunchReview;
    GlobalWrite<brannoway::EnterpriseProductLaunchReview,
                brannoway::EnterpriseProductLaunchReviewReassessment>
        reassessLaunchReview;
    GlobalList<brannoway::EnterpriseProductConsumerRevision> launchRevisions;
    GlobalList<brannoway::EnterpriseConsumerPracticeReview> listPracticeReviews;
    GlobalWrite<brannoway::EnterpriseConsumerPracticeReview,
                brannoway::EnterpriseConsumerPracticeReviewCreate>
        createPracticeReview;
    GlobalWrite<brannoway::EnterpriseConsumerPracticeReview,
                brannoway::EnterpriseConsumerPracticeReviewReassessment>
        reassessPracticeReview;
    GlobalList<brannoway::EnterpriseProductConsumerRevision> practiceRevisions;
    GlobalList<brannoway::EnterpriseMarketingContentReview> listMarketingReviews;
    GlobalWrite<brannoway::EnterpriseMarketingContentReview,
                brannoway::EnterpriseMarketingContentReviewCreate>
        createMarketingReview;
    GlobalWrite<brannoway::EnterpriseMarketingContentReview,
                brannoway::EnterpriseMarketingContentReviewReassessment>
        reassessMarketingReview;
    GlobalList<brannoway::EnterpriseProductConsumerRevision> marketingRevisions;
    GlobalList<brannoway::EnterpriseProductIncidentCase> listIncidentCases;
    GlobalWrite<brannoway::EnterpriseProductIncidentCase, brannoway::EnterpriseProductIncidentCaseCreate>
        createIncidentCase;
    GlobalWrite<brannoway::EnterpriseProductIncidentCase,
                brannoway::EnterpriseProductIncidentCaseReassessment>
        reassessIncidentCase;
    GlobalList<brannoway::EnterpriseProductConsumerRevision> incidentRevisions;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalProductConsumerActions
enterpriseGlobalProductConsumerActions(const WorkspaceModel &model);

} // namespace calderwick
