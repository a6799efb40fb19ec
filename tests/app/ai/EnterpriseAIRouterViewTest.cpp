/*
 * Drives the AI router screen, built the way the shell builds it, against a signed-in store whose
 * HTTP service returns scripted answers and records every request. Each test calls show(), which
 * can override sign-in answers by path and then clears the recorded requests. The test then acts
 * through the view's accessors and checks both the widgets and what was sent. Counts of sent
 * requests are taken only after tasksEnded(), so a background task cannot add one afterwards. The
 * model configuration sheet and the agent planning sheet open from the view's buttons and are
 * checked to be rebuilt on every opening.
 */
#include "Calderwick/ai/EnterpriseAIRouterView.h"
#include "Brannoway/client/JSONValue.h"
#include "Calderwick/agents/EnterpriseAgentConfigurationSheet.h"
#include "Calderwick/ai/EnterpriseAIRouterLogic.h"
#include "Calderwick/ai/EnterpriseModelConfigurationSheet.h"
#include "Calderwick/kit/EnterpriseResultView.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/shell/EnterpriseSectionScreens.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/agents/GovernedAgentStandIn.h"
#include "tests/support/StandInStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// The routes the screen is expected to call, built on the service's API prefix. kCostPath ends in
// a slash because the task type is appended as the last segment.
const std::string kRoutingModePath = stand_in::kAPI + "/ai/routing-mode";
const std::string kModelSourcePath = stand_in::kAPI + "/ai/model-source";
const std::string kRoutePath = stand_in::kAPI + "/ai/route";
const std::string kBatchPath = stand_in::kAPI + "/ai/route/batch";
const std::string kCostPath = stand_in::kAPI + "/ai/cost-comparison/";
const std::string kConfigsPath = stand_in::kAPI + "/ai/model-configs";
// The text the sheet shows when a request is refused before it is sent, as checked below for an
// identifier that cannot be a path segment.
const QString kInvalidResponse = QStringLiteral("服务端返回了无法识别的数据。");

/// The requests sent with `method` to `path`, in order.
std::vector<stand_in::RecordedRequest> sent(const stand_in::StandInService &service,
                                            const std::string &method, const std::string &path)
{
    // Method and path must match exactly, so requests to sub-paths such as kConfigsPath +
    // "/test-all" are not counted under kConfigsPath.
    std::vector<stand_in::RecordedRequest> matching;
    for (const stand_in::RecordedRequest &request : service.requests())
        if (request.method == method && request.path == path)
            matching.push_back(request);
    return matching;
}

/// Waits until every task the screens started has ended, so what was sent is all there is.
bool tasksEnded()
{
    // qWaitFor processes events while polling and returns false if its default timeout passes
    // first, which is why callers wrap it in QVERIFY.
    return QTest::qWaitFor([] { return runningTaskCount() == 0; });
}

void setText(QPlainTextEdit *editor, const QString &text)
{
    // Selecting everything first makes the insert replace the whole text, going through the
    // editor's own edit path so textChanged fires as it would for typing.
    editor->selectAll();
    editor->insertPlainText(text);
}

} // namespace

/// The AI router and its model configuration sheet against the real store and the stand-in service.
class EnterpriseAIRouterViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void shownPickersSendThePublishedValuesOnce_data();
    void shownPickersSendThePublishedValuesOnce();
    void failedModeChangeKeepsTheChoiceAndTheConfirmedValue();
    void usageCardShowsThePublishedFigures();
    void trialsSendWhatTheInputsSayAndShowTheAnswerText();

    void modelSheetStartsFromTheTemplateEachTime();
    void createSendsTheTextAsParsed_data();
    void createSendsTheTextAsParsed();
    void brokenTextOrIDSendsNothingAndKeepsTheEarlierAnswer();

    void agentsButtonOpensAFreshPlanningSheetEachTime();

private:
    // ScreenTest runs these around each test. The store is already set up by then, since
    // initScreen scripts routes on it.
    void initScreen() override;
    void cleanupScreen() override;
    void show(const StandInStore::Answers &overrides = {});
    EnterpriseModelConfigurationSheet *openSheet();

    // Owns the screen so that cleanupScreen can destroy it between tests; m_view points into the
    // same widget and is not owned.
    std::unique_ptr<QWidget> m_screen;
    EnterpriseAIRouterView *m_view = nullptr;
};

