#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include "Calderwick/app/EnterpriseRootView.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/login/EnterpriseLoginView.h"
#include "Calderwick/login/WorkspaceSignInActions.h"
#include "ScreenTestSupport.h"
#include "tests/support/InMemorySessionPersistence.h"
#include "tests/support/StandInService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <nlohmann/json.hpp>

#include <thread>
#include <vector>

using namespace calderwick;
using namespace calderwick::testing;
using brannoway::testing::ScriptedResponse;

namespace {

const std::string kSessionPath = "/api/v1/auth/company/session/";
const std::string kProfilePath = "/api/v1/auth/company/me";
const std::string kSessionHeader = "X-Mirandel-Session-JTI";
// Two distinct identifiers let the test tell which step's identifier a later request carried.
const std::string kFirstJTI = "session-0123456789abcdef";
const std::string kSecondJTI = "session-fedcba9876543210";

// Body of the profile read; its company name is what the trimmed form input must equal.
nlohmann::json ownerProfile()
{
    return {{"id", "user_1"},
            {"username", "admin"},
            {"enterprise_id", "ent-1"},
            {"company_name", "测试企业"},
            {"is_company_owner", true}};
}

// Body of a session step answer; the status picks the next screen, for example mfa_required leads
// to the code field and authenticated to the shell.
nlohmann::json sessionOutcome(const std::string &status, const std::string &sessionJTI)
{
    return {{"status", status}, {"transport_kind", "native"}, {"session_jti", sessionJTI}};
}

} // namespace

/// The root view and the sign-in screen against the real workspace store and the stand-in
/// service, wired as the application wires them.
class WorkspaceRootViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutAKeptSessionSignsInThroughTheCodeStep();
    void keptSessionRestoresToTheShell();
    void changesFromAnotherThreadArriveOnTheGuiThread();

private:
    void showRoot();
    QLineEdit *field(const char *name) const { return m_root->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *stepButton() const { return m_root->findChild<QPushButton *>(QStringLiteral("stepButton")); }
    [[nodiscard]] AuthenticationState authenticationState() const
    {
        return m_signIn->state().authenticationState;
    }

    std::unique_ptr<brannoway::testing::StandInService> m_service;
    std::shared_ptr<brannoway::testing::InMemorySessionPersistence> m_persistence;
    std::shared_ptr<brannoway::EnterpriseWorkspace> m_workspace;
    std::unique_ptr<SignInModel> m_signIn;
    std::unique_ptr<WorkspaceModel> m_model;
    std::unique_ptr<EnterpriseRootView> m_root;
};

void WorkspaceRootViewTest::init()
{
    m_service = std::make_unique<brannoway::testing::StandInService>();
    m_persistence = std::make_shared<brannoway::testing::InMemorySessionPersistence>();
    // The workspace keeps its session identifier through m_persistence, so a test can seed it
    // before showRoot or read it afterwards.
    m_workspace = makeStandInWorkspace(m_service->baseURL(), m_persistence);
    m_signIn = std::make_unique<SignInModel>();
    // The model reports into the same sign-in model that showRoot hands to the root view.
    m_model = std::make_unique<WorkspaceModel>(m_workspace, m_signIn.get());
}

void WorkspaceRootViewTest::cleanup()
{
    // The view goes first so no widget reacts during teardown; running tasks are awaited before
    // the workspace shuts down and before the models and service they may call are freed.
    m_root.reset();
    stopAllTasksAndWait();
    m_workspace->shutdown();
    m_model.reset();
    m_signIn.reset();
    m_workspace.reset();
    m_service.reset();
}

void WorkspaceRootViewTest::showRoot()
{
    auto actions = std::make_shared<WorkspaceSignInActions>(m_workspace);
    // Built per test rather than in init, so persistence and scripted answers can be set up before
    // the root view starts its restore.
    m_root = std::make_unique<EnterpriseRootView>(SignInWorkspace{actions, m_signIn.get()});
    m_root->resize(1180, 760);
    QVERIFY(showActive(m_root.get()));
}

