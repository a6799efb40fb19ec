#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"
#include "Calderwick/agents/EnterpriseGovernedTaskActions.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QPushButton;

namespace calderwick {

class EnterpriseGovernedAgentPayloadConsentView;
class EnterpriseTaskProcessingDisclosureView;

/// The card of one governance-hold task: what the service says of it (state, digests,
/// lifecycle event, blockers, the internal runtime and the zero-call counters), its two consent
/// panels while it awaits governance, and a destructive cancel button when the cancellation
/// policy offers one. Pressing the button only asks for the confirmation through `onCancel`.
class EnterpriseGovernedTaskCard final : public QWidget
{
    Q_OBJECT

public:
    /// `disclosure` and `payload` are the task's panels, taken as children; null when the task
    /// does not await governance.
    EnterpriseGovernedTaskCard(const brannoway::EnterpriseGovernedAgentTaskResponse &task,
                               EnterpriseTaskProcessingDisclosureView *disclosure,
                               EnterpriseGovernedAgentPayloadConsentView *payload,
                               std::function<void()> onCancel, QWidget *parent = nullptr);

    [[nodiscard]] const std::string &taskID() const { return m_taskID; }
    /// The cancel button, or null when none is offered.
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    void setCancelEnabled(bool enabled);

private:
    void addRows(const brannoway::EnterpriseGovernedAgentTaskResponse &task);
    QWidget *runtimeBox(const brannoway::EnterpriseGovernedAgentTaskResponse &task);

    std::string m_taskID;
    QPushButton *m_cancel = nullptr;
};

/// The consent panels of the tasks a planning sheet lists, one pair per task identifier, so
/// that what the user typed and ticked outlives the cards, which are rebuilt on every reload.
/// The panels of a task that is no longer listed as awaiting governance go.
class EnterpriseGovernedTaskPanels
{
public:
    /// `holder` keeps the panels while no card does; it stays hidden.
    EnterpriseGovernedTaskPanels(EnterpriseGovernedTaskActions actions, EnterpriseTaskRefresh onTaskRefresh,
                                 QWidget *holder);

    struct Pair
    {
        EnterpriseTaskProcessingDisclosureView *disclosure = nullptr;
        EnterpriseGovernedAgentPayloadConsentView *payload = nullptr;
    };

    /// The panels of `task`, made on first use, else handed the task and binding anew.
    Pair panelsFor(const brannoway::EnterpriseGovernedAgentTaskResponse &task, const std::string &resourceID,
                   std::int64_t expectedVersion);
    /// Takes every panel back from the cards, which are about to go.
    void detachAll();
    /// Drops the panels of the tasks not in `tasks` or not awaiting governance.
    void retain(const std::vector<brannoway::EnterpriseGovernedAgentTaskResponse> &tasks);
    /// Hands every panel the binding typed now; panels whose binding changed reset themselves.
    void rebind(const std::string &resourceID, std::int64_t expectedVersion);

private:
    struct Kept
    {
        brannoway::EnterpriseGovernedAgentTaskResponse task;
        std::string resourceID;
        std::int64_t expectedVersion = 0;
        QPointer<EnterpriseTaskProcessingDisclosureView> disclosure;
        QPointer<EnterpriseGovernedAgentPayloadConsentView> payload;
    };

    void bind(Kept &kept, const brannoway::EnterpriseGovernedAgentTaskResponse &task,
              const std::string &resourceID, std::int64_t expectedVersion);

    EnterpriseGovernedTaskActions m_actions;
    EnterpriseTaskRefresh m_onTaskRefresh;
    QPointer<QWidget> m_holder;
    std::map<std::string, Kept> m_kept;
};

} // namespace calderwick