void EnterpriseAIRouterViewTest::initScreen()
{
    // Empty successes for both PUT routes let a picker change that a test does not script itself
    // go through.
    m_store->service().on("PUT", kRoutingModePath, ScriptedResponse::json(json::object()));
    m_store->service().on("PUT", kModelSourcePath, ScriptedResponse::json(json::object()));
}

void EnterpriseAIRouterViewTest::cleanupScreen()
{
    // Destroying the screen also destroys the widgets it parents, such as the agent sheet, before
    // the next test starts.
    m_screen.reset();
}

void EnterpriseAIRouterViewTest::show(const StandInStore::Answers &overrides)
{
    // The overrides answer the loads made during sign-in. Clearing the recorded requests
    // afterwards leaves only what the screen itself sends.
    QVERIFY(m_store->signIn(stand_in::ownerProfile(), overrides));
    m_store->service().clearRequests();
    // Made as the shell makes it, so the wiring to the store is the application's.
    m_screen.reset(makeSectionScreen(EnterpriseSection::AIRouter, m_store->model(), {}, nullptr));
    // qobject_cast yields null if the section builds some other widget type, which QVERIFY turns
    // into a failure.
    m_view = qobject_cast<EnterpriseAIRouterView *>(m_screen.get());
    QVERIFY(m_view != nullptr);
    m_view->resize(1000, 820);
    QVERIFY(showActive(m_view));
}

EnterpriseModelConfigurationSheet *EnterpriseAIRouterViewTest::openSheet()
{
    // The sheet exists only after the click. The helper returns null both when no sheet was made
    // and when it never becomes exposed, so callers need only one null check.
    QTest::mouseClick(m_view->modelsButton(), Qt::LeftButton);
    EnterpriseModelConfigurationSheet *sheet = m_view->modelSheet();
    if (sheet != nullptr && !QTest::qWaitForWindowExposed(sheet))
        return nullptr;
    return sheet;
}

void EnterpriseAIRouterViewTest::shownPickersSendThePublishedValuesOnce_data()
{
    // Each row gives the published mode and source, the sorted queries expected to go out, the
    // mode picker's shown text and its item count.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("sentQueries");
    QTest::addColumn<QString>("modeText");
    QTest::addColumn<int>("modeOptions");

    // In these rows, a value of auto or official sends nothing for that setting. speed_first sends
    // only the mode, and two unlisted values send both. The unlisted mode grows the picker from
    // four items to five and is shown as its raw value.
    QTest::newRow("defaults") << QStringLiteral("auto") << QStringLiteral("official") << QStringList{}
                              << QStringLiteral("智能自动") << 4;
    QTest::newRow("speed first") << QStringLiteral("speed_first") << QStringLiteral("official")
                                 << QStringList{QStringLiteral("mode=speed_first")}
                                 << QStringLiteral("速度优先") << 4;
    QTest::newRow("values outside the options")
        << QStringLiteral("legacy_route") << QStringLiteral("personal")
        << QStringList{QStringLiteral("mode=legacy_route"), QStringLiteral("source=personal")}
        << QStringLiteral("legacy_route") << 5;
}

