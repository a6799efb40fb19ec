#pragma once

#include "Calderwick/registers/RegisterEditorFlow.h"
#include "Calderwick/registers/RegisterForm.h"
#include "Calderwick/registers/RegisterFormView.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace calderwick {

/// One form as a modal sheet: its fields on the form builder, the red error line, "取消" and
/// "提交". "提交" runs the form's save (`RegisterSheetSave`) through the editor flow: a refused
/// check shows its message and sends nothing. The sheet closes itself when a submission has ended
/// well; otherwise it shows the message and keeps every input but the description's cleared keys
/// ("提交" is off while a submission runs).
class RegisterFormSheet final : public QDialog
{
    Q_OBJECT

public:
    /// `description` is kept by reference: it outlives the sheet (a family's constant).
    RegisterFormSheet(const RegisterSheetDescription &description, RegisterFormState state,
                      RegisterSheetSave save, RegisterFormView::LinkSource links, QWidget *parent = nullptr);

    [[nodiscard]] const RegisterFormState &state() const { return m_flow.state(); }
    [[nodiscard]] RegisterFormView *formView() const { return m_form; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

private:
    /// Empties the description's cleared keys after a submission was sent.
    void clearSent();
    void render();

    const RegisterSheetDescription &m_description;
    RegisterEditorFlow m_flow;
    RegisterFormView *m_form = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace calderwick
