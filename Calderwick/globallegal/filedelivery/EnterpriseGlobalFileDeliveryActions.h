#pragma once

#include "Brannoway/globallegal/EnterpriseFileDelivery.h"
#include "Calderwick/globallegal/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The file delivery register's only road to the store: imports, translation jobs and their
/// terminology findings, delivery packages and their grants, and the project's events.
struct EnterpriseGlobalFileDeliveryActions
{
    GlobalList<brannoway::EnterpriseFileImportRecord> listImports;
    GlobalWrite<brannoway::EnterpriseFileImportRecord, brannoway::EnterpriseFileImportRecordCreate>
        createImport;
    GlobalWrite<brannoway::EnterpriseFileImportRecord, brannoway::EnterpriseFileImportEvidenceSubmit>
        submitImportEvidence;
    GlobalList<brannoway::EnterpriseTranslationJob> listJobs;
    GlobalWrite<brannoway::EnterpriseTranslationJob, brannoway::EnterpriseTranslationJobCreate> createJob;
    GlobalWrite<brannoway::EnterpriseTranslationJob, brannoway::EnterpriseTranslationProviderEvidenceSubmit>
        submitJobEvidence;
    GlobalList<brannoway::EnterpriseTerminologyFinding> listFindings;
    GlobalWrite<brannoway::EnterpriseTerminologyFinding, brannoway::EnterpriseTerminologyFindingCreate>
        createFinding;
    GlobalList<brannoway::EnterpriseDeliveryPackage> listPackages;
    GlobalWrite<brannoway::EnterpriseDeliveryPackage, brannoway::EnterpriseDeliveryPackageCreate>
        createPackage;
    GlobalList<brannoway::EnterpriseDeliveryGrant> listGrants;
    GlobalWrite<brannoway::EnterpriseDeliveryGrant, brannoway::EnterpriseDeliveryGrantCreate> createGrant;
    GlobalWrite<brannoway::EnterpriseDeliveryGrant, brannoway::EnterpriseDeliveryGrantControl> controlGrant;
    GlobalList<brannoway::EnterpriseFileDeliveryEvent> listEvents;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalFileDeliveryActions
enterpriseGlobalFileDeliveryActions(const WorkspaceModel &model);

} // namespace calderwick
