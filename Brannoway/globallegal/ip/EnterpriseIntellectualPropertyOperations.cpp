/*
 * Expands the register-endpoint definition macro once for each of the four IP registers declared
 * in the header.
 */
#include "EnterpriseIntellectualPropertyOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kIPAssets);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kIPProtectionActions);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kTechnologyLicenseReviews);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kIPEnforcementMatters);

} // namespace brannoway::globallegal
