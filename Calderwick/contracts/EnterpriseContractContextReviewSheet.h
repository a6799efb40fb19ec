#pragma once

#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "Brannoway/contracts/EnterpriseContract.h"
#include "Calderwick/contracts/EnterpriseContractsActions.h"

#include <QDialog>

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace calderwick {

class EnterpriseContractReviewSession;
class EnterpriseProgressIndicator;
class WorkspaceModel;

/// The context screening of one contract: reads the enterprise's practice profile, then
/// screens the contract under the chosen stance against it, and shows the result as text.
/// What it shows always belongs to this contract as it was opened, this stance, this reading
/// of the profile and this signed-in scope. A change of the review scope, a listed copy of the
/// contract that no longer equals the one opened (or its absence), hiding or closing the
/// sheet deactivates it for good: both buttons go off, the results are dropped and late
/// answers never show. Opening and every change of stance read the profile afresh.
class EnterpriseContractContextReviewSheet final : public QDialog
{
    Q_OBJECT

public:
    /// `model` must outlive the sheet.
    EnterpriseContractContextReviewSheet(WorkspaceModel *model, brannoway::EnterpriseContract contract,
                                         EnterpriseContractScreeningActions actions,
                                         QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseContract &contract() const { return m_contract; }
    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] brannoway::EnterpriseContractReviewStance stance() const { return m_stance; }
    [[nodiscard]] EnterpriseContractReviewSession *session() const { return m_session; }
    [[nodiscard]] QLabel *contractLine() const { return m_contractLine; }
    /// The stance buttons in picker order.
    [[nodiscard]] const std::vector<QPushButton *> &stanceButtons() const { return m_stanceButtons; }
    [[nodiscard]] QLabel *unsupportedNote() const { return m_unsupported; }
    [[nodiscard]] QPushButton *reloadButton() const { return m_reload; }
    [[nodiscard]] QPushButton *analyzeButton() const { return m_analyze; }
    [[nodiscard]] EnterpriseProgressIndicator *progressIndicator() const { return m_progress; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QLabel *resultLabel() const { return m_result; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }

    /// Closing deactivates first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLayout *buildButtons();
    void setStance(brannoway::EnterpriseContractReviewStance stance);
    void reloadProfile();
    void analyze();
    void deactivate();
    void workspaceChanged();
    void apply();

    [[nodiscard]] std::optional<std::string> scope() const;
    [[nodiscard]] bool unchanged() const;
    [[nodiscard]] std::optional<brannoway::EnterpriseContract> listedCopy() const;
    /// Ends the work of the current reading and starts a new one.
    void renewPresentation();

    WorkspaceModel *m_model;
    brannoway::EnterpriseContract m_contract;
    EnterpriseContractScreeningActions m_actions;
    EnterpriseContractReviewSession *m_session;
    brannoway::EnterpriseContractReviewStance m_stance = brannoway::EnterpriseContractReviewStance::Balanced;
    std::string m_presentationID;
    std::stop_source m_work;
    bool m_active = true;
    bool m_appeared = false;
    /// What the last workspace change showed, to react only to a change.
    std::optional<std::string> m_seenScope;
    std::optional<brannoway::EnterpriseContract> m_seenCopy;

    QLabel *m_contractLine = nullptr;
    QButtonGroup *m_stanceGroup = nullptr;
    std::vector<QPushButton *> m_stanceButtons;
    QLabel *m_unsupported = nullptr;
    QPushButton *m_reload = nullptr;
    QPushButton *m_analyze = nullptr;
    EnterpriseProgressIndicator *m_progress = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_result = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace calderwick
