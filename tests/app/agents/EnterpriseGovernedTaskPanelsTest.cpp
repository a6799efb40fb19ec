#include "Calderwick/agents/EnterpriseGovernedAgentPayloadConsentView.h"
#include "Calderwick/agents/EnterpriseTaskProcessingDisclosureView.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/agents/GovernedAgentStandIn.h"
#include "tests/support/StandInStore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// Error text the panels show for a reply they refuse or a command that cannot be sent; error
// labels are compared against it.
const QString kGovernedTaskPanelsInvalidResponse = QStringLiteral("服务端返回了无法识别的数据。");
// The disclosure panel puts this line before its error text, so the disclosure error reads as two
// lines joined by the newline.
const QString kDisclosurePrefix = QStringLiteral("处理方链请求未完成；请重新核对。\n");

// Used both to build a panel and to rebind one with setBinding, so every test decodes the same
// way.
brannoway::EnterpriseGovernedAgentTaskResponse governedTaskPanelsTask(const json &record)
{
    return brannoway::EnterpriseGovernedAgentTaskResponse::decode(record);
}

/// A consent with its disclosure named, as the service keeps it before anything is recorded.
json namedNotRecordedConsent()
{
    // Starts from the not-recorded consent and copies the three identifying fields from the active
    // consent, so the disclosure is named while its status stays unrecorded.
    json consent = stand_in::notRecordedProcessingConsentJson();
    for (const char *key : {"notice_version", "disclosure_sha256", "processor_manifest_set_sha256"})
        consent[key] = stand_in::activeProcessingConsentJson().at(key);
    return consent;
}

/// The disclosure of the new task, its consent in `status`.
json notRecordedDisclosureAnswer(const std::string &status = "not_recorded")
{
    // The same consent object goes into the task and into the answer, so both copies agree. The
    // status argument lets the drift test reuse this answer with "binding_unverified" and
    // "resource_binding_drift".
    json answer = stand_in::disclosureAnswerJson();
    json consent = namedNotRecordedConsent();
    consent["status"] = status;
    answer["task"] = stand_in::baselineConsentStepTaskJson();
    answer["task"]["processing_consent"] = consent;
    answer["processing_consent"] = consent;
    return answer;
}

/// The new task once its processing consent is recorded: nothing prepared yet.
json consentedTask()
{
    // The processing consent is active at task event sequence 1, so the payload panel hides its
    // processingGate label. The blockers list only the later gates that are still missing.
    json record = stand_in::governanceHoldTaskJson();
    json consent = stand_in::activeProcessingConsentJson();
    consent["task_event_sequence"] = 1;
    record["processing_consent"] = consent;
    record["governance_blockers"] = {"final_payload_execution_consent_missing", "payload_dlp_missing",
                                     "human_review_assignment_missing", "execution_runtime_disabled"};
    return record;
}

// Returns the idempotency key of the index-th request sent to path, in send order. seen only
// advances on requests whose path matches, so with requests A, path, B, path and index 1 it
// returns the key of the second path request. If there are fewer matches it returns an empty
// string, so comparing it to a real key fails the check.
std::string sentKey(const stand_in::StandInService &service, const std::string &path, std::size_t index = 0)
{
    std::size_t seen = 0;
    for (const auto &request : service.requests())
        if (request.path == path && seen++ == index)
            return request.json().at("idempotency_key").get<std::string>();
    return {};
}

/// The visible label that reads `text`, or null.
QLabel *shownLabel(const QWidget *root, const QString &text)
{
    // Only visible labels count, so text that the panel has hidden does not satisfy an assertion.
    // The first match wins.
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisible() && label->text() == text)
            return label;
    return nullptr;
}

// Finds a widget by object name and type. Null means there is none or all are hidden, which is
// what QVERIFY(!shown<...>) relies on to assert that a control is not offered.
template <typename T> T *shown(const QWidget *root, const char *name)
{
    for (T *widget : root->findChildren<T *>(QLatin1String(name)))
        if (widget->isVisible())
            return widget;
    return nullptr;
}