void EnterpriseAIRouterViewTest::shownPickersSendThePublishedValuesOnce()
{
    QFETCH(QString, mode);
    QFETCH(QString, source);
    QFETCH(QStringList, sentQueries);
    QFETCH(QString, modeText);
    QFETCH(int, modeOptions);
    // The published values are given as the sign-in answers for the two PUT paths, keyed by path.
    show({{kRoutingModePath, ScriptedResponse::json({{"routing_mode", mode.toStdString()}})},
          {kModelSourcePath, ScriptedResponse::json({{"model_source", source.toStdString()}})}});
    QCOMPARE(m_view->modePicker()->value(), mode);
    QCOMPARE(m_view->sourcePicker()->value(), source);
    // Waits for the screen's own PUTs to finish before every recorded request is read.
    QVERIFY(tasksEnded());
    QStringList queries;
    for (const auto &request : m_store->service().requests())
        queries << QString::fromStdString(request.rawQuery);
    // The two changes run side by side: their order on the wire is not fixed.
    queries.sort();
    QCOMPARE(queries, sentQueries);
    // The confirmed labels show the raw value, not the picker's label for it.
    QCOMPARE(m_view->currentModeLabel()->text(), mode);
    QCOMPARE(m_view->currentSourceLabel()->text(), source);
    // A value outside the options is offered as itself, after them.
    QCOMPARE(m_view->modePicker()->currentText(), modeText);
    QCOMPARE(m_view->modePicker()->count(), modeOptions);
    // The data tag is part of the file name, with spaces turned into hyphens.
    saveScreenshot(
        m_view, QStringLiteral("ai-router-shown-") +
                    QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
}

void EnterpriseAIRouterViewTest::failedModeChangeKeepsTheChoiceAndTheConfirmedValue()
{
    show();
    // This is scripted after show(), so only the change made below meets the 503.
    m_store->service().on("PUT", kRoutingModePath,
                          ScriptedResponse::json({{"detail", "路由模式暂不可用"}}, 503));
    EnterpriseValuePicker *picker = m_view->modePicker();
    // The index is set and then activated is emitted, mirroring a user's pick; the send follows
    // the activated signal.
    const int quality = picker->findData(QStringLiteral("quality_first"));
    picker->setCurrentIndex(quality);
    emit picker->activated(quality);
    // The alert must carry the service's detail text.
    confirmAlert(m_view, QStringLiteral("路由模式暂不可用"));
    QCOMPARE(sent(m_store->service(), "PUT", kRoutingModePath).size(), std::size_t(1));
    // After the failure the picker keeps the user's choice, while the label keeps the last
    // confirmed value, auto.
    QCOMPARE(picker->value(), QStringLiteral("quality_first"));
    QCOMPARE(m_view->currentModeLabel()->text(), QStringLiteral("auto"));
    // Picking the same option again is no change and sends nothing.
    emit picker->activated(quality);
    QVERIFY(tasksEnded());
    QCOMPARE(sent(m_store->service(), "PUT", kRoutingModePath).size(), std::size_t(1));
    saveScreenshot(m_view, QStringLiteral("ai-router-mode-change-failed"));

    // Once accepted, the confirmed value follows.
    m_store->service().on("PUT", kModelSourcePath, ScriptedResponse::json(json::object()));
    EnterpriseValuePicker *sources = m_view->sourcePicker();
    const int personal = sources->findData(QStringLiteral("personal"));
    sources->setCurrentIndex(personal);
    emit sources->activated(personal);
    // QTRY is needed because the label changes only once the PUT's answer arrives.
    QTRY_COMPARE(m_view->currentSourceLabel()->text(), QStringLiteral("personal"));
    QCOMPARE(QString::fromStdString(sent(m_store->service(), "PUT", kModelSourcePath).at(0).rawQuery),
             QStringLiteral("source=personal"));
}

void EnterpriseAIRouterViewTest::usageCardShowsThePublishedFigures()
{
    // Usage figures arrive with the sign-in answers, so no request by the screen is needed to fill
    // the card.
    show(
        {{stand_in::kAPI + "/ai/usage-statistics", ScriptedResponse::json({{"total_calls", 7},
                                                                           {"success_rate", 0.9876},
                                                                           {"total_cost", 1.5},
                                                                           {"average_latency_ms", 123.9}})}});
    QStringList values;
    for (QLabel *label : m_view->usageValues())
        values << label->text();
    // The helpers' formatting applies here too: a cost of 1.5 shows as 1.5000 and a latency of
    // 123.9 as 123 ms.
    QCOMPARE(values, (QStringList{QStringLiteral("7"), QStringLiteral("98.8%"), QStringLiteral("1.5000"),
                                  QStringLiteral("123 ms")}));
    QVERIFY(m_store->service().requests().empty());
    saveScreenshot(m_view, QStringLiteral("ai-router-usage"));
}

void EnterpriseAIRouterViewTest::trialsSendWhatTheInputsSayAndShowTheAnswerText()
{
    show();
    auto &service = m_store->service();
    // Three different answer shapes: the route returns an object, the batch a bare string and the
    // cost comparison null.
    service.on("POST", kRoutePath,
               ScriptedResponse::json({{"model", {{"name", "m"}, {"cost", 1}}}, {"b", true}}));
    service.on("POST", kBatchPath, ScriptedResponse::json("批量完成"));
    service.on("GET", kCostPath + "legal_qa", ScriptedResponse::json(nullptr));
    // Only routing needs a non-blank query; batch routing and cost comparison are enabled from the
    // start.
    QVERIFY(!m_view->routeButton()->isEnabled());
    QVERIFY(m_view->routeAllButton()->isEnabled());
    QVERIFY(m_view->costComparisonButton()->isEnabled());
    setText(m_view->queryEditor(), QStringLiteral(" \n "));
    QVERIFY(!m_view->routeButton()->isEnabled());
    setText(m_view->queryEditor(), QStringLiteral(" q "));
    QVERIFY(m_view->routeButton()->isEnabled());
    saveScreenshot(m_view, QStringLiteral("ai-router-query"));

    QTest::mouseClick(m_view->routeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->resultView() != nullptr);
    // The query goes out untouched, spaces included. Both memory switches start on, and legal_qa
    // is the task picker's starting value.
    QCOMPARE(sent(service, "POST", kRoutePath).at(0).json(), (json{{"task_type", "legal_qa"},
                                                                   {"query", " q "},
                                                                   {"use_long_term_memory", true},
                                                                   {"use_short_term_memory", true}}));
    EnterpriseResultView *result = m_view->resultView();
    QCOMPARE(result->titleLabel()->text(), QStringLiteral("AI 路由服务结果"));
    // The object is shown pretty-printed with a two-space indent, sorted keys and " : " between
    // key and value.
    QCOMPARE(result->textArea()->toPlainText(),
             QStringLiteral(
                 "{\n  \"b\" : true,\n  \"model\" : {\n    \"cost\" : 1,\n    \"name\" : \"m\"\n  }\n}"));
    saveScreenshot(result, QStringLiteral("ai-router-result"));

    // The cost comparison asks for the picked task type alone.
    QTest::mouseClick(m_view->costComparisonButton(), Qt::LeftButton);
    QTRY_COMPARE(sent(service, "GET", kCostPath + "legal_qa").size(), std::size_t(1));
    // A null answer shows as empty text in the result view.
    QTRY_COMPARE(m_view->resultView()->textArea()->toPlainText(), QString());

    // The batch ignores the picker and the query, and carries the switches.
    m_view->taskTypePicker()->setValue(QStringLiteral("case_summary"));
    m_view->longTermSwitch()->setChecked(false);
    m_view->shortTermSwitch()->setChecked(false);
    QTest::mouseClick(m_view->routeAllButton(), Qt::LeftButton);
    QTRY_COMPARE(m_view->resultView()->textArea()->toPlainText(), QStringLiteral("批量完成"));
    // The batch sends one entry per task type, all five in this order, each with a fixed query and
    // the current switch values.
    json expected = json::array();
    for (const char *task :
         {"legal_qa", "document_generation", "evidence_analysis", "case_summary", "simple_chat"})
        expected.push_back({{"task_type", task},
                            {"query", "企业 AI 路由批量试算"},
                            {"use_long_term_memory", false},
                            {"use_short_term_memory", false}});
    QCOMPARE(sent(service, "POST", kBatchPath).at(0).json(), expected);

    // A failed trial keeps the last answer.
    service.on("POST", kRoutePath, ScriptedResponse::json({{"detail", "路由服务繁忙"}}, 503));
    QTest::mouseClick(m_view->routeButton(), Qt::LeftButton);
    confirmAlert(m_view, QStringLiteral("路由服务繁忙"));
    QCOMPARE(m_view->resultView()->textArea()->toPlainText(), QStringLiteral("批量完成"));
    // The failed request still carried the picker's current task type, case_summary.
    QCOMPARE(sent(service, "POST", kRoutePath).back().json().at("task_type"), "case_summary");
}

void EnterpriseAIRouterViewTest::modelSheetStartsFromTheTemplateEachTime()
{
    show();
    // Scripted before opening so that a read can answer; the sheet itself sends nothing on opening
    // in this test.
    m_store->service().on("GET", kConfigsPath, ScriptedResponse::json(json::array({{{"id", "m1"}}})));
    EnterpriseModelConfigurationSheet *sheet = openSheet();
    QVERIFY(sheet != nullptr);
    // The view tracks which configuration sheet is open, and the value becomes empty once the
    // sheet closes.
    QCOMPARE(m_view->configurationScreen(), std::optional(EnterpriseAIConfigurationScreen::Models));
    QCOMPARE(sheet->size(), QSize(760, 680));
    QCOMPARE(sheet->payloadEditor()->toPlainText(), modelConfigurationTemplate());
    QVERIFY(sheet->idField()->text().isEmpty());
    QVERIFY(!sheet->showsResponse());
    QVERIFY(!sheet->errorLabel()->isVisible());
    const auto enabled = [sheet] {
        return QList<bool>{sheet->readAllButton()->isEnabled(), sheet->createButton()->isEnabled(),
                           sheet->updateButton()->isEnabled(),  sheet->deleteButton()->isEnabled(),
                           sheet->testButton()->isEnabled(),    sheet->testAllButton()->isEnabled()};
    };
    // Without an ID, only read all, create and test all are enabled. Update, delete and test wait
    // for one.
    QCOMPARE(enabled(), (QList<bool>{true, true, false, false, false, true}));
    saveScreenshot(sheet, QStringLiteral("model-configuration-template"));
    // A single space enables all six, since any character counts as an ID.
    QTest::keyClick(sheet->idField(), Qt::Key_Space);
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true, true, true}));

    // Changing the text and showing a response before closing lets the reopen below prove that
    // neither is carried over.
    setText(sheet->payloadEditor(), QStringLiteral("[]"));
    QTest::mouseClick(sheet->readAllButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->showsResponse());
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->modelSheet() == nullptr);
    QVERIFY(!m_view->configurationScreen().has_value());

    sheet = openSheet();
    QVERIFY(sheet != nullptr);
    QCOMPARE(sheet->payloadEditor()->toPlainText(), modelConfigurationTemplate());
    QVERIFY(sheet->idField()->text().isEmpty());
    QVERIFY(!sheet->showsResponse());
}

