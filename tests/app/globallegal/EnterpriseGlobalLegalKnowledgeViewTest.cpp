/*
 * Drives the legal knowledge register view against a scripted HTTP service and checks what it asks
 * for, draws and sends. Each test scripts answers per method and path, builds the view through
 * `show` or `showInSheet`, waits for `loaded`, then clicks buttons and compares the requests
 * recorded since the last `clearRequests` with the expected paths and bodies. `HeldAnswer` keeps a
 * reply back until `release`, which lets a test reload or click while a write or event read is
 * still open. A fixed clock makes the dates the forms fill repeatable, and `cleanupScreen` takes
 * the view back out of the sheet's scroll area before either is destroyed.
 */
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetScroll.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "tests/app/LayoutChecks.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/LegalKnowledgeTestRecords.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace lk = calderwick::legalknowledgetest;
using nlohmann::json;
using stand_in::HeldAnswer;
using stand_in::ScriptedResponse;

namespace {

// Company-wide lists and events live under this prefix; project lists live under `kProjectPath`,
// with the project id `P` that `show` and `showInSheet` pass to the view.
const std::string kKnowledge = stand_in::kAPI + "/company/global-legal/legal-knowledge/";
// Three of the seven lists and the candidate create endpoint hang off this project path.
const std::string kProjectPath = stand_in::kAPI + "/company/global-legal/projects/P/";
/// The seven lists in the order a load reads them.
const std::vector<std::string> kKnowledgeLists{
    kKnowledge + "sources",
    kKnowledge + "regulatory-changes",
    kKnowledge + "subscriptions",
    kProjectPath + "regulatory-change-impact-candidates",
    kProjectPath + "legal-knowledge-reports",
    kKnowledge + "training-courses",
    kProjectPath + "legal-training-records",
};
// One endpoint serves the events of every record kind; the record is chosen by the `resource_type`
// and `resource_id` query parameters.
const std::string kKnowledgeEvents = kKnowledge + "events";

// A fixed instant at 23:00 UTC on one day. The report form's period start takes this day, and the
// training form's due time is seven days later at the same hour.
std::chrono::system_clock::time_point knowledgeClock()
{
    return std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1)) +
           std::chrono::hours(23);
}

} // namespace

/// The legal knowledge register on the real store and the stand-in service.
class EnterpriseGlobalLegalKnowledgeViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    // QtTest runs private slots as test cases in the order they are declared here.
    void withoutReadPermissionNothingIsAskedFor();
    void aLoadReadsTheSevenListsInOrderAndStopsAtTheFirstFailure();
    void theToolbarAndTheImpactCandidate();
    void rowWritesReloadAndEventsKeepTheNewestAnswer();
    void aRowWriteIsLockedUntilItsAnswer();
    void aCreatedCandidateIsNamedOnceItsAnswerIsIn();
    void theOutcomeOfACreateIsBroughtIntoSightInTheSheet();
    void theFormsRefuseSendAndKeepTheirSheetOnAFailure();