void click(QAbstractButton *button)
{
    // A missing button fails here instead of crashing on the click.
    QVERIFY(button != nullptr);
    // QTest::mouseClick on a disabled button does nothing, so this check turns a silent no-op into
    // a failure.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void governedTaskPanelsSettleTasks()
{
    // Waits until the task runner has no running tasks, then processes events so that queued
    // completion handlers also run. Tests call it before reading request counts for commands that
    // end without a refresh.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QCoreApplication::processEvents();
}

} // namespace

/// The two consent panels of a governance-hold task on the stand-in service, each shown on its
/// own; the planning sheet's reload is stood in for by a refresh the test ends.
class EnterpriseGovernedTaskPanelsTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void disclosureWaitsForABindingAndShowsTheChain();
    void disclosureRecordKeepsItsKeyAndRevocationRenewsBoth();
    void disclosureFailureShowsTwoLinesAndUnticksBoth();
    void disclosureExpiryAndDriftHoldRecordingBack();
    void disclosureBindingChangeClearsTheAnswer();
    void preparationClearsTheTextAndWaitsForTheReload();
    void aFailedCommandShowsItsLineAndRetriesWithItsKey();
    void aRefusedCommandSendsNothing();
    void reviewStatusesShowTheirLinesAndControls();
    void aHeldReplyOutranksTheRefreshedTaskUntilABindingChange();

private:
    void initScreen() override;
    void cleanupScreen() override;
    std::unique_ptr<EnterpriseTaskProcessingDisclosureView> disclosurePanel(const json &record,
                                                                            const std::string &resourceID);
    std::unique_ptr<EnterpriseGovernedAgentPayloadConsentView> payloadPanel(const json &record,
                                                                            const std::string &resourceID);
    EnterpriseTaskRefresh refresh();
    void endRefresh();

    // Counts refresh calls. Tests wait on it to know when a command has succeeded.
    int m_refreshes = 0;
    // Reload continuation held back by refresh() until endRefresh runs it; null when no reload is
    // pending.
    std::function<void()> m_pendingRefresh;
};

void EnterpriseGovernedTaskPanelsTest::initScreen()
{
    // Signs in first and clears the request log afterwards, so the sign-in traffic never shows up
    // in requestCount or sentKey.
    QVERIFY(m_store->signIn());
    stand_in::scriptGovernedAgentRoutes(m_store->service());
    m_store->service().clearRequests();
    m_refreshes = 0;
    m_pendingRefresh = nullptr;
}

void EnterpriseGovernedTaskPanelsTest::cleanupScreen()
{
    // Lets outstanding commands finish before the held continuation is dropped.
    governedTaskPanelsSettleTasks();
    m_pendingRefresh = nullptr;
}

EnterpriseTaskRefresh EnterpriseGovernedTaskPanelsTest::refresh()
{
    // Does not reload anything: it counts the call and stores the continuation. The panel stays in
    // its recording or preparing state until endRefresh invokes it.
    return [this](std::function<void()> reloaded) {
        ++m_refreshes;
        m_pendingRefresh = std::move(reloaded);
    };
}

void EnterpriseGovernedTaskPanelsTest::endRefresh()
{
    // Uses QTRY because the panel calls refresh from an asynchronous command completion.
    QTRY_VERIFY(m_pendingRefresh != nullptr);
    // Clears the member before calling, so a refresh that the continuation itself requests is kept
    // rather than overwritten.
    auto reloaded = std::exchange(m_pendingRefresh, nullptr);
    reloaded();
}

std::unique_ptr<EnterpriseTaskProcessingDisclosureView>
EnterpriseGovernedTaskPanelsTest::disclosurePanel(const json &record, const std::string &resourceID)
{
    // The third argument, 7, is compared again when tests call setBinding: the same value keeps
    // the answer and 8 clears it.
    auto panel = std::make_unique<EnterpriseTaskProcessingDisclosureView>(
        governedTaskPanelsTask(record), resourceID, 7, enterpriseGovernedTaskActions(*m_store->model()),
        refresh());
    // A fixed clock makes the validity checks deterministic. The expiry test later moves it to the
    // instant the disclosure lists as its validity end.
    panel->setClock([] {
        return *brannoway::parseInternetDateTime("2026-12-14T06:00:00Z", brannoway::FractionRule::Forbidden);
    });
    panel->resize(640, 720);
    // Returns null when the window cannot be shown active; each test's QVERIFY(panel) then stops
    // it.
    if (!showActive(panel.get()))
        return nullptr;
    return panel;
}

