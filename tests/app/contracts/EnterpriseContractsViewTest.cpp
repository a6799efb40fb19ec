/*
 * Drives the contract ledger screen through its widgets against a real store wired to a scripted
 * HTTP service, checking both what is drawn and which requests go out. Most tests fill the ledger
 * with showLedger, pick row menu items by their text with choose, and answer alerts with
 * confirmAlert. They wait with the QTRY_ macros because requests finish asynchronously. HeldAnswer
 * handlers keep a response pending until release(), so a test can inspect in-flight state such as
 * disabled buttons. The fixture owns m_view and drops it in cleanupScreen, and screenshots are
 * saved at the states worth looking at.
 */
#include "Calderwick/contracts/EnterpriseContractsView.h"
#include "Brannoway/contracts/EnterpriseContractsSlice.h"
#include "Calderwick/contracts/EnterpriseContractDetailSheet.h"
#include "Calderwick/contracts/EnterpriseContractLine.h"
#include "Calderwick/contracts/EnterpriseContractSignatureRequestSheet.h"
#include "Calderwick/contracts/EnterpriseContractSignaturesSheet.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterpriseOneLineLabel.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseResultView.h"
#include "Calderwick/kit/EnterpriseSidebarItem.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/shell/EnterpriseShellView.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/contracts/ContractScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// k1 fills every field, k2 has only a status and an empty party B, and k3's title holds markup so
// the tests can show that titles are drawn as plain text.
json threeContracts()
{
    return json::array({contract("k1", "技术服务合同",
                                 {{"contract_type", "服务合同"},
                                  {"party_a", "本公司"},
                                  {"party_b", "乙方科技"},
                                  {"status", "draft"},
                                  {"amount", 1234.5},
                                  {"currency", "USD"}}),
                        contract("k2", "房屋租赁合同", {{"status", "reviewing"}, {"party_b", ""}}),
                        contract("k3", "<b>已签</b>采购合同", {{"status", "signed"}})});
}

// Builds one signature record with the signer type fixed to party_a; only the id, name and status
// vary between callers.
json signature(const std::string &id, const std::string &name, const std::string &status)
{
    return {{"id", id}, {"signer_name", name}, {"signer_type", "party_a"}, {"status", status}};
}

/// The menu's items in order, a separator as "—".
QStringList menuItems(const EnterpriseContractLine *line)
{
    QStringList items;
    for (const QAction *action : line->menu()->actions())
        items << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return items;
}

// Triggers the first action whose text matches exactly. If there is none, QVERIFY2 reports the
// missing item's text as the failure.
void choose(EnterpriseContractLine *line, const QString &item)
{
    const QList<QAction *> actions = line->menu()->actions();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&](const QAction *action) { return action->text() == item; });
    QVERIFY2(found != actions.end(), qPrintable(item));
    (*found)->trigger();
}

} // namespace

/// The contract ledger, its rows and its sheets against the real store and the stand-in service.
class EnterpriseContractsViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void shellShowsTheLedgerEmptyWithOnlyTheAllTypesFilter();
    void rowsListTheContractsWithTheirMenuAndLegalIDEEntry();
    void filtersAreSentOnlyByApplyAndInTheirOrder();
    void detailsFetchTheContractIntoTheDetailSheet();
    void reviewRecordsAndSummaryShowTheServiceAnswerAsText();
    void signatureRequestSendsTheNameAsTypedAndShowsTheAnswer();
    void deleteSendsAtOnceAndARefusedOneKeepsTheRow();
    void contractSheetStateFollowsTheMenusAndTheSave();
    void signaturesSheetLoadsAndCompletesRequests();
    void signaturesSheetEmptyAndOverLimitStates();
    void closingTheSignaturesSheetWhileItLoadsReportsNothing();

private:
    // Destroying the view here closes its sheets and ends its work before the next test builds a
    // new screen.
    void cleanupScreen() override;
    void showLedger(const json &contracts, const json &types = json::array({"服务合同", "采购合同"}));
    // Uses at(), so an index past the listed rows throws instead of reading past the end.
    EnterpriseContractLine *line(int index) const
    {
        return m_view->lines().at(static_cast<std::size_t>(index));
    }
    EnterpriseContractSignaturesSheet *openSignatures(int index);

    std::unique_ptr<EnterpriseContractsView> m_view;
};

void EnterpriseContractsViewTest::cleanupScreen()
{
    m_view.reset();
}

