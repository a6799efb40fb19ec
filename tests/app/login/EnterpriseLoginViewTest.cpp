/*
 * Screen tests of the sign-in view against the real store and a scripted session service. They
 * cover the sign-in button gate, what is sent, focus moving on Return, the working state, a full
 * first sign-in through MFA enrollment and recovery codes, the handling of a failed code,
 * registration row visibility and the registration sheet. Store operations that set up state run
 * on a worker thread, and the test waits for the model to catch up before showing the view, which
 * reads only the model. Widgets are found by object name, so renaming one in the view breaks these
 * lookups.
 */
#include "Calderwick/login/EnterpriseLoginView.h"
#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/kit/EnterprisePrimaryActionStyle.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/login/EnterpriseRegistrationView.h"
#include "Calderwick/login/LoginCardParts.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <thread>

using AuthenticationState = brannoway::EnterpriseAuthenticationState;
// Lets the authentication state serve as a QTest data column in the registration-row test.
Q_DECLARE_METATYPE(AuthenticationState)

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

namespace {

// Five codes, which the grid check expects laid out in two columns.
const std::vector<std::string> kRecoveryCodes{"rc-aaaa-1111", "rc-bbbb-2222", "rc-cccc-3333", "rc-dddd-4444",
                                              "rc-eeee-5555"};
// The view must show this provisioning URI unchanged in its provisioning box.
const std::string kProvisioningURI =
    "otpauth://totp/Quorvane:admin?secret=JBFHX9CSUMMI2IFV&issuer=Quorvane&period=30";
const std::string kLoginPath = stand_in::kSessionPath + "login";
const std::string kVerifyPath = stand_in::kSessionPath + "mfa/verify";
const std::string kEnrollStartPath = stand_in::kSessionPath + "mfa/enroll/start";
const std::string kEnrollConfirmPath = stand_in::kSessionPath + "mfa/enroll/confirm";
// The password step answers with the first session id, and enrollment confirmation answers with
// the second.
const std::string kFirstJTI = "session-0123456789abcdef";
const std::string kSecondJTI = "session-fedcba9876543210";

/// A refusal of the service with its own message.
ScriptedResponse loginViewRefusal(int status, const std::string &message)
{
    return ScriptedResponse::json({{"detail", message}}, status);
}

// at() throws if the key is absent, so a request missing the field fails the test instead of
// comparing as empty.
std::string field(const stand_in::RecordedRequest &request, const char *key)
{
    return request.json().at(key).get<std::string>();
}

/// The last request the service received on `path`.
stand_in::RecordedRequest lastRequestTo(const stand_in::StandInService &service, const std::string &path)
{
    const std::vector<stand_in::RecordedRequest> requests = service.requests();
    for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
        if (request->path == path)
            return *request;
    }
    return {};
}

} // namespace

/// The sign-in screen on the real store and the stand-in service, built with the sign-in
/// actions the root view wires.
class EnterpriseLoginViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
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
    void cleanupScreen() override;
    /// Shows the screen on a store that tried to restore and found no kept session.
    void startSignedOut();
    /// Shows the screen on a store whose password step asked for a one-time code.
    void startAtTheCode();
    void show();
    void runOnWorker(const std::function<void(brannoway::EnterpriseWorkspace &)> &operation);
    // Counts only POSTs, since every session endpoint used here is a POST.
    [[nodiscard]] std::size_t requests(const std::string &path) const
    {
        return m_store->service().requestCount("POST", path);
    }
    // This member shadows the free helper field, which is why request fields are read elsewhere as
    // ::field.
    QLineEdit *field(const char *name) const { return m_view->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *stepButton() const { return m_view->findChild<QPushButton *>(QStringLiteral("stepButton")); }
    SymbolLine *errorLine() const { return m_view->findChild<SymbolLine *>(QStringLiteral("errorLine")); }
    QWidget *registrationRow() const
    {
        return m_view->findChild<QWidget *>(QStringLiteral("registrationRow"));
    }

    std::unique_ptr<EnterpriseLoginView> m_view;
};

void EnterpriseLoginViewTest::cleanupScreen()
{
    // Destroys the view between tests, so each data row starts from a fresh screen.
    m_view.reset();
}

