#include "EnterpriseEntityDiligenceActions.h"

#include "Calderwick/diligence/EnterpriseEntityDiligenceWorkbenchView.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

EnterpriseEntityDiligenceActions enterpriseEntityDiligenceActions(const WorkspaceModel &model)
{
    namespace diligence = brannoway::diligence;
    EnterpriseEntityDiligenceActions actions;
    actions.loadEntityDiligenceSubjects = bindOperation(model, &diligence::loadEntityDiligenceSubjects);
    actions.loadEntityDiligenceSubject = bindOperation(model, &diligence::loadEntityDiligenceSubject);
    actions.loadEntityDiligenceDetail = bindOperation(model, &diligence::loadEntityDiligenceDetail);
    actions.createEntityDiligenceSubject = bindOperation(model, &diligence::createEntityDiligenceSubject);
    actions.createEntityDiligenceAuthorization =
        bindOperation(model, &diligence::createEntityDiligenceAuthorization);
    actions.revokeEntityDiligenceAuthorization =
        bindOperation(model, &diligence::revokeEntityDiligenceAuthorization);
    actions.createEntityDiligenceSnapshot = bindOperation(model, &diligence::createEntityDiligenceSnapshot);
    actions.createEntityDiligenceRelationship =
        bindOperation(model, &diligence::createEntityDiligenceRelationship);
    actions.createEntityDiligenceCorrection =
        bindOperation(model, &diligence::createEntityDiligenceCorrection);
    actions.resolveEntityDiligenceCorrection =
        bindOperation(model, &diligence::resolveEntityDiligenceCorrection);
    return actions;
}

QWidget *makeEnterpriseEntityDiligenceScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseEntityDiligenceWorkbenchView(
        context.model, enterpriseEntityDiligenceActions(*context.model), context.parent);
}

} // namespace calderwick
