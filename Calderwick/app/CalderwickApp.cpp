/*
 * Creates the window lazily on first use and runs the delayed launch step, which lets the recovery
 * helper open a window if needed before marking the app launched.
 */
#include "CalderwickApp.h"

#include "Calderwick/app/EnterpriseWindow.h"

#include <QTimer>

namespace calderwick {

CalderwickApp::CalderwickApp(WorkspaceModel *model, EnterpriseShellFactory makeShell, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_makeShell(std::move(makeShell))
{
    // With this as the context object, the timer is dropped if the app object is destroyed first.
    QTimer::singleShot(kLaunchDelay, this, [this] { launch(); });
}

CalderwickApp::~CalderwickApp() = default;

void CalderwickApp::openWindow()
{
    if (!m_window)
        m_window = std::make_unique<EnterpriseWindow>(m_model, m_makeShell);
    m_window->show();
}

void CalderwickApp::bringWindowForward()
{
    QWidget *window = m_window ? m_window.get() : m_recovery.recoveryWindow();
    if (!window) {
        openWindow();
        window = m_window.get();
    }
    // Clears only the minimised bit, so a maximised or full-screen state is kept.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void CalderwickApp::launch()
{
    m_recovery.openIfNeeded(m_model, m_makeShell);
    m_launched = true;
    emit launched();
}

} // namespace calderwick
