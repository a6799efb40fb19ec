/*
 * Screen tests that drive the real configuration sheet against a scripted HTTP service. initScreen
 * signs in, scripts the governed-agent routes and serves one listed task. Each test builds a fresh
 * sheet with showSheet and walks the steps by clicks and typed text. The tests check which
 * sections show, what the requests carried and how often they were sent, and they save
 * screenshots. Responses delayed by 400 ms let a test edit or watch progress while a request is in
 * flight, and cleanupScreen destroys the sheet before waiting for background tasks to stop.
 */
#include "Calderwick/agents/EnterpriseAgentConfigurationSheet.h"
#include "Calderwick/agents/EnterpriseAgentConfigurationActions.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/agents/GovernedAgentStandIn.h"
#include "tests/support/StandInStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// The message expected when an answer cannot be read, which includes an empty agent list or a
// binding refused before sending.
const QString kAgentConfigurationSheetInvalidResponse = QStringLiteral("服务端返回了无法识别的数据。");

ScriptedResponse delayed(ScriptedResponse response)
{
    // 400 ms leaves time to edit or check progress widgets before the answer lands.
    response.delay = std::chrono::milliseconds(400);
    return response;
}

json taskList(const std::vector<json> &items)
{
    // Matches the list answer's shape: the entries plus their count.
    return {{"items", items}, {"count", items.size()}};
}

json agentConfigurationSheetTask(const std::string &id)
{
    // Reuses the scripted governance-hold task and changes only its task_id through a JSON
    // pointer.
    return stand_in::edited(stand_in::governanceHoldTaskJson(), {{"/task_id", id}});
}

std::vector<std::string> bodyValues(const stand_in::StandInService &service, const std::string &method,
                                    const std::string &path, const std::string &key)
{
    // Collects one string field from every recorded request with this method and path, in the
    // order sent; at() throws if a body lacks the key.
    std::vector<std::string> values;
    for (const auto &request : service.requests())
        if (request.method == method && request.path == path)
            values.push_back(request.json().at(key).get<std::string>());
    return values;
}

/// The texts of every label inside `widget`.
QStringList labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

/// Scrolls the sheet's form so that `widget` shows, for the screenshot that follows.
void scrollTo(EnterpriseAgentConfigurationSheet &sheet, QWidget *widget)
{
    // Zero margins bring the widget just into view.
    sheet.findChild<QScrollArea *>()->ensureWidgetVisible(widget, 0, 0);
}

QStringList entryIDs(const EnterpriseAgentConfigurationSheet &sheet)
{
    QStringList ids;
    // Reads the IDs from the sheet's state in list order, not from its widgets.
    for (const auto &entry : sheet.state().governedTasks)
        ids << QString::fromStdString(entry.taskID);
    return ids;
}

} // namespace

// Qt Test class: each private slot is one test case, and the _data slot supplies the rows for its
// test.
class EnterpriseAgentConfigurationSheetTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void aCatalogueSelectsItsFirstAgentWithEveryToolTicked();
    void anEmptyOrFailedCatalogueOffersNoAgent_data();
    void anEmptyOrFailedCatalogueOffersNoAgent();
    void previewSendsTheTicksInCatalogueOrderAndShowsThePlan();
    void anEditWhileAPreviewRunsKeepsItsAnswerOut();
    void receiptRepeatsItsKeyUntilTheCaseChanges();
    void aBindingTheRecordsRefuseSendsNothing();
    void taskCreationWaitsForItsSwitchAndRetriesWithItsKey();
    void theTaskListShowsItsLoadAndItsEmptyState();
    void theSheetOpensOverItsParentAndGoesWhenClosed();

private:
    void initScreen() override;
    void cleanupScreen() override;
    /// Shows a fresh sheet on the governed-agent routes and waits for both first loads.
    void showSheet();
    /// Ticks beta then alpha after unticking all, types an objective, confirms and previews.
    void previewWithAlphaAndBeta();
    /// From a preview, binds case-42 at version 7 and saves the receipt.
    void saveReceipt();

    // Owned by the test; cleanupScreen resets it before stopping tasks so that no task reports to
    // a destroyed sheet.
    std::unique_ptr<EnterpriseAgentConfigurationSheet> m_sheet;
};

