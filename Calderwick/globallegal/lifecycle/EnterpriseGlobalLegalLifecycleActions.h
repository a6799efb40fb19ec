#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The closures through which the preflight register and the register of overseas entities
/// and their licences reach the store; the same record goes to both.
struct EnterpriseGlobalLegalLifecycleActions
{
    GlobalList<brannoway::EnterprisePreflightAssessment> listPreflight;
    GlobalWrite<brannoway::EnterprisePreflightAssessment, brannoway::EnterprisePreflightAssessmentCreate>
        createPreflight;
    GlobalWrite<brannoway::EnterprisePreflightAssessment, brannoway::EnterprisePreflightAssessmentTransition>
        transitionPreflight;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    GlobalWrite<brannoway::EnterpriseGlobalEntity, brannoway::EnterpriseGlobalEntityCreate> createEntity;
    GlobalWrite<brannoway::EnterpriseGlobalEntity, brannoway::EnterpriseGlobalEntityTransition>
        transitionEntity;
    GlobalList<brannoway::EnterpriseGlobalLicense> listLicenses;
    /// Under the parent entity's identifier, not the project's.
    GlobalWrite<brannoway::EnterpriseGlobalLicense, brannoway::EnterpriseGlobalLicenseCreate> createLicense;
    GlobalWrite<brannoway::EnterpriseGlobalLicense, brannoway::EnterpriseGlobalLicenseTransition>
        transitionLicense;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalLegalLifecycleActions
enterpriseGlobalLegalLifecycleActions(const WorkspaceModel &model);

} // namespace calderwick
