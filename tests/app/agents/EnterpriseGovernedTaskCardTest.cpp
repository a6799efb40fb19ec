#include "Calderwick/agents/EnterpriseGovernedTaskCard.h"
#include "Calderwick/agents/EnterpriseAgentConfigurationActions.h"
#include "Calderwick/agents/EnterpriseAgentConfigurationSheet.h"
#include "Calderwick/agents/EnterpriseGovernedAgentPayloadConsentView.h"
#include "Calderwick/agents/EnterpriseTaskProcessingDisclosureView.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/agents/GovernedAgentStandIn.h"
#include "tests/support/StandInStore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// Cancel label expected for unavailable and not_admitted tasks; the tests also find the dialog's
// confirming button by this same text.
const QString kOtherLabel = QStringLiteral("取消治理等待任务");
// Cancel label expected for queued, running and recovery_required tasks, per the policy table
// below.
const QString kActiveLabel = QStringLiteral("取消任务并停止后续处理");

// Builds the list reply shape the sheet loads; count is taken from the vector, so it always
// matches the items.
json governedTaskCardTaskList(const std::vector<json> &items)
{
    return {{"items", items}, {"count", items.size()}};
}

json heldTask(const std::string &id)
{
    return stand_in::edited(stand_in::governanceHoldTaskJson(), {{"/task_id", id}});
}

json cancelledTask(const std::string &id)
{
    return stand_in::edited(heldTask(id), stand_in::cancelledHoldEdits());
}

// Collects the text of every descendant QLabel, so the checks test presence anywhere in the card,
// not position.
QStringList governedTaskCardLabelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Idempotency keys of every POST to this task's cancel route, in the order the service logged
// them, so retries can be compared.
std::vector<std::string> cancelKeys(const stand_in::StandInService &service, const std::string &taskID)
{
    std::vector<std::string> keys;
    for (const auto &request : service.requests())
        if (request.method == "POST" && request.path == stand_in::taskRoute("cancel", taskID))
            keys.push_back(request.json().at("idempotency_key").get<std::string>());
    return keys;
}

} // namespace

/// The cards of the planning sheet's task list: what they show, their consent panels kept per
/// task, and the confirmed cancellation, on the stand-in service.
class EnterpriseGovernedTaskCardTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void theCancelOfferFollowsThePolicy();
    void aCardShowsTheServiceRecord();
    void onlyAWaitingTaskShowsThePanels();
    void keepingTheTaskSendsNothingAndConfirmingReplacesTheCard();
    void aFailedCancellationReloadsThenShowsItsMessage();
    void panelsKeepTheirStateOverAReloadAndResetOnABindingChange();

private:
    void initScreen() override;
    void cleanupScreen() override;
    void showSheet(const std::vector<json> &tasks);
    void bindCase(const QString &id, const QString &version);
    std::vector<EnterpriseGovernedTaskCard *> cards() const;
    EnterpriseGovernedTaskCard *card(const std::string &taskID) const;
    void pressCancel(const std::string &taskID);

    // Owned here so cleanupScreen can destroy the sheet before stopping and awaiting background
    // tasks.
    std::unique_ptr<EnterpriseAgentConfigurationSheet> m_sheet;
};

void EnterpriseGovernedTaskCardTest::initScreen()
{
    // A failing QVERIFY here returns from initScreen only, before any routes are scripted.
    QVERIFY(m_store->signIn());
    stand_in::scriptGovernedAgentRoutes(m_store->service());
}

void EnterpriseGovernedTaskCardTest::cleanupScreen()
{
    m_sheet.reset();
    stopAllTasksAndWait();
}

void EnterpriseGovernedTaskCardTest::showSheet(const std::vector<json> &tasks)
{
    // Scripted before the sheet exists, because showing the sheet starts the load the next check
    // waits for.
    m_store->service().on("GET", stand_in::kTasksRoute,
                          ScriptedResponse::json(governedTaskCardTaskList(tasks)));
    m_sheet = std::make_unique<EnterpriseAgentConfigurationSheet>(
        m_store->model(), enterpriseAgentConfigurationActions(*m_store->model()), nullptr);
    QVERIFY(showActive(m_sheet.get()));
    // Exactly one list request, with loading finished, means the cards come from this reply and
    // not from a later reload.
    QTRY_VERIFY(m_store->service().requestCount("GET", stand_in::kTasksRoute) == 1 &&
                !m_sheet->state().isLoadingTasks);
    // Cards may appear after loading ends, so the compare retries against the number of tasks
    // scripted.
    QTRY_COMPARE(cards().size(), tasks.size());
}

