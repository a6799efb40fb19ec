#pragma once

#include "Calderwick/agents/EnterpriseAgentConfigurationActions.h"
#include "Calderwick/agents/EnterpriseAgentConfigurationLogic.h"
#include "Calderwick/agents/EnterpriseGovernedTaskCard.h"
#include "Calderwick/agents/EnterpriseGovernedTaskLogic.h"
#include "Calderwick/kit/EnterpriseScreenWiring.h"
#include "Calderwick/kit/TaskRunner.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace calderwick {

class EnterpriseValuePicker;
class WorkspaceModel;

/// The modal sheet in which a member plans a governed agent task in six steps: an agent of the
/// service's catalogue, an objective and its tools, the confirmation, the service's zero-execution
/// preview, a hashed receipt bound to a case, and the governance task list. The client executes
/// nothing: it shows what the workspace accepted. Every failure lands in the red section at the
/// end of the form; inputs are never cleared by one.
///
/// When first shown it loads the catalogue and then the task list in a task stopped when the
/// sheet goes. The buttons' requests run to their end, but deliver nothing once it is gone.
class EnterpriseAgentConfigurationSheet final
    : public QDialog,
      private EnterpriseScreenWiring<EnterpriseAgentConfigurationActions>
{
    Q_OBJECT

public:
    EnterpriseAgentConfigurationSheet(WorkspaceModel *model, EnterpriseAgentConfigurationActions actions,
                                      QWidget *parent);

    [[nodiscard]] const EnterpriseAgentConfigurationState &state() const { return m_state; }
    [[nodiscard]] WorkspaceModel *model() const { return m_model; }

    /// Loads the task list afresh; also how a task's panels ask for a refresh.
    void loadGovernedTasks();

    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] QStackedWidget *pages() const { return m_pages; }
    [[nodiscard]] EnterpriseValuePicker *agentPicker() const { return m_agentPicker; }
    [[nodiscard]] QLabel *noAgentLabel() const { return m_noAgent; }
    [[nodiscard]] QPlainTextEdit *objectiveEditor() const { return m_objective; }
    [[nodiscard]] QLabel *objectiveCounter() const { return m_counter; }
    [[nodiscard]] std::vector<QCheckBox *> toolSwitches() const;
    [[nodiscard]] QCheckBox *confirmSwitch() const { return m_confirm; }
    [[nodiscard]] QPushButton *previewButton() const { return m_previewButton; }
    [[nodiscard]] QGroupBox *previewSection() const { return m_previewSection; }
    [[nodiscard]] QGroupBox *receiptSection() const { return m_receiptSection; }
    [[nodiscard]] QLineEdit *resourceIDField() const { return m_resourceID; }
    [[nodiscard]] QLineEdit *resourceVersionField() const { return m_resourceVersion; }
    [[nodiscard]] QCheckBox *persistSwitch() const { return m_persistConfirm; }
    [[nodiscard]] QPushButton *persistButton() const { return m_persistButton; }
    [[nodiscard]] QWidget *persistedReceipt() const { return m_persisted; }
    [[nodiscard]] QCheckBox *taskCreateSwitch() const { return m_taskCreateConfirm; }
    [[nodiscard]] QPushButton *createTaskButton() const { return m_createTask; }
    [[nodiscard]] QLabel *taskCreateNote() const { return m_taskCreateNote; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QWidget *taskListProgress() const { return m_tasksProgress; }
    [[nodiscard]] QLabel *emptyTasksLabel() const { return m_noTasks; }
    /// The entries of step 6, one per task in list order.
    [[nodiscard]] std::vector<QWidget *> taskEntries() const;
    [[nodiscard]] QGroupBox *errorSection() const { return m_errorSection; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    /// The confirmation of a task's cancellation while it is open.
    [[nodiscard]] QMessageBox *cancelDialog() const;
    [[nodiscard]] const EnterpriseGovernedTaskCancellations &cancellations() const { return m_cancellations; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildLoadingPage();
    QGroupBox *buildCatalogSection();
    QGroupBox *buildObjectiveSection();
    QGroupBox *buildDisclosureSection();
    QGroupBox *buildPreviewSection();
    QGroupBox *buildReceiptSection();
    QWidget *buildPersistedReceipt();
    QGroupBox *buildTaskSection();
    QGroupBox *buildErrorSection();

    /// Draws the sheet and runs `work`, whose flag `busy` the caller has set: its answer goes to
    /// `take`, a failure to the error line; then `busy` is cleared, the sheet drawn again and
    /// `then` told whether the step succeeded.
    template <typename Answer, typename Work, typename Take>
    void runStep(bool EnterpriseAgentConfigurationState::*busy, Work work, Take take,
                 WhenOwnerGone whenOwnerGone, std::function<void(bool succeeded)> then = {});
    void loadCatalogThenTasks();
    /// `reloaded` runs once the load has ended, however it ended, while the sheet lives.
    void loadGovernedTasks(WhenOwnerGone whenOwnerGone, bool keepError, std::function<void()> reloaded = {});
    void generatePreview();
    void persistReceipt(const brannoway::EnterpriseGovernedAgentPreview &preview);
    void createGovernedTask(const brannoway::EnterpriseGovernedAgentPlanReceiptResponse &receipt);
    /// The card of one task in step 6, with the task's consent panels while it awaits governance.
    QWidget *governedTaskView(const brannoway::EnterpriseGovernedAgentTaskResponse &task);
    // The task cards and the cancellation (EnterpriseAgentConfigurationSheetTasks.cpp).
    void makeTaskPanels();
    /// Keeps the listed cards and panels in step with the binding and a running cancellation.
    void updateTaskCards();
    /// Takes the panels out of the cards before the list is rebuilt.
    void releaseTaskCards();
    void confirmCancellation(const brannoway::EnterpriseGovernedAgentTaskResponse &task);
    void cancelGovernedTask(const brannoway::EnterpriseGovernedAgentTaskResponse &task);

    void render();
    void renderCatalog();
    void renderTools();
    void renderPreview();
    void renderReceipt();
    void renderTasks();

    EnterpriseAgentConfigurationState m_state;
    bool m_started = false;

    // What the dynamic parts were last drawn from, so an unchanged part keeps its widgets.
    std::vector<std::pair<QString, QString>> m_shownAgentOptions;
    std::vector<std::string> m_shownTools;
    std::optional<brannoway::EnterpriseGovernedAgentPreview> m_shownPreview;
    std::optional<std::vector<brannoway::EnterpriseGovernedAgentTaskResponse>> m_shownTasks;

    QPushButton *m_close = nullptr;
    QStackedWidget *m_pages = nullptr;
    QScrollArea *m_scroll = nullptr;
    QFormLayout *m_pickerRow = nullptr;
    EnterpriseValuePicker *m_agentPicker = nullptr;
    QLabel *m_agentSummary = nullptr;
    QLabel *m_agentVersions = nullptr;
    QLabel *m_noAgent = nullptr;
    QPlainTextEdit *m_objective = nullptr;
    QLabel *m_counter = nullptr;
    QVBoxLayout *m_toolsLayout = nullptr;
    std::vector<QCheckBox *> m_toolSwitches;
    QCheckBox *m_confirm = nullptr;
    QPushButton *m_previewButton = nullptr;
    QGroupBox *m_previewSection = nullptr;
    QVBoxLayout *m_nodesLayout = nullptr;
    QLabel *m_requestDigest = nullptr;
    QLabel *m_scopeDigest = nullptr;
    QLabel *m_previewReceiptID = nullptr;
    QGroupBox *m_receiptSection = nullptr;
    QLineEdit *m_resourceID = nullptr;
    QLineEdit *m_resourceVersion = nullptr;
    QCheckBox *m_persistConfirm = nullptr;
    QPushButton *m_persistButton = nullptr;
    QWidget *m_persisted = nullptr;
    QLabel *m_resourceSequence = nullptr;
    QLabel *m_replay = nullptr;
    QLabel *m_eventDigest = nullptr;
    QLabel *m_bindingDigest = nullptr;
    QLabel *m_taskCreateNote = nullptr;
    QCheckBox *m_taskCreateConfirm = nullptr;
    QPushButton *m_createTask = nullptr;
    QPushButton *m_refresh = nullptr;
    QWidget *m_tasksProgress = nullptr;
    QWidget *m_tasksList = nullptr;
    QVBoxLayout *m_tasksLayout = nullptr;
    QLabel *m_noTasks = nullptr;
    QGroupBox *m_errorSection = nullptr;
    QLabel *m_error = nullptr;

    EnterpriseGovernedTaskCancellations m_cancellations;
    std::optional<brannoway::EnterpriseGovernedAgentTaskResponse> m_pendingCancellationTask;
    QPointer<QMessageBox> m_cancelDialog;
    std::unique_ptr<EnterpriseGovernedTaskPanels> m_panels;
};

/// Opens the planning sheet over `parent` on the workspace the model reads, made afresh (new
/// keys, a new catalogue load); it deletes itself when closed.
EnterpriseAgentConfigurationSheet *openAgentConfigurationSheet(QWidget *parent, WorkspaceModel *model);

} // namespace calderwick
