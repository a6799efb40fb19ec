/*
 * Tests that the root view shows the sign-in screen while a kept session is restored and the shell
 * once the model is authenticated, that it stays on sign-in when the restore ends anonymous, and
 * that hiding it stops the restore while showing it again starts a new one. Each test gets a fresh
 * model and fake actions from init, and showRoot builds the view over both. The fake's hold and
 * release decide when a restore finishes. cleanup tears things down in an order that keeps the
 * model and the fake alive until no task can still reach them.
 */
#include "Calderwick/app/EnterpriseRootView.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/login/EnterpriseLoginView.h"
#include "FakeSignInActions.h"
#include "ScreenTestSupport.h"

#include <QTest>

using namespace calderwick;
using namespace calderwick::testing;

class EnterpriseRootViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keptSessionShowsSignInUntilRestoredThenTheShell();
    void withoutAKeptSessionTheSignInScreenStays();
    void leavingTheScreenStopsTheRestore();

private:
    void showRoot();

    // Owned here and passed as a raw pointer to the fake and the view, so cleanup drops it last.
    std::unique_ptr<SignInModel> m_model;
    std::shared_ptr<FakeSignInActions> m_actions;
    std::unique_ptr<EnterpriseRootView> m_root;
};

void EnterpriseRootViewTest::init()
{
    m_model = std::make_unique<SignInModel>();
    m_actions = std::make_shared<FakeSignInActions>(
        m_model.get(),
        brannoway::EnterpriseAPIClient(brannoway::EnterpriseAPIConfiguration("http://127.0.0.1:9/api/v1")));
}

void EnterpriseRootViewTest::cleanup()
{
    // A held operation is let go before the view goes, and tasks are awaited before the fake and
    // the model they reach are freed.
    m_actions->release();
    m_root.reset();
    stopAllTasksAndWait();
    m_actions.reset();
    m_model.reset();
}

void EnterpriseRootViewTest::showRoot()
{
    m_root = std::make_unique<EnterpriseRootView>(SignInWorkspace{m_actions, m_model.get()});
    m_root->resize(1180, 760);
    // QVERIFY returns from showRoot only, so a failed show does not end the calling test.
    QVERIFY(showActive(m_root.get()));
}

void EnterpriseRootViewTest::keptSessionShowsSignInUntilRestoredThenTheShell()
{
    FakeSignInActions &actions = *m_actions;
    // Held, the restore is recorded but waits, which keeps the restoring screen on view.
    actions.hold();
    // Once released, the handler queues Authenticated to the model on the GUI thread.
    actions.script("restoreSession", [&actions](const auto &) {
        actions.publish(stateOf(AuthenticationState::Authenticated));
    });
    showRoot();
    // The fake publishes nothing while held, so the test sets the restoring state by hand.
    m_model->setState(stateOf(AuthenticationState::Restoring));
    // QTRY, because the restore is recorded from a task thread some time after the view is shown.
    QTRY_COMPARE(actions.callCount("restoreSession"), std::size_t(1));
    QVERIFY(!m_root->showsShell());
    QVERIFY(qobject_cast<EnterpriseLoginView *>(m_root->content()) != nullptr);
    QVERIFY(m_root->content()->minimumSize() == QSize(1080, 720));
    saveScreenshot(m_root.get(), QStringLiteral("root-restoring"));

    // Release runs the handler, whose queued state change the QTRY below waits for.
    actions.release();
    QTRY_VERIFY(m_root->showsShell());
    QCOMPARE(m_root->content()->objectName(), QStringLiteral("EnterpriseShellView"));
    QVERIFY(m_root->content()->minimumSize() == QSize(1080, 720));

    // Signing out and in again builds the content anew; the restore is not asked again.
    QWidget *firstShell = m_root->content();
    m_model->setState(stateOf(AuthenticationState::Anonymous));
    QVERIFY(!m_root->showsShell());
    m_model->setState(stateOf(AuthenticationState::Authenticated));
    QVERIFY(m_root->showsShell());
    QVERIFY(m_root->content() != firstShell);
    // Waiting for idle tasks first means a restore started by re-authenticating would already be
    // counted.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QCOMPARE(actions.callCount("restoreSession"), std::size_t(1));
}

void EnterpriseRootViewTest::withoutAKeptSessionTheSignInScreenStays()
{
    FakeSignInActions &actions = *m_actions;
    actions.script("restoreSession",
                   [&actions](const auto &) { actions.publish(stateOf(AuthenticationState::Anonymous)); });
    showRoot();
    // The anonymous state arrives through a queued call, so it is polled.
    QTRY_COMPARE(m_model->state().authenticationState, AuthenticationState::Anonymous);
    QVERIFY(!m_root->showsShell());
    QCOMPARE(actions.callCount("restoreSession"), std::size_t(1));
    saveScreenshot(m_root.get(), QStringLiteral("root-anonymous"));
}

void EnterpriseRootViewTest::leavingTheScreenStopsTheRestore()
{
    // Held, so the restore is still pending when the view is hidden.
    m_actions->hold();
    showRoot();
    QTRY_COMPARE(m_actions->callCount("restoreSession"), std::size_t(1));
    m_root->hide();
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    // The stop reached the fake's wait through its stop token, ending the restore unfinished.
    QVERIFY(m_actions->restoreWasStopped());

    m_actions->release();
    m_root->show();
    // The count reaches 2 because perform records a call before waiting, so the stopped restore
    // counts too.
    QTRY_COMPARE(m_actions->callCount("restoreSession"), std::size_t(2));
}

CALDERWICK_SCREEN_TEST(EnterpriseRootViewTest)
#include "EnterpriseRootViewTest.moc"
