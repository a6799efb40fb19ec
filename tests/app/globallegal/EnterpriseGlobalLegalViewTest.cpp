/*
 * Screen tests for the global legal section as the shell builds it through makeSectionScreen. Each
 * test scripts GET answers for the dashboard, jurisdictions and projects endpoints on the
 * signed-in store's service, shows the view and waits until isLoading() turns false. It then
 * checks the figure cards, pack tiles, project rows, empty states and the error line. HeldAnswer
 * keeps an answer pending until release(), so a test can look at the view while a load is still
 * running. The helpers in the anonymous namespace copy the globallegalfixtures records and
 * override only the fields a test varies.
 */
#include "Calderwick/globallegal/EnterpriseGlobalLegalView.h"
#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Calderwick/globallegal/EnterpriseGlobalLegalParts.h"
#include "Calderwick/globallegal/EnterpriseGlobalObligationUpdateView.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectCreateView.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectDetailLogic.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectDetailView.h"
#include "Calderwick/globallegal/custody/EnterprisePrivilegeCustodyView.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/shell/EnterpriseSectionScreens.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace fixtures = brannoway::testing::globallegalfixtures;
using nlohmann::json;
using stand_in::HeldAnswer;
using stand_in::ScriptedResponse;

namespace {

// All endpoint paths are built on this prefix, so kDashboard, kJurisdictions and kProjects, and
// the per-project paths made by appending "/id", share one base.
const std::string kCentre = stand_in::kAPI + "/company/global-legal/";
const std::string kDashboard = kCentre + "dashboard";
const std::string kJurisdictions = kCentre + "jurisdictions";
const std::string kProjects = kCentre + "projects";

// The exact error text the view is expected to show when it drops packs from the catalogue; tests
// compare it verbatim.
const QString kWithheld =
    QStringLiteral("辖区目录返回了越过人工复核或确定性结论边界的数据，已停止展示异常记录。");

// Returns a copy of the fixture dashboard with only project_count replaced. The first figure card
// shows that count, so dashboard(12) makes figureValues() start with "12".
json dashboard(int projects)
{
    json answer = fixtures::kDashboard;
    answer["project_count"] = projects;
    return answer;
}

// Sets id and jurisdiction_code to the same value so tiles can be matched by id. In the withheld
// test, L0 coverage in either case paired with workflow true is dropped, while L0 with false and
// L2 with true are kept.
json pack(const std::string &id, const std::string &coverage, bool workflow)
{
    json answer = fixtures::kJurisdiction;
    answer["id"] = id;
    answer["jurisdiction_code"] = id;
    answer["coverage_level"] = coverage;
    answer["workflow_generation_allowed"] = workflow;
    return answer;
}

// The targets are moved into target_jurisdictions. An empty array still yields a row, whose
// subtitle then has nothing between its separators.
json project(const std::string &id, const std::string &title, const std::string &status, json targets)
{
    json answer = fixtures::kProject;
    answer["id"] = id;
    answer["title"] = title;
    answer["status"] = status;
    answer["target_jurisdictions"] = std::move(targets);
    return answer;
}

// Converts to QString so values read from the view's records can be compared with QStringLiteral.
QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

// Fixture for the global legal screen; it owns the view under test and the helpers that script the
// service and read the page.
class EnterpriseGlobalLegalViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // QVERIFY inside the setup hook aborts the test if signing in fails, before any screen is
    // made.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Drops the view after each test so no screen outlives it.
    void cleanupScreen() override { m_view.reset(); }

