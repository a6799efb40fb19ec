#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Calderwick/globallegal/EnterpriseGlobalObligationUpdate.h"
#include "Calderwick/globallegal/custody/EnterprisePrivilegeCustodyActions.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The global legal centre page. Each member blocks until the service has answered, publishes
/// nothing and may throw; the page keeps its own copies of what they return.
struct EnterpriseGlobalLegalActions
{
    std::function<brannoway::EnterpriseGlobalLegalDashboard(std::stop_token)> globalLegalDashboard;
    /// Every pack of the catalogue, the ones that cross the decision boundary included.
    std::function<std::vector<brannoway::EnterpriseGlobalJurisdiction>(std::stop_token)>
        globalLegalJurisdictions;
    std::function<std::vector<brannoway::EnterpriseOutboundProject>(std::stop_token)> globalLegalProjects;
    std::function<brannoway::EnterpriseOutboundProject(const std::string &id, std::stop_token)>
        globalLegalProject;
    std::function<brannoway::EnterpriseOutboundProject(const brannoway::EnterpriseOutboundProjectCreate &,
                                                       std::stop_token)>
        createGlobalLegalProject;
    EnterpriseLegalIDEOpening openLegalIDE;
    /// The privilege custody panel's.
    EnterprisePrivilegeCustodyActions custody;
    /// The obligation update of the sheet of the project `projectID`, reading the page again
    /// through `refresh`.
    std::function<EnterpriseGlobalObligationUpdate(const std::string &projectID,
                                                   EnterpriseGlobalObligationRefresh refresh)>
        obligationUpdate;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseGlobalLegalActions enterpriseGlobalLegalActions(const WorkspaceModel &model);

/// The screen of the global legal centre section, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseGlobalLegalScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