std::unique_ptr<EnterpriseGovernedAgentPayloadConsentView>
EnterpriseGovernedTaskPanelsTest::payloadPanel(const json &record, const std::string &resourceID)
{
    auto panel = std::make_unique<EnterpriseGovernedAgentPayloadConsentView>(
        governedTaskPanelsTask(record), resourceID, 7, enterpriseGovernedTaskActions(*m_store->model()),
        refresh());
    // No clock is set here, because the payload panel's checks shown in this test never depend on
    // time.
    panel->resize(640, 900);
    if (!showActive(panel.get()))
        return nullptr;
    return panel;
}

void EnterpriseGovernedTaskPanelsTest::disclosureWaitsForABindingAndShowsTheChain()
{
    // A resource ID of only spaces counts as no binding: the panel shows its prompt and offers no
    // check button.
    auto unbound = disclosurePanel(stand_in::governanceHoldTaskJson(), "   ");
    QVERIFY(unbound);
    QVERIFY(
        shownLabel(unbound.get(), QStringLiteral("请先填写案件编号与版本；案件编号只进入请求 JSON body。")));
    QVERIFY(!shown<QPushButton>(unbound.get(), "checkDisclosure"));
    saveScreenshot(unbound.get(), QStringLiteral("governed-disclosure-unbound"));
    unbound.reset();

    // Surrounding spaces are trimmed, and the request carries "case-42", as the next comparison
    // shows.
    auto panel = disclosurePanel(stand_in::governanceHoldTaskJson(), " case-42 ");
    QVERIFY(panel);
    click(shown<QPushButton>(panel.get(), "checkDisclosure"));
    QTRY_VERIFY(panel->state().response.has_value());
    const json sent = m_store->service().lastRequest().json();
    QCOMPARE(sent.at("resource").at("resource_id").get<std::string>(), std::string("case-42"));
    for (const char *text :
         {"告知版本", "processing-notice-2026.1", "有效期", "2027-01-14T00:00:00Z", "确认范围",
          "task_processor_chain_only", "确认状态", "active", "候选链 1", "Example Cloud · general-llm-4",
          "处理方登记未声明训练用途", "不跨境", "cn-north"})
        QVERIFY2(shownLabel(panel.get(), QString::fromUtf8(text)), text);
    // An active consent offers the revocation only.
    QVERIFY(!shown<QPushButton>(panel.get(), "recordConsent"));
    QVERIFY(shown<QPushButton>(panel.get(), "revokeConsent"));
    saveScreenshot(panel.get(), QStringLiteral("governed-disclosure-answer"));
}

