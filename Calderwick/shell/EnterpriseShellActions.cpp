/*
 * Wires the shell's toolbar actions to the dashboard refresh and session logout operations through
 * the model's operation binder. It also builds the home page screen from a section context.
 */
#include "EnterpriseShellActions.h"

#include "Brannoway/dashboard/EnterpriseDashboardOperations.h"
#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/shell/EnterpriseDashboardView.h"
#include "Calderwick/shell/EnterpriseSectionScreens.h"

namespace calderwick {

EnterpriseShellActions enterpriseShellActions(const WorkspaceModel &model)
{
    const EnterpriseOperationBinder bind(model);
    EnterpriseShellActions actions;
    actions.refresh = bind(&brannoway::dashboard::refresh);
    actions.logout = bind(&brannoway::session::logout);
    return actions;
}

QWidget *makeEnterpriseDashboardScreen(const EnterpriseSectionScreenContext &context)
{
    // The home page gets only the context's select callback, so its controls can switch sections
    // but cannot reach a store.
    return new EnterpriseDashboardView(context.model, EnterpriseDashboardActions{context.select},
                                       context.parent);
}

} // namespace calderwick
