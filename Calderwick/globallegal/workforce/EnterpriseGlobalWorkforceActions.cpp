#include "EnterpriseGlobalWorkforceActions.h"

#include "Brannoway/globallegal/workforce/EnterpriseWorkforceOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalWorkforceActions enterpriseGlobalWorkforceActions(const WorkspaceModel &model)
{
    EnterpriseGlobalWorkforceActions a;
    a.listEngagements = bindOperation(model, &gl::globalLegalWorkforceEngagements);
    a.createEngagement = bindOperation(model, &gl::createGlobalLegalWorkforceEngagement);
    a.reassessEngagement = bindOperation(model, &gl::reassessGlobalLegalWorkforceEngagement);
    a.engagementRevisions = bindOperation(model, &gl::globalLegalWorkforceEngagementRevisions);
    a.listImmigrationCases = bindOperation(model, &gl::globalLegalImmigrationCases);
    a.createImmigrationCase = bindOperation(model, &gl::createGlobalLegalImmigrationCase);
    a.reassessImmigrationCase = bindOperation(model, &gl::reassessGlobalLegalImmigrationCase);
    a.immigrationRevisions = bindOperation(model, &gl::globalLegalImmigrationCaseRevisions);
    a.listSafetyPlans = bindOperation(model, &gl::globalLegalPersonnelSafetyPlans);
    a.createSafetyPlan = bindOperation(model, &gl::createGlobalLegalPersonnelSafetyPlan);
    a.reassessSafetyPlan = bindOperation(model, &gl::reassessGlobalLegalPersonnelSafetyPlan);
    a.safetyRevisions = bindOperation(model, &gl::globalLegalPersonnelSafetyPlanRevisions);
    return a;
}

} // namespace calderwick
