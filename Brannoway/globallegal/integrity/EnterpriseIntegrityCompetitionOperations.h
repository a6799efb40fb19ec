#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetition.h"

namespace brannoway::globallegal {

// The four integrity and competition registers of an outbound project: risk assessments of third
// parties, gift and hospitality requests, competition contact reviews and internal investigation
// cases. Each register lists the project's records, creates one under the project, reassesses one on
// the record's own path and lists a record's revisions (see RegisterEndpoint); nothing de-duplicates a
// write sent twice. Answers are returned as the records decode them, a record whose boundary flags are
// set included.

inline constexpr RegisterEndpoint<
    EnterpriseThirdPartyRiskAssessment, EnterpriseThirdPartyRiskAssessmentCreate,
    EnterpriseThirdPartyRiskAssessmentReassessment, EnterpriseIntegrityCompetitionRevision>
    kThirdPartyRiskAssessments{{.collection = "third-party-risk-assessments"}};
inline constexpr RegisterEndpoint<EnterpriseGiftHospitalityRequest, EnterpriseGiftHospitalityRequestCreate,
                                  EnterpriseGiftHospitalityRequestReassessment,
                                  EnterpriseIntegrityCompetitionRevision>
    kGiftHospitalityRequests{{.collection = "gift-hospitality-requests"}};
inline constexpr RegisterEndpoint<
    EnterpriseCompetitionContactReview, EnterpriseCompetitionContactReviewCreate,
    EnterpriseCompetitionContactReviewReassessment, EnterpriseIntegrityCompetitionRevision>
    kCompetitionContactReviews{{.collection = "competition-contact-reviews"}};
inline constexpr RegisterEndpoint<
    EnterpriseInternalInvestigationCase, EnterpriseInternalInvestigationCaseCreate,
    EnterpriseInternalInvestigationCaseReassessment, EnterpriseIntegrityCompetitionRevision>
    kInternalInvestigationCases{{.collection = "internal-investigation-cases"}};

BRANNOWAY_REGISTER_OPERATIONS(kThirdPartyRiskAssessments, globalLegalThirdPartyRiskAssessments,
                              createGlobalLegalThirdPartyRiskAssessment,
                              reassessGlobalLegalThirdPartyRiskAssessment,
                              globalLegalThirdPartyRiskAssessmentRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kGiftHospitalityRequests, globalLegalGiftHospitalityRequests,
                              createGlobalLegalGiftHospitalityRequest,
                              reassessGlobalLegalGiftHospitalityRequest,
                              globalLegalGiftHospitalityRequestRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kCompetitionContactReviews, globalLegalCompetitionContactReviews,
                              createGlobalLegalCompetitionContactReview,
                              reassessGlobalLegalCompetitionContactReview,
                              globalLegalCompetitionContactReviewRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kInternalInvestigationCases, globalLegalInternalInvestigationCases,
                              createGlobalLegalInternalInvestigationCase,
                              reassessGlobalLegalInternalInvestigationCase,
                              globalLegalInternalInvestigationCaseRevisions)

} // namespace brannoway::globallegal
