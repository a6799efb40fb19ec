/*
 * Builds the top-level window that holds the root view with zero margins, and gives any window the
 * application's size, centred on its current screen.
 */
#include "EnterpriseWindow.h"

#include "Calderwick/app/EnterpriseRootView.h"

#include <QScreen>
#include <QVBoxLayout>

namespace calderwick {

EnterpriseWindow::EnterpriseWindow(WorkspaceModel *model, EnterpriseShellFactory makeShell, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_rootView(new EnterpriseRootView(model, std::move(makeShell), this))
{
    setObjectName(QStringLiteral("enterprise-workspace"));
    setWindowTitle(QStringLiteral("Quorvane企业版"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rootView);
    setMinimumSize(kMinimumSize);
    resize(kContentSize);
}

void presentEnterpriseWindow(QWidget *window)
{
    window->resize(EnterpriseWindow::kContentSize);
    window->setMinimumSize(EnterpriseWindow::kMinimumSize);
    // A window with no screen keeps its current position but is still resized, shown and
    // activated.
    if (const QScreen *screen = window->screen()) {
        // The frame geometry includes the title bar, so the whole frame is centred rather than
        // only the client area.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace calderwick
