/*
 * Qt screen tests for the legal assistant register view, run on the signed-in store and a scripted
 * HTTP service. They check which GET reads a load sends and in what order, and the rows, alarms
 * and toolbar buttons the view shows. They also check how each form checks, submits and closes.
 * Each test scripts answers with `service.on`, builds the view through `show()` with read and
 * write flags and a fixed clock, then waits with `loaded()`. It then compares the recorded
 * requests, which `clearRequests()` resets before each action under test.
 */
#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantView.h"

#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/AssistantTestRecords.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tuple>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace as = calderwick::assistanttest;
using nlohmann::json;
using stand_in::HeldAnswer;
using stand_in::ScriptedResponse;

namespace {

// Every assistant endpoint shares this prefix. The project segment "P" matches the project id that
// `show()` passes to the view.
const std::string kF20Legal = stand_in::kAPI + "/company/global-legal/";
const std::string kF20Sessions = kF20Legal + "projects/P/assistant-sessions";
const std::string kF20Events = kF20Legal + "assistant-events";
// The ids "as-1" and "aq-1" belong to the first listed session and the first listed request,
// because a load follows only those two. The form id "request-as-1" checked later confirms this.
const std::string kF20Session = kF20Legal + "assistant-sessions/as-1";
const std::string kF20Requests = kF20Session + "/requests";
const std::string kF20Contexts = kF20Legal + "assistant-requests/aq-1/jurisdiction-contexts";
const std::string kF20Escalations = kF20Legal + "assistant-requests/aq-1/human-escalations";
/// The reads of a load that follows a first session and its first request, in order.
const std::vector<std::string> kF20WholeChain{kF20Sessions, kF20Events,   kF20Session,
                                              kF20Requests, kF20Contexts, kF20Escalations};

/// 2026-03-01T23:30:05Z.
std::chrono::system_clock::time_point assistantClock()
{
    // A fixed instant at 23:30:05 UTC, so the default session reference and the `as_of_date` in
    // submissions come out the same on every run. The late hour still falls on the same UTC day,
    // which the `as_of_date` check relies on.
    return std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1)) +
           std::chrono::hours(23) + std::chrono::minutes(30) + std::chrono::seconds(5);
}

} // namespace

/// The legal assistant register and its form on the real store and the stand-in service.
class EnterpriseGlobalAssistantViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as one test case, in the order they are declared.
    void withoutReadPermissionNothingIsAskedFor();
    void aLoadFollowsTheFirstSessionAndRequestAndStopsAtTheFirstFailure();
    void theToolbarOffersWhatIsListedAndWritable();
    void theFormRefusesBadDigestsSendsAndClosesAfterTheReload();
    void aSubmissionHeldRunsOnceAndStillReloadsAfterCancel();