void EnterpriseGovernedTaskPanelsTest::disclosureRecordKeepsItsKeyAndRevocationRenewsBoth()
{
    // Scripts the disclosure reply as not recorded, so the panel offers recording instead of
    // revocation.
    m_store->service().on("POST", stand_in::taskRoute("processing-disclosure"),
                          ScriptedResponse::json(notRecordedDisclosureAnswer()));
    auto panel = disclosurePanel(stand_in::governanceHoldTaskJson(), "case-42");
    QVERIFY(panel);
    click(shown<QPushButton>(panel.get(), "checkDisclosure"));
    QTRY_VERIFY(shown<QPushButton>(panel.get(), "recordConsent"));
    // Recording stays disabled until the processor-chain box is ticked.
    QVERIFY(!shown<QPushButton>(panel.get(), "recordConsent")->isEnabled());
    shown<QCheckBox>(panel.get(), "confirmProcessorChain")->setChecked(true);
    saveScreenshot(panel.get(), QStringLiteral("governed-disclosure-to-record"));

    // Both keys are read before any click, so the test can show that the request carried them and
    // which one is renewed later.
    const std::string consentKey = panel->state().consentKey.key();
    const std::string revokeKey = panel->state().revokeKey.key();
    click(shown<QPushButton>(panel.get(), "recordConsent"));
    QTRY_COMPARE(m_refreshes, 1);
    // The panel keeps its recording state while the reload is still held back by the fixture.
    QVERIFY2(panel->state().isRecording, "until the reload ends");
    QCOMPARE(sentKey(m_store->service(), stand_in::taskRoute("processing-consents")), consentKey);
    const json sent = m_store->service().lastRequest().json();
    // The request carries the task and consent event sequences it was built against, so the
    // service can reject a stale command.
    QCOMPARE(sent.at("expected_task_event_sequence").get<int>(), 1);
    QCOMPARE(sent.at("expected_consent_event_sequence").get<int>(), 0);
    endRefresh();
    QVERIFY(!panel->state().isRecording);
    // After a successful record the consent key is kept.
    QCOMPARE(panel->state().consentKey.key(), consentKey);
    QVERIFY(!shown<QPushButton>(panel.get(), "recordConsent"));
    saveScreenshot(panel.get(), QStringLiteral("governed-disclosure-recorded"));

    // Revocation needs its own confirmation box before the button does anything.
    shown<QCheckBox>(panel.get(), "confirmRevoke")->setChecked(true);
    click(shown<QPushButton>(panel.get(), "revokeConsent"));
    QTRY_COMPARE(m_refreshes, 2);
    endRefresh();
    // The revocation carried its key, and once the reload ends both keys are renewed and the
    // revoked chain can be recorded again.
    QCOMPARE(sentKey(m_store->service(), stand_in::taskRoute("processing-consents/revoke")), revokeKey);
    QVERIFY(panel->state().consentKey.key() != consentKey);
    QVERIFY(panel->state().revokeKey.key() != revokeKey);
    QCOMPARE(panel->state().response->processingConsent.status, std::string("revoked"));
    QVERIFY2(shown<QPushButton>(panel.get(), "recordConsent"), "a revoked chain may be confirmed again");
}

void EnterpriseGovernedTaskPanelsTest::disclosureFailureShowsTwoLinesAndUnticksBoth()
{
    // The disclosure reply is not recorded, so the record step is reachable.
    m_store->service().on("POST", stand_in::taskRoute("processing-disclosure"),
                          ScriptedResponse::json(notRecordedDisclosureAnswer()));
    // A consent answer that claims the task can execute is refused by the client.
    m_store->service().on("POST", stand_in::taskRoute("processing-consents"),
                          ScriptedResponse::json(stand_in::edited(stand_in::disclosureAnswerJson(),
                                                                  {{"/task/can_execute", true}})));
    auto panel = disclosurePanel(stand_in::governanceHoldTaskJson(), "case-42");
    QVERIFY(panel);
    click(shown<QPushButton>(panel.get(), "checkDisclosure"));
    QTRY_VERIFY(shown<QCheckBox>(panel.get(), "confirmProcessorChain"));
    shown<QCheckBox>(panel.get(), "confirmProcessorChain")->setChecked(true);
    const std::string key = panel->state().consentKey.key();
    click(shown<QPushButton>(panel.get(), "recordConsent"));
    // The failure ends without a refresh, so the test waits for the error label rather than for
    // m_refreshes.
    QTRY_VERIFY(shown<QLabel>(panel.get(), "disclosureError"));
    QCOMPARE(shown<QLabel>(panel.get(), "disclosureError")->text(),
             kDisclosurePrefix + kGovernedTaskPanelsInvalidResponse);
    // Both confirmations are cleared after the failure, so the user must tick again before
    // retrying.
    QVERIFY(!panel->state().confirmed);
    QVERIFY(!panel->state().revokeConfirmed);
    QVERIFY(!shown<QCheckBox>(panel.get(), "confirmProcessorChain")->isChecked());
    QVERIFY2(panel->state().response.has_value(), "the answer stays with the message");
    QVERIFY(shown<QPushButton>(panel.get(), "retryDisclosure"));
    QCOMPARE(m_refreshes, 0);
    saveScreenshot(panel.get(), QStringLiteral("governed-disclosure-failure"));

    // The retry of the same command at the same sequences carries the same key.
    shown<QCheckBox>(panel.get(), "confirmProcessorChain")->setChecked(true);
    click(shown<QPushButton>(panel.get(), "recordConsent"));
    // Waits for the second POST, then settles so its reply is handled before the keys are read.
    QTRY_COMPARE(m_store->service().requestCount("POST", stand_in::taskRoute("processing-consents")),
                 std::size_t(2));
    governedTaskPanelsSettleTasks();
    // Index 1 is the retry; it matches the key that the first attempt used.
    QCOMPARE(sentKey(m_store->service(), stand_in::taskRoute("processing-consents"), 1), key);
}

