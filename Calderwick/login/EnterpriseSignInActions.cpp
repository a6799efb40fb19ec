#include "EnterpriseSignInActions.h"

#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <utility>

namespace calderwick {

namespace session = brannoway::session;

EnterpriseSignInActions enterpriseSignInActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    EnterpriseSignInActions actions;
    actions.restoreSession = [workspace](std::stop_token stop) { session::restoreSession(*workspace, stop); };
    actions.signIn = [workspace](const std::string &companyName, const std::string &username,
                                 const std::string &password, std::stop_token stop) {
        session::signIn(*workspace, companyName, username, password, stop);
    };
    actions.startMFAEnrollment = [workspace](std::stop_token stop) {
        session::startMFAEnrollment(*workspace, stop);
    };
    actions.confirmMFAEnrollment = [workspace](const std::string &code, std::stop_token stop) {
        session::confirmMFAEnrollment(*workspace, code, stop);
    };
    actions.verifyMFA = [workspace](const std::string &code, std::stop_token stop) {
        session::verifyMFA(*workspace, code, stop);
    };
    actions.acknowledgeRecoveryCodes = [workspace](std::stop_token stop) {
        session::acknowledgeRecoveryCodes(*workspace, stop);
    };
    actions.registerEnterprise =
        [workspace = std::move(workspace)](const brannoway::EnterpriseRegistration &registration,
                                           std::stop_token stop) {
            session::registerEnterprise(*workspace, registration, stop);
        };
    return actions;
}

} // namespace calderwick
