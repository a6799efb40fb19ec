#include "EnterpriseIntegrityCompetitionOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

template struct RegisterEndpoint<EnterpriseThirdPartyRiskAssessment, EnterpriseThirdPartyRiskAssessmentCreate,
                                 EnterpriseThirdPartyRiskAssessmentReassessment,
                                 EnterpriseIntegrityCompetitionRevision>;
template struct RegisterEndpoint<EnterpriseGiftHospitalityRequest, EnterpriseGiftHospitalityRequestCreate,
                                 EnterpriseGiftHospitalityRequestReassessment,
                                 EnterpriseIntegrityCompetitionRevision>;
template struct RegisterEndpoint<EnterpriseCompetitionContactReview, EnterpriseCompetitionContactReviewCreate,
                                 EnterpriseCompetitionContactReviewReassessment,
                                 EnterpriseIntegrityCompetitionRevision>;
template struct RegisterEndpoint<
    EnterpriseInternalInvestigationCase, EnterpriseInternalInvestigationCaseCreate,
    EnterpriseInternalInvestigationCaseReassessment, EnterpriseIntegrityCompetitionRevision>;

} // namespace brannoway::globallegal
