/*
 * Drives the entity-diligence workbench screen through a real workspace store whose HTTP service
 * answers from scripted fixtures, and checks what the screen shows and which requests it sends.
 * Each test starts from initScreen, which signs in, scripts a register of two subjects and zeroes
 * the request log, so request counts start at the first opening. open builds the screen the way
 * the shell does, and openLoaded also waits for the first subject's detail to arrive. HeldAnswer
 * handlers keep a reply back until release, so a test can inspect loading and busy states before
 * letting the answer through.
 */
#include "Calderwick/diligence/EnterpriseEntityDiligenceWorkbenchView.h"
#include "Calderwick/diligence/EnterpriseEntityCard.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceCommandSheet.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceStore.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceTabBodies.h"
#include "Calderwick/diligence/EnterpriseEntityPill.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/shell/EnterpriseSectionScreens.h"
#include "tests/app/LayoutChecks.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/DiligenceAnswers.h"
#include "tests/support/StandInStore.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// Wide enough that the overview grid lays its cards out in more than one column.
constexpr QSize kScreenSize(1180, 760);

// Returns one record from the shared diligence fixtures, chosen by its id.
json workbenchViewFixtureSubject(const std::string &id)
{
    return stand_in::diligenceFixtureRecord("subjects", id);
}

/// The first subject with three current sources and two pending corrections.
json countedSubjects()
{
    // The patch sets the two counts that the ledger row pills and the overview cards later show;
    // subject-2 stays as the fixture has it.
    return json::array({stand_in::patched(workbenchViewFixtureSubject("subject-1"),
                                          {{"current_snapshot_count", 3}, {"pending_correction_count", 2}}),
                        workbenchViewFixtureSubject("subject-2")});
}

// Collects the text of every non-empty label that would be visible if the given widget were shown,
// searching all descendants and not just direct children.
QStringList workbenchViewLabelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        if (label->isVisibleTo(widget) && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

// Copies the pills found anywhere under the widget into a vector, in the order findChildren
// returns them.
std::vector<EnterpriseEntityPill *> pillsOf(const QWidget *widget)
{
    const auto found = widget->findChildren<EnterpriseEntityPill *>();
    return {found.begin(), found.end()};
}

} // namespace

/// The workbench on the real workspace store and the stand-in register.
class EnterpriseEntityDiligenceWorkbenchViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void anEmptyLedgerLoadsOnceAndEachOpeningHasItsOwnStore();
    void aFailedFirstLoadShowsItsErrorInTheLedger();
    void rowsShowTheirCountsAndTheHeaderItsSubject();
    void theRecordMenuAndRefreshFollowTheDetail();
    void theMessageLineShowsSuccessAndFailureApart();
    void aKeyboardMoveLoadsTheNewSubjectAndTheTabStays();
    void everyTabOfASubjectWithRecords();
    void cardActionsOpenTheirSheets();
    void aLongCorrectionGrowsItsCard();
    void aSheetThatSavesClosesAndTheTabStays();
    void everyEmptyTabShowsItsOwnState();
    void theTimelineBuildsItsRowsAsTheyScrollIntoView();

private:
    void initScreen() override;
    void cleanupScreen() override;
    /// Makes the workbench as the shell does and shows it.
    void open();
    /// Opens the workbench and waits until the first subject's detail is shown.
    void openLoaded();
    void selectTab(EnterpriseEntityDiligenceTab tab);
    void clickRow(int row);
    std::size_t listRequests() const;

    // Owns the screen the shell factory builds; resetting it destroys the workbench together with
    // the store that belongs to it.
    std::unique_ptr<QWidget> m_screen;
    // A non-owning cast of m_screen; it is valid only while m_screen holds the screen.
    EnterpriseEntityDiligenceWorkbenchView *m_view = nullptr;
};

// Clearing the log after sign-in and scripting means the counts that tests check cover only the
// traffic the workbench itself sends.
void EnterpriseEntityDiligenceWorkbenchViewTest::initScreen()
{
    QVERIFY(m_store->signIn());
    stand_in::scriptDiligenceRegister(m_store->service(), countedSubjects());
    m_store->service().clearRequests();
}

// The view pointer is dropped before the screen it points into is destroyed.
void EnterpriseEntityDiligenceWorkbenchViewTest::cleanupScreen()
{
    m_view = nullptr;
    m_screen.reset();
}