private:
    // Each test needs a signed-in store before it scripts answers; a failed sign-in fails the test
    // at once.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // The order matters: the view is taken back from the scroll area first, so destroying the area
    // cannot delete it. Then `m_view` is the only owner when it is reset, before the sheet.
    void cleanupScreen() override
    {
        // The sheet's scroll area holds the view without owning it.
        if (m_sheet)
            (void)m_sheet->takeWidget();
        m_view.reset();
        m_sheet.reset();
    }

    /// Answers the seven lists: `lists[i]` for the i-th, empty where none is given.
    void answerLists(const std::vector<json> &lists)
    {
        // A later call with the same path replaces the earlier answer, so a test can change the
        // lists between loads. Indexes past `lists` get an empty array, so `answerLists({})` gives
        // seven empty lists.
        for (std::size_t index = 0; index < kKnowledgeLists.size(); ++index) {
            // For example, `{sources}` alone answers the first list and the other six with `[]`.
            const json answer = index < lists.size() ? lists[index] : json::array();
            m_store->service().on("GET", kKnowledgeLists[index], ScriptedResponse::json(answer));
        }
    }

    /// One record of each list, the second change and subscription after the first.
    std::vector<json> everyList() const
    {
        // Two changes and two subscriptions let the tests tell rows apart. The second subscription
        // is paused, so its row write reads differently from the first row's.
        return {json::array({lk::kSource}),
                json::array({lk::kChange, lk::with(lk::kChange, {{"id", "chg-5"}, {"title", "第二项变化"}})}),
                json::array({lk::kSubscription,
                             lk::with(lk::kSubscription, {{"id", "sub-3"}, {"status", "paused"}})}),
                json::array({lk::kCandidate}),
                json::array({lk::kReport}),
                json::array({lk::kCourse}),
                json::array({lk::kTrainingRecord})};
    }

    // Requests are cleared before the view is built, so the first load's GETs are the only ones
    // recorded. Calling `show` again replaces the previous view, and its rows and buttons with it.
    void show(bool canRead, bool canWrite)
    {
        // Tests that compare `getsSent()` with `kKnowledgeLists` rely on this clear.
        m_store->service().clearRequests();
        m_view = std::make_unique<EnterpriseGlobalLegalKnowledgeView>(
            "P", canRead, canWrite, enterpriseGlobalLegalKnowledgeActions(*m_store->model()));
        // The clock is set before the view is shown, so any date it fills comes from the fixed
        // instant and not from the machine's time.
        m_view->setClock(&knowledgeClock);
        m_view->resize(900, 900);
        QVERIFY(showActive(m_view.get()));
    }

    /// The view as the project sheet holds it, in its scroll area at the sheet's smallest size.
    void showInSheet()
    {
        // Same setup as `show`, with read and write both allowed. The view is placed inside the
        // project sheet's scroll area so that visibility is judged against the area's viewport.
        m_store->service().clearRequests();
        m_view = std::make_unique<EnterpriseGlobalLegalKnowledgeView>(
            "P", true, true, enterpriseGlobalLegalKnowledgeActions(*m_store->model()));
        m_view->setClock(&knowledgeClock);
        // `m_sheet` takes the scroll area; `cleanupScreen` relies on `takeWidget` to keep the area
        // from destroying `m_view`.
        m_sheet.reset(makeProjectSheetScroll(m_view.get(), nullptr));
        // At 760 by 650 the opened groups are taller than the viewport, so lines below the rows
        // start out of sight.
        m_sheet->resize(760, 650);
        QVERIFY(showActive(m_sheet.get()));
    }

    // Returns false when the view is still loading after 20 seconds, which makes the calling
    // `QVERIFY` fail.
    bool loaded() const
    {
        // Seven reads one after another, each redrawing its rows: slow under the sanitizers.
        return QTest::qWaitFor([this] { return !m_view->isLoading(); }, 20000);
    }

    // Opens the three groups without closing any: a header already checked is left alone, so
    // calling this twice keeps them open. Row widgets inside closed groups are not visible.
    void openGroups()
    {
        for (std::size_t group = 0; group < 3; ++group) {
            // A click toggles the header, so checking its state first is what keeps this from
            // closing an open group.
            if (!m_view->groupHeader(group)->isChecked())
                QTest::mouseClick(m_view->groupHeader(group), Qt::LeftButton);
        }
    }

    /// The paths of the GET requests since the last clear, in order.
    std::vector<std::string> getsSent() const
    {
        // Writes and other methods are left out, so a PATCH or POST followed by a reload gives
        // exactly the seven list paths.
        std::vector<std::string> paths;
        for (const auto &request : m_store->service().requests()) {
            if (request.method == "GET")
                paths.push_back(request.path);
        }
        return paths;
    }

    std::size_t sent(const std::string &method, const std::string &path) const
    {
        // Counts every request recorded for the method and path since the last clear.
        return m_store->service().requestCount(method, path);
    }

    /// The visible line that reports a created candidate, empty when none shows.
    QString shownResult() const
    {
        // The result line is found by its prefix among visible labels, so a hidden or cleared line
        // gives an empty string.
        for (const QLabel *label : m_view->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text().startsWith(QStringLiteral("已创建影响候选")))
                return label->text();
        }
        return QString();
    }

    QString shownError() const
    {
        // A hidden error line counts as no error, even if it still holds old text.
        return m_view->errorLine()->isVisible() ? m_view->errorLine()->text() : QString();
    }

    // Returns the sheet the button opened, or null when the click opened none. The sheet is shown
    // active so that later typing reaches its fields.
    F17FormSheet *openSheet(QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // The view exposes at most one open form sheet at a time; the tests later wait for this to
        // become null when a send succeeds or the form is cancelled.
        F17FormSheet *sheet = m_view->sheetView();
        if (sheet != nullptr)
            showActive(sheet);
        return sheet;
    }

    // Looks the field up by its form key and types into it as a user would. The earlier text is
    // cleared first, so the field ends up holding exactly `text`.
    void type(F17FormSheet *sheet, const std::string &key, const std::string &text)
    {
        auto *field = qobject_cast<QLineEdit *>(sheet->formView()->input(key));
        QVERIFY(field != nullptr);
        field->clear();
        typeText(field, QString::fromStdString(text));
    }

    // Owned by the test; `cleanupScreen` resets it before `m_sheet`.
    std::unique_ptr<EnterpriseGlobalLegalKnowledgeView> m_view;
    // Holds the view only for the in-sheet test and is null otherwise, which is why
    // `cleanupScreen` checks it.
    std::unique_ptr<QScrollArea> m_sheet;
};

