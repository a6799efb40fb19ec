/*
 * Drives the application object through its launch step and checks that it ends with exactly one
 * visible, correctly sized, active top-level window. Each test builds a fresh sign-in model and
 * fake actions in init, where session restore is scripted to publish the anonymous state at once.
 * cleanup stops all running tasks before releasing the actions and then the model. One test
 * compares the window count against the recovery window the app keeps. Another uses an instance
 * handover socket in a temporary folder to show that a second claim brings the minimised window
 * back.
 */
#include "Calderwick/app/CalderwickApp.h"
#include "Calderwick/app/EnterpriseRootView.h"
#include "Calderwick/app/EnterpriseWindow.h"
#include "Calderwick/app/InstanceHandover.h"
#include "Calderwick/kit/TaskRunner.h"
#include "FakeSignInActions.h"
#include "ScreenTestSupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testing;

namespace {

// Keeps only widgets of plain window type, so dialogs, popups and tool tips that are also
// top-level widgets do not count toward the one-window checks.
QWidgetList windows()
{
    QWidgetList result;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowType() == Qt::Window)
            result.append(widget);
    }
    return result;
}

// Launch sets these sizes regardless of what the window had before: the first test shrinks the
// window to 900 by 600 before launch and still expects 1180 by 760 with a 1080 by 720 minimum.
void expectApplicationWindow(QWidget *window)
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane企业版"));
    QCOMPARE(window->size(), QSize(1180, 760));
    QCOMPARE(window->minimumSize(), QSize(1080, 720));
    QVERIFY(window->isVisible());
}

} // namespace

class ApplicationWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void launchStepBringsTheWindowForward();
    void launchStepRecoversExactlyOneWindow();
    void secondLaunchBringsTheMinimisedWindowForward();

private:
    std::unique_ptr<SignInModel> m_model;
    std::shared_ptr<FakeSignInActions> m_actions;
};

void ApplicationWindowTest::init()
{
    // A window left over from the previous test would break every one-window count below.
    QVERIFY2(windows().isEmpty(), "each test starts without windows");
    m_model = std::make_unique<SignInModel>();
    m_actions = std::make_shared<FakeSignInActions>(
        m_model.get(),
        brannoway::EnterpriseAPIClient(brannoway::EnterpriseAPIConfiguration("http://127.0.0.1:9/api/v1")));
    FakeSignInActions &actions = *m_actions;
    // Session restore answers at once with the anonymous state, so the launch step never waits on
    // the unreachable server address.
    actions.script("restoreSession",
                   [&actions](const auto &) { actions.publish(stateOf(AuthenticationState::Anonymous)); });
}

void ApplicationWindowTest::cleanup()
{
    // Running tasks may still use the actions and the model, so they are stopped and awaited
    // before either is released.
    stopAllTasksAndWait();
    m_actions.reset();
    m_model.reset();
}

void ApplicationWindowTest::launchStepBringsTheWindowForward()
{
    CalderwickApp app({m_actions, m_model.get()});
    QSignalSpy launched(&app, &CalderwickApp::launched);
    app.openWindow();
    app.window()->resize(900, 600);
    // openWindow returns before the launch step has finished; the step completes later and
    // announces itself through the launched signal, which the spy waits for.
    QVERIFY(!app.hasLaunched());

    QVERIFY(launched.wait(5000));
    QCOMPARE(windows().size(), 1);
    expectApplicationWindow(app.window());
    // With a window already opened by openWindow, the launch step creates no recovery window.
    QVERIFY(app.recovery().recoveryWindow() == nullptr);
    QTRY_VERIFY(app.window()->isActiveWindow());
    QTRY_COMPARE(m_actions->callCount("restoreSession"), std::size_t(1));
    QTRY_COMPARE(m_model->state().authenticationState, AuthenticationState::Anonymous);
    saveScreenshot(app.window(), QStringLiteral("application-window"));
}

void ApplicationWindowTest::launchStepRecoversExactlyOneWindow()
{
    CalderwickApp app({m_actions, m_model.get()});
    QSignalSpy launched(&app, &CalderwickApp::launched);
    // No window was opened here, so the launch step itself has to produce one, which the app keeps
    // as its recovery window.
    QVERIFY(launched.wait(5000));
    QCOMPARE(windows().size(), 1);
    EnterpriseWindow *recovered = app.recovery().recoveryWindow();
    QVERIFY(recovered != nullptr);
    QCOMPARE(windows().first(), recovered);
    expectApplicationWindow(recovered);
    QVERIFY(recovered->rootView() != nullptr);
    QTRY_COMPARE(m_actions->callCount("restoreSession"), std::size_t(1));

    // Closing only hides the recovered window; calling openIfNeeded again reuses that same object
    // instead of creating a second window.
    recovered->close();
    app.recovery().openIfNeeded({m_actions, m_model.get()});
    QCOMPARE(windows().size(), 1);
    QCOMPARE(app.recovery().recoveryWindow(), recovered);
    QVERIFY2(recovered->isVisible(), "the kept window is brought back rather than a second one made");
}

void ApplicationWindowTest::secondLaunchBringsTheMinimisedWindowForward()
{
    const QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("instance.socket"));
    InstanceHandover running(socket);
    // The first claim on the socket makes this handover the running instance, which then listens
    // for later claims.
    QCOMPARE(running.claim(), InstanceHandover::Claim::Running);
    CalderwickApp app({m_actions, m_model.get()});
    // An activation request from a later launch is routed to bringWindowForward on the running
    // app.
    connect(&running, &InstanceHandover::activationRequested, &app, [&app] { app.bringWindowForward(); });
    app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    app.window()->showMinimized();
    QTRY_VERIFY(app.window()->isMinimized());

    // A second claim on the same socket finds the running instance and hands over, which raises
    // activationRequested and un-minimises the window.
    QCOMPARE(InstanceHandover(socket).claim(), InstanceHandover::Claim::HandedOver);
    QTRY_VERIFY(!app.window()->isMinimized());
    QVERIFY(app.window()->isVisible());
    QTRY_VERIFY(app.window()->isActiveWindow());
    QCOMPARE(windows().size(), 1);
}

CALDERWICK_SCREEN_TEST(ApplicationWindowTest)
#include "ApplicationWindowTest.moc"