private:
    // `QVERIFY` in a void function returns early on failure, so a failed sign-in ends the case
    // before any view exists.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Dropping the view here means each case starts with no widget left over from the one before.
    void cleanupScreen() override { m_view.reset(); }

    /// Answers every read of a load: two sessions, three requests, contexts and escalations of
    /// the first request, two events.
    void answerEverything()
    {
        // The second session and the second and third requests differ from the first only in id
        // and reference. A load that reads children of any record but the first would hit an
        // unscripted path.
        auto &service = m_store->service();
        service.on("GET", kF20Sessions,
                   ScriptedResponse::json(json::array(
                       {as::kSession,
                        as::with(as::kSession, {{"id", "as-2"}, {"session_reference", "AS-2026-02"}})})));
        service.on("GET", kF20Events, ScriptedResponse::json(json::array({as::kEvent, as::kEvent})));
        service.on("GET", kF20Session, ScriptedResponse::json(as::kSession));
        service.on(
            "GET", kF20Requests,
            ScriptedResponse::json(json::array(
                {as::kRequest, as::with(as::kRequest, {{"id", "aq-2"}, {"request_reference", "AQ-2026-08"}}),
                 as::with(as::kRequest, {{"id", "aq-3"}, {"request_reference", "AQ-2026-09"}})})));
        // Two contexts and one escalation, which the first request row later shows as "上下文 2 ·
        // 人工升级 1".
        service.on(
            "GET", kF20Contexts,
            ScriptedResponse::json(json::array({as::kContext, as::with(as::kContext, {{"id", "ac-2"}})})));
        service.on("GET", kF20Escalations, ScriptedResponse::json(json::array({as::kEscalation})));
    }

    void show(bool canRead, bool canWrite)
    {
        // Clearing first means `getsSent()` and `requestCount()` see only what this view sends.
        // Showing the view starts a load by itself, since callers go straight to `loaded()`
        // without calling `load()`.
        m_store->service().clearRequests();
        m_view = std::make_unique<EnterpriseGlobalAssistantView>(
            "P", canRead, canWrite, enterpriseGlobalAssistantActions(*m_store->model()));
        m_view->setClock(&assistantClock);
        // A fixed size keeps the saved screenshots comparable between runs.
        m_view->resize(860, 640);
        QVERIFY(showActive(m_view.get()));
    }

    bool loaded() const
    {
        // `qWaitFor` spins the event loop until the view stops loading. After 20000 ms it returns
        // false, so a hung load fails the `QVERIFY` around it instead of blocking.
        return QTest::qWaitFor([this] { return !m_view->isLoading(); }, 20000);
    }

    /// The paths of the GET requests since the last clear, in order.
    std::vector<std::string> getsSent() const
    {
        // POST and PATCH writes are filtered out, so a failed write is seen as "no reload" when
        // the result is empty.
        std::vector<std::string> paths;
        for (const auto &request : m_store->service().requests()) {
            if (request.method == "GET")
                paths.push_back(request.path);
        }
        return paths;
    }

    QString shownError() const
    {
        // A hidden label counts as no error even if it still holds old text. That is how the last
        // check in the load test sees the error line cleared.
        return m_view->errorLine()->isVisible() ? m_view->errorLine()->text() : QString();
    }

    /// The titles of the writing buttons shown, in the toolbar's order.
    QStringList writingButtons() const
    {
        // Visibility is tested, not the enabled state, and the fixed order lets a whole
        // `QStringList` be compared in one step.
        QStringList titles;
        for (QPushButton *button : {m_view->newSessionButton(), m_view->requestButton(),
                                    m_view->escalationButton(), m_view->withdrawButton()}) {
            if (button->isVisible())
                titles << button->text();
        }
        return titles;
    }

    F20Form *openSheet(QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        F20Form *sheet = m_view->sheetView();
        // `sheetView()` is null when the click opened nothing, so this returns null and each
        // caller checks that before typing. The sheet is shown active so typing and screenshots
        // reach it.
        if (sheet != nullptr)
            showActive(sheet);
        return sheet;
    }

    void type(F20Form *sheet, const std::string &key, const std::string &text)
    {
        // `qobject_cast` yields null if the input for `key` is not a `QLineEdit`. Clearing first
        // lets a second call replace prefilled or earlier text instead of appending to it.
        auto *field = qobject_cast<QLineEdit *>(sheet->formView()->input(key));
        QVERIFY(field != nullptr);
        field->clear();
        typeText(field, QString::fromStdString(text));
    }

    std::unique_ptr<EnterpriseGlobalAssistantView> m_view;
};

void EnterpriseGlobalAssistantViewTest::withoutReadPermissionNothingIsAskedFor()
{
    // Answers are scripted so that a zero request count shows the view chose not to ask, not that
    // nothing could answer.
    answerEverything();
    show(false, true);
    // The 100 ms wait gives any queued asynchronous read time to be recorded before the count is
    // taken.
    QTest::qWait(100);
    QCOMPARE(m_store->service().requestCount(), 0u);
    QVERIFY(m_view->noReadPanel()->isVisible());
    QCOMPARE(m_view->noReadPanel()->titleLabel()->text(), QStringLiteral("无 F20 读取权限"));
    QCOMPARE(m_view->noReadPanel()->descriptionLabel()->text(),
             QStringLiteral("企业子账号不会请求全球法律助手接口。"));
    QVERIFY(!m_view->noticeLabel()->isVisible());
    QVERIFY(!m_view->refreshButton()->isVisible());
    // An explicit `load()` must also send nothing while read permission is missing.
    m_view->load();
    QTest::qWait(100);
    QCOMPARE(m_store->service().requestCount(), 0u);
    saveScreenshot(m_view.get(), QStringLiteral("assistant-no-read"));
}