void EnterpriseGovernedTaskPanelsTest::disclosureExpiryAndDriftHoldRecordingBack()
{
    // Each status shows the drift line and keeps recording disabled even when the box is ticked.
    for (const char *status : {"binding_unverified", "resource_binding_drift"}) {
        m_store->service().on("POST", stand_in::taskRoute("processing-disclosure"),
                              ScriptedResponse::json(notRecordedDisclosureAnswer(status)));
        auto panel = disclosurePanel(stand_in::governanceHoldTaskJson(), "case-42");
        QVERIFY(panel);
        click(shown<QPushButton>(panel.get(), "checkDisclosure"));
        QTRY_VERIFY2(shown<QLabel>(panel.get(), "driftLine"), status);
        shown<QCheckBox>(panel.get(), "confirmProcessorChain")->setChecked(true);
        QVERIFY2(!shown<QPushButton>(panel.get(), "recordConsent")->isEnabled(), status);
        saveScreenshot(panel.get(), QStringLiteral("governed-disclosure-%1").arg(QLatin1String(status)));
    }

    m_store->service().on("POST", stand_in::taskRoute("processing-disclosure"),
                          ScriptedResponse::json(notRecordedDisclosureAnswer()));
    auto panel = disclosurePanel(stand_in::governanceHoldTaskJson(), "case-42");
    QVERIFY(panel);
    click(shown<QPushButton>(panel.get(), "checkDisclosure"));
    QTRY_VERIFY(shown<QCheckBox>(panel.get(), "confirmProcessorChain"));
    // With the fixture clock before the validity end, no expiry line is shown and recording is
    // allowed.
    QVERIFY(!shown<QLabel>(panel.get(), "expiredLine"));
    shown<QCheckBox>(panel.get(), "confirmProcessorChain")->setChecked(true);
    QVERIFY(shown<QPushButton>(panel.get(), "recordConsent")->isEnabled());
    // Moving the clock to the validity end takes effect at once: the next checks need no QTRY and
    // no new request.
    panel->setClock([] {
        return *brannoway::parseInternetDateTime("2027-01-14T00:00:00Z", brannoway::FractionRule::Forbidden);
    });
    QVERIFY(shown<QLabel>(panel.get(), "expiredLine"));
    QVERIFY(!shown<QPushButton>(panel.get(), "recordConsent")->isEnabled());
    saveScreenshot(panel.get(), QStringLiteral("governed-disclosure-expired"));
}

void EnterpriseGovernedTaskPanelsTest::disclosureBindingChangeClearsTheAnswer()
{
    auto panel = disclosurePanel(stand_in::governanceHoldTaskJson(), "case-42");
    QVERIFY(panel);
    click(shown<QPushButton>(panel.get(), "checkDisclosure"));
    QTRY_VERIFY(panel->state().response.has_value());
    // Ticks the revocation box, so the test can show that a binding change clears it too.
    shown<QCheckBox>(panel.get(), "confirmRevoke")->setChecked(true);
    const std::string consentKey = panel->state().consentKey.key();
    const std::string revokeKey = panel->state().revokeKey.key();

    // Rebinding with the same task, resource ID and 7 keeps the answer.
    panel->setBinding(governedTaskPanelsTask(stand_in::governanceHoldTaskJson()), "case-42", 7);
    QVERIFY2(panel->state().response.has_value(), "the same binding keeps the answer");
    // Changing only the third argument to 8 counts as a new binding: the answer, the revocation
    // tick and both keys are replaced, and the check button returns.
    panel->setBinding(governedTaskPanelsTask(stand_in::governanceHoldTaskJson()), "case-42", 8);
    QVERIFY(!panel->state().response);
    QVERIFY(!panel->state().revokeConfirmed);
    QVERIFY(panel->state().consentKey.key() != consentKey);
    QVERIFY(panel->state().revokeKey.key() != revokeKey);
    QVERIFY(shown<QPushButton>(panel.get(), "checkDisclosure"));
}

