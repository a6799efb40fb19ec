/*
 * Screen tests for the preflight lifecycle view of project proj-1. Each test scripts the signed-in
 * store's service for the list, create and status routes, shows the view with or without the right
 * to change records, then drives it through its model, its buttons or its editor sheet. Assertions
 * read widget visibility and text, the sheet's state after local or server refusals, and request
 * counts, which reveal whether a write led to a reload. answer must come before show, and delays
 * on scripted responses keep loads or writes pending so that in-between states can be checked.
 */
#include "Calderwick/globallegal/lifecycle/EnterprisePreflightLifecycleView.h"
#include "Calderwick/globallegal/lifecycle/EnterprisePreflightLifecycle.h"
#include "Calderwick/globallegal/lifecycle/LifecycleRowWidget.h"
#include "Calderwick/globallegal/lifecycle/LifecycleTransitionForm.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/support/StandInAnswers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// The one list route of the project: answer scripts GET on it, the create tests script POST on the
// same path, and lists counts its GETs.
const std::string kPreflightList =
    stand_in::kAPI + "/company/global-legal/projects/proj-1/preflight-assessments";

// Status route of one record, which the transition sheet sends its PATCH to; the tests use it to
// script a conflict and a slow write for pf-1.
std::string preflightStatusPath(const std::string &id)
{
    return stand_in::kAPI + "/company/global-legal/preflight-assessments/" + id + "/status";
}

// Builds a list entry from the shared preflight fixture, setting its id and a title formed from
// the id, so pf-1 gets a title ending in pf-1. changes is then applied as a JSON merge patch, so
// it can override or add any key, including id and title, and a null value in it removes that key.
json preflightItem(const std::string &id, const json &changes = json::object())
{
    json record = stand_in::globallegalfixtures::kPreflight;
    record["id"] = id;
    record["title"] = "事项 " + id;
    record.merge_patch(changes);
    return record;
}

} // namespace

class EnterprisePreflightLifecycleViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Every test starts signed in; the view itself is built per test by show.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Destroying the view here ends its sheet and any pending load before the next test installs
    // its own scripts.
    void cleanupScreen() override { m_view.reset(); }

    // Rescripts the list GET; a later call replaces the earlier answer for requests sent after it,
    // which is how the reload tests swap lists between loads. A nonzero delay keeps the model
    // loading long enough to observe the spinner or a superseded load.
    void answer(const json &items, std::chrono::milliseconds delay = {})
    {
        ScriptedResponse response = ScriptedResponse::json(items);
        response.delay = delay;
        m_store->service().on("GET", kPreflightList, response);
    }

    // The first load starts with the view, so answer must be called before this; with canMutate
    // false the view has no create or update buttons.
    void show(bool canMutate)
    {
        m_view = std::make_unique<EnterprisePreflightLifecycleView>(
            "proj-1", canMutate, enterpriseGlobalLegalLifecycleActions(*m_store->model()));
        m_view->resize(720, 420);
        QVERIFY(showActive(m_view.get()));
    }

    // Spins the event loop until the model has no load in flight; it returns false on QTest's
    // default timeout, which callers turn into a failed QVERIFY.
    bool loaded() const
    {
        return QTest::qWaitFor([this] { return !m_view->model()->isLoading(); });
    }

    // Counts only GETs of the list, so POSTs and PATCHes do not disturb the reload assertions.
    std::size_t lists() const { return m_store->service().requestCount("GET", kPreflightList); }

    QStringList rowTitles() const
    {
        QStringList titles;
        for (const LifecycleRowWidget *row : m_view->rows())
            titles << row->titleLabel()->text();
        return titles;
    }

    // Returns null if no visible sheet appears within the wait, so callers fail on their own
    // QVERIFY instead of dereferencing a missing sheet.
    RegisterEditorSheet *openedSheet()
    {
        if (!QTest::qWaitFor([this] { return m_view->sheet() != nullptr && m_view->sheet()->isVisible(); }))
            return nullptr;
        return m_view->sheet();
    }

    std::unique_ptr<EnterprisePreflightLifecycleView> m_view;