void EnterpriseGlobalAssistantViewTest::aLoadFollowsTheFirstSessionAndRequestAndStopsAtTheFirstFailure()
{
    // No session: only the sessions and the events are read.
    auto &service = m_store->service();
    // With an empty session list there is no first session, so the chain ends after the events
    // read.
    service.on("GET", kF20Sessions, ScriptedResponse::json(json::array()));
    service.on("GET", kF20Events, ScriptedResponse::json(json::array()));
    show(true, true);
    QVERIFY(loaded());
    QCOMPARE(getsSent(), (std::vector<std::string>{kF20Sessions, kF20Events}));
    // Entry 1 is the events read. Its query carries the project and one page of up to 200 events
    // from offset 0.
    QCOMPARE(m_store->service().requests().at(1).rawQuery, std::string("project_id=P&limit=200&offset=0"));
    QVERIFY(m_view->emptyLabel()->isVisible());
    QCOMPARE(m_view->emptyLabel()->text(), QStringLiteral("尚无受控请求会话"));
    // With no session, only the new-session button is offered. Requests, escalations and
    // withdrawal all need a first session.
    QCOMPARE(writingButtons(), QStringList{QStringLiteral("新建请求会话")});
    QCOMPARE(m_view->eventCountLabel()->text(), QStringLiteral("审计事件 0"));
    saveScreenshot(m_view.get(), QStringLiteral("assistant-empty"));

    // Everything: only the first session and the first request are followed.
    answerEverything();
    // The first session carries `billable_ai_delivery`, which gives its row the alarm checked
    // below. The second session stays plain.
    service.on("GET", kF20Sessions,
               ScriptedResponse::json(json::array(
                   {as::with(as::kSession, {{"billable_ai_delivery", true}}),
                    as::with(as::kSession, {{"id", "as-2"}, {"session_reference", "AS-2026-02"}})})));
    // The first request carries `conflict_detected` and the third carries `answer_generated`. Only
    // the third raises an alarm, so a detected conflict alone is not treated as crossing the
    // boundary.
    service.on(
        "GET", kF20Requests,
        ScriptedResponse::json(json::array(
            {as::with(as::kRequest, {{"conflict_detected", true}}),
             as::with(as::kRequest, {{"id", "aq-2"}, {"request_reference", "AQ-2026-08"}}),
             as::with(as::kRequest,
                      {{"id", "aq-3"}, {"request_reference", "AQ-2026-09"}, {"answer_generated", true}})})));
    service.clearRequests();
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QVERIFY(loaded());
    // The full chain runs in this order: sessions, events, the first session, its requests, then
    // the contexts and escalations of its first request.
    QCOMPARE(getsSent(), kF20WholeChain);
    QVERIFY(!m_view->emptyLabel()->isVisible());
    QCOMPARE(m_view->eventCountLabel()->text(), QStringLiteral("审计事件 2"));
    QCOMPARE(m_view->sessionRows().size(), 2u);
    QCOMPARE(m_view->sessionRows()[0].detail->text(), QStringLiteral("country_comparison · v3"));
    QVERIFY(m_view->sessionRows()[0].alarm != nullptr);
    QVERIFY(m_view->sessionRows()[0].alarm->isVisible());
    QCOMPARE(m_view->sessionRows()[0].alarm->textLabel()->text(),
             QStringLiteral("异常：服务端返回了模型执行、答案、放行或计费状态，请停止操作。"));
    QVERIFY(m_view->sessionRows()[1].alarm == nullptr);
    QCOMPARE(m_view->requestRows().size(), 3u);
    QCOMPARE(m_view->requestRows()[0].detail->text(),
             QStringLiteral("风险 high · registered · 上下文 2 · 人工升级 1"));
    // The third request shows zero contexts and zero escalations because only the first request's
    // children are read.
    QCOMPARE(m_view->requestRows()[2].detail->text(),
             QStringLiteral("风险 high · registered · 上下文 0 · 人工升级 0"));
    QVERIFY(m_view->requestRows()[0].alarm == nullptr);
    QCOMPARE(m_view->requestRows()[2].alarm->textLabel()->text(),
             QStringLiteral("异常：受控请求越过固定 false 边界。"));
    saveScreenshot(m_view.get(), QStringLiteral("assistant-rows-with-alarms"));

    // The single read fails: the sessions and events are new, the rest as they were.
    service.on(
        "GET", kF20Sessions,
        ScriptedResponse::json(json::array({as::with(as::kSession, {{"session_reference", "AS-NEW"}})})));
    service.on("GET", kF20Events, ScriptedResponse::json(json::array({as::kEvent})));
    // A 500 with a `detail` field fails the single-session read. The detail text becomes the error
    // line and no further read is sent.
    service.on("GET", kF20Session, ScriptedResponse::json({{"detail", "会话暂不可用"}}, 500));
    service.clearRequests();
    m_view->load();
    QVERIFY(loaded());
    QCOMPARE(getsSent(), (std::vector<std::string>{kF20Sessions, kF20Events, kF20Session}));
    QCOMPARE(shownError(), QStringLiteral("会话暂不可用"));
    // The sessions and events read before the failure are shown fresh. Requests and contexts keep
    // their earlier values: 3 rows and 2 contexts.
    QCOMPARE(m_view->sessionRows().size(), 1u);
    QCOMPARE(m_view->sessionRows()[0].title->text(), QStringLiteral("AS-NEW"));
    QCOMPARE(m_view->eventCountLabel()->text(), QStringLiteral("审计事件 1"));
    QCOMPARE(m_view->requestRows().size(), 3u);
    QCOMPARE(m_view->lists().contexts.size(), 2u);
    // The spinner is hidden after a failed load as well as after a successful one.
    QVERIFY(!m_view->spinner()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("assistant-failed-load"));

    // The events fail: the sessions are new, nothing further is read; the next load clears the line.
    service.on("GET", kF20Events, ScriptedResponse::json({{"detail", "事件暂不可用"}}, 500));
    service.clearRequests();
    m_view->load();
    QVERIFY(loaded());
    QCOMPARE(getsSent(), (std::vector<std::string>{kF20Sessions, kF20Events}));
    QCOMPARE(shownError(), QStringLiteral("事件暂不可用"));
    QCOMPARE(m_view->eventCountLabel()->text(), QStringLiteral("审计事件 1"));
    // Restoring every answer makes the next load succeed, and a successful load hides the earlier
    // error line.
    answerEverything();
    m_view->load();
    QVERIFY(loaded());
    QCOMPARE(shownError(), QString());
}

