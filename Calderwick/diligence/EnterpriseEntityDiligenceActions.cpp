/*
 * Wires the due-diligence workbench to the register. Each action is the matching store operation,
 * bound through the workspace model's operation binder. The screen factory hands the workbench
 * view type and this wiring function to the shared actions-screen builder.
 */
#include "EnterpriseEntityDiligenceActions.h"

#include "Calderwick/diligence/EnterpriseEntityDiligenceWorkbenchView.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

EnterpriseEntityDiligenceActions enterpriseEntityDiligenceActions(const WorkspaceModel &model)
{
    namespace diligence = brannoway::diligence;
    // One binder serves all ten operations, so every action is tied to the same model.
    const EnterpriseOperationBinder bind(model);
    EnterpriseEntityDiligenceActions actions;
    // Each member is bound to the operation of the same name. A member left unassigned stays an
    // empty std::function, and calling it throws std::bad_function_call.
    actions.loadEntityDiligenceSubjects = bind(&diligence::loadEntityDiligenceSubjects);
    actions.loadEntityDiligenceSubject = bind(&diligence::loadEntityDiligenceSubject);
    actions.loadEntityDiligenceDetail = bind(&diligence::loadEntityDiligenceDetail);
    actions.createEntityDiligenceSubject = bind(&diligence::createEntityDiligenceSubject);
    actions.createEntityDiligenceAuthorization = bind(&diligence::createEntityDiligenceAuthorization);
    actions.revokeEntityDiligenceAuthorization = bind(&diligence::revokeEntityDiligenceAuthorization);
    actions.createEntityDiligenceSnapshot = bind(&diligence::createEntityDiligenceSnapshot);
    actions.createEntityDiligenceRelationship = bind(&diligence::createEntityDiligenceRelationship);
    actions.createEntityDiligenceCorrection = bind(&diligence::createEntityDiligenceCorrection);
    actions.resolveEntityDiligenceCorrection = bind(&diligence::resolveEntityDiligenceCorrection);
    return actions;
}

QWidget *makeEnterpriseEntityDiligenceScreen(const EnterpriseSectionScreenContext &context)
{
    // The view type is the template argument, and the wiring function itself is passed rather than
    // a set of actions built here.
    return makeActionsScreen<EnterpriseEntityDiligenceWorkbenchView>(context,
                                                                     &enterpriseEntityDiligenceActions);
}

} // namespace calderwick
