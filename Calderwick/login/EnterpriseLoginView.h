#pragma once

#include "Calderwick/kit/EnterpriseScreenWiring.h"
#include "Calderwick/login/EnterpriseLoginLogic.h"
#include "Calderwick/login/EnterpriseSignInActions.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <stop_token>

class QLabel;
class QLineEdit;
class QPushButton;

namespace calderwick {

template <typename T> struct TaskOutcome;
class EnterpriseAuroraBackground;
class EnterpriseInputSurface;
class EnterpriseRegistrationView;
class LoginCard;
class ProvisioningURIBox;
class RecoveryCodeGrid;
class SymbolLine;
class WorkspaceModel;

/// The screen that fills the window until the workspace is signed in. It leads through the
/// password, the authenticator set-up with its recovery codes and the one-time code, each step
/// chosen by the workspace's authentication state alone; it only starts the workspace's
/// operations and shows their failures. It also opens the registration sheet.
class EnterpriseLoginView final : public QWidget, private EnterpriseScreenWiring<EnterpriseSignInActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the screen.
    EnterpriseLoginView(WorkspaceModel *model, EnterpriseSignInActions actions, QWidget *parent = nullptr);
    ~EnterpriseLoginView() override;

    [[nodiscard]] LoginStep step() const { return m_step; }
    [[nodiscard]] bool isWorking() const { return m_isWorking; }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    /// The open registration sheet, if any.
    [[nodiscard]] EnterpriseRegistrationView *registrationView() const;

private:
    void buildLayout();
    QWidget *buildIntroduction();
    QWidget *buildCard();
    QWidget *buildSignInFields(QWidget *card);
    QWidget *buildStepNotices(QWidget *card);
    QWidget *buildRegistrationRow(QWidget *card);
    EnterpriseInputSurface *addField(QWidget *card, QLineEdit *field, std::string symbol,
                                     const QString &title, const QString &accessibleName);
    void connectFields();

    void applyState();
    void updateStepButton();
    void updateMessage();
    [[nodiscard]] SignInFields fields() const;

    void runCurrentStep();
    void signIn();
    void runStep(std::function<void(std::stop_token)> operation);
    void beginWork();
    /// Ends a step: shows its failure, if any, and gives the keyboard focus to the field the
    /// failed step emptied.
    void finishStep(const TaskOutcome<void> &outcome);
    void openRegistration();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    LoginStep m_step = LoginStep::SignInForm;
    bool m_isWorking = false;
    std::optional<QString> m_message;
    QPointer<EnterpriseRegistrationView> m_registration;

    EnterpriseAuroraBackground *m_aurora = nullptr;
    LoginCard *m_card = nullptr;
    QWidget *m_signInForm = nullptr;
    QLineEdit *m_companyName = nullptr;
    QLineEdit *m_username = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_mfaCode = nullptr;
    EnterpriseInputSurface *m_companySurface = nullptr;
    EnterpriseInputSurface *m_usernameSurface = nullptr;
    EnterpriseInputSurface *m_passwordSurface = nullptr;
    EnterpriseInputSurface *m_codeSurface = nullptr;
    SymbolLine *m_enrollmentNotice = nullptr;
    QLabel *m_confirmIntro = nullptr;
    QLabel *m_mfaIntro = nullptr;
    ProvisioningURIBox *m_provisioningURI = nullptr;
    SymbolLine *m_recoveryNotice = nullptr;
    RecoveryCodeGrid *m_recoveryCodes = nullptr;
    QWidget *m_entering = nullptr;
    QPushButton *m_stepButton = nullptr;
    SymbolLine *m_errorLine = nullptr;
    QWidget *m_registrationRow = nullptr;
};

} // namespace calderwick