// showContractLedger signs the store in with the given contract and type answers and shows the
// ledger for the owner profile.
void EnterpriseContractsViewTest::showLedger(const json &contracts, const json &types)
{
    m_view = showContractLedger(*m_store, contracts, types, stand_in::ownerProfile());
    QVERIFY(m_view != nullptr);
}

// Opens the sheet through its row menu item and waits, for QTest's default time, until the sheet
// exists and is visible. It returns nullptr if that never happens, so each caller's QVERIFY fails.
EnterpriseContractSignaturesSheet *EnterpriseContractsViewTest::openSignatures(int index)
{
    choose(line(index), QStringLiteral("签署状态"));
    if (!QTest::qWaitFor(
            [this] { return m_view->signaturesSheet() && m_view->signaturesSheet()->isVisible(); }))
        return nullptr;
    return m_view->signaturesSheet();
}

// Goes through the whole shell rather than the bare screen. After signing in with no contracts and
// no types, it clicks the contracts sidebar item. The type picker must still offer its "all types"
// entry, and the status picker lists its fixed statuses.
void EnterpriseContractsViewTest::shellShowsTheLedgerEmptyWithOnlyTheAllTypesFilter()
{
    QVERIFY(
        m_store->signIn(stand_in::ownerProfile(),
                        {{kContractsPath, ScriptedResponse::json(json::array())},
                         {kContractTypesPath, ScriptedResponse::json({{"contract_types", json::array()}})}}));
    // The shell reads the signed-in model, so signIn must succeed before it is built.
    EnterpriseShellView shell(m_store->model(), enterpriseShellActions(*m_store->model()));
    shell.resize(1180, 760);
    QVERIFY(showActive(&shell));
    QTest::mouseClick(shell.findChild<EnterpriseSidebarItem *>(QStringLiteral("sidebarItem.contracts")),
                      Qt::LeftButton);

    auto *screen = qobject_cast<EnterpriseContractsView *>(shell.sectionScreen());
    QVERIFY(screen != nullptr);
    QVERIFY(screen->showsPlaceholder());
    // The screen fades in; the picture is taken once it is fully drawn.
    QTRY_VERIFY(screen->graphicsEffect() == nullptr);
    QVERIFY(screen->lines().empty());
    QCOMPARE(screen->placeholder()->titleLabel()->text(), QStringLiteral("还没有企业合同"));
    QCOMPARE(screen->placeholder()->descriptionLabel()->text(),
             QStringLiteral("可手动录入、上传原始合同，或通过不出站的官方模板创建。"));
    QCOMPARE(screen->placeholder()->symbolView()->symbol(), std::string("signature"));
    QCOMPARE(pickerTexts(screen->typePicker()), QStringList{QStringLiteral("全部类型")});
    QCOMPARE(pickerTexts(screen->statusPicker()),
             (QStringList{QStringLiteral("全部状态"), QStringLiteral("草稿"), QStringLiteral("审核中"),
                          QStringLiteral("已签署")}));
    QStringList newItems;
    for (const QAction *action : screen->newContractButton()->menu()->actions())
        newItems << action->text();
    QCOMPARE(newItems, (QStringList{QStringLiteral("手动录入"), QStringLiteral("上传合同文件"),
                                    QStringLiteral("官方模板生成合同")}));
    saveScreenshot(&shell, QStringLiteral("contracts-empty"));
}

