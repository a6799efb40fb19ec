/*
 * Builds the global legal centre's set of blocking service calls for one workspace model and hands
 * them to a new page widget. Five service reads and writes are bound through the operation binder,
 * the legal IDE opening and the custody actions come from their own builders, and the obligation
 * update is wrapped in a lambda. The model must outlive every action built here.
 */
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
    const EnterpriseOperationBinder bind(model);
    EnterpriseGlobalLegalActions actions;
    actions.globalLegalDashboard = bind(&globallegal::globalLegalDashboard);
    actions.globalLegalJurisdictions = bind(&globallegal::globalLegalJurisdictions);
    actions.globalLegalProjects = bind(&globallegal::globalLegalProjects);
    actions.globalLegalProject = bind(&globallegal::globalLegalProject);
    actions.createGlobalLegalProject = bind(&globallegal::createGlobalLegalProject);
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    actions.custody = enterprisePrivilegeCustodyActions(model);
    // Captures the model's address rather than a copy, so each call dereferences the model as it
    // is at that moment.
    actions.obligationUpdate = [model = &model](const std::string &projectID,
                                                EnterpriseGlobalObligationRefresh refresh) {
        return enterpriseGlobalObligationUpdate(*model, projectID, std::move(refresh));
    };
    return actions;
}

QWidget *makeEnterpriseGlobalLegalScreen(const EnterpriseSectionScreenContext &context)
{
    // The new view gets the context's parent, so that parent owns it under Qt's object tree.
    return new EnterpriseGlobalLegalView(context.model, enterpriseGlobalLegalActions(*context.model),
                                         context.parent);
}

} // namespace calderwick
