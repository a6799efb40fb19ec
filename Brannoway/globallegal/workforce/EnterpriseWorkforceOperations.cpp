/*
 * Applies `BRANNOWAY_DEFINE_REGISTER_ENDPOINT` once to each of the three workforce register
 * endpoint constants declared in the header.
 */
#include "EnterpriseWorkforceOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kWorkforceEngagements);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kImmigrationCases);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kPersonnelSafetyPlans);

} // namespace brannoway::globallegal