private slots:
    void anEmptyProjectShowsTheSpinnerThenItsEmptyText()
    {
        // The 400 ms delay keeps the first load pending so the spinner can be seen before the
        // empty list arrives.
        answer(json::array(), std::chrono::milliseconds(400));
        show(true);
        QTRY_VERIFY(m_view->spinner()->isVisible());
        QVERIFY(!m_view->emptyText()->isVisible());
        saveScreenshot(m_view.get(), QStringLiteral("preflight-loading"));
        // An empty array is a successful load: the spinner gives way to the empty text and no
        // error line is shown.
        QVERIFY(loaded());
        QVERIFY(!m_view->spinner()->isVisible());
        QVERIFY(m_view->emptyText()->isVisible());
        QCOMPARE(m_view->emptyText()->text(), QStringLiteral("暂无前置事项"));
        QVERIFY(!m_view->errorLine()->isVisible());
        saveScreenshot(m_view.get(), QStringLiteral("preflight-empty"));
    }

    void rowsShowTheirLabelsAndTheAlarm()
    {
        // pf-1 carries a status and version that appear in its first line; pf-2 sets the
        // submission flag, which changes its symbol and adds a third, alarm line.
        answer(json::array({preflightItem("pf-1", {{"status", "review_required"}, {"version", 3}}),
                            preflightItem("pf-2", {{"government_submission_performed", true},
                                                   {"handling_route", "filing"},
                                                   {"applicability_status", "possibly_applicable"}})}));
        show(true);
        QVERIFY(loaded());
        QCOMPARE(rowTitles(), QStringList({QStringLiteral("事项 pf-1"), QStringLiteral("事项 pf-2")}));
        QVERIFY(!m_view->emptyText()->isVisible());
        const LifecycleRowWidget *plain = m_view->rows().at(0);
        QVERIFY(plain->isVisible());
        QCOMPARE(plain->symbol()->symbol(), std::string("checklist"));
        QCOMPARE(plain->lineLabels().size(), 2u);
        QCOMPARE(plain->lineLabels().at(0)->text(), QStringLiteral("境外投资 · 待复核 · v3"));
        QVERIFY(plain->updateButton() != nullptr);
        const LifecycleRowWidget *alarmed = m_view->rows().at(1);
        QCOMPARE(alarmed->symbol()->symbol(), std::string("exclamationmark.triangle.fill"));
        QCOMPARE(alarmed->lineLabels().at(1)->text(), QStringLiteral("可能适用 · 备案"));
        QCOMPARE(alarmed->lineLabels().at(2)->text(),
                 QStringLiteral("异常：服务端声称已执行政务提交，请停止操作并复核。"));
        QVERIFY(alarmed->updateButton() != nullptr); // the alarm blocks nothing
        QVERIFY(m_view->createButton() != nullptr);
        QCOMPARE(m_view->createButton()->text(), QStringLiteral("新增前置事项"));
        saveScreenshot(m_view.get(), QStringLiteral("preflight-rows-alarm"));
    }

    void readOnlyShowsRowsWithoutButtons()
    {
        answer(json::array({preflightItem("pf-1", {{"government_submission_performed", true}})}));
        show(false);
        QVERIFY(loaded());
        QVERIFY(m_view->createButton() == nullptr);
        QCOMPARE(m_view->rows().size(), 1u);
        QVERIFY(m_view->rows().front()->updateButton() == nullptr);
        // The alarm line appears in the read-only view too: one row, three lines, no update
        // button.
        QCOMPARE(m_view->rows().front()->lineLabels().size(), 3u);
        saveScreenshot(m_view.get(), QStringLiteral("preflight-read-only"));
    }

    void aReloadKeepsTheOldRowsWithoutASpinnerUntilTheNewListArrives()
    {
        answer(json::array({preflightItem("pf-1")}));
        show(true);
        QVERIFY(loaded());
        // The new answer is delayed 300 ms so the checks below run while the reload is still
        // pending.
        answer(json::array({preflightItem("pf-1"), preflightItem("pf-2")}), std::chrono::milliseconds(300));
        m_view->model()->load();
        // A reload while rows are shown keeps them and shows no spinner; the spinner belongs only
        // to a first load with nothing on screen.
        QVERIFY(m_view->model()->isLoading());
        QVERIFY(!m_view->spinner()->isVisible());
        QCOMPARE(rowTitles(), QStringList({QStringLiteral("事项 pf-1")}));
        QVERIFY(loaded());
        QCOMPARE(rowTitles().size(), 2);
    }

    void aFailedLoadShowsItsMessageAndKeepsTheRows()
    {
        answer(json::array({preflightItem("pf-1")}));
        show(true);
        QVERIFY(loaded());
        // A 500 response makes the next load fail; the model still leaves its loading state, the
        // error line appears and the earlier rows remain.
        m_store->service().on("GET", kPreflightList, ScriptedResponse::json({{"detail", "boom"}}, 500));
        m_view->model()->load();
        QVERIFY(loaded());
        QTRY_VERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->errorLine()->text().isEmpty());
        QCOMPARE(rowTitles(), QStringList({QStringLiteral("事项 pf-1")}));
        saveScreenshot(m_view.get(), QStringLiteral("preflight-failed-load"));
    }

    void createRefusedByItsCheckSendsNothingAndKeepsTheInput()
    {
        answer(json::array());
        show(true);
        QVERIFY(loaded());
        QTest::mouseClick(m_view->createButton(), Qt::LeftButton);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("新增出海前置事项"));
        QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("保存"));
        QVERIFY(sheet->minimumWidth() == 620 && sheet->minimumHeight() == 590);
        QVERIFY(!sheet->errorLine()->isVisible());
        // A title of spaces only counts as empty for the sheet's own check.
        typeText(sheet->form()->input(preflight::kTitle), QStringLiteral("   "));
        typeText(sheet->form()->input(preflight::kMaterials), QStringLiteral("营业执照，董事会决议"));
        // Count of every request so far; the check refuses before sending, so after the short wait
        // the count is unchanged.
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("请填写事项标题。"));
        QVERIFY(sheet->errorLine()->isVisible());
        // After a local refusal confirm stays enabled and the typed materials survive.
        QVERIFY(sheet->confirmButton()->isEnabled());
        QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input(preflight::kMaterials))->toPlainText(),
                 QStringLiteral("营业执照，董事会决议"));
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
        saveScreenshot(sheet, QStringLiteral("preflight-create-refused-check"));
    }

    void createRefusedByTheServiceKeepsTheSheet()
    {
        answer(json::array());
        // A 409 answers the create: the sheet must stay open with its input, show the error,
        // re-enable confirm and cause no list reload.
        m_store->service().on("POST", kPreflightList,
                              ScriptedResponse::json({{"detail", "duplicate"}, {"code", "conflict"}}, 409));
        show(true);
        QVERIFY(loaded());
        m_view->openCreate();
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        typeText(sheet->form()->input(preflight::kTitle), QStringLiteral("境外投资备案"));
        const std::size_t listsBefore = lists();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(m_view->sheet() == sheet);
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input(preflight::kTitle))->text(),
                 QStringLiteral("境外投资备案"));
        QCOMPARE(lists(), listsBefore);
        saveScreenshot(sheet, QStringLiteral("preflight-create-refused-service"));
    }

    void aCreateReloadsOnceAndDropsTheLoadItSuperseded()
    {
        answer(json::array());
        show(true);
        QVERIFY(loaded());
        m_store->service().on("POST", kPreflightList, ScriptedResponse::json(preflightItem("pf-9"), 201));
        m_view->openCreate();
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        // QPointer becomes null once the sheet is destroyed, which is how the test sees the sheet
        // close after a successful create.
        QPointer<RegisterEditorSheet> watched(sheet);
        typeText(sheet->form()->input(preflight::kTitle), QStringLiteral("境外投资备案"));
        // A load still running when the create returns: its late answer must not show.
        answer(json::array({preflightItem("stale")}), std::chrono::milliseconds(600));
        // The second GET is answered only after 600 ms; the wait for its request ensures the next
        // answer applies to the reload after the create, not to this load.
        m_view->model()->load();
        QTRY_COMPARE(m_store->service().requestCount("GET", kPreflightList), 2u);
        answer(json::array({preflightItem("pf-9")}));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        QTRY_COMPARE(rowTitles(), QStringList({QStringLiteral("事项 pf-9")}));
        // 800 ms outlasts the stale load's 600 ms delay, so its late answer has arrived by now and
        // the rows must still show only pf-9.
        QTest::qWait(800);
        QCOMPARE(rowTitles(), QStringList({QStringLiteral("事项 pf-9")}));
        // Three GETs: the first load, the superseded load and exactly one reload after the create.
        QCOMPARE(lists(), 3u);
        QCOMPARE(m_store->service().requestCount("POST", kPreflightList), 1u);
        // Takes the first POST among the recorded requests; with none it yields a null JSON, on
        // which the at calls below throw.
        const json body = [this] {
            for (const auto &request : m_store->service().requests())
                if (request.method == "POST")
                    return request.json();
            return json();
        }();
        // Only the title was typed, so these are the form's defaults as sent: the default route
        // and an empty list of source references.
        QCOMPARE(body.at("handling_route"), "information_insufficient");
        QCOMPARE(body.at("source_refs"), json::array());
    }

    void transitionShowsTheResultRowsOnlyForARecordedResult()
    {
        answer(json::array({preflightItem("pf-1", {{"status", "review_required"}, {"version", 4}})}));
        show(true);
        QVERIFY(loaded());
        QTest::mouseClick(m_view->rows().front()->updateButton(), Qt::LeftButton);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("更新前置事项"));
        QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("更新"));
        QVERIFY(sheet->minimumWidth() == 600 && sheet->minimumHeight() == 480);
        auto *status = qobject_cast<QComboBox *>(sheet->form()->input(lifecycle::kTargetStatus));
        // Seven target statuses, with the record's current status preselected and shown by its
        // label.
        QCOMPARE(status->count(), 7);
        QCOMPARE(status->currentText(), QStringLiteral("待复核"));
        QVERIFY(!sheet->form()->isFieldShown(preflight::kAuthorizationRef));
        pick(status, status->findData(QStringLiteral("external_result_recorded")));
        QVERIFY(sheet->form()->isFieldShown(preflight::kAuthorizationRef));
        QVERIFY(sheet->form()->isFieldShown(preflight::kResultSummary));
        // 63 hexadecimal characters, one short of a SHA-256 digest.
        typeText(sheet->form()->input(lifecycle::kEvidenceSHA), QString::fromStdString(std::string(63, 'a')));
        typeText(sheet->form()->input(preflight::kAuthorizationRef), QStringLiteral("AUTH-1"));
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // For external_result_recorded a valid 64-character digest is required, so the short one
        // gets the required-evidence message.
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("该状态必须提交有效的 64 位 SHA-256 复核证据。"));
        saveScreenshot(sheet, QStringLiteral("preflight-transition-refused-check"));
        // With blocked the result fields hide, and the same digest now fails only its format
        // check, with a different message.
        pick(status, status->findData(QStringLiteral("blocked")));
        QVERIFY(!sheet->form()->isFieldShown(preflight::kAuthorizationRef));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("证据摘要格式无效。"));
        QTest::qWait(50);
        // Neither refusal sent a request.
        QCOMPARE(m_store->service().requestCount(), sent);
        // Hidden, the reference keeps its text.
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input(preflight::kAuthorizationRef))->text(),
                 QStringLiteral("AUTH-1"));
    }

    void aConflictingTransitionKeepsTheSheetAndDoesNotReload()
    {
        answer(json::array({preflightItem("pf-1", {{"version", 4}})}));
        m_store->service().on(
            "PATCH", preflightStatusPath("pf-1"),
            ScriptedResponse::json({{"detail", "version conflict"}, {"code", "conflict"}}, 409));
        show(true);
        QVERIFY(loaded());
        m_view->openTransition(0);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        auto *status = qobject_cast<QComboBox *>(sheet->form()->input(lifecycle::kTargetStatus));
        pick(status, status->findData(QStringLiteral("ready_for_external_submission")));
        // Spaces on both sides and upper-case letters around a 64-character digest.
        const QString digest =
            QStringLiteral(" 9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08 ");
        typeText(sheet->form()->input(lifecycle::kEvidenceSHA), digest);
        typeText(sheet->form()->input(lifecycle::kReason), QStringLiteral("材料齐备"));
        const std::size_t listsBefore = lists();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(m_view->sheet() == sheet);
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input(lifecycle::kEvidenceSHA))->text(), digest);
        QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input(lifecycle::kReason))->toPlainText(),
                 QStringLiteral("材料齐备"));
        QCOMPARE(status->currentData().toString(), QStringLiteral("ready_for_external_submission"));
        // The PATCH was sent: evidence_refs holds kDigest rather than the text typed, and
        // expected_version holds the loaded version 4.
        const json body = m_store->service().lastRequest().json();
        QCOMPARE(body.at("evidence_refs"),
                 json::array({{{"sha256", stand_in::globallegalfixtures::kDigest}}}));
        QCOMPARE(body.at("expected_version"), 4);
        QTest::qWait(50);
        // A refused transition causes no reload.
        QCOMPARE(lists(), listsBefore);
        saveScreenshot(sheet, QStringLiteral("preflight-transition-refused-service"));
    }

    void whileSendingUpdateIsOffAndCancelStillCloses()
    {
        answer(json::array({preflightItem("pf-1")}));
        // The PATCH answers after 500 ms, so the sheet can be seen in its sending state.
        ScriptedResponse slow = ScriptedResponse::json(preflightItem("pf-1"));
        slow.delay = std::chrono::milliseconds(500);
        m_store->service().on("PATCH", preflightStatusPath("pf-1"), slow);
        show(true);
        QVERIFY(loaded());
        m_view->openTransition(0);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QPointer<RegisterEditorSheet> watched(sheet);
        const std::size_t listsBefore = lists();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // While the write is in flight confirm is disabled but cancel is not, and cancelling
        // closes the sheet without waiting for the answer.
        QTRY_VERIFY(!sheet->confirmButton()->isEnabled());
        QVERIFY(sheet->cancelButton()->isEnabled());
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        // The write still completes and its reload follows.
        QTRY_COMPARE(lists(), listsBefore + 1);
    }
};

CALDERWICK_SCREEN_TEST(EnterprisePreflightLifecycleViewTest)
#include "EnterprisePreflightLifecycleViewTest.moc"
