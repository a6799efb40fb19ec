/*
 * Builds the store closures of the lifecycle registers from a workspace model. One operation
 * binder over the model turns each store operation for preflight assessments, overseas entities
 * and licences into a closure.
 */
#include "EnterpriseGlobalLegalLifecycleActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalLegalLifecycleActions enterpriseGlobalLegalLifecycleActions(const WorkspaceModel &model)
{
    const EnterpriseOperationBinder bind(model);
    EnterpriseGlobalLegalLifecycleActions a;
    // Braces fill RegisterKindCalls in its member order, so each triple is the list operation,
    // then create, then transition.
    a.preflight = {bind(&gl::globalLegalPreflightAssessments),
                   bind(&gl::createGlobalLegalPreflightAssessment),
                   bind(&gl::transitionGlobalLegalPreflightAssessment)};
    a.entities = {bind(&gl::globalLegalEntities), bind(&gl::createGlobalLegalEntity),
                  bind(&gl::transitionGlobalLegalEntity)};
    a.licenses = {bind(&gl::globalLegalLicenses), bind(&gl::createGlobalLegalLicense),
                  bind(&gl::transitionGlobalLegalLicense)};
    return a;
}

} // namespace calderwick
