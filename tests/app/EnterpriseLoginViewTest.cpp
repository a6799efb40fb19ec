/*
 * Exercises the sign-in screen against fake sign-in actions. The tests cover which field contents
 * enable the step button, what is sent, how failures are shown and where focus goes, and the walk
 * through each multi-factor step to entering. startIn sets the model's state before building the
 * view, so the view opens at the matching step. Scripted actions then publish new states into the
 * model, which the view follows. hold and release on the fake keep a step running so its
 * in-progress look can be checked, and cleanup releases held actions before destroying the view,
 * then stops tasks before freeing the actions and the model.
 */
#include "Calderwick/login/EnterpriseLoginView.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Calderwick/kit/EnterprisePrimaryActionStyle.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/login/EnterpriseRegistrationView.h"
#include "Calderwick/login/LoginCardParts.h"
#include "FakeSignInActions.h"
#include "ScreenTestSupport.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Lets AuthenticationState be a data column in the registration-row table below.
Q_DECLARE_METATYPE(calderwick::AuthenticationState)

using namespace calderwick;
using namespace calderwick::testing;

namespace {

// Five codes, an odd number, so the grid check covers a last row with a single code in it.
const std::vector<std::string> kRecoveryCodes{"rc-aaaa-1111", "rc-bbbb-2222", "rc-cccc-3333", "rc-dddd-4444",
                                              "rc-eeee-5555"};

brannoway::EnterpriseAPIClient unusedClient()
{
    // The sign-in screen only hands the client to the registration sheet.
    return brannoway::EnterpriseAPIClient(brannoway::EnterpriseAPIConfiguration("http://127.0.0.1:9/api/v1"));
}

} // namespace

class EnterpriseLoginViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void signInButtonFollowsTheFields_data();
    void signInButtonFollowsTheFields();
    void sendsTrimmedNamesAndShowsAFailure();
    void returnMovesThroughTheFields();
    void showsProgressWhileAStepRuns();
    void walksEveryStepOfAFirstSignIn();
    void failedCodeKeepsItsMessageWhenTheWorkspaceSignsOut();
    void failedCodeTakesTheFocusForTheNextTry();
    void registrationRowOnlyBeforeAPasswordIsAccepted_data();
    void registrationRowOnlyBeforeAPasswordIsAccepted();
    void registrationSheetOpensEmptyEachTime();

private:
    void startIn(AuthenticationState state);
    // Widgets are found by object name; renaming one in the view makes these lookups return null.
    QLineEdit *field(const char *name) const { return m_view->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *stepButton() const { return m_view->findChild<QPushButton *>(QStringLiteral("stepButton")); }
    SymbolLine *errorLine() const { return m_view->findChild<SymbolLine *>(QStringLiteral("errorLine")); }
    QWidget *registrationRow() const
    {
        return m_view->findChild<QWidget *>(QStringLiteral("registrationRow"));
    }

    std::unique_ptr<SignInModel> m_model;
    std::shared_ptr<FakeSignInActions> m_actions;
    // Built in startIn with a workspace made from m_actions and m_model, so it is destroyed before
    // both in cleanup.
    std::unique_ptr<EnterpriseLoginView> m_view;
};

void EnterpriseLoginViewTest::init()
{
    m_model = std::make_unique<SignInModel>();
    m_actions = std::make_shared<FakeSignInActions>(m_model.get(), unusedClient());
}

void EnterpriseLoginViewTest::cleanup()
{
    // Held steps are let go first, so no task stays blocked while the view is destroyed and tasks
    // are awaited.
    m_actions->release();
    m_view.reset();
    stopAllTasksAndWait();
    m_actions.reset();
    m_model.reset();
}

void EnterpriseLoginViewTest::startIn(AuthenticationState state)
{
    // The state is set before the view exists, so the view's first step already follows it.
    m_model->setState(stateOf(state));
    m_view = std::make_unique<EnterpriseLoginView>(SignInWorkspace{m_actions, m_model.get()});
    // Sized as the application window is after launch.
    m_view->resize(1180, 760);
    QVERIFY(showActive(m_view.get()));
}

