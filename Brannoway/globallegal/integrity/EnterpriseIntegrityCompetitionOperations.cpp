#include "EnterpriseIntegrityCompetitionOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace {

constexpr frame::RegisterRoute kThirdParties{.collection = "third-party-risk-assessments"};
constexpr frame::RegisterRoute kGifts{.collection = "gift-hospitality-requests"};
constexpr frame::RegisterRoute kContacts{.collection = "competition-contact-reviews"};
constexpr frame::RegisterRoute kInvestigations{.collection = "internal-investigation-cases"};

} // namespace

// Risk assessments of third parties

std::vector<EnterpriseThirdPartyRiskAssessment>
globalLegalThirdPartyRiskAssessments(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     std::stop_token stop)
{
    return frame::list<EnterpriseThirdPartyRiskAssessment>(workspace, kThirdParties, projectID, stop);
}

EnterpriseThirdPartyRiskAssessment
createGlobalLegalThirdPartyRiskAssessment(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          const EnterpriseThirdPartyRiskAssessmentCreate &payload,
                                          std::stop_token stop)
{
    return frame::create<EnterpriseThirdPartyRiskAssessment>(workspace, kThirdParties, projectID, payload,
                                                             stop);
}

EnterpriseThirdPartyRiskAssessment
reassessGlobalLegalThirdPartyRiskAssessment(EnterpriseWorkspace &workspace, const std::string &id,
                                            const EnterpriseThirdPartyRiskAssessmentReassessment &payload,
                                            std::stop_token stop)
{
    return frame::reassess<EnterpriseThirdPartyRiskAssessment>(workspace, kThirdParties, id, payload, stop);
}

std::vector<EnterpriseIntegrityCompetitionRevision>
globalLegalThirdPartyRiskAssessmentRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                             std::stop_token stop)
{
    return frame::revisions<EnterpriseIntegrityCompetitionRevision>(workspace, kThirdParties, id, stop);
}

// Gift and hospitality requests

std::vector<EnterpriseGiftHospitalityRequest>
globalLegalGiftHospitalityRequests(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop)
{
    return frame::list<EnterpriseGiftHospitalityRequest>(workspace, kGifts, projectID, stop);
}

EnterpriseGiftHospitalityRequest
createGlobalLegalGiftHospitalityRequest(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseGiftHospitalityRequestCreate &payload,
                                        std::stop_token stop)
{
    return frame::create<EnterpriseGiftHospitalityRequest>(workspace, kGifts, projectID, payload, stop);
}

EnterpriseGiftHospitalityRequest
reassessGlobalLegalGiftHospitalityRequest(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseGiftHospitalityRequestReassessment &payload,
                                          std::stop_token stop)
{
    return frame::reassess<EnterpriseGiftHospitalityRequest>(workspace, kGifts, id, payload, stop);
}

std::vector<EnterpriseIntegrityCompetitionRevision>
globalLegalGiftHospitalityRequestRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop)
{
    return frame::revisions<EnterpriseIntegrityCompetitionRevision>(workspace, kGifts, id, stop);
}

// Competition contact reviews

std::vector<EnterpriseCompetitionContactReview>
globalLegalCompetitionContactReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     std::stop_token stop)
{
    return frame::list<EnterpriseCompetitionContactReview>(workspace, kContacts, projectID, stop);
}

EnterpriseCompetitionContactReview
createGlobalLegalCompetitionContactReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          const EnterpriseCompetitionContactReviewCreate &payload,
                                          std::stop_token stop)
{
    return frame::create<EnterpriseCompetitionContactReview>(workspace, kContacts, projectID, payload, stop);
}

EnterpriseCompetitionContactReview
reassessGlobalLegalCompetitionContactReview(EnterpriseWorkspace &workspace, const std::string &id,
                                            const EnterpriseCompetitionContactReviewReassessment &payload,
                                            std::stop_token stop)
{
    return frame::reassess<EnterpriseCompetitionContactReview>(workspace, kContacts, id, payload, stop);
}

std::vector<EnterpriseIntegrityCompetitionRevision>
globalLegalCompetitionContactReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                             std::stop_token stop)
{
    return frame::revisions<EnterpriseIntegrityCompetitionRevision>(workspace, kContacts, id, stop);
}

// Internal investigation cases

std::vector<EnterpriseInternalInvestigationCase>
globalLegalInternalInvestigationCases(EnterpriseWorkspace &workspace, const std::string &projectID,
                                      std::stop_token stop)
{
    return frame::list<EnterpriseInternalInvestigationCase>(workspace, kInvestigations, projectID, stop);
}

EnterpriseInternalInvestigationCase
createGlobalLegalInternalInvestigationCase(EnterpriseWorkspace &workspace, const std::string &projectID,
                                           const EnterpriseInternalInvestigationCaseCreate &payload,
                                           std::stop_token stop)
{
    return frame::create<EnterpriseInternalInvestigationCase>(workspace, kInvestigations, projectID, payload,
                                                              stop);
}

EnterpriseInternalInvestigationCase
reassessGlobalLegalInternalInvestigationCase(EnterpriseWorkspace &workspace, const std::string &id,
                                             const EnterpriseInternalInvestigationCaseReassessment &payload,
                                             std::stop_token stop)
{
    return frame::reassess<EnterpriseInternalInvestigationCase>(workspace, kInvestigations, id, payload,
                                                                stop);
}

std::vector<EnterpriseIntegrityCompetitionRevision>
globalLegalInternalInvestigationCaseRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                              std::stop_token stop)
{
    return frame::revisions<EnterpriseIntegrityCompetitionRevision>(workspace, kInvestigations, id, stop);
}

} // namespace brannoway::globallegal
