#pragma once

// What the shell and its sections do to the workspace, one plain struct of `std::function`
// per screen, named as the screen's closures are named. A screen keeps its struct, reads the
// store only through the `WorkspaceModel` and runs each member that reaches the store off the
// GUI thread through `runTask`; it never holds the store itself. The members are wired to the
// store once, in this file's functions and in `makeSectionScreen`, so a screen test builds the
// screen exactly as the application does. The home page (EnterpriseDashboardView) is the
// worked example; a new section adds its struct here and its wiring beside the others.

#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/shell/EnterpriseSection.h"

#include <functional>
#include <memory>
#include <stop_token>

namespace brannoway {
class EnterpriseWorkspace;
}

namespace calderwick {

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

[[nodiscard]] EnterpriseShellActions
enterpriseShellActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

/// The legal IDE entry's action on the one store, for the sections that embed the entry.
[[nodiscard]] EnterpriseLegalIDEOpening
enterpriseLegalIDEOpening(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

} // namespace calderwick
