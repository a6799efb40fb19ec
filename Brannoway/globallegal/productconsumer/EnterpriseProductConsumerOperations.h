#pragma once

#include "Brannoway/globallegal/productconsumer/EnterpriseProductConsumer.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The four product and consumer registers of an outbound project: product launch reviews, consumer
// practice reviews, marketing content reviews and product incident cases. Each register lists the
// project's records, creates one under the project, reassesses one on the record's own path and
// lists a record's revisions. A list or revision list is one request for one page of 200 (never a
// second page, its length unchecked); a create or reassessment sends the payload as the whole body,
// and nothing de-duplicates a write sent twice. The operations keep the frame of the global legal
// operations (see EnterpriseGlobalLegalOperations.h): session test first, identifiers as one
// encoded segment each, a 401 signs out, every other failure unchanged, nothing published or
// cached. Answers are returned as the records decode them, a record whose boundary flags are set
// included.

std::vector<EnterpriseProductLaunchReview> globalLegalProductLaunchReviews(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop = {});
EnterpriseProductLaunchReview
createGlobalLegalProductLaunchReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterpriseProductLaunchReviewCreate &payload,
                                     std::stop_token stop = {});
EnterpriseProductLaunchReview
reassessGlobalLegalProductLaunchReview(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterpriseProductLaunchReviewReassessment &payload,
                                       std::stop_token stop = {});
std::vector<EnterpriseProductConsumerRevision>
globalLegalProductLaunchReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                        std::stop_token stop = {});

std::vector<EnterpriseConsumerPracticeReview>
globalLegalConsumerPracticeReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop = {});
EnterpriseConsumerPracticeReview
createGlobalLegalConsumerPracticeReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseConsumerPracticeReviewCreate &payload,
                                        std::stop_token stop = {});
EnterpriseConsumerPracticeReview
reassessGlobalLegalConsumerPracticeReview(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseConsumerPracticeReviewReassessment &payload,
                                          std::stop_token stop = {});
std::vector<EnterpriseProductConsumerRevision>
globalLegalConsumerPracticeReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop = {});

std::vector<EnterpriseMarketingContentReview>
globalLegalMarketingContentReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop = {});
EnterpriseMarketingContentReview
createGlobalLegalMarketingContentReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseMarketingContentReviewCreate &payload,
                                        std::stop_token stop = {});
EnterpriseMarketingContentReview
reassessGlobalLegalMarketingContentReview(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseMarketingContentReviewReassessment &payload,
                                          std::stop_token stop = {});
std::vector<EnterpriseProductConsumerRevision>
globalLegalMarketingContentReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop = {});

std::vector<EnterpriseProductIncidentCase> globalLegalProductIncidentCases(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop = {});
EnterpriseProductIncidentCase
createGlobalLegalProductIncidentCase(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterpriseProductIncidentCaseCreate &payload,
                                     std::stop_token stop = {});
EnterpriseProductIncidentCase
reassessGlobalLegalProductIncidentCase(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterpriseProductIncidentCaseReassessment &payload,
                                       std::stop_token stop = {});
std::vector<EnterpriseProductConsumerRevision>
globalLegalProductIncidentCaseRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                        std::stop_token stop = {});

} // namespace brannoway::globallegal
