#pragma once

#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialActions.h"
#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialLogic.h"
#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterPanel.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QPushButton;
class QToolButton;

namespace calderwick {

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
/// screen as it was. New rights redraw the screen and ask for nothing ("刷新" loads again).
class EnterpriseGlobalIntegrationCommercialView final : public RegisterPanel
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

    /// The write `submission` asks for, or none without write permission (nothing is sent).
    [[nodiscard]] std::optional<F22Work> submit(const F22Submission &submission) const;
    /// Empties the six lists.
    void clear() { clearLists(); }
    /// Shows the control sheet of `sheet`, unless one is shown or the user may not write.
    void present(const F22Sheet &sheet);

    [[nodiscard]] const F22Lists &lists() const { return m_lists; }
    [[nodiscard]] EnterpriseContentUnavailableView *ownerGate() const { return frame().gate; }
    [[nodiscard]] QWidget *boundaryNotice() const { return frame().notice; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QToolButton *createButton() const { return m_create; }
    [[nodiscard]] QMenu *createMenu() const { return m_createMenu; }
    [[nodiscard]] const Group &group(std::size_t index) const { return m_groups.at(index); }
    [[nodiscard]] QLabel *eventHeader() const { return m_eventHeader; }
    [[nodiscard]] const std::vector<std::pair<QLabel *, QLabel *>> &eventLines() const
    {
        return m_eventLines;
    }
    [[nodiscard]] const std::optional<F22Sheet> &sheet() const { return m_sheet.value(); }
    [[nodiscard]] EnterpriseF22ControlSheet *sheetView() const { return m_sheet.view(); }

protected:
    [[nodiscard]] std::optional<RegisterPanelStep> stepAfter(std::size_t index) override;
    void stored(int group) override;
    void clearLists() override;
    void render() override;
    /// Refresh and the create menu.
    void renderOwnFrame() override;

private:
    QWidget *buildNotice(QWidget *parent);
    QWidget *buildActionBar(QWidget *parent);
    QWidget *buildGroup(std::size_t index, QWidget *parent);
    QWidget *buildEvents(QWidget *parent);
    /// The five lists of the project, one after another; `stepAfter` adds the receipts.
    [[nodiscard]] std::vector<RegisterPanelStep> loadSteps();

    /// The five groups and the events.
    void renderLists();
    Row addRow(Group &group, const F22Row &row);

    EnterpriseGlobalIntegrationCommercialActions m_actions;
    F22Lists m_lists;
    RegisterOpenSheet<F22Sheet, EnterpriseF22ControlSheet> m_sheet;

    QPushButton *m_refresh = nullptr;
    QToolButton *m_create = nullptr;
    QMenu *m_createMenu = nullptr;
    std::array<Group, 5> m_groups;
    QLabel *m_eventHeader = nullptr;
    QVBoxLayout *m_eventRows = nullptr;
    std::vector<std::pair<QLabel *, QLabel *>> m_eventLines;
};

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalIntegrationCommercialRow();

} // namespace calderwick
