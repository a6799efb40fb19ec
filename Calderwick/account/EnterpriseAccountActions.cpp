/*
 * Builds the action bundles for the sub-account and enterprise-settings screens, and the three
 * screen factories used by the section table. Each action is an operation bound to the model by
 * EnterpriseOperationBinder. The employee and profile screens are made by makeActionsScreen from
 * their view type and the matching bundle builder. The downloads screen gets only its parent.
 */
#include "EnterpriseAccountActions.h"

#include "Brannoway/employees/EnterpriseEmployeeOperations.h"
#include "Brannoway/session/EnterpriseProfileOperations.h"
#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Calderwick/account/EnterpriseDownloadsView.h"
#include "Calderwick/account/EnterpriseEmployeesView.h"
#include "Calderwick/account/EnterpriseProfileView.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

EnterpriseEmployeesActions enterpriseEmployeesActions(const WorkspaceModel &model)
{
    namespace employees = brannoway::employees;
    const EnterpriseOperationBinder bind(model);
    EnterpriseEmployeesActions actions;
    // Each bind call wraps one operation so that, when the screen invokes the action, it runs
    // against the model given here.
    actions.saveEmployee = bind(&employees::saveEmployee);
    actions.resetEmployeePassword = bind(&employees::resetEmployeePassword);
    actions.deleteEmployee = bind(&employees::deleteEmployee);
    // Opening the Legal IDE comes from its own helper, not from the binder.
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    return actions;
}

EnterpriseProfileActions enterpriseProfileActions(const WorkspaceModel &model)
{
    namespace session = brannoway::session;
    const EnterpriseOperationBinder bind(model);
    EnterpriseProfileActions actions;
    actions.saveProfile = bind(&session::saveProfile);
    actions.sessions.loadManagedSessions = bind(&session::loadManagedSessions);
    actions.sessions.rotatePrivilegedSession = bind(&session::rotatePrivilegedSession);
    actions.sessions.logoutAll = bind(&session::logoutAll);
    actions.sessions.revokeManagedSession = bind(&session::revokeManagedSession);
    actions.sessions.revokeManagedDevice = bind(&session::revokeManagedDevice);
    return actions;
}

QWidget *makeEnterpriseDownloadsScreen(const EnterpriseSectionScreenContext &context)
{
    // This view receives no actions, only the parent from the context.
    return new EnterpriseDownloadsView(context.parent);
}

QWidget *makeEnterpriseEmployeesScreen(const EnterpriseSectionScreenContext &context)
{
    // The view is built from the actions that enterpriseEmployeesActions makes for this context.
    return makeActionsScreen<EnterpriseEmployeesView>(context, &enterpriseEmployeesActions);
}

QWidget *makeEnterpriseProfileScreen(const EnterpriseSectionScreenContext &context)
{
    return makeActionsScreen<EnterpriseProfileView>(context, &enterpriseProfileActions);
}

} // namespace calderwick