void EnterpriseAIRouterViewTest::createSendsTheTextAsParsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("body");
    QTest::newRow("empty array") << QStringLiteral("[]") << QStringLiteral("[]");
    QTest::newRow("null") << QStringLiteral("null") << QStringLiteral("null");
    QTest::newRow("bare number") << QStringLiteral("3") << QStringLiteral("3");
    // The expected body for the template is the compact dump of its parsed form, not the
    // eleven-line text.
    QTest::newRow("template") << modelConfigurationTemplate()
                              << QString::fromStdString(
                                     json::parse(modelConfigurationTemplate().toStdString()).dump());
}

void EnterpriseAIRouterViewTest::createSendsTheTextAsParsed()
{
    QFETCH(QString, text);
    QFETCH(QString, body);
    show();
    // The created answer carries an api_key so that the shown response can be checked for the
    // mask.
    m_store->service().on("POST", kConfigsPath,
                          ScriptedResponse::json({{"id", "m9"}, {"api_key", "sk-live-1"}}));
    EnterpriseModelConfigurationSheet *sheet = openSheet();
    QVERIFY(sheet != nullptr);
    setText(sheet->payloadEditor(), text);
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->showsResponse());
    const auto requests = sent(m_store->service(), "POST", kConfigsPath);
    QCOMPARE(requests.size(), std::size_t(1));
    // Byte for byte: 4096 goes out as 4096, not 4096.0.
    QCOMPARE(QString::fromStdString(requests.at(0).body), body);
    // Create stays enabled after success, so the same text can be sent again.
    QVERIFY(sheet->createButton()->isEnabled());
    QCOMPARE(sheet->response(), QStringLiteral("{\n  \"api_key\" : \"••••••\",\n  \"id\" : \"m9\"\n}"));
    if (QTest::currentDataTag() == QByteArrayLiteral("template"))
        saveScreenshot(sheet, QStringLiteral("model-configuration-created"));
}

