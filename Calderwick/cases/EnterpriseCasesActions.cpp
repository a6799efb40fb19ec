#include "EnterpriseCasesActions.h"

#include "Brannoway/cases/EnterpriseCaseOperations.h"
#include "Calderwick/cases/EnterpriseCasesView.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

EnterpriseCasesActions enterpriseCasesActions(const WorkspaceModel &model)
{
    namespace cases = brannoway::cases;
    EnterpriseCasesActions actions;
    actions.caseDetail = bindOperation(model, &cases::caseDetail);
    actions.saveCase = bindOperation(model, &cases::saveCase);
    actions.deleteCase = bindOperation(model, &cases::deleteCase);
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    actions.access.load = bindOperation(model, &cases::loadCaseAccessAdministration);
    actions.access.create = bindOperation(model, &cases::createCaseAccessAssignment);
    actions.access.update = bindOperation(model, &cases::updateCaseAccessAssignment);
    actions.access.revoke = bindOperation(model, &cases::revokeCaseAccessAssignment);
    return actions;
}

QWidget *makeEnterpriseCasesScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseCasesView(context.model, enterpriseCasesActions(*context.model), context.parent);
}

} // namespace calderwick
