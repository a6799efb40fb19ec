#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/app/CalderwickApp.h"
#include "Calderwick/app/EnterpriseRootView.h"
#include "Calderwick/app/EnterpriseWindow.h"
#include "Calderwick/app/InstanceHandover.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;

namespace {

// Keeps only top-level widgets whose type is exactly Qt::Window, so dialogs, popups and tool tips
// never count toward the one-window checks.
QWidgetList windows()
{
    QWidgetList result;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowType() == Qt::Window)
            result.append(widget);
    }
    return result;
}

// The exact size is checked after launch, so a window resized beforehand must have been put back
// to its default by the launch step.
void expectApplicationWindow(QWidget *window)
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane企业版"));
    QCOMPARE(window->size(), QSize(1180, 760));
    QCOMPARE(window->minimumSize(), QSize(1080, 720));
    QVERIFY(window->isVisible());
}

} // namespace

class ApplicationWindowTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void launchStepBringsTheWindowForward();
    void launchStepRecoversExactlyOneWindow();
    void secondLaunchBringsTheMinimisedWindowForward();

private:
    void initScreen() override;
    /// How many restores the window asked for: each reads the profile of the kept session once.
    [[nodiscard]] std::size_t restores() const
    {
        return m_store->service().requestCount("GET", stand_in::kProfilePath);
    }
    [[nodiscard]] brannoway::EnterpriseAuthenticationState authenticationState() const
    {
        return m_store->model()->slice<brannoway::EnterpriseSessionSlice>().authenticationState;
    }
};

void ApplicationWindowTest::initScreen()
{
    // windows() sees every top-level window in the process, so a window left over from the
    // previous test would break every count below.
    QVERIFY2(windows().isEmpty(), "each test starts without windows");
    // A kept session the service no longer knows: a restore reads the profile once and signs out.
    m_store->persistence().saveSessionJTI(stand_in::kTestSessionJTI);
    m_store->service().on("GET", stand_in::kProfilePath,
                          stand_in::ScriptedResponse::json({{"detail", "expired"}}, 401));
}

void ApplicationWindowTest::launchStepBringsTheWindowForward()
{
    CalderwickApp app(m_store->model());
    QSignalSpy launched(&app, &CalderwickApp::launched);
    app.openWindow();
    // Shrinking the window before launch lets the size check after launch prove that the launch
    // step restores 1180 by 760.
    app.window()->resize(900, 600);
    // The launch has not run yet; it arrives later through the event loop, which launched.wait()
    // spins.
    QVERIFY(!app.hasLaunched());

    QVERIFY(launched.wait(5000));
    QCOMPARE(windows().size(), 1);
    expectApplicationWindow(app.window());
    // A window opened before launch means recovery builds none of its own.
    QVERIFY(app.recovery().recoveryWindow() == nullptr);
    QTRY_VERIFY(app.window()->isActiveWindow());
    QTRY_COMPARE(restores(), std::size_t(1));
    QTRY_COMPARE(authenticationState(), brannoway::EnterpriseAuthenticationState::Anonymous);
    saveScreenshot(app.window(), QStringLiteral("application-window"));
}

void ApplicationWindowTest::launchStepRecoversExactlyOneWindow()
{
    CalderwickApp app(m_store->model());
    QSignalSpy launched(&app, &CalderwickApp::launched);
    // No window is opened here, so the launch step itself must create one through recovery.
    QVERIFY(launched.wait(5000));
    QCOMPARE(windows().size(), 1);
    EnterpriseWindow *recovered = app.recovery().recoveryWindow();
    QVERIFY(recovered != nullptr);
    QCOMPARE(windows().first(), recovered);
    expectApplicationWindow(recovered);
    QVERIFY(recovered->rootView() != nullptr);
    QTRY_COMPARE(restores(), std::size_t(1));

    recovered->close();
    // openIfNeeded acts at once: the count, identity and visibility are checked right after it
    // without waiting.
    app.recovery().openIfNeeded(m_store->model());
    QCOMPARE(windows().size(), 1);
    QCOMPARE(app.recovery().recoveryWindow(), recovered);
    QVERIFY2(recovered->isVisible(), "the kept window is brought back rather than a second one made");
}

void ApplicationWindowTest::secondLaunchBringsTheMinimisedWindowForward()
{
    const QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("instance.socket"));
    // Claims the socket first and keeps listening, playing the copy that is already running.
    InstanceHandover running(socket);
    QCOMPARE(running.claim(), InstanceHandover::Claim::Running);
    CalderwickApp app(m_store->model());
    // Wires the running copy's activation request to the window the way the application would, so
    // the handover below has a window to raise.
    connect(&running, &InstanceHandover::activationRequested, &app, [&app] { app.bringWindowForward(); });
    app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    app.window()->showMinimized();
    QTRY_VERIFY(app.window()->isMinimized());

    // A second claim on the same path connects to the listener and returns HandedOver; the
    // listener's activationRequested is delivered while the QTRY macros below spin the event loop.
    QCOMPARE(InstanceHandover(socket).claim(), InstanceHandover::Claim::HandedOver);
    QTRY_VERIFY(!app.window()->isMinimized());
    QVERIFY(app.window()->isVisible());
    QTRY_VERIFY(app.window()->isActiveWindow());
    QCOMPARE(windows().size(), 1);
}

CALDERWICK_SCREEN_TEST(ApplicationWindowTest)
#include "ApplicationWindowTest.moc"
