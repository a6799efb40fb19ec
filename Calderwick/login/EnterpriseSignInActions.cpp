/*
 * Builds the sign-in actions for a workspace: a single EnterpriseOperationBinder made from the
 * model turns each session operation, registration included, into the matching member, so every
 * action runs against that model's store.
 */
#include "EnterpriseSignInActions.h"

#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

EnterpriseSignInActions enterpriseSignInActions(const WorkspaceModel &model)
{
    namespace session = brannoway::session;
    const EnterpriseOperationBinder bind(model);
    EnterpriseSignInActions actions;
    actions.restoreSession = bind(&session::restoreSession);
    actions.signIn = bind(&session::signIn);
    actions.startMFAEnrollment = bind(&session::startMFAEnrollment);
    actions.confirmMFAEnrollment = bind(&session::confirmMFAEnrollment);
    actions.verifyMFA = bind(&session::verifyMFA);
    actions.acknowledgeRecoveryCodes = bind(&session::acknowledgeRecoveryCodes);
    actions.registerEnterprise = bind(&session::registerEnterprise);
    return actions;
}

} // namespace calderwick
