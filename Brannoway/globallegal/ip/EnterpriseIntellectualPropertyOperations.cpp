#include "EnterpriseIntellectualPropertyOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

template struct RegisterEndpoint<EnterpriseIPAsset, EnterpriseIPAssetCreate, EnterpriseIPAssetReassessment,
                                 EnterpriseIPRevision>;
template struct RegisterEndpoint<EnterpriseIPProtectionAction, EnterpriseIPProtectionActionCreate,
                                 EnterpriseIPProtectionActionReassessment, EnterpriseIPRevision>;
template struct RegisterEndpoint<EnterpriseTechnologyLicenseReview, EnterpriseTechnologyLicenseReviewCreate,
                                 EnterpriseTechnologyLicenseReviewReassessment, EnterpriseIPRevision>;
template struct RegisterEndpoint<EnterpriseIPEnforcementMatter, EnterpriseIPEnforcementMatterCreate,
                                 EnterpriseIPEnforcementMatterReassessment, EnterpriseIPRevision>;

} // namespace brannoway::globallegal
