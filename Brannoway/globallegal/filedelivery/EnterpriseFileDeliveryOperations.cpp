#include "EnterpriseFileDeliveryOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

namespace {

constexpr std::array<std::string_view, 1> kDeliveryEventFilters{"project_id"};

constexpr frame::RegisterRoute kFileImports{.collection = "file-import-records",
                                            .reassessment = "external-evidence"};
constexpr frame::RegisterRoute kTranslationJobs{.collection = "translation-jobs",
                                                .reassessment = "provider-evidence"};
constexpr frame::RegisterRoute kTerminologyFindings{.collection = "terminology-findings",
                                                    .parent = "translation-jobs"};
constexpr frame::RegisterRoute kDeliveryPackages{.collection = "delivery-packages"};
constexpr frame::RegisterRoute kDeliveryGrants{.collection = "grants",
                                               .parent = "delivery-packages",
                                               .records = "delivery-grants",
                                               .reassessment = "controls"};
constexpr frame::RegisterRoute kDeliveryEvents{
    .collection = "file-delivery/events", .parent = {}, .filters = kDeliveryEventFilters};

} // namespace

// File import records

std::vector<EnterpriseFileImportRecord>
globalFileImportRecords(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseFileImportRecord>(workspace, kFileImports, projectID, stop);
}

EnterpriseFileImportRecord createGlobalFileImportRecord(EnterpriseWorkspace &workspace,
                                                        const std::string &projectID,
                                                        const EnterpriseFileImportRecordCreate &payload,
                                                        std::stop_token stop)
{
    return frame::create<EnterpriseFileImportRecord>(workspace, kFileImports, projectID, payload, stop);
}

EnterpriseFileImportRecord submitGlobalFileImportEvidence(EnterpriseWorkspace &workspace,
                                                          const std::string &recordID,
                                                          const EnterpriseFileImportEvidenceSubmit &payload,
                                                          std::stop_token stop)
{
    return frame::reassess<EnterpriseFileImportRecord>(workspace, kFileImports, recordID, payload, stop);
}

// Translation jobs and their terminology findings

std::vector<EnterpriseTranslationJob>
globalTranslationJobs(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseTranslationJob>(workspace, kTranslationJobs, projectID, stop);
}

EnterpriseTranslationJob createGlobalTranslationJob(EnterpriseWorkspace &workspace,
                                                    const std::string &projectID,
                                                    const EnterpriseTranslationJobCreate &payload,
                                                    std::stop_token stop)
{
    return frame::create<EnterpriseTranslationJob>(workspace, kTranslationJobs, projectID, payload, stop);
}

EnterpriseTranslationJob
submitGlobalTranslationProviderEvidence(EnterpriseWorkspace &workspace, const std::string &jobID,
                                        const EnterpriseTranslationProviderEvidenceSubmit &payload,
                                        std::stop_token stop)
{
    return frame::reassess<EnterpriseTranslationJob>(workspace, kTranslationJobs, jobID, payload, stop);
}

std::vector<EnterpriseTerminologyFinding>
globalTerminologyFindings(EnterpriseWorkspace &workspace, const std::string &jobID, std::stop_token stop)
{
    return frame::list<EnterpriseTerminologyFinding>(workspace, kTerminologyFindings, jobID, stop);
}

EnterpriseTerminologyFinding createGlobalTerminologyFinding(EnterpriseWorkspace &workspace,
                                                            const std::string &jobID,
                                                            const EnterpriseTerminologyFindingCreate &payload,
                                                            std::stop_token stop)
{
    return frame::create<EnterpriseTerminologyFinding>(workspace, kTerminologyFindings, jobID, payload, stop);
}

// Delivery packages and their grants

std::vector<EnterpriseDeliveryPackage>
globalDeliveryPackages(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseDeliveryPackage>(workspace, kDeliveryPackages, projectID, stop);
}

EnterpriseDeliveryPackage createGlobalDeliveryPackage(EnterpriseWorkspace &workspace,
                                                      const std::string &projectID,
                                                      const EnterpriseDeliveryPackageCreate &payload,
                                                      std::stop_token stop)
{
    return frame::create<EnterpriseDeliveryPackage>(workspace, kDeliveryPackages, projectID, payload, stop);
}

std::vector<EnterpriseDeliveryGrant> globalDeliveryGrants(EnterpriseWorkspace &workspace,
                                                          const std::string &packageID, std::stop_token stop)
{
    return frame::list<EnterpriseDeliveryGrant>(workspace, kDeliveryGrants, packageID, stop);
}

EnterpriseDeliveryGrant createGlobalDeliveryGrant(EnterpriseWorkspace &workspace,
                                                  const std::string &packageID,
                                                  const EnterpriseDeliveryGrantCreate &payload,
                                                  std::stop_token stop)
{
    return frame::create<EnterpriseDeliveryGrant>(workspace, kDeliveryGrants, packageID, payload, stop);
}

EnterpriseDeliveryGrant controlGlobalDeliveryGrant(EnterpriseWorkspace &workspace, const std::string &grantID,
                                                   const EnterpriseDeliveryGrantControl &payload,
                                                   std::stop_token stop)
{
    return frame::reassess<EnterpriseDeliveryGrant>(workspace, kDeliveryGrants, grantID, payload, stop);
}

std::vector<EnterpriseFileDeliveryEvent>
globalFileDeliveryEvents(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::filteredList<EnterpriseFileDeliveryEvent>(workspace, kDeliveryEvents, {projectID}, stop);
}

} // namespace brannoway::globallegal
