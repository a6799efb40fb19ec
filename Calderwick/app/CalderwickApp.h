#pragma once

#include "Calderwick/app/EnterpriseRootView.h"
#include "Calderwick/app/EnterpriseWindowRecovery.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace calderwick {

class EnterpriseWindow;
class WorkspaceModel;

/// The application: it holds the workspace for the life of the process, declares the one
/// window and, 0.75 s after it is built, runs the launch step that makes sure a window is on
/// screen and in front (the window recovery).
class CalderwickApp final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kLaunchDelay{750};

    /// Schedules the launch step; opens nothing yet. Every window builds its shell with
    /// `makeShell`. `model` must outlive the application object.
    explicit CalderwickApp(WorkspaceModel *model, EnterpriseShellFactory makeShell = {},
                           QObject *parent = nullptr);
    ~CalderwickApp() override;

    /// Opens the application's window.
    void openWindow();
    /// Brings the application's window forward, out of the minimised state, and activates it;
    /// opens it first when there is none.
    void bringWindowForward();

    [[nodiscard]] EnterpriseWindow *window() const { return m_window.get(); }
    [[nodiscard]] EnterpriseWindowRecovery &recovery() { return m_recovery; }
    [[nodiscard]] bool hasLaunched() const { return m_launched; }

signals:
    void launched();

private:
    void launch();

    WorkspaceModel *m_model;
    EnterpriseShellFactory m_makeShell;
    std::unique_ptr<EnterpriseWindow> m_window;
    EnterpriseWindowRecovery m_recovery;
    bool m_launched = false;
};

} // namespace calderwick
