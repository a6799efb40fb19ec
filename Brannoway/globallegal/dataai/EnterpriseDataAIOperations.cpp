/*
 * Applies the endpoint definition macro to the three data and AI register endpoints declared in
 * the header.
 */
#include "EnterpriseDataAIOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kDataAssets);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kDataTransfers);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kAISystems);

} // namespace brannoway::globallegal
