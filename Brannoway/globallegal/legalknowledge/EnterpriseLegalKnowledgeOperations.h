#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledge.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// Legal knowledge. Tenant-wide, with no project in the path: the licensed source catalogue, the
// monitored regulatory changes, the subscriptions to them (listed, created and updated on the
// subscription's own path; a subscription names its project only in its create body), the
// training course catalogue and the audit events of one resource. Per project: impact
// candidates, reports and training records. A remediation is opened under its candidate and
// answered by the candidate; training evidence is submitted on the record's own path. Every list
// is one request for one page of 200 (never a second page, its length unchecked) and the events
// come back as decoded, their hash chain unchecked. The operations keep the frame of the global
// legal operations (see EnterpriseGlobalLegalOperations.h): session test first, identifiers as
// one encoded segment each, a 401 signs out, every other failure unchanged, no idempotency key,
// nothing published.

std::vector<EnterpriseLegalSourceCatalogEntry> globalLegalKnowledgeSources(EnterpriseWorkspace &workspace,
                                                                           std::stop_token stop = {});
std::vector<EnterpriseRegulatoryChange> globalLegalRegulatoryChanges(EnterpriseWorkspace &workspace,
                                                                     std::stop_token stop = {});
std::vector<EnterpriseRegulatoryChangeSubscription>
globalRegulatoryChangeSubscriptions(EnterpriseWorkspace &workspace, std::stop_token stop = {});
EnterpriseRegulatoryChangeSubscription
createGlobalRegulatoryChangeSubscription(EnterpriseWorkspace &workspace,
                                         const EnterpriseRegulatoryChangeSubscriptionCreate &payload,
                                         std::stop_token stop = {});
EnterpriseRegulatoryChangeSubscription
updateGlobalRegulatoryChangeSubscription(EnterpriseWorkspace &workspace, const std::string &subscriptionID,
                                         const EnterpriseRegulatoryChangeSubscriptionUpdate &payload,
                                         std::stop_token stop = {});
std::vector<EnterpriseLegalTrainingCourse> globalLegalTrainingCourses(EnterpriseWorkspace &workspace,
                                                                      std::stop_token stop = {});

/// A remediation is opened under the candidate, which answers.
inline constexpr RegisterEndpoint<EnterpriseRegulatoryChangeImpactCandidate,
                                  EnterpriseRegulatoryChangeImpactCandidateCreate,
                                  EnterpriseRegulatoryChangeRemediationCreate>
    kRegulatoryChangeImpactCandidates{{.collection = "regulatory-change-impact-candidates",
                                       .reassessment = "remediation-obligation",
                                       .changeMethod = EnterpriseHTTPMethod::Post}};
inline constexpr RegisterEndpoint<EnterpriseLegalKnowledgeReport, EnterpriseLegalKnowledgeReportCreate>
    kLegalKnowledgeReports{{.collection = "legal-knowledge-reports"}};
inline constexpr RegisterEndpoint<EnterpriseLegalTrainingRecord, EnterpriseLegalTrainingRecordCreate,
                                  EnterpriseLegalTrainingEvidenceSubmit>
    kLegalTrainingRecords{{.collection = "legal-training-records", .reassessment = "evidence"}};

BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kRegulatoryChangeImpactCandidates,
                                      globalRegulatoryChangeImpactCandidates,
                                      createGlobalRegulatoryChangeImpactCandidate,
                                      createGlobalRegulatoryChangeRemediation)
BRANNOWAY_REGISTER_LIST_CREATE(kLegalKnowledgeReports, globalLegalKnowledgeReports,
                               createGlobalLegalKnowledgeReport)
BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kLegalTrainingRecords, globalLegalTrainingRecords,
                                      createGlobalLegalTrainingRecord, submitGlobalLegalTrainingEvidence)

/// The events of one resource, asked for by `resource_type` and `resource_id` in the query, both
/// sent unchanged.
std::vector<EnterpriseLegalKnowledgeEvent> globalLegalKnowledgeEvents(EnterpriseWorkspace &workspace,
                                                                      const std::string &resourceType,
                                                                      const std::string &resourceID,
                                                                      std::stop_token stop = {});

} // namespace brannoway::globallegal