// Each row's title must use Qt::PlainText, so k3's "<b>" tags show as characters. k2's detail " ·
// reviewing" starts with the empty slot of its empty party B. There is one legal IDE entry per
// row, in row order, carrying each contract's id.
void EnterpriseContractsViewTest::rowsListTheContractsWithTheirMenuAndLegalIDEEntry()
{
    showLedger(threeContracts());
    QVERIFY(!m_view->showsPlaceholder());
    QStringList titles;
    for (const EnterpriseContractLine *item : m_view->lines()) {
        titles << item->titleLabel()->text();
        QCOMPARE(item->titleLabel()->textFormat(), Qt::PlainText);
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("技术服务合同"), QStringLiteral("房屋租赁合同"),
                                  QStringLiteral("<b>已签</b>采购合同")}));
    QCOMPARE(line(0)->detailLabel()->fullText(),
             QStringLiteral("服务合同 · 本公司 · 乙方科技 · draft · 1234.50 USD"));
    QCOMPARE(line(1)->detailLabel()->fullText(), QStringLiteral(" · reviewing"));
    QCOMPARE(m_view->legalIDEEntries().size(), std::size_t(3));
    for (std::size_t index = 0; index < 3; ++index) {
        QCOMPARE(m_view->legalIDEEntries()[index]->contextKind(), QStringLiteral("contract"));
        QCOMPARE(m_view->legalIDEEntries()[index]->entityID(), QStringLiteral("k%1").arg(index + 1));
    }

    // The same nine items, in order and all enabled, whatever the status.
    const QStringList expected{QStringLiteral("编辑"),     QStringLiteral("合同详情"),
                               QStringLiteral("合同分析"), QStringLiteral("发起法律审查"),
                               QStringLiteral("审核记录"), QStringLiteral("审查摘要"),
                               QStringLiteral("发起签署"), QStringLiteral("签署状态"),
                               QStringLiteral("—"),        QStringLiteral("删除合同")};
    // The item list and the enabled state are the same for draft, reviewing and signed rows.
    for (const EnterpriseContractLine *item : m_view->lines()) {
        QCOMPARE(menuItems(item), expected);
        for (const QAction *action : item->menu()->actions())
            QVERIFY(action->isEnabled());
    }
    saveScreenshot(m_view.get(), QStringLiteral("contracts-list"));

    // The screen follows the store.
    m_store->publish<brannoway::EnterpriseContractsSlice>(
        [](brannoway::EnterpriseContractsSlice &slice) { slice.contracts.erase(slice.contracts.begin()); });
    QTRY_COMPARE(m_view->lines().size(), std::size_t(2));
    QCOMPARE(line(0)->contract().id, std::string("k2"));
}

// Pickers change nothing on their own; only the apply button sends a request. The query always
// starts with limit=100, followed by status and then contract_type when they are set. A refused
// request raises an alert and leaves both the rows and the picker values as they were.
void EnterpriseContractsViewTest::filtersAreSentOnlyByApplyAndInTheirOrder()
{
    showLedger(threeContracts());
    QCOMPARE(
        pickerTexts(m_view->typePicker()),
        (QStringList{QStringLiteral("全部类型"), QStringLiteral("服务合同"), QStringLiteral("采购合同")}));
    QTest::mouseClick(m_view->applyFilterButton(), Qt::LeftButton);
    // With both pickers on their "all" entries, the request carries only the limit.
    QTRY_COMPARE(m_store->service().requestCount("GET", kContractsPath), std::size_t(1));
    QCOMPARE(m_store->service().lastRequest().rawQuery, std::string("limit=100"));
    QTRY_VERIFY(m_store->modelCaughtUp());
    QCOMPARE(m_view->lines().size(), std::size_t(3));

    // Index 1 is the first real option after the "all" entry, so this picks draft and the first
    // listed type.
    pick(m_view->statusPicker(), 1);
    pick(m_view->typePicker(), 1);
    // Picking sent nothing: the only request so far is the earlier apply.
    QCOMPARE(m_store->service().requestCount(), std::size_t(1));
    QCOMPARE(m_view->lines().size(), std::size_t(3));

    // An empty answer for the filtered request is what turns the ledger into its placeholder.
    m_store->service().on("GET", kContractsPath, ScriptedResponse::json(json::array()));
    QTest::mouseClick(m_view->applyFilterButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("GET", kContractsPath), std::size_t(2));
    // The chosen type is sent percent-encoded as UTF-8, after the status.
    QCOMPARE(m_store->service().lastRequest().rawQuery,
             std::string("limit=100&status=draft&contract_type=%E6%9C%8D%E5%8A%A1%E5%90%88%E5%90%8C"));
    QTRY_VERIFY(m_view->showsPlaceholder());
    QVERIFY(m_view->lines().empty());
    QCOMPARE(m_view->statusPicker()->value(), QStringLiteral("draft"));
    QCOMPARE(m_view->typePicker()->value(), QStringLiteral("服务合同"));
    saveScreenshot(m_view.get(), QStringLiteral("contracts-filter-no-match"));

    // A refused reload keeps the list and the filters.
    m_store->publish<brannoway::EnterpriseContractsSlice>([](brannoway::EnterpriseContractsSlice &slice) {
        // Gives the ledger one row before the refused reload, so the test can check that the row
        // survives.
        slice.contracts.push_back(brannoway::EnterpriseContract{.id = "k9", .version = 1, .title = "留存"});
    });
    QTRY_COMPARE(m_view->lines().size(), std::size_t(1));
    m_store->service().on("GET", kContractsPath, ScriptedResponse::json({{"detail", "筛选条件无效"}}, 422));
    QTest::mouseClick(m_view->applyFilterButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("筛选条件无效"));
    QCOMPARE(m_view->lines().size(), std::size_t(1));
    QCOMPARE(m_view->statusPicker()->value(), QStringLiteral("draft"));
}

