#pragma once

#include "Calderwick/registers/RegisterForm.h"
#include "Calderwick/registers/RegisterFormView.h"

#include <QDialog>

#include <exception>
#include <functional>
#include <string>
#include <variant>

class QLabel;
class QPushButton;

namespace calderwick {

/// A submission the sheet started: `finished` gets its failure, or null once it and the
/// presenter's reload after it have ended. Called on the GUI thread. The work runs on the
/// presenter, so that it and the reload finish even when the sheet has gone.
using RegisterSheetSubmission = std::function<void(std::function<void(std::exception_ptr)> finished)>;
/// What "提交" does with the form's state: the form's message when a check fails, or the
/// submission of the body it built.
using RegisterSheetPrepare =
    std::function<std::variant<std::string, RegisterSheetSubmission>(const RegisterFormState &)>;

/// One form as a modal sheet: its fields on the form builder, the red error line, "取消" and
/// "提交". "提交" clears the error line; a refused check shows its message and sends nothing.
/// The sheet closes itself when a submission has ended well; otherwise it shows the message and
/// keeps every input but the description's cleared keys ("提交" is off while a submission runs).
class RegisterFormSheet final : public QDialog
{
    Q_OBJECT

public:
    /// `description` is kept by reference: it outlives the sheet (a family's constant).
    RegisterFormSheet(const RegisterSheetDescription &description, RegisterFormState state,
                      RegisterSheetPrepare prepare, RegisterFormView::LinkSource links,
                      QWidget *parent = nullptr);

    [[nodiscard]] const RegisterFormState &state() const { return m_state; }
    [[nodiscard]] RegisterFormView *formView() const { return m_form; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

private:
    void save();
    void finish(std::exception_ptr error);
    void showError(const QString &text);

    const RegisterSheetDescription &m_description;
    RegisterFormState m_state;
    RegisterSheetPrepare m_prepare;
    RegisterFormView *m_form = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace calderwick