void EnterpriseGovernedTaskCardTest::bindCase(const QString &id, const QString &version)
{
    // Both fields form the case binding; the checks below show cancel buttons stay disabled until
    // it is set.
    m_sheet->resourceIDField()->setText(id);
    m_sheet->resourceVersionField()->setText(version);
}

std::vector<EnterpriseGovernedTaskCard *> EnterpriseGovernedTaskCardTest::cards() const
{
    std::vector<EnterpriseGovernedTaskCard *> found;
    // Task entries may hold widgets that are not cards; qobject_cast returns null for those, and
    // they are skipped.
    for (QWidget *entry : m_sheet->taskEntries())
        if (auto *taskCard = qobject_cast<EnterpriseGovernedTaskCard *>(entry))
            found.push_back(taskCard);
    return found;
}

// Returns nullptr when no card carries the ID.
EnterpriseGovernedTaskCard *EnterpriseGovernedTaskCardTest::card(const std::string &taskID) const
{
    for (EnterpriseGovernedTaskCard *taskCard : cards())
        if (taskCard->taskID() == taskID)
            return taskCard;
    return nullptr;
}

void EnterpriseGovernedTaskCardTest::pressCancel(const std::string &taskID)
{
    EnterpriseGovernedTaskCard *taskCard = card(taskID);
    // A missing or disabled button fails here and returns from pressCancel, not from the calling
    // test.
    QVERIFY(taskCard && taskCard->cancelButton() && taskCard->cancelButton()->isEnabled());
    taskCard->cancelButton()->click();
    // The dialog belongs to the sheet, not the card, and may show later, so the check retries.
    QTRY_VERIFY(m_sheet->cancelDialog() && m_sheet->cancelDialog()->isVisible());
}

void EnterpriseGovernedTaskCardTest::theCancelOfferFollowsThePolicy()
{
    struct Row
    {
        bool canCancel;
        const char *status;
        std::optional<QString> label;
    };
    // Each row sets canCancel and the runtime status on the same held task. canCancel false, or a
    // completed, failed or blocked status, gives no button. queued, running and recovery_required
    // get kActiveLabel. unavailable and not_admitted get kOtherLabel.
    const Row rows[] = {
        {true, "completed", std::nullopt},  {true, "failed", std::nullopt},
        {true, "blocked", std::nullopt},    {true, "queued", kActiveLabel},
        {true, "running", kActiveLabel},    {true, "recovery_required", kActiveLabel},
        {true, "unavailable", kOtherLabel}, {true, "not_admitted", kOtherLabel},
        {false, "running", std::nullopt},   {false, "not_admitted", std::nullopt},
    };
    for (const Row &row : rows) {
        auto task =
            brannoway::EnterpriseGovernedAgentTaskResponse::decode(stand_in::governanceHoldTaskJson());
        task.canCancel = row.canCancel;
        task.executionRuntime.status = row.status;
        // Built with no parent, no actions and no callback, so only the task decides whether a
        // button exists.
        EnterpriseGovernedTaskCard taskCard(task, nullptr, nullptr, {});
        // Failure name such as "1 running" identifies the row.
        const QString name = QStringLiteral("%1 %2").arg(row.canCancel).arg(QLatin1String(row.status));
        QVERIFY2((taskCard.cancelButton() != nullptr) == row.label.has_value(), qPrintable(name));
        if (row.label)
            QCOMPARE(taskCard.cancelButton()->text(), *row.label);
    }
}

