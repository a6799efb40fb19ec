#pragma once

#include "Brannoway/globallegal/filedelivery/EnterpriseFileDelivery.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// File delivery and translation of a project: file import records, translation jobs and
// delivery packages are listed and created under the project, terminology findings under their
// job and grants under their package; evidence of an import or of a job's provider, and the
// controls of a grant, are changed on the object's own path; the project's events are one list
// asked for by `project_id` in the query. Every list is one request for one page of 200 (never a
// second page, its length unchecked), returned in the order sent with the events' hash chain
// unchecked; no answer is checked beyond its decoding. The operations keep the frame of the
// global legal operations (see EnterpriseGlobalLegalOperations.h): session test first,
// identifiers as one encoded segment each, a 401 signs out, every other failure unchanged, no
// idempotency key, nothing published.

std::vector<EnterpriseFileImportRecord> globalFileImportRecords(EnterpriseWorkspace &workspace,
                                                                const std::string &projectID,
                                                                std::stop_token stop = {});
EnterpriseFileImportRecord createGlobalFileImportRecord(EnterpriseWorkspace &workspace,
                                                        const std::string &projectID,
                                                        const EnterpriseFileImportRecordCreate &payload,
                                                        std::stop_token stop = {});
EnterpriseFileImportRecord submitGlobalFileImportEvidence(EnterpriseWorkspace &workspace,
                                                          const std::string &recordID,
                                                          const EnterpriseFileImportEvidenceSubmit &payload,
                                                          std::stop_token stop = {});
std::vector<EnterpriseTranslationJob> globalTranslationJobs(EnterpriseWorkspace &workspace,
                                                            const std::string &projectID,
                                                            std::stop_token stop = {});
EnterpriseTranslationJob createGlobalTranslationJob(EnterpriseWorkspace &workspace,
                                                    const std::string &projectID,
                                                    const EnterpriseTranslationJobCreate &payload,
                                                    std::stop_token stop = {});
EnterpriseTranslationJob
submitGlobalTranslationProviderEvidence(EnterpriseWorkspace &workspace, const std::string &jobID,
                                        const EnterpriseTranslationProviderEvidenceSubmit &payload,
                                        std::stop_token stop = {});
std::vector<EnterpriseTerminologyFinding> globalTerminologyFindings(EnterpriseWorkspace &workspace,
                                                                    const std::string &jobID,
                                                                    std::stop_token stop = {});
EnterpriseTerminologyFinding createGlobalTerminologyFinding(EnterpriseWorkspace &workspace,
                                                            const std::string &jobID,
                                                            const EnterpriseTerminologyFindingCreate &payload,
                                                            std::stop_token stop = {});
std::vector<EnterpriseDeliveryPackage> globalDeliveryPackages(EnterpriseWorkspace &workspace,
                                                              const std::string &projectID,
                                                              std::stop_token stop = {});
EnterpriseDeliveryPackage createGlobalDeliveryPackage(EnterpriseWorkspace &workspace,
                                                      const std::string &projectID,
                                                      const EnterpriseDeliveryPackageCreate &payload,
                                                      std::stop_token stop = {});
std::vector<EnterpriseDeliveryGrant>
globalDeliveryGrants(EnterpriseWorkspace &workspace, const std::string &packageID, std::stop_token stop = {});
EnterpriseDeliveryGrant createGlobalDeliveryGrant(EnterpriseWorkspace &workspace,
                                                  const std::string &packageID,
                                                  const EnterpriseDeliveryGrantCreate &payload,
                                                  std::stop_token stop = {});
/// On the grant's own path, "delivery-grants/{grantID}", not under its package.
EnterpriseDeliveryGrant controlGlobalDeliveryGrant(EnterpriseWorkspace &workspace, const std::string &grantID,
                                                   const EnterpriseDeliveryGrantControl &payload,
                                                   std::stop_token stop = {});
/// The project travels only in the query, sent unchanged.
std::vector<EnterpriseFileDeliveryEvent> globalFileDeliveryEvents(EnterpriseWorkspace &workspace,
                                                                  const std::string &projectID,
                                                                  std::stop_token stop = {});

} // namespace brannoway::globallegal