void EnterpriseEntityDiligenceWorkbenchViewTest::open()
{
    // The factory returns a raw pointer, and the unique_ptr takes ownership of it at once.
    m_screen.reset(makeSectionScreen(EnterpriseSection::EntityDiligence, m_store->model(), {}, nullptr));
    m_view = qobject_cast<EnterpriseEntityDiligenceWorkbenchView *>(m_screen.get());
    QVERIFY(m_view);
    m_view->resize(kScreenSize);
    QVERIFY(showActive(m_view));
}

void EnterpriseEntityDiligenceWorkbenchViewTest::openLoaded()
{
    open();
    // Both conditions are needed: the prompt goes away when a subject is chosen, but the detail
    // may still be loading at that point.
    QTRY_VERIFY(!m_view->showsSelectPrompt() && !m_view->store()->isLoading());
    QTRY_VERIFY(!m_view->store()->detail().events.empty());
}

void EnterpriseEntityDiligenceWorkbenchViewTest::selectTab(EnterpriseEntityDiligenceTab tab)
{
    // The tab's index in the tab bar is its position in kEnterpriseEntityDiligenceTabs, so the bar
    // is assumed to list the tabs in that same order.
    const auto index =
        std::find(kEnterpriseEntityDiligenceTabs.begin(), kEnterpriseEntityDiligenceTabs.end(), tab) -
        kEnterpriseEntityDiligenceTabs.begin();
    m_view->tabBar()->setCurrentIndex(static_cast<int>(index));
    // Confirms that changing the tab bar's index also updated the view's own idea of the current
    // tab.
    QCOMPARE(m_view->tab(), tab);
}

void EnterpriseEntityDiligenceWorkbenchViewTest::clickRow(int row)
{
    QListWidget *list = m_view->subjectList();
    // The click is sent to the viewport because the list's item area receives the mouse events,
    // and it lands at the centre of the row's visible rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QCOMPARE(list->currentRow(), row);
}

std::size_t EnterpriseEntityDiligenceWorkbenchViewTest::listRequests() const
{
    // Counts only GETs of the subject list, not the per-subject reads.
    return m_store->service().requestCount("GET", stand_in::kDiligenceSubjectsPath);
}

void EnterpriseEntityDiligenceWorkbenchViewTest::anEmptyLedgerLoadsOnceAndEachOpeningHasItsOwnStore()
{
    // The held empty answer keeps the first load pending, so the loading state can be checked
    // before the ledger turns empty.
    stand_in::HeldAnswer list(ScriptedResponse::json(json::array()));
    m_store->service().on("GET", stand_in::kDiligenceSubjectsPath, list.handler());
    open();
    QCOMPARE(m_view->ledgerBody(), SubjectLedgerBody::Loading);
    QCOMPARE(m_view->loadingLabel()->text(), QStringLiteral("正在读取主体…"));
    QVERIFY(m_view->showsSelectPrompt());
    QCOMPARE(m_view->selectPrompt()->titleLabel()->text(), QStringLiteral("选择主体"));
    // 290 is the expected starting width of the left pane that holds the ledger.
    QCOMPARE(m_view->splitter()->sizes().at(0), 290);
    QCOMPARE(m_view->createSubjectButton()->accessibleName(), QStringLiteral("创建主体"));
    saveScreenshot(m_view, QStringLiteral("diligence-workbench-loading"));

    // Releasing the reply finishes the load with no subjects, so the ledger switches to its empty
    // state while the select prompt stays up.
    list.release();
    QTRY_COMPARE(m_view->ledgerBody(), SubjectLedgerBody::Empty);
    QCOMPARE(m_view->emptyLedger()->titleLabel()->text(), QStringLiteral("暂无主体"));
    QCOMPARE(m_view->emptyLedger()->descriptionLabel()->text(), QStringLiteral("创建第一条人工主体登记。"));
    QVERIFY(m_view->showsSelectPrompt());
    // Showing the screen again with the ledger still empty loads nothing more.
    m_view->hide();
    // Hiding and showing again must not start a second list read; the count below stays at one.
    QVERIFY(showActive(m_view));
    QTRY_VERIFY(!m_view->store()->isLoading());
    QCOMPARE(listRequests(), std::size_t(1));
    saveScreenshot(m_view, QStringLiteral("diligence-workbench-empty-ledger"));

    // Leaving the section and coming back builds a new workbench on a new store.
    const QPointer<EnterpriseEntityDiligenceStore> firstStore = m_view->store();
    // Destroying the screen must also destroy its store, which the QPointer reports by turning
    // null.
    m_screen.reset();
    QVERIFY(firstStore.isNull());
    open();
    // The new screen has a new store, so it reads the list again: two reads in total so far.
    QTRY_COMPARE(listRequests(), std::size_t(2));
    QTRY_COMPARE(m_view->ledgerBody(), SubjectLedgerBody::Empty);

    // Leaving while the first load waits for its answer stops that load.
    stand_in::HeldAnswer unanswered(ScriptedResponse::json(json::array()));
    m_store->service().on("GET", stand_in::kDiligenceSubjectsPath, unanswered.handler());
    m_screen.reset();
    open();
    // This third read never receives an answer, so its task is still counted as running until the
    // screen goes away.
    QTRY_COMPARE(listRequests(), std::size_t(3));
    QCOMPARE(runningTaskCount(), std::size_t(1));
    m_screen.reset();
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
}

