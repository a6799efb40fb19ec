#pragma once

#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetition.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The four integrity and competition registers of an outbound project: risk assessments of third
// parties, gift and hospitality requests, competition contact reviews and internal investigation
// cases. Each register lists the project's records, creates one under the project, reassesses one
// on the record's own path and lists a record's revisions. A list or revision list is one request
// for one page of 200 (never a second page, its length unchecked); a create or reassessment sends
// the payload as the whole body, and nothing de-duplicates a write sent twice. The operations keep
// the frame of the global legal operations (see EnterpriseGlobalLegalOperations.h): session test
// first, identifiers as one encoded segment each, a 401 signs out, every other failure unchanged,
// nothing published or cached. Answers are returned as the records decode them, a record whose
// boundary flags are set included.

std::vector<EnterpriseThirdPartyRiskAssessment>
globalLegalThirdPartyRiskAssessments(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     std::stop_token stop = {});
EnterpriseThirdPartyRiskAssessment
createGlobalLegalThirdPartyRiskAssessment(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          const EnterpriseThirdPartyRiskAssessmentCreate &payload,
                                          std::stop_token stop = {});
EnterpriseThirdPartyRiskAssessment
reassessGlobalLegalThirdPartyRiskAssessment(EnterpriseWorkspace &workspace, const std::string &id,
                                            const EnterpriseThirdPartyRiskAssessmentReassessment &payload,
                                            std::stop_token stop = {});
std::vector<EnterpriseIntegrityCompetitionRevision>
globalLegalThirdPartyRiskAssessmentRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                             std::stop_token stop = {});

std::vector<EnterpriseGiftHospitalityRequest>
globalLegalGiftHospitalityRequests(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop = {});
EnterpriseGiftHospitalityRequest
createGlobalLegalGiftHospitalityRequest(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseGiftHospitalityRequestCreate &payload,
                                        std::stop_token stop = {});
EnterpriseGiftHospitalityRequest
reassessGlobalLegalGiftHospitalityRequest(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseGiftHospitalityRequestReassessment &payload,
                                          std::stop_token stop = {});
std::vector<EnterpriseIntegrityCompetitionRevision>
globalLegalGiftHospitalityRequestRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop = {});

std::vector<EnterpriseCompetitionContactReview>
globalLegalCompetitionContactReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     std::stop_token stop = {});
EnterpriseCompetitionContactReview
createGlobalLegalCompetitionContactReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          const EnterpriseCompetitionContactReviewCreate &payload,
                                          std::stop_token stop = {});
EnterpriseCompetitionContactReview
reassessGlobalLegalCompetitionContactReview(EnterpriseWorkspace &workspace, const std::string &id,
                                            const EnterpriseCompetitionContactReviewReassessment &payload,
                                            std::stop_token stop = {});
std::vector<EnterpriseIntegrityCompetitionRevision>
globalLegalCompetitionContactReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                             std::stop_token stop = {});

std::vector<EnterpriseInternalInvestigationCase>
globalLegalInternalInvestigationCases(EnterpriseWorkspace &workspace, const std::string &projectID,
                                      std::stop_token stop = {});
EnterpriseInternalInvestigationCase
createGlobalLegalInternalInvestigationCase(EnterpriseWorkspace &workspace, const std::string &projectID,
                                           const EnterpriseInternalInvestigationCaseCreate &payload,
                                           std::stop_token stop = {});
EnterpriseInternalInvestigationCase
reassessGlobalLegalInternalInvestigationCase(EnterpriseWorkspace &workspace, const std::string &id,
                                             const EnterpriseInternalInvestigationCaseReassessment &payload,
                                             std::stop_token stop = {});
std::vector<EnterpriseIntegrityCompetitionRevision>
globalLegalInternalInvestigationCaseRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                              std::stop_token stop = {});

} // namespace brannoway::globallegal
