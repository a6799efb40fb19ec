#pragma once

#include "Calderwick/agents/EnterpriseGovernedTaskActions.h"
#include "Calderwick/agents/EnterpriseGovernedTaskLogic.h"
#include "Calderwick/agents/EnterpriseGovernedTaskParts.h"

#include <cstdint>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace calderwick {

/// The last governance stage of one governance-hold task: the final payload prepared and
/// scanned by the service, a professional review of it requested, and a single-execution
/// intent recorded or revoked. None of the four commands starts anything. A failure shows only
/// the command's fixed line. The payload text lives in this panel alone: it is cleared after a
/// successful preparation, on a binding change and when the panel leaves the screen, and is
/// never logged. Like the disclosure panel it belongs to one task while the task is listed.
class EnterpriseGovernedAgentPayloadConsentView final : public EnterpriseGovernedTaskPanel
{
    Q_OBJECT

public:
    EnterpriseGovernedAgentPayloadConsentView(brannoway::EnterpriseGovernedAgentTaskResponse task,
                                              std::string resourceID,
                                              std::optional<std::int64_t> expectedVersion,
                                              EnterpriseGovernedTaskActions actions,
                                              EnterpriseTaskRefresh onTaskRefresh, QWidget *parent = nullptr);
    ~EnterpriseGovernedAgentPayloadConsentView() override;

    /// The task and the binding as the card now has them; a change after the panel was first
    /// shown resets it. A held reply stays ahead of the task's own records.
    void setBinding(brannoway::EnterpriseGovernedAgentTaskResponse task, std::string resourceID,
                    std::optional<std::int64_t> expectedVersion);

    [[nodiscard]] const EnterpriseGovernedAgentPayloadConsentState &state() const { return m_state; }
    [[nodiscard]] QPlainTextEdit *payloadEditor() const { return m_editor; }

    void preparePayload();
    void requestHumanReview();
    void recordSingleConsent();
    void revokeSingleConsent();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    using Answer = brannoway::EnterpriseGovernedAgentPayloadGovernanceResponse;
    using Envelope = brannoway::EnterpriseGovernedAgentPayloadEnvelope;
    using State = EnterpriseGovernedAgentPayloadConsentState;

    QWidget *buildPreparation();
    void apply();
    void updateButtons();
    void clearPayloadText();
    QWidget *dlpReceipt(const Envelope &envelope, QWidget *parent);
    QWidget *humanReviewControls(QWidget *parent);
    QWidget *singleConsentControls(QWidget *parent);
    QWidget *remainingGates(QWidget *parent);
    /// A checkbox bound to one of the state's confirmations.
    QCheckBox *confirmation(const QString &title, const char *name,
                            bool EnterpriseGovernedAgentPayloadConsentState::*field, QWidget *parent);
    template <typename Make, typename Call> void run(PayloadCommand command, bool gate, Make make, Call call);
    /// `run` of a command on the payload shown, when there is one: `gate(state, envelope)` tells
    /// whether it may run and `make(state, envelope)` builds its request.
    template <typename Gate, typename Make, typename Call>
    void runOnShown(PayloadCommand command, Gate gate, Make make, Call call);

    EnterpriseGovernedAgentPayloadConsentState m_state;
    QLabel *m_processingGate = nullptr;
    QWidget *m_preparation = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QCheckBox *m_prepareConfirm = nullptr;
    QPushButton *m_prepareButton = nullptr;
    QWidget *m_stage = nullptr;
    QVBoxLayout *m_stageStack = nullptr;
    QPushButton *m_reviewButton = nullptr;
    QPushButton *m_recordButton = nullptr;
    QPushButton *m_revokeButton = nullptr;
    QLabel *m_resultLine = nullptr;
    QLabel *m_errorLine = nullptr;
};

} // namespace calderwick
