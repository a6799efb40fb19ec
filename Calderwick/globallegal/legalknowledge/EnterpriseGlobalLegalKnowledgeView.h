#pragma once

#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeActions.h"
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeForms.h"
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeLogic.h"
#include "Calderwick/kit/EnterpriseRowWrites.h"
#include "Calderwick/registers/GenerationLoader.h"
#include "Calderwick/registers/RegisterPanel.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QToolButton;

namespace calderwick {

class RegisterAlarmLine;

/// The legal knowledge register of a project: the note, the permission gate, the toolbar,
/// the five figures, three collapsible groups of rows and the error line; its four forms open
/// as modal sheets.
///
/// A load reads the seven lists one after another, storing each as it arrives; the first
/// failure ends it, and only the newest load stores anything. The events list is filled only
/// by a row's "事件" (the newest request wins) and survives loads. Every write reloads on
/// success; a failed row write shows its message and changes no list. A row's write button is
/// off while that row's write runs, and a created impact candidate is named in a green line
/// until the next creation starts. A register that becomes readable while shown loads again.
class EnterpriseGlobalLegalKnowledgeView final : public RegisterPanel
{
    Q_OBJECT

public:
    /// One row's widgets; a button that the row does not offer is null.
    struct Row
    {
        QWidget *widget = nullptr;
        std::vector<QLabel *> lines;
        RegisterAlarmLine *alarm = nullptr;
        /// "暂停"/"启用", "生成整改候选" or "登记证据".
        QPushButton *write = nullptr;
        QPushButton *events = nullptr;
        /// What the row's write is known by while it runs; empty when the button sends nothing.
        std::string writeKey;
    };

    EnterpriseGlobalLegalKnowledgeView(std::string projectID, bool canRead, bool canWrite,
                                       EnterpriseGlobalLegalKnowledgeActions actions,
                                       QWidget *parent = nullptr);

    [[nodiscard]] const F17Lists &lists() const { return m_lists; }
    [[nodiscard]] const std::vector<brannoway::EnterpriseLegalKnowledgeEvent> &events() const
    {
        return m_events;
    }
    [[nodiscard]] QLabel *noteLabel() const { return m_note; }
    [[nodiscard]] QPushButton *subscriptionButton() const { return m_newSubscription; }
    [[nodiscard]] QPushButton *candidateButton() const { return m_createCandidate; }
    [[nodiscard]] QPushButton *reportButton() const { return m_newReport; }
    [[nodiscard]] QPushButton *trainingButton() const { return m_assignTraining; }
    [[nodiscard]] const std::array<QLabel *, 5> &figureLabels() const { return m_figures; }
    [[nodiscard]] QToolButton *groupHeader(std::size_t group) const { return m_groupHeaders.at(group); }
    /// The line that names the impact candidate created last.
    [[nodiscard]] QLabel *resultLine() const { return m_resultLine; }
    [[nodiscard]] const std::vector<Row> &changeRows() const { return m_changeRows; }
    [[nodiscard]] const std::vector<Row> &subscriptionRows() const { return m_subscriptionRows; }
    [[nodiscard]] const std::vector<Row> &candidateRows() const { return m_candidateRows; }
    [[nodiscard]] const std::vector<Row> &reportRows() const { return m_reportRows; }
    [[nodiscard]] const std::vector<Row> &trainingRows() const { return m_trainingRows; }
    [[nodiscard]] const std::vector<QLabel *> &eventLines() const { return m_eventLines; }
    /// The sheet shown, and which one.
    [[nodiscard]] F17FormSheet *sheetView() const { return m_sheet.view(); }
    [[nodiscard]] const std::optional<F17Sheet> &sheet() const { return m_sheet.value(); }

protected:
    void stored(int group) override;
    /// Everything: the frame and the three groups.
    void render() override;
    /// The toolbar, the figures and the result line.
    void renderOwnFrame() override;

private:
    QWidget *buildToolbar(EnterpriseProgressIndicator *spinner, QWidget *parent);
    QWidget *buildSummary(QWidget *parent);
    [[nodiscard]] std::vector<RegisterPanelStep> loadSteps();

    void createCandidate();
    void toggle(const brannoway::EnterpriseRegulatoryChangeSubscription &subscription);
    void remediate(const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate);
    void loadEvents(const std::string &resourceType, const std::string &resourceID);
    /// The write of one row, known by `key`: `work` off the GUI thread, then a load, or its
    /// message. A press while the row's write runs does nothing.
    void write(std::string key, std::function<void(std::stop_token)> work);
    void present(F17Sheet sheet);
    /// The checks of the form of `sheet`, and the write of its body once they pass.
    [[nodiscard]] F17Prepare prepare(const F17Sheet &sheet);

    void renderRows(std::size_t group);
    void renderSubscriptionsAndCandidates();
    void renderReportsTrainingAndEvents();
    /// Each subscription's and candidate's write button: write permission, and no write of its
    /// row running.
    void renderRowWrites();
    QPushButton *rowButton(Row &row, const QString &title, bool enabled, std::function<void()> action);
    Row addRow(QVBoxLayout *group, const F17RowText &text, bool selectable);

    EnterpriseGlobalLegalKnowledgeActions m_actions;
    F17Lists m_lists;
    std::vector<brannoway::EnterpriseLegalKnowledgeEvent> m_events;
    RegisterOpenSheet<F17Sheet, F17FormSheet> m_sheet;
    GenerationLoader m_eventLoader;
    EnterpriseRowWrites m_rowWrites{[this] { renderRowWrites(); }};
    bool m_creatingCandidate = false;
    /// The result line's text, once a candidate was created.
    std::optional<std::string> m_created;

    QLabel *m_note = nullptr;
    QPushButton *m_newSubscription = nullptr;
    QPushButton *m_createCandidate = nullptr;
    QPushButton *m_newReport = nullptr;
    QPushButton *m_assignTraining = nullptr;
    std::array<QLabel *, 5> m_figures{};
    std::array<QToolButton *, 3> m_groupHeaders{};
    std::array<QVBoxLayout *, 3> m_groupRows{};
    QLabel *m_resultLine = nullptr;
    std::vector<Row> m_changeRows;
    std::vector<Row> m_subscriptionRows;
    std::vector<Row> m_candidateRows;
    std::vector<Row> m_reportRows;
    std::vector<Row> m_trainingRows;
    std::vector<QLabel *> m_eventLines;
};

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalLegalKnowledgeRow();

} // namespace calderwick
