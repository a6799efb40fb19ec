#include "EnterpriseStructuredLegalDiffActions.h"

#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiffOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseStructuredLegalDiffActions enterpriseStructuredLegalDiffActions(const WorkspaceModel &model)
{
    EnterpriseStructuredLegalDiffActions a;
    a.listArtifacts = bindOperation(model, &gl::structuredLegalArtifacts);
    a.createArtifact = bindOperation(model, &gl::createStructuredLegalArtifact);
    a.createArtifactVersion = bindOperation(model, &gl::createStructuredLegalArtifactVersion);
    a.listDiffs = bindOperation(model, &gl::structuredLegalDiffs);
    a.createDiff = bindOperation(model, &gl::createStructuredLegalDiff);
    a.createReview = bindOperation(model, &gl::createStructuredLegalReview);
    a.exportReceipt = bindOperation(model, &gl::createStructuredLegalDiffExportReceipt);
    return a;
}

} // namespace calderwick
