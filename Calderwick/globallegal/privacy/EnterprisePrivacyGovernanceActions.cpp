/*
 * Wires each closure of the privacy governance action set to the matching store operation of the
 * model through bindOperation, so the register reaches the store only through these eight
 * bindings.
 */
#include "EnterprisePrivacyGovernanceActions.h"

#include "Brannoway/globallegal/privacy/EnterprisePrivacyGovernanceOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterprisePrivacyGovernanceActions enterprisePrivacyGovernanceActions(const WorkspaceModel &model)
{
    // Every member is assigned below; an empty std::function left unassigned would throw
    // std::bad_function_call when the register called it.
    EnterprisePrivacyGovernanceActions a;
    a.list = bindOperation(model, &gl::privacyGovernanceRecords);
    a.createDPA = bindOperation(model, &gl::createPrivacyDPA);
    a.reassessDPA = bindOperation(model, &gl::reassessPrivacyDPA);
    a.createDSAR = bindOperation(model, &gl::createPrivacyDSAR);
    a.reassessDSAR = bindOperation(model, &gl::reassessPrivacyDSAR);
    a.createPIA = bindOperation(model, &gl::createPrivacyPIA);
    a.reassessPIA = bindOperation(model, &gl::reassessPrivacyPIA);
    a.exportReceipt = bindOperation(model, &gl::createPrivacyGovernanceExportReceipt);
    return a;
}

} // namespace calderwick
