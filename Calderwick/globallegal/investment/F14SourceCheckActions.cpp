/*
 * Wires the source check's three store operations to a workspace model: each is bound to `model`
 * with bindOperation and stored under the same name as the store operation, and the struct holds
 * no other state.
 */
#include "F14SourceCheckActions.h"

#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceSourceCheckOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

F14SourceCheckActions f14SourceCheckActions(const WorkspaceModel &model)
{
    namespace globallegal = brannoway::globallegal;
    F14SourceCheckActions actions;
    actions.dueDiligenceSourceCheckImports =
        bindOperation(model, &globallegal::dueDiligenceSourceCheckImports);
    actions.globalLegalDueDiligenceEvidenceBindings =
        bindOperation(model, &globallegal::globalLegalDueDiligenceEvidenceBindings);
    actions.checkGlobalLegalDueDiligenceSource =
        bindOperation(model, &globallegal::checkGlobalLegalDueDiligenceSource);
    return actions;
}

} // namespace calderwick