    // Registers a GET answer for one path. Tests register a path again to change its answer
    // between refreshes, and later answers take effect on the next read.
    void answer(const std::string &path, const json &body, int status = 200)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(body, status));
    }

    void answerAll(const json &figures, const json &packs, const json &projects)
    {
        answer(kDashboard, figures);
        answer(kJurisdictions, packs);
        answer(kProjects, projects);
    }

    /// The section's screen as the shell makes it.
    void show()
    {
        // Empty extra arguments and a null parent, as the shell passes them. qobject_cast yields
        // null if the section builds some other widget, which the QVERIFY below catches.
        QWidget *screen = makeSectionScreen(EnterpriseSection::GlobalLegal, m_store->model(), {}, nullptr);
        m_view.reset(qobject_cast<EnterpriseGlobalLegalView *>(screen));
        QVERIFY(m_view != nullptr);
        // A fixed size keeps the layout checks repeatable: tile column count, painted tile count
        // and the right-edge test all depend on it.
        m_view->resize(1000, 1100);
        QVERIFY(showActive(m_view.get()));
    }

    bool loaded() const
    {
        // Returns false if the load has not finished within qWaitFor's timeout, so a load that
        // never ends fails the caller's QVERIFY.
        return QTest::qWaitFor([this] { return !m_view->isLoading(); });
    }

    // Counts recorded requests by method and exact path. Tests use it to prove which reads
    // happened and how many times.
    std::size_t requestsTo(const std::string &path, const char *method = "GET") const
    {
        return m_store->service().requestCount(method, path);
    }

    // Collects the card texts in grid order; the first entry is the project count.
    QStringList figureValues() const
    {
        QStringList values;
        for (const EnterpriseGlobalLegalFigureCard *card : m_view->figureGrid()->cards())
            values << card->valueText();
        return values;
    }

    // Reads only the first card as the grid's placeholder state, so the grid must hold at least
    // one card.
    bool figuresRedacted() const { return m_view->figureGrid()->cards()[0]->isRedacted(); }

    QString shownError() const
    {
        // A hidden error line counts as no error, even if it still holds old text.
        return m_view->errorLine()->isVisible() ? m_view->errorLine()->text() : QString();
    }

    /// Fills the creation sheet with what passes both checks and sends it.
    void submitCreation()
    {
        // The values fill every field the sheet's local check requires. projectNo and
        // jurisdictionCodes use valid forms, so the request reaches the service.
        QTest::mouseClick(m_view->createButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->createSheet() != nullptr);
        EnterpriseGlobalProjectCreateView *sheet = m_view->createSheet();
        for (const auto &[key, value] :
             std::vector<std::pair<const char *, QString>>{{"projectNo", QStringLiteral("SEA-9")},
                                                           {"title", QStringLiteral("新项目")},
                                                           {"jurisdictionCodes", QStringLiteral("SG")},
                                                           {"activities", QStringLiteral("销售")},
                                                           {"industry", QStringLiteral("软件")},
                                                           {"product", QStringLiteral("CRM")},
                                                           {"customerType", QStringLiteral("B2B")}})
            typeText(sheet->form()->input(key), value);
        // Only sends. Callers wait with QTRY on whatever the service's answer should cause.
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    }

    std::unique_ptr<EnterpriseGlobalLegalView> m_view;