void EnterpriseGovernedTaskPanelsTest::preparationClearsTheTextAndWaitsForTheReload()
{
    // The processing consent is active, so there is no gate, but preparing still needs both text
    // and a tick.
    auto panel = payloadPanel(consentedTask(), "case-42");
    QVERIFY(panel);
    QVERIFY(!shown<QLabel>(panel.get(), "processingGate"));
    QPushButton *prepare = shown<QPushButton>(panel.get(), "prepareButton");
    QVERIFY(!prepare->isEnabled());
    // The leading and trailing spaces are sent unchanged, as the next check on payload_text shows,
    // unlike the trimmed resource ID.
    typeText(panel->payloadEditor(), QStringLiteral("  最终文本 "));
    QVERIFY2(!prepare->isEnabled(), "the box is not ticked");
    shown<QCheckBox>(panel.get(), "confirmPrepare")->setChecked(true);
    saveScreenshot(panel.get(), QStringLiteral("governed-payload-preparation"));

    const std::string key = panel->state().payloadKey.key();
    click(prepare);
    QTRY_COMPARE(m_refreshes, 1);
    const json sent = m_store->service().lastRequest().json();
    QCOMPARE(sent.at("payload_text").get<std::string>(), std::string("  最终文本 "));
    QCOMPARE(sent.at("idempotency_key").get<std::string>(), key);
    // After success the text is cleared from both the state and the editor, and the payload key is
    // renewed so that new text becomes a new command.
    QVERIFY(panel->state().payloadText.empty());
    QVERIFY(panel->payloadEditor()->toPlainText().isEmpty());
    QVERIFY(panel->state().payloadKey.key() != key);
    QVERIFY(shownLabel(panel.get(), QStringLiteral("载荷准备与 DLP 回执已返回；runtime 仍关闭。")));
    // Until the reload ends, the panel keeps its preparing state and disables the intent controls.
    QVERIFY2(panel->state().isPreparing, "the buttons wait for the reload");
    QVERIFY(!shown<QPushButton>(panel.get(), "revokeIntentButton")->isEnabled());
    endRefresh();
    QVERIFY(!panel->state().isPreparing);

    // The reply's whole chain: a receipt, the approved review and an active intent.
    QVERIFY(!shown<QPlainTextEdit>(panel.get(), "payloadEditor"));
    for (const char *text :
         {"需要人工复核", "pii.email · pii.phone", "bbbbbbbbbb…bbbbbbbb", "已批准", "active"})
        QVERIFY2(shownLabel(panel.get(), QString::fromUtf8(text)), text);
    QVERIFY(shown<QLabel>(panel.get(), "semanticReviewLine"));
    QVERIFY(!shown<QPushButton>(panel.get(), "reviewButton"));
    QVERIFY(shown<QPushButton>(panel.get(), "revokeIntentButton"));
    QVERIFY(shownLabel(panel.get(), QStringLiteral("• execution_runtime_disabled")));
    saveScreenshot(panel.get(), QStringLiteral("governed-payload-receipt"));

    // Hidden, the panel keeps its reply and keys.
    const std::string reviewKey = panel->state().reviewKey.key();
    panel->hide();
    QVERIFY(panel->state().response.has_value());
    QCOMPARE(panel->state().reviewKey.key(), reviewKey);
}

