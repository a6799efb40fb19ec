#include "EnterpriseProductConsumerOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace {

constexpr frame::RegisterRoute kLaunchReviews{.collection = EnterpriseProductLaunchReview::kResourceName};
constexpr frame::RegisterRoute kPracticeReviews{.collection =
                                                    EnterpriseConsumerPracticeReview::kResourceName};
constexpr frame::RegisterRoute kMarketingReviews{.collection =
                                                     EnterpriseMarketingContentReview::kResourceName};
constexpr frame::RegisterRoute kIncidentCases{.collection = EnterpriseProductIncidentCase::kResourceName};

} // namespace

// Product launch reviews

std::vector<EnterpriseProductLaunchReview> globalLegalProductLaunchReviews(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop)
{
    return frame::list<EnterpriseProductLaunchReview>(workspace, kLaunchReviews, projectID, stop);
}

EnterpriseProductLaunchReview
createGlobalLegalProductLaunchReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterpriseProductLaunchReviewCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseProductLaunchReview>(workspace, kLaunchReviews, projectID, payload, stop);
}

EnterpriseProductLaunchReview
reassessGlobalLegalProductLaunchReview(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterpriseProductLaunchReviewReassessment &payload,
                                       std::stop_token stop)
{
    return frame::reassess<EnterpriseProductLaunchReview>(workspace, kLaunchReviews, id, payload, stop);
}

std::vector<EnterpriseProductConsumerRevision>
globalLegalProductLaunchReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                        std::stop_token stop)
{
    return frame::revisions<EnterpriseProductConsumerRevision>(workspace, kLaunchReviews, id, stop);
}

// Consumer practice reviews

std::vector<EnterpriseConsumerPracticeReview>
globalLegalConsumerPracticeReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop)
{
    return frame::list<EnterpriseConsumerPracticeReview>(workspace, kPracticeReviews, projectID, stop);
}

EnterpriseConsumerPracticeReview
createGlobalLegalConsumerPracticeReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseConsumerPracticeReviewCreate &payload,
                                        std::stop_token stop)
{
    return frame::create<EnterpriseConsumerPracticeReview>(workspace, kPracticeReviews, projectID, payload,
                                                           stop);
}

EnterpriseConsumerPracticeReview
reassessGlobalLegalConsumerPracticeReview(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseConsumerPracticeReviewReassessment &payload,
                                          std::stop_token stop)
{
    return frame::reassess<EnterpriseConsumerPracticeReview>(workspace, kPracticeReviews, id, payload, stop);
}

std::vector<EnterpriseProductConsumerRevision>
globalLegalConsumerPracticeReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop)
{
    return frame::revisions<EnterpriseProductConsumerRevision>(workspace, kPracticeReviews, id, stop);
}

// Marketing content reviews

std::vector<EnterpriseMarketingContentReview>
globalLegalMarketingContentReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop)
{
    return frame::list<EnterpriseMarketingContentReview>(workspace, kMarketingReviews, projectID, stop);
}

EnterpriseMarketingContentReview
createGlobalLegalMarketingContentReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseMarketingContentReviewCreate &payload,
                                        std::stop_token stop)
{
    return frame::create<EnterpriseMarketingContentReview>(workspace, kMarketingReviews, projectID, payload,
                                                           stop);
}

EnterpriseMarketingContentReview
reassessGlobalLegalMarketingContentReview(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseMarketingContentReviewReassessment &payload,
                                          std::stop_token stop)
{
    return frame::reassess<EnterpriseMarketingContentReview>(workspace, kMarketingReviews, id, payload, stop);
}

std::vector<EnterpriseProductConsumerRevision>
globalLegalMarketingContentReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop)
{
    return frame::revisions<EnterpriseProductConsumerRevision>(workspace, kMarketingReviews, id, stop);
}

// Product incident cases

std::vector<EnterpriseProductIncidentCase> globalLegalProductIncidentCases(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop)
{
    return frame::list<EnterpriseProductIncidentCase>(workspace, kIncidentCases, projectID, stop);
}

EnterpriseProductIncidentCase
createGlobalLegalProductIncidentCase(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterpriseProductIncidentCaseCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseProductIncidentCase>(workspace, kIncidentCases, projectID, payload, stop);
}

EnterpriseProductIncidentCase
reassessGlobalLegalProductIncidentCase(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterpriseProductIncidentCaseReassessment &payload,
                                       std::stop_token stop)
{
    return frame::reassess<EnterpriseProductIncidentCase>(workspace, kIncidentCases, id, payload, stop);
}

std::vector<EnterpriseProductConsumerRevision>
globalLegalProductIncidentCaseRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                        std::stop_token stop)
{
    return frame::revisions<EnterpriseProductConsumerRevision>(workspace, kIncidentCases, id, stop);
}

} // namespace brannoway::globallegal