void EnterpriseGlobalAssistantViewTest::theToolbarOffersWhatIsListedAndWritable()
{
    answerEverything();
    // Without write permission, refresh and the event count stay visible, but no writing button
    // appears.
    show(true, false);
    QVERIFY(loaded());
    QVERIFY(m_view->refreshButton()->isVisible());
    QVERIFY(m_view->eventCountLabel()->isVisible());
    QCOMPARE(writingButtons(), QStringList());

    // Assigning a new view destroys the old one, so the read-only view's state cannot leak into
    // this one.
    show(true, true);
    QVERIFY(loaded());
    QCOMPARE(writingButtons(), (QStringList{QStringLiteral("新建请求会话"), QStringLiteral("登记受控问题"),
                                            QStringLiteral("人工升级"), QStringLiteral("撤回")}));

    // The first session withdrawn hides "撤回"; a later one does not.
    m_store->service().on(
        "GET", kF20Sessions,
        ScriptedResponse::json(json::array(
            {as::with(as::kSession, {{"status", "withdrawn"}}), as::with(as::kSession, {{"id", "as-2"}})})));
    m_view->load();
    QVERIFY(loaded());
    QCOMPARE(writingButtons(), (QStringList{QStringLiteral("新建请求会话"), QStringLiteral("登记受控问题"),
                                            QStringLiteral("人工升级")}));
    m_store->service().on(
        "GET", kF20Sessions,
        ScriptedResponse::json(
            json::array({as::kSession, as::with(as::kSession, {{"id", "as-2"}, {"status", "withdrawn"}})})));
    m_view->load();
    QVERIFY(loaded());
    QVERIFY(m_view->withdrawButton()->isVisible());
}

