#pragma once

#include "Brannoway/globallegal/custody/EnterprisePrivilegeCustody.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

class WorkspaceModel;

/// The privilege custody panel's road to the store. Each closure blocks until the service has
/// answered and may throw; the panel runs it through `runTask`.
struct EnterprisePrivilegeCustodyActions
{
    std::function<brannoway::EnterprisePrivilegeCustodyMatter(
        const brannoway::EnterprisePrivilegeCustodyMatterCreate &, std::stop_token)>
        createPrivilegeCustodyMatter;
    /// The matter's entries (matter id).
    std::function<std::vector<brannoway::EnterprisePrivilegeCustodyEntry>(const std::string &,
                                                                          std::stop_token)>
        privilegeCustodyEntries;
    /// A metadata export of the matter (matter id).
    std::function<brannoway::EnterprisePrivilegeCustodyExport(const std::string &, std::stop_token)>
        createPrivilegeCustodyExport;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterprisePrivilegeCustodyActions
enterprisePrivilegeCustodyActions(const WorkspaceModel &model);

} // namespace calderwick