void EnterpriseEntityDiligenceWorkbenchViewTest::aFailedFirstLoadShowsItsErrorInTheLedger()
{
    // A 503 reply carrying a detail field; that detail text is what the ledger shows as its
    // empty-state description.
    m_store->service().on("GET", stand_in::kDiligenceSubjectsPath,
                          ScriptedResponse::json({{"detail", "主体台账暂不可读"}}, 503));
    open();
    QTRY_COMPARE(m_view->ledgerBody(), SubjectLedgerBody::Empty);
    QCOMPARE(m_view->emptyLedger()->descriptionLabel()->text(), QStringLiteral("主体台账暂不可读"));
    QVERIFY(m_view->showsSelectPrompt());
    saveScreenshot(m_view, QStringLiteral("diligence-workbench-failed-load"));
}

void EnterpriseEntityDiligenceWorkbenchViewTest::rowsShowTheirCountsAndTheHeaderItsSubject()
{
    openLoaded();
    QListWidget *list = m_view->subjectList();
    QCOMPARE(list->count(), 2);
    // The first row is selected automatically once the list loads.
    QCOMPARE(list->currentRow(), 0);

    const struct
    {
        QString accessibleName;
        QStringList pills;
        std::vector<QColor> colors;
    } expected[] = {
        {QStringLiteral("上海示例供应链有限公司，当前来源 3 条"),
         {QStringLiteral("来源 3"), QStringLiteral("待更正 2")},
         {EnterprisePalette::accent(), EnterprisePalette::warning()}},
        {QStringLiteral("北京示例律师事务所，当前来源 0 条"),
         {QStringLiteral("来源 0")},
         {EnterprisePalette::accent()}},
    };
    // Each row's item widget and its list item carry the same accessible text. Row 0 shows a
    // source pill and a pending-correction pill, while row 1 shows only the source pill.
    for (int row = 0; row < 2; ++row) {
        QWidget *widget = list->itemWidget(list->item(row));
        QCOMPARE(widget->accessibleName(), expected[row].accessibleName);
        QCOMPARE(list->item(row)->data(Qt::AccessibleTextRole).toString(), expected[row].accessibleName);
        QStringList texts;
        std::vector<QColor> colors;
        for (const EnterpriseEntityPill *pill : pillsOf(widget)) {
            texts << pill->text();
            colors.push_back(pill->color());
        }
        QCOMPARE(texts, expected[row].pills);
        // QColor has no QCOMPARE printer for vectors, so the colours are compared with == instead.
        QVERIFY(colors == expected[row].colors);
    }

    QCOMPARE(m_view->subjectTitle()->text(), QStringLiteral("上海示例供应链有限公司"));
    QCOMPARE(m_view->subjectLine()->text(), QStringLiteral("company · CN-SH · 9131****0001"));
    QCOMPARE(m_view->tabBar()->accessibleName(), QStringLiteral("主体资信栏目"));
    QCOMPARE(m_view->tabBar()->count(), 6);
    QCOMPARE(m_view->tabBar()->tabText(5), QStringLiteral("事件"));
    QVERIFY(!m_view->messageLine()->isVisible());
    // The first showing read the list once, then the selected subject and its five lists.
    QCOMPARE(listRequests(), std::size_t(1));
    QCOMPARE(m_store->service().requestCount(), std::size_t(7));
}