private slots:
    // Holds all three answers to check that the first load sends the reads together and shows
    // nothing until the last one is in.
    void firstShowReadsTheThreeListsTogetherBehindPlaceholders()
    {
        HeldAnswer figures(ScriptedResponse::json(dashboard(12)));
        HeldAnswer packs(
            ScriptedResponse::json(json::array({pack("SG", "L2", true), pack("JP", "L0", false)})));
        HeldAnswer projects(
            ScriptedResponse::json(json::array({project("p-1", "新加坡子公司", "active", {"SG"})})));
        m_store->service().on("GET", kDashboard, figures.handler());
        m_store->service().on("GET", kJurisdictions, packs.handler());
        m_store->service().on("GET", kProjects, projects.handler());
        show();
        // All three are in flight at once while the service holds them.
        QTRY_VERIFY(requestsTo(kDashboard) == 1 && requestsTo(kJurisdictions) == 1 &&
                    requestsTo(kProjects) == 1);
        // While loading, the figures are placeholders and refresh is disabled, but creating a
        // project stays available. The coverage notice shows its default boundary text.
        QVERIFY(m_view->isLoading());
        QVERIFY(figuresRedacted());
        QVERIFY(!m_view->refreshButton()->isEnabled());
        QVERIFY(m_view->createButton()->isEnabled());
        QCOMPARE(m_view->coverageNoticeLabel()->text(),
                 QStringLiteral("未发布或审核失效的辖区仅提供 L0 导航和人工升级，不输出确定性外国法结论。"));
        saveScreenshot(m_view.get(), QStringLiteral("globallegal-loading"));

        // Two answers in are not shown before the third.
        figures.release();
        packs.release();
        // Gives the event loop time to deliver the two released answers. The view must still be
        // loading and show no tiles.
        QTest::qWait(100);
        QVERIFY(m_view->isLoading());
        QCOMPARE(m_view->tileGrid()->packCount(), 0u);
        projects.release();
        QVERIFY(loaded());

        // The project count comes from dashboard(12). The other three values come unchanged from
        // fixtures::kDashboard.
        QVERIFY(!figuresRedacted());
        QCOMPARE(figureValues(), (QStringList{QStringLiteral("12"), QStringLiteral("41"),
                                              QStringLiteral("23"), QStringLiteral("25%")}));
        // The second card's suffix counts the packs shown, here SG and JP.
        QCOMPARE(text(m_view->figureGrid()->cards()[1]->figure().suffix), QStringLiteral("2 个已发布专题包"));
        // After a load the notice switches from the boundary text to the coverage line.
        QCOMPARE(m_view->coverageNoticeLabel()->text(), QStringLiteral("内容覆盖以服务公布为准"));
        QCOMPARE(m_view->tileGrid()->packCount(), 2u);
        QVERIFY(!m_view->jurisdictionsEmptyView()->isVisible());
        QCOMPARE(m_view->projectRows().size(), 1u);
        // The subtitle joins the fixture's project number, the targets and a label for the status,
        // so "active" is not shown raw.
        QCOMPARE(m_view->projectRows()[0]->subtitleLabel()->text(),
                 QStringLiteral("OUT-2024-01 · SG · 进行中"));
        // Each row carries an entry that opens the project in the legal IDE, keyed by context kind
        // and project id.
        QCOMPARE(m_view->projectRows()[0]->legalIDEEntry()->contextKind(), QStringLiteral("global_legal"));
        QCOMPARE(m_view->projectRows()[0]->legalIDEEntry()->entityID(), QStringLiteral("p-1"));
        QVERIFY(m_view->refreshButton()->isEnabled());
        QCOMPARE(shownError(), QString());
        // The custody panel is embedded in its own slot on the page.
        QVERIFY(m_view->custodySlot()->findChild<EnterprisePrivilegeCustodyView *>() != nullptr);
        saveScreenshot(m_view.get(), QStringLiteral("globallegal-loaded"));
    }

    // With a zero count and empty lists, both empty states show their titles, and the tile grid
    // hides instead of drawing nothing.
    void emptyListsShowTheirEmptyStates()
    {
        answerAll(dashboard(0), json::array(), json::array());
        show();
        QVERIFY(loaded());
        QVERIFY(m_view->jurisdictionsEmptyView()->isVisible());
        QCOMPARE(m_view->jurisdictionsEmptyView()->titleLabel()->text(),
                 QStringLiteral("暂无经审核并发布的辖区包"));
        QCOMPARE(m_view->jurisdictionsEmptyView()->descriptionLabel()->text(),
                 QStringLiteral("仍可创建 L0 项目并发起补齐任务。"));
        QVERIFY(!m_view->tileGrid()->isVisible());
        QVERIFY(m_view->projectsEmptyView()->isVisible());
        QCOMPARE(m_view->projectsEmptyView()->titleLabel()->text(), QStringLiteral("尚未建立出海项目"));
        QVERIFY(m_view->projectRows().empty());
        saveScreenshot(m_view.get(), QStringLiteral("globallegal-empty"));
    }

    // Checks that packs crossing the boundary are dropped one by one, the rest are kept in order,
    // and the fixed message appears.
    void packsCrossingTheBoundaryAreWithheldWithTheMessage()
    {
        answerAll(dashboard(3),
                  json::array({pack("SG", "L2", true), pack("VN", "l0", true), pack("JP", "L0", false)}),
                  json::array({project("p-1", "东南亚", "draft", json::array())}));
        show();
        QVERIFY(loaded());
        // VN with lower-case "l0" and workflow true is dropped, while SG and JP keep their
        // original order.
        QCOMPARE(m_view->tileGrid()->packCount(), 2u);
        QCOMPARE(text(m_view->tileGrid()->pack(0).id), QStringLiteral("SG"));
        QCOMPARE(text(m_view->tileGrid()->pack(1).id), QStringLiteral("JP"));
        QCOMPARE(shownError(), kWithheld);
        QCOMPARE(text(m_view->figureGrid()->cards()[1]->figure().suffix), QStringLiteral("2 个已发布专题包"));
        saveScreenshot(m_view.get(), QStringLiteral("globallegal-withheld-pack"));

        // Every pack withheld: the empty state and the message; projects and figures still load.
        answerAll(dashboard(4), json::array({pack("VN", "L0", true)}),
                  json::array({project("p-2", "越南工厂", "paused", {"VN"})}));
        // The refresh reads all three endpoints again with the new answers.
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QVERIFY(loaded());
        QVERIFY(m_view->jurisdictionsEmptyView()->isVisible());
        QCOMPARE(shownError(), kWithheld);
        // A fully withheld catalogue does not block the figures and projects from the same load.
        QCOMPARE(figureValues().at(0), QStringLiteral("4"));
        QCOMPARE(m_view->projectRows().size(), 1u);
        QCOMPARE(m_view->projectRows()[0]->subtitleLabel()->text(),
                 QStringLiteral("OUT-2024-01 · VN · 已暂停"));
    }

    void aThousandPacksAreDrawnOnlyWhereExposed()
    {
        answerAll(dashboard(1), json::array(), json::array());
        // Pages of the catalogue by their offset, 1,000 packs in all.
        m_store->service().on("GET", kJurisdictions, [](const stand_in::RecordedRequest &request) {
            // The answer is paged by the query's offset, and a missing offset reads as 0. The +7
            // skips "offset=", and stoul stops at the next non-digit. For example, offset=900
            // yields J900 to J999, and any offset of 1000 or more yields an empty page.
            const std::size_t at = request.rawQuery.find("offset=");
            const std::size_t offset =
                at == std::string::npos ? 0 : std::stoul(request.rawQuery.substr(at + 7));
            json page = json::array();
            // Each page has at most 100 packs, and min caps the catalogue at 1,000 in total.
            for (std::size_t index = offset; index < std::min<std::size_t>(offset + 100, 1000); ++index)
                page.push_back(pack("J" + std::to_string(index), "L2", true));
            return ScriptedResponse::json(page);
        });
        show();
        QVERIFY(loaded());
        // All ten full pages must be merged into one catalogue.
        QCOMPARE(m_view->tileGrid()->packCount(), 1000u);
        QCOMPARE(shownError(), QString());
        // Forces a synchronous paint so lastPaintedCount reflects the current viewport. Fewer than
        // 100 painted tiles proves the other packs are not drawn.
        m_view->repaint();
        QTRY_VERIFY(m_view->tileGrid()->lastPaintedCount() > 0);
        QVERIFY(m_view->tileGrid()->lastPaintedCount() < 100);
        QVERIFY(m_view->tileGrid()->columnCount() >= 2);
    }

    // Checks that a failed read leaves the earlier data in place, shows the service's detail, and
    // that refresh clears the message.
    void aFailedReadReplacesNothingAndRefreshClearsItsMessage()
    {
        answerAll(dashboard(12), json::array({pack("SG", "L2", true)}),
                  json::array({project("p-1", "新加坡", "active", {"SG"})}));
        show();
        QVERIFY(loaded());

        // The dashboard fails alone.
        answer(kDashboard, json{{"detail", "统计暂不可用"}}, 500);
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QVERIFY(loaded());
        // The detail field of the failed answer becomes the shown error.
        QCOMPARE(shownError(), QStringLiteral("统计暂不可用"));
        QCOMPARE(figureValues().at(0), QStringLiteral("12"));
        QCOMPARE(m_view->tileGrid()->packCount(), 1u);
        QCOMPARE(m_view->projectRows().size(), 1u);

        // The jurisdictions fail alone: the dashboard that came is not used either.
        answer(kDashboard, dashboard(99));
        answer(kJurisdictions, json{{"detail", "目录维护中"}}, 500);
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QVERIFY(loaded());
        QCOMPARE(shownError(), QStringLiteral("目录维护中"));
        QCOMPARE(figureValues().at(0), QStringLiteral("12"));
        QCOMPARE(m_view->projectRows().size(), 1u);
        saveScreenshot(m_view.get(), QStringLiteral("globallegal-failed-load"));

        // Refresh clears the message at once; the figures loaded before stay in place.
        HeldAnswer held(ScriptedResponse::json(dashboard(5)));
        // Holds the dashboard so the state right after the click can be seen.
        m_store->service().on("GET", kDashboard, held.handler());
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        // The message is cleared on the click itself, before any answer arrives.
        QCOMPARE(shownError(), QString());
        QVERIFY(m_view->isLoading());
        // Once figures have been loaded, a refresh keeps them visible instead of switching back to
        // placeholders.
        QVERIFY(!figuresRedacted());
        QCOMPARE(figureValues().at(0), QStringLiteral("12"));
        held.release();
        QVERIFY(loaded());
    }

    // Checks that a first load which fails shows only its error, and that the refresh after it
    // shows placeholders.
    void aFailedFirstLoadShowsItsErrorAloneAndRefreshShowsPlaceholders()
    {
        answerAll(dashboard(0), json::array({pack("SG", "L2", true)}), json::array());
        // Re-registering the dashboard replaces the answer set by answerAll, so only this read
        // fails.
        answer(kDashboard, json{{"detail", "统计暂不可用"}}, 500);
        show();
        QVERIFY(loaded());
        saveScreenshot(m_view.get(), QStringLiteral("globallegal-no-dashboard"));
        QCOMPARE(shownError(), QStringLiteral("统计暂不可用"));
        QCOMPARE(m_view->coverageNoticeLabel()->text(),
                 QStringLiteral("未发布或审核失效的辖区仅提供 L0 导航和人工升级，不输出确定性外国法结论。"));
        // Nothing was loaded: no "0" figures and no empty texts stand beside the error.
        QVERIFY(!m_view->figureGrid()->isVisible());
        QVERIFY(!m_view->jurisdictionsEmptyView()->titleLabel()->isVisible());
        QVERIFY(!m_view->projectsEmptyView()->titleLabel()->isVisible());
        QVERIFY(!m_view->tileGrid()->isVisible());

        // Holds the refresh's dashboard so the placeholders can be seen before it arrives.
        HeldAnswer held(ScriptedResponse::json(dashboard(1)));
        m_store->service().on("GET", kDashboard, held.handler());
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QCOMPARE(shownError(), QString());
        QVERIFY(m_view->figureGrid()->isVisible());
        // After a failed first load there are no figures to keep, so the refresh shows the grid
        // again as placeholders.
        QVERIFY(figuresRedacted());
        held.release();
        QVERIFY(loaded());
        QVERIFY(!figuresRedacted());
        QCOMPARE(figureValues().at(0), QStringLiteral("1"));
        // After a successful load the empty project list shows its empty state again.
        QVERIFY(m_view->projectsEmptyView()->titleLabel()->isVisible());
        QCOMPARE(m_view->tileGrid()->packCount(), 1u);
    }

    // Checks that a very long case name in the custody picker keeps every part of the page within
    // the window's width.
    void aLongCaseNameInTheCustodyPanelKeepsThePageInItsWindow()
    {
        brannoway::EnterpriseCase named;
        named.id = "case-long";
        // 3000 copies of one character, far wider than the window.
        named.caseName = QString(3000, QChar(0x6848)).toStdString();
        // Publishes the case into the store's cases slice, which the custody panel's picker lists.
        m_store->publish<brannoway::EnterpriseCasesSlice>(
            [&named](brannoway::EnterpriseCasesSlice &slice) { slice.cases = {named}; });
        answerAll(dashboard(1), json::array({pack("SG", "L2", true)}),
                  json::array({project("p-1", "新加坡子公司", "active", {"SG"})}));
        show();
        QVERIFY(loaded());
        auto *custody = m_view->custodySlot()->findChild<EnterprisePrivilegeCustodyView *>();
        // Checking the header expands the panel so the picker becomes visible.
        custody->header()->setChecked(true);
        QTRY_VERIFY(custody->casePicker()->isVisible());
        // Index 1 is the published case, as the 3000-character currentText below confirms.
        pick(custody->casePicker(), 1);
        saveScreenshot(m_view.get(), QStringLiteral("globallegal-long-case-name"));

        // The whole name stays the choice; only what is drawn is cut.
        QCOMPARE(custody->casePicker()->currentText().size(), 3000);
        const QScrollArea *page = m_view->findChild<QScrollArea *>();
        // A page widget no wider than its viewport means there is no horizontal scrolling.
        QVERIFY(page->widget()->width() <= page->viewport()->width());
        // Each ends before the page's right edge (the page scrolls down, never sideways).
        for (const QWidget *widget : std::vector<const QWidget *>{
                 custody->casePicker(), custody->createMatterButton(), m_view->coverageNoticeLabel(),
                 m_view->figureGrid(), m_view->projectRows().at(0)})
            QVERIFY2(widget->mapTo(m_view.get(), QPoint(widget->width(), 0)).x() <= m_view->width(),
                     widget->metaObject()->className());
    }

    // Checks the row text, and that opening a row fetches the project afresh instead of using the
    // list copy.
    void rowsShowTheirProjectAndOpenItFetchedAfresh()
    {
        answerAll(dashboard(3), json::array({pack("SG", "L2", true)}),
                  json::array({project("p-1", "<b>x</b>", "active", {"SG", "US-CA"}),
                               project("p-2", "无目标", "draft", json::array()),
                               project("p-3", "自定义", "archived", {"JP"})}));
        // The detail answer differs from the list row in title and status, so the sheet can prove
        // it shows the fetched copy.
        answer(kProjects + "/p-2", project("p-2", "无目标（最新）", "assessing", json::array()));
        // The third project's detail read fails.
        answer(kProjects + "/p-3", json{{"detail", "项目不可读"}}, 500);
        show();
        QVERIFY(loaded());
        const std::vector<EnterpriseGlobalProjectRow *> &rows = m_view->projectRows();
        QCOMPARE(rows.size(), 3u);
        QCOMPARE(rows[0]->titleLabel()->text(), QStringLiteral("<b>x</b>"));
        // Plain text format means a title holding markup is shown literally and not rendered.
        QCOMPARE(rows[0]->titleLabel()->textFormat(), Qt::PlainText);
        // Several targets are joined with " / ".
        QCOMPARE(rows[0]->subtitleLabel()->text(), QStringLiteral("OUT-2024-01 · SG / US-CA · 进行中"));
        // No targets leave an empty segment, hence the two spaces.
        QCOMPARE(rows[1]->subtitleLabel()->text(), QStringLiteral("OUT-2024-01 ·  · 草稿"));
        // "archived" has no label and is shown as the raw status.
        QCOMPARE(rows[2]->subtitleLabel()->text(), QStringLiteral("OUT-2024-01 · JP · archived"));
        QCOMPARE(rows[0]->openButton()->accessibleDescription(), QStringLiteral("打开项目范围与义务详情"));
        QVERIFY(rows[2]->isVisible());
        QTest::qWait(50); // the page lays out the rows from the event loop
        saveScreenshot(m_view.get(), QStringLiteral("globallegal-project-rows"));

        QTest::mouseClick(rows[1]->openButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->projectSheet() != nullptr);
        // The title comes from the fetched copy, not from the row's "无目标".
        QCOMPARE(m_view->projectSheet()->windowTitle(), QStringLiteral("无目标（最新）"));
        QCOMPARE(text(m_view->selectedProject()->status), QStringLiteral("assessing"));
        // Rejecting closes the sheet, and the selection is cleared with it.
        m_view->projectSheet()->reject();
        QTRY_VERIFY(m_view->projectSheet() == nullptr);
        QVERIFY(!m_view->selectedProject().has_value());

        // A failed open shows its message and opens nothing.
        QTest::mouseClick(rows[2]->openButton(), Qt::LeftButton);
        QTRY_COMPARE(shownError(), QStringLiteral("项目不可读"));
        QVERIFY(m_view->projectSheet() == nullptr);
        // A failed open is not retried: exactly one detail read.
        QCOMPARE(requestsTo(kProjects + "/p-3"), 1u);
    }

    // Checks that a local check and then a service refusal both leave the sheet open with
    // everything typed intact.
    void creationRefusedByACheckThenByTheServiceKeepsEverything()
    {
        answerAll(dashboard(1), json::array({pack("SG", "L2", true), pack("JP", "L2", true)}), json::array());
        // The service refuses with 422 and a detail, which the sheet must show as its error.
        m_store->service().on(
            "POST", kProjects,
            ScriptedResponse::json({{"detail", "项目编号已存在"}, {"code", "conflict"}}, 422));
        show();
        QVERIFY(loaded());
        QTest::mouseClick(m_view->createButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->createSheet() != nullptr);
        EnterpriseGlobalProjectCreateView *sheet = m_view->createSheet();
        QVERIFY(showActive(sheet));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("建立出海法律项目"));
        QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("创建并识别范围"));
        // The sheet opens at least 650 by 650.
        QVERIFY(sheet->width() >= 650 && sheet->height() >= 650);
        QStringList captions;
        for (const QLabel *label : sheet->form()->findChildren<QLabel *>())
            captions << label->text();
        // A caption lists the published packs, joined in catalogue order.
        QVERIFY(captions.contains(QStringLiteral("已发布：SG、JP")));
        // The project type combo starts on its first choice.
        QCOMPARE(qobject_cast<QComboBox *>(sheet->form()->input("projectType"))->currentText(),
                 QStringLiteral("软件/SaaS"));

        // The blanks and lower case are kept in the field, but the sent body trims and upper-cases
        // the number.
        typeText(sheet->form()->input("projectNo"), QStringLiteral(" sea-2026-001 "));
        typeText(sheet->form()->input("title"), QStringLiteral("新加坡上线"));
        // Only full-width separators, so no code is parsed and the local check refuses before any
        // POST.
        typeText(sheet->form()->input("jurisdictionCodes"), QStringLiteral("，；"));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("请填写项目编号、名称和至少一个目标辖区代码。"));
        QVERIFY(sheet->errorLine()->isVisible());
        QCOMPARE(requestsTo(kProjects, "POST"), 0u);
        saveScreenshot(sheet, QStringLiteral("globallegal-create-refused-by-check"));

        // Mixed full-width comma and semicolon separators in lower case are sent as SG, US-CA, JP
        // in typed order.
        typeText(sheet->form()->input("jurisdictionCodes"), QStringLiteral("sg，us-ca；JP"));
        typeText(sheet->form()->input("activities"), QStringLiteral("销售，招聘"));
        for (const char *key : {"industry", "product", "customerType"})
            typeText(sheet->form()->input(key), QStringLiteral("软件"));
        typeText(sheet->form()->input("fundingAndDataFlow"), QStringLiteral(" 香港控股 "));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // The service's detail replaces the check message, and confirm is enabled again for a
        // retry.
        QTRY_COMPARE(sheet->errorLine()->text(), QStringLiteral("项目编号已存在"));
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        // The same sheet stays open, and its inputs keep exactly what was typed, untrimmed.
        QVERIFY(m_view->createSheet() == sheet);
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("projectNo"))->text(),
                 QStringLiteral(" sea-2026-001 "));
        QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input("activities"))->toPlainText(),
                 QStringLiteral("销售，招聘"));
        json sent;
        // Keeps the body of the last POST recorded.
        for (const stand_in::RecordedRequest &request : m_store->service().requests()) {
            if (request.method == "POST")
                sent = request.json();
        }
        QCOMPARE(sent.at("project_no"), "SEA-2026-001");
        QCOMPARE(sent.at("target_jurisdictions"), json::array({"SG", "US-CA", "JP"}));
        // The funding field is trimmed and sent as questionnaire.data_flow.
        QCOMPARE(sent.at("questionnaire").at("data_flow"), "香港控股");
        // Fields left empty are left out of the body entirely, not sent empty.
        QVERIFY(!sent.contains("planned_launch_date"));
        QVERIFY(!sent.contains("matter_id"));
        saveScreenshot(sheet, QStringLiteral("globallegal-create-refused-by-service"));
    }

    // Checks that a created project is listed first, its detail opens, and only the figures are
    // read again.
    void aCreatedProjectComesFirstOpensAndReloadsTheFigures()
    {
        answerAll(dashboard(1), json::array(), json::array({project("p-1", "旧项目", "active", {"JP"})}));
        m_store->service().on("POST", kProjects,
                              ScriptedResponse::json(project("p-new", "新项目", "draft", {"SG"}), 201));
        answer(kProjects + "/p-new", project("p-new", "新项目（范围已识别）", "assessing", {"SG"}));
        show();
        QVERIFY(loaded());
        // Baseline count so the extra dashboard read after creation can be measured.
        const std::size_t dashboards = requestsTo(kDashboard);
        submitCreation();
        QTRY_VERIFY(m_view->projectSheet() != nullptr);
        QTRY_VERIFY(m_view->createSheet() == nullptr);
        QCOMPARE(m_view->projectSheet()->windowTitle(), QStringLiteral("新项目（范围已识别）"));
        QCOMPARE(m_view->projectRows().size(), 2u);
        // The new row comes from the POST answer and is placed before the existing project.
        QCOMPARE(m_view->projectRows()[0]->titleLabel()->text(), QStringLiteral("新项目"));
        // Creation reads the dashboard once more but reads neither the catalogue nor the project
        // list again.
        QTRY_COMPARE(requestsTo(kDashboard), dashboards + 1);
        QCOMPARE(requestsTo(kJurisdictions), 1u);
        QCOMPARE(requestsTo(kProjects), 1u);
        saveScreenshot(m_view->projectSheet(), QStringLiteral("globallegal-project-sheet"));
    }

    // Checks that confirming an obligation update reads the project again into the open sheet and
    // then the figures.
    void anObligationUpdateRedrawsTheOpenSheetThenTheFigures()
    {
        answerAll(dashboard(1), json::array(),
                  json::array({project("proj-1", "新加坡子公司", "active", {"SG"})}));
        answer(kProjects + "/proj-1", fixtures::kProject);
        show();
        QVERIFY(loaded());
        QTest::mouseClick(m_view->projectRows()[0]->openButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->projectSheet() != nullptr);
        EnterpriseGlobalProjectDetailView *sheet = m_view->projectSheet();
        QTRY_VERIFY(sheet->isVisible());

        // The obligation as the service returns it after the update: completed, version 5.
        const json done = stand_in::patched(fixtures::kObligation, {{"status", "completed"}, {"version", 5}});
        m_store->service().on("PATCH", kCentre + "obligations/ob-1/status", ScriptedResponse::json(done));
        // The next detail read returns the project with that obligation.
        answer(kProjects + "/proj-1",
               stand_in::patched(fixtures::kProject, {{"obligations", json::array({done})}}));
        answer(kDashboard, dashboard(2));
        QVERIFY(!sheet->updateButtons().empty());
        QTest::mouseClick(sheet->updateButtons()[0], Qt::LeftButton);
        QTRY_VERIFY(sheet->updateSheet() != nullptr && sheet->updateSheet()->isVisible());
        EnterpriseGlobalObligationUpdateView *update = sheet->updateSheet();
        pick(qobject_cast<QComboBox *>(update->form()->input(kObligationTargetStatus)), 4);
        // 64 characters, the length the evidence digest field takes.
        typeText(update->form()->input(kObligationEvidenceSHA), QString(64, QLatin1Char('a')));
        QTest::mouseClick(update->confirmButton(), Qt::LeftButton);

        // The page read the project again into the sheet it shows, and the figures, before the
        // update sheet closed.
        QTRY_VERIFY(sheet->updateSheet() == nullptr);
        QCOMPARE(m_view->projectSheet(), sheet);
        QCOMPARE(text(m_view->selectedProject()->obligations.at(0).status), QStringLiteral("completed"));
        QCOMPARE(text(sheet->project().obligations.at(0).status), QStringLiteral("completed"));
        // Two detail reads: one on opening and one after the update.
        QCOMPARE(requestsTo(kProjects + "/proj-1"), 2u);
        QCOMPARE(requestsTo(kDashboard), 2u);
        QCOMPARE(figureValues().first(), QStringLiteral("2"));
        saveScreenshot(sheet, QStringLiteral("globallegal-project-sheet-after-update"));
    }

    // Checks that a created project whose detail read fails stays listed, and the failure shows on
    // the page.
    void aCreatedProjectWhoseFetchFailsStaysListedWithTheMessage()
    {
        answerAll(dashboard(1), json::array(), json::array());
        m_store->service().on("POST", kProjects,
                              ScriptedResponse::json(project("p-new", "新项目", "draft", {"SG"}), 201));
        answer(kProjects + "/p-new", json{{"detail", "项目暂不可读"}}, 500);
        show();
        QVERIFY(loaded());
        submitCreation();
        QTRY_COMPARE(shownError(), QStringLiteral("项目暂不可读"));
        // The create sheet closes, but no detail sheet opens, and the row from the POST answer
        // remains.
        QVERIFY(m_view->createSheet() == nullptr);
        QVERIFY(m_view->projectSheet() == nullptr);
        QCOMPARE(m_view->projectRows().size(), 1u);
        QCOMPARE(m_view->projectRows()[0]->titleLabel()->text(), QStringLiteral("新项目"));
    }

    // Checks that a view destroyed mid-load leaves no late error behind for the next view.
    void leavingDuringALoadLeavesNothingForTheNextPage()
    {
        // A failure answer held until the first view is gone.
        HeldAnswer held(ScriptedResponse::json({{"detail", "迟到的失败"}}, 500));
        answerAll(dashboard(2), json::array(), json::array());
        m_store->service().on("GET", kDashboard, held.handler());
        show();
        QTRY_COMPARE(requestsTo(kDashboard), 1u);
        // The view is destroyed while its dashboard read is pending, then the late failure is
        // released.
        m_view.reset();
        held.release();
        // The next page's answer is held too, so that its load is still running when looked at.
        HeldAnswer next(ScriptedResponse::json(dashboard(2)));
        m_store->service().on("GET", kDashboard, next.handler());
        show();
        // The new view must show its own running load and none of the old failure text.
        QVERIFY(m_view->isLoading());
        QCOMPARE(shownError(), QString());
        next.release();
        QVERIFY(loaded());
        QCOMPARE(shownError(), QString());
        QCOMPARE(figureValues().at(0), QStringLiteral("2"));
    }
};

// Registers the fixture's private slots as the screen test cases.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalLegalViewTest)
#include "EnterpriseGlobalLegalViewTest.moc"