void EnterpriseLoginViewTest::runOnWorker(
    const std::function<void(brannoway::EnterpriseWorkspace &)> &operation)
{
    // Store operations block: off the GUI thread, as the screens run them.
    std::thread worker([&operation, workspace = m_store->workspace()] { operation(*workspace); });
    worker.join();
    // Waits until the model reflects what the operation published, before any view reads it.
    QVERIFY(m_store->modelCaughtUp());
}

void EnterpriseLoginViewTest::show()
{
    // The view gets the same sign-in actions that the root view wires, built from the model.
    m_view =
        std::make_unique<EnterpriseLoginView>(m_store->model(), enterpriseSignInActions(*m_store->model()));
    m_view->resize(1180, 760);
    QVERIFY(showActive(m_view.get()));
}

void EnterpriseLoginViewTest::startSignedOut()
{
    runOnWorker(
        [](brannoway::EnterpriseWorkspace &workspace) { brannoway::session::restoreSession(workspace); });
    show();
}

void EnterpriseLoginViewTest::startAtTheCode()
{
    // The login answers mfa_required with a challenge, which leaves the state at MFARequired; the
    // check below confirms this before the view is shown.
    m_store->service().on("POST", kLoginPath,
                          ScriptedResponse::json(stand_in::sessionOutcome(
                              "mfa_required", kFirstJTI, {{"challenge", "challenge-0123456789"}})));
    runOnWorker([](brannoway::EnterpriseWorkspace &workspace) {
        brannoway::session::signIn(workspace, "测试企业", "admin", "secret");
    });
    QCOMPARE(m_store->model()->slice<brannoway::EnterpriseSessionSlice>().authenticationState,
             AuthenticationState::MFARequired);
    show();
}

void EnterpriseLoginViewTest::signInButtonFollowsTheFields_data()
{
    QTest::addColumn<QString>("companyName");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    // These rows mirror the logic table. Ideographic spaces count as blank, while a password of
    // spaces enables the button.
    QTest::newRow("all filled") << QStringLiteral("Acme") << QStringLiteral("admin")
                                << QStringLiteral("secret") << true;
    QTest::newRow("blank company") << QStringLiteral("   ") << QStringLiteral("admin")
                                   << QStringLiteral("secret") << false;
    QTest::newRow("empty account") << QStringLiteral("Acme") << QStringLiteral("") << QStringLiteral("secret")
                                   << false;
    QTest::newRow("account of ideographic spaces")
        << QStringLiteral("Acme") << QStringLiteral("\u3000\u3000") << QStringLiteral("secret") << false;
    QTest::newRow("no password") << QStringLiteral("Acme") << QStringLiteral("admin") << QStringLiteral("")
                                 << false;
    QTest::newRow("password of spaces")
        << QStringLiteral("Acme") << QStringLiteral("admin") << QStringLiteral("   ") << true;
}

void EnterpriseLoginViewTest::signInButtonFollowsTheFields()
{
    QFETCH(QString, companyName);
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    startSignedOut();
    // All fields start empty, so the button starts disabled.
    QVERIFY(!stepButton()->isEnabled());
    typeText(field("companyName"), companyName);
    typeText(field("username"), username);
    typeText(field("password"), password);
    QCOMPARE(stepButton()->isEnabled(), enabled);
    QCOMPARE(stepButton()->text(), QStringLiteral("验证密码"));
}