void EnterpriseGovernedTaskCardTest::aCardShowsTheServiceRecord()
{
    auto task = brannoway::EnterpriseGovernedAgentTaskResponse::decode(stand_in::governanceHoldTaskJson());
    // Clearing the blockers and setting the replay flag lets one card check both the empty-blocker
    // placeholder and the replay label.
    task.governanceBlockers.clear();
    task.idempotentReplay = true;
    EnterpriseGovernedTaskCard plain(task, nullptr, nullptr, {});
    const QStringList texts = governedTaskCardLabelTexts(&plain);
    // Long digests are expected shortened to ten leading characters, an ellipsis and eight
    // trailing ones, as in "9999999999…99999999".
    for (const char *text :
         {"awaiting_governance", "幂等重放", "task-01", "9999999999…99999999", "not_collected", "否 / 是",
          "#1 · intake_created", "7777777777…77777777", "2026-12-14T05:02:00Z", "aaaaaaaaaa…aaaaaaaa",
          "网络 0 / 模型 0 / 工具 0 / 记忆 0", "not_admitted", "awaiting_admission", "开始 0 / 终态 0",
          "开始 0 / 成功 0 / 失败 0 / 阻断 0", "已进入治理待办，不代表已执行、调用模型或交付。"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    // Two placeholder labels: one for the empty blocker list and one for the absent previous event
    // hash.
    QVERIFY2(texts.count(QStringLiteral("无")) == 2, "no blockers and no previous event");

    // Blockers are expected joined with " · " on one label.
    task.governanceBlockers = {"payload_dlp_missing", "execution_runtime_disabled"};
    // A 20-character hash is short enough to stay unshortened.
    task.currentLifecycleEvent.previousEventSHA256 = std::string(20, 'p');
    EnterpriseGovernedTaskCard second(task, nullptr, nullptr, {});
    QVERIFY(governedTaskCardLabelTexts(&second).contains(
        QStringLiteral("payload_dlp_missing · execution_runtime_disabled")));
    QVERIFY2(governedTaskCardLabelTexts(&second).contains(QString(20, QLatin1Char('p'))),
             "20 characters show whole");
    // Fixed width at the natural height keeps the screenshot's size independent of the window.
    plain.resize(600, plain.sizeHint().height());
    saveScreenshot(&plain, QStringLiteral("governed-task-card"));
}

void EnterpriseGovernedTaskCardTest::onlyAWaitingTaskShowsThePanels()
{
    // A held task beside a cancelled one from the same fixture shows that the panels follow the
    // task's state.
    showSheet({heldTask("task-01"), cancelledTask("task-02")});
    QCOMPARE(card("task-01")->findChildren<EnterpriseTaskProcessingDisclosureView *>().size(), qsizetype(1));
    QCOMPARE(card("task-01")->findChildren<EnterpriseGovernedAgentPayloadConsentView *>().size(),
             qsizetype(1));
    QVERIFY(card("task-02")->findChildren<EnterpriseTaskProcessingDisclosureView *>().isEmpty());
    QVERIFY(card("task-02")->findChildren<EnterpriseGovernedAgentPayloadConsentView *>().isEmpty());
    QVERIFY(!card("task-02")->cancelButton());
    // The held card has a button, but it stays disabled until a case is bound.
    QVERIFY2(!card("task-01")->cancelButton()->isEnabled(), "no case bound yet");
    bindCase(QStringLiteral("case-42"), QStringLiteral("7"));
    QVERIFY(card("task-01")->cancelButton()->isEnabled());
    // With both panels, the waiting card grows past 1000 pixels; the retry waits for layout to
    // settle.
    QTRY_VERIFY(card("task-01")->isVisible() && card("task-01")->height() > 1000);
    saveScreenshot(card("task-01"), QStringLiteral("governed-task-card-awaiting"));
    saveScreenshot(card("task-02"), QStringLiteral("governed-task-card-cancelled"));
}

void EnterpriseGovernedTaskCardTest::keepingTheTaskSendsNothingAndConfirmingReplacesTheCard()
{
    showSheet({heldTask("task-01"), heldTask("task-02")});
    // Spaces around the case ID let the check further down show the request sends it trimmed.
    bindCase(QStringLiteral(" case-42 "), QStringLiteral("7"));
    // Cleared, so the counts below include only requests caused by this test's presses.
    m_store->service().clearRequests();

    pressCancel("task-01");
    QMessageBox *dialog = m_sheet->cancelDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("确认取消治理任务"));
    QCOMPARE(dialog->informativeText(),
             QStringLiteral(
                 "取消会关闭治理等待并阻止后续处理；不证明已撤回供应商远端请求、已退款或已回滚外部副作用。"));
    QCOMPARE(dialog->buttons().size(), qsizetype(2));
    // Keeping the task is what Return and Escape do.
    QCOMPARE(dialog->defaultButton()->text(), QStringLiteral("保留任务"));
    QCOMPARE(dialog->escapeButton()->text(), QStringLiteral("保留任务"));
    saveScreenshot(dialog, QStringLiteral("governed-task-cancel-dialog"));
    // Return activates the default button, which keeps the task: no request goes out and no key is
    // kept for the task.
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_VERIFY(!m_sheet->cancelDialog());
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
    QVERIFY(!m_sheet->cancellations().keptKey("task-01"));

    // The 400 ms delay holds the cancellation open long enough to see every card's button
    // disabled.
    ScriptedResponse slow = ScriptedResponse::json(cancelledTask("task-01"));
    slow.delay = std::chrono::milliseconds(400);
    m_store->service().on("POST", stand_in::taskRoute("cancel", "task-01"), slow);
    pressCancel("task-01");
    // The confirming button is picked by its label; only the button count and default/escape
    // buttons are fixed.
    for (QAbstractButton *button : m_sheet->cancelDialog()->buttons())
        if (button->text() == kOtherLabel)
            button->click();
    QTRY_COMPARE(m_sheet->cancellations().cancellingTaskID(), std::optional<std::string>("task-01"));
    QVERIFY(!card("task-01")->cancelButton()->isEnabled());
    QVERIFY2(!card("task-02")->cancelButton()->isEnabled(), "every card waits for the running cancellation");
    QTRY_VERIFY(!m_sheet->cancellations().cancellingTaskID());
    const json sent = m_store->service().lastRequest().json();
    QVERIFY(sent.at("idempotency_key").get<std::string>().starts_with("task:cancel:"));
    // The held fixture's current lifecycle event is #1, so the request expects sequence 1.
    QCOMPARE(sent.at("expected_event_sequence").get<int>(), 1);
    QCOMPARE(sent.at("resource").at("resource_id").get<std::string>(), std::string("case-42"));
    // The cancel reply replaces the card in place: no cancel button, no consent panel and, as the
    // last check shows, no list reload.
    QTRY_VERIFY(card("task-01") && !card("task-01")->cancelButton());
    QCOMPARE(m_sheet->state().governedTasks.front().state, std::string("cancelled"));
    QVERIFY(card("task-01")->findChildren<EnterpriseGovernedAgentPayloadConsentView *>().isEmpty());
    // Once the cancellation finishes, the other held card's button comes back.
    QVERIFY(card("task-02")->cancelButton()->isEnabled());
    QCOMPARE(m_store->service().requestCount("GET", stand_in::kTasksRoute), std::size_t(0));
}

void EnterpriseGovernedTaskCardTest::aFailedCancellationReloadsThenShowsItsMessage()
{
    showSheet({heldTask("task-01"), heldTask("task-02")});
    bindCase(QStringLiteral("case-42"), QStringLiteral("7"));
    // Replying with a still-held task makes the cancellation fail; the test then expects the
    // sheet's unrecognized-data error message.
    m_store->service().on("POST", stand_in::taskRoute("cancel", "task-01"),
                          ScriptedResponse::json(heldTask("task-01")));
    ScriptedResponse slowList =
        ScriptedResponse::json(governedTaskCardTaskList({heldTask("task-01"), heldTask("task-02")}));
    // A 300 ms reload delay exposes the window where the list is loading and the error is still
    // held back.
    slowList.delay = std::chrono::milliseconds(300);
    m_store->service().on("GET", stand_in::kTasksRoute, slowList);
    m_store->service().clearRequests();

    // Two attempts at the same task and sequence must each cause exactly one reload and must reuse
    // one idempotency key.
    for (int attempt = 0; attempt < 2; ++attempt) {
        pressCancel("task-01");
        for (QAbstractButton *button : m_sheet->cancelDialog()->buttons())
            if (button->text() == kOtherLabel)
                button->click();
        QTRY_VERIFY(m_sheet->state().isLoadingTasks);
        QVERIFY2(!m_sheet->state().errorMessage, "the message waits for the reload");
        QVERIFY(m_sheet->cancellations().cancellingTaskID());
        QTRY_VERIFY(!m_sheet->cancellations().cancellingTaskID());
        QCOMPARE(m_sheet->state().errorMessage,
                 std::optional(QStringLiteral("服务端返回了无法识别的数据。")));
        // Counted since clearRequests: one list reload per failed attempt.
        QCOMPARE(m_store->service().requestCount("GET", stand_in::kTasksRoute), std::size_t(attempt + 1));
    }
    // Lets pending layout run before the error section is scrolled into view for the screenshot.
    QCoreApplication::processEvents();
    m_sheet->findChild<QScrollArea *>()->ensureWidgetVisible(m_sheet->errorSection(), 0, 0);
    QVERIFY(m_sheet->errorSection()->isVisible());
    saveScreenshot(m_sheet.get(), QStringLiteral("governed-task-cancel-failed"));
    const std::vector<std::string> keys = cancelKeys(m_store->service(), "task-01");
    QCOMPARE(keys.size(), std::size_t(2));
    // Same task, same sequence and same binding give the same key, as the tracker tests in the
    // logic suite show.
    QCOMPARE(keys[0], keys[1]);

    // A different task gets its own key, even while task-01's key is still kept.
    pressCancel("task-02");
    for (QAbstractButton *button : m_sheet->cancelDialog()->buttons())
        if (button->text() == kOtherLabel)
            button->click();
    QTRY_VERIFY(!cancelKeys(m_store->service(), "task-02").empty());
    QVERIFY(cancelKeys(m_store->service(), "task-02").front() != keys[0]);
    // Waits for the last cancellation to finish before cleanup destroys the sheet.
    QTRY_VERIFY(!m_sheet->cancellations().cancellingTaskID());
}

void EnterpriseGovernedTaskCardTest::panelsKeepTheirStateOverAReloadAndResetOnABindingChange()
{
    showSheet({heldTask("task-01")});
    bindCase(QStringLiteral("case-42"), QStringLiteral("7"));
    auto *payload = card("task-01")->findChild<EnterpriseGovernedAgentPayloadConsentView *>();
    QVERIFY(payload);
    typeText(payload->payloadEditor(), QStringLiteral("draft"));
    // Key captured with the draft, to show both survive the reload.
    const std::string key = payload->state().payloadKey.key();

    // A new task placed ahead of task-01 shows panels are matched by task ID, not by position in
    // the list.
    m_store->service().on(
        "GET", stand_in::kTasksRoute,
        ScriptedResponse::json(governedTaskCardTaskList({heldTask("task-00"), heldTask("task-01")})));
    m_sheet->refreshButton()->click();
    QTRY_VERIFY(!m_sheet->state().isLoadingTasks && cards().size() == 2);
    // The same panel object is reused, with its text, editor and key intact.
    QCOMPARE(card("task-01")->findChild<EnterpriseGovernedAgentPayloadConsentView *>(), payload);
    QCOMPARE(payload->state().payloadText, std::string("draft"));
    QCOMPARE(payload->payloadEditor()->toPlainText(), QStringLiteral("draft"));
    QCOMPARE(payload->state().payloadKey.key(), key);

    // Changing only the version counts as a binding change: the draft clears and a new key is
    // made.
    bindCase(QStringLiteral("case-42"), QStringLiteral("8"));
    QVERIFY(payload->state().payloadText.empty());
    QVERIFY(payload->state().payloadKey.key() != key);

    // A task that leaves the list takes its panels with it.
    m_store->service().on("GET", stand_in::kTasksRoute,
                          ScriptedResponse::json(governedTaskCardTaskList({heldTask("task-00")})));
    // QPointer goes null when the panel is deleted, which lets the test wait for its destruction.
    QPointer<EnterpriseGovernedAgentPayloadConsentView> gone(payload);
    m_sheet->refreshButton()->click();
    QTRY_VERIFY(gone.isNull());
}

CALDERWICK_SCREEN_TEST(EnterpriseGovernedTaskCardTest)
#include "EnterpriseGovernedTaskCardTest.moc"
