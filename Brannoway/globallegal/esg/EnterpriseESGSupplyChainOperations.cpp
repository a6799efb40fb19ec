/*
 * Hands each of the four register endpoints declared in the operations header to
 * BRANNOWAY_DEFINE_REGISTER_ENDPOINT, one line per register.
 */
#include "EnterpriseESGSupplyChainOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kSupplierDueDiligenceAssessments);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kEnvironmentalComplianceReviews);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kSustainabilityDisclosureReviews);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kSupplyChainRemediationPlans);

} // namespace brannoway::globallegal
