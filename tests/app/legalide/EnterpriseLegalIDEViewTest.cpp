/*
 * Screen tests of the legal IDE view against the real store and a scripted HTTP service. They
 * cover the first-visit loading state, filtering by the opened intent (context kind and entity),
 * sending a question and showing the answer with its legal-source receipt, cancelling a read when
 * the section is left, and the layout of a long answer. Each test signs in, may open an intent
 * through the store, and then calls show(), which builds the section screen from the model.
 * Counting requests on the capabilities path shows that the catalogue is read once and reused
 * across intents, and read again only on refresh or after a cancelled read.
 */
#include "Calderwick/legalide/EnterpriseLegalIDEView.h"
#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseSidebarItem.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/legalide/EnterpriseLegalIDECapabilityListModel.h"
#include "Calderwick/shell/EnterpriseSectionScreens.h"
#include "Calderwick/shell/EnterpriseShellView.h"
#include "tests/app/LayoutChecks.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// Handlers are registered and requests counted on these two paths, both built on the service's API
// prefix.
const std::string kCapabilitiesPath = stand_in::kAPI + "/qa/ide/capabilities";
const std::string kChatPath = stand_in::kAPI + "/qa/chat";
// The generic alert text that the test expects when the store refuses the input. It is used for
// the over-long question, which never reaches the service.
const QString kLegalIDEViewInvalidResponse = QStringLiteral("服务端返回了无法识别的数据。");

// Builds a capability in the service's snake_case JSON shape. extra is merged last with update(),
// so it can override a default such as "enabled".
json legalIDEViewCapability(const std::string &code, const std::string &name, std::vector<std::string> kinds,
                            const json &extra = json::object())
{
    json item = {{"capability_code", code}, {"name", name}, {"context_kinds", kinds}, {"enabled", true}};
    item.update(extra);
    return item;
}

json legalIDEViewPage(const json &items)
{
    // total equals the item count, with offset 0 and limit 100, so the catalogue arrives as one
    // complete page.
    return {{"items", items}, {"total", items.size()}, {"limit", 100}, {"offset", 0}};
}

/// Contract and case capabilities, one of them switched off, one of unknown availability.
json catalogue()
{
    // The row order matters to the tests. Row 0 is disabled, row 1 is the first executable
    // capability, row 2 has unknown availability, and row 3 is a second case capability.
    return legalIDEViewPage(
        {legalIDEViewCapability("contract.off", "合同停用能力", {"contract"}, {{"enabled", false}}),
         legalIDEViewCapability("contract.risk", "合同风险审查", {"contract"},
                                {{"description", "识别违约、付款与争议解决条款的风险"},
                                 {"review_required", true},
                                 {"governance_notice", "结论仅供法务复核参考"},
                                 {"billing_notice", "按次计费，每次 1 点"}}),
         legalIDEViewCapability("case.brief", "案情梳理", {"case"}, {{"availability", "Unknown"}}),
         legalIDEViewCapability("case.timeline", "案件时间线", {"case", "evidence"})});
}

// A receipt with status "current" and freshness "fresh". The view renders its as_of and
// source_count (3) into the receipt label; the digest field only has to have the expected
// 64-character length.
json currentReceipt()
{
    return {{"contract_version", "base-qa-legal-source-registry.v1"},
            {"status", "current"},
            {"freshness_status", "fresh"},
            {"as_of", "2026-05-01T08:00:00Z"},
            {"freshness_valid_until", "2026-06-01T08:00:00+08:00"},
            {"source_count", 3},
            {"stale_reason_codes", json::array()},
            {"sources_suppressed", false},
            {"binding_set_sha256", std::string(64, 'a')}};
}

// Reads names from the list model in row order, so comparisons check both which rows are listed
// and their order.
QStringList listedNames(const EnterpriseLegalIDEView &view)
{
    QStringList names;
    for (const auto &item : view.catalogueModel()->capabilities())
        names << QString::fromStdString(item.name);
    return names;
}