void EnterpriseGovernedTaskPanelsTest::aFailedCommandShowsItsLineAndRetriesWithItsKey()
{
    // Every prepare command gets a 409 reply, so both presses fail.
    m_store->service().on("POST", stand_in::taskRoute("payload-envelopes"),
                          ScriptedResponse::json({{"detail", "conflict"}}, 409));
    auto panel = payloadPanel(consentedTask(), "case-42");
    QVERIFY(panel);
    typeText(panel->payloadEditor(), QStringLiteral("final"));
    shown<QCheckBox>(panel.get(), "confirmPrepare")->setChecked(true);
    const std::string key = panel->state().payloadKey.key();
    // Each press must end with the same error line and without a refresh.
    for (int press = 0; press < 2; ++press) {
        click(shown<QPushButton>(panel.get(), "prepareButton"));
        QTRY_VERIFY(!panel->state().isPreparing);
        QCOMPARE(shown<QLabel>(panel.get(), "errorMessage")->text(),
                 QStringLiteral("操作未完成，请重新核对资源版本、事件序号与治理状态。"));
    }
    // Both failed attempts carried the key that was read before the first press.
    QCOMPARE(sentKey(m_store->service(), stand_in::taskRoute("payload-envelopes"), 0), key);
    QCOMPARE(sentKey(m_store->service(), stand_in::taskRoute("payload-envelopes"), 1), key);
    // The text and the tick survive a failure, so a retry needs no retyping.
    QCOMPARE(panel->payloadEditor()->toPlainText(), QStringLiteral("final"));
    QVERIFY(panel->state().prepareConfirmed);
    QCOMPARE(m_refreshes, 0);
    saveScreenshot(panel.get(), QStringLiteral("governed-payload-failure"));

    // Edited after the failure, the text is another command: it gets another key.
    typeText(panel->payloadEditor(), QStringLiteral("!"));
    click(shown<QPushButton>(panel.get(), "prepareButton"));
    QTRY_VERIFY(!panel->state().isPreparing);
    QVERIFY(sentKey(m_store->service(), stand_in::taskRoute("payload-envelopes"), 2) != key);

    // Hiding the panel takes the text away.
    panel->hide();
    QVERIFY(panel->state().payloadText.empty());
    QVERIFY(panel->payloadEditor()->toPlainText().isEmpty());
}

void EnterpriseGovernedTaskPanelsTest::aRefusedCommandSendsNothing()
{
    // A resource ID containing a control character is refused on the client. The error line is set
    // synchronously, so it is read without QTRY, and after settling no request has been sent.
    auto panel = payloadPanel(consentedTask(), "case\u0001-42");
    QVERIFY(panel);
    typeText(panel->payloadEditor(), QStringLiteral("final"));
    shown<QCheckBox>(panel.get(), "confirmPrepare")->setChecked(true);
    click(shown<QPushButton>(panel.get(), "prepareButton"));
    QCOMPARE(shown<QLabel>(panel.get(), "errorMessage")->text(),
             QStringLiteral("操作未完成，请重新核对资源版本、事件序号与治理状态。"));
    governedTaskPanelsSettleTasks();
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));

    // The plain governance-hold task lacks an active processing consent, so the gate label shows
    // and prepare stays disabled even with text and a tick.
    auto ungated = payloadPanel(stand_in::governanceHoldTaskJson(), "case-42");
    QVERIFY(ungated);
    QVERIFY(shown<QLabel>(ungated.get(), "processingGate"));
    typeText(ungated->payloadEditor(), QStringLiteral("final"));
    shown<QCheckBox>(ungated.get(), "confirmPrepare")->setChecked(true);
    QVERIFY(!shown<QPushButton>(ungated.get(), "prepareButton")->isEnabled());
    saveScreenshot(ungated.get(), QStringLiteral("governed-payload-consent-missing"));
}

