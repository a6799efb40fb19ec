/*
 * Builds the legal IDE screen's three actions by binding the brannoway legal IDE operations
 * through an EnterpriseOperationBinder over the workspace model. It makes the screen by handing
 * the view type and this action factory to makeActionsScreen.
 */
#include "EnterpriseLegalIDEActions.h"

#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/legalide/EnterpriseLegalIDEView.h"

namespace calderwick {

EnterpriseLegalIDEActions enterpriseLegalIDEActions(const WorkspaceModel &model)
{
    namespace legalide = brannoway::legalide;
    const EnterpriseOperationBinder bind(model);
    EnterpriseLegalIDEActions actions;
    // Each member is bound on its own. A member left unset stays an empty std::function, and the
    // view's call to it would throw std::bad_function_call.
    actions.loadLegalIDECapabilities = bind(&legalide::loadLegalIDECapabilities);
    actions.cancelLegalIDECapabilitiesLoad = bind(&legalide::cancelLegalIDECapabilitiesLoad);
    actions.executeLegalIDECapability = bind(&legalide::executeLegalIDECapability);
    return actions;
}

QWidget *makeEnterpriseLegalIDEScreen(const EnterpriseSectionScreenContext &context)
{
    return makeActionsScreen<EnterpriseLegalIDEView>(context, &enterpriseLegalIDEActions);
}

} // namespace calderwick
