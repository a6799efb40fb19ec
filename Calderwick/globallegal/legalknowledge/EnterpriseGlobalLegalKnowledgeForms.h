#pragma once

#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeLogic.h"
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
/// screen's reload after it have ended. Called on the GUI thread.
using F17Submission = std::function<void(std::function<void(std::exception_ptr)> finished)>;
/// What "提交" does with the form's state: the form's message when a check fails, or the
/// submission of the body it built.
using F17Prepare = std::function<std::variant<std::string, F17Submission>(const RegisterFormState &)>;

/// One form of the legal knowledge register as a modal sheet: its fields on the kernel's form
/// builder, the orange notice, the red error line, "取消" and "提交". It closes itself when a
/// submission has ended well; otherwise it shows the message and keeps every input ("提交" is
/// off while a submission runs).
class F17FormSheet final : public QDialog
{
    Q_OBJECT

public:
    F17FormSheet(const F17FormDescription &description, RegisterFormState state, F17Prepare prepare,
                 RegisterFormView::LinkSource links, QWidget *parent = nullptr);

    [[nodiscard]] const RegisterFormState &state() const { return m_state; }
    [[nodiscard]] RegisterFormView *formView() const { return m_form; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

private:
    void save();
    void finish(std::exception_ptr error);
    void showError(const QString &text);

    const F17FormDescription &m_description;
    RegisterFormState m_state;
    F17Prepare m_prepare;
    RegisterFormView *m_form = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The four forms by the names the register gives them.
using F17SubscriptionForm = F17FormSheet;
using F17ReportForm = F17FormSheet;
using F17TrainingForm = F17FormSheet;
using F17TrainingEvidenceForm = F17FormSheet;

} // namespace calderwick