// Company and account are judged after trimming, including the ideographic space U+3000, while the
// password only has to be non-empty: a password of three spaces still enables the button.
void EnterpriseLoginViewTest::signInButtonFollowsTheFields_data()
{
    QTest::addColumn<QString>("companyName");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("all filled") << "Acme"
                                << "admin"
                                << "secret" << true;
    QTest::newRow("blank company") << "   "
                                   << "admin"
                                   << "secret" << false;
    QTest::newRow("empty account") << "Acme"
                                   << ""
                                   << "secret" << false;
    QTest::newRow("account of ideographic spaces")
        << "Acme" << QStringLiteral("\u3000\u3000") << "secret" << false;
    QTest::newRow("no password") << "Acme"
                                 << "admin"
                                 << "" << false;
    QTest::newRow("password of spaces") << "Acme"
                                        << "admin"
                                        << "   " << true;
}

void EnterpriseLoginViewTest::signInButtonFollowsTheFields()
{
    QFETCH(QString, companyName);
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    startIn(AuthenticationState::Anonymous);
    // With every field empty the button starts disabled.
    QVERIFY(!stepButton()->isEnabled());
    typeText(field("companyName"), companyName);
    typeText(field("username"), username);
    typeText(field("password"), password);
    QCOMPARE(stepButton()->isEnabled(), enabled);
    QCOMPARE(stepButton()->text(), QStringLiteral("验证密码"));
}

void EnterpriseLoginViewTest::sendsTrimmedNamesAndShowsAFailure()
{
    m_actions->script("signIn", [](const FakeSignInActions::Call &) {
        // A rejected password: signIn throws a 401 server error whose message the view is expected
        // to show.
        throw brannoway::EnterpriseAPIError::server(401, "企业账号或密码错误");
    });
    startIn(AuthenticationState::Anonymous);
    saveScreenshot(m_view.get(), QStringLiteral("login-sign-in-form"));
    typeText(field("companyName"), QStringLiteral("  Acme 集团 "));
    typeText(field("username"), QStringLiteral("\u3000admin "));
    typeText(field("password"), QStringLiteral(" pass word "));
    QTest::mouseClick(stepButton(), Qt::LeftButton);

    QTRY_VERIFY(!m_view->isWorking());
    const auto calls = m_actions->calls();
    QCOMPARE(calls.size(), std::size_t(1));
    // Company and account are trimmed before they are passed, the ideographic space included; the
    // password is passed exactly as typed, spaces and all.
    QCOMPARE(calls[0].arguments, (std::vector<std::string>{"Acme 集团", "admin", " pass word "}));
    // The fields keep what was typed, untrimmed; only the password is cleared after the failure,
    // which disables the button again.
    QCOMPARE(field("companyName")->text(), QStringLiteral("  Acme 集团 "));
    QCOMPARE(field("username")->text(), QStringLiteral("\u3000admin "));
    QCOMPARE(field("password")->text(), QString());
    QVERIFY(errorLine()->isVisible());
    QCOMPARE(errorLine()->text(), QStringLiteral("企业账号或密码错误"));
    // The accessible name puts a fixed prefix in front of the same message.
    QCOMPARE(errorLine()->accessibleName(), QStringLiteral("登录错误：企业账号或密码错误"));
    QVERIFY(!stepButton()->isEnabled());
    QTRY_VERIFY2(field("password")->hasFocus(), "the emptied password takes the focus after a click");
    saveScreenshot(m_view.get(), QStringLiteral("login-sign-in-failed"));

    typeText(field("password"), QStringLiteral("again"));
    QVERIFY(stepButton()->isEnabled());
    QVERIFY2(errorLine()->isVisible(), "the message stays until the next step starts");
}

