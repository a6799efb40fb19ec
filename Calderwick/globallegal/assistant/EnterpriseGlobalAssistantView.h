#pragma once

#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantActions.h"
#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantLogic.h"
#include "Calderwick/registers/RegisterFormSheet.h"
#include "Calderwick/registers/RegisterPanel.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;

namespace calderwick {

class RegisterAlarmLine;

/// The one form behind the register's four writing buttons, its mode given by an `F20Sheet`.
using F20Form = RegisterFormSheet;

/// The legal assistant register of a project: the orange notice and the caption, the toolbar
/// with the audit-event count, the session rows and the request rows, the empty line and the
/// error line; its form opens as a modal sheet.
///
/// A load reads the sessions and the events, then, while there is a first session, reads it
/// alone (the answer unused), its requests and, while there is a first request, that request's
/// contexts and escalations; each list is stored as it arrives, the first failure ends the
/// load, and only the newest load stores anything. A submission that succeeded reloads, and
/// the form closes once that load has ended; it runs on this screen, so a form cancelled
/// meanwhile still brings the reload. The lists a load stored stay across a change of rights:
/// only a register that has never loaded loads once it is readable and shown.
class EnterpriseGlobalAssistantView final : public RegisterPanel
{
    Q_OBJECT

public:
    /// One row's widgets.
    struct Row
    {
        QWidget *widget = nullptr;
        QLabel *title = nullptr;
        /// A session's status; null on a request row.
        QLabel *status = nullptr;
        QLabel *detail = nullptr;
        RegisterAlarmLine *alarm = nullptr;
    };

    EnterpriseGlobalAssistantView(std::string projectID, bool canRead, bool canWrite,
                                  EnterpriseGlobalAssistantActions actions, QWidget *parent = nullptr);

    [[nodiscard]] const F20Lists &lists() const { return m_lists; }
    [[nodiscard]] QLabel *noticeLabel() const { return m_notice; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QPushButton *newSessionButton() const { return m_newSession; }
    [[nodiscard]] QPushButton *requestButton() const { return m_request; }
    [[nodiscard]] QPushButton *escalationButton() const { return m_escalation; }
    [[nodiscard]] QPushButton *withdrawButton() const { return m_withdraw; }
    [[nodiscard]] QLabel *eventCountLabel() const { return m_eventCount; }
    [[nodiscard]] QLabel *emptyLabel() const { return m_empty; }
    [[nodiscard]] const std::vector<Row> &sessionRows() const { return m_sessionRows; }
    [[nodiscard]] const std::vector<Row> &requestRows() const { return m_requestRows; }
    /// The form shown, and on which sheet kind.
    [[nodiscard]] F20Form *sheetView() const { return m_sheet.view(); }
    [[nodiscard]] const std::optional<F20Sheet> &sheet() const { return m_sheet.value(); }

protected:
    /// The read `m_next` names; none once the chain is done.
    [[nodiscard]] std::optional<RegisterPanelStep> stepAfter(std::size_t index) override;
    void stored(int group) override;
    /// The buttons, the event count and the empty line.
    void renderOwnFrame() override;

private:
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildToolbar(QWidget *parent);

    /// Reads `call(id)` as the step `step`, storing its answer with `store`, then plans the next.
    template <typename Store, typename Call>
    [[nodiscard]] RegisterPanelStep f20Read(F20Step step, Store store, Call call, std::string id);

    void present(F20Sheet sheet);
    /// The form's checks, and its write: the body of a draft that passed them.
    [[nodiscard]] RegisterSheetSave save(const F20Sheet &sheet);

    void renderRows();
    Row addRow(const F20RowText &text);

    EnterpriseGlobalAssistantActions m_actions;
    F20Lists m_lists;
    /// The read the current load makes next.
    F20Step m_next = F20Step::Sessions;
    RegisterOpenSheet<F20Sheet, F20Form> m_sheet;

    QLabel *m_notice = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_newSession = nullptr;
    QPushButton *m_request = nullptr;
    QPushButton *m_escalation = nullptr;
    QPushButton *m_withdraw = nullptr;
    QLabel *m_eventCount = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QLabel *m_empty = nullptr;
    std::vector<Row> m_sessionRows;
    std::vector<Row> m_requestRows;
};

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalAssistantRow();

} // namespace calderwick
