#pragma once

#include "Calderwick/app/EnterpriseRootView.h"

#include <memory>

namespace calderwick {

class EnterpriseWindow;
class WorkspaceModel;

/// Makes sure the application has a window on screen: the launch step calls it once the
/// window should exist. An existing window is sized, centred and brought to the front; only
/// when the application has no window at all is one recovery window made, and never a second.
class EnterpriseWindowRecovery
{
public:
    EnterpriseWindowRecovery();
    ~EnterpriseWindowRecovery();
    EnterpriseWindowRecovery(const EnterpriseWindowRecovery &) = delete;
    EnterpriseWindowRecovery &operator=(const EnterpriseWindowRecovery &) = delete;

    /// GUI thread only.
    void openIfNeeded(WorkspaceModel *model, const EnterpriseShellFactory &makeShell = {});

    /// The recovery window, once made.
    [[nodiscard]] EnterpriseWindow *recoveryWindow() const { return m_recoveryWindow.get(); }

private:
    std::unique_ptr<EnterpriseWindow> m_recoveryWindow;
};

} // namespace calderwick