void EnterpriseEntityDiligenceWorkbenchViewTest::theRecordMenuAndRefreshFollowTheDetail()
{
    openLoaded();
    // subject-1: a valid authorization and a snapshot.
    QVERIFY(m_view->authorizationAction()->isEnabled());
    QVERIFY(m_view->snapshotAction()->isEnabled());
    QVERIFY(m_view->relationshipAction()->isEnabled());
    QVERIFY(m_view->correctionAction()->isEnabled());
    QVERIFY(m_view->refreshButton()->isEnabled());

    // Its authorization lapses: snapshots are no longer offered.
    m_store->service().on(
        "GET", stand_in::diligenceSubjectPath("subject-1", "authorizations"),
        ScriptedResponse::json(json::array({stand_in::patched(
            stand_in::diligenceFixture("authorizations").at(0), {{"is_currently_valid", false}})})));
    const std::string subjectPath = stand_in::diligenceSubjectPath("subject-1");
    stand_in::HeldAnswer subject(ScriptedResponse::json(countedSubjects().at(0)));
    m_store->service().on("GET", subjectPath, subject.handler());
    // The subject read is held, so refresh must stay disabled until the reload finishes.
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QVERIFY(!m_view->refreshButton()->isEnabled());
    subject.release();
    QTRY_VERIFY(m_view->refreshButton()->isEnabled());
    QVERIFY(m_view->authorizationAction()->isEnabled());
    // After the reload the authorization fixture is marked as not currently valid, so the snapshot
    // action is switched off while the other actions stay on.
    QVERIFY(!m_view->snapshotAction()->isEnabled());
    QVERIFY(m_view->relationshipAction()->isEnabled());

    // subject-2 has no snapshot either.
    clickRow(1);
    QTRY_COMPARE(m_view->subjectTitle()->text(), QStringLiteral("北京示例律师事务所"));
    // Waits for the store to finish loading subject-2, whose corrections list is empty.
    QTRY_VERIFY(m_view->store()->detail().corrections.empty() && !m_view->store()->isLoading());
    QVERIFY(m_view->authorizationAction()->isEnabled());
    QVERIFY(!m_view->snapshotAction()->isEnabled());
    QVERIFY(!m_view->relationshipAction()->isEnabled());
    QVERIFY(!m_view->correctionAction()->isEnabled());

    // While a write and its reload run, "刷新" waits for both.
    stand_in::HeldAnswer created(ScriptedResponse::json(workbenchViewFixtureSubject("subject-2")));
    m_store->service().on("POST", stand_in::kDiligenceSubjectsPath, created.handler());
    // createSubject returns true when the write starts. Refresh stays off through the write and
    // the reload after it, and comes back only when isSubmitting clears.
    QVERIFY(m_view->store()->createSubject(stand_in::diligenceCommands().subject));
    QVERIFY(!m_view->refreshButton()->isEnabled());
    created.release();
    QTRY_VERIFY(!m_view->store()->isSubmitting());
    QVERIFY(m_view->refreshButton()->isEnabled());
}

void EnterpriseEntityDiligenceWorkbenchViewTest::theMessageLineShowsSuccessAndFailureApart()
{
    openLoaded();
    m_store->service().on("POST", stand_in::kDiligenceSubjectsPath,
                          ScriptedResponse::json(workbenchViewFixtureSubject("subject-2")));
    stand_in::HeldAnswer subject(ScriptedResponse::json(countedSubjects().at(0)));
    m_store->service().on("GET", stand_in::diligenceSubjectPath("subject-1"), subject.handler());
    // The POST succeeds at once but the reload of subject-1 is held, so the success message can be
    // seen while that reload is still pending.
    QVERIFY(m_view->store()->createSubject(stand_in::diligenceCommands().subject));
    QTRY_VERIFY(m_view->messageLine()->isVisible());
    QCOMPARE(m_view->messageLabel()->text(), EnterpriseEntityDiligenceStore::kWriteAcceptedMessage);
    QCOMPARE(m_view->messageSymbol()->symbol(), std::string("checkmark.circle.fill"));
    QCOMPARE(m_view->messageSymbol()->color(), EnterprisePalette::seafoam());
    saveScreenshot(m_view, QStringLiteral("diligence-workbench-write-accepted"));
    // Letting the held reload finish hides the success message again.
    subject.release();
    QTRY_VERIFY(!m_view->messageLine()->isVisible());

    // Only the events list fails, and its detail text becomes the message, shown with the warning
    // symbol and colour so it looks different from success.
    m_store->service().on("GET", stand_in::diligenceSubjectPath("subject-1", "events"),
                          ScriptedResponse::json({{"detail", "审计事件暂不可读"}}, 503));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->messageLine()->isVisible());
    QCOMPARE(m_view->messageLabel()->text(), QStringLiteral("审计事件暂不可读"));
    QCOMPARE(m_view->messageSymbol()->symbol(), std::string("exclamationmark.triangle.fill"));
    QCOMPARE(m_view->messageSymbol()->color(), EnterprisePalette::ocean());
    // The failed load emptied the detail: the overview counts no valid authorization.
    saveScreenshot(m_view, QStringLiteral("diligence-workbench-load-failed"));
}