// A view without read permission must send no request at all, show the no-read panel instead of a
// spinner, and hide the subscription button, even though write is allowed and every list has an
// answer.
void EnterpriseGlobalLegalKnowledgeViewTest::withoutReadPermissionNothingIsAskedFor()
{
    answerLists(everyList());
    show(false, true);
    // Waiting gives any load the view might start time to reach the service before the count is
    // checked.
    QTest::qWait(100);
    QCOMPARE(m_store->service().requestCount(), 0u);
    QVERIFY(m_view->noteLabel()->isVisible());
    QVERIFY(m_view->noReadPanel()->isVisible());
    QCOMPARE(m_view->noReadPanel()->titleLabel()->text(), QStringLiteral("无 F17 读取权限"));
    QVERIFY(!m_view->spinner()->isVisible());
    QVERIFY(!m_view->subscriptionButton()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("legalknowledge-no-read"));
}

// First an empty load records the seven GETs and their paging query. Then a full load checks the
// figures, the 20-row cap and the alarms. Last, a load whose third list fails checks what is kept.
void EnterpriseGlobalLegalKnowledgeViewTest::aLoadReadsTheSevenListsInOrderAndStopsAtTheFirstFailure()
{
    answerLists({});
    show(true, true);
    QVERIFY(loaded());
    QCOMPARE(getsSent(), kKnowledgeLists);
    for (const auto &request : m_store->service().requests())
        QCOMPARE(request.rawQuery, std::string("limit=200&offset=0"));
    openGroups();
    saveScreenshot(m_view.get(), QStringLiteral("legalknowledge-empty"));

    std::vector<json> lists = everyList();
    json changes = json::array();
    // 25 changes are more than the register draws: the figure counts all 25, but only 20 rows are
    // built.
    for (int index = 0; index < 25; ++index)
        changes.push_back(lk::with(lk::kChange, {{"id", "chg-" + std::to_string(index)}}));
    lists[1] = changes;
    // Each flag set here is expected to give the first row of its list an alarm, while the second
    // subscription keeps its default and gets none.
    lists[2][0]["customer_notification_sent"] = true;
    lists[3][0]["remediation_obligation_effective"] = true;
    lists[4][0]["report_approved"] = true;
    lists[6][0]["quiz_passed_confirmed"] = true;
    answerLists(lists);
    // The view is reused here; only the scripted answers have changed since the first load.
    m_view->load();
    QVERIFY(loaded());
    QCOMPARE(m_view->figureLabels()[1]->text(), QStringLiteral("变化 25"));
    QCOMPARE(m_view->figureLabels()[4]->text(), QStringLiteral("培训 1"));
    QCOMPARE(m_view->changeRows().size(), 20u);
    QVERIFY(m_view->subscriptionRows()[0].alarm != nullptr);
    QVERIFY(m_view->subscriptionRows()[1].alarm == nullptr);
    QVERIFY(m_view->candidateRows()[0].alarm != nullptr);
    QVERIFY(m_view->reportRows()[0].alarm != nullptr);
    QVERIFY(m_view->trainingRows()[0].alarm != nullptr);
    QVERIFY(m_view->trainingRows()[0].alarm->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("legalknowledge-rows-with-alarms"));
    // The groups opened after the empty load stayed open through the reload, so one click on each
    // header closes it and hides the training row.
    for (std::size_t group = 0; group < 3; ++group)
        QTest::mouseClick(m_view->groupHeader(group), Qt::LeftButton);
    QVERIFY(!m_view->trainingRows()[0].widget->isVisible());

    // Subscriptions fail: sources and changes are new, the rest as they were.
    std::vector<json> next = everyList();
    // Sources and changes get new answers, and the candidate list would now be empty. Because the
    // load stops at subscriptions, the candidates still hold the one record from the previous
    // load.
    next[0] = json::array({lk::kSource, lk::with(lk::kSource, {{"id", "src-2"}})});
    next[1] = json::array({lk::kChange});
    next[3] = json::array();
    answerLists(next);
    m_store->service().on("GET", kKnowledgeLists[2],
                          ScriptedResponse::json({{"detail", "订阅暂不可用"}}, 500));
    // Cleared after scripting, so only this load's GETs are counted.
    m_store->service().clearRequests();
    m_view->load();
    QVERIFY(loaded());
    // Sources, changes and the failing subscriptions: the four lists after it are not requested.
    QCOMPARE(getsSent().size(), 3u);
    QCOMPARE(m_view->lists().sources.size(), 2u);
    QCOMPARE(m_view->lists().changes.size(), 1u);
    // The flag was set on the previous load's subscription; it is still there because the failed
    // read did not replace that list.
    QVERIFY(m_view->lists().subscriptions.at(0).customerNotificationSent);
    QCOMPARE(m_view->lists().candidates.size(), 1u);
    QCOMPARE(shownError(), QStringLiteral("订阅暂不可用"));
    QVERIFY(!m_view->spinner()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("legalknowledge-failed-load"));
}

