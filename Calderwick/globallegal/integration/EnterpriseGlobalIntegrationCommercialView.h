#pragma once

#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialActions.h"
#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialLogic.h"
#include "Calderwick/registers/GenerationLoader.h"
#include "Calderwick/registers/RegisterEditorSheet.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QShowEvent;
class QToolButton;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class RegisterAlarmLine;

/// The control sheet: the kernel's editor sheet over the F22 description of its mode.
using EnterpriseF22ControlSheet = RegisterEditorSheet;

/// The integration and commercial register of a project: the owner gate, the boundary notice,
/// the error line, "刷新" and the "新建申请" menu, five groups of rows and the event metadata.
/// Every write goes through the control sheet.
///
/// A load reads applications, connector bindings, webhook subscriptions, entitlement requests,
/// events and then the receipts of the first application, one after another, storing each list
/// as it arrives; the first failure ends it and empties every list. Only the newest load stores
/// anything. A successful submission closes the sheet, then loads again; a failed one leaves the
/// screen as it was.
class EnterpriseGlobalIntegrationCommercialView final : public QWidget
{
    Q_OBJECT

public:
    /// One row's widgets; `button` is null where the row offers none.
    struct Row
    {
        QWidget *widget = nullptr;
        QLabel *title = nullptr;
        QLabel *detail = nullptr;
        RegisterAlarmLine *alarm = nullptr;
        QPushButton *button = nullptr;
    };
    /// One group's widgets.
    struct Group
    {
        QLabel *header = nullptr;
        QLabel *empty = nullptr;
        QVBoxLayout *rows = nullptr;
        std::vector<Row> shown;
    };

    EnterpriseGlobalIntegrationCommercialView(std::string projectID, bool canRead, bool canWrite,
                                              EnterpriseGlobalIntegrationCommercialActions actions,
                                              QWidget *parent = nullptr);

    /// The project sheet's rights as they change: the screen is redrawn for them and nothing
    /// is asked for ("刷新" loads again).
    void setPermissions(bool canRead, bool canWrite);
    /// Reads the six lists again; `done` runs once this load has ended, whichever way.
    void load(std::function<void()> done = {});
    /// The write `submission` asks for, or none without write permission (nothing is sent).
    [[nodiscard]] std::optional<F22Work> submit(const F22Submission &submission) const;
    /// Empties the six lists.
    void clear();
    /// Shows the control sheet of `sheet`, unless one is shown or the user may not write.
    void present(const F22Sheet &sheet);

    [[nodiscard]] const F22Lists &lists() const { return m_lists; }
    [[nodiscard]] bool isLoading() const { return m_loader.isRunning(); }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    [[nodiscard]] EnterpriseContentUnavailableView *ownerGate() const { return m_gate; }
    [[nodiscard]] QWidget *boundaryNotice() const { return m_notice; }
    [[nodiscard]] QLabel *errorLine() const { return m_errorLine; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QToolButton *createButton() const { return m_create; }
    [[nodiscard]] QMenu *createMenu() const { return m_createMenu; }
    [[nodiscard]] const Group &group(std::size_t index) const { return m_groups.at(index); }
    [[nodiscard]] QLabel *eventHeader() const { return m_eventHeader; }
    [[nodiscard]] const std::vector<std::pair<QLabel *, QLabel *>> &eventLines() const
    {
        return m_eventLines;
    }
    [[nodiscard]] const std::optional<F22Sheet> &sheet() const { return m_sheet; }
    [[nodiscard]] EnterpriseF22ControlSheet *sheetView() const { return m_sheetView; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct LoadRun;

    QWidget *buildNotice(QWidget *parent);
    QWidget *buildActionBar(QWidget *parent);
    QWidget *buildGroup(std::size_t index, QWidget *parent);
    QWidget *buildEvents(QWidget *parent);

    void loadStep(const std::shared_ptr<LoadRun> &run, int step);
    template <typename Record, typename Call>
    void fetch(const std::shared_ptr<LoadRun> &run, int step, Call call, std::vector<Record> F22Lists::*list);
    void endLoad(const std::shared_ptr<LoadRun> &run);

    /// The frame: gate, error line, refresh and menu.
    void renderFrame();
    /// The five groups and the events.
    void renderLists();
    Row addRow(Group &group, const F22Row &row);

    std::string m_projectID;
    bool m_canRead;
    bool m_canWrite;
    EnterpriseGlobalIntegrationCommercialActions m_actions;
    F22Lists m_lists;
    std::optional<F22Sheet> m_sheet;
    std::optional<std::string> m_error;
    GenerationLoader m_loader;
    bool m_shown = false;

    EnterpriseContentUnavailableView *m_gate = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_notice = nullptr;
    QLabel *m_errorLine = nullptr;
    QPushButton *m_refresh = nullptr;
    QToolButton *m_create = nullptr;
    QMenu *m_createMenu = nullptr;
    std::array<Group, 5> m_groups;
    QLabel *m_eventHeader = nullptr;
    QVBoxLayout *m_eventRows = nullptr;
    std::vector<std::pair<QLabel *, QLabel *>> m_eventLines;
    QPointer<EnterpriseF22ControlSheet> m_sheetView;
};

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalIntegrationCommercialRow();

} // namespace calderwick