void EnterpriseEntityDiligenceWorkbenchViewTest::aKeyboardMoveLoadsTheNewSubjectAndTheTabStays()
{
    openLoaded();
    selectTab(EnterpriseEntityDiligenceTab::Events);
    QListWidget *list = m_view->subjectList();
    // The list needs focus so the Down key moves its current row.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    // The key press alone sets the store's selection to the next subject, with no click.
    QCOMPARE(m_view->store()->selectedSubjectID(), std::optional<std::string>("subject-2"));
    QTRY_VERIFY(m_view->store()->detail().events.empty() && !m_view->store()->isLoading());
    // subject-2's events are read exactly once, so one selection change loads once.
    QCOMPARE(m_store->service().requestCount("GET", stand_in::diligenceSubjectPath("subject-2", "events")),
             std::size_t(1));
    QCOMPARE(m_view->subjectTitle()->text(), QStringLiteral("北京示例律师事务所"));
    QCOMPARE(m_view->tab(), EnterpriseEntityDiligenceTab::Events);

    // A refresh and a write keep the tab, and the store's own selection starts no load.
    const std::size_t subjectReads =
        m_store->service().requestCount("GET", stand_in::diligenceSubjectPath("subject-2"));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_view->store()->isLoading());
    m_store->service().on("POST", stand_in::kDiligenceSubjectsPath,
                          ScriptedResponse::json(workbenchViewFixtureSubject("subject-2")));
    QVERIFY(m_view->store()->createSubject(stand_in::diligenceCommands().subject));
    QTRY_VERIFY(!m_view->store()->isSubmitting());
    QCOMPARE(m_view->tab(), EnterpriseEntityDiligenceTab::Events);
    QCOMPARE(m_view->tabBar()->currentIndex(), 5);
    // Two more reads of subject-2: one from the refresh and one from the reload that follows the
    // write.
    QCOMPARE(m_store->service().requestCount("GET", stand_in::diligenceSubjectPath("subject-2")),
             subjectReads + 2);
    // Pressing the row that is already selected reloads it.
    clickRow(1);
    QTRY_COMPARE(m_store->service().requestCount("GET", stand_in::diligenceSubjectPath("subject-2")),
                 subjectReads + 3);
    QTRY_VERIFY(!m_view->store()->isLoading());

    // A subject that vanishes from the list moves the selection, and the list follows.
    const std::string firstSubject = stand_in::diligenceSubjectPath("subject-1");
    const std::size_t firstReads = m_store->service().requestCount("GET", firstSubject);
    // The list now returns only subject-1, so after refresh the selected subject-2 is gone and the
    // selection falls back to the first row.
    m_store->service().on("GET", stand_in::kDiligenceSubjectsPath,
                          ScriptedResponse::json(json::array({countedSubjects().at(0)})));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QTRY_COMPARE(m_view->subjectTitle()->text(), QStringLiteral("上海示例供应链有限公司"));
    QCOMPARE(list->currentRow(), 0);
    QTRY_VERIFY(!m_view->store()->isLoading());
    // The fallback reads subject-1 exactly once, and the Events tab stays selected throughout.
    QCOMPARE(m_store->service().requestCount("GET", firstSubject), firstReads + 1);
    QCOMPARE(m_view->tab(), EnterpriseEntityDiligenceTab::Events);
}