void EnterpriseAgentConfigurationSheetTest::initScreen()
{
    // Sign-in must succeed before any route is scripted; tests that need another task list script
    // it again before calling showSheet.
    QVERIFY(m_store->signIn());
    stand_in::scriptGovernedAgentRoutes(m_store->service());
    m_store->service().on("GET", stand_in::kTasksRoute,
                          ScriptedResponse::json(taskList({agentConfigurationSheetTask("task-00")})));
}

void EnterpriseAgentConfigurationSheetTest::cleanupScreen()
{
    // The sheet is destroyed before tasks are waited on.
    m_sheet.reset();
    stopAllTasksAndWait();
}

void EnterpriseAgentConfigurationSheetTest::showSheet()
{
    // Built with no parent, with actions made from the same model the sheet reads.
    m_sheet = std::make_unique<EnterpriseAgentConfigurationSheet>(
        m_store->model(), enterpriseAgentConfigurationActions(*m_store->model()), nullptr);
    QVERIFY(showActive(m_sheet.get()));
    // Waits for exactly one task list request and its end, so later request counts and list checks
    // start from a known point.
    QTRY_VERIFY(m_store->service().requestCount("GET", stand_in::kTasksRoute) == 1 &&
                !m_sheet->state().isLoadingTasks);
}

void EnterpriseAgentConfigurationSheetTest::previewWithAlphaAndBeta()
{
    const std::vector<QCheckBox *> tools = m_sheet->toolSwitches();
    QCOMPARE(tools.size(), 3U);
    // The load ticked all three tools, so clicking each one unticks it and leaves the preview
    // button off.
    for (QCheckBox *tool : tools)
        tool->click();
    QVERIFY(!m_sheet->previewButton()->isEnabled());
    // Beta is ticked before alpha so that the preview request can show catalogue order winning
    // over click order.
    tools[1]->click();
    tools[0]->click();
    // Spaces and a trailing newline are added so that the request can show the objective is
    // trimmed.
    typeText(m_sheet->objectiveEditor(), QStringLiteral("  Review the supplier contract.\n"));
    m_sheet->confirmSwitch()->click();
    QVERIFY(m_sheet->previewButton()->isEnabled());
    m_sheet->previewButton()->click();
    QTRY_VERIFY(m_sheet->state().preview.has_value() && !m_sheet->state().isPreviewing);
}

void EnterpriseAgentConfigurationSheetTest::saveReceipt()
{
    typeText(m_sheet->resourceIDField(), QStringLiteral("case-42"));
    // Selecting first makes the typed 7 replace the field's text; typing without it appends, as a
    // later test shows with 70.
    m_sheet->resourceVersionField()->selectAll();
    typeText(m_sheet->resourceVersionField(), QStringLiteral("7"));
    // A valid binding alone is not enough; the persist switch must also be on.
    QVERIFY(!m_sheet->persistButton()->isEnabled());
    m_sheet->persistSwitch()->click();
    QVERIFY(m_sheet->persistButton()->isEnabled());
    m_sheet->persistButton()->click();
    QTRY_VERIFY(m_sheet->state().persistentReceipt.has_value() && !m_sheet->state().isPersisting);
}

