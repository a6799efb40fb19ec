/*
 * Drives the home page widget against the real workspace store with scripted service answers: what
 * it shows before and after a session restore, how its two cards and tile grid lay out at wide and
 * narrow sizes, that its controls only report a section through the actions callback, and how its
 * content fades in. Each test builds a fresh view through showView; tests that need data call
 * scriptReload to choose the profile, then restore, which signs in and waits for the refresh to
 * finish. Reported sections collect in m_selected, and the reduced-motion setting is switched on
 * in initScreen and off again in cleanupScreen.
 */
#include "Calderwick/shell/EnterpriseDashboardView.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"
#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseMetricCard.h"
#include "Calderwick/kit/EnterpriseQuickActionRow.h"
#include "Calderwick/kit/EnterpriseSurfaceCard.h"
#include "Calderwick/kit/EnterpriseSyncStatus.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include <vector>

using namespace calderwick;
using namespace calderwick::testsupport;
using brannoway::testing::ScriptedResponse;

namespace {

/// The owner's profile with the particulars the page shows; a null flag leaves it out.
nlohmann::json profile(const nlohmann::json &ownerFlag)
{
    // A blank-only legal person name and an empty contact person exercise the shown-as-stored and
    // unset paths of the particular text; industry and scale are both present, so the last
    // particular is their joined pair.
    return brannoway::testing::patched(brannoway::testing::ownerProfile(),
                                       {{"unified_social_credit_code", "91310000MA1K000000"},
                                        {"legal_person_name", "   "},
                                        {"contact_person", ""},
                                        {"contact_phone", "13800000000"},
                                        {"industry", "制造业"},
                                        {"enterprise_scale", "100-499 人"},
                                        {"is_company_owner", ownerFlag}});
}

// Accessible names carry both a tile's title and its count, as in the "案件，12 项" form, so one
// comparison checks both.
QStringList accessibleNames(const std::vector<EnterpriseMetricCard *> &tiles)
{
    QStringList names;
    for (const EnterpriseMetricCard *tile : tiles)
        names << tile->accessibleName();
    return names;
}

// Rows are compared by accessible name, which for these rows is the plain title the tests list.
QStringList rowTitles(const std::vector<EnterpriseQuickActionRow *> &rows)
{
    QStringList titles;
    for (const EnterpriseQuickActionRow *row : rows)
        titles << row->accessibleName();
    return titles;
}

// Turns the view's particular texts into a QStringList so QCOMPARE can print both sides on
// failure.
QStringList texts(const std::vector<QString> &values)
{
    return QStringList(values.begin(), values.end());
}

} // namespace

/// The home page against the real workspace store and the stand-in service.
class EnterpriseDashboardViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void beforeAnyRefreshShowsZerosAndUnsetParticulars();
    void followsARestoreWithAProfile_data();
    void followsARestoreWithAProfile();
    void narrowStacksTheCardsAndWidePutsThemSideBySide();
    void actionsOnlySelectASection();
    void contentFadesInUnlessMotionIsReduced();

private:
    void initScreen() override;
    void cleanupScreen() override;
    void showView(int width, int height);
    void scriptReload(const nlohmann::json &ownerFlag);
    void restore();

    // Profile JSON that restore signs in with; set by scriptReload and left empty in tests that
    // never restore.
    nlohmann::json m_profile;
    // Owned by the test and destroyed in cleanupScreen, or earlier when a test replaces it.
    std::unique_ptr<EnterpriseDashboardView> m_view;
    // Sections reported through the actions callback, in click order.
    std::vector<EnterpriseSection> m_selected;
};

void EnterpriseDashboardViewTest::initScreen()
{
    m_selected.clear();
    // The page's content settles at once, so that pictures show it in place.
    EnterpriseAccessibility::instance().setReduceMotion(true);
}

void EnterpriseDashboardViewTest::cleanupScreen()
{
    // Destroying the view here keeps a view from one test from living on into the next.
    m_view.reset();
    EnterpriseAccessibility::instance().setReduceMotion(false);
}