// The menu item fetches the single contract. The sheet shows the fetched copy at 680 by 540, while
// the row keeps the listed copy. Absent values show "未设置", an empty party B shows as empty, and a
// missing body shows the fallback message in a read-only view.
void EnterpriseContractsViewTest::detailsFetchTheContractIntoTheDetailSheet()
{
    showLedger(threeContracts());
    m_store->service().on("GET", kContractsPath + "/k2",
                          ScriptedResponse::json(contract("k2", "房屋租赁合同（最新）", {{"party_b", ""}})));
    choose(line(1), QStringLiteral("合同详情"));
    QTRY_VERIFY(m_view->detailSheet() != nullptr && m_view->detailSheet()->isVisible());
    EnterpriseContractDetailSheet *sheet = m_view->detailSheet();
    QCOMPARE(m_store->service().requestCount("GET", kContractsPath + "/k2"), std::size_t(1));
    QCOMPARE(sheet->size(), QSize(680, 540));
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("房屋租赁合同（最新）"));
    const QString unset = QStringLiteral("未设置");
    QCOMPARE(sheet->attributeValues(), (QStringList{unset, unset, QString(), unset, unset}));
    QCOMPARE(sheet->contentView()->toPlainText(), QStringLiteral("服务端未返回合同正文。"));
    QVERIFY(sheet->contentView()->isReadOnly());
    saveScreenshot(sheet, QStringLiteral("contracts-detail-fallbacks"));
    // The listed copy is not replaced by the fetched one.
    QCOMPARE(line(1)->titleLabel()->text(), QStringLiteral("房屋租赁合同"));

    // The sheet must be gone from the view before the next item is chosen, so each opening starts
    // a new sheet.
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->detailSheet() == nullptr);
    m_store->service().on("GET", kContractsPath + "/k1",
                          ScriptedResponse::json(stand_in::patched(threeContracts()[0],
                                                                   {{"content", "第一条 <i>服务内容</i>"}})));
    choose(line(0), QStringLiteral("合同详情"));
    QTRY_VERIFY(m_view->detailSheet() != nullptr && m_view->detailSheet()->isVisible());
    // With every field present, the sheet's values follow the row order type, party A, party B,
    // amount and status.
    QCOMPARE(m_view->detailSheet()->attributeValues(),
             (QStringList{QStringLiteral("服务合同"), QStringLiteral("本公司"), QStringLiteral("乙方科技"),
                          QStringLiteral("1234.50 USD"), QStringLiteral("draft")}));
    // The body keeps its markup as literal text.
    QCOMPARE(m_view->detailSheet()->contentView()->toPlainText(), QStringLiteral("第一条 <i>服务内容</i>"));
    saveScreenshot(m_view->detailSheet(), QStringLiteral("contracts-detail"));
    QTest::mouseClick(m_view->detailSheet()->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->detailSheet() == nullptr);

    // A refused fetch opens no sheet.
    m_store->service().on("GET", kContractsPath + "/k3",
                          ScriptedResponse::json({{"detail", "合同不存在"}}, 404));
    // A 404 ends in the ledger's alert carrying the service's detail, and no sheet opens.
    choose(line(2), QStringLiteral("合同详情"));
    confirmAlert(m_view.get(), QStringLiteral("合同不存在"));
    QVERIFY(m_view->detailSheet() == nullptr);
}

