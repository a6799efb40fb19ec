#include "EnterpriseDisputeCrisisExitOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

template struct RegisterEndpoint<EnterpriseCrossBorderDisputeCase, EnterpriseCrossBorderDisputeCaseCreate,
                                 EnterpriseCrossBorderDisputeCaseReassessment,
                                 EnterpriseDisputeCrisisExitRevision>;
template struct RegisterEndpoint<EnterpriseRegulatoryCrisisIncident, EnterpriseRegulatoryCrisisIncidentCreate,
                                 EnterpriseRegulatoryCrisisIncidentReassessment,
                                 EnterpriseDisputeCrisisExitRevision>;
template struct RegisterEndpoint<EnterpriseEnforcementRecoveryPlan, EnterpriseEnforcementRecoveryPlanCreate,
                                 EnterpriseEnforcementRecoveryPlanReassessment,
                                 EnterpriseDisputeCrisisExitRevision>;
template struct RegisterEndpoint<EnterpriseExitWindDownPlan, EnterpriseExitWindDownPlanCreate,
                                 EnterpriseExitWindDownPlanReassessment, EnterpriseDisputeCrisisExitRevision>;

} // namespace brannoway::globallegal
