#pragma once

#include "Brannoway/globallegal/filedelivery/EnterpriseFileDeliveryOperations.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

#include <string>
#include <variant>

namespace calderwick {

class WorkspaceModel;

/// The file delivery register's only road to the store: imports, translation jobs and their
/// terminology findings, delivery packages and their grants, and the project's events.
struct EnterpriseGlobalFileDeliveryActions
{
    /// The change submits an import's external evidence.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kFileImportRecords)> imports;
    /// The change submits a job's provider evidence.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kTranslationJobs)> jobs;
    /// Under the job's identifier.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kTerminologyFindings)> findings;
    RegisterEndpointCalls<decltype(brannoway::globallegal::kDeliveryPackages)> packages;
    /// Created under the package's identifier; the change sets a grant's controls.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kDeliveryGrants)> grants;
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