void EnterpriseGlobalAssistantViewTest::theFormRefusesBadDigestsSendsAndClosesAfterTheReload()
{
    answerEverything();
    show(true, true);
    QVERIFY(loaded());
    auto &service = m_store->service();
    // The same refusal text is expected from every digest check in this test.
    const QString refusal = QStringLiteral("只接受 64 位十六进制 SHA-256；不在客户端保存原始问题或材料。");

    // A new session: no check, sent as typed.
    F20Form *sheet = openSheet(m_view->newSessionButton());
    QVERIFY(sheet != nullptr);
    QCOMPARE(m_view->sheet()->id(), std::string("session"));
    // The default reference is derived from the fixed clock, so it is the same on every run.
    QCOMPARE(sheet->state().text("reference"), std::string("F20-1772407805"));
    saveScreenshot(sheet, QStringLiteral("assistant-session-form"));
    // A 409 with a detail leaves the form open and shows that detail in the form's error label.
    service.on("POST", kF20Sessions, ScriptedResponse::json({{"detail", "会话引用重复"}}, 409));
    service.clearRequests();
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->errorLabel()->text(), QStringLiteral("会话引用重复"));
    // The body holds exactly four keys: the typed reference, the default purpose, and zh-CN for
    // both languages.
    QCOMPARE(service.requests().front().json(), json({{"session_reference", "F20-1772407805"},
                                                      {"purpose", "country_comparison"},
                                                      {"input_language_code", "zh-CN"},
                                                      {"output_language_code", "zh-CN"}}));
    // No GET follows a failed write, so the register is not reloaded.
    QCOMPARE(getsSent().size(), 0u);
    saveScreenshot(sheet, QStringLiteral("assistant-session-refused"));
    // Cancelling closes the sheet widget and clears the view's optional sheet record.
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->sheetView() == nullptr);
    QVERIFY(!m_view->sheet().has_value());

    // A question on the first session: every digest tested before anything is sent.
    sheet = openSheet(m_view->requestButton());
    QVERIFY(sheet != nullptr);
    QCOMPARE(m_view->sheet()->id(), std::string("request-as-1"));
    saveScreenshot(sheet, QStringLiteral("assistant-request-form"));
    // Only the question digest is typed, and the other three digest fields are still empty. The
    // refusal therefore comes before any request. The upper-case entry itself is later sent as
    // `as::kDigestA`, so letter case is not what gets refused here.
    type(sheet, "questionSHA", as::kDigestUpper);
    service.clearRequests();
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QCOMPARE(sheet->errorLabel()->text(), refusal);
    QCOMPARE(service.requestCount(), 0u);
    saveScreenshot(sheet, QStringLiteral("assistant-request-refused"));
    for (const char *key : {"factSHA", "statementSHA", "boundarySHA"})
        type(sheet, key, as::kDigestB);
    // The jurisdiction is typed in lower case and sent upper-cased as "MY".
    type(sheet, "jurisdiction", "my");
    service.on("POST", kF20Requests, ScriptedResponse::json(as::kRequest));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    // On success the error label stays hidden; only a refusal or a failure shows it.
    QVERIFY(!sheet->errorLabel()->isVisible());
    // The whole read chain is already recorded by the time the sheet disappears. This shows that
    // the form closes after the reload, not before it.
    QTRY_VERIFY(m_view->sheetView() == nullptr);
    // The form closed only after the reload had ended.
    QCOMPARE(getsSent(), kF20WholeChain);
    const json sent = service.requests().front().json();
    QCOMPARE(sent["original_question_sha256"], json(as::kDigestA));
    QCOMPARE(sent["as_of_date"], json("2026-03-01"));
    QCOMPARE(sent["jurisdiction_contexts"][0]["jurisdiction_code"], json("MY"));
    // No translated-question digest was typed, so the body leaves the key out instead of sending
    // an empty value.
    QVERIFY(!sent.contains("translated_question_sha256"));

    // An escalation and a withdrawal, each refused and then failing at the service.
    const std::vector<std::tuple<QPushButton *, std::string, std::string, QString>> forms{
        {m_view->escalationButton(), "escalation-aq-1", kF20Escalations,
         QStringLiteral("assistant-escalation")},
        {m_view->withdrawButton(), "withdraw-as-1", kF20Session + "/withdraw",
         QStringLiteral("assistant-withdraw")},
    };
    for (const auto &[button, id, path, picture] : forms) {
        sheet = openSheet(button);
        QVERIFY(sheet != nullptr);
        QCOMPARE(m_view->sheet()->id(), id);
        saveScreenshot(sheet, picture + QStringLiteral("-form"));
        // Appending one character gives 65 characters instead of 64, so the check refuses before
        // anything is sent.
        type(sheet, "evidenceSHA", as::kDigestA + "0");
        service.clearRequests();
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLabel()->text(), refusal);
        QCOMPARE(service.requestCount(), 0u);
        saveScreenshot(sheet, picture + QStringLiteral("-refused"));
        type(sheet, "evidenceSHA", as::kDigestUpper);
        // Withdrawal is sent as PATCH on the session's `/withdraw` path; escalation is a POST to
        // the request's escalations.
        const std::string method = id.starts_with("withdraw") ? "PATCH" : "POST";
        service.on(method, path, ScriptedResponse::json({{"detail", "版本已变化"}}, 409));
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(sheet->errorLabel()->text(), QStringLiteral("版本已变化"));
        // After a failed write the typed digest is kept and submit is enabled again, so the user
        // can retry without retyping.
        QCOMPARE(sheet->state().text("evidenceSHA"), as::kDigestUpper);
        QVERIFY(sheet->submitButton()->isEnabled());
        QCOMPARE(getsSent().size(), 0u);
        const json body = service.lastRequest().json();
        // The two bodies name the version key differently, so the one present is read. Withdrawal
        // must carry version 3 and escalation version 4.
        QCOMPARE(body.contains("expected_request_version") ? body["expected_request_version"]
                                                           : body["expected_version"],
                 json(id.starts_with("withdraw") ? 3 : 4));
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->sheetView() == nullptr);
    }
}