// Review records and the summary both open the same result view titled "线上合同服务结果". JSON answers
// are pretty-printed, string answers are shown without quotes, and a null answer shows nothing. A
// refused summary raises an alert and opens no view.
void EnterpriseContractsViewTest::reviewRecordsAndSummaryShowTheServiceAnswerAsText()
{
    showLedger(threeContracts());
    const std::string summaryPath = kContractsPath + "/reviews/summary/k1";
    struct Row
    {
        const char *item;
        std::string path;
        json answer;
        QString shown;
    };
    const std::vector<Row> rows{
        {"审核记录", kContractsPath + "/k1/reviews", json::parse(R"({"z":[true,null],"a":{"risk":"低"}})"),
         QStringLiteral(
             "{\n  \"a\" : {\n    \"risk\" : \"低\"\n  },\n  \"z\" : [\n    true,\n    null\n  ]\n}")},
        {"审查摘要", summaryPath, "整体风险可控", QStringLiteral("整体风险可控")},
        {"审查摘要", summaryPath, nullptr, QString()},
    };
    for (const Row &row : rows) {
        m_store->service().on("GET", row.path, ScriptedResponse::json(row.answer));
        choose(line(0), QString::fromUtf8(row.item));
        QTRY_VERIFY(m_view->resultView() != nullptr && m_view->resultView()->isVisible());
        QCOMPARE(m_view->resultView()->titleLabel()->text(), QStringLiteral("线上合同服务结果"));
        QCOMPARE(m_view->resultView()->textArea()->toPlainText(), row.shown);
        // Only the object answer is worth a screenshot.
        if (row.answer.is_object())
            saveScreenshot(m_view->resultView(), QStringLiteral("contracts-review-records"));
        // Closing before the next row matters because each row waits for a new view to appear.
        QTest::mouseClick(m_view->resultView()->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->resultView() == nullptr);
    }
    // Both summary rows send a new request; the result is not cached between openings.
    QCOMPARE(requestsTo(m_store->service(), "GET", summaryPath).size(), std::size_t(2));

    m_store->service().on("GET", summaryPath, ScriptedResponse::json({{"detail", "尚无审查"}}, 404));
    choose(line(0), QStringLiteral("审查摘要"));
    confirmAlert(m_view.get(), QStringLiteral("尚无审查"));
    QVERIFY(m_view->resultView() == nullptr);
}

// The sheet opens 420 wide with party A chosen and submitting disabled. Blank names keep it
// disabled, even for the Return key. The name is sent untrimmed in the query with an empty JSON
// body, a refusal keeps the sheet and its inputs, and success swaps the sheet for the result view.
void EnterpriseContractsViewTest::signatureRequestSendsTheNameAsTypedAndShowsTheAnswer()
{
    showLedger(threeContracts());
    const std::string signPath = kContractsPath + "/k1/sign";
    choose(line(0), QStringLiteral("发起签署"));
    QTRY_VERIFY(m_view->signatureSheet() != nullptr && m_view->signatureSheet()->isVisible());
    EnterpriseContractSignatureRequestSheet *sheet = m_view->signatureSheet();
    QCOMPARE(sheet->width(), 420);
    QCOMPARE(sheet->signerTypePicker()->currentText(), QStringLiteral("甲方"));
    QVERIFY(!sheet->submitButton()->isEnabled());
    typeText(sheet->signerNameField(), QStringLiteral("   "));
    QVERIFY(!sheet->submitButton()->isEnabled());
    QTest::keyClick(sheet->signerNameField(), Qt::Key_Return);
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
    // typeText adds to what is already in the field, which is why the field later reads "   张三 ".
    typeText(sheet->signerNameField(), QStringLiteral("张三 "));
    pick(sheet->signerTypePicker(), 1);
    QVERIFY(sheet->submitButton()->isEnabled());
    saveScreenshot(sheet, QStringLiteral("contracts-signature-request"));

    // A 400 answer must leave the same sheet open with its name, side and enabled button.
    m_store->service().on("POST", signPath, ScriptedResponse::json({{"detail", "签署人信息不完整"}}, 400));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("签署人信息不完整"));
    QCOMPARE(m_view->signatureSheet(), sheet);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->signerNameField()->text(), QStringLiteral("   张三 "));
    QCOMPARE(sheet->signerType(), QStringLiteral("party_b"));
    QVERIFY(sheet->submitButton()->isEnabled());

    // Holding the answer lets the test see the submit button disabled while the request runs.
    stand_in::HeldAnswer created(ScriptedResponse::json({{"signature_id", "s1"}, {"status", "pending"}}));
    m_store->service().on("POST", signPath, created.handler());
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("POST", signPath), std::size_t(2));
    QVERIFY(!sheet->submitButton()->isEnabled());
    created.release();
    QTRY_VERIFY(m_view->resultView() != nullptr && m_view->resultView()->isVisible());
    QTRY_VERIFY(m_view->signatureSheet() == nullptr);
    QCOMPARE(m_view->resultView()->textArea()->toPlainText(),
             QStringLiteral("{\n  \"signature_id\" : \"s1\",\n  \"status\" : \"pending\"\n}"));
    const stand_in::RecordedRequest sent = m_store->service().lastRequest();
    // Spaces are sent as %20 and kept at both ends, so the name goes out exactly as typed.
    QCOMPARE(sent.rawQuery, std::string("signer_name=%20%20%20%E5%BC%A0%E4%B8%89%20&signer_type=party_b"));
    QCOMPARE(sent.json(), json::object());
    // The list is not reloaded.
    QCOMPARE(m_store->service().requestCount("GET", kContractsPath), std::size_t(0));
    saveScreenshot(m_view->resultView(), QStringLiteral("contracts-signature-result"));
    QTest::mouseClick(m_view->resultView()->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->resultView() == nullptr);

    // Another contract starts empty on the first side.
    choose(line(1), QStringLiteral("发起签署"));
    // Nothing from k1's request carries over: the sheet is for k2, with an empty name and party A.
    QTRY_VERIFY(m_view->signatureSheet() != nullptr && m_view->signatureSheet()->isVisible());
    QCOMPARE(m_view->signatureSheet()->contractID(), std::string("k2"));
    QCOMPARE(m_view->signatureSheet()->signerNameField()->text(), QString());
    QCOMPARE(m_view->signatureSheet()->signerType(), QStringLiteral("party_a"));
    QCOMPARE(m_view->signatureSheet()->signerTypePicker()->currentText(), QStringLiteral("甲方"));
    QTest::mouseClick(m_view->signatureSheet()->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->signatureSheet() == nullptr);
    // Cancelling sends no request for k2.
    QCOMPARE(m_store->service().requestCount("POST", kContractsPath + "/k2/sign"), std::size_t(0));
}

