#include "EnterpriseGlobalLegalOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

namespace {

using frame::Path;
using Method = EnterpriseHTTPMethod;

constexpr std::string_view kProjectsKey = "projects";
constexpr frame::Pages kJurisdictionPages{100, 1000};

constexpr frame::LifecycleRoute kPreflight{.slot = GlobalLegalSlot::Preflight,
                                           .collection = "preflight-assessments"};
constexpr frame::LifecycleRoute kEntities{.slot = GlobalLegalSlot::Entities, .collection = "entities"};
constexpr frame::LifecycleRoute kLicenses{
    .slot = GlobalLegalSlot::Licenses, .collection = "licenses", .createParent = "entities"};

} // namespace

EnterpriseTaskSlot taskSlot(GlobalLegalSlot slot)
{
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

// Obligations, preflight assessments, entities and licences

EnterpriseGlobalObligation
transitionGlobalLegalObligation(EnterpriseWorkspace &workspace, const std::string &id,
                                const EnterpriseGlobalObligationTransition &payload, std::stop_token stop)
{
    return frame::writeDetaching<EnterpriseGlobalObligation>(workspace, GlobalLegalSlot::Projects,
                                                             Path("obligations").id(id).then("status"),
                                                             Method::Patch, payload, stop);
}

std::vector<EnterprisePreflightAssessment> globalLegalPreflightAssessments(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop)
{
    return frame::list<EnterprisePreflightAssessment>(workspace, kPreflight, projectID, stop);
}

EnterprisePreflightAssessment
createGlobalLegalPreflightAssessment(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterprisePreflightAssessmentCreate &payload, std::stop_token stop)
{
    return frame::create<EnterprisePreflightAssessment>(workspace, kPreflight, projectID, payload, stop);
}

EnterprisePreflightAssessment
transitionGlobalLegalPreflightAssessment(EnterpriseWorkspace &workspace, const std::string &id,
                                         const EnterprisePreflightAssessmentTransition &payload,
                                         std::stop_token stop)
{
    return frame::transition<EnterprisePreflightAssessment>(workspace, kPreflight, id, payload, stop);
}

std::vector<EnterpriseGlobalEntity> globalLegalEntities(EnterpriseWorkspace &workspace,
                                                        const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseGlobalEntity>(workspace, kEntities, projectID, stop);
}

EnterpriseGlobalEntity createGlobalLegalEntity(EnterpriseWorkspace &workspace, const std::string &projectID,
                                               const EnterpriseGlobalEntityCreate &payload,
                                               std::stop_token stop)
{
    return frame::create<EnterpriseGlobalEntity>(workspace, kEntities, projectID, payload, stop);
}

EnterpriseGlobalEntity transitionGlobalLegalEntity(EnterpriseWorkspace &workspace, const std::string &id,
                                                   const EnterpriseGlobalEntityTransition &payload,
                                                   std::stop_token stop)
{
    return frame::transition<EnterpriseGlobalEntity>(workspace, kEntities, id, payload, stop);
}

std::vector<EnterpriseGlobalLicense> globalLegalLicenses(EnterpriseWorkspace &workspace,
                                                         const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseGlobalLicense>(workspace, kLicenses, projectID, stop);
}

EnterpriseGlobalLicense createGlobalLegalLicense(EnterpriseWorkspace &workspace, const std::string &entityID,
                                                 const EnterpriseGlobalLicenseCreate &payload,
                                                 std::stop_token stop)
{
    return frame::create<EnterpriseGlobalLicense>(workspace, kLicenses, entityID, payload, stop);
}

EnterpriseGlobalLicense transitionGlobalLegalLicense(EnterpriseWorkspace &workspace, const std::string &id,
                                                     const EnterpriseGlobalLicenseTransition &payload,
                                                     std::stop_token stop)
{
    return frame::transition<EnterpriseGlobalLicense>(workspace, kLicenses, id, payload, stop);
}

} // namespace brannoway::globallegal
