#include "EnterpriseLegalKnowledgeOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

namespace {

constexpr std::array<std::string_view, 2> kKnowledgeEventFilters{"resource_type", "resource_id"};

constexpr frame::RegisterRoute kKnowledgeSources{.collection = "legal-knowledge/sources", .parent = {}};
constexpr frame::RegisterRoute kRegulatoryChanges{.collection = "legal-knowledge/regulatory-changes",
                                                  .parent = {}};
/// Updated on the subscription's own path.
constexpr frame::RegisterRoute kChangeSubscriptions{
    .collection = "legal-knowledge/subscriptions", .parent = {}, .reassessment = ""};
/// A remediation is opened under the candidate, which answers.
constexpr frame::RegisterRoute kImpactCandidates{.collection = "regulatory-change-impact-candidates",
                                                 .reassessment = "remediation-obligation",
                                                 .changeMethod = EnterpriseHTTPMethod::Post};
constexpr frame::RegisterRoute kKnowledgeReports{.collection = "legal-knowledge-reports"};
constexpr frame::RegisterRoute kTrainingCourses{.collection = "legal-knowledge/training-courses",
                                                .parent = {}};
constexpr frame::RegisterRoute kTrainingRecords{.collection = "legal-training-records",
                                                .reassessment = "evidence"};
constexpr frame::RegisterRoute kKnowledgeEvents{
    .collection = "legal-knowledge/events", .parent = {}, .filters = kKnowledgeEventFilters};

} // namespace

std::vector<EnterpriseLegalSourceCatalogEntry> globalLegalKnowledgeSources(EnterpriseWorkspace &workspace,
                                                                           std::stop_token stop)
{
    return frame::list<EnterpriseLegalSourceCatalogEntry>(workspace, kKnowledgeSources, stop);
}

std::vector<EnterpriseRegulatoryChange> globalLegalRegulatoryChanges(EnterpriseWorkspace &workspace,
                                                                     std::stop_token stop)
{
    return frame::list<EnterpriseRegulatoryChange>(workspace, kRegulatoryChanges, stop);
}

// Subscriptions

std::vector<EnterpriseRegulatoryChangeSubscription>
globalRegulatoryChangeSubscriptions(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    return frame::list<EnterpriseRegulatoryChangeSubscription>(workspace, kChangeSubscriptions, stop);
}

EnterpriseRegulatoryChangeSubscription
createGlobalRegulatoryChangeSubscription(EnterpriseWorkspace &workspace,
                                         const EnterpriseRegulatoryChangeSubscriptionCreate &payload,
                                         std::stop_token stop)
{
    return frame::create<EnterpriseRegulatoryChangeSubscription>(workspace, kChangeSubscriptions, payload,
                                                                 stop);
}

EnterpriseRegulatoryChangeSubscription
updateGlobalRegulatoryChangeSubscription(EnterpriseWorkspace &workspace, const std::string &subscriptionID,
                                         const EnterpriseRegulatoryChangeSubscriptionUpdate &payload,
                                         std::stop_token stop)
{
    return frame::reassess<EnterpriseRegulatoryChangeSubscription>(workspace, kChangeSubscriptions,
                                                                   subscriptionID, payload, stop);
}

// Impact candidates

std::vector<EnterpriseRegulatoryChangeImpactCandidate>
globalRegulatoryChangeImpactCandidates(EnterpriseWorkspace &workspace, const std::string &projectID,
                                       std::stop_token stop)
{
    return frame::list<EnterpriseRegulatoryChangeImpactCandidate>(workspace, kImpactCandidates, projectID,
                                                                  stop);
}

EnterpriseRegulatoryChangeImpactCandidate
createGlobalRegulatoryChangeImpactCandidate(EnterpriseWorkspace &workspace, const std::string &projectID,
                                            const EnterpriseRegulatoryChangeImpactCandidateCreate &payload,
                                            std::stop_token stop)
{
    return frame::create<EnterpriseRegulatoryChangeImpactCandidate>(workspace, kImpactCandidates, projectID,
                                                                    payload, stop);
}

EnterpriseRegulatoryChangeImpactCandidate
createGlobalRegulatoryChangeRemediation(EnterpriseWorkspace &workspace, const std::string &candidateID,
                                        const EnterpriseRegulatoryChangeRemediationCreate &payload,
                                        std::stop_token stop)
{
    return frame::reassess<EnterpriseRegulatoryChangeImpactCandidate>(workspace, kImpactCandidates,
                                                                      candidateID, payload, stop);
}

// Reports

std::vector<EnterpriseLegalKnowledgeReport> globalLegalKnowledgeReports(EnterpriseWorkspace &workspace,
                                                                        const std::string &projectID,
                                                                        std::stop_token stop)
{
    return frame::list<EnterpriseLegalKnowledgeReport>(workspace, kKnowledgeReports, projectID, stop);
}

EnterpriseLegalKnowledgeReport
createGlobalLegalKnowledgeReport(EnterpriseWorkspace &workspace, const std::string &projectID,
                                 const EnterpriseLegalKnowledgeReportCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseLegalKnowledgeReport>(workspace, kKnowledgeReports, projectID, payload,
                                                         stop);
}

// Training

std::vector<EnterpriseLegalTrainingCourse> globalLegalTrainingCourses(EnterpriseWorkspace &workspace,
                                                                      std::stop_token stop)
{
    return frame::list<EnterpriseLegalTrainingCourse>(workspace, kTrainingCourses, stop);
}

std::vector<EnterpriseLegalTrainingRecord>
globalLegalTrainingRecords(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseLegalTrainingRecord>(workspace, kTrainingRecords, projectID, stop);
}

EnterpriseLegalTrainingRecord
createGlobalLegalTrainingRecord(EnterpriseWorkspace &workspace, const std::string &projectID,
                                const EnterpriseLegalTrainingRecordCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseLegalTrainingRecord>(workspace, kTrainingRecords, projectID, payload,
                                                        stop);
}

EnterpriseLegalTrainingRecord
submitGlobalLegalTrainingEvidence(EnterpriseWorkspace &workspace, const std::string &recordID,
                                  const EnterpriseLegalTrainingEvidenceSubmit &payload, std::stop_token stop)
{
    return frame::reassess<EnterpriseLegalTrainingRecord>(workspace, kTrainingRecords, recordID, payload,
                                                          stop);
}

// Events

std::vector<EnterpriseLegalKnowledgeEvent> globalLegalKnowledgeEvents(EnterpriseWorkspace &workspace,
                                                                      const std::string &resourceType,
                                                                      const std::string &resourceID,
                                                                      std::stop_token stop)
{
    return frame::filteredList<EnterpriseLegalKnowledgeEvent>(workspace, kKnowledgeEvents,
                                                              {resourceType, resourceID}, stop);
}

} // namespace brannoway::globallegal
