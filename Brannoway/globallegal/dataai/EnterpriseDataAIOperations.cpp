#include "EnterpriseDataAIOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

template struct RegisterEndpoint<EnterpriseGlobalDataAsset, EnterpriseDataAssetCreate,
                                 EnterpriseDataAssetReassessment, EnterpriseGovernanceRevision>;
template struct RegisterEndpoint<EnterpriseGlobalDataTransfer, EnterpriseDataTransferCreate,
                                 EnterpriseDataTransferReassessment, EnterpriseGovernanceRevision>;
template struct RegisterEndpoint<EnterpriseGlobalAISystem, EnterpriseAISystemCreate,
                                 EnterpriseAISystemReassessment, EnterpriseGovernanceRevision>;

} // namespace brannoway::globallegal
