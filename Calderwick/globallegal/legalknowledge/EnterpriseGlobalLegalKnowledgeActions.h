#pragma once

#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledge.h"
#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledgeOperations.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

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
    /// The change creates a remediation under the candidate's identifier and answers the
    /// candidate as the service returns it.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kRegulatoryChangeImpactCandidates)> candidates;
    RegisterEndpointCalls<decltype(brannoway::globallegal::kLegalKnowledgeReports)> reports;
    GlobalCatalogue<brannoway::EnterpriseLegalTrainingCourse> listCourses;
    /// The change submits a record's evidence.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kLegalTrainingRecords)> trainingRecords;
    /// Resource type, resource identifier.
    std::function<std::vector<brannoway::EnterpriseLegalKnowledgeEvent>(const std::string &,
                                                                        const std::string &, std::stop_token)>
        listEvents;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalLegalKnowledgeActions
enterpriseGlobalLegalKnowledgeActions(const WorkspaceModel &model);

} // namespace calderwick
