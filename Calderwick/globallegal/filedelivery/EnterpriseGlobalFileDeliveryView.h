#pragma once

#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryActions.h"
#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryLogic.h"
#include "Calderwick/registers/RegisterFormSheet.h"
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

/// The one form behind every write of the register, for the action its sheet kind names.
using F18ActionForm = RegisterFormSheet;

class RegisterAlarmLine;

/// The file delivery register of a project: the notice, the permission gate, the header
/// buttons, the counts line, three collapsible groups of rows and the error line; every write
/// opens the action form as a modal sheet. The form's write and the reload after it run on the
/// register: a form closed meanwhile lets both end; the form closes only once the reload ended.
///
/// A load reads the imports, jobs, packages and events, then the findings of each job and the
/// grants of each package, one after another, storing each list as it arrives; the first
/// failure ends it, and only the newest load stores anything. A record whose boundary flags
/// come back true keeps its row and buttons and carries the alarm line.
///
/// A change of rights draws the rows again from the lists held; a register that has never loaded
/// loads once it is readable and shown.
class EnterpriseGlobalFileDeliveryView final : public RegisterPanel
{
    Q_OBJECT

public:
    /// One row's widgets.
    struct Row
    {
        QWidget *widget = nullptr;
        QLabel *title = nullptr;
        QLabel *subtitle = nullptr;
        RegisterAlarmLine *alarm = nullptr;
        std::vector<QPushButton *> buttons;
    };

    EnterpriseGlobalFileDeliveryView(std::string projectID, bool canRead, bool canWrite,
                                     EnterpriseGlobalFileDeliveryActions actions, QWidget *parent = nullptr);

    [[nodiscard]] const F18Lists &lists() const { return m_lists; }
    [[nodiscard]] QLabel *noteLabel() const { return m_note; }
    [[nodiscard]] QPushButton *createImportButton() const { return m_createImport; }
    [[nodiscard]] QPushButton *createJobButton() const { return m_createJob; }
    [[nodiscard]] QPushButton *createPackageButton() const { return m_createPackage; }
    [[nodiscard]] QLabel *countsLabel() const { return m_counts; }
    [[nodiscard]] QToolButton *groupHeader(std::size_t group) const { return m_groupHeaders.at(group); }
    [[nodiscard]] const std::vector<Row> &importRows() const { return m_importRows; }
    [[nodiscard]] const std::vector<Row> &jobRows() const { return m_jobRows; }
    [[nodiscard]] const std::vector<Row> &findingRows() const { return m_findingRows; }
    [[nodiscard]] const std::vector<Row> &packageRows() const { return m_packageRows; }
    [[nodiscard]] const std::vector<Row> &grantRows() const { return m_grantRows; }
    [[nodiscard]] const std::vector<QLabel *> &eventLines() const { return m_eventLines; }
    /// The form shown, and for which action.
    [[nodiscard]] F18ActionForm *sheetView() const { return m_sheet.view(); }
    [[nodiscard]] const std::optional<F18Sheet> &sheet() const { return m_sheet.value(); }

protected:
    /// The reads `f18LoadStep` plans.
    [[nodiscard]] std::optional<RegisterPanelStep> stepAfter(std::size_t index) override;
    void stored(int group) override;
    void render() override;
    /// The header buttons and the counts.
    void renderOwnFrame() override;

private:
    QWidget *buildHeader(EnterpriseProgressIndicator *spinner, QWidget *parent);

    void present(F18Sheet sheet);
    /// The checks of the form of `sheet`, and the write of its body once they pass.
    [[nodiscard]] RegisterSheetSave save(const F18Sheet &sheet);

    void renderImports();
    void renderJobsAndFindings();
    void renderPackagesGrantsAndEvents();
    Row addRow(std::size_t group, const F18RowText &text);
    void addButton(Row &row, const QString &title, F18Sheet sheet);

    EnterpriseGlobalFileDeliveryActions m_actions;
    F18Lists m_lists;
    RegisterOpenSheet<F18Sheet, F18ActionForm> m_sheet;

    QLabel *m_note = nullptr;
    QPushButton *m_createImport = nullptr;
    QPushButton *m_createJob = nullptr;
    QPushButton *m_createPackage = nullptr;
    QLabel *m_counts = nullptr;
    std::array<QToolButton *, 3> m_groupHeaders{};
    std::array<QVBoxLayout *, 3> m_groupRows{};
    std::vector<Row> m_importRows;
    std::vector<Row> m_jobRows;
    std::vector<Row> m_findingRows;
    std::vector<Row> m_packageRows;
    std::vector<Row> m_grantRows;
    std::vector<QLabel *> m_eventLines;
};

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalFileDeliveryRow();

} // namespace calderwick
