#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/app/EnterpriseRootView.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/login/EnterpriseLoginView.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <nlohmann/json.hpp>

#include <thread>
#include <vector>

using namespace calderwick;
using namespace calderwick::testsupport;
using namespace brannoway::testing;
using AuthenticationState = brannoway::EnterpriseAuthenticationState;

namespace {

/// How long a sign-in or a restore may take to reach the shell (milliseconds).
constexpr int kShellTimeout = 30000;
const std::string kWorkspaceRootViewFirstJTI = "session-0123456789abcdef";
const std::string kWorkspaceRootViewSecondJTI = "session-fedcba9876543210";

} // namespace

/// The root view and the sign-in screen against the real workspace store and the stand-in
/// service, wired as the application wires them.
class WorkspaceRootViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void withoutAKeptSessionSignsInThroughTheCodeStep();
    void keptSessionRestoresToTheShell();
    void changesFromAnotherThreadArriveOnTheGuiThread();

private:
    void cleanupScreen() override;
    void showRoot();
    QLineEdit *field(const char *name) const { return m_root->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *stepButton() const { return m_root->findChild<QPushButton *>(QStringLiteral("stepButton")); }
    [[nodiscard]] AuthenticationState authenticationState() const
    {
        return m_store->model()->slice<brannoway::EnterpriseSessionSlice>().authenticationState;
    }

    std::unique_ptr<EnterpriseRootView> m_root;
};

void WorkspaceRootViewTest::cleanupScreen()
{
    m_root.reset();
}

void WorkspaceRootViewTest::showRoot()
{
    m_root = std::make_unique<EnterpriseRootView>(m_store->model());
    m_root->resize(1180, 760);
    QVERIFY(showActive(m_root.get()));
}

void WorkspaceRootViewTest::withoutAKeptSessionSignsInThroughTheCodeStep()
{
    showRoot();
    QTRY_COMPARE(authenticationState(), AuthenticationState::Anonymous);
    QVERIFY(!m_root->showsShell());
    QVERIFY(qobject_cast<EnterpriseLoginView *>(m_root->content()) != nullptr);
    QVERIFY(field("companyName")->isVisible());
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
    saveScreenshot(m_root.get(), QStringLiteral("workspace-sign-in-form"));

    nlohmann::json challenge = sessionOutcome("mfa_required", kWorkspaceRootViewFirstJTI);
    challenge["challenge"] = "challenge-0123456789";
    m_store->service().on("POST", kSessionPath + "login", ScriptedResponse::json(challenge));
    m_store->service().on(
        "POST", kSessionPath + "mfa/verify",
        ScriptedResponse::json(sessionOutcome("authenticated", kWorkspaceRootViewSecondJTI)));
    m_store->service().on("GET", kProfilePath, ScriptedResponse::json(ownerProfile()));

    typeText(field("companyName"), QStringLiteral(" 测试企业 "));
    typeText(field("username"), QStringLiteral("admin"));
    typeText(field("password"), QStringLiteral("secret"));
    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_COMPARE(authenticationState(), AuthenticationState::MFARequired);
    QTRY_VERIFY(field("mfaCode")->isVisible());
    QVERIFY(!m_root->showsShell());
    saveScreenshot(m_root.get(), QStringLiteral("workspace-mfa-code"));

    const QSignalSpy changes(m_store->model(), &WorkspaceModel::changed);
    typeText(field("mfaCode"), QStringLiteral("123456"));
    // The code step can show before the sign-in step's own outcome reaches the screen; until it
    // does the button stays disabled and a click on it is lost.
    QTRY_VERIFY(stepButton()->isEnabled());
    QTest::mouseClick(stepButton(), Qt::LeftButton);
    // The shell follows the profile and the store's first reload: under a sanitizer on a busy
    // two-core machine that can take longer than Qt Test's default five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_root->showsShell(), kShellTimeout);
    QCOMPARE(m_root->content()->objectName(), QStringLiteral("EnterpriseShellView"));
    QVERIFY(m_store->model()->slice<brannoway::EnterpriseSessionSlice>().isAuthenticated);
    QVERIFY(!changes.isEmpty());
    saveScreenshot(m_root.get(), QStringLiteral("workspace-shell"));

    // Signing in also starts the dashboard reload; only the session steps and the first
    // profile read matter here.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    std::vector<brannoway::testing::RecordedRequest> steps;
    for (const auto &request : m_store->service().requests())
        if (request.path.starts_with(kSessionPath) || request.path == kProfilePath)
            steps.push_back(request);
    QVERIFY(steps.size() >= 3);
    QCOMPARE(steps[0].path, kSessionPath + "login");
    QCOMPARE(steps[0].json().at("company_name").get<std::string>(), std::string("测试企业"));
    QCOMPARE(steps[0].json().at("username").get<std::string>(), std::string("admin"));
    QCOMPARE(steps[1].path, kSessionPath + "mfa/verify");
    QCOMPARE(steps[1].header(kSessionHeader), std::optional<std::string>(kWorkspaceRootViewFirstJTI));
    QCOMPARE(steps[1].json().at("code").get<std::string>(), std::string("123456"));
    QCOMPARE(steps[2].path, kProfilePath);
    QCOMPARE(steps[2].header(kSessionHeader), std::optional<std::string>(kWorkspaceRootViewSecondJTI));
    QCOMPARE(m_store->service().requestCount("POST", kSessionPath + "login"), std::size_t(1));
    QCOMPARE(m_store->persistence().loadSessionJTI(),
             std::optional<std::string>(kWorkspaceRootViewSecondJTI));
}