// Deleting sends the request at once, without a confirmation dialog. A 409 raises an alert but
// keeps the row and leaves its delete action enabled. While a delete runs, only that row's action
// is disabled, and on success the row goes away without an alert.
void EnterpriseContractsViewTest::deleteSendsAtOnceAndARefusedOneKeepsTheRow()
{
    showLedger(threeContracts());
    m_store->service().on("DELETE", kContractsPath + "/k3",
                          ScriptedResponse::json({{"detail", "已签署合同不能删除"}}, 409));
    choose(line(2), QStringLiteral("删除合同"));
    QTRY_VERIFY(m_view->alert() != nullptr);
    saveScreenshot(m_view.get(), QStringLiteral("contracts-delete-refused"));
    confirmAlert(m_view.get(), QStringLiteral("已签署合同不能删除"));
    QCOMPARE(m_view->lines().size(), std::size_t(3));
    QVERIFY(line(2)->removeAction()->isEnabled());

    stand_in::HeldAnswer deleted(ScriptedResponse::json(json::object()));
    m_store->service().on("DELETE", kContractsPath + "/k1", deleted.handler());
    choose(line(0), QStringLiteral("删除合同"));
    QTRY_COMPARE(m_store->service().requestCount("DELETE", kContractsPath + "/k1"), std::size_t(1));
    QTRY_VERIFY(!line(0)->removeAction()->isEnabled());
    QVERIFY(line(1)->removeAction()->isEnabled());
    deleted.release();
    // The row is removed only after the held answer is released, not when the request is sent.
    QTRY_COMPARE(m_view->lines().size(), std::size_t(2));
    QCOMPARE(line(0)->contract().id, std::string("k2"));
    QVERIFY(m_view->alert() == nullptr);
}

