/*
 * Checks that each list screen the store loads keeps its empty-list text hidden while it shows a
 * failed load, and shows that text again after a reload that succeeds with no items. Each data row
 * names a section, the read made to fail with a 503, and the title its placeholder carries for an
 * empty list. The test builds that section's screen, finds its single placeholder panel, then
 * reloads on a worker thread and waits for the model to catch up before checking the text again.
 */
#include "Brannoway/dashboard/EnterpriseDashboardOperations.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/shell/EnterpriseSectionScreens.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

#include <thread>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

namespace {

// One data row: the section whose screen is built, the read that fails, and the expected empty
// title.
struct EmptyListCase
{
    EnterpriseSection section;
    /// The list's read, which fails.
    std::string path;
    // Title the placeholder carries for an empty list; it is set even while hidden.
    QString emptyTitle;
};

/// The placeholder of the screen's list (the one panel it has).
EnterpriseContentUnavailableView *emptyListPlaceholderOf(QWidget *screen)
{
    // Returns null unless the screen has exactly one such panel, so a screen with several fails
    // the check instead of having one picked.
    const auto panels = screen->findChildren<EnterpriseContentUnavailableView *>();
    return panels.size() == 1 ? panels.front() : nullptr;
}

bool showsEmptyListText(const EnterpriseContentUnavailableView *placeholder)
{
    // The empty text counts as shown only when both the panel and its title label are visible;
    // after a failed load the panel is visible with its title hidden.
    return placeholder->isVisible() && placeholder->titleLabel()->isVisible();
}

} // namespace

// Registers the struct with the meta-type system so a QTest data column and QFETCH can hold it.
Q_DECLARE_METATYPE(EmptyListCase)

/// The lists the store loads: after a failed load a list shows the failure alone, never its
/// empty text beside it; a load that succeeds with nothing shows the empty text again.
class EnterpriseEmptyListTextTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void aFailedLoadShowsTheErrorAlone_data();
    void aFailedLoadShowsTheErrorAlone();

private:
    void cleanupScreen() override { m_screen.reset(); }

    std::unique_ptr<QWidget> m_screen;
};

void EnterpriseEmptyListTextTest::aFailedLoadShowsTheErrorAlone_data()
{
    QTest::addColumn<EmptyListCase>("list");
    // Every list path is built under the API prefix.
    const std::string api = stand_in::kAPI;
    QTest::newRow("cases") << EmptyListCase{EnterpriseSection::Cases, api + "/company/cases",
                                            QStringLiteral("还没有企业案件")};
    QTest::newRow("evidence") << EmptyListCase{EnterpriseSection::Evidences, api + "/company/evidences",
                                               QStringLiteral("还没有证据材料")};
    QTest::newRow("contracts") << EmptyListCase{EnterpriseSection::Contracts, api + "/contracts",
                                                QStringLiteral("还没有企业合同")};
    QTest::newRow("sub-accounts") << EmptyListCase{EnterpriseSection::Employees, api + "/company/employees",
                                                   QStringLiteral("还没有子账号")};
}

void EnterpriseEmptyListTextTest::aFailedLoadShowsTheErrorAlone()
{
    QFETCH(EmptyListCase, list);
    // Only the list's read is overridden, with a 503 carrying a detail message.
    QVERIFY(m_store->signIn(stand_in::ownerProfile(),
                            {{list.path, ScriptedResponse::json({{"detail", "服务维护中"}}, 503)}}));
    // Built with no actions and no parent; m_screen owns it and cleanupScreen destroys it.
    m_screen.reset(makeSectionScreen(list.section, m_store->model(), {}, nullptr));
    m_screen->resize(1180, 760);
    QVERIFY(showActive(m_screen.get()));
    EnterpriseContentUnavailableView *placeholder = emptyListPlaceholderOf(m_screen.get());
    QVERIFY(placeholder != nullptr);
    // The title already holds the empty text, so only its visibility tells a failure from an empty
    // list.
    QCOMPARE(placeholder->titleLabel()->text(), list.emptyTitle);
    QTRY_VERIFY(placeholder->isVisible());
    QVERIFY(!showsEmptyListText(placeholder));
    saveScreenshot(m_screen.get(), QStringLiteral("failed-load-") +
                                       QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-'));

    // A reload that succeeds with an empty list says that there is nothing in it.
    m_store->scriptReload();
    // The refresh runs on a separate thread and is joined, so it has finished before the model's
    // catch-up is checked.
    std::thread worker([workspace = m_store->workspace()] { brannoway::dashboard::refresh(*workspace); });
    worker.join();
    QVERIFY(m_store->modelCaughtUp());
    // The screen updates from the event loop, so the test waits for the empty text to appear.
    QTRY_VERIFY(showsEmptyListText(placeholder));
}

CALDERWICK_SCREEN_TEST(EnterpriseEmptyListTextTest)

#include "EnterpriseEmptyListTextTest.moc"
