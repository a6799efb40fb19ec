#pragma once

#include "Brannoway/globallegal/workforce/EnterpriseWorkforceRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The workforce register's only road to the store. Per kind: list (project id), create
/// (project id, body), reassess (record id, body), revisions (record id).
struct EnterpriseGlobalWorkforceActions
{
    GlobalList<brannoway::EnterpriseWorkforceEngagement> listEngagements;
    GlobalWrite<brannoway::EnterpriseWorkforceEngagement, brannoway::EnterpriseWorkforceEngagementCreate>
        createEngagement;
    GlobalWrite<brannoway::EnterpriseWorkforceEngagement,
                brannoway::EnterpriseWorkforceEngagementReassessment>
        reassessEngagement;
    GlobalList<brannoway::EnterpriseWorkforceRevision> engagementRevisions;
    GlobalList<brannoway::EnterpriseImmigrationCase> listImmigrationCases;
    GlobalWrite<brannoway::EnterpriseImmigrationCase, brannoway::EnterpriseImmigrationCaseCreate>
        createImmigrationCase;
    GlobalWrite<brannoway::EnterpriseImmigrationCase, brannoway::EnterpriseImmigrationCaseReassessment>
        reassessImmigrationCase;
    GlobalList<brannoway::EnterpriseWorkforceRevision> immigrationRevisions;
    GlobalList<brannoway::EnterprisePersonnelSafetyPlan> listSafetyPlans;
    GlobalWrite<brannoway::EnterprisePersonnelSafetyPlan, brannoway::EnterprisePersonnelSafetyPlanCreate>
        createSafetyPlan;
    GlobalWrite<brannoway::EnterprisePersonnelSafetyPlan,
                brannoway::EnterprisePersonnelSafetyPlanReassessment>
        reassessSafetyPlan;
    GlobalList<brannoway::EnterpriseWorkforceRevision> safetyRevisions;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalWorkforceActions enterpriseGlobalWorkforceActions(const WorkspaceModel &model);

} // namespace calderwick
