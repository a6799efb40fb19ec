#include "EnterpriseSignInActions.h"

#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

EnterpriseSignInActions enterpriseSignInActions(const WorkspaceModel &model)
{
    namespace session = brannoway::session;
    EnterpriseSignInActions actions;
    actions.restoreSession = bindOperation(model, &session::restoreSession);
    actions.signIn = bindOperation(model, &session::signIn);
    actions.startMFAEnrollment = bindOperation(model, &session::startMFAEnrollment);
    actions.confirmMFAEnrollment = bindOperation(model, &session::confirmMFAEnrollment);
    actions.verifyMFA = bindOperation(model, &session::verifyMFA);
    actions.acknowledgeRecoveryCodes = bindOperation(model, &session::acknowledgeRecoveryCodes);
    actions.registerEnterprise = bindOperation(model, &session::registerEnterprise);
    return actions;
}

} // namespace calderwick
