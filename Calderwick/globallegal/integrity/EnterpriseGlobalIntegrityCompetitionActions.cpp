/*
 * Builds the integrity and competition action bundle from a workspace model. The workspace pointer
 * is fetched once. Then four register endpoint groups and the entity and screening list lookups
 * are each bound to it, and the bundle is returned by value.
 */
#include "EnterpriseGlobalIntegrityCompetitionActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalIntegrityCompetitionActions
enterpriseGlobalIntegrityCompetitionActions(const WorkspaceModel &model)
{
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalIntegrityCompetitionActions a;
    a.thirdParties = registerOperations(workspace, gl::kThirdPartyRiskAssessments);
    a.gifts = registerOperations(workspace, gl::kGiftHospitalityRequests);
    a.competition = registerOperations(workspace, gl::kCompetitionContactReviews);
    a.investigations = registerOperations(workspace, gl::kInternalInvestigationCases);
    // The lookups are bound to the same workspace pointer as the four kinds' endpoints, so every
    // closure in the bundle reaches one store.
    a.listEntities = bindOperation(workspace, &gl::globalLegalEntities);
    a.listScreenings = bindOperation(workspace, &gl::globalLegalScreeningCases);
    return a;
}

} // namespace calderwick
