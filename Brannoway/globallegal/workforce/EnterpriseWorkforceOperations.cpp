#include "EnterpriseWorkforceOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace {

constexpr frame::RegisterRoute kEngagements{.collection = "workforce-engagements"};
constexpr frame::RegisterRoute kImmigrationCases{.collection = "immigration-cases"};
constexpr frame::RegisterRoute kSafetyPlans{.collection = "personnel-safety-plans"};

} // namespace

// Workforce engagements

std::vector<EnterpriseWorkforceEngagement> globalLegalWorkforceEngagements(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop)
{
    return frame::list<EnterpriseWorkforceEngagement>(workspace, kEngagements, projectID, stop);
}

EnterpriseWorkforceEngagement
createGlobalLegalWorkforceEngagement(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterpriseWorkforceEngagementCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseWorkforceEngagement>(workspace, kEngagements, projectID, payload, stop);
}

EnterpriseWorkforceEngagement
reassessGlobalLegalWorkforceEngagement(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterpriseWorkforceEngagementReassessment &payload,
                                       std::stop_token stop)
{
    return frame::reassess<EnterpriseWorkforceEngagement>(workspace, kEngagements, id, payload, stop);
}

std::vector<EnterpriseWorkforceRevision>
globalLegalWorkforceEngagementRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                        std::stop_token stop)
{
    return frame::revisions<EnterpriseWorkforceRevision>(workspace, kEngagements, id, stop);
}

// Immigration cases

std::vector<EnterpriseImmigrationCase> globalLegalImmigrationCases(EnterpriseWorkspace &workspace,
                                                                   const std::string &projectID,
                                                                   std::stop_token stop)
{
    return frame::list<EnterpriseImmigrationCase>(workspace, kImmigrationCases, projectID, stop);
}

EnterpriseImmigrationCase createGlobalLegalImmigrationCase(EnterpriseWorkspace &workspace,
                                                           const std::string &projectID,
                                                           const EnterpriseImmigrationCaseCreate &payload,
                                                           std::stop_token stop)
{
    return frame::create<EnterpriseImmigrationCase>(workspace, kImmigrationCases, projectID, payload, stop);
}

EnterpriseImmigrationCase
reassessGlobalLegalImmigrationCase(EnterpriseWorkspace &workspace, const std::string &id,
                                   const EnterpriseImmigrationCaseReassessment &payload, std::stop_token stop)
{
    return frame::reassess<EnterpriseImmigrationCase>(workspace, kImmigrationCases, id, payload, stop);
}

std::vector<EnterpriseWorkforceRevision> globalLegalImmigrationCaseRevisions(EnterpriseWorkspace &workspace,
                                                                             const std::string &id,
                                                                             std::stop_token stop)
{
    return frame::revisions<EnterpriseWorkforceRevision>(workspace, kImmigrationCases, id, stop);
}

// Personnel safety plans

std::vector<EnterprisePersonnelSafetyPlan> globalLegalPersonnelSafetyPlans(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop)
{
    return frame::list<EnterprisePersonnelSafetyPlan>(workspace, kSafetyPlans, projectID, stop);
}

EnterprisePersonnelSafetyPlan
createGlobalLegalPersonnelSafetyPlan(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterprisePersonnelSafetyPlanCreate &payload, std::stop_token stop)
{
    return frame::create<EnterprisePersonnelSafetyPlan>(workspace, kSafetyPlans, projectID, payload, stop);
}

EnterprisePersonnelSafetyPlan
reassessGlobalLegalPersonnelSafetyPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterprisePersonnelSafetyPlanReassessment &payload,
                                       std::stop_token stop)
{
    return frame::reassess<EnterprisePersonnelSafetyPlan>(workspace, kSafetyPlans, id, payload, stop);
}

std::vector<EnterpriseWorkforceRevision>
globalLegalPersonnelSafetyPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                        std::stop_token stop)
{
    return frame::revisions<EnterpriseWorkforceRevision>(workspace, kSafetyPlans, id, stop);
}

} // namespace brannoway::globallegal
