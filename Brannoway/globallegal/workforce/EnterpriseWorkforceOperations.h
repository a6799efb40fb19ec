#pragma once

#include "Brannoway/globallegal/workforce/EnterpriseWorkforceRecords.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The three workforce registers of an outbound project: workforce engagements, immigration
// cases and personnel safety plans. Each register lists the project's records, creates one under
// the project, reassesses one on the record's own path and lists a record's revisions. A list or
// revision list is one request for one page of 200 (never a second page, its length unchecked);
// a create or reassessment sends the payload as the whole body. The operations keep the frame of
// the global legal operations (see EnterpriseGlobalLegalOperations.h): session test first,
// identifiers as one encoded segment each, a 401 signs out, every other failure unchanged,
// nothing published or cached. Answers are returned as the records decode them, a record that
// crosses the decision boundary included.

std::vector<EnterpriseWorkforceEngagement> globalLegalWorkforceEngagements(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop = {});
EnterpriseWorkforceEngagement
createGlobalLegalWorkforceEngagement(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterpriseWorkforceEngagementCreate &payload,
                                     std::stop_token stop = {});
EnterpriseWorkforceEngagement
reassessGlobalLegalWorkforceEngagement(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterpriseWorkforceEngagementReassessment &payload,
                                       std::stop_token stop = {});
std::vector<EnterpriseWorkforceRevision>
globalLegalWorkforceEngagementRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                        std::stop_token stop = {});

std::vector<EnterpriseImmigrationCase> globalLegalImmigrationCases(EnterpriseWorkspace &workspace,
                                                                   const std::string &projectID,
                                                                   std::stop_token stop = {});
EnterpriseImmigrationCase createGlobalLegalImmigrationCase(EnterpriseWorkspace &workspace,
                                                           const std::string &projectID,
                                                           const EnterpriseImmigrationCaseCreate &payload,
                                                           std::stop_token stop = {});
EnterpriseImmigrationCase
reassessGlobalLegalImmigrationCase(EnterpriseWorkspace &workspace, const std::string &id,
                                   const EnterpriseImmigrationCaseReassessment &payload,
                                   std::stop_token stop = {});
std::vector<EnterpriseWorkforceRevision> globalLegalImmigrationCaseRevisions(EnterpriseWorkspace &workspace,
                                                                             const std::string &id,
                                                                             std::stop_token stop = {});

std::vector<EnterprisePersonnelSafetyPlan> globalLegalPersonnelSafetyPlans(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop = {});
EnterprisePersonnelSafetyPlan
createGlobalLegalPersonnelSafetyPlan(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterprisePersonnelSafetyPlanCreate &payload,
                                     std::stop_token stop = {});
EnterprisePersonnelSafetyPlan
reassessGlobalLegalPersonnelSafetyPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterprisePersonnelSafetyPlanReassessment &payload,
                                       std::stop_token stop = {});
std::vector<EnterpriseWorkforceRevision>
globalLegalPersonnelSafetyPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                        std::stop_token stop = {});

} // namespace brannoway::globallegal