void EnterpriseAIRouterViewTest::brokenTextOrIDSendsNothingAndKeepsTheEarlierAnswer()
{
    show();
    auto &service = m_store->service();
    // Here the key sits inside a config object within an item, so masking has to go below the top
    // level.
    service.on("GET", kConfigsPath,
               ScriptedResponse::json({{"items", {{{"id", "m1"}, {"config", {{"api_key", "sk-live-2"}}}}}}}));
    service.on("DELETE", kConfigsPath + "/m1", ScriptedResponse::json(nullptr));
    service.on("POST", kConfigsPath + "/test-all", ScriptedResponse::json({{"detail", "测试通道关闭"}}, 503));
    EnterpriseModelConfigurationSheet *sheet = openSheet();
    QVERIFY(sheet != nullptr);
    QTest::mouseClick(sheet->readAllButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->showsResponse());
    const QString answer = sheet->response();
    QVERIFY(answer.contains(QStringLiteral("\"api_key\" : \"••••••\"")));
    QVERIFY(!answer.contains(QStringLiteral("sk-live")));
    // Clearing here lets each step below assert that nothing was sent.
    service.clearRequests();

    // Broken JSON fails locally. The parse failure text appears at once, with no waiting, and the
    // earlier response stays.
    setText(sheet->payloadEditor(), QStringLiteral("{"));
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    QVERIFY(sheet->errorLabel()->isVisible());
    QCOMPARE(sheet->errorLabel()->text(), modelConfigurationParseFailure());
    QCOMPARE(sheet->response(), answer);
    // Update also parses the text first, so even with a valid ID the broken text keeps anything
    // from being sent.
    typeText(sheet->idField(), QStringLiteral("m1"));
    QTest::mouseClick(sheet->updateButton(), Qt::LeftButton);
    QVERIFY(sheet->errorLabel()->isVisible());
    QVERIFY(service.requests().empty());
    saveScreenshot(sheet, QStringLiteral("model-configuration-broken-json"));

    // An identifier that cannot be one path segment is refused before sending.
    setText(sheet->payloadEditor(), QStringLiteral("{}"));
    // ".." would change the meaning of the path, so it is refused although
    // modelConfigurationIDGiven accepts it.
    sheet->idField()->setText(QStringLiteral(".."));
    QTest::mouseClick(sheet->updateButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->errorLabel()->text(), kInvalidResponse);
    QVERIFY(service.requests().empty());

    // A service failure shows its text in red; the earlier answer stays.
    QTest::mouseClick(sheet->testAllButton(), Qt::LeftButton);
    // The error label shows the 503 answer's detail text.
    QTRY_COMPARE(sheet->errorLabel()->text(), QStringLiteral("测试通道关闭"));
    QCOMPARE(sheet->response(), answer);

    // Deleting acts at once; a null answer clears the error and hides the block.
    sheet->idField()->setText(QStringLiteral("m1"));
    // The error label is hidden straight after the click, before the answer arrives. The null
    // answer then hides the response block.
    QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
    QVERIFY(!sheet->errorLabel()->isVisible());
    QTRY_VERIFY(!sheet->showsResponse());
    // The DELETE carries an empty JSON object as its body.
    QCOMPARE(sent(service, "DELETE", kConfigsPath + "/m1").at(0).json(), json::object());
    QVERIFY(m_view->alert() == nullptr);
}