// Returns an empty string when nothing is selected, so "no selection" can be compared like any
// code.
QString selectedCode(const EnterpriseLegalIDEView &view)
{
    return view.selected() ? QString::fromStdString(view.selected()->capabilityCode) : QString();
}

// Selecting everything before inserting replaces the previous text, so successive calls never
// append to one another.
void legalIDEViewSetText(QPlainTextEdit *editor, const QString &text)
{
    editor->selectAll();
    editor->insertPlainText(text);
}

// An alert is a separate top-level window, so the check scans all top-level widgets for a visible
// QMessageBox.
bool anyAlertShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget *window) {
        return qobject_cast<QMessageBox *>(window) != nullptr && window->isVisible();
    });
}

} // namespace

/// The legal IDE against the real store and the stand-in service.
class EnterpriseLegalIDEViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void firstVisitWaitsForTheCatalogueAndWithoutAnEntityCannotSend();
    void intentFiltersAndANewIntentReselectsWithoutReloading();
    void sendShowsTheReplyAndAFailureKeepsIt();
    void leavingMidLoadCancelsItWithoutAnAlert();
    void anAnswerAtTheDefaultSizeLeavesEveryPartUsable();

private:
    // Destroys the screen between tests, so each test builds a fresh view.
    void cleanupScreen() override;
    void signIn();
    void openOn(const std::string &kind, const std::string &entity);
    void show();

    // m_screen owns the widget; m_view is a non-owning pointer to the same object, cast to the
    // view type.
    std::unique_ptr<QWidget> m_screen;
    EnterpriseLegalIDEView *m_view = nullptr;
};

void EnterpriseLegalIDEViewTest::cleanupScreen()
{
    m_screen.reset();
}

// Clears the requests recorded during sign-in, so the request counts in each test start from zero.
// The first test relies on this when it expects exactly one request in total.
void EnterpriseLegalIDEViewTest::signIn()
{
    QVERIFY(m_store->signIn());
    m_store->service().clearRequests();
}

// Sets the intent on the workspace, then waits until the model reflects it, so the view is
// inspected only after the change has reached it.
void EnterpriseLegalIDEViewTest::openOn(const std::string &kind, const std::string &entity)
{
    brannoway::legalide::openLegalIDE(*m_store->workspace(), kind, entity);
    QVERIFY(m_store->modelCaughtUp());
}

void EnterpriseLegalIDEViewTest::show()
{
    // The cast below yields null if the section screen is not an EnterpriseLegalIDEView, and the
    // QVERIFY stops the test in that case.
    m_screen.reset(makeSectionScreen(EnterpriseSection::LegalIDE, m_store->model(), {}, nullptr));
    m_view = qobject_cast<EnterpriseLegalIDEView *>(m_screen.get());
    QVERIFY(m_view != nullptr);
    m_view->resize(1100, 820);
    QVERIFY(showActive(m_view));
}

