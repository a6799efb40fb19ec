#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The closures through which the preflight register and the register of overseas entities
/// and their licences reach the store; the same record goes to both.
struct EnterpriseGlobalLegalLifecycleActions
{
    /// Each kind's change is its transition.
    RegisterKindCalls<brannoway::EnterprisePreflightAssessment,
                      brannoway::EnterprisePreflightAssessmentCreate,
                      brannoway::EnterprisePreflightAssessmentTransition>
        preflight;
    RegisterKindCalls<brannoway::EnterpriseGlobalEntity, brannoway::EnterpriseGlobalEntityCreate,
                      brannoway::EnterpriseGlobalEntityTransition>
        entities;
    /// Created under the parent entity's identifier, not the project's.
    RegisterKindCalls<brannoway::EnterpriseGlobalLicense, brannoway::EnterpriseGlobalLicenseCreate,
                      brannoway::EnterpriseGlobalLicenseTransition>
        licenses;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalLegalLifecycleActions
enterpriseGlobalLegalLifecycleActions(const WorkspaceModel &model);

} // namespace calderwick
