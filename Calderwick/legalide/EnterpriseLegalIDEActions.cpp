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
    EnterpriseLegalIDEActions actions;
    actions.loadLegalIDECapabilities = bindOperation(model, &legalide::loadLegalIDECapabilities);
    actions.cancelLegalIDECapabilitiesLoad = bindOperation(model, &legalide::cancelLegalIDECapabilitiesLoad);
    actions.executeLegalIDECapability = bindOperation(model, &legalide::executeLegalIDECapability);
    return actions;
}

QWidget *makeEnterpriseLegalIDEScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseLegalIDEView(context.model, enterpriseLegalIDEActions(*context.model),
                                      context.parent);
}

} // namespace calderwick