void EnterpriseLegalIDEViewTest::firstVisitWaitsForTheCatalogueAndWithoutAnEntityCannotSend()
{
    signIn();
    // HeldAnswer keeps the catalogue response back until release(), so the loading state can be
    // observed and captured in a screenshot.
    stand_in::HeldAnswer held(ScriptedResponse::json(catalogue()));
    m_store->service().on("GET", kCapabilitiesPath, held.handler());
    show();
    QTRY_VERIFY(m_view->showsLoading());
    // Refresh stays disabled while the first read runs, and becomes enabled again once the answer
    // arrives.
    QTRY_VERIFY(!m_view->refreshButton()->isEnabled());
    saveScreenshot(m_view, QStringLiteral("legal-ide-loading"));
    held.release();
    QTRY_VERIFY(!m_view->showsLoading());
    QTRY_VERIFY(m_view->refreshButton()->isEnabled());

    // Without an entity every capability is listed, the first executable one selected.
    QCOMPARE(listedNames(*m_view),
             (QStringList{QStringLiteral("合同停用能力"), QStringLiteral("合同风险审查"),
                          QStringLiteral("案情梳理"), QStringLiteral("案件时间线")}));
    // Row 0 is disabled, so the first executable capability, row 1, is selected.
    QCOMPARE(selectedCode(*m_view), QStringLiteral("contract.risk"));
    // With no entity bound, the context line shows a warning symbol, and send stays disabled even
    // once a question is typed.
    QCOMPARE(m_view->contextLabel()->text(), QStringLiteral("尚未绑定服务端实体；请从业务页面进入"));
    QCOMPARE(m_view->contextSymbol()->symbol(), std::string("exclamationmark.link"));
    legalIDEViewSetText(m_view->questionEditor(), QStringLiteral("这份合同有何风险？"));
    QVERIFY(!m_view->sendButton()->isEnabled());

    // Capabilities that cannot run are disabled and badged, and a click does not select them.
    EnterpriseLegalIDECapabilityListModel *model = m_view->catalogueModel();
    // Rows 0 and 2 are the disabled record and the one with unknown availability. Empty flags make
    // them neither enabled nor selectable, and both carry the same badge.
    for (int row : {0, 2}) {
        QCOMPARE(model->flags(model->index(row)), Qt::ItemFlags());
        QCOMPARE(model->index(row).data(EnterpriseLegalIDECapabilityListModel::BadgeRole).toString(),
                 QStringLiteral("不可用"));
    }
    QCOMPARE(model->index(1).data(EnterpriseLegalIDECapabilityListModel::BadgeRole).toString(), QString());
    // Clicking row 2 changes nothing because its flags are empty. Clicking row 3 selects it.
    QTest::mouseClick(m_view->catalogueList()->viewport(), Qt::LeftButton, {},
                      m_view->catalogueList()->visualRect(model->index(2)).center());
    QCOMPARE(selectedCode(*m_view), QStringLiteral("contract.risk"));
    QTest::mouseClick(m_view->catalogueList()->viewport(), Qt::LeftButton, {},
                      m_view->catalogueList()->visualRect(model->index(3)).center());
    QCOMPARE(selectedCode(*m_view), QStringLiteral("case.timeline"));
    // The pane title follows the selection. case.timeline carries no extra notices, so the label
    // shows the general governance text.
    QCOMPARE(m_view->conversationPane()->title(), QStringLiteral("案件时间线"));
    QCOMPARE(m_view->reviewLabel()->text(), QStringLiteral("请按企业治理规则复核"));
    saveScreenshot(m_view, QStringLiteral("legal-ide-no-intent"));
    // The catalogue read is the only request of the whole test.
    QCOMPARE(m_store->service().requestCount("GET", kCapabilitiesPath), std::size_t(1));
    QVERIFY(m_store->service().requests().size() == 1);
}