void EnterpriseDashboardViewTest::showView(int width, int height)
{
    // The callback only appends to m_selected, so a test sees which section a click asked for
    // while nothing navigates.
    m_view = std::make_unique<EnterpriseDashboardView>(
        m_store->model(),
        EnterpriseDashboardActions{[this](EnterpriseSection section) { m_selected.push_back(section); }});
    m_view->resize(width, height);
    QVERIFY(showActive(m_view.get()));
}

void EnterpriseDashboardViewTest::scriptReload(const nlohmann::json &ownerFlag)
{
    // Only stores the profile; nothing is sent until restore, which must therefore come after this
    // call.
    m_profile = profile(ownerFlag);
}

void EnterpriseDashboardViewTest::restore()
{
    // Signs in with the stored profile and answers the stats, contract types and AI usage reads;
    // the stats give the counts 12, 34, 5 and 1000000 that the tiles then show.
    QVERIFY(m_store->signIn(
        m_profile,
        {{"/api/v1/company/dashboard/stats",
          ScriptedResponse::json(
              {{"cases", 12}, {"evidences", 34}, {"employees", 5}, {"contracts", 1000000}})},
         {"/api/v1/contracts/types", ScriptedResponse::json({{"contract_types", nlohmann::json::array()}})},
         {"/api/v1/ai/usage-statistics", ScriptedResponse::json(nlohmann::json::object())}}));
    // A set refresh time shows the reload ran to completion before the view is inspected.
    QVERIFY(m_store->model()->slice<brannoway::EnterpriseStoreStatus>().lastRefreshedAt.has_value());
    // The status line grew with the time of the refresh; the page makes room for it.
    QTRY_VERIFY(m_view->syncStatus()->width() >= m_view->syncStatus()->sizeHint().width());
}

void EnterpriseDashboardViewTest::beforeAnyRefreshShowsZerosAndUnsetParticulars()
{
    // No sign-in here, hence no profile: the view shows the non-owner set of three tiles and five
    // rows, all counts at zero and six unset particulars.
    showView(1000, 820);
    QCOMPARE(accessibleNames(m_view->tiles()),
             QStringList(
                 {QStringLiteral("案件，0 项"), QStringLiteral("证据，0 项"), QStringLiteral("合同，0 项")}));
    QCOMPARE(rowTitles(m_view->shortcutRows()),
             QStringList({QStringLiteral("案件管理"), QStringLiteral("证据管理"), QStringLiteral("合同管理"),
                          QStringLiteral("全球法律中心"), QStringLiteral("司法答疑 IDE")}));
    QCOMPARE(texts(m_view->particularTexts()), QStringList(6, QStringLiteral("未设置")));
    // With no service check yet, the sync status shows its waiting text.
    QCOMPARE(m_view->syncStatus()->currentPresentation().text, QStringLiteral("等待服务检测"));
    QCOMPARE(m_view->newCaseButton()->text(), QStringLiteral("新建案件"));
    QCOMPARE(m_view->newCaseButton()->accessibleDescription(), QStringLiteral("进入案件管理并创建企业案件"));
    // The page starts no load of its own.
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
    QCOMPARE(runningTaskCount(), std::size_t(0));
    saveScreenshot(m_view.get(), QStringLiteral("dashboard-before-refresh"));
}

void EnterpriseDashboardViewTest::followsARestoreWithAProfile_data()
{
    // The flag is given as JSON text and parsed, so the "null" row yields a JSON null for the
    // field.
    QTest::addColumn<QString>("ownerFlag");
    QTest::addColumn<bool>("owner");
    QTest::newRow("owner") << QStringLiteral("true") << true;
    QTest::newRow("not owner") << QStringLiteral("false") << false;
    QTest::newRow("flag absent") << QStringLiteral("null") << false;
}