void EnterpriseEntityDiligenceWorkbenchViewTest::everyTabOfASubjectWithRecords()
{
    openLoaded();
    QWidget *body = m_view->tabBody();
    // The overview body is a figure grid, and its card names carry the counts from countedSubjects
    // together with the fixture's one authorization and one relationship.
    auto *grid = qobject_cast<EnterpriseEntityFigureGrid *>(body);
    QVERIFY(grid);
    QStringList figures;
    for (const EnterpriseEntityCard *card : grid->cards())
        figures << card->accessibleName();
    QCOMPARE(figures, QStringList({QStringLiteral("查询授权 1"), QStringLiteral("当前来源 3"),
                                   QStringLiteral("主体关系 1"), QStringLiteral("待复核更正 2")}));
    QVERIFY(grid->columnCount() > 1);
    saveScreenshot(m_view, QStringLiteral("diligence-workbench-overview"));

    const struct
    {
        EnterpriseEntityDiligenceTab tab;
        QStringList texts;
    } tabs[] = {
        {EnterpriseEntityDiligenceTab::Authorizations,
         {QStringLiteral("counterparty_due_diligence"), QStringLiteral("active"),
          QStringLiteral("依据 contract_necessity · 到期 2026-09-01 · v1")}},
        {EnterpriseEntityDiligenceTab::Sources, {QStringLiteral("市场监管部门"), QStringLiteral("当前")}},
        {EnterpriseEntityDiligenceTab::Relationships,
         {QStringLiteral("北京示例律师事务所"), QStringLiteral("不适用持有比例"),
          QStringLiteral("人工记录，系统未推断")}},
        {EnterpriseEntityDiligenceTab::Corrections, {QStringLiteral("pending_review")}},
        {EnterpriseEntityDiligenceTab::Events,
         {QStringLiteral("事件摘要 0123456789ab…"), QStringLiteral("事件摘要 fedcba987654…")}},
    };
    // Each tab's visible labels and pill texts must include the expected strings, and no
    // empty-state view may appear, because subject-1 has records on every tab.
    for (const auto &[tab, texts] : tabs) {
        selectTab(tab);
        // The timeline builds its rows once it is laid out.
        QTRY_VERIFY(!workbenchViewLabelTexts(m_view->tabBody()).isEmpty());
        // Pill texts are added to the label texts because pills are searched for separately, not
        // through findChildren of QLabel.
        QStringList shown = workbenchViewLabelTexts(m_view->tabBody());
        for (const EnterpriseEntityPill *pill : pillsOf(m_view->tabBody()))
            shown << pill->text();
        for (const QString &text : texts)
            QVERIFY2(shown.contains(text), qPrintable(text + QStringLiteral(" in ") + shown.join(u'|')));
        QVERIFY(m_view->tabBody()->findChildren<EnterpriseContentUnavailableView *>().isEmpty());
        saveScreenshot(m_view,
                       QStringLiteral("diligence-workbench-tab-%1").arg(QString::fromUtf8(rawValue(tab))));
    }
}

void EnterpriseEntityDiligenceWorkbenchViewTest::cardActionsOpenTheirSheets()
{
    openLoaded();
    selectTab(EnterpriseEntityDiligenceTab::Corrections);
    // The review button is looked up by object name. Its menu's second action rejects the
    // correction, and the sheet id joins the verb with the correction id.
    auto *review = m_view->tabBody()->findChild<QPushButton *>(QStringLiteral("reviewCorrection"));
    QVERIFY(review);
    QVERIFY(review->menu());
    QCOMPARE(review->menu()->actions().at(1)->text(), QStringLiteral("驳回"));
    review->menu()->actions().at(1)->trigger();
    QVERIFY(m_view->activeSheet());
    QCOMPARE(m_view->activeSheet()->id(), std::string("resolve-reject-correction-1"));
    QVERIFY(m_view->commandSheet());
    QTRY_VERIFY(m_view->commandSheet()->isVisible());
    QCOMPARE(m_view->activeSheet()->title(), QStringLiteral("驳回更正"));

    // Closing the sheet writes nothing and leaves the review menu.
    m_view->commandSheet()->reject();
    QTRY_VERIFY(!m_view->activeSheet());
    for (const auto &request : m_store->service().requests())
        QCOMPARE(request.method, std::string("GET"));
    QVERIFY(m_view->tabBody()->findChild<QPushButton *>(QStringLiteral("reviewCorrection")));

    selectTab(EnterpriseEntityDiligenceTab::Authorizations);
    auto *revoke = m_view->tabBody()->findChild<QPushButton *>(QStringLiteral("revokeAuthorization"));
    QVERIFY(revoke);
    QTest::mouseClick(revoke, Qt::LeftButton);
    QCOMPARE(m_view->activeSheet()->id(), std::string("revoke-authorization-1"));
    // Another sheet replaces the open one.
    m_view->snapshotAction()->trigger();
    QCOMPARE(m_view->activeSheet()->id(), std::string("snapshot"));
    QTRY_VERIFY(m_view->commandSheet() && m_view->commandSheet()->isVisible());
    m_view->commandSheet()->reject();
    QTRY_VERIFY(!m_view->activeSheet());

    // A lapsed authorization and a decided correction offer no action.
    m_store->service().on(
        "GET", stand_in::diligenceSubjectPath("subject-1", "authorizations"),
        ScriptedResponse::json(json::array({stand_in::patched(
            stand_in::diligenceFixture("authorizations").at(0), {{"is_currently_valid", false}})})));
    // The status differs from pending_review only in letter case, and the test expects this to
    // count as decided: no review button is offered.
    m_store->service().on(
        "GET", stand_in::diligenceSubjectPath("subject-1", "corrections"),
        ScriptedResponse::json(json::array({stand_in::patched(stand_in::diligenceFixture("corrections").at(0),
                                                              {{"status", "Pending_Review"}})})));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_view->store()->isLoading());
    QVERIFY(!m_view->tabBody()->findChild<QPushButton *>(QStringLiteral("revokeAuthorization")));
    // The Authorizations tab is still current after the refresh, and its lapsed authorization
    // shows one pill and no revoke button.
    QVERIFY(pillsOf(m_view->tabBody()).size() == 1);
    selectTab(EnterpriseEntityDiligenceTab::Corrections);
    QVERIFY(!m_view->tabBody()->findChild<QPushButton *>(QStringLiteral("reviewCorrection")));
    selectTab(EnterpriseEntityDiligenceTab::Overview);
    auto *grid = qobject_cast<EnterpriseEntityFigureGrid *>(m_view->tabBody());
    QVERIFY(grid);
    // The first overview card counts currently valid authorizations, and here it falls to zero.
    QCOMPARE(grid->cards().front()->accessibleName(), QStringLiteral("查询授权 0"));
}