// The new-contract menu items are used by position: 0 is manual entry, 1 is upload and 2 is the
// generator. Using a generated draft closes the generator and opens the editor with that draft,
// while manual entry resets it to a default draft. The four actions here emit four sheet-change
// signals.
void EnterpriseContractsViewTest::contractSheetStateFollowsTheMenusAndTheSave()
{
    showLedger(threeContracts());
    QSignalSpy changes(m_view.get(), &EnterpriseContractsView::contractSheetsChanged);
    const QList<QAction *> newItems = m_view->newContractButton()->menu()->actions();
    newItems[1]->trigger();
    QVERIFY(m_view->showingUpload());
    newItems[2]->trigger();
    QVERIFY(m_view->showingGenerator());
    brannoway::EnterpriseContractDraft generated;
    generated.title = "生成的合同";
    m_view->useGeneratedDraft(generated);
    QVERIFY(!m_view->showingGenerator());
    QVERIFY(m_view->showingEditor());
    QCOMPARE(m_view->draft(), generated);
    newItems[0]->trigger();
    QCOMPARE(m_view->draft(), brannoway::EnterpriseContractDraft());
    QCOMPARE(changes.size(), 4);

    // "编辑" edits the listed copy; a refused save keeps the editor and its draft.
    choose(line(1), QStringLiteral("编辑"));
    QCOMPARE(m_view->draft().id, std::optional<std::string>("k2"));
    QCOMPARE(m_view->draft().contractType, std::string("服务合同"));
    const std::string k2Path = kContractsPath + "/k2";
    m_store->service().on("PUT", k2Path, ScriptedResponse::json({{"detail", "版本冲突"}}, 409));
    // A 409 on save keeps the editor open and the draft still aimed at k2.
    m_view->saveContract();
    confirmAlert(m_view.get(), QStringLiteral("版本冲突"));
    QVERIFY(m_view->showingEditor());
    QCOMPARE(m_view->draft().id, std::optional<std::string>("k2"));

    m_store->service().on("PUT", k2Path, ScriptedResponse::json(contract("k2", "房屋租赁合同（改）")));
    m_view->saveContract();
    QTRY_VERIFY(!m_view->showingEditor());
    QTRY_COMPARE(line(1)->titleLabel()->text(), QStringLiteral("房屋租赁合同（改）"));
    // The PUT body keeps party B as an empty string rather than dropping the key.
    QCOMPARE(requestsTo(m_store->service(), "PUT", k2Path).back().json()["party_b"], json(""));

    // A review started on the service is kept for its sheet.
    m_store->service().on(
        "POST", k2Path + "/review",
        ScriptedResponse::json(
            {{"review_id", "r1"},
             {"questions", json::array({{{"id", "q1"}, {"question", "主体是否适格？"}}})}}));
    // The review starts with a POST whose query asks for a legal review, and the returned review
    // id is kept in reviewToComplete.
    choose(line(1), QStringLiteral("发起法律审查"));
    QTRY_VERIFY(m_view->reviewToComplete().has_value());
    QCOMPARE(m_view->reviewToComplete()->reviewID, std::string("r1"));
    QCOMPARE(m_store->service().lastRequest().rawQuery, std::string("review_type=legal"));

    // A screening ends when the screen leaves view.
    choose(line(2), QStringLiteral("合同分析"));
    QCOMPARE(m_view->analysisContract()->id, std::string("k3"));
    // Hiding the view clears the contract under analysis.
    m_view->hide();
    QVERIFY(!m_view->analysisContract().has_value());
}

// While the held list answer waits, the sheet shows its progress indicator. Complete buttons exist
// only for requests that are not signed, so s1 has a null slot. A failed completion raises the
// ledger's alert and keeps the button without reloading. A successful one sends an empty JSON body
// and reloads the list. A failed reload keeps the rows already shown.
void EnterpriseContractsViewTest::signaturesSheetLoadsAndCompletesRequests()
{
    showLedger(threeContracts());
    const std::string listPath = kContractsPath + "/k1/signatures";
    const std::string completePath = kContractsPath + "/signatures/s2/complete";
    const json firstList = json::array(
        {signature("s1", "张三", "signed"), signature("s2", "李四", "pending"), signature("s3", "王五", "")});
    stand_in::HeldAnswer held(ScriptedResponse::json(firstList));
    m_store->service().on("GET", listPath, held.handler());
    EnterpriseContractSignaturesSheet *sheet = openSignatures(0);
    QVERIFY(sheet != nullptr);
    QCOMPARE(sheet->size(), QSize(520, 440));
    QVERIFY(sheet->showsProgress());
    QVERIFY(sheet->progressIndicator()->isVisible());
    saveScreenshot(sheet, QStringLiteral("contracts-signatures-loading"));
    held.release();
    QTRY_VERIFY(!sheet->isLoading());
    QCOMPARE(sheet->signatures().size(), std::size_t(3));
    QCOMPARE(sheet->completeButtons().size(), std::size_t(3));
    // The buttons vector has one slot per signature, and a signed one holds nullptr, so indexes
    // match the rows.
    QVERIFY(sheet->completeButtons()[0] == nullptr);
    QVERIFY(sheet->completeButtons()[1] != nullptr && sheet->completeButtons()[2] != nullptr);
    saveScreenshot(sheet, QStringLiteral("contracts-signatures-list"));

    // A failed completion raises the ledger's alert and keeps the button.
    m_store->service().on("PUT", completePath, ScriptedResponse::json({{"detail", "签署服务暂不可用"}}, 503));
    QTest::mouseClick(sheet->completeButtons()[1], Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("签署服务暂不可用"));
    QVERIFY(sheet->isVisible());
    QVERIFY(sheet->completeButtons()[1] != nullptr && sheet->completeButtons()[1]->isEnabled());
    QCOMPARE(m_store->service().requestCount("GET", listPath), std::size_t(1));

    // A completion reloads the list from the service.
    m_store->service().on("PUT", completePath, ScriptedResponse::json(json::object()));
    m_store->service().on("GET", listPath,
                          ScriptedResponse::json(
                              json::array({signature("s1", "张三", "signed"),
                                           signature("s2", "李四", "signed"), signature("s3", "王五", "")})));
    QTest::mouseClick(sheet->completeButtons()[1], Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("GET", listPath), std::size_t(2));
    // After the reload s2 is signed, so its slot has no button any more.
    QTRY_VERIFY(!sheet->isLoading() && sheet->completeButtons()[1] == nullptr);
    QCOMPARE(m_store->service().requestCount("PUT", completePath), std::size_t(2));
    QCOMPARE(requestsTo(m_store->service(), "PUT", completePath).back().json(), json::object());

    // A failed reload keeps the rows loaded before.
    m_store->service().on("PUT", kContractsPath + "/signatures/s3/complete",
                          ScriptedResponse::json(json::object()));
    m_store->service().on("GET", listPath, ScriptedResponse::json({{"detail", "列表暂不可用"}}, 500));
    // The completion itself succeeds, so the only alert comes from the reload that follows it.
    QTest::mouseClick(sheet->completeButtons()[2], Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("列表暂不可用"));
    QTRY_VERIFY(!sheet->isLoading());
    QCOMPARE(sheet->signatures().size(), std::size_t(3));
    QVERIFY(!sheet->showsPlaceholder());

    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->signaturesSheet() == nullptr);
}

