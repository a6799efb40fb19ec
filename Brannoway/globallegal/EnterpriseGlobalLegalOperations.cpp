/*
 * Defines the global legal centre's operations, each as one call of the frame: plain reads for the
 * dashboard and a single project, an unshared paged read for jurisdictions, and a single-flight
 * list of projects in the Projects slot. The two writes here, creating a project and changing an
 * obligation's status, go through writeDetaching on that same slot, so after a success the next
 * projects call starts its own load instead of joining one begun before the write. The explicit
 * instantiations give the three lifecycle endpoints their calls.
 */
#include "EnterpriseGlobalLegalOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

// Lifecycle kinds have no revision list (void), so their revisions call is excluded by its
// requires clause and only list, create and reassess can be called.
template struct RegisterEndpoint<EnterprisePreflightAssessment, EnterprisePreflightAssessmentCreate,
                                 EnterprisePreflightAssessmentTransition, void, frame::LifecycleRoute>;
template struct RegisterEndpoint<EnterpriseGlobalEntity, EnterpriseGlobalEntityCreate,
                                 EnterpriseGlobalEntityTransition, void, frame::LifecycleRoute>;
template struct RegisterEndpoint<EnterpriseGlobalLicense, EnterpriseGlobalLicenseCreate,
                                 EnterpriseGlobalLicenseTransition, void, frame::LifecycleRoute>;

namespace {

using frame::Path;
using Method = EnterpriseHTTPMethod;

constexpr std::string_view kProjectsKey = "projects";
// Jurisdictions read pages of 100 but allow up to 1,000 packs, far above the 200 cap of the
// single-flight lists.
constexpr frame::Pages kJurisdictionPages{100, 1000};

} // namespace

EnterpriseTaskSlot taskSlot(GlobalLegalSlot slot)
{
    // The enum's value indexes this array, so the names must keep the order of GlobalLegalSlot's
    // enumerators; for example Licenses is 3 and maps to "licenses". A slot added without a name
    // makes at() throw std::out_of_range.
    static constexpr std::array<std::string_view, 8> kNames{"projects",     "preflight", "entities",
                                                            "licenses",     "contracts", "assignments",
                                                            "transactions", "screenings"};
    return {"globallegal", kNames.at(static_cast<std::size_t>(slot))};
}

// Dashboard, jurisdictions and projects

EnterpriseGlobalLegalDashboard globalLegalDashboard(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    return frame::read<EnterpriseGlobalLegalDashboard>(workspace, Path("dashboard"), {}, stop);
}

std::vector<EnterpriseGlobalJurisdiction> globalLegalJurisdictions(EnterpriseWorkspace &workspace,
                                                                   std::stop_token stop)
{
    return frame::pagedList<EnterpriseGlobalJurisdiction>(workspace, Path("jurisdictions"),
                                                          kJurisdictionPages,
                                                          &EnterpriseGlobalJurisdiction::paginationKey, stop);
}

std::vector<EnterpriseOutboundProject> globalLegalProjects(EnterpriseWorkspace &workspace,
                                                           std::stop_token stop)
{
    // Every caller passes the same key, so any projects call joins whatever projects load is
    // running in the session.
    return frame::sharedList<EnterpriseOutboundProject>(workspace, GlobalLegalSlot::Projects,
                                                        std::string(kProjectsKey), Path("projects"), stop);
}

EnterpriseOutboundProject globalLegalProject(EnterpriseWorkspace &workspace, const std::string &id,
                                             std::stop_token stop)
{
    return frame::read<EnterpriseOutboundProject>(workspace, Path("projects").id(id), {}, stop);
}

EnterpriseOutboundProject createGlobalLegalProject(EnterpriseWorkspace &workspace,
                                                   const EnterpriseOutboundProjectCreate &payload,
                                                   std::stop_token stop)
{
    return frame::writeDetaching<EnterpriseOutboundProject>(workspace, GlobalLegalSlot::Projects,
                                                            Path("projects"), Method::Post, payload, stop);
}

// Obligations

EnterpriseGlobalObligation
transitionGlobalLegalObligation(EnterpriseWorkspace &workspace, const std::string &id,
                                const EnterpriseGlobalObligationTransition &payload, std::stop_token stop)
{
    // This detaches the Projects slot, not a slot of its own, because obligations are carried
    // inside the projects list.
    return frame::writeDetaching<EnterpriseGlobalObligation>(workspace, GlobalLegalSlot::Projects,
                                                             Path("obligations").id(id).then("status"),
                                                             Method::Patch, payload, stop);
}

} // namespace brannoway::globallegal
