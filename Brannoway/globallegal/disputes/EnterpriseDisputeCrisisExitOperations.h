#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/disputes/EnterpriseDisputeCrisisExit.h"

namespace brannoway::globallegal {

// The four dispute and crisis registers of an outbound project: cross-border dispute cases, regulatory
// crisis incidents, enforcement and recovery plans, and exit and wind-down plans. Each register lists
// the project's records, creates one under the project, reassesses one on the record's own path and
// lists a record's revisions (see RegisterEndpoint); nothing de-duplicates a write sent twice. Answers
// are returned as the records decode them, a record whose boundary flags are set included.

inline constexpr RegisterEndpoint<EnterpriseCrossBorderDisputeCase, EnterpriseCrossBorderDisputeCaseCreate,
                                  EnterpriseCrossBorderDisputeCaseReassessment,
                                  EnterpriseDisputeCrisisExitRevision>
    kCrossBorderDisputeCases{{.collection = "cross-border-dispute-cases"}};
inline constexpr RegisterEndpoint<
    EnterpriseRegulatoryCrisisIncident, EnterpriseRegulatoryCrisisIncidentCreate,
    EnterpriseRegulatoryCrisisIncidentReassessment, EnterpriseDisputeCrisisExitRevision>
    kRegulatoryCrisisIncidents{{.collection = "regulatory-crisis-incidents"}};
inline constexpr RegisterEndpoint<EnterpriseEnforcementRecoveryPlan, EnterpriseEnforcementRecoveryPlanCreate,
                                  EnterpriseEnforcementRecoveryPlanReassessment,
                                  EnterpriseDisputeCrisisExitRevision>
    kEnforcementRecoveryPlans{{.collection = "enforcement-recovery-plans"}};
inline constexpr RegisterEndpoint<EnterpriseExitWindDownPlan, EnterpriseExitWindDownPlanCreate,
                                  EnterpriseExitWindDownPlanReassessment, EnterpriseDisputeCrisisExitRevision>
    kExitWindDownPlans{{.collection = "exit-wind-down-plans"}};

BRANNOWAY_REGISTER_OPERATIONS(kCrossBorderDisputeCases, globalLegalCrossBorderDisputeCases,
                              createGlobalLegalCrossBorderDisputeCase,
                              reassessGlobalLegalCrossBorderDisputeCase,
                              globalLegalCrossBorderDisputeCaseRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kRegulatoryCrisisIncidents, globalLegalRegulatoryCrisisIncidents,
                              createGlobalLegalRegulatoryCrisisIncident,
                              reassessGlobalLegalRegulatoryCrisisIncident,
                              globalLegalRegulatoryCrisisIncidentRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kEnforcementRecoveryPlans, globalLegalEnforcementRecoveryPlans,
                              createGlobalLegalEnforcementRecoveryPlan,
                              reassessGlobalLegalEnforcementRecoveryPlan,
                              globalLegalEnforcementRecoveryPlanRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kExitWindDownPlans, globalLegalExitWindDownPlans,
                              createGlobalLegalExitWindDownPlan, reassessGlobalLegalExitWindDownPlan,
                              globalLegalExitWindDownPlanRevisions)

} // namespace brannoway::globallegal