void WorkspaceRootViewTest::withoutAKeptSessionSignsInThroughTheCodeStep()
{
    showRoot();
    // With nothing kept, the restore ends anonymous without any request, as the zero count below
    // confirms.
    QTRY_COMPARE(authenticationState(), AuthenticationState::Anonymous);
    QVERIFY(!m_root->showsShell());
    QVERIFY(qobject_cast<EnterpriseLoginView *>(m_root->content()) != nullptr);
    QVERIFY(field("companyName")->isVisible());
    QCOMPARE(m_service->requestCount(), std::size_t(0));
    saveScreenshot(m_root.get(), QStringLiteral("workspace-sign-in-form"));

    // The login answer asks for a second factor and carries the first identifier, and the verify
    // answer carries the second, so the header checks below show which identifier each later
    // request used.
    nlohmann::json challenge = sessionOutcome("mfa_required", kFirstJTI);
    challenge["challenge"] = "challenge-0123456789";
    m_service->on("POST", kSessionPath + "login", ScriptedResponse::json(challenge));
    m_service->on("POST", kSessionPath + "mfa/verify",
                  ScriptedResponse::json(sessionOutcome("authenticated", kSecondJTI)));
    m_service->on("GET", kProfilePath, ScriptedResponse::json(ownerProfile()));

    // The spaces around the company name must be trimmed before sending, as the check on the first
    // recorded step shows.
    typeText(field("companyName"), QStringLiteral(" 测试企业 "));
    typeText(field("username"), QStringLiteral("admin"));
    typeText(field("password"), QStringLiteral("secret"));
    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_COMPARE(authenticationState(), AuthenticationState::MFARequired);
    QTRY_VERIFY(field("mfaCode")->isVisible());
    QVERIFY(!m_root->showsShell());
    saveScreenshot(m_root.get(), QStringLiteral("workspace-mfa-code"));

    // Taken only now, so the spy records just the changes caused by finishing sign-in.
    const QSignalSpy changes(m_model.get(), &WorkspaceModel::changed);
    typeText(field("mfaCode"), QStringLiteral("123456"));
    QTest::mouseClick(stepButton(), Qt::LeftButton);
    QTRY_VERIFY(m_root->showsShell());
    QCOMPARE(m_root->content()->objectName(), QStringLiteral("EnterpriseShellView"));
    QVERIFY(m_model->snapshot().state.get<brannoway::EnterpriseSessionSlice>().isAuthenticated);
    QVERIFY(!changes.isEmpty());
    saveScreenshot(m_root.get(), QStringLiteral("workspace-shell"));

    // Signing in also starts the dashboard reload; only the session steps and the first
    // profile read matter here.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    std::vector<brannoway::testing::RecordedRequest> steps;
    // Dashboard requests are dropped; what remains must be login, then verify, then the first
    // profile read.
    for (const auto &request : m_service->requests())
        if (request.path.starts_with(kSessionPath) || request.path == kProfilePath)
            steps.push_back(request);
    QVERIFY(steps.size() >= 3);
    QCOMPARE(steps[0].path, kSessionPath + "login");
    QCOMPARE(steps[0].json().at("company_name").get<std::string>(), std::string("测试企业"));
    QCOMPARE(steps[0].json().at("username").get<std::string>(), std::string("admin"));
    QCOMPARE(steps[1].path, kSessionPath + "mfa/verify");
    // The verify step must carry the identifier from the login answer, and the profile read must
    // carry the one from the verify answer.
    QCOMPARE(steps[1].header(kSessionHeader), std::optional<std::string>(kFirstJTI));
    QCOMPARE(steps[1].json().at("code").get<std::string>(), std::string("123456"));
    QCOMPARE(steps[2].path, kProfilePath);
    QCOMPARE(steps[2].header(kSessionHeader), std::optional<std::string>(kSecondJTI));
    QCOMPARE(m_service->requestCount("POST", kSessionPath + "login"), std::size_t(1));
    // Only the final, authenticated identifier is kept.
    QCOMPARE(m_persistence->loadSessionJTI(), std::optional<std::string>(kSecondJTI));
}

void WorkspaceRootViewTest::keptSessionRestoresToTheShell()
{
    // Seeding persistence before showRoot makes the root view's first restore find a kept session.
    m_persistence->saveSessionJTI(kFirstJTI);
    m_service->on("GET", kProfilePath, ScriptedResponse::json(ownerProfile()));
    showRoot();
    // The restore runs in the background, so right after showing the view the shell is not up yet.
    QVERIFY(!m_root->showsShell());
    QTRY_VERIFY(m_root->showsShell());
    QCOMPARE(authenticationState(), AuthenticationState::Authenticated);
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    // One read by the restore and one by the dashboard reload that follows it: a second
    // restore would add two more.
    QCOMPARE(m_service->requestCount("GET", kProfilePath), std::size_t(2));
    saveScreenshot(m_root.get(), QStringLiteral("workspace-restored-shell"));
}

void WorkspaceRootViewTest::changesFromAnotherThreadArriveOnTheGuiThread()
{
    QThread *guiThread = QThread::currentThread();
    std::vector<QThread *> signalThreads;
    // Records the thread on which each emission of changed is seen.
    connect(m_model.get(), &WorkspaceModel::changed, this,
            [&signalThreads] { signalThreads.push_back(QThread::currentThread()); });
    // Captured before the worker runs, to show that the model does not advance synchronously from
    // the worker.
    const std::uint64_t before = m_model->snapshot().version;

    // A restore without a kept identifier publishes two changes (restoring, then anonymous)
    // from the worker; the model may fold them into one read but must end on the last.
    std::thread worker([workspace = m_workspace] { brannoway::session::restoreSession(*workspace); });
    worker.join();
    // Right after join the model has not moved yet: the update arrives later through the GUI event
    // loop, which QTRY_COMPARE spins until the versions match.
    QCOMPARE(m_model->snapshot().version, before);
    QTRY_COMPARE(m_model->snapshot().version, m_workspace->snapshot().version);
    QCOMPARE(authenticationState(), AuthenticationState::Anonymous);
    QVERIFY(!signalThreads.empty());
    for (QThread *thread : signalThreads)
        QCOMPARE(thread, guiThread);

    // A model destroyed with a call still queued drops it.
    std::thread again([workspace = m_workspace] { brannoway::session::restoreSession(*workspace); });
    again.join();
    // Destroying the model right after the worker publishes, then turning the event loop once,
    // checks that the queued delivery does not reach the freed model.
    m_model.reset();
    QTest::qWait(0);
    // A fresh model starts from the workspace's current snapshot, so its version matches without
    // waiting.
    m_model = std::make_unique<WorkspaceModel>(m_workspace, m_signIn.get());
    QCOMPARE(m_model->snapshot().version, m_workspace->snapshot().version);
}

CALDERWICK_SCREEN_TEST(WorkspaceRootViewTest)
#include "WorkspaceRootViewTest.moc"
