#pragma once

#include "Brannoway/employees/EnterpriseEmployee.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace calderwick {

class EnterpriseValuePicker;

/// The sheet in which a sub-account is created or changed. It edits its copy of the form it
/// was opened with and sends nothing itself: "保存到线上" calls `save`, and the sub-account
/// screen saves `draft()` (with `initialPassword()` for a new account) and closes the sheet
/// only once the save succeeded, so a refused save leaves every input as typed. Texts are
/// kept exactly as typed. An existing account has no password field. The initial password
/// is cleared as the sheet closes, so none stays behind it.
class EnterpriseEmployeeEditor final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseEmployeeEditor(brannoway::EnterpriseEmployeeDraft draft, std::function<void()> save,
                             QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseEmployeeDraft &draft() const { return m_draft; }
    [[nodiscard]] const std::string &initialPassword() const { return m_initialPassword; }
    /// While this editor's save runs its save button stays disabled.
    void setSaving(bool saving);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    /// The text fields in form order: name, login account, number, department, position,
    /// phone, email.
    [[nodiscard]] const std::vector<QLineEdit *> &fields() const { return m_fields; }
    [[nodiscard]] EnterpriseValuePicker *statusPicker() const { return m_status; }
    /// None for an existing account.
    [[nodiscard]] QLineEdit *passwordField() const { return m_password; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }

    void done(int result) override;

private:
    QWidget *buildForm();
    void updateSaveButton();

    brannoway::EnterpriseEmployeeDraft m_draft;
    std::string m_initialPassword;
    std::function<void()> m_saveAction;
    bool m_saving = false;
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    std::vector<QLineEdit *> m_fields;
    EnterpriseValuePicker *m_status = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace calderwick