void EnterpriseAgentConfigurationSheetTest::aCatalogueSelectsItsFirstAgentWithEveryToolTicked()
{
    showSheet();
    // The picker's value is the agent code, while its text shows the agent name.
    QCOMPARE(m_sheet->agentPicker()->value(), QStringLiteral("contract-review"));
    QCOMPARE(m_sheet->agentPicker()->currentText(), QStringLiteral("合同审查"));
    QStringList ticked;
    for (QCheckBox *tool : m_sheet->toolSwitches())
        if (tool->isChecked())
            ticked << tool->text();
    QCOMPARE(ticked, (QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    QVERIFY(!m_sheet->confirmSwitch()->isChecked());
    QVERIFY(m_sheet->previewSection()->isHidden());
    QVERIFY(m_sheet->receiptSection()->isHidden());
    QVERIFY(m_sheet->noAgentLabel()->isHidden());
    QVERIFY(m_sheet->errorSection()->isHidden());
    // Without a receipt step 6 offers no creation, only its note and the list.
    QVERIFY(m_sheet->taskCreateSwitch()->isHidden());
    QVERIFY(m_sheet->createTaskButton()->isHidden());
    QVERIFY(m_sheet->taskCreateNote()->isVisible());
    QCOMPARE(m_sheet->taskEntries().size(), 1U);
    // The counter reads 0 before anything is typed.
    QCOMPARE(m_sheet->objectiveCounter()->text(), QStringLiteral("0 / 2000"));
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-catalogue"));
}

void EnterpriseAgentConfigurationSheetTest::anEmptyOrFailedCatalogueOffersNoAgent_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("emptyAgents");
    QTest::newRow("an empty agent list") << 200 << true;
    QTest::newRow("a failed load") << 503 << false;
}

void EnterpriseAgentConfigurationSheetTest::anEmptyOrFailedCatalogueOffersNoAgent()
{
    QFETCH(int, status);
    QFETCH(bool, emptyAgents);
    // The empty case answers 200 with no agents, and the failed case answers 503 with only a
    // detail.
    json catalog = stand_in::catalogAnswerJson();
    if (emptyAgents)
        catalog["agents"] = json::array();
    m_store->service().on("GET", stand_in::kCatalogRoute,
                          ScriptedResponse::json(status == 200 ? catalog : json{{"detail", "busy"}}, status));
    showSheet();
    // Both cases end in the same no-agent label, with no picker and no tool switches.
    QVERIFY(m_sheet->noAgentLabel()->isVisible());
    QCOMPARE(m_sheet->noAgentLabel()->text(), QStringLiteral("当前企业没有可用的受治理 Agent。"));
    QVERIFY(m_sheet->agentPicker()->isHidden());
    QVERIFY(m_sheet->toolSwitches().empty());
    // The list load that follows at once does not wipe the catalogue's failure.
    QVERIFY(m_sheet->errorSection()->isVisible());
    // Only the empty list is checked for the unreadable-data message; the 503 text is left
    // unchecked.
    if (emptyAgents)
        QCOMPARE(m_sheet->errorLabel()->text(), kAgentConfigurationSheetInvalidResponse);
    // An objective and the switch are set, yet the preview stays off because no agent is selected.
    typeText(m_sheet->objectiveEditor(), QStringLiteral("目标"));
    m_sheet->confirmSwitch()->click();
    QVERIFY(!m_sheet->previewButton()->isEnabled());
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-no-catalogue-%1").arg(status));
}

void EnterpriseAgentConfigurationSheetTest::previewSendsTheTicksInCatalogueOrderAndShowsThePlan()
{
    showSheet();
    previewWithAlphaAndBeta();
    const json body = m_store->service().lastRequest().json();
    QCOMPARE(m_store->service().lastRequest().path, stand_in::kPreviewRoute);
    // Catalogue order again: alpha comes before beta even though beta was ticked first.
    QCOMPARE(body.at("requested_tools"), (json{"alpha", "beta"}));
    QCOMPARE(body.at("objective").get<std::string>(), std::string("Review the supplier contract."));
    QVERIFY(m_sheet->previewSection()->isVisible());
    QVERIFY(m_sheet->receiptSection()->isVisible());
    const QStringList texts = labelTexts(m_sheet->previewSection());
    // Both long digests appear shortened to 10 + … + 8 characters, while the short preview receipt
    // ID shows in full.
    QVERIFY(texts.contains(QStringLiteral("1111111111…11111111")));
    QVERIFY(texts.contains(QStringLiteral("2222222222…22222222")));
    QVERIFY(texts.contains(QStringLiteral("preview-receipt-1")));
    // All three plan nodes have budget 10, zero retries and no review suffix.
    QCOMPARE(texts.count(QStringLiteral("预算 10 · 重试 0")), 3);
    // The step-3 switch stays on after the preview.
    QVERIFY(m_sheet->confirmSwitch()->isChecked());
    scrollTo(*m_sheet, m_sheet->previewSection());
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-preview"));
}

void EnterpriseAgentConfigurationSheetTest::anEditWhileAPreviewRunsKeepsItsAnswerOut()
{
    showSheet();
    previewWithAlphaAndBeta();
    // Editing with a preview held removes sections 4 and 5 at once; the button is ready again.
    typeText(m_sheet->objectiveEditor(), QStringLiteral("x"));
    QVERIFY(m_sheet->previewSection()->isHidden());
    QVERIFY(m_sheet->receiptSection()->isHidden());
    QVERIFY(m_sheet->previewButton()->isEnabled());

    m_store->service().on("POST", stand_in::kPreviewRoute,
                          delayed(ScriptedResponse::json(stand_in::cleanPreviewJson())));
    m_sheet->previewButton()->click();
    // The busy flag is set at once on click and turns the button off until the answer comes back.
    QVERIFY(m_sheet->state().isPreviewing);
    QVERIFY(!m_sheet->previewButton()->isEnabled());
    // Editing during the 400 ms delay means the answer matches inputs that are no longer shown, so
    // it is dropped with no error.
    typeText(m_sheet->objectiveEditor(), QStringLiteral("y"));
    QTRY_VERIFY(!m_sheet->state().isPreviewing);
    // One request came from previewWithAlphaAndBeta and one from the delayed click.
    QCOMPARE(m_store->service().requestCount("POST", stand_in::kPreviewRoute), 2U);
    QVERIFY(!m_sheet->state().preview.has_value());
    QVERIFY(m_sheet->previewSection()->isHidden());
    QVERIFY(m_sheet->errorSection()->isHidden());
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-late-preview-dropped"));
}

void EnterpriseAgentConfigurationSheetTest::receiptRepeatsItsKeyUntilTheCaseChanges()
{
    showSheet();
    previewWithAlphaAndBeta();
    saveReceipt();
    QVERIFY(m_sheet->persistedReceipt()->isVisible());
    const QStringList texts = labelTexts(m_sheet->persistedReceipt());
    // The replay flag is shown as no for a first save.
    QVERIFY(texts.contains(QStringLiteral("否")));
    QVERIFY(texts.contains(QStringLiteral("8888888888…88888888")));
    scrollTo(*m_sheet, m_sheet->persistedReceipt());
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-receipt"));

    // The second save is scripted as a replay; the clicks between the saves change no input, so
    // the same key is sent again.
    json replay = stand_in::receiptAnswerJson();
    replay["persistence"]["idempotent_replay"] = true;
    m_store->service().on("POST", stand_in::kPlanReceiptsRoute, ScriptedResponse::json(replay));
    QVERIFY(m_sheet->persistButton()->isEnabled());
    m_sheet->persistButton()->click();
    QTRY_VERIFY(m_sheet->state().persistentReceipt->persistence.idempotentReplay);
    QVERIFY(labelTexts(m_sheet->persistedReceipt()).contains(QStringLiteral("是")));
    const std::vector<std::string> keys =
        bodyValues(m_store->service(), "POST", stand_in::kPlanReceiptsRoute, "idempotency_key");
    QCOMPARE(keys.size(), 2U);
    QCOMPARE(keys[0], keys[1]);
    QVERIFY(QString::fromStdString(keys[0]).startsWith(QStringLiteral("receipt:")));

    const std::string taskKey = m_sheet->state().taskCreateIdempotencyKey;
    // Typing appends 0 to 7 and gives 70, which counts as a version change: the receipt, its
    // switch and both keys are cleared and renewed, while the case ID stays.
    typeText(m_sheet->resourceVersionField(), QStringLiteral("0"));
    QVERIFY(m_sheet->persistedReceipt()->isHidden());
    QVERIFY(!m_sheet->persistSwitch()->isChecked());
    QVERIFY(m_sheet->taskCreateSwitch()->isHidden());
    QVERIFY(m_sheet->state().idempotencyKey != keys[0]);
    QVERIFY(m_sheet->state().taskCreateIdempotencyKey != taskKey);
    QCOMPARE(m_sheet->state().resourceVersion, 70);
    QCOMPARE(m_sheet->state().resourceID, std::string("case-42"));
}

void EnterpriseAgentConfigurationSheetTest::aBindingTheRecordsRefuseSendsNothing()
{
    showSheet();
    previewWithAlphaAndBeta();
    // The rule counts characters only; the records also refuse a control character.
    m_sheet->resourceIDField()->setText(QStringLiteral("case\u0007-42"));
    m_sheet->persistSwitch()->click();
    QVERIFY(m_sheet->persistButton()->isEnabled());
    m_sheet->persistButton()->click();
    QTRY_VERIFY(!m_sheet->state().isPersisting);
    QCOMPARE(m_store->service().requestCount("POST", stand_in::kPlanReceiptsRoute), 0U);
    QVERIFY(m_sheet->errorSection()->isVisible());
    QCOMPARE(m_sheet->errorLabel()->text(), kAgentConfigurationSheetInvalidResponse);
    QCOMPARE(m_sheet->resourceIDField()->text(), QStringLiteral("case\u0007-42"));
    QVERIFY(m_sheet->persistSwitch()->isChecked());
    scrollTo(*m_sheet, m_sheet->errorSection());
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-refused-binding"));

    // "2147483648" does not fit the case version: the button goes off.
    m_sheet->resourceIDField()->setText(QStringLiteral("case-42"));
    // Each binding edit clears the persist switch, so it is clicked back on after the ID and again
    // after the version.
    m_sheet->persistSwitch()->click();
    m_sheet->resourceVersionField()->setText(QStringLiteral("2147483648"));
    m_sheet->persistSwitch()->click();
    // The state holds the 64-bit value, but the binding check refuses it, so the button stays off.
    QCOMPARE(m_sheet->state().resourceVersion, 2147483648LL);
    QVERIFY(!m_sheet->persistButton()->isEnabled());
}

void EnterpriseAgentConfigurationSheetTest::taskCreationWaitsForItsSwitchAndRetriesWithItsKey()
{
    showSheet();
    previewWithAlphaAndBeta();
    saveReceipt();
    // Once a receipt exists, the note gives way to the create switch, and the button waits for
    // that switch.
    QVERIFY(m_sheet->taskCreateNote()->isHidden());
    QVERIFY(m_sheet->taskCreateSwitch()->isVisible());
    QVERIFY(!m_sheet->createTaskButton()->isEnabled());
    m_sheet->taskCreateSwitch()->click();
    QVERIFY(m_sheet->createTaskButton()->isEnabled());

    // After the failure the switch stays on and the list is unchanged, so the user can retry at
    // once.
    m_store->service().on("POST", stand_in::kTasksRoute, ScriptedResponse::json({{"detail", "busy"}}, 503));
    m_sheet->createTaskButton()->click();
    QTRY_VERIFY(!m_sheet->state().isCreatingTask);
    QVERIFY(m_sheet->errorSection()->isVisible());
    QVERIFY(m_sheet->taskCreateSwitch()->isChecked());
    QCOMPARE(entryIDs(*m_sheet), QStringList{QStringLiteral("task-00")});
    scrollTo(*m_sheet, m_sheet->errorSection());
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-task-create-failed"));

    // The scripted task comes back as task-01 and is put first in the list.
    m_store->service().on("POST", stand_in::kTasksRoute,
                          ScriptedResponse::json(stand_in::governanceHoldTaskJson()));
    m_sheet->createTaskButton()->click();
    QTRY_VERIFY(!m_sheet->state().isCreatingTask);
    QVERIFY(m_sheet->errorSection()->isHidden());
    QCOMPARE(entryIDs(*m_sheet), (QStringList{QStringLiteral("task-01"), QStringLiteral("task-00")}));
    QCOMPARE(m_sheet->taskEntries().size(), 2U);
    // A successful create turns the switch off, which turns the button off too.
    QVERIFY(!m_sheet->taskCreateSwitch()->isChecked());
    QVERIFY(!m_sheet->createTaskButton()->isEnabled());
    const std::vector<std::string> keys =
        bodyValues(m_store->service(), "POST", stand_in::kTasksRoute, "idempotency_key");
    // The failed and the successful attempt carried the same key.
    QCOMPARE(keys.size(), 2U);
    QCOMPARE(keys[0], keys[1]);
    QVERIFY(QString::fromStdString(keys[0]).startsWith(QStringLiteral("task:create:")));
    scrollTo(*m_sheet, m_sheet->refreshButton());
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-task-created"));

    // Creating again sends the same key; the same task replaces its entry.
    m_sheet->taskCreateSwitch()->click();
    QVERIFY(m_sheet->createTaskButton()->isEnabled());
    // Clearing the log keeps only this attempt's key to compare.
    m_store->service().clearRequests();
    m_sheet->createTaskButton()->click();
    QTRY_VERIFY(!m_sheet->state().isCreatingTask);
    // The answer has the same ID, so it replaces its entry and the count stays at 2.
    QCOMPARE(m_sheet->taskEntries().size(), 2U);
    QCOMPARE(bodyValues(m_store->service(), "POST", stand_in::kTasksRoute, "idempotency_key"),
             std::vector<std::string>{keys[0]});
}

void EnterpriseAgentConfigurationSheetTest::theTaskListShowsItsLoadAndItsEmptyState()
{
    // An empty list shows the empty-state label.
    m_store->service().on("GET", stand_in::kTasksRoute, ScriptedResponse::json(taskList({})));
    showSheet();
    QVERIFY(m_sheet->emptyTasksLabel()->isVisible());
    QCOMPARE(m_sheet->emptyTasksLabel()->text(), QStringLiteral("当前企业作用域暂无治理待办。"));
    scrollTo(*m_sheet, m_sheet->emptyTasksLabel());
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-no-tasks"));

    m_store->service().on(
        "GET", stand_in::kTasksRoute,
        delayed(ScriptedResponse::json(
            taskList({agentConfigurationSheetTask("task-02"), agentConfigurationSheetTask("task-03")}))));
    m_sheet->refreshButton()->click();
    // While the delayed reload runs, refresh is off, progress shows and the empty label hides.
    QVERIFY(!m_sheet->refreshButton()->isEnabled());
    QVERIFY(m_sheet->taskListProgress()->isVisible());
    QVERIFY(m_sheet->emptyTasksLabel()->isHidden());
    scrollTo(*m_sheet, m_sheet->taskListProgress());
    saveScreenshot(m_sheet.get(), QStringLiteral("agent-sheet-tasks-loading"));
    QTRY_VERIFY(m_sheet->refreshButton()->isEnabled());
    QVERIFY(m_sheet->taskListProgress()->isHidden());
    QCOMPARE(entryIDs(*m_sheet), (QStringList{QStringLiteral("task-02"), QStringLiteral("task-03")}));
    QCOMPARE(m_sheet->taskEntries().size(), 2U);
    // The list is requested with limit=20, the same cap that upsertGovernedTask keeps.
    QCOMPARE(m_store->service().lastRequest().rawQuery, std::string("limit=20"));
}

void EnterpriseAgentConfigurationSheetTest::theSheetOpensOverItsParentAndGoesWhenClosed()
{
    QWidget parent;
    parent.resize(900, 700);
    QVERIFY(showActive(&parent));
    // The QPointer turns null once the sheet is destroyed, which lets the test observe the close.
    QPointer<EnterpriseAgentConfigurationSheet> sheet =
        openAgentConfigurationSheet(&parent, m_store->model());
    QVERIFY(sheet);
    QCOMPARE(sheet->parentWidget(), &parent);
    QVERIFY(sheet->isModal());
    // The sheet opens modal over its parent at a fixed 760 by 780.
    QCOMPARE(sheet->size(), QSize(760, 780));
    QTRY_VERIFY(sheet->state().catalog.has_value());
    saveScreenshot(sheet.data(), QStringLiteral("agent-sheet-opened"));
    const std::string firstKey = sheet->state().idempotencyKey;
    // Closing destroys the sheet rather than only hiding it.
    sheet->closeButton()->click();
    QTRY_VERIFY(sheet.isNull());

    // Opened again, it starts afresh with new keys and a new catalogue load.
    QPointer<EnterpriseAgentConfigurationSheet> again =
        openAgentConfigurationSheet(&parent, m_store->model());
    QVERIFY(again->state().idempotencyKey != firstKey);
    // A second open loads the catalogue again, giving two catalogue requests in total.
    QTRY_COMPARE(m_store->service().requestCount("GET", stand_in::kCatalogRoute), 2U);
    again->closeButton()->click();
    QTRY_VERIFY(again.isNull());
}

// Registers the class as a screen test; the moc include is needed because Q_OBJECT is declared in
// this .cpp file.
CALDERWICK_SCREEN_TEST(EnterpriseAgentConfigurationSheetTest)
#include "EnterpriseAgentConfigurationSheetTest.moc"