void EnterpriseEntityDiligenceWorkbenchViewTest::aSheetThatSavesClosesAndTheTabStays()
{
    openLoaded();
    selectTab(EnterpriseEntityDiligenceTab::Corrections);
    // The resolve endpoint answers with the correction marked accepted at version 2.
    const std::string resolvePath =
        stand_in::diligenceSubjectPath("subject-1") + "/corrections/correction-1/resolve";
    m_store->service().on(
        "POST", resolvePath,
        ScriptedResponse::json(stand_in::patched(stand_in::diligenceFixture("corrections").at(0),
                                                 {{"status", "accepted"}, {"version", 2}})));
    auto *review = m_view->tabBody()->findChild<QPushButton *>(QStringLiteral("reviewCorrection"));
    QVERIFY(review);
    // The first menu action accepts the correction, so the sheet id reads resolve-accept.
    review->menu()->actions().at(0)->trigger();
    QCOMPARE(m_view->activeSheet()->id(), std::string("resolve-accept-correction-1"));
    // A QPointer is kept so the test can see when the sheet is deleted after a successful save.
    const QPointer<EnterpriseEntityDiligenceCommandSheet> sheet = m_view->commandSheet();
    QTRY_VERIFY(sheet->isVisible());
    saveScreenshot(sheet, QStringLiteral("diligence-workbench-resolve-sheet"));

    auto *note = qobject_cast<QLineEdit *>(sheet->row(QStringLiteral("复核说明")));
    auto *evidence = qobject_cast<QLineEdit *>(sheet->row(QStringLiteral("复核证据 SHA-256")));
    QVERIFY(note && evidence);
    note->setText(QStringLiteral("已与登记机关核实"));
    // A 64-character value fills the SHA-256 field, and the confirm toggle must be checked before
    // the submit button turns on.
    evidence->setText(QString(64, u'2'));
    sheet->confirmToggle()->setChecked(true);
    QVERIFY(sheet->submitButton()->isEnabled());
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);

    // A successful save deletes the sheet and clears both the view's active sheet and its command
    // sheet.
    QTRY_VERIFY(sheet.isNull());
    QVERIFY(!m_view->activeSheet());
    QVERIFY(!m_view->commandSheet());
    // Exactly one resolve POST is sent, and the Corrections tab stays selected afterwards.
    QCOMPARE(m_store->service().requestCount("POST", resolvePath), std::size_t(1));
    QCOMPARE(m_view->tab(), EnterpriseEntityDiligenceTab::Corrections);
}

