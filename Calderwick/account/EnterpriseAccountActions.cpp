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
    EnterpriseEmployeesActions actions;
    actions.saveEmployee = bindOperation(model, &employees::saveEmployee);
    actions.resetEmployeePassword = bindOperation(model, &employees::resetEmployeePassword);
    actions.deleteEmployee = bindOperation(model, &employees::deleteEmployee);
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    return actions;
}

EnterpriseProfileActions enterpriseProfileActions(const WorkspaceModel &model)
{
    namespace session = brannoway::session;
    EnterpriseProfileActions actions;
    actions.saveProfile = bindOperation(model, &session::saveProfile);
    actions.sessions.loadManagedSessions = bindOperation(model, &session::loadManagedSessions);
    actions.sessions.rotatePrivilegedSession = bindOperation(model, &session::rotatePrivilegedSession);
    actions.sessions.logoutAll = bindOperation(model, &session::logoutAll);
    actions.sessions.revokeManagedSession = bindOperation(model, &session::revokeManagedSession);
    actions.sessions.revokeManagedDevice = bindOperation(model, &session::revokeManagedDevice);
    return actions;
}

QWidget *makeEnterpriseDownloadsScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseDownloadsView(context.parent);
}

QWidget *makeEnterpriseEmployeesScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseEmployeesView(context.model, enterpriseEmployeesActions(*context.model),
                                       context.parent);
}

QWidget *makeEnterpriseProfileScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseProfileView(context.model, enterpriseProfileActions(*context.model), context.parent);
}

} // namespace calderwick