// With read only, all four toolbar buttons are disabled. With write, a refused create shows the
// error and does not reload. A successful create locks the button, reloads all seven lists and
// sends the project as the affected object.
void EnterpriseGlobalLegalKnowledgeViewTest::theToolbarAndTheImpactCandidate()
{
    answerLists(everyList());
    show(true, false);
    QVERIFY(loaded());
    for (QPushButton *button : {m_view->subscriptionButton(), m_view->candidateButton(),
                                m_view->reportButton(), m_view->trainingButton()})
        QVERIFY(!button->isEnabled());

    // Builds a fresh view with write allowed; the read-only view built above is destroyed.
    show(true, true);
    QVERIFY(loaded());
    const std::string create = kProjectPath + "regulatory-change-impact-candidates";
    m_store->service().on("POST", create, ScriptedResponse::json({{"detail", "候选已存在"}}, 500));
    m_store->service().clearRequests();
    QTest::mouseClick(m_view->candidateButton(), Qt::LeftButton);
    QTRY_COMPARE(shownError(), QStringLiteral("候选已存在"));
    // A refused create leaves the lists as they are.
    QCOMPARE(getsSent().size(), 0u);

    m_store->service().on("POST", create, ScriptedResponse::json(lk::kCandidate));
    m_store->service().clearRequests();
    QTest::mouseClick(m_view->candidateButton(), Qt::LeftButton);
    // Checked straight after the click, while the create is still open.
    QVERIFY(!m_view->candidateButton()->isEnabled());
    QTRY_COMPARE(getsSent(), kKnowledgeLists);
    QVERIFY(loaded());
    // After the clear, the first recorded request is the POST, because the reload starts only
    // after its answer.
    QCOMPARE(m_store->service().requests().front().json(), json({{"regulatory_change_id", "chg-4"},
                                                                 {"subscription_id", "sub-2"},
                                                                 {"affected_object_type", "project"},
                                                                 {"affected_object_id", "P"}}));
    QCOMPARE(shownError(), QString());
}

