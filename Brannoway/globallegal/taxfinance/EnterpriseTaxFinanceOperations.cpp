/*
 * Expands the register-endpoint definition macro once for each of the four tax and finance
 * endpoints declared in the header.
 */
#include "EnterpriseTaxFinanceOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kTaxExposureAssessments);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kTaxComplianceObligations);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kTransferPricingArrangements);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kFundFlowPlans);

} // namespace brannoway::globallegal
