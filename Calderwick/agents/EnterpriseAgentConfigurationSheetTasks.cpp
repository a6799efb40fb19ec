// The planning sheet's task cards, their consent panels and the cancellation of a task.

#include "EnterpriseAgentConfigurationSheet.h"

#include "Calderwick/kit/EnterpriseDestructiveChoice.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/Utf8Text.h"

#include <QMessageBox>
#include <QPushButton>

#include <exception>
#include <utility>

namespace calderwick {

// Returns whatever `m_cancelDialog` holds, which `confirmCancellation` sets to the confirmation
// box it opens last.
QMessageBox *EnterpriseAgentConfigurationSheet::cancelDialog() const
{
    return m_cancelDialog.data();
}

void EnterpriseAgentConfigurationSheet::makeTaskPanels()
{
    // The panels receive the task commands and a reload hook. The hook reloads the governed task
    // list with `WhenOwnerGone::LetFinish`, then runs the panel's own `reloaded` callback.
    m_panels = std::make_unique<EnterpriseGovernedTaskPanels>(
        m_actions.taskCommands,
        [this](std::function<void()> reloaded) {
            loadGovernedTasks(WhenOwnerGone::LetFinish, false, std::move(reloaded));
        },
        new QWidget(this));
}

QWidget *EnterpriseAgentConfigurationSheet::governedTaskView(
    const brannoway::EnterpriseGovernedAgentTaskResponse &task)
{
    EnterpriseGovernedTaskPanels::Pair panels;
    // Only tasks in the `awaiting_governance` state get disclosure and payload panels; every other
    // task gets a default-constructed `Pair`.
    if (task.state == "awaiting_governance")
        panels = m_panels->panelsFor(task, m_state.resourceID, m_state.resourceVersion);
    // The cancel lambda captures `task` by value, so the card confirms cancellation for the
    // snapshot it was built from, not for whatever the list holds later.
    return new EnterpriseGovernedTaskCard(
        task, panels.disclosure, panels.payload, [this, task] { confirmCancellation(task); }, m_tasksList);
}

void EnterpriseAgentConfigurationSheet::updateTaskCards()
{
    // Panels are rebound to the current resource ID and version before the cancel buttons are
    // re-enabled, so both reflect the same state.
    m_panels->rebind(m_state.resourceID, m_state.resourceVersion);
    // One enabled flag is computed for all cards. It depends on whether a cancellation may be
    // pressed and on whether the task resource is valid.
    const bool enabled = m_cancellations.canPress(hasValidTaskResource(m_state));
    for (QWidget *entry : taskEntries())
        if (auto *card = qobject_cast<EnterpriseGovernedTaskCard *>(entry))
            card->setCancelEnabled(enabled);
}

void EnterpriseAgentConfigurationSheet::releaseTaskCards()
{
    // Panels are first detached from their cards, then only those belonging to tasks still in
    // `m_state.governedTasks` are kept.
    m_panels->detachAll();
    m_panels->retain(m_state.governedTasks);
}

void EnterpriseAgentConfigurationSheet::confirmCancellation(
    const brannoway::EnterpriseGovernedAgentTaskResponse &task)
{
    // The task is stored so that the `finished` handler cancels exactly the task the dialog
    // presented.
    m_pendingCancellationTask = task;
    const std::string_view status = task.executionRuntime.status;
    auto *dialog = new QMessageBox(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setIcon(QMessageBox::Warning);
    dialog->setWindowTitle(QStringLiteral("确认取消治理任务"));
    dialog->setText(QStringLiteral("确认取消治理任务"));
    dialog->setInformativeText(
        utf8Text(brannoway::EnterpriseGovernedAgentCancellationPolicy::confirmationMessage(status)));
    QPushButton *confirm = addDestructiveChoice(
        dialog, utf8Text(brannoway::EnterpriseGovernedAgentCancellationPolicy::actionLabel(status)),
        QStringLiteral("保留任务"));
    m_cancelDialog = dialog;
    // Any way the dialog ends clears the pending task; only its destructive button sends.
    connect(dialog, &QMessageBox::finished, this, [this, dialog, confirm] {
        // Pressing Keep, pressing Escape or closing the window leaves a different
        // `clickedButton()`, so only the destructive choice confirms.
        const bool confirmed = dialog->clickedButton() == confirm;
        std::optional<brannoway::EnterpriseGovernedAgentTaskResponse> presented =
            std::exchange(m_pendingCancellationTask, std::nullopt);
        if (confirmed && presented)
            cancelGovernedTask(*presented);
    });
    dialog->open();
}

void EnterpriseAgentConfigurationSheet::cancelGovernedTask(
    const brannoway::EnterpriseGovernedAgentTaskResponse &task)
{
    // Tasks that `EnterpriseGovernedTaskCancellations::offers` rejects are ignored without any
    // message.
    if (!EnterpriseGovernedTaskCancellations::offers(task))
        return;
    m_state.errorMessage.reset();
    std::optional<brannoway::EnterpriseGovernedAgentTaskCancelRequest> request;
    std::exception_ptr refusal;
    // `begin` may throw, for example when a cancellation is already running. The exception is
    // captured so it goes through the same reload-then-show path as a failed request.
    try {
        request = m_cancellations.begin(task, m_state.resourceID, m_state.resourceVersion);
    } catch (...) {
        refusal = std::current_exception();
    }
    // A failure is shown once the list shows the service's current state.
    auto fail = [this](std::exception_ptr error) {
        loadGovernedTasks(WhenOwnerGone::LetFinish, false, [this, message = userMessage(error)] {
            m_state.errorMessage = message;
            m_cancellations.finish();
            render();
        });
    };
    if (refusal) {
        fail(refusal);
        return;
    }
    // Renders once before the request runs, so the state set by `begin` is on screen while the
    // call is pending.
    render();
    runTask(
        this,
        [cancel = m_actions.taskCommands.cancelGovernedAgentTask, taskID = task.taskID,
         request = std::move(*request)](std::stop_token stop) { return cancel(taskID, request, stop); },
        [this, fail](TaskOutcome<brannoway::EnterpriseGovernedAgentTaskResponse> outcome) {
            if (!outcome.succeeded()) {
                fail(outcome.error);
                return;
            }
            // On success the returned task is merged into the list directly, with no reload.
            upsertGovernedTask(m_state.governedTasks, std::move(*outcome.value));
            m_cancellations.finish();
            render();
        },
        WhenOwnerGone::LetFinish);
}

} // namespace calderwick
