/*
 * Shows either the sign-in screen or the shell as the one child of this view, choosing by the
 * session slice of the workspace model and swapping only when the signed-in flag differs from what
 * is shown. Showing the view starts a session-restore task, and hiding it stops that task through
 * its stop source.
 */
#include "EnterpriseRootView.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/login/EnterpriseLoginView.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

EnterpriseRootView::EnterpriseRootView(WorkspaceModel *model, EnterpriseShellFactory makeShell,
                                       QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(enterpriseSignInActions(*model))
    , m_makeShell(std::move(makeShell))
{
    // showContent adds to and removes from layout(), so the column layout has to exist before the
    // first showContent call below.
    flushColumn(this, 0);
    // Every model change comes here, but applyState rebuilds the content only when the signed-in
    // flag has flipped, so unrelated changes leave the shell and its page alone.
    connect(m_model, &WorkspaceModel::changed, this, [this] { applyState(); });
    showContent(isAuthenticated());
}

EnterpriseRootView::~EnterpriseRootView() = default;

bool EnterpriseRootView::isAuthenticated() const
{
    return m_model->slice<brannoway::EnterpriseSessionSlice>().isAuthenticated;
}

void EnterpriseRootView::applyState()
{
    const bool authenticated = isAuthenticated();
    // A null m_content would only be seen before the first showContent; the constructor fills it,
    // so in practice the flag comparison decides.
    if (authenticated != m_showsShell || m_content == nullptr)
        showContent(authenticated);
}

void EnterpriseRootView::showContent(bool shell)
{
    if (m_content != nullptr) {
        // Deleted from the event loop: the change may be announced while the old content is
        // still on the stack.
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_showsShell = shell;
    // Each new sign-in screen gets the same m_actions built once in the constructor.
    m_content = shell ? makeShell() : new EnterpriseLoginView(m_model, m_actions, this);
    m_content->setMinimumSize(kMinimumContentSize);
    layout()->addWidget(m_content);
}

QWidget *EnterpriseRootView::makeShell()
{
    if (m_makeShell)
        return m_makeShell(this);
    // An empty stand-in, for roots built without a shell.
    auto *shell = new QWidget(this);
    shell->setObjectName(QStringLiteral("EnterpriseShellView"));
    return shell;
}

void EnterpriseRootView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is restored
    // from minimised; they start nothing, and a restore already held in m_restore is not started
    // twice.
    if (event->spontaneous() || m_restore)
        return;
    // The stop source kept here is what hideEvent uses to ask the restore to stop.
    m_restore = runTask(
        this, m_actions.restoreSession, [](TaskOutcome<void> /*outcome: the restore publishes its own*/) {},
        WhenOwnerGone::RequestStop);
}

void EnterpriseRootView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Clearing m_restore after the stop request lets the next non-spontaneous show start a fresh
    // restore.
    if (event->spontaneous() || !m_restore)
        return;
    m_restore->request_stop();
    m_restore.reset();
}

} // namespace calderwick