void EnterpriseGovernedTaskPanelsTest::reviewStatusesShowTheirLinesAndControls()
{
    // The review is rejected and the execution consent is not recorded. The review request is
    // offered again but waits for its own box.
    json rejected = stand_in::chainHoldTaskJson();
    rejected["human_review"]["status"] = "rejected";
    rejected["human_review"]["decision"] = "rejected";
    rejected["execution_consent"] = stand_in::notRecordedExecutionConsentJson();
    auto panel = payloadPanel(rejected, "case-42");
    QVERIFY(panel);
    QCOMPARE(shown<QLabel>(panel.get(), "reviewLine")->text(),
             QStringLiteral("人工复核已拒绝当前载荷。修正载荷并重新准备后再申请复核。"));
    QPushButton *request = shown<QPushButton>(panel.get(), "reviewButton");
    QVERIFY(request && !request->isEnabled());
    shown<QCheckBox>(panel.get(), "confirmReview")->setChecked(true);
    QVERIFY(shown<QPushButton>(panel.get(), "reviewButton")->isEnabled());
    QVERIFY(shown<QPushButton>(panel.get(), "recordIntentButton"));
    saveScreenshot(panel.get(), QStringLiteral("governed-payload-review-rejected"));

    json approved = stand_in::chainHoldTaskJson();
    approved["execution_consent"] = stand_in::notRecordedExecutionConsentJson();
    auto second = payloadPanel(approved, "case-42");
    QVERIFY(second);
    QCOMPARE(shown<QLabel>(second.get(), "reviewLine")->text(),
             QStringLiteral("人工复核已批准且摘要绑定有效；仍需用户单独确认一次性意图，runtime 不会启动。"));
    QVERIFY(!shown<QPushButton>(second.get(), "reviewButton"));
    QVERIFY(!shown<QPushButton>(second.get(), "recordIntentButton")->isEnabled());
    shown<QCheckBox>(second.get(), "confirmSingleConsent")->setChecked(true);
    QVERIFY2(shown<QPushButton>(second.get(), "recordIntentButton")->isEnabled(),
             "the review bound to the task's current event");
    saveScreenshot(second.get(), QStringLiteral("governed-payload-review-approved"));

    // A consumed consent that cannot be revoked shows its line and offers neither recording nor
    // revocation.
    json consumed = stand_in::chainHoldTaskJson();
    consumed["execution_consent"]["status"] = "consumed";
    consumed["execution_consent"]["can_revoke"] = false;
    auto third = payloadPanel(consumed, "case-42");
    QVERIFY(third);
    QVERIFY(shown<QLabel>(third.get(), "consumedLine"));
    QVERIFY(!shown<QPushButton>(third.get(), "recordIntentButton"));
    QVERIFY(!shown<QPushButton>(third.get(), "revokeIntentButton"));
}

void EnterpriseGovernedTaskPanelsTest::aHeldReplyOutranksTheRefreshedTaskUntilABindingChange()
{
    json approved = stand_in::chainHoldTaskJson();
    approved["execution_consent"] = stand_in::notRecordedExecutionConsentJson();
    auto panel = payloadPanel(approved, "case-42");
    QVERIFY(panel);
    shown<QCheckBox>(panel.get(), "confirmSingleConsent")->setChecked(true);
    const std::string consentKey = panel->state().consentKey.key();
    click(shown<QPushButton>(panel.get(), "recordIntentButton"));
    // Records the intent and waits for the refresh that a successful reply triggers.
    QTRY_COMPARE(m_refreshes, 1);
    const json sent = m_store->service().lastRequest().json();
    QCOMPARE(sent.at("idempotency_key").get<std::string>(), consentKey);
    // The intent request carries the execution-consent event sequence it was built against, 0
    // here.
    QCOMPARE(sent.at("expected_execution_consent_event_sequence").get<int>(), 0);
    // The reload brings the task as it was listed; the reply stays ahead of it.
    panel->setBinding(governedTaskPanelsTask(approved), "case-42", 7);
    endRefresh();
    // The reply's active consent wins over the rebound task's not-recorded one, and the intent key
    // is renewed.
    QCOMPARE(panel->state().currentExecutionConsent()->status, std::string("active"));
    QVERIFY(shown<QPushButton>(panel.get(), "revokeIntentButton"));
    QVERIFY(panel->state().consentKey.key() != consentKey);

    // A different resource ID is a binding change: the held reply is dropped and the task's own
    // not-recorded consent is shown again.
    panel->setBinding(governedTaskPanelsTask(approved), " case-43", 7);
    QVERIFY(!panel->state().response);
    QCOMPARE(panel->state().currentExecutionConsent()->status, std::string("not_recorded"));
    QVERIFY(shown<QPushButton>(panel.get(), "recordIntentButton"));
}

// Registers the test class with the screen-test runner. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
CALDERWICK_SCREEN_TEST(EnterpriseGovernedTaskPanelsTest)
#include "EnterpriseGovernedTaskPanelsTest.moc"