void EnterpriseLegalIDEViewTest::intentFiltersAndANewIntentReselectsWithoutReloading()
{
    signIn();
    m_store->service().on("GET", kCapabilitiesPath, ScriptedResponse::json(catalogue()));
    // The intent is opened before the view exists, so the view starts with the contract context
    // already bound.
    openOn("contract", "k1");
    show();
    QTRY_COMPARE(selectedCode(*m_view), QStringLiteral("contract.risk"));
    // Only capabilities whose context kinds include "contract" are listed, the disabled one
    // included.
    QCOMPARE(listedNames(*m_view),
             (QStringList{QStringLiteral("合同停用能力"), QStringLiteral("合同风险审查")}));
    QCOMPARE(m_view->contextLabel()->text(), QStringLiteral("上下文：contract · k1"));
    QCOMPARE(m_view->contextSymbol()->symbol(), std::string("link"));
    QCOMPARE(m_view->conversationPane()->title(), QStringLiteral("合同风险审查"));
    // contract.risk carries the extra fields, so the governance box shows its own label text,
    // governance notice and billing notice.
    QVERIFY(m_view->governanceBox()->isVisible());
    QCOMPARE(m_view->reviewLabel()->text(), QStringLiteral("结果必须人工复核"));
    QCOMPARE(m_view->governanceNoticeLabel()->text(), QStringLiteral("结论仅供法务复核参考"));
    QCOMPARE(m_view->billingNoticeLabel()->text(), QStringLiteral("按次计费，每次 1 点"));
    QVERIFY(m_view->billingNoticeLabel()->isVisible());
    legalIDEViewSetText(m_view->questionEditor(), QStringLiteral("这份合同有何风险？"));
    QVERIFY(m_view->sendButton()->isEnabled());
    saveScreenshot(m_view, QStringLiteral("legal-ide-contract-intent"));

    // A keyword only filters: the selection stays, and stays sendable.
    typeText(m_view->searchField(), QStringLiteral("停用"));
    // The keyword hides the selected row, yet the selection stays. The selection follows the
    // intent-filtered list, not the keyword-filtered rows.
    QCOMPARE(listedNames(*m_view), QStringList{QStringLiteral("合同停用能力")});
    QCOMPARE(selectedCode(*m_view), QStringLiteral("contract.risk"));
    QVERIFY(m_view->sendButton()->isEnabled());
    m_view->searchField()->clear();

    // A new intent re-filters and re-selects from the cached catalogue.
    openOn("case", "c1");
    // The case intent lists case.brief and case.timeline. case.brief has unknown availability, so
    // case.timeline is selected. The typed question survives the change of intent.
    QTRY_COMPARE(selectedCode(*m_view), QStringLiteral("case.timeline"));
    QCOMPARE(listedNames(*m_view), (QStringList{QStringLiteral("案情梳理"), QStringLiteral("案件时间线")}));
    QCOMPARE(m_view->questionEditor()->toPlainText(), QStringLiteral("这份合同有何风险？"));
    // case.timeline has no billing notice, so the billing label is hidden.
    QVERIFY(!m_view->billingNoticeLabel()->isVisible());

    // No capability has context kind "employee". The view shows its empty state, clears the
    // selection, resets the pane title, hides the governance box and disables send.
    openOn("employee", "e1");
    QTRY_VERIFY(m_view->showsEmptyState());
    QCOMPARE(m_view->emptyState()->titleLabel()->text(), QStringLiteral("当前上下文没有可显示能力"));
    QVERIFY(!m_view->selected().has_value());
    QCOMPARE(m_view->conversationPane()->title(), QStringLiteral("选择一项受控能力"));
    QVERIFY(!m_view->governanceBox()->isVisible());
    QVERIFY(!m_view->sendButton()->isEnabled());
    // The pictures show the layout once it has followed the change.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveScreenshot(m_view, QStringLiteral("legal-ide-no-capability-for-context"));
    // Three intents have been opened, but only one read was made: each new intent re-filters the
    // catalogue already held.
    QCOMPARE(m_store->service().requestCount("GET", kCapabilitiesPath), std::size_t(1));

    // "刷新" reads again, keeping the list in view meanwhile.
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    // A second read is made, and refresh becomes enabled again without the loading state being
    // shown in place of the list.
    QTRY_COMPARE(m_store->service().requestCount("GET", kCapabilitiesPath), std::size_t(2));
    QTRY_VERIFY(m_view->refreshButton()->isEnabled());
    QVERIFY(!m_view->showsLoading());
}

