#pragma once

#include "Brannoway/employees/EnterpriseEmployee.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace calderwick {

/// The sheet that sets a new password for one sub-account. "重置密码" calls `reset`; the
/// sub-account screen sends `password()` and closes the sheet only once the service took it,
/// so a refusal leaves the typed password in place. The password is cleared as the sheet
/// closes.
class EnterprisePasswordResetSheet final : public QDialog
{
    Q_OBJECT

public:
    EnterprisePasswordResetSheet(brannoway::EnterpriseEmployee employee, std::function<void()> reset,
                                 QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseEmployee &employee() const { return m_employee; }
    [[nodiscard]] const std::string &password() const { return m_password; }
    /// While this sheet's reset runs its button stays disabled.
    void setSubmitting(bool submitting);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLineEdit *passwordField() const { return m_field; }
    [[nodiscard]] QPushButton *resetButton() const { return m_reset; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

    void done(int result) override;

private:
    void updateResetButton();

    brannoway::EnterpriseEmployee m_employee;
    std::function<void()> m_resetAction;
    std::string m_password;
    bool m_submitting = false;
    QLabel *m_title = nullptr;
    QLineEdit *m_field = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_reset = nullptr;
};

} // namespace calderwick