void EnterpriseDashboardViewTest::followsARestoreWithAProfile()
{
    QFETCH(QString, ownerFlag);
    QFETCH(bool, owner);
    scriptReload(nlohmann::json::parse(ownerFlag.toStdString()));
    showView(1100, 900);
    // Before the restore there is no profile, so only the three tiles shared by every user show.
    QCOMPARE(m_view->tiles().size(), std::size_t(3));
    restore();

    QStringList tiles{QStringLiteral("案件，12 项"), QStringLiteral("证据，34 项"),
                      QStringLiteral("合同，1000000 项")};
    QStringList rows{QStringLiteral("案件管理"), QStringLiteral("证据管理"), QStringLiteral("合同管理"),
                     QStringLiteral("全球法律中心"), QStringLiteral("司法答疑 IDE")};
    // For the owner the sub-account tile goes third and its shortcut fifth, the same order the
    // logic functions produce.
    if (owner) {
        tiles.insert(2, QStringLiteral("子账号，5 项"));
        rows.insert(4, QStringLiteral("子账号管理"));
    }
    QCOMPARE(accessibleNames(m_view->tiles()), tiles);
    QCOMPARE(rowTitles(m_view->shortcutRows()), rows);
    // The blank-only legal person name shows as stored while the empty contact person reads as
    // unset.
    QCOMPARE(texts(m_view->particularTexts()),
             QStringList({QStringLiteral("测试企业"), QStringLiteral("91310000MA1K000000"),
                          QStringLiteral("   "), QStringLiteral("未设置"), QStringLiteral("13800000000"),
                          QStringLiteral("制造业 / 100-499 人")}));
    // Only the prefix is compared, since the rest of the text depends on when the refresh ran.
    QVERIFY(m_view->syncStatus()->currentPresentation().text.startsWith(QStringLiteral("线上服务可达 · ")));
    for (const EnterpriseMetricCard *tile : m_view->tiles())
        QVERIFY(tile->isVisible());
    // The screenshot name takes the data tag with spaces turned into hyphens, as in
    // dashboard-after-restore-not-owner.
    saveScreenshot(
        m_view.get(),
        QStringLiteral("dashboard-after-restore-") +
            QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
}

void EnterpriseDashboardViewTest::narrowStacksTheCardsAndWidePutsThemSideBySide()
{
    // true converts to a JSON true, so this is the owner with four tiles.
    scriptReload(true);
    showView(1300, 900);
    restore();
    // Card geometry includes room for the drop shadow; removing it compares the visible bodies, so
    // the gaps checked below are the ones on screen.
    const auto bodyOf = [](const QWidget *card) {
        return card->geometry().marginsRemoved(EnterpriseSurfaceCard::shadowRoom());
    };
    QVERIFY(m_view->cardsSideBySide());
    QRect shortcuts = bodyOf(m_view->shortcutsCard());
    QRect particulars = bodyOf(m_view->particularsCard());
    QCOMPARE(shortcuts.top(), particulars.top());
    // QRect::right() is inclusive, hence the -1 when measuring the gap between the cards.
    QCOMPARE(particulars.left() - shortcuts.right() - 1, 20);
    // Two halves may differ by one pixel when the width does not split evenly.
    QVERIFY(qAbs(shortcuts.width() - particulars.width()) <= 1);
    QCOMPARE(m_view->tileColumns() >= 4, true);
    // All four figures on one row, 14 apart.
    const QRect first = m_view->tiles()[0]->geometry().marginsRemoved(EnterpriseMetricCard::shadowRoom());
    const QRect second = m_view->tiles()[1]->geometry().marginsRemoved(EnterpriseMetricCard::shadowRoom());
    QCOMPARE(first.top(), second.top());
    QCOMPARE(second.left() - first.right() - 1, 14);
    // Everything fits: nothing to scroll.
    QCOMPARE(m_view->verticalScrollBar()->maximum(), 0);
    saveScreenshot(m_view.get(), QStringLiteral("dashboard-wide"));

    // At 560 wide the cards stack; the layout changes from the event loop, hence the QTRY wait.
    m_view->resize(560, 900);
    QTRY_VERIFY(!m_view->cardsSideBySide());
    shortcuts = bodyOf(m_view->shortcutsCard());
    particulars = bodyOf(m_view->particularsCard());
    QCOMPARE(shortcuts.left(), particulars.left());
    QCOMPARE(particulars.top() - shortcuts.bottom() - 1, 20);
    QCOMPARE(shortcuts.width(), particulars.width());
    QVERIFY(m_view->tileColumns() < 4);
    // Stacked, the content no longer fits in 900 pixels of height and the page scrolls.
    QVERIFY(m_view->verticalScrollBar()->maximum() > 0);
    saveScreenshot(m_view.get(), QStringLiteral("dashboard-narrow"));
    // Scrolling to the bottom captures the lower part of the narrow page.
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
    saveScreenshot(m_view.get(), QStringLiteral("dashboard-narrow-scrolled"));
}

void EnterpriseDashboardViewTest::actionsOnlySelectASection()
{
    scriptReload(true);
    showView(1100, 900);
    restore();
    // Waits for any task the restore started to end, so the request count and version taken next
    // are settled.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    const std::size_t requestsBefore = m_store->service().requestCount();
    // The workspace snapshot version shows whether any click wrote to the store.
    const auto versionBefore = m_store->workspace()->snapshot().version;

    QTest::mouseClick(m_view->newCaseButton(), Qt::LeftButton);
    // Tiles and shortcut rows are found by object name, such as tile.evidences and
    // shortcut.legalIDE.
    QTest::mouseClick(m_view->findChild<EnterpriseMetricCard *>(QStringLiteral("tile.evidences")),
                      Qt::LeftButton);
    QTest::mouseClick(m_view->findChild<EnterpriseMetricCard *>(QStringLiteral("tile.employees")),
                      Qt::LeftButton);
    QTest::mouseClick(m_view->findChild<EnterpriseQuickActionRow *>(QStringLiteral("shortcut.globalLegal")),
                      Qt::LeftButton);
    QTest::mouseClick(m_view->findChild<EnterpriseQuickActionRow *>(QStringLiteral("shortcut.legalIDE")),
                      Qt::LeftButton);
    // Each click reports exactly one section, in click order; the new-case button reports Cases.
    QCOMPARE(m_selected,
             (std::vector<EnterpriseSection>{EnterpriseSection::Cases, EnterpriseSection::Evidences,
                                             EnterpriseSection::Employees, EnterpriseSection::GlobalLegal,
                                             EnterpriseSection::LegalIDE}));
    // Lets queued work from the clicks run before checking that nothing was sent, written, started
    // or opened.
    QApplication::processEvents();
    QCOMPARE(m_store->service().requestCount(), requestsBefore);
    QCOMPARE(m_store->workspace()->snapshot().version, versionBefore);
    QCOMPARE(runningTaskCount(), std::size_t(0));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void EnterpriseDashboardViewTest::contentFadesInUnlessMotionIsReduced()
{
    // Motion is allowed for this first view, overriding what initScreen set.
    EnterpriseAccessibility::instance().setReduceMotion(false);
    m_view = std::make_unique<EnterpriseDashboardView>(m_store->model(),
                                                       EnterpriseDashboardActions{[](EnterpriseSection) {}});
    // Before it is shown the content starts fully transparent with a rise of 10, the starting
    // point of the fade-in.
    QVERIFY(!m_view->hasAppeared());
    QCOMPARE(m_view->contentOpacity(), 0.0);
    QCOMPARE(m_view->contentRise(), 10.0);
    m_view->resize(900, 700);
    QVERIFY(showActive(m_view.get()));
    QVERIFY(m_view->hasAppeared());
    // The animation runs from the event loop until opacity reaches 1 and rise 0.
    QTRY_VERIFY(m_view->contentOpacity() == 1.0 && m_view->contentRise() == 0.0);

    EnterpriseAccessibility::instance().setReduceMotion(true);
    // Assigning m_view destroys the first view; with reduced motion the new one has no rise from
    // construction on.
    m_view = std::make_unique<EnterpriseDashboardView>(m_store->model(),
                                                       EnterpriseDashboardActions{[](EnterpriseSection) {}});
    QCOMPARE(m_view->contentRise(), 0.0);
    m_view->resize(900, 700);
    m_view->show();
    QVERIFY(m_view->hasAppeared());
    // Showing with reduced motion reaches the final state at once, with no wait.
    QCOMPARE(m_view->contentOpacity(), 1.0);
    QCOMPARE(m_view->contentRise(), 0.0);
}

CALDERWICK_SCREEN_TEST(EnterpriseDashboardViewTest)
#include "EnterpriseDashboardViewTest.moc"
