/*
 * Passes each of the four product and consumer register endpoints declared in the header to the
 * register endpoint definition macro, one line each.
 */
#include "EnterpriseProductConsumerOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kProductLaunchReviews);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kConsumerPracticeReviews);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kMarketingContentReviews);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kProductIncidentCases);

} // namespace brannoway::globallegal
