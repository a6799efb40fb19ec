/*
 * Gives the action wiring the store a model holds, and makes the legal IDE opening a closure that
 * keeps its own shared pointer to that store.
 */
#include "EnterpriseActionWiring.h"

#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspaceOf(const WorkspaceModel &model)
{
    return model.m_workspace;
}

EnterpriseLegalIDEOpening enterpriseLegalIDEOpening(const WorkspaceModel &model)
{
    return [workspace = workspaceOf(model)](const std::string &contextKind, const std::string &entityID,
                                            std::stop_token /*stop: a single critical section*/) {
        // The stop token is ignored, so an opening runs to its end once started.
        brannoway::legalide::openLegalIDE(*workspace, contextKind, entityID);
    };
}

} // namespace calderwick
