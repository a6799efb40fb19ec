/*
 * Wires the structured legal diff actions. Artifacts and diffs get register calls on the model's
 * workspace. The review creation and the export receipt are bound to the model itself, each
 * forwarding its own arguments to one store operation.
 */
#include "EnterpriseStructuredLegalDiffActions.h"

#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiffOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseStructuredLegalDiffActions enterpriseStructuredLegalDiffActions(const WorkspaceModel &model)
{
    EnterpriseStructuredLegalDiffActions a;
    a.artifacts = registerCalls(workspaceOf(model), gl::kStructuredLegalArtifacts);
    a.diffs = registerCalls(workspaceOf(model), gl::kStructuredLegalDiffs);
    a.createReview = bindOperation(model, &gl::createStructuredLegalReview);
    a.exportReceipt = bindOperation(model, &gl::createStructuredLegalDiffExportReceipt);
    return a;
}

} // namespace calderwick