void EnterpriseGlobalAssistantViewTest::aSubmissionHeldRunsOnceAndStillReloadsAfterCancel()
{
    answerEverything();
    show(true, true);
    QVERIFY(loaded());
    auto &service = m_store->service();
    // Withdrawal is used because its PATCH is the only write in this case, which lets its count be
    // read apart from the reload.
    F20Form *sheet = openSheet(m_view->withdrawButton());
    QVERIFY(sheet != nullptr);
    type(sheet, "evidenceSHA", as::kDigestB);
    // `HeldAnswer` keeps the PATCH response back until `release()` is called, so the write stays
    // pending while the form is clicked and cancelled.
    HeldAnswer held(ScriptedResponse::json(as::kSession));
    const std::string withdraw = kF20Session + "/withdraw";
    service.on("PATCH", withdraw, held.handler());
    service.clearRequests();
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    // Submit is disabled while the write is pending. The second click therefore sends nothing, and
    // the count settles at one PATCH.
    QVERIFY(!sheet->submitButton()->isEnabled());
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(service.requestCount("PATCH", withdraw), 1u);
    // Cancel stays enabled during the write. Closing the form does not stop the write or the
    // reload that follows it.
    QVERIFY(sheet->cancelButton()->isEnabled());
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->sheetView() == nullptr);
    // While the answer is held no reload has started; it starts only after the write has its
    // answer.
    QCOMPARE(getsSent().size(), 0u);
    held.release();
    // Once released, the full chain is read even though the form has gone, and no second PATCH is
    // sent.
    QTRY_COMPARE(getsSent(), kF20WholeChain);
    QVERIFY(loaded());
    QCOMPARE(service.requestCount("PATCH", withdraw), 1u);
}

// The macro registers the test class. The moc include is needed because the `Q_OBJECT` class is
// declared in this source file.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalAssistantViewTest)
#include "EnterpriseGlobalAssistantViewTest.moc"
