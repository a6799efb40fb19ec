#include "EnterpriseSectionActions.h"

#include "Brannoway/dashboard/EnterpriseDashboardOperations.h"
#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <utility>

namespace calderwick {

EnterpriseShellActions enterpriseShellActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    EnterpriseShellActions actions;
    actions.refresh = [workspace](std::stop_token stop) { brannoway::dashboard::refresh(*workspace, stop); };
    actions.logout = [workspace = std::move(workspace)](std::stop_token stop) {
        brannoway::session::logout(*workspace, stop);
    };
    return actions;
}

EnterpriseLegalIDEOpening enterpriseLegalIDEOpening(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    return [workspace = std::move(workspace)](const std::string &contextKind, const std::string &entityID,
                                              std::stop_token /*stop: a single critical section*/) {
        brannoway::legalide::openLegalIDE(*workspace, contextKind, entityID);
    };
}

} // namespace calderwick
