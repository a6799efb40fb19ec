/*
 * Binds the tenant-wide legal knowledge reads and the subscription writes to fixed routes of the
 * global legal frame, and instantiates the per-project register endpoints declared in the header.
 * Each function hands its route, any body or identifier, and its stop token to one frame call
 * (list, create, reassess or filteredList) and returns what that call decodes. No state is held
 * between calls.
 */
#include "EnterpriseLegalKnowledgeOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

// Explicit instantiation definitions: the member functions of these three endpoint types are
// compiled in this translation unit, matching the constants declared in the header.
template struct RegisterEndpoint<EnterpriseRegulatoryChangeImpactCandidate,
                                 EnterpriseRegulatoryChangeImpactCandidateCreate,
                                 EnterpriseRegulatoryChangeRemediationCreate>;
template struct RegisterEndpoint<EnterpriseLegalKnowledgeReport, EnterpriseLegalKnowledgeReportCreate>;
template struct RegisterEndpoint<EnterpriseLegalTrainingRecord, EnterpriseLegalTrainingRecordCreate,
                                 EnterpriseLegalTrainingEvidenceSubmit>;

namespace {

// The names of the events route's query parameters; filteredList receives the values in this same
// order, resourceType then resourceID.
constexpr std::array<std::string_view, 2> kKnowledgeEventFilters{"resource_type", "resource_id"};

// Every route here has an empty parent, so each collection is addressed without a project segment.
constexpr frame::RegisterRoute kKnowledgeSources{.collection = "legal-knowledge/sources", .parent = {}};
constexpr frame::RegisterRoute kRegulatoryChanges{.collection = "legal-knowledge/regulatory-changes",
                                                  .parent = {}};
/// Updated on the subscription's own path.
constexpr frame::RegisterRoute kChangeSubscriptions{
    .collection = "legal-knowledge/subscriptions", .parent = {}, .reassessment = ""};
constexpr frame::RegisterRoute kTrainingCourses{.collection = "legal-knowledge/training-courses",
                                                .parent = {}};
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
    // Each change comes back as decoded; its catalogue entry and change links are not resolved
    // against any other list.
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
    // Any project travels in the body's project_id, because the route itself carries no project
    // segment.
    return frame::create<EnterpriseRegulatoryChangeSubscription>(workspace, kChangeSubscriptions, payload,
                                                                 stop);
}

EnterpriseRegulatoryChangeSubscription
updateGlobalRegulatoryChangeSubscription(EnterpriseWorkspace &workspace, const std::string &subscriptionID,
                                         const EnterpriseRegulatoryChangeSubscriptionUpdate &payload,
                                         std::stop_token stop)
{
    // Because the route's reassessment segment is empty, the body goes to the subscription's own
    // path. Its expected_version must come from the subscription as last read.
    return frame::reassess<EnterpriseRegulatoryChangeSubscription>(workspace, kChangeSubscriptions,
                                                                   subscriptionID, payload, stop);
}

// Training

std::vector<EnterpriseLegalTrainingCourse> globalLegalTrainingCourses(EnterpriseWorkspace &workspace,
                                                                      std::stop_token stop)
{
    return frame::list<EnterpriseLegalTrainingCourse>(workspace, kTrainingCourses, stop);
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
