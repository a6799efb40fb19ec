#pragma once

#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledge.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The legal knowledge register's only road to the store. The source catalogue, the
/// regulatory changes, the subscriptions and the courses are tenant-wide: a subscription names
/// a project, if any, in its own body. Events are listed by resource type and identifier.
struct EnterpriseGlobalLegalKnowledgeActions
{
    GlobalCatalogue<brannoway::EnterpriseLegalSourceCatalogEntry> listSources;
    GlobalCatalogue<brannoway::EnterpriseRegulatoryChange> listChanges;
    GlobalCatalogue<brannoway::EnterpriseRegulatoryChangeSubscription> listSubscriptions;
    std::function<brannoway::EnterpriseRegulatoryChangeSubscription(
        const brannoway::EnterpriseRegulatoryChangeSubscriptionCreate &, std::stop_token)>
        createSubscription;
    GlobalWrite<brannoway::EnterpriseRegulatoryChangeSubscription,
                brannoway::EnterpriseRegulatoryChangeSubscriptionUpdate>
        updateSubscription;
    GlobalList<brannoway::EnterpriseRegulatoryChangeImpactCandidate> listCandidates;
    GlobalWrite<brannoway::EnterpriseRegulatoryChangeImpactCandidate,
                brannoway::EnterpriseRegulatoryChangeImpactCandidateCreate>
        createCandidate;
    /// Under the candidate's identifier; answers the candidate as the service returns it.
    GlobalWrite<brannoway::EnterpriseRegulatoryChangeImpactCandidate,
                brannoway::EnterpriseRegulatoryChangeRemediationCreate>
        createRemediation;
    GlobalList<brannoway::EnterpriseLegalKnowledgeReport> listReports;
    GlobalWrite<brannoway::EnterpriseLegalKnowledgeReport, brannoway::EnterpriseLegalKnowledgeReportCreate>
        createReport;
    GlobalCatalogue<brannoway::EnterpriseLegalTrainingCourse> listCourses;
    GlobalList<brannoway::EnterpriseLegalTrainingRecord> listTrainingRecords;
    GlobalWrite<brannoway::EnterpriseLegalTrainingRecord, brannoway::EnterpriseLegalTrainingRecordCreate>
        createTrainingRecord;
    GlobalWrite<brannoway::EnterpriseLegalTrainingRecord, brannoway::EnterpriseLegalTrainingEvidenceSubmit>
        submitTrainingEvidence;
    /// Resource type, resource identifier.
    std::function<std::vector<brannoway::EnterpriseLegalKnowledgeEvent>(const std::string &,
                                                                        const std::string &, std::stop_token)>
        listEvents;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalLegalKnowledgeActions
enterpriseGlobalLegalKnowledgeActions(const WorkspaceModel &model);

} // namespace calderwick