void EnterpriseEntityDiligenceWorkbenchViewTest::everyEmptyTabShowsItsOwnState()
{
    openLoaded();
    // subject-2 has no records, so every list tab falls back to its empty state.
    clickRow(1);
    QTRY_VERIFY(m_view->store()->detail().events.empty() && !m_view->store()->isLoading());
    for (EnterpriseEntityDiligenceTab tab : kEnterpriseEntityDiligenceTabs) {
        // Overview is skipped because it shows count cards rather than an empty-state view.
        if (tab == EnterpriseEntityDiligenceTab::Overview)
            continue;
        selectTab(tab);
        const auto states = m_view->tabBody()->findChildren<EnterpriseContentUnavailableView *>();
        // Exactly one empty-state view per tab, with the title and symbol that diligenceEmptyList
        // gives for that tab.
        QCOMPARE(states.size(), qsizetype(1));
        QCOMPARE(states.front()->titleLabel()->text(), diligenceEmptyList(tab)->title);
        QCOMPARE(states.front()->symbolView()->symbol(), diligenceEmptyList(tab)->symbol);
        QVERIFY(m_view->tabBody()->findChildren<EnterpriseEntityCard *>().isEmpty());
        saveScreenshot(m_view,
                       QStringLiteral("diligence-workbench-empty-%1").arg(QString::fromUtf8(rawValue(tab))));
    }
    // None of the symbol names used along the way failed to resolve.
    QVERIFY(EnterpriseSymbols::unresolvedNames().empty());
}

void EnterpriseEntityDiligenceWorkbenchViewTest::theTimelineBuildsItsRowsAsTheyScrollIntoView()
{
    // 2000 events with increasing sequence numbers starting at 1, all with the same action and
    // digest, enough to show that rows are built only when needed.
    std::vector<brannoway::EnterpriseEntityDiligenceEvent> events(2000);
    for (std::size_t index = 0; index < events.size(); ++index) {
        events[index].sequence = static_cast<std::int64_t>(index + 1);
        events[index].action = "snapshot_created";
        events[index].eventSHA256 = std::string(64, 'a');
    }
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    scroll.resize(500, 400);
    // The timeline is built directly inside a 500×400 scroll area, without the workbench, so only
    // its lazy row building is being tested.
    auto *timeline = new EnterpriseEntityEventTimeline(events, &scroll);
    scroll.setWidget(timeline);
    QVERIFY(showActive(&scroll));
    QTRY_VERIFY(timeline->builtRowCount() > 0);
    // At this height fewer than 20 rows are built, and the last row is not built yet.
    QVERIFY(timeline->builtRowCount() < 20);
    QVERIFY(timeline->row(0));
    QVERIFY(!timeline->row(events.size() - 1));

    // Jumping to the bottom builds the last row, yet fewer than 40 rows exist in total, so the
    // rows skipped over in between are not built.
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    QTRY_VERIFY(timeline->row(events.size() - 1));
    QVERIFY(timeline->builtRowCount() < 40);
    // The accessible name starts with the sequence number, marked with #, followed by the action.
    QCOMPARE(timeline->row(events.size() - 1)->accessibleName().left(13), QStringLiteral("#2000 · snaps"));
}

CALDERWICK_SCREEN_TEST(EnterpriseEntityDiligenceWorkbenchViewTest)
void EnterpriseEntityDiligenceWorkbenchViewTest::aLongCorrectionGrowsItsCard()
{
    QString statement;
    // 24 repeats of one sentence make a statement long enough to wrap over many lines.
    for (int i = 0; i < 24; ++i)
        statement += QStringLiteral("登记地址已于二月变更，旧址材料不再有效。");
    const json correction = stand_in::diligenceFixture("corrections").at(0);
    // This is scripted before openLoaded, so the first load already returns the long pending
    // correction followed by an accepted one.
    m_store->service().on(
        "GET", stand_in::diligenceSubjectPath("subject-1", "corrections"),
        ScriptedResponse::json(
            json::array({stand_in::patched(correction, {{"statement", statement.toStdString()}}),
                         stand_in::patched(correction, {{"id", "correction-0"}, {"status", "accepted"}})})));
    openLoaded();
    selectTab(EnterpriseEntityDiligenceTab::Corrections);
    // Returning to the event loop once lets the new tab body finish its layout before the geometry
    // is measured.
    QTest::qWait(0);

    const auto cards = m_view->tabBody()->findChildren<EnterpriseEntityCard *>();
    QCOMPARE(cards.size(), qsizetype(2));
    // Each card is as tall as its text; the older correction stands below the long one.
    QVERIFY(!cards.at(0)->geometry().intersects(cards.at(1)->geometry()));
    QCOMPARE(misplacedWidgets(m_view->tabBody()), QStringList());
    for (const EnterpriseEntityCard *card : cards)
        QVERIFY(card->height() >= card->heightForWidth(card->width()));
    saveScreenshot(m_view, QStringLiteral("diligence-workbench-long-correction"));
}

#include "EnterpriseEntityDiligenceWorkbenchViewTest.moc"