// An empty list shows the "暂无签署请求" placeholder. A list longer than the client's limit raises an
// alert and leaves the sheet on its placeholder instead of showing part of the list.
void EnterpriseContractsViewTest::signaturesSheetEmptyAndOverLimitStates()
{
    showLedger(threeContracts());
    m_store->service().on("GET", kContractsPath + "/k2/signatures", ScriptedResponse::json(json::array()));
    EnterpriseContractSignaturesSheet *sheet = openSignatures(1);
    QVERIFY(sheet != nullptr);
    QTRY_VERIFY(sheet->showsPlaceholder());
    QCOMPARE(sheet->placeholder()->titleLabel()->text(), QStringLiteral("暂无签署请求"));
    QCOMPARE(sheet->placeholder()->symbolView()->symbol(), std::string("signature"));
    saveScreenshot(sheet, QStringLiteral("contracts-signatures-empty"));
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->signaturesSheet() == nullptr);

    json tooMany = json::array();
    // 201 is one more than the limit of 200 named in the alert.
    for (int index = 0; index < 201; ++index)
        tooMany.push_back(signature("s" + std::to_string(index), "签署人", "pending"));
    m_store->service().on("GET", kContractsPath + "/k3/signatures", ScriptedResponse::json(tooMany));
    sheet = openSignatures(2);
    QVERIFY(sheet != nullptr);
    confirmAlert(m_view.get(),
                 QStringLiteral("服务端列表超过客户端安全上限（200 条），请缩小范围或使用分页。"));
    QTRY_VERIFY(sheet->showsPlaceholder());
}

// The list answer is delayed by a minute, so closing the sheet happens while the request is
// pending. Closing must stop the task at once and leave no alert behind.
void EnterpriseContractsViewTest::closingTheSignaturesSheetWhileItLoadsReportsNothing()
{
    showLedger(threeContracts());
    ScriptedResponse slow = ScriptedResponse::json(json::array({signature("s1", "张三", "pending")}));
    slow.delay = std::chrono::minutes(1);
    m_store->service().on("GET", kContractsPath + "/k1/signatures", slow);
    EnterpriseContractSignaturesSheet *sheet = openSignatures(0);
    QVERIFY(sheet != nullptr);
    QTRY_COMPARE(m_store->service().requestCount("GET", kContractsPath + "/k1/signatures"), std::size_t(1));
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->signaturesSheet() == nullptr);
    // The load stops at once, though the service still holds its answer.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    // Waking the service's pending wait and then processing events gives any late reply a chance
    // to arrive, so the missing alert proves the closed sheet ignores it.
    m_store->service().interruptWaits();
    QCoreApplication::processEvents();
    QVERIFY(m_view->alert() == nullptr);
}

// The include below is needed because the Q_OBJECT class is declared in this .cpp file, so moc's
// output must be compiled here.
CALDERWICK_SCREEN_TEST(EnterpriseContractsViewTest)
#include "EnterpriseContractsViewTest.moc"
