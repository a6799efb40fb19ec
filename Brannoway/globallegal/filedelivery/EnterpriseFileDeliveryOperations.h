#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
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

inline constexpr RegisterEndpoint<EnterpriseFileImportRecord, EnterpriseFileImportRecordCreate,
                                  EnterpriseFileImportEvidenceSubmit>
    kFileImportRecords{{.collection = "file-import-records", .reassessment = "external-evidence"}};
inline constexpr RegisterEndpoint<EnterpriseTranslationJob, EnterpriseTranslationJobCreate,
                                  EnterpriseTranslationProviderEvidenceSubmit>
    kTranslationJobs{{.collection = "translation-jobs", .reassessment = "provider-evidence"}};
inline constexpr RegisterEndpoint<EnterpriseTerminologyFinding, EnterpriseTerminologyFindingCreate>
    kTerminologyFindings{{.collection = "terminology-findings", .parent = "translation-jobs"}};
inline constexpr RegisterEndpoint<EnterpriseDeliveryPackage, EnterpriseDeliveryPackageCreate>
    kDeliveryPackages{{.collection = "delivery-packages"}};
/// Controlled on the grant's own path, "delivery-grants/{grantID}", not under its package.
inline constexpr RegisterEndpoint<EnterpriseDeliveryGrant, EnterpriseDeliveryGrantCreate,
                                  EnterpriseDeliveryGrantControl>
    kDeliveryGrants{{.collection = "grants",
                     .parent = "delivery-packages",
                     .records = "delivery-grants",
                     .reassessment = "controls"}};

BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kFileImportRecords, globalFileImportRecords,
                                      createGlobalFileImportRecord, submitGlobalFileImportEvidence)
BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kTranslationJobs, globalTranslationJobs, createGlobalTranslationJob,
                                      submitGlobalTranslationProviderEvidence)
BRANNOWAY_REGISTER_LIST_CREATE(kTerminologyFindings, globalTerminologyFindings,
                               createGlobalTerminologyFinding)
BRANNOWAY_REGISTER_LIST_CREATE(kDeliveryPackages, globalDeliveryPackages, createGlobalDeliveryPackage)
BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kDeliveryGrants, globalDeliveryGrants, createGlobalDeliveryGrant,
                                      controlGlobalDeliveryGrant)

/// The project travels only in the query, sent unchanged.
std::vector<EnterpriseFileDeliveryEvent> globalFileDeliveryEvents(EnterpriseWorkspace &workspace,
                                                                  const std::string &projectID,
                                                                  std::stop_token stop = {});

} // namespace brannoway::globallegal
