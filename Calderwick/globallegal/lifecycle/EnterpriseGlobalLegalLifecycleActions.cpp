#include "EnterpriseGlobalLegalLifecycleActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalLegalLifecycleActions enterpriseGlobalLegalLifecycleActions(const WorkspaceModel &model)
{
    EnterpriseGlobalLegalLifecycleActions a;
    a.listPreflight = bindOperation(model, &gl::globalLegalPreflightAssessments);
    a.createPreflight = bindOperation(model, &gl::createGlobalLegalPreflightAssessment);
    a.transitionPreflight = bindOperation(model, &gl::transitionGlobalLegalPreflightAssessment);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    a.createEntity = bindOperation(model, &gl::createGlobalLegalEntity);
    a.transitionEntity = bindOperation(model, &gl::transitionGlobalLegalEntity);
    a.listLicenses = bindOperation(model, &gl::globalLegalLicenses);
    a.createLicense = bindOperation(model, &gl::createGlobalLegalLicense);
    a.transitionLicense = bindOperation(model, &gl::transitionGlobalLegalLicense);
    return a;
}

} // namespace calderwick
