/*
 * Builds the obligation update that the project detail sheet runs as one task: it sends the
 * transition through the store operation bound from the model, then has the page read the project
 * and then its dashboard again, all under the same stop token.
 */
#include "EnterpriseGlobalObligationUpdate.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

EnterpriseGlobalObligationUpdate enterpriseGlobalObligationUpdate(const WorkspaceModel &model,
                                                                  std::string projectID,
                                                                  EnterpriseGlobalObligationRefresh refresh)
{
    return [transition = bindOperation(model, &brannoway::globallegal::transitionGlobalLegalObligation),
            projectID = std::move(projectID), refresh = std::move(refresh)](
               const brannoway::EnterpriseGlobalObligation &obligation,
               const brannoway::EnterpriseGlobalObligationTransition &payload, std::stop_token stop) {
        // The answer is dropped: the project read again carries the obligation as it now is.
        transition(obligation.id, payload, stop);
        // Reached only if the transition returns normally; a throw skips both reads and is the
        // failure the caller sees.
        refresh.openProject(projectID, stop);
        refresh.loadDashboard(stop);
    };
}

} // namespace calderwick