// Row writes: the subscription toggle sends the new status and reloads, while a refused
// remediation shows its error without reloading. Events: a failed read keeps the lines already
// shown, and a slow answer that comes back after a newer one is dropped.
void EnterpriseGlobalLegalKnowledgeViewTest::rowWritesReloadAndEventsKeepTheNewestAnswer()
{
    std::vector<json> lists = everyList();
    // The extra candidate already has a remediation obligation, so its row gets no write button.
    lists[3].push_back(lk::with(lk::kCandidate, {{"id", "cand-8"}, {"remediation_obligation_id", "obl-1"}}));
    answerLists(lists);
    show(true, true);
    QVERIFY(loaded());
    openGroups();
    // The label follows the subscription's status: the active first one offers to pause, and the
    // paused second one offers to enable.
    QCOMPARE(m_view->subscriptionRows()[0].write->text(), QStringLiteral("暂停"));
    QCOMPARE(m_view->subscriptionRows()[1].write->text(), QStringLiteral("启用"));
    QVERIFY(m_view->candidateRows()[0].write != nullptr);
    QVERIFY(m_view->candidateRows()[1].write == nullptr);

    const std::string update = kKnowledge + "subscriptions/sub-2";
    m_store->service().on("PATCH", update, ScriptedResponse::json(lk::kSubscription));
    m_store->service().clearRequests();
    QTest::mouseClick(m_view->subscriptionRows()[0].write, Qt::LeftButton);
    QTRY_COMPARE(getsSent(), kKnowledgeLists);
    // The toggle sends the record's version as `expected_version` together with its code lists and
    // the opposite status.
    QCOMPARE(m_store->service().requests().front().json(), json({{"expected_version", 5},
                                                                 {"jurisdiction_codes", {"SG", "MY"}},
                                                                 {"topic_codes", json::array()},
                                                                 {"industry_codes", {"GENERAL"}},
                                                                 {"status", "paused"}}));
    QVERIFY(loaded());

    const std::string remediation =
        stand_in::kAPI +
        "/company/global-legal/regulatory-change-impact-candidates/cand-7/remediation-obligation";
    // A 409 stands for a version clash; its detail text is expected on the error line.
    m_store->service().on("POST", remediation, ScriptedResponse::json({{"detail", "版本已变化"}}, 409));
    m_store->service().clearRequests();
    QTest::mouseClick(m_view->candidateRows()[0].write, Qt::LeftButton);
    QTRY_COMPARE(shownError(), QStringLiteral("版本已变化"));
    QCOMPARE(m_store->service().requests().front().json(),
             json({{"expected_version", 2}, {"criticality_candidate", "key"}}));
    // A failed row write does not reload the lists.
    QCOMPARE(getsSent().size(), 0u);

    // Events: the training record's, then a failure that keeps them, then two held loads.
    m_store->service().on("GET", kKnowledgeEvents, ScriptedResponse::json(json::array({lk::kEvent})));
    m_store->service().clearRequests();
    QTest::mouseClick(m_view->trainingRows()[0].events, Qt::LeftButton);
    QTRY_COMPARE(m_view->eventLines().size(), 1u);
    // The query names the record whose row was clicked and pages the same way the lists do.
    QCOMPARE(m_store->service().lastRequest().rawQuery,
             std::string("resource_type=training_record&resource_id=trn-5&limit=200&offset=0"));
    m_store->service().on("GET", kKnowledgeEvents, ScriptedResponse::json({{"detail", "事件暂不可用"}}, 500));
    QTest::mouseClick(m_view->subscriptionRows()[0].events, Qt::LeftButton);
    QTRY_COMPARE(shownError(), QStringLiteral("事件暂不可用"));
    // The failed read leaves the one event from the training record in place.
    QCOMPARE(m_view->events().size(), 1u);
    m_view->load();
    QVERIFY(loaded());
    // Reloading the lists does not clear the events that are shown.
    QCOMPARE(m_view->events().size(), 1u);

    HeldAnswer first(ScriptedResponse::json(json::array({lk::kEvent, lk::kEvent})));
    m_store->service().on("GET", kKnowledgeEvents, first.handler());
    QTest::mouseClick(m_view->subscriptionRows()[0].events, Qt::LeftButton);
    // Three event reads since the clear: the training row's, the failed one and this held one. The
    // held read is open now.
    QTRY_COMPARE(m_store->service().requestCount("GET", kKnowledgeEvents), 3u);
    m_store->service().on("GET", kKnowledgeEvents, ScriptedResponse::json(json::array()));
    // A second read, answered at once, is started while the first is still held.
    QTest::mouseClick(m_view->candidateRows()[0].events, Qt::LeftButton);
    QTRY_COMPARE(m_view->events().size(), 0u);
    // The held answer, with two events, arrives after the newer empty one and must not replace it.
    first.release();
    QTest::qWait(200);
    QCOMPARE(m_view->events().size(), 0u);
}

// While a row write is open, its button stays disabled, even across a reload that builds the rows
// again; clicks on it send nothing. Other rows and the row's events button stay usable, and both
// buttons come back once the answers arrive.
void EnterpriseGlobalLegalKnowledgeViewTest::aRowWriteIsLockedUntilItsAnswer()
{
    answerLists(everyList());
    show(true, true);
    QVERIFY(loaded());
    openGroups();
    const std::string update = kKnowledge + "subscriptions/sub-2";
    const std::string remediation =
        stand_in::kAPI +
        "/company/global-legal/regulatory-change-impact-candidates/cand-7/remediation-obligation";
    HeldAnswer toggled(ScriptedResponse::json(lk::kSubscription));
    HeldAnswer remediated(ScriptedResponse::json(lk::kCandidate));
    m_store->service().on("PATCH", update, toggled.handler());
    m_store->service().on("POST", remediation, remediated.handler());
    QTest::mouseClick(m_view->subscriptionRows()[0].write, Qt::LeftButton);
    QTest::mouseClick(m_view->candidateRows()[0].write, Qt::LeftButton);
    // Both writes have reached the service and are held there.
    QTRY_COMPARE(sent("PATCH", update), 1u);
    QTRY_COMPARE(sent("POST", remediation), 1u);

    // A reload while both writes run draws the rows again: they stay locked, the others do not.
    m_view->load();
    QVERIFY(loaded());
    QVERIFY(!m_view->subscriptionRows()[0].write->isEnabled());
    QVERIFY(!m_view->candidateRows()[0].write->isEnabled());
    QVERIFY(m_view->subscriptionRows()[1].write->isEnabled());
    QVERIFY(m_view->subscriptionRows()[0].events->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("legalknowledge-row-writes-running"));
    // These clicks land on disabled buttons; the counts checked below show that they sent nothing.
    QTest::mouseClick(m_view->subscriptionRows()[0].write, Qt::LeftButton);
    QTest::mouseClick(m_view->candidateRows()[0].write, Qt::LeftButton);

    toggled.release();
    remediated.release();
    QTRY_VERIFY(m_view->subscriptionRows()[0].write->isEnabled());
    QTRY_VERIFY(m_view->candidateRows()[0].write->isEnabled());
    // Each released write is followed by a reload, which has to finish before the final counts are
    // taken.
    QVERIFY(loaded());
    QCOMPARE(sent("PATCH", update), 1u);
    QCOMPARE(sent("POST", remediation), 1u);
    QCOMPARE(shownError(), QString());
}

