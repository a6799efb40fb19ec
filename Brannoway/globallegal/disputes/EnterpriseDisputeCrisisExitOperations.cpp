#include "EnterpriseDisputeCrisisExitOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace {

constexpr frame::RegisterRoute kDisputes{.collection = "cross-border-dispute-cases"};
constexpr frame::RegisterRoute kCrises{.collection = "regulatory-crisis-incidents"};
constexpr frame::RegisterRoute kRecoveries{.collection = "enforcement-recovery-plans"};
constexpr frame::RegisterRoute kExits{.collection = "exit-wind-down-plans"};

} // namespace

// Cross-border dispute cases

std::vector<EnterpriseCrossBorderDisputeCase>
globalLegalCrossBorderDisputeCases(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop)
{
    return frame::list<EnterpriseCrossBorderDisputeCase>(workspace, kDisputes, projectID, stop);
}

EnterpriseCrossBorderDisputeCase
createGlobalLegalCrossBorderDisputeCase(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseCrossBorderDisputeCaseCreate &payload,
                                        std::stop_token stop)
{
    return frame::create<EnterpriseCrossBorderDisputeCase>(workspace, kDisputes, projectID, payload, stop);
}

EnterpriseCrossBorderDisputeCase
reassessGlobalLegalCrossBorderDisputeCase(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseCrossBorderDisputeCaseReassessment &payload,
                                          std::stop_token stop)
{
    return frame::reassess<EnterpriseCrossBorderDisputeCase>(workspace, kDisputes, id, payload, stop);
}

std::vector<EnterpriseDisputeCrisisExitRevision>
globalLegalCrossBorderDisputeCaseRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop)
{
    return frame::revisions<EnterpriseDisputeCrisisExitRevision>(workspace, kDisputes, id, stop);
}

// Regulatory crisis incidents

std::vector<EnterpriseRegulatoryCrisisIncident>
globalLegalRegulatoryCrisisIncidents(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     std::stop_token stop)
{
    return frame::list<EnterpriseRegulatoryCrisisIncident>(workspace, kCrises, projectID, stop);
}

EnterpriseRegulatoryCrisisIncident
createGlobalLegalRegulatoryCrisisIncident(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          const EnterpriseRegulatoryCrisisIncidentCreate &payload,
                                          std::stop_token stop)
{
    return frame::create<EnterpriseRegulatoryCrisisIncident>(workspace, kCrises, projectID, payload, stop);
}

EnterpriseRegulatoryCrisisIncident
reassessGlobalLegalRegulatoryCrisisIncident(EnterpriseWorkspace &workspace, const std::string &id,
                                            const EnterpriseRegulatoryCrisisIncidentReassessment &payload,
                                            std::stop_token stop)
{
    return frame::reassess<EnterpriseRegulatoryCrisisIncident>(workspace, kCrises, id, payload, stop);
}

std::vector<EnterpriseDisputeCrisisExitRevision>
globalLegalRegulatoryCrisisIncidentRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                             std::stop_token stop)
{
    return frame::revisions<EnterpriseDisputeCrisisExitRevision>(workspace, kCrises, id, stop);
}

// Enforcement and recovery plans

std::vector<EnterpriseEnforcementRecoveryPlan>
globalLegalEnforcementRecoveryPlans(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    std::stop_token stop)
{
    return frame::list<EnterpriseEnforcementRecoveryPlan>(workspace, kRecoveries, projectID, stop);
}

EnterpriseEnforcementRecoveryPlan
createGlobalLegalEnforcementRecoveryPlan(EnterpriseWorkspace &workspace, const std::string &projectID,
                                         const EnterpriseEnforcementRecoveryPlanCreate &payload,
                                         std::stop_token stop)
{
    return frame::create<EnterpriseEnforcementRecoveryPlan>(workspace, kRecoveries, projectID, payload, stop);
}

EnterpriseEnforcementRecoveryPlan
reassessGlobalLegalEnforcementRecoveryPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                           const EnterpriseEnforcementRecoveryPlanReassessment &payload,
                                           std::stop_token stop)
{
    return frame::reassess<EnterpriseEnforcementRecoveryPlan>(workspace, kRecoveries, id, payload, stop);
}

std::vector<EnterpriseDisputeCrisisExitRevision>
globalLegalEnforcementRecoveryPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                            std::stop_token stop)
{
    return frame::revisions<EnterpriseDisputeCrisisExitRevision>(workspace, kRecoveries, id, stop);
}

// Exit and wind-down plans

std::vector<EnterpriseExitWindDownPlan> globalLegalExitWindDownPlans(EnterpriseWorkspace &workspace,
                                                                     const std::string &projectID,
                                                                     std::stop_token stop)
{
    return frame::list<EnterpriseExitWindDownPlan>(workspace, kExits, projectID, stop);
}

EnterpriseExitWindDownPlan createGlobalLegalExitWindDownPlan(EnterpriseWorkspace &workspace,
                                                             const std::string &projectID,
                                                             const EnterpriseExitWindDownPlanCreate &payload,
                                                             std::stop_token stop)
{
    return frame::create<EnterpriseExitWindDownPlan>(workspace, kExits, projectID, payload, stop);
}

EnterpriseExitWindDownPlan
reassessGlobalLegalExitWindDownPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                    const EnterpriseExitWindDownPlanReassessment &payload,
                                    std::stop_token stop)
{
    return frame::reassess<EnterpriseExitWindDownPlan>(workspace, kExits, id, payload, stop);
}

std::vector<EnterpriseDisputeCrisisExitRevision>
globalLegalExitWindDownPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                     std::stop_token stop)
{
    return frame::revisions<EnterpriseDisputeCrisisExitRevision>(workspace, kExits, id, stop);
}

} // namespace brannoway::globallegal