void EnterpriseLoginViewTest::sendsTrimmedNamesAndShowsAFailure()
{
    m_store->service().on("POST", kLoginPath, loginViewRefusal(400, "企业账号或密码错误"));
    startSignedOut();
    saveScreenshot(m_view.get(), QStringLiteral("login-sign-in-form"));
    typeText(field("companyName"), QStringLiteral("  Acme 集团 "));
    typeText(field("username"), QStringLiteral("\u3000admin "));
    typeText(field("password"), QStringLiteral(" pass word "));
    QTest::mouseClick(stepButton(), Qt::LeftButton);

    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(requests(kLoginPath), std::size_t(1));
    const stand_in::RecordedRequest sent = m_store->service().lastRequest();
    // The names arrive trimmed, including the leading U+3000, while the password is sent as typed.
    QCOMPARE(::field(sent, "company_name"), std::string("Acme 集团"));
    QCOMPARE(::field(sent, "username"), std::string("admin"));
    QCOMPARE(::field(sent, "password"), std::string(" pass word "));
    // After the failure, the name fields keep their untrimmed text and only the password is
    // cleared, which is why the button is disabled again.
    QCOMPARE(field("companyName")->text(), QStringLiteral("  Acme 集团 "));
    QCOMPARE(field("username")->text(), QStringLiteral("\u3000admin "));
    QCOMPARE(field("password")->text(), QString());
    QVERIFY(errorLine()->isVisible());
    QCOMPARE(errorLine()->text(), QStringLiteral("企业账号或密码错误"));
    // The accessible name prefixes the message with a sign-in error label, so screen readers
    // announce the context.
    QCOMPARE(errorLine()->accessibleName(), QStringLiteral("登录错误：企业账号或密码错误"));
    QVERIFY(!stepButton()->isEnabled());
    QTRY_VERIFY2(field("password")->hasFocus(), "the emptied password takes the focus after a click");
    saveScreenshot(m_view.get(), QStringLiteral("login-sign-in-failed"));

    // Typing a new password enables the button again, but the error line stays until the next step
    // starts.
    typeText(field("password"), QStringLiteral("again"));
    QVERIFY(stepButton()->isEnabled());
    QVERIFY2(errorLine()->isVisible(), "the message stays until the next step starts");
}

