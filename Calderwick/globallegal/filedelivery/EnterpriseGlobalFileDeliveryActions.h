#pragma once

#include "Brannoway/globallegal/filedelivery/EnterpriseFileDelivery.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

#include <string>
#include <variant>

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

/// The write the action form performs, with a copy of the record acted on as the register held
/// it when the button was pressed (its version is the one sent as expected).
struct F18Sheet
{
    enum class Kind
    {
        importEvidence,
        jobEvidence,
        finding,
        grant,
        grantControl,
        createImport,
        createJob,
        createPackage,
    };
    using Record = std::variant<std::monostate, brannoway::EnterpriseFileImportRecord,
                                brannoway::EnterpriseTranslationJob, brannoway::EnterpriseDeliveryPackage,
                                brannoway::EnterpriseDeliveryGrant>;

    Kind kind = Kind::createImport;
    Record record;

    [[nodiscard]] static F18Sheet importEvidence(brannoway::EnterpriseFileImportRecord record);
    [[nodiscard]] static F18Sheet jobEvidence(brannoway::EnterpriseTranslationJob job);
    [[nodiscard]] static F18Sheet finding(brannoway::EnterpriseTranslationJob job);
    [[nodiscard]] static F18Sheet grant(brannoway::EnterpriseDeliveryPackage package);
    [[nodiscard]] static F18Sheet grantControl(brannoway::EnterpriseDeliveryGrant grant);
    [[nodiscard]] static F18Sheet createImport() { return {Kind::createImport, {}}; }
    [[nodiscard]] static F18Sheet createJob() { return {Kind::createJob, {}}; }
    [[nodiscard]] static F18Sheet createPackage() { return {Kind::createPackage, {}}; }

    /// The id of the record acted on; empty for the three creates.
    [[nodiscard]] std::string recordID() const;
    /// The presented form's identity: "import-evidence-", "job-evidence-", "finding-", "grant-"
    /// or "grant-control-" followed by the record's id, or "create-import", "create-job",
    /// "create-package".
    [[nodiscard]] std::string id() const;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalFileDeliveryActions
enterpriseGlobalFileDeliveryActions(const WorkspaceModel &model);

} // namespace calderwick