// A create held open survives a reload: the button stays locked and a second click sends nothing.
// When the answer arrives, the result line names the new candidate's id, status and version, and
// the reload shows it in the list.
void EnterpriseGlobalLegalKnowledgeViewTest::aCreatedCandidateIsNamedOnceItsAnswerIsIn()
{
    answerLists(everyList());
    show(true, true);
    QVERIFY(loaded());
    const std::string create = kProjectPath + "regulatory-change-impact-candidates";
    HeldAnswer created(ScriptedResponse::json(lk::with(lk::kCandidate, {{"id", "cand-9"}, {"version", 1}})));
    m_store->service().on("POST", create, created.handler());
    QTest::mouseClick(m_view->candidateButton(), Qt::LeftButton);
    QTRY_COMPARE(sent("POST", create), 1u);
    m_view->load();
    QVERIFY(loaded());
    // The reload rebuilt the toolbar, but the open create still locks the button.
    QVERIFY(!m_view->candidateButton()->isEnabled());
    QTest::mouseClick(m_view->candidateButton(), Qt::LeftButton);
    // Scripted before the release, so the reload that follows the create finds two candidates.
    std::vector<json> lists = everyList();
    lists[3].push_back(lk::with(lk::kCandidate, {{"id", "cand-9"}, {"version", 1}}));
    answerLists(lists);
    created.release();
    // The line is built from the create's answer: id `cand-9`, status `candidate`, version 1.
    QTRY_COMPARE(shownResult(), QStringLiteral("已创建影响候选 cand-9 · candidate · v1"));
    QVERIFY(loaded());
    QCOMPARE(m_view->lists().candidates.size(), 2u);
    QVERIFY(m_view->candidateButton()->isEnabled());
    // Only one POST was sent, because the click during the lock was ignored.
    QCOMPARE(sent("POST", create), 1u);
    openGroups();
    saveScreenshot(m_view.get(), QStringLiteral("legalknowledge-candidate-created"));

    // The next creation drops the line; its failure shows alone.
    m_store->service().on("POST", create, ScriptedResponse::json({{"detail", "候选已存在"}}, 409));
    QTest::mouseClick(m_view->candidateButton(), Qt::LeftButton);
    QTRY_COMPARE(shownError(), QStringLiteral("候选已存在"));
    QCOMPARE(shownResult(), QString());
}

