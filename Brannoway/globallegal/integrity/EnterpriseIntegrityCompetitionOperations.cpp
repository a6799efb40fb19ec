/*
 * Emits the definitions of the four integrity and competition register endpoints declared in the
 * header, one macro per register.
 */
#include "EnterpriseIntegrityCompetitionOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kThirdPartyRiskAssessments);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kGiftHospitalityRequests);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kCompetitionContactReviews);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kInternalInvestigationCases);

} // namespace brannoway::globallegal
