#include "EnterpriseGlobalFileDeliveryActions.h"

#include "Brannoway/globallegal/EnterpriseFileDeliveryOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalFileDeliveryActions enterpriseGlobalFileDeliveryActions(const WorkspaceModel &model)
{
    EnterpriseGlobalFileDeliveryActions a;
    a.listImports = bindOperation(model, &gl::globalFileImportRecords);
    a.createImport = bindOperation(model, &gl::createGlobalFileImportRecord);
    a.submitImportEvidence = bindOperation(model, &gl::submitGlobalFileImportEvidence);
    a.listJobs = bindOperation(model, &gl::globalTranslationJobs);
    a.createJob = bindOperation(model, &gl::createGlobalTranslationJob);
    a.submitJobEvidence = bindOperation(model, &gl::submitGlobalTranslationProviderEvidence);
    a.listFindings = bindOperation(model, &gl::globalTerminologyFindings);
    a.createFinding = bindOperation(model, &gl::createGlobalTerminologyFinding);
    a.listPackages = bindOperation(model, &gl::globalDeliveryPackages);
    a.createPackage = bindOperation(model, &gl::createGlobalDeliveryPackage);
    a.listGrants = bindOperation(model, &gl::globalDeliveryGrants);
    a.createGrant = bindOperation(model, &gl::createGlobalDeliveryGrant);
    a.controlGrant = bindOperation(model, &gl::controlGlobalDeliveryGrant);
    a.listEvents = bindOperation(model, &gl::globalFileDeliveryEvents);
    return a;
}

} // namespace calderwick
