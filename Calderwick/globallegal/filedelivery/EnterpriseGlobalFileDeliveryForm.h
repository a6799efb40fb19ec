#pragma once

#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryLogic.h"

#include <QDialog>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace calderwick {

class RegisterFormView;

/// The one modal form behind every write of the file delivery register: the action's fields on
/// the kernel's form builder, the orange notice, the red error line, "取消" and "提交".
///
/// "提交" runs the checks (a refusal keeps every input, the link included), builds the mode's
/// body and sends it; "提交" is off while that write runs. After a success the register's
/// reload ends before the form closes; after a failure the form shows the message and stays.
/// The link is emptied after every attempted send, on "取消" and whenever the form closes. The
/// write and the reload after it belong to the register: closing the form during a write lets
/// both run to their end.
class F18ActionForm final : public QDialog
{
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    /// The register's reload; `finished` runs once it has ended. Called on the GUI thread.
    using Completion = std::function<void(std::function<void()> finished)>;

    /// `parent` is the register, which owns the write once it is sent.
    F18ActionForm(F18Sheet mode, std::string projectID,
                  std::vector<brannoway::EnterpriseFileImportRecord> imports,
                  std::vector<brannoway::EnterpriseTranslationJob> jobs,
                  std::vector<brannoway::EnterpriseDeliveryPackage> packages,
                  EnterpriseGlobalFileDeliveryActions actions, Completion completed,
                  QWidget *parent = nullptr);

    /// The clock the evidence time and the grant's expiry are taken from.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void save();
    /// The evidence of an evidence action, as the form's state and clock give it now.
    [[nodiscard]] brannoway::EnterpriseFileDeliveryProviderEvidence providerEvidence(std::string kind) const;

    [[nodiscard]] const F18Sheet &mode() const { return m_mode; }
    [[nodiscard]] const std::vector<brannoway::EnterpriseFileImportRecord> &imports() const
    {
        return m_imports;
    }
    [[nodiscard]] const std::vector<brannoway::EnterpriseTranslationJob> &jobs() const { return m_jobs; }
    [[nodiscard]] const std::vector<brannoway::EnterpriseDeliveryPackage> &packages() const
    {
        return m_packages;
    }
    [[nodiscard]] const RegisterFormState &state() const { return m_state; }
    [[nodiscard]] RegisterFormView *formView() const { return m_form; }
    [[nodiscard]] QLabel *headlineLabel() const { return m_headline; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

    void done(int result) override;

private:
    void clearSourceURL();
    void fail(const QString &text);

    F18Sheet m_mode;
    std::string m_projectID;
    std::vector<brannoway::EnterpriseFileImportRecord> m_imports;
    std::vector<brannoway::EnterpriseTranslationJob> m_jobs;
    std::vector<brannoway::EnterpriseDeliveryPackage> m_packages;
    EnterpriseGlobalFileDeliveryActions m_actions;
    Completion m_completed;
    Clock m_clock;
    RegisterFormState m_state;
    QLabel *m_headline = nullptr;
    RegisterFormView *m_form = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace calderwick