// The user presses "创建影响候选" at the top of the register; the line that names the new
// candidate, and the refusal of the next one, lie below its rows and are scrolled to.
void EnterpriseGlobalLegalKnowledgeViewTest::theOutcomeOfACreateIsBroughtIntoSightInTheSheet()
{
    // Twelve extra candidate rows make the opened register taller than the sheet, pushing the
    // lines below the rows out of sight.
    std::vector<json> lists = everyList();
    for (int index = 10; index < 22; ++index)
        lists[3].push_back(lk::with(lk::kCandidate, {{"id", "cand-" + std::to_string(index)}}));
    answerLists(lists);
    // Visibility in this test is judged inside the sheet's scroll area at its smallest size.
    showInSheet();
    QVERIFY(loaded());
    openGroups();
    // The button is at the top, so it is in sight before any scrolling.
    QVERIFY(isInSight(m_view->candidateButton()));
    const std::string create = kProjectPath + "regulatory-change-impact-candidates";
    const json created = lk::with(lk::kCandidate, {{"id", "cand-9"}, {"version", 1}});
    m_store->service().on("POST", create, ScriptedResponse::json(created));
    // The same record goes into the create answer and into the list the reload reads, so the
    // result and the rows agree.
    lists[3].push_back(created);
    answerLists(lists);

    QTest::mouseClick(m_view->candidateButton(), Qt::LeftButton);
    QTRY_COMPARE(shownResult(), QStringLiteral("已创建影响候选 cand-9 · candidate · v1"));
    QVERIFY(loaded());
    // The view scrolls the sheet down to the result line on its own.
    QTRY_VERIFY(isInSight(m_view->resultLine()));
    saveScreenshot(m_sheet.get(), QStringLiteral("legalknowledge-created-in-sight"));

    // Back at the top, where the button is, the rows hide the line.
    m_sheet->verticalScrollBar()->setValue(0);
    QVERIFY(!isInSight(m_view->resultLine()));
    m_store->service().on("POST", create, ScriptedResponse::json({{"detail", "候选已存在"}}, 409));
    QTest::mouseClick(m_view->candidateButton(), Qt::LeftButton);
    QTRY_COMPARE(shownError(), QStringLiteral("候选已存在"));
    QTRY_VERIFY(isInSight(m_view->errorLine()));
    saveScreenshot(m_sheet.get(), QStringLiteral("legalknowledge-refused-in-sight"));
}

