#pragma once

#include "Brannoway/employees/EnterpriseEmployee.h"
#include "Calderwick/account/EnterpriseAccountActions.h"
#include "Calderwick/kit/EnterpriseRowWrites.h"
#include "Calderwick/kit/EnterpriseStoreListScreen.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace calderwick {

class EnterpriseEmployeeEditor;
class EnterpriseLegalIDECapabilityEntry;
class EnterprisePasswordResetSheet;
class WorkspaceModel;

/// One sub-account in the list: its symbol, title and detail line, the legal IDE entry and
/// the buttons "编辑", "重置密码" and "删除".
class EnterpriseEmployeeRow final : public QFrame
{
    Q_OBJECT

public:
    struct Handlers
    {
        std::function<void(const brannoway::EnterpriseEmployee &)> edit;
        std::function<void(const brannoway::EnterpriseEmployee &)> resetPassword;
        std::function<void(const brannoway::EnterpriseEmployee &)> remove;
    };

    EnterpriseEmployeeRow(brannoway::EnterpriseEmployee employee,
                          const EnterpriseLegalIDEOpening &openLegalIDE, const Handlers &handlers,
                          bool deleting, QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseEmployee &employee() const { return m_employee; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *detailLabel() const { return m_detail; }
    [[nodiscard]] EnterpriseLegalIDECapabilityEntry *legalIDEEntry() const { return m_legalIDE; }
    [[nodiscard]] QPushButton *editButton() const { return m_edit; }
    [[nodiscard]] QPushButton *resetButton() const { return m_reset; }
    [[nodiscard]] QPushButton *deleteButton() const { return m_delete; }

private:
    brannoway::EnterpriseEmployee m_employee;
    QLabel *m_title;
    QLabel *m_detail;
    EnterpriseLegalIDECapabilityEntry *m_legalIDE;
    QPushButton *m_edit;
    QPushButton *m_reset;
    QPushButton *m_delete;
};

/// The screen of the section "子账号": the enterprise's sub-accounts as the workspace holds
/// them, the editor sheet that creates or changes one, the sheet that resets a password, and
/// deletion at once without a question. It loads nothing of its own. Each action is one store
/// call off the GUI thread that runs on when the screen goes; a failure shows the alert
/// "操作未完成" with the error's text and leaves the sheet, what was typed and the rows in place.
class EnterpriseEmployeesView final : public EnterpriseStoreListScreen
{
    Q_OBJECT

public:
    /// `model` must outlive the screen.
    EnterpriseEmployeesView(WorkspaceModel *model, EnterpriseEmployeesActions actions,
                            QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *newEmployeeButton() const { return actionButton(); }
    [[nodiscard]] QLabel *captionLabel() const { return caption(); }
    [[nodiscard]] const std::vector<EnterpriseEmployeeRow *> &rows() const { return m_rows; }
    [[nodiscard]] EnterpriseEmployeeEditor *editor() const;
    [[nodiscard]] EnterprisePasswordResetSheet *resetSheet() const;

private:
    /// Redraws the rows when the list changed, or at once with `force`.
    void apply(bool force) override;
    void openEditor(const brannoway::EnterpriseEmployeeDraft &draft);
    void openReset(const brannoway::EnterpriseEmployee &employee);

    void saveEmployee();
    void resetPassword();
    void deleteEmployee(const brannoway::EnterpriseEmployee &employee);

    EnterpriseEmployeesActions m_actions;
    std::vector<EnterpriseEmployeeRow *> m_rows;
    /// The deletes that run, by sub-account identifier.
    EnterpriseRowWrites m_deletes{[this] { apply(true); }};

    QPointer<EnterpriseEmployeeEditor> m_editor;
    QPointer<EnterprisePasswordResetSheet> m_resetSheet;
};

} // namespace calderwick
