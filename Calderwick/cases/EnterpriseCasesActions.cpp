/*
 * Builds the cases screen's action set by binding each case operation to the model's store, and
 * makes the cases screen from that set.
 */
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
    const EnterpriseOperationBinder bind(model);
    EnterpriseCasesActions actions;
    actions.caseDetail = bind(&cases::caseDetail);
    actions.saveCase = bind(&cases::saveCase);
    actions.deleteCase = bind(&cases::deleteCase);
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    // The four access operations fill the nested struct that the detail view hands to the access
    // administration sheet.
    actions.access.load = bind(&cases::loadCaseAccessAdministration);
    actions.access.create = bind(&cases::createCaseAccessAssignment);
    actions.access.update = bind(&cases::updateCaseAccessAssignment);
    actions.access.revoke = bind(&cases::revokeCaseAccessAssignment);
    return actions;
}

QWidget *makeEnterpriseCasesScreen(const EnterpriseSectionScreenContext &context)
{
    // makeActionsScreen receives the factory itself rather than an already built action set.
    return makeActionsScreen<EnterpriseCasesView>(context, &enterpriseCasesActions);
}

} // namespace calderwick
