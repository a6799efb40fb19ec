#include "EnterpriseWorkforceOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

template struct RegisterEndpoint<EnterpriseWorkforceEngagement, EnterpriseWorkforceEngagementCreate,
                                 EnterpriseWorkforceEngagementReassessment, EnterpriseWorkforceRevision>;
template struct RegisterEndpoint<EnterpriseImmigrationCase, EnterpriseImmigrationCaseCreate,
                                 EnterpriseImmigrationCaseReassessment, EnterpriseWorkforceRevision>;
template struct RegisterEndpoint<EnterprisePersonnelSafetyPlan, EnterprisePersonnelSafetyPlanCreate,
                                 EnterprisePersonnelSafetyPlanReassessment, EnterpriseWorkforceRevision>;

} // namespace brannoway::globallegal