void EnterpriseLoginViewTest::returnMovesThroughTheFields()
{
    startIn(AuthenticationState::Anonymous);
    // The company field takes the focus first when the form appears.
    QTRY_VERIFY(field("companyName")->hasFocus());
    typeText(field("companyName"), QStringLiteral("Acme"));
    // Return moves focus on to the next field even when a field, like the account here, is left
    // empty.
    QTest::keyClick(field("companyName"), Qt::Key_Return);
    QTRY_VERIFY(field("username")->hasFocus());
    QTest::keyClick(field("username"), Qt::Key_Return);
    QTRY_VERIFY(field("password")->hasFocus());
    typeText(field("password"), QStringLiteral("secret"));
    // Return in the password field tries to submit, which does nothing while the account is empty.
    QTest::keyClick(field("password"), Qt::Key_Return);
    QVERIFY2(!m_view->isWorking(), "Return with an empty account starts nothing");

    // Once the account is filled, the same Return sends exactly one sign-in.
    field("username")->setText(QStringLiteral("admin"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    QTRY_COMPARE(m_actions->callCount("signIn"), std::size_t(1));
}

void EnterpriseLoginViewTest::showsProgressWhileAStepRuns()
{
    // hold keeps the next scripted call from finishing until release, so the in-progress state
    // stays on screen.
    m_actions->hold();
    startIn(AuthenticationState::Anonymous);
    typeText(field("companyName"), QStringLiteral("Acme"));
    typeText(field("username"), QStringLiteral("admin"));
    typeText(field("password"), QStringLiteral("secret"));
    QTest::mouseClick(stepButton(), Qt::LeftButton);

    QVERIFY(m_view->isWorking());
    // While working the button shows a progress label, is disabled and carries the primary action
    // style's working look.
    QCOMPARE(stepButton()->text(), QStringLiteral("正在验证密码"));
    QVERIFY(!stepButton()->isEnabled());
    QVERIFY(EnterprisePrimaryActionStyle::of(stepButton())->isWorking());
    QVERIFY2(field("companyName")->isEnabled() && !field("companyName")->isReadOnly(),
             "fields stay editable");
    // A second Return while a step runs does not start another; the call count of one checked
    // below shows it.
    field("password")->setText(QStringLiteral("secret"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    saveScreenshot(m_view.get(), QStringLiteral("login-signing-in"));

    m_actions->release();
    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(m_actions->callCount("signIn"), std::size_t(1));
    // After release the button goes back to its idle label and style.
    QCOMPARE(stepButton()->text(), QStringLiteral("验证密码"));
    QVERIFY(!EnterprisePrimaryActionStyle::of(stepButton())->isWorking());
}

void EnterpriseLoginViewTest::walksEveryStepOfAFirstSignIn()
{
    FakeSignInActions &actions = *m_actions;
    // Each scripted action publishes the next state, so each click moves the view one step:
    // enrollment required, enrollment confirm with a provisioning URI, recovery codes, then
    // authenticated.
    actions.script("signIn", [&actions](const auto &) {
        actions.publish(stateOf(AuthenticationState::MFAEnrollmentRequired));
    });
    actions.script("startMFAEnrollment", [&actions](const auto &) {
        SignInState state = stateOf(AuthenticationState::MFAEnrollmentConfirm);
        state.mfaProvisioningURI =
            "otpauth://totp/Quorvane:admin?secret=JBFHX9CSUMMI2IFV&issuer=Quorvane&period=30";
        actions.publish(state);
    });
    actions.script("confirmMFAEnrollment", [&actions](const auto &) {
        SignInState state = stateOf(AuthenticationState::RecoveryCodesOnce);
        state.recoveryCodes = kRecoveryCodes;
        actions.publish(state);
    });
    actions.script("acknowledgeRecoveryCodes", [&actions](const auto &) {
        actions.publish(stateOf(AuthenticationState::Authenticated));
    });
    startIn(AuthenticationState::Anonymous);

    typeText(field("companyName"), QStringLiteral("Acme"));
    typeText(field("username"), QStringLiteral("admin"));
    typeText(field("password"), QStringLiteral("secret"));
    QTest::mouseClick(stepButton(), Qt::LeftButton);
    // The step change reaches the view through the model, so both the step and the end of work are
    // waited for.
    QTRY_COMPARE(m_view->step(), LoginStep::EnrollmentRequired);
    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(stepButton()->text(), QStringLiteral("开始配置 MFA"));
    QVERIFY(stepButton()->isEnabled());
    // Once a password is accepted the registration row is hidden.
    QVERIFY(!registrationRow()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("login-mfa-enrollment-required"));

    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_COMPARE(m_view->step(), LoginStep::EnrollmentConfirm);
    QTRY_VERIFY(!m_view->isWorking());
    auto *uri = m_view->findChild<ProvisioningURIBox *>(QStringLiteral("provisioningURI"));
    QVERIFY(uri->isVisible());
    QCOMPARE(
        uri->uri(),
        QStringLiteral("otpauth://totp/Quorvane:admin?secret=JBFHX9CSUMMI2IFV&issuer=Quorvane&period=30"));
    QCOMPARE(stepButton()->text(), QStringLiteral("确认并生成恢复码"));
    // The code is counted by characters, not digits: five characters including the space keep the
    // button disabled, and any sixth enables it.
    typeText(field("mfaCode"), QStringLiteral("12 45"));
    QVERIFY2(!stepButton()->isEnabled(), "five characters are too few");
    typeText(field("mfaCode"), QStringLiteral("x"));
    QVERIFY2(stepButton()->isEnabled(), "six characters of any kind");
    saveScreenshot(m_view.get(), QStringLiteral("login-mfa-enrollment-confirm"));

    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_COMPARE(m_view->step(), LoginStep::RecoveryCodes);
    QTRY_VERIFY(!m_view->isWorking());
    // The code is sent as typed, space included, and the field is emptied once the step succeeds.
    QCOMPARE(actions.calls().back().arguments, std::vector<std::string>{"12 45x"});
    QCOMPARE(field("mfaCode")->text(), QString());
    auto *grid = m_view->findChild<RecoveryCodeGrid *>(QStringLiteral("recoveryCodes"));
    const std::vector<QLabel *> cells = grid->codeLabels();
    QCOMPARE(cells.size(), kRecoveryCodes.size());
    // Codes fill a two-column grid row by row, so the fifth code sits alone at row 2, column 0.
    const std::vector<std::pair<int, int>> places{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}};
    for (std::size_t index = 0; index < cells.size(); ++index) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->grid()->getItemPosition(grid->grid()->indexOf(cells[index]), &row, &column, &rowSpan,
                                      &columnSpan);
        QCOMPARE(std::make_pair(row, column), places[index]);
        QCOMPARE(cells[index]->text(), QString::fromStdString(kRecoveryCodes[index]));
        // Each code can be selected with the mouse so it can be copied.
        QVERIFY(cells[index]->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    QCOMPARE(stepButton()->text(), QStringLiteral("我已安全保存"));
    saveScreenshot(m_view.get(), QStringLiteral("login-recovery-codes"));

    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_COMPARE(m_view->step(), LoginStep::Entering);
    // At the entering step the step button is gone and only the entering widget is shown.
    QVERIFY(!stepButton()->isVisible());
    QVERIFY(m_view->findChild<QWidget *>(QStringLiteral("entering"))->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("login-entering"));
    // Every symbol name the screens asked for along the way must have resolved.
    QCOMPARE(EnterpriseSymbols::unresolvedNames(), std::vector<std::string>{});
}

void EnterpriseLoginViewTest::failedCodeKeepsItsMessageWhenTheWorkspaceSignsOut()
{
    FakeSignInActions &actions = *m_actions;
    actions.script("verifyMFA", [&actions](const auto &) {
        // The workspace signs out on an unauthenticated answer, then passes the failure on.
        actions.publish(stateOf(AuthenticationState::Anonymous));
        throw brannoway::EnterpriseAPIError::unauthenticated();
    });
    // The view opens directly at the code step, whose button label differs from the sign-in one.
    startIn(AuthenticationState::MFARequired);
    QCOMPARE(stepButton()->text(), QStringLiteral("验证并进入工作台"));
    // A nine-character code still enables the button at this step.
    typeText(field("mfaCode"), QStringLiteral("123456789"));
    QVERIFY(stepButton()->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("login-mfa-required"));

    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(actions.calls().back().arguments, std::vector<std::string>{"123456789"});
    // The state published before the throw wins: the view is back at the sign-in form, yet it
    // keeps the failure message instead of clearing it on the state change.
    QCOMPARE(m_view->step(), LoginStep::SignInForm);
    QCOMPARE(field("mfaCode")->text(), QString());
    QVERIFY(errorLine()->isVisible());
    QCOMPARE(errorLine()->text(), QStringLiteral("登录状态已失效，请重新登录。"));
    QTRY_VERIFY2(field("password")->hasFocus(), "back at the sign-in form, the password is to be typed");
}

void EnterpriseLoginViewTest::failedCodeTakesTheFocusForTheNextTry()
{
    m_actions->script("verifyMFA", [](const FakeSignInActions::Call &) {
        throw brannoway::EnterpriseAPIError::server(400, "动态验证码错误");
    });
    startIn(AuthenticationState::MFARequired);
    typeText(field("mfaCode"), QStringLiteral("654321"));
    QTest::mouseClick(stepButton(), Qt::LeftButton);

    QTRY_VERIFY(!m_view->isWorking());
    // A plain server error leaves the step where it was; only the code is cleared and refocused.
    QCOMPARE(m_view->step(), LoginStep::MFARequired);
    QCOMPARE(field("mfaCode")->text(), QString());
    QCOMPARE(errorLine()->text(), QStringLiteral("动态验证码错误"));
    QTRY_VERIFY(field("mfaCode")->hasFocus());
    saveScreenshot(m_view.get(), QStringLiteral("login-mfa-failed"));
    // Typing into whatever has the focus shows the focus really sits on the code field.
    typeText(QApplication::focusWidget(), QStringLiteral("123456"));
    QCOMPARE(field("mfaCode")->text(), QStringLiteral("123456"));
}

// The row is expected only in the states before a password is accepted; from enrollment required
// onwards it is hidden.
void EnterpriseLoginViewTest::registrationRowOnlyBeforeAPasswordIsAccepted_data()
{
    QTest::addColumn<AuthenticationState>("state");
    QTest::addColumn<bool>("shown");
    QTest::newRow("unknown") << AuthenticationState::Unknown << true;
    QTest::newRow("restoring") << AuthenticationState::Restoring << true;
    QTest::newRow("anonymous") << AuthenticationState::Anonymous << true;
    QTest::newRow("authenticating") << AuthenticationState::Authenticating << true;
    QTest::newRow("enrolment required") << AuthenticationState::MFAEnrollmentRequired << false;
    QTest::newRow("enrolment confirm") << AuthenticationState::MFAEnrollmentConfirm << false;
    QTest::newRow("code required") << AuthenticationState::MFARequired << false;
    QTest::newRow("recovery codes") << AuthenticationState::RecoveryCodesOnce << false;
    QTest::newRow("authenticated") << AuthenticationState::Authenticated << false;
}

void EnterpriseLoginViewTest::registrationRowOnlyBeforeAPasswordIsAccepted()
{
    QFETCH(AuthenticationState, state);
    QFETCH(bool, shown);
    // The view is built anonymous and the model changes afterwards, so the row has to follow later
    // state changes, not only the starting state.
    startIn(AuthenticationState::Anonymous);
    m_model->setState(stateOf(state));
    QCOMPARE(registrationRow()->isVisible(), shown);
}

void EnterpriseLoginViewTest::registrationSheetOpensEmptyEachTime()
{
    startIn(AuthenticationState::Anonymous);
    typeText(field("companyName"), QStringLiteral("Acme"));
    typeText(field("username"), QStringLiteral("admin"));
    auto *registerButton = m_view->findChild<QPushButton *>(QStringLiteral("registerButton"));
    QTest::mouseClick(registerButton, Qt::LeftButton);
    // QPointer turns null once the sheet is deleted, which is how the test sees that closing
    // destroys it.
    QPointer<EnterpriseRegistrationView> sheet = m_view->registrationView();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    typeText(sheet->findChild<QLineEdit *>(QStringLiteral("username")), QStringLiteral("new-owner"));
    typeText(sheet->findChild<QLineEdit *>(QStringLiteral("companyName")), QStringLiteral("Beta"));

    QTest::mouseClick(sheet->findChild<QWidget *>(QStringLiteral("closeButton")), Qt::LeftButton);
    QTRY_VERIFY(sheet.isNull());
    // The view drops its reference as well, so the next click has to build a new sheet.
    QVERIFY(m_view->registrationView() == nullptr);
    QTest::mouseClick(registerButton, Qt::LeftButton);
    QVERIFY(m_view->registrationView() != nullptr);
    // The new sheet's form equals a default-constructed registration, so nothing typed into the
    // closed sheet carries over, and the sign-in fields keep their own text.
    QCOMPARE(m_view->registrationView()->form(), brannoway::EnterpriseRegistration{});
    QCOMPARE(field("companyName")->text(), QStringLiteral("Acme"));
    QCOMPARE(field("username")->text(), QStringLiteral("admin"));
}

CALDERWICK_SCREEN_TEST(EnterpriseLoginViewTest)
#include "EnterpriseLoginViewTest.moc"
