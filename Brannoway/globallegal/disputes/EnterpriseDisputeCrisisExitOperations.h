#pragma once

#include "Brannoway/globallegal/disputes/EnterpriseDisputeCrisisExit.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The four dispute and crisis registers of an outbound project: cross-border dispute cases,
// regulatory crisis incidents, enforcement and recovery plans, and exit and wind-down plans. Each
// register lists the project's records, creates one under the project, reassesses one on the
// record's own path and lists a record's revisions. A list or revision list is one request for one
// page of 200 (never a second page, its length unchecked); a create or reassessment sends the
// payload as the whole body, and nothing de-duplicates a write sent twice. The operations keep the
// frame of the global legal operations (see EnterpriseGlobalLegalOperations.h): session test first,
// identifiers as one encoded segment each, a 401 signs out, every other failure unchanged, nothing
// published or cached. Answers are returned as the records decode them, a record whose boundary
// flags are set included.

std::vector<EnterpriseCrossBorderDisputeCase>
globalLegalCrossBorderDisputeCases(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop = {});
EnterpriseCrossBorderDisputeCase
createGlobalLegalCrossBorderDisputeCase(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseCrossBorderDisputeCaseCreate &payload,
                                        std::stop_token stop = {});
EnterpriseCrossBorderDisputeCase
reassessGlobalLegalCrossBorderDisputeCase(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseCrossBorderDisputeCaseReassessment &payload,
                                          std::stop_token stop = {});
std::vector<EnterpriseDisputeCrisisExitRevision>
globalLegalCrossBorderDisputeCaseRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop = {});

std::vector<EnterpriseRegulatoryCrisisIncident>
globalLegalRegulatoryCrisisIncidents(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     std::stop_token stop = {});
EnterpriseRegulatoryCrisisIncident
createGlobalLegalRegulatoryCrisisIncident(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          const EnterpriseRegulatoryCrisisIncidentCreate &payload,
                                          std::stop_token stop = {});
EnterpriseRegulatoryCrisisIncident
reassessGlobalLegalRegulatoryCrisisIncident(EnterpriseWorkspace &workspace, const std::string &id,
                                            const EnterpriseRegulatoryCrisisIncidentReassessment &payload,
                                            std::stop_token stop = {});
std::vector<EnterpriseDisputeCrisisExitRevision>
globalLegalRegulatoryCrisisIncidentRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                             std::stop_token stop = {});

std::vector<EnterpriseEnforcementRecoveryPlan>
globalLegalEnforcementRecoveryPlans(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    std::stop_token stop = {});
EnterpriseEnforcementRecoveryPlan
createGlobalLegalEnforcementRecoveryPlan(EnterpriseWorkspace &workspace, const std::string &projectID,
                                         const EnterpriseEnforcementRecoveryPlanCreate &payload,
                                         std::stop_token stop = {});
EnterpriseEnforcementRecoveryPlan
reassessGlobalLegalEnforcementRecoveryPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                           const EnterpriseEnforcementRecoveryPlanReassessment &payload,
                                           std::stop_token stop = {});
std::vector<EnterpriseDisputeCrisisExitRevision>
globalLegalEnforcementRecoveryPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                            std::stop_token stop = {});

std::vector<EnterpriseExitWindDownPlan> globalLegalExitWindDownPlans(EnterpriseWorkspace &workspace,
                                                                     const std::string &projectID,
                                                                     std::stop_token stop = {});
EnterpriseExitWindDownPlan createGlobalLegalExitWindDownPlan(EnterpriseWorkspace &workspace,
                                                             const std::string &projectID,
                                                             const EnterpriseExitWindDownPlanCreate &payload,
                                                             std::stop_token stop = {});
EnterpriseExitWindDownPlan
reassessGlobalLegalExitWindDownPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                    const EnterpriseExitWindDownPlanReassessment &payload,
                                    std::stop_token stop = {});
std::vector<EnterpriseDisputeCrisisExitRevision>
globalLegalExitWindDownPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                     std::stop_token stop = {});

} // namespace brannoway::globallegal
