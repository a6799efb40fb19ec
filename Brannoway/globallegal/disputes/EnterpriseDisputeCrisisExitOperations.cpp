/*
 * Instantiates the register-endpoint definition macro once for each of the four dispute and crisis
 * registers declared in its header.
 */
#include "EnterpriseDisputeCrisisExitOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kCrossBorderDisputeCases);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kRegulatoryCrisisIncidents);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kEnforcementRecoveryPlans);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kExitWindDownPlans);

} // namespace brannoway::globallegal
