#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"

#include <functional>
#include <stop_token>
#include <string>

namespace calderwick {

class WorkspaceModel;

/// Sends an obligation's status change and, once the service has taken it, has the page read
/// the project and its figures again; returns after both. Only the change's failure is thrown.
using EnterpriseGlobalObligationUpdate =
    std::function<void(const brannoway::EnterpriseGlobalObligation &,
                       const brannoway::EnterpriseGlobalObligationTransition &, std::stop_token)>;

/// The page's part of an obligation update. Each reads again and hands its answer, or its
/// failure, to the page itself; neither throws.
struct EnterpriseGlobalObligationRefresh
{
    std::function<void(const std::string &projectID, std::stop_token)> openProject;
    std::function<void(std::stop_token)> loadDashboard;
};

/// The transition of the obligation's `id` through `model`'s store, then `refresh` for the
/// project `projectID`.
[[nodiscard]] EnterpriseGlobalObligationUpdate
enterpriseGlobalObligationUpdate(const WorkspaceModel &model, std::string projectID,
                                 EnterpriseGlobalObligationRefresh refresh);

} // namespace calderwick
