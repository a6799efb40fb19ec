#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway::globallegal {

/// The eight lists of the global legal centre that load single-flight, each in a task slot
/// of its own.
enum class GlobalLegalSlot
{
    Projects,
    Preflight,
    Entities,
    Licenses,
    Contracts,
    Assignments,
    Transactions,
    Screenings
};

/// The task slot of `slot`.
EnterpriseTaskSlot taskSlot(GlobalLegalSlot slot);

namespace frame {

/// A register listed single-flight per project in its own slot, created under its parent and, if
/// it changes at all, changed on a sub-path of the record's own path. Both writes detach the
/// list's load.
struct LifecycleRoute
{
    GlobalLegalSlot slot = GlobalLegalSlot::Projects;
    std::string_view collection;
    /// The collection of the record that a create hangs under.
    std::string_view createParent = "projects";
    /// Appended to a record's own path for a change ("status", "disposition").
    std::string_view transition = "status";
};

} // namespace frame

/// One lifecycle register: its route and the types of its record, its create body and the body of
/// its change (`void` for a kind that never changes once created), with no revision list. Its
/// calls are the frame's, instantiated by the operations source of its family.
template <typename Record, typename Create, typename Transition = void>
using LifecycleEndpoint = RegisterEndpoint<Record, Create, Transition, void, frame::LifecycleRoute>;

/// Loads a list of the global legal centre single-flight in its slot (see
/// `EnterpriseWorkspace::runSingleFlight`).
template <typename T>
std::vector<T> runGlobalLegalSingleFlight(EnterpriseWorkspace &workspace, GlobalLegalSlot slot,
                                          const std::string &key, const EnterpriseHeldSession &held,
                                          std::function<std::vector<T>(std::stop_token)> operation,
                                          std::stop_token stop = {})
{
    return workspace.runSingleFlight<T>(taskSlot(slot), key, held, std::move(operation), stop);
}

// The global legal centre: its dashboard, the jurisdiction catalogue and the outbound projects,
// with the lifecycle registers of a project (obligations, preflight assessments, foreign
// entities and their licences).
//
// Every operation blocks until the service has answered and keeps and publishes nothing. Without
// a session it fails with `unauthenticated` and sends nothing. Each identifier goes into the path
// unchanged as exactly one encoded segment; one the path-segment encoder refuses (empty, "." or
// "..", a control character, invalid UTF-8, over 1,024 bytes) fails with `invalidResponse`
// before anything is sent. A 401 signs out the session the operation was called in, while it is
// still the current one, and fails with `unauthenticated`; every other failure (the service's
// refusal as `server`, an answer that does not decode, a stop request) reaches the caller
// unchanged. Nothing is retried.
//
// The lists of projects, preflight assessments, entities and licences load single-flight: one
// load per list, shared by every caller asking for the same project identifier, exactly as
// passed (the list of projects has one key for all callers); a caller asking for another
// project stops the running load, whose callers then fail. Each reads pages of 100 and fails
// with `listLimitExceeded(200)` beyond 200 records; a list that arrives after its session
// ended, or for a stopped caller, is `CancellationError`.
// A successful create or status change of one of these records detaches the running load of
// its list (an obligation's, the projects load), whatever project it serves: its callers keep their outcome
// and the next call starts afresh.

EnterpriseGlobalLegalDashboard globalLegalDashboard(EnterpriseWorkspace &workspace,
                                                    std::stop_token stop = {});
/// Every pack in the catalogue, its boundary flags unfiltered, in pages of 100: beyond 1,000
/// packs `listLimitExceeded(1000)`. A pack whose `paginationKey` an earlier pack had is left
/// out. Not single-flight: two calls read two series.
std::vector<EnterpriseGlobalJurisdiction> globalLegalJurisdictions(EnterpriseWorkspace &workspace,
                                                                   std::stop_token stop = {});
std::vector<EnterpriseOutboundProject> globalLegalProjects(EnterpriseWorkspace &workspace,
                                                           std::stop_token stop = {});
/// The project read afresh, with its scope and obligations.
EnterpriseOutboundProject globalLegalProject(EnterpriseWorkspace &workspace, const std::string &id,
                                             std::stop_token stop = {});
EnterpriseOutboundProject createGlobalLegalProject(EnterpriseWorkspace &workspace,
                                                   const EnterpriseOutboundProjectCreate &payload,
                                                   std::stop_token stop = {});

/// Moves an obligation of a project to a new status. The projects list carries each project's
/// obligations, so a successful change detaches the running projects load.
EnterpriseGlobalObligation
transitionGlobalLegalObligation(EnterpriseWorkspace &workspace, const std::string &id,
                                const EnterpriseGlobalObligationTransition &payload,
                                std::stop_token stop = {});

inline constexpr LifecycleEndpoint<EnterprisePreflightAssessment, EnterprisePreflightAssessmentCreate,
                                   EnterprisePreflightAssessmentTransition>
    kGlobalPreflightAssessments{{.slot = GlobalLegalSlot::Preflight, .collection = "preflight-assessments"}};
inline constexpr LifecycleEndpoint<EnterpriseGlobalEntity, EnterpriseGlobalEntityCreate,
                                   EnterpriseGlobalEntityTransition>
    kGlobalEntities{{.slot = GlobalLegalSlot::Entities, .collection = "entities"}};
/// Listed per project, but created under the entity: the create names no project.
inline constexpr LifecycleEndpoint<EnterpriseGlobalLicense, EnterpriseGlobalLicenseCreate,
                                   EnterpriseGlobalLicenseTransition>
    kGlobalLicenses{
        {.slot = GlobalLegalSlot::Licenses, .collection = "licenses", .createParent = "entities"}};

BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kGlobalPreflightAssessments, globalLegalPreflightAssessments,
                                      createGlobalLegalPreflightAssessment,
                                      transitionGlobalLegalPreflightAssessment)
BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kGlobalEntities, globalLegalEntities, createGlobalLegalEntity,
                                      transitionGlobalLegalEntity)
BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kGlobalLicenses, globalLegalLicenses, createGlobalLegalLicense,
                                      transitionGlobalLegalLicense)

} // namespace brannoway::globallegal