void EnterpriseLegalIDEViewTest::sendShowsTheReplyAndAFailureKeepsIt()
{
    signIn();
    auto &service = m_store->service();
    service.on("GET", kCapabilitiesPath, ScriptedResponse::json(catalogue()));
    // The three POSTs are answered in order: an answer with a receipt, an empty object, and a 503
    // carrying a detail message.
    service.onSequence("POST", kChatPath,
                       {ScriptedResponse::json(
                            {{"answer", "存在违约金过高风险"}, {"legal_source_registry", currentReceipt()}}),
                        ScriptedResponse::json(json::object()),
                        ScriptedResponse::json({{"detail", "司法答疑通道繁忙"}}, 503)});
    openOn("contract", "k1");
    show();
    QTRY_COMPARE(selectedCode(*m_view), QStringLiteral("contract.risk"));
    QVERIFY(!m_view->showsAnswer());
    // The question keeps its surrounding spaces, and the request body below shows it is sent as
    // typed.
    legalIDEViewSetText(m_view->questionEditor(), QStringLiteral(" 这份合同有何风险？ "));
    legalIDEViewSetText(m_view->materialsEditor(), QStringLiteral("第 8 条违约金为合同总额的 50%。"));

    QTest::mouseClick(m_view->sendButton(), Qt::LeftButton);
    // Send is disabled at once after the click, while the request is in flight.
    QVERIFY(!m_view->sendButton()->isEnabled());
    QTRY_VERIFY(m_view->showsAnswer());
    QCOMPARE(m_view->answerView()->toPlainText(), QStringLiteral("存在违约金过高风险"));
    QVERIFY(m_view->showsReceipt());
    // The receipt label combines the verified status, the as_of value and the source count.
    QCOMPARE(m_view->receiptLabel()->text(),
             QStringLiteral("法源版本已核验 · 截至 2026-05-01T08:00:00Z · 3 项"));
    // Besides the question and materials, the body carries the execute action intent, the selected
    // capability code, and the context kind and entity id of the opened intent.
    QCOMPARE(service.lastRequest().json(), (json{{"question", " 这份合同有何风险？ "},
                                                 {"materials", "第 8 条违约金为合同总额的 50%。"},
                                                 {"action_intent", "ide.capability.execute"},
                                                 {"capability_code", "contract.risk"},
                                                 {"context_kind", "contract"},
                                                 {"entity_id", "k1"}}));
    QVERIFY(m_view->sendButton()->isEnabled());
    saveScreenshot(m_view, QStringLiteral("legal-ide-answer"));

    // An empty object has no answer and no legal_source_registry. The view shows its placeholder
    // text and hides the receipt.
    QTest::mouseClick(m_view->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(m_view->answerView()->toPlainText(), QStringLiteral("未返回内容"));
    QVERIFY(!m_view->showsReceipt());

    // The 503 detail appears in an alert, and the previous answer text is left in place.
    QTest::mouseClick(m_view->sendButton(), Qt::LeftButton);
    confirmAlert(m_view, QStringLiteral("司法答疑通道繁忙"));
    QCOMPARE(m_view->answerView()->toPlainText(), QStringLiteral("未返回内容"));
    QCOMPARE(service.requestCount("POST", kChatPath), std::size_t(3));

    // The store refuses a question over 8,000 characters once trimmed; nothing goes out.
    legalIDEViewSetText(m_view->questionEditor(),
                        QStringLiteral(" ") + QString(8001, QLatin1Char('a')) + QStringLiteral(" "));
    QTest::mouseClick(m_view->sendButton(), Qt::LeftButton);
    confirmAlert(m_view, kLegalIDEViewInvalidResponse);
    QCOMPARE(service.requestCount("POST", kChatPath), std::size_t(3));
    QCOMPARE(m_view->answerView()->toPlainText(), QStringLiteral("未返回内容"));
}

void EnterpriseLegalIDEViewTest::leavingMidLoadCancelsItWithoutAnAlert()
{
    signIn();
    stand_in::HeldAnswer held(ScriptedResponse::json(catalogue()));
    m_store->service().on("GET", kCapabilitiesPath, held.handler());
    // The whole shell is used so that sidebar clicks replace the section screen, as they do in the
    // application.
    EnterpriseShellView shell(m_store->model(), enterpriseShellActions(*m_store->model()));
    shell.resize(1180, 760);
    QVERIFY(showActive(&shell));
    auto *legalIDE = shell.findChild<EnterpriseSidebarItem *>(QStringLiteral("sidebarItem.legalIDE"));
    auto *aiRouter = shell.findChild<EnterpriseSidebarItem *>(QStringLiteral("sidebarItem.aiRouter"));
    QVERIFY(legalIDE != nullptr && aiRouter != nullptr);
    QTest::mouseClick(legalIDE, Qt::LeftButton);
    auto *screen = qobject_cast<EnterpriseLegalIDEView *>(shell.sectionScreen());
    QVERIFY(screen != nullptr);
    // The read is held, so the screen is still loading when the test leaves the section.
    QTRY_COMPARE(m_store->service().requestCount("GET", kCapabilitiesPath), std::size_t(1));
    QVERIFY(screen->showsLoading());
    saveScreenshot(&shell, QStringLiteral("legal-ide-in-shell-loading"));

    // Switching sections must stop the running task. The task count drops to zero, and the
    // cancellation raises no alert.
    QTest::mouseClick(aiRouter, Qt::LeftButton);
    QTRY_VERIFY(runningTaskCount() == 0);
    QVERIFY(!anyAlertShown());

    // The read was stopped: coming back starts a new one rather than joining it.
    QTest::mouseClick(legalIDE, Qt::LeftButton);
    // The held answer is released only after the second read has started. The section screen is
    // fetched again from the shell, and it lists all four rows.
    QTRY_COMPARE(m_store->service().requestCount("GET", kCapabilitiesPath), std::size_t(2));
    held.release();
    screen = qobject_cast<EnterpriseLegalIDEView *>(shell.sectionScreen());
    QVERIFY(screen != nullptr);
    QTRY_COMPARE(screen->catalogueModel()->rowCount(), 4);
    QVERIFY(!anyAlertShown());
}

CALDERWICK_SCREEN_TEST(EnterpriseLegalIDEViewTest)
void EnterpriseLegalIDEViewTest::anAnswerAtTheDefaultSizeLeavesEveryPartUsable()
{
    signIn();
    QString answer;
    // Sixty numbered lines plus 3000 characters of materials make the content far taller than the
    // window at 1180×760.
    for (int i = 0; i < 60; ++i)
        answer += QStringLiteral("第 %1 条：违约金约定明显过高，建议协商调整并保留往来函件。\n").arg(i + 1);
    m_store->service().on("GET", kCapabilitiesPath, ScriptedResponse::json(catalogue()));
    m_store->service().on("POST", kChatPath,
                          ScriptedResponse::json({{"answer", answer.toStdString()},
                                                  {"legal_source_registry", currentReceipt()}}));
    openOn("contract", "k1");
    show();
    // show() sizes the view to 1100×820, so this resize moves it to the size under test.
    m_view->resize(1180, 760);
    QTRY_COMPARE(selectedCode(*m_view), QStringLiteral("contract.risk"));
    legalIDEViewSetText(m_view->questionEditor(), QStringLiteral("这份合同有何风险？"));
    legalIDEViewSetText(m_view->materialsEditor(), QString(3000, QChar(u'材')));
    QTest::mouseClick(m_view->sendButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->showsAnswer() && m_view->showsReceipt());
    // Lets pending events run, so the layout settles before any sizes are measured.
    QTest::qWait(0);

    // The answer keeps a height to read in, and the page scrolls instead of squeezing it.
    QVERIFY2(m_view->answerView()->height() >= 150,
             qPrintable(QString::number(m_view->answerView()->height())));
    // The receipt label must be at least as tall as its wrapped text needs at its current width,
    // so none of that text is cut off.
    QVERIFY(m_view->receiptLabel()->height() >=
            m_view->receiptLabel()->heightForWidth(m_view->receiptLabel()->width()));
    // No widget may be reported as misplaced, and the refresh button must lie wholly inside the
    // window.
    QCOMPARE(misplacedWidgets(m_view), QStringList());
    QVERIFY(isWhollyInWindow(m_view->refreshButton()));
    saveScreenshot(m_view, QStringLiteral("legal-ide-long-answer-1180x760"));
}

#include "EnterpriseLegalIDEViewTest.moc"