void EnterpriseAIRouterViewTest::agentsButtonOpensAFreshPlanningSheetEachTime()
{
    show();
    // Scripts the routes the agent sheet calls, including the catalogue, so its load can finish.
    stand_in::scriptGovernedAgentRoutes(m_store->service());
    QTest::mouseClick(m_view->agentsButton(), Qt::LeftButton);
    QPointer<EnterpriseAgentConfigurationSheet> sheet = m_view->agentSheet();
    QVERIFY(sheet);
    // The sheet is a modal child of the view, so the view's lifetime bounds it.
    QCOMPARE(sheet->parentWidget(), m_view);
    QVERIFY(sheet->isModal());
    QCOMPARE(m_view->configurationScreen(), std::optional(EnterpriseAIConfigurationScreen::Agents));
    QTRY_VERIFY(sheet->state().catalog.has_value());
    saveScreenshot(sheet.data(), QStringLiteral("ai-router-agent-sheet"));
    // The first key is kept so the reopened sheet can be shown to hold a different one.
    const std::string firstKey = sheet->state().idempotencyKey;
    sheet->closeButton()->click();
    QTRY_VERIFY(sheet.isNull());
    QVERIFY(!m_view->configurationScreen().has_value());

    // Opened again, it is a new sheet with new keys and its own catalogue load.
    QTest::mouseClick(m_view->agentsButton(), Qt::LeftButton);
    QPointer<EnterpriseAgentConfigurationSheet> again = m_view->agentSheet();
    QVERIFY(again);
    QVERIFY(again->state().idempotencyKey != firstKey);
    // Two catalogue GETs in total means the second sheet loaded its own catalogue instead of
    // reusing the first one's.
    QTRY_COMPARE(m_store->service().requestCount("GET", stand_in::kCatalogRoute), 2U);
    again->closeButton()->click();
    QTRY_VERIFY(again.isNull());
}

CALDERWICK_SCREEN_TEST(EnterpriseAIRouterViewTest)
#include "EnterpriseAIRouterViewTest.moc"