// Covers each form sheet. Local checks refuse bad input without sending, and a successful send
// closes the sheet and reloads. A refused request keeps the sheet open without reloading. A row's
// evidence form sends the version its record had when the sheet opened.
void EnterpriseGlobalLegalKnowledgeViewTest::theFormsRefuseSendAndKeepTheirSheetOnAFailure()
{
    answerLists(everyList());
    show(true, true);
    QVERIFY(loaded());

    // Subscription: refused, then sent with the enterprise scope.
    F17FormSheet *sheet = openSheet(m_view->subscriptionButton());
    QVERIFY(sheet != nullptr);
    // The open sheet's id names the form kind; the evidence form below adds the record id to it.
    QCOMPARE(m_view->sheet()->id(), std::string("subscription"));
    saveScreenshot(sheet, QStringLiteral("legalknowledge-subscription-form"));
    type(sheet, "reference", "s");
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    // A one-letter reference is refused on the form, before any request.
    QCOMPARE(sheet->errorLabel()->text(), QStringLiteral("请补齐受控代码"));
    saveScreenshot(sheet, QStringLiteral("legalknowledge-subscription-refused"));
    type(sheet, "reference", "sg-new");
    // Entry 1 of the scope box is sent as `enterprise`.
    pick(qobject_cast<QComboBox *>(sheet->formView()->input("scope")), 1);
    const std::string subscriptions = kKnowledge + "subscriptions";
    m_store->service().on("POST", subscriptions, ScriptedResponse::json(lk::kSubscription));
    m_store->service().clearRequests();
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->sheetView() == nullptr);
    QCOMPARE(getsSent(), kKnowledgeLists);
    // The reference is sent upper-cased, `sg-new` becoming `SG-NEW`, together with the code lists
    // the form fills.
    QCOMPARE(m_store->service().requests().front().json(), json({{"subscription_reference", "SG-NEW"},
                                                                 {"jurisdiction_codes", {"SG"}},
                                                                 {"topic_codes", {"GENERAL"}},
                                                                 {"industry_codes", {"GENERAL"}},
                                                                 {"applicability_scope", "enterprise"}}));

    // Report: a refused check keeps the address, a refused request empties it and keeps the sheet.
    sheet = openSheet(m_view->reportButton());
    QVERIFY(sheet != nullptr);
    saveScreenshot(sheet, QStringLiteral("legalknowledge-report-form"));
    type(sheet, "reference", "lkr-1");
    type(sheet, "summarySHA", lk::kDigestA);
    type(sheet, "evidenceSHA", lk::kDigestB);
    // The address carries userinfo before the host, which the report form refuses on its own.
    type(sheet, "evidenceURL", "https://u@evidence.example.test/r");
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QCOMPARE(sheet->errorLabel()->text(),
             QStringLiteral("请补齐编号、定位符、64 位 SHA-256 和安全 HTTPS 证据地址"));
    // A local refusal keeps what the user typed in the address field.
    QCOMPARE(sheet->state().text("evidenceURL"), std::string("https://u@evidence.example.test/r"));
    saveScreenshot(sheet, QStringLiteral("legalknowledge-report-refused"));
    type(sheet, "evidenceURL", "https://evidence.example.test/r");
    const std::string reports = kProjectPath + "legal-knowledge-reports";
    m_store->service().on("POST", reports, ScriptedResponse::json({{"detail", "报告编号重复"}}, 409));
    m_store->service().clearRequests();
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->errorLabel()->text(), QStringLiteral("报告编号重复"));
    // After the service refuses, the address field is emptied while the other fields keep their
    // text and the sheet stays open.
    QCOMPARE(sheet->state().text("evidenceURL"), std::string());
    QCOMPARE(sheet->state().text("reference"), std::string("lkr-1"));
    QCOMPARE(m_view->sheetView(), sheet);
    // The refused report does not reload the lists.
    QCOMPARE(getsSent().size(), 0u);
    const json sent = m_store->service().lastRequest().json();
    // The reporting period starts on the clock's day, taken from the fixed instant.
    QCOMPARE(sent["reporting_period_start"], json("2026-03-01"));
    // Only the digest and address typed into the form go into the evidence reference; no evidence
    // or reviewer id is added.
    QVERIFY(!sent["evidence_references"][0].contains("evidence_id"));
    QVERIFY(!sent["evidence_references"][0].contains("reviewer_id"));
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->sheetView() == nullptr);

    // Training: the first course is picked and the due time is a week after the clock.
    sheet = openSheet(m_view->trainingButton());
    QVERIFY(sheet != nullptr);
    // The form starts with the first loaded course chosen and a due time seven days after the
    // clock, at the same 23:00.
    QCOMPARE(sheet->state().text("courseID"), std::string("crs-1"));
    QCOMPARE(sheet->state().text("dueAt"), std::string("2026-03-08T23:00:00Z"));
    saveScreenshot(sheet, QStringLiteral("legalknowledge-training-form"));
    // After entry 0 is picked in the course box, the form refuses, as its text asks for a course,
    // a reference and the learner digest.
    pick(qobject_cast<QComboBox *>(sheet->formView()->input("courseID")), 0);
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QCOMPARE(sheet->errorLabel()->text(), QStringLiteral("请选择课程并填写编号和学习者 SHA-256"));
    saveScreenshot(sheet, QStringLiteral("legalknowledge-training-refused"));
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->sheetView() == nullptr);

    // Evidence: the version of the record as its row opened the sheet.
    openGroups();
    // The row's write button opens the evidence form for training record `trn-5`.
    sheet = openSheet(m_view->trainingRows()[0].write);
    QVERIFY(sheet != nullptr);
    QCOMPARE(m_view->sheet()->id(), std::string("evidence-trn-5"));
    saveScreenshot(sheet, QStringLiteral("legalknowledge-evidence-form"));
    std::vector<json> moved = everyList();
    // The reload raises the record's version to 9 while the sheet is still open.
    moved[6][0]["version"] = 9;
    answerLists(moved);
    m_view->load();
    QVERIFY(loaded());
    for (const char *key : {"quizSHA", "policySHA", "completionSHA", "evidenceSHA"})
        type(sheet, key, lk::kDigestA);
    // An address with a query string is refused on the form, like one with userinfo.
    type(sheet, "evidenceURL", "https://evidence.example.test/t?x");
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QCOMPARE(sheet->errorLabel()->text(),
             QStringLiteral("全部摘要必须为 64 位 SHA-256，来源必须为无 userinfo 的 HTTPS"));
    saveScreenshot(sheet, QStringLiteral("legalknowledge-evidence-refused"));
    type(sheet, "evidenceURL", "https://evidence.example.test/t");
    const std::string evidence =
        stand_in::kAPI + "/company/global-legal/legal-training-records/trn-5/evidence";
    m_store->service().on("PATCH", evidence, ScriptedResponse::json(lk::kTrainingRecord));
    m_store->service().clearRequests();
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->sheetView() == nullptr);
    // The sheet keeps version 4, which the record had when its row opened the sheet, and ignores
    // the 9 from the reload.
    QCOMPARE(m_store->service().requests().front().json()["expected_version"], json(4));
    // One reference goes out, holding only the digest typed into the evidence field and the
    // corrected address.
    QCOMPARE(m_store->service().requests().front().json()["evidence_references"],
             json::array({{{"sha256", lk::kDigestA}, {"source_url", "https://evidence.example.test/t"}}}));
}

// Registers the test class with the screen-test runner; the moc include below provides the code
// for its slots.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalLegalKnowledgeViewTest)
#include "EnterpriseGlobalLegalKnowledgeViewTest.moc"
