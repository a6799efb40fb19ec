#pragma once

#include "Calderwick/agents/EnterpriseGovernedTaskActions.h"
#include "Calderwick/agents/EnterpriseGovernedTaskLogic.h"
#include "Calderwick/agents/EnterpriseGovernedTaskParts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QPushButton;
class QVBoxLayout;

namespace calderwick {

/// The processor chain of one governance-hold task: loaded on request, shown with its
/// candidates, confirmed and revoked. Confirming the chain authorises no execution. The panel
/// belongs to one task for as long as the task is listed; its card hands it the task anew on
/// every reload (`setBinding`), and a change of the task, the case identifier or the version
/// after it was first shown clears it. A failure shows a fixed first line and the error's
/// text, and unticks both confirmations.
class EnterpriseTaskProcessingDisclosureView final : public EnterpriseGovernedTaskPanel
{
    Q_OBJECT

public:
    using Clock = std::function<brannoway::EnterpriseDate()>;

    EnterpriseTaskProcessingDisclosureView(brannoway::EnterpriseGovernedAgentTaskResponse task,
                                           std::string resourceID, std::int64_t expectedVersion,
                                           EnterpriseGovernedTaskActions actions,
                                           EnterpriseTaskRefresh onTaskRefresh, QWidget *parent = nullptr);

    /// The task and the binding as the card now has them.
    void setBinding(brannoway::EnterpriseGovernedAgentTaskResponse task, std::string resourceID,
                    std::int64_t expectedVersion);
    /// The clock against which the disclosure's validity is read (the system's by default).
    void setClock(Clock clock);

    [[nodiscard]] const EnterpriseTaskProcessingDisclosureState &state() const { return m_state; }

    void loadDisclosure();
    void recordConsent();
    void revokeConsent();

private:
    using Answer = brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse;

    /// Rebuilds everything between the header and the fixed blockers from the state.
    void apply();
    void updateButtons();
    void buildStatus(QVBoxLayout *layout, QWidget *parent);
    void buildDisclosure(const Answer &answer, QVBoxLayout *layout, QWidget *parent);
    void buildCandidates(const Answer &answer, QVBoxLayout *layout, QWidget *parent);
    void buildCommands(const Answer &answer, QVBoxLayout *layout, QWidget *parent);
    /// Sets the busy flag `flag`, clears the error and builds a command with `make`; a refusal is
    /// shown at once, with `flag` cleared again, and gives none.
    template <typename Make>
    auto startCommand(bool EnterpriseTaskProcessingDisclosureState::*flag, Make make)
        -> std::optional<decltype(make())>;
    /// Sends a consent command whose busy flag `flag` is set; a revocation renews both keys.
    template <typename Request, typename Call>
    void runConsentCommand(bool EnterpriseTaskProcessingDisclosureState::*flag, Request request, Call call,
                           bool revocation);

    Clock m_clock;
    EnterpriseTaskProcessingDisclosureState m_state;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyStack = nullptr;
    QPushButton *m_recordButton = nullptr;
    QPushButton *m_revokeButton = nullptr;
};

} // namespace calderwick