void WorkspaceRootViewTest::keptSessionRestoresToTheShell()
{
    m_store->persistence().saveSessionJTI(kWorkspaceRootViewFirstJTI);
    m_store->service().on("GET", kProfilePath, ScriptedResponse::json(ownerProfile()));
    showRoot();
    QVERIFY(!m_root->showsShell());
    QTRY_VERIFY_WITH_TIMEOUT(m_root->showsShell(), kShellTimeout);
    QCOMPARE(authenticationState(), AuthenticationState::Authenticated);
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    // One read by the restore and one by the dashboard reload that follows it: a second
    // restore would add two more.
    QCOMPARE(m_store->service().requestCount("GET", kProfilePath), std::size_t(2));
    saveScreenshot(m_root.get(), QStringLiteral("workspace-restored-shell"));
}

void WorkspaceRootViewTest::changesFromAnotherThreadArriveOnTheGuiThread()
{
    WorkspaceModel *model = m_store->model();
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = m_store->workspace();
    QThread *guiThread = QThread::currentThread();
    std::vector<QThread *> signalThreads;
    connect(model, &WorkspaceModel::changed, this,
            [&signalThreads] { signalThreads.push_back(QThread::currentThread()); });
    const std::uint64_t before = model->snapshot().version;

    // A restore without a kept identifier publishes two changes (restoring, then anonymous)
    // from the worker; the model may fold them into one read but must end on the last.
    std::thread worker([workspace] { brannoway::session::restoreSession(*workspace); });
    worker.join();
    QCOMPARE(model->snapshot().version, before);
    QTRY_COMPARE(model->snapshot().version, workspace->snapshot().version);
    QCOMPARE(authenticationState(), AuthenticationState::Anonymous);
    QVERIFY(!signalThreads.empty());
    for (QThread *thread : signalThreads)
        QCOMPARE(thread, guiThread);

    // A model destroyed with a call still queued drops it.
    auto second = std::make_unique<WorkspaceModel>(workspace);
    std::thread again([workspace] { brannoway::session::restoreSession(*workspace); });
    again.join();
    second.reset();
    QTest::qWait(0);
    second = std::make_unique<WorkspaceModel>(workspace);
    QCOMPARE(second->snapshot().version, workspace->snapshot().version);
}

CALDERWICK_SCREEN_TEST(WorkspaceRootViewTest)
#include "WorkspaceRootViewTest.moc"
