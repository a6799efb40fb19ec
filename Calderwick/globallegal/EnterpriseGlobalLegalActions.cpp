#include "EnterpriseGlobalLegalActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Calderwick/globallegal/EnterpriseGlobalLegalView.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

EnterpriseGlobalLegalActions enterpriseGlobalLegalActions(const WorkspaceModel &model)
{
    namespace globallegal = brannoway::globallegal;
    EnterpriseGlobalLegalActions actions;
    actions.globalLegalDashboard = bindOperation(model, &globallegal::globalLegalDashboard);
    actions.globalLegalJurisdictions = bindOperation(model, &globallegal::globalLegalJurisdictions);
    actions.globalLegalProjects = bindOperation(model, &globallegal::globalLegalProjects);
    actions.globalLegalProject = bindOperation(model, &globallegal::globalLegalProject);
    actions.createGlobalLegalProject = bindOperation(model, &globallegal::createGlobalLegalProject);
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    actions.custody = enterprisePrivilegeCustodyActions(model);
    actions.obligationUpdate = [model = &model](const std::string &projectID,
                                                EnterpriseGlobalObligationRefresh refresh) {
        return enterpriseGlobalObligationUpdate(*model, projectID, std::move(refresh));
    };
    return actions;
}

QWidget *makeEnterpriseGlobalLegalScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseGlobalLegalView(context.model, enterpriseGlobalLegalActions(*context.model),
                                         context.parent);
}

} // namespace calderwick