void EnterpriseLoginViewTest::returnMovesThroughTheFields()
{
    startSignedOut();
    QTRY_VERIFY(field("companyName")->hasFocus());
    typeText(field("companyName"), QStringLiteral("Acme"));
    // Return on the company and account fields moves the focus on. On the password field it tries
    // to sign in, but the empty account blocks it.
    QTest::keyClick(field("companyName"), Qt::Key_Return);
    QTRY_VERIFY(field("username")->hasFocus());
    QTest::keyClick(field("username"), Qt::Key_Return);
    QTRY_VERIFY(field("password")->hasFocus());
    typeText(field("password"), QStringLiteral("secret"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    QVERIFY2(!m_view->isWorking(), "Return with an empty account starts nothing");

    // With the account filled in directly, Return on the password sends exactly one login request.
    field("username")->setText(QStringLiteral("admin"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    QTRY_COMPARE(requests(kLoginPath), std::size_t(1));
}

void EnterpriseLoginViewTest::showsProgressWhileAStepRuns()
{
    stand_in::HeldAnswer login(loginViewRefusal(400, "企业账号或密码错误"));
    m_store->service().on("POST", kLoginPath, login.handler());
    startSignedOut();
    typeText(field("companyName"), QStringLiteral("Acme"));
    typeText(field("username"), QStringLiteral("admin"));
    typeText(field("password"), QStringLiteral("secret"));
    // The held refusal keeps the step running, so the working title, the disabled button and the
    // working style can all be observed.
    QTest::mouseClick(stepButton(), Qt::LeftButton);

    QVERIFY(m_view->isWorking());
    QCOMPARE(stepButton()->text(), QStringLiteral("正在验证密码"));
    QVERIFY(!stepButton()->isEnabled());
    QVERIFY(EnterprisePrimaryActionStyle::of(stepButton())->isWorking());
    QVERIFY2(field("companyName")->isEnabled() && !field("companyName")->isReadOnly(),
             "fields stay editable");
    // Return while a step is running starts nothing; after release, the single login request
    // checked below proves it.
    field("password")->setText(QStringLiteral("secret"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    saveScreenshot(m_view.get(), QStringLiteral("login-signing-in"));

    login.release();
    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(requests(kLoginPath), std::size_t(1));
    QCOMPARE(stepButton()->text(), QStringLiteral("验证密码"));
    QVERIFY(!EnterprisePrimaryActionStyle::of(stepButton())->isWorking());
}

void EnterpriseLoginViewTest::walksEveryStepOfAFirstSignIn()
{
    stand_in::StandInService &service = m_store->service();
    service.on("POST", kLoginPath,
               ScriptedResponse::json(stand_in::sessionOutcome("mfa_enrollment_required", kFirstJTI)));
    service.on("POST", kEnrollStartPath,
               ScriptedResponse::json(
                   {{"challenge", "challenge-0123456789"}, {"provisioning_uri", kProvisioningURI}}));
    service.on("POST", kEnrollConfirmPath,
               ScriptedResponse::json(stand_in::sessionOutcome("authenticated", kSecondJTI,
                                                               {{"recovery_codes", kRecoveryCodes}})));
    m_store->scriptReload();
    startSignedOut();

    typeText(field("companyName"), QStringLiteral("Acme"));
    typeText(field("username"), QStringLiteral("admin"));
    typeText(field("password"), QStringLiteral("secret"));
    QTest::mouseClick(stepButton(), Qt::LeftButton);
    // The login answered mfa_enrollment_required, so the view moves to the enrollment step, whose
    // button is enabled without any input.
    QTRY_COMPARE(m_view->step(), LoginStep::EnrollmentRequired);
    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(stepButton()->text(), QStringLiteral("开始配置 MFA"));
    QVERIFY(stepButton()->isEnabled());
    // The registration row disappears once a password has been accepted.
    QVERIFY(!registrationRow()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("login-mfa-enrollment-required"));

    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_COMPARE(m_view->step(), LoginStep::EnrollmentConfirm);
    QTRY_VERIFY(!m_view->isWorking());
    auto *uri = m_view->findChild<ProvisioningURIBox *>(QStringLiteral("provisioningURI"));
    QVERIFY(uri->isVisible());
    QCOMPARE(uri->uri(), QString::fromStdString(kProvisioningURI));
    QCOMPARE(stepButton()->text(), QStringLiteral("确认并生成恢复码"));
    // "12 45" has five characters, the space included, and adding "x" makes six. The screen counts
    // characters only and leaves digit checks to the store.
    typeText(field("mfaCode"), QStringLiteral("12 45"));
    QVERIFY2(!stepButton()->isEnabled(), "five characters are too few");
    typeText(field("mfaCode"), QStringLiteral("x"));
    QVERIFY2(stepButton()->isEnabled(), "six characters of any kind");
    saveScreenshot(m_view.get(), QStringLiteral("login-mfa-enrollment-confirm"));

    // The store takes digits only; the screen leaves that check to it.
    field("mfaCode")->clear();
    typeText(field("mfaCode"), QStringLiteral("654321"));
    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_COMPARE(m_view->step(), LoginStep::RecoveryCodes);
    QTRY_VERIFY(!m_view->isWorking());
    // The code is sent as typed, and the code field is cleared on entering the recovery-codes
    // step.
    QCOMPARE(::field(lastRequestTo(service, kEnrollConfirmPath), "code"), std::string("654321"));
    QCOMPARE(field("mfaCode")->text(), QString());
    auto *grid = m_view->findChild<RecoveryCodeGrid *>(QStringLiteral("recoveryCodes"));
    const std::vector<QLabel *> cells = grid->codeLabels();
    QCOMPARE(cells.size(), kRecoveryCodes.size());
    // The codes fill the grid row by row in two columns, so the fifth code sits alone at row 2,
    // column 0.
    const std::vector<std::pair<int, int>> places{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}};
    for (std::size_t index = 0; index < cells.size(); ++index) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->grid()->getItemPosition(grid->grid()->indexOf(cells[index]), &row, &column, &rowSpan,
                                      &columnSpan);
        QCOMPARE(std::make_pair(row, column), places[index]);
        QCOMPARE(cells[index]->text(), QString::fromStdString(kRecoveryCodes[index]));
        // Each code label is mouse-selectable, so the code can be copied out.
        QVERIFY(cells[index]->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    QCOMPARE(stepButton()->text(), QStringLiteral("我已安全保存"));
    saveScreenshot(m_view.get(), QStringLiteral("login-recovery-codes"));

    QTest::mouseClick(stepButton(), Qt::LeftButton);
    // Confirming the recovery codes leads to Entering, which hides the step button and shows the
    // entering widget.
    QTRY_COMPARE(m_view->step(), LoginStep::Entering);
    QVERIFY(!stepButton()->isVisible());
    QVERIFY(m_view->findChild<QWidget *>(QStringLiteral("entering"))->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("login-entering"));
    // After all the steps, EnterpriseSymbols must report no unresolved names.
    QCOMPARE(EnterpriseSymbols::unresolvedNames(), std::vector<std::string>{});
}

void EnterpriseLoginViewTest::failedCodeKeepsItsMessageWhenTheWorkspaceSignsOut()
{
    // The workspace signs out on an unauthenticated answer, then passes the failure on.
    m_store->service().on("POST", kVerifyPath, loginViewRefusal(401, "expired"));
    startAtTheCode();
    QCOMPARE(stepButton()->text(), QStringLiteral("验证并进入工作台"));
    // Eight characters meet the six-character minimum, so the button is enabled.
    typeText(field("mfaCode"), QStringLiteral("12345678"));
    QVERIFY(stepButton()->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("login-mfa-required"));

    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(::field(lastRequestTo(m_store->service(), kVerifyPath), "code"), std::string("12345678"));
    // The 401 sends the view back to the sign-in form with the code cleared. The view shows its
    // own expired-session message instead of the service's detail, and focuses the password field.
    QCOMPARE(m_view->step(), LoginStep::SignInForm);
    QCOMPARE(field("mfaCode")->text(), QString());
    QVERIFY(errorLine()->isVisible());
    QCOMPARE(errorLine()->text(), QStringLiteral("登录状态已失效，请重新登录。"));
    QTRY_VERIFY2(field("password")->hasFocus(), "back at the sign-in form, the password is to be typed");
}

void EnterpriseLoginViewTest::failedCodeTakesTheFocusForTheNextTry()
{
    // A 400 keeps the code step, clears the code, shows the service's detail and focuses the code
    // field.
    m_store->service().on("POST", kVerifyPath, loginViewRefusal(400, "动态验证码错误"));
    startAtTheCode();
    typeText(field("mfaCode"), QStringLiteral("654321"));
    QTest::mouseClick(stepButton(), Qt::LeftButton);

    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(m_view->step(), LoginStep::MFARequired);
    QCOMPARE(field("mfaCode")->text(), QString());
    QCOMPARE(errorLine()->text(), QStringLiteral("动态验证码错误"));
    QTRY_VERIFY(field("mfaCode")->hasFocus());
    saveScreenshot(m_view.get(), QStringLiteral("login-mfa-failed"));
    // Typing into whatever widget has focus shows that the focus really rests on the code field.
    typeText(QApplication::focusWidget(), QStringLiteral("123456"));
    QCOMPARE(field("mfaCode")->text(), QStringLiteral("123456"));
}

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
    startSignedOut();
    // Writes the state straight into the session slice, bypassing the service, so each state is
    // checked on its own.
    m_store->publish<brannoway::EnterpriseSessionSlice>(
        [state](brannoway::EnterpriseSessionSlice &session) { session.authenticationState = state; });
    QVERIFY(m_store->modelCaughtUp());
    QCOMPARE(registrationRow()->isVisible(), shown);
}

void EnterpriseLoginViewTest::registrationSheetOpensEmptyEachTime()
{
    startSignedOut();
    typeText(field("companyName"), QStringLiteral("Acme"));
    typeText(field("username"), QStringLiteral("admin"));
    auto *registerButton = m_view->findChild<QPushButton *>(QStringLiteral("registerButton"));
    QTest::mouseClick(registerButton, Qt::LeftButton);
    // QPointer becomes null when the sheet is deleted, which shows that closing destroys the
    // sheet.
    QPointer<EnterpriseRegistrationView> sheet = m_view->registrationView();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    typeText(sheet->findChild<QLineEdit *>(QStringLiteral("username")), QStringLiteral("new-owner"));
    typeText(sheet->findChild<QLineEdit *>(QStringLiteral("companyName")), QStringLiteral("Beta"));

    QTest::mouseClick(sheet->findChild<QWidget *>(QStringLiteral("closeButton")), Qt::LeftButton);
    QTRY_VERIFY(sheet.isNull());
    // The view drops its pointer to the closed sheet, so the next click creates a new one.
    QVERIFY(m_view->registrationView() == nullptr);
    QTest::mouseClick(registerButton, Qt::LeftButton);
    QVERIFY(m_view->registrationView() != nullptr);
    // The new sheet opens with a default form, and the sign-in fields keep what was typed.
    QCOMPARE(m_view->registrationView()->form(), brannoway::EnterpriseRegistration{});
    QCOMPARE(field("companyName")->text(), QStringLiteral("Acme"));
    QCOMPARE(field("username")->text(), QStringLiteral("admin"));
}

CALDERWICK_SCREEN_TEST(EnterpriseLoginViewTest)
#include "EnterpriseLoginViewTest.moc"
