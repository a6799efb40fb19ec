#pragma once

#include "Calderwick/kit/EnterpriseSection.h"

#include <functional>
#include <stop_token>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The shell's toolbar and error banner. Each member blocks and publishes its outcome on the
/// store: the shell shows it from there, never from the error.
struct EnterpriseShellActions
{
    /// Reloads the workspace's data; joins a reload already running.
    std::function<void(std::stop_token)> refresh;
    /// Ends the session on the service, then locally.
    std::function<void(std::stop_token)> logout;
};

/// The home page reaches no store: its controls only switch the shell's selection.
struct EnterpriseDashboardActions
{
    std::function<void(EnterpriseSection)> select;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseShellActions enterpriseShellActions(const WorkspaceModel &model);

/// The screen of the home page, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseDashboardScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
