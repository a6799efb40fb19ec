/*
 * Looks through the top-level widgets for plain windows and either re-presents the first one found
 * or makes and owns one EnterpriseWindow when there is none.
 */
#include "EnterpriseWindowRecovery.h"

#include "Calderwick/app/EnterpriseWindow.h"

#include <QApplication>

namespace calderwick {

namespace {

/// The application's windows, shown or not; dialogs, menus and tool tips are not windows here.
QWidgetList applicationWindows()
{
    QWidgetList windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Dialogs, tool tips and popups have their own window types, so only widgets of type
        // Qt::Window are counted.
        if (widget->windowType() == Qt::Window)
            windows.append(widget);
    }
    return windows;
}

} // namespace

EnterpriseWindowRecovery::EnterpriseWindowRecovery() = default;
EnterpriseWindowRecovery::~EnterpriseWindowRecovery() = default;

void EnterpriseWindowRecovery::openIfNeeded(WorkspaceModel *model, const EnterpriseShellFactory &makeShell)
{
    const QWidgetList windows = applicationWindows();
    if (!windows.isEmpty()) {
        // topLevelWidgets also lists hidden widgets, so a window that is hidden but still alive is
        // shown again instead of a new one being made.
        presentEnterpriseWindow(windows.first());
        return;
    }
    if (m_recoveryWindow)
        return;
    // The recovery window has no parent and lives as long as this object, which owns it.
    m_recoveryWindow = std::make_unique<EnterpriseWindow>(model, makeShell);
    presentEnterpriseWindow(m_recoveryWindow.get());
}

} // namespace calderwick
