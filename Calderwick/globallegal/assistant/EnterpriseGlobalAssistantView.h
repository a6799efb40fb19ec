#pragma once

#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantActions.h"
#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantLogic.h"
#include "Calderwick/registers/GenerationLoader.h"
#include "Calderwick/registers/RegisterFormSheet.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QShowEvent;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseProgressIndicator;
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
/// meanwhile still brings the reload.
class EnterpriseGlobalAssistantView final : public QWidget
{
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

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

    /// The project sheet's rights as they change: the frame is drawn again over the lists held;
    /// a register that has never loaded loads once it is readable and shown.
    void setPermissions(bool canRead, bool canWrite);
    /// The clock a form's reference and a request's day are taken from.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    /// Reads the lists again; `done` runs once this load has ended, whichever way.
    void load(std::function<void()> done = {});

    [[nodiscard]] const F20Lists &lists() const { return m_lists; }
    [[nodiscard]] bool isLoading() const { return m_loader.isRunning(); }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    [[nodiscard]] EnterpriseContentUnavailableView *noReadPanel() const { return m_noRead; }
    [[nodiscard]] QLabel *noticeLabel() const { return m_notice; }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QPushButton *newSessionButton() const { return m_newSession; }
    [[nodiscard]] QPushButton *requestButton() const { return m_request; }
    [[nodiscard]] QPushButton *escalationButton() const { return m_escalation; }
    [[nodiscard]] QPushButton *withdrawButton() const { return m_withdraw; }
    [[nodiscard]] QLabel *eventCountLabel() const { return m_eventCount; }
    [[nodiscard]] QLabel *emptyLabel() const { return m_empty; }
    [[nodiscard]] QLabel *errorLine() const { return m_errorLine; }
    [[nodiscard]] const std::vector<Row> &sessionRows() const { return m_sessionRows; }
    [[nodiscard]] const std::vector<Row> &requestRows() const { return m_requestRows; }
    /// The form shown, and on which sheet kind.
    [[nodiscard]] F20Form *sheetView() const { return m_sheetView; }
    [[nodiscard]] const std::optional<F20Sheet> &sheet() const { return m_sheet; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct LoadRun;

    QWidget *buildHeader(QWidget *parent);
    QWidget *buildToolbar(QWidget *parent);

    void loadStep(const std::shared_ptr<LoadRun> &run, F20Step step);
    template <typename Result, typename Store>
    void fetch(const std::shared_ptr<LoadRun> &run, F20Step step, std::function<Result(std::stop_token)> call,
               Store store);
    void endLoad(const std::shared_ptr<LoadRun> &run);

    void present(F20Sheet sheet);
    [[nodiscard]] RegisterSheetPrepare prepare(const F20Sheet &sheet);
    [[nodiscard]] RegisterSheetSubmission submission(std::function<void(std::stop_token)> work);

    void render();
    void renderFrame();
    void renderRows();
    Row addRow(const F20RowText &text);

    std::string m_projectID;
    bool m_canRead;
    bool m_canWrite;
    EnterpriseGlobalAssistantActions m_actions;
    Clock m_clock;
    F20Lists m_lists;
    std::optional<F20Sheet> m_sheet;
    std::optional<std::string> m_error;
    GenerationLoader m_loader;
    bool m_shown = false;
    bool m_everLoaded = false;

    QWidget *m_header = nullptr;
    QLabel *m_notice = nullptr;
    EnterpriseContentUnavailableView *m_noRead = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_newSession = nullptr;
    QPushButton *m_request = nullptr;
    QPushButton *m_escalation = nullptr;
    QPushButton *m_withdraw = nullptr;
    QLabel *m_eventCount = nullptr;
    EnterpriseProgressIndicator *m_spinner = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_errorLine = nullptr;
    std::vector<Row> m_sessionRows;
    std::vector<Row> m_requestRows;
    QPointer<F20Form> m_sheetView;
};

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalAssistantRow();

} // namespace calderwick
