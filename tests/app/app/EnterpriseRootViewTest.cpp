#include "Calderwick/app/EnterpriseRootView.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/login/EnterpriseLoginView.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;

/// The root view against the real store: which content it shows, and the restore it asks for
/// while on screen.
class EnterpriseRootViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void keptSessionShowsSignInUntilRestoredThenTheShell();
    void withoutAKeptSessionTheSignInScreenStays();
    void leavingTheScreenStopsTheRestore();

private:
    void cleanupScreen() override;
    void showRoot();
    [[nodiscard]] std::size_t profileReads() const
    {
        return m_store->service().requestCount("GET", stand_in::kProfilePath);
    }
    [[nodiscard]] brannoway::EnterpriseAuthenticationState authenticationState() const
    {
        return m_store->model()->slice<brannoway::EnterpriseSessionSlice>().authenticationState;
    }

    // Owned here so cleanupScreen can destroy the view between tests; showRoot replaces it each
    // time.
    std::unique_ptr<EnterpriseRootView> m_root;
};

void EnterpriseRootViewTest::cleanupScreen()
{
    m_root.reset();
}

void EnterpriseRootViewTest::showRoot()
{
    m_root = std::make_unique<EnterpriseRootView>(m_store->model());
    m_root->resize(1180, 760);
    // The view is made visible and active here; while it is on screen with a kept session, it asks
    // for a restore.
    QVERIFY(showActive(m_root.get()));
}

void EnterpriseRootViewTest::keptSessionShowsSignInUntilRestoredThenTheShell()
{
    m_store->scriptReload();
    // Held so the restore stays in Restoring until release(), which lets the test catch the
    // sign-in screen in between.
    stand_in::HeldAnswer profile(stand_in::ScriptedResponse::json(stand_in::ownerProfile()));
    m_store->service().on("GET", stand_in::kProfilePath, profile.handler());
    m_store->persistence().saveSessionJTI(stand_in::kTestSessionJTI);
    showRoot();
    QTRY_COMPARE(profileReads(), std::size_t(1));
    QTRY_COMPARE(authenticationState(), brannoway::EnterpriseAuthenticationState::Restoring);
    QVERIFY(!m_root->showsShell());
    QVERIFY(qobject_cast<EnterpriseLoginView *>(m_root->content()) != nullptr);
    // The sign-in content and the shell both keep the 1080 by 720 minimum that the application
    // window also enforces, so swapping them keeps the same floor.
    QVERIFY(m_root->content()->minimumSize() == QSize(1080, 720));
    saveScreenshot(m_root.get(), QStringLiteral("root-restoring"));

    profile.release();
    QTRY_VERIFY(m_root->showsShell());
    QCOMPARE(m_root->content()->objectName(), QStringLiteral("EnterpriseShellView"));
    QVERIFY(m_root->content()->minimumSize() == QSize(1080, 720));
    // Waits for the reload that followed the restore to finish before signing out, so no task from
    // the first session overlaps the second.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));

    // Signing out and in again builds the content anew; the view asks for no second restore
    // (the sign-in below reads the profile twice: its restore and the reload after it).
    QWidget *firstShell = m_root->content();
    m_store->workspace()->signOut();
    QTRY_VERIFY(!m_root->showsShell());
    const std::size_t readsBefore = profileReads();
    QVERIFY(m_store->signIn());
    QTRY_VERIFY(m_root->showsShell());
    QVERIFY(m_root->content() != firstShell);
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QTRY_COMPARE(profileReads(), readsBefore + 2);
}

void EnterpriseRootViewTest::withoutAKeptSessionTheSignInScreenStays()
{
    showRoot();
    QTRY_COMPARE(authenticationState(), brannoway::EnterpriseAuthenticationState::Anonymous);
    QVERIFY(!m_root->showsShell());
    // Without a kept session no request goes out at all, not even a profile read.
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
    saveScreenshot(m_root.get(), QStringLiteral("root-anonymous"));
}

void EnterpriseRootViewTest::leavingTheScreenStopsTheRestore()
{
    m_store->scriptReload();
    stand_in::HeldAnswer profile(stand_in::ScriptedResponse::json(stand_in::ownerProfile()));
    m_store->service().on("GET", stand_in::kProfilePath, profile.handler());
    m_store->persistence().saveSessionJTI(stand_in::kTestSessionJTI);
    showRoot();
    // The restore has sent its read and is now waiting on the held answer.
    QTRY_COMPARE(profileReads(), std::size_t(1));
    // The answer is still held: the restore only ends because hiding the view stopped it.
    m_root->hide();
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    // The stopped restore leaves the session unauthenticated in the workspace itself, not only in
    // the model's copy.
    QVERIFY(!m_store->workspace()->snapshot().state.get<brannoway::EnterpriseSessionSlice>().isAuthenticated);

    profile.release();
    // Showing the view again starts a fresh restore, and the answer released above now lets it
    // finish.
    m_root->show();
    QTRY_VERIFY(m_root->showsShell());
    // The stopped restore's read, the new restore's, and the reload's after it.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QTRY_COMPARE(profileReads(), std::size_t(3));
}

CALDERWICK_SCREEN_TEST(EnterpriseRootViewTest)
#include "EnterpriseRootViewTest.moc"
