/*
 * Drives the investment register screen against a scripted HTTP service. Each test scripts GET
 * answers for the five project lists and for review r3's cells, builds the view with read and
 * write flags, waits for the load to end, and then checks the widgets, the list model and the
 * requests the service recorded. The fixture shares two things: m_store, which initScreen signs
 * in, and m_view, which cleanupScreen resets, so every test starts signed in with no view. Answers
 * are scripted before show() because showing the view starts its first load without any explicit
 * load() call.
 */
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentView.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentRegister.h"
#include "Calderwick/globallegal/investment/F14CellMatrixView.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterHistorySheet.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/globallegal/InvestmentTestRecords.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

namespace f14 = calderwick::f14test;

// Each private slot is one screen test; the protected helpers and constants are shared by all of
// them.
class EnterpriseGlobalInvestmentViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Every path is built by concatenating onto the service's API root, so it matches the exact
    // string the service compares for requestCount.
    static inline const std::string kRoot = stand_in::kAPI + "/company/global-legal/";
    // The project segment must match the "proj-1" id that show() passes to the view, or no
    // scripted answer would be hit.
    static inline const std::string kProject = kRoot + "projects/proj-1/";
    static inline const std::string kTransactions = kProject + "investment-transactions";
    static inline const std::string kReviews = kProject + "transaction-due-diligence-reviews";
    static inline const std::string kApprovals = kProject + "investment-regulatory-approval-plans";
    static inline const std::string kClosings = kProject + "transaction-closing-plans";
    static inline const std::string kEntities = kProject + "entities";
    // The cells path hangs off kRoot rather than the project, as do the reassess and revision
    // paths used below; only the five register lists are project-scoped.
    static inline const std::string kCells = kRoot + "due-diligence/reviews/r3/cells";
    /// The five lists in load order.
    static inline const std::vector<std::string> kLists = {kTransactions, kReviews, kApprovals, kClosings,
                                                           kEntities};

    // An owner profile is signed in before each test; if sign-in fails, QVERIFY ends the setup
    // with a failure.
    void initScreen() override { QVERIFY(m_store->signIn(stand_in::ownerProfile("user_1", "ent_01"))); }
    // Dropping the view here ensures no sheet or pending request from one test outlives it into
    // the next.
    void cleanupScreen() override { m_view.reset(); }

    // A later answer for the same path replaces the earlier script, which is how tests change what
    // the next load returns.
    void answer(const std::string &path, const f14::json &records, int status = 200)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(records, status));
    }

    /// A transaction, the review r3 titled T, an approval, the closing plan c7 titled T, one entity.
    void answerAll()
    {
        // Version 12 surfaces later as the "v12 · …" version text, and t1 is the transaction that
        // pickers list at item 1.
        answer(kTransactions, f14::json::array({f14::transaction("t1", {{"version", 12}})}));
        // Review r3 titled T is the only row with a matrix button; its title feeds the history and
        // matrix window titles.
        answer(kReviews, f14::json::array({f14::review("r3", {{"title", "T"}})}));
        answer(kApprovals, f14::json::array({f14::approval("a1", {{"status", "inventory_only"}})}));
        // Closing plan c7 is the record whose reassess and revision paths the save and permission
        // tests build by hand.
        answer(kClosings, f14::json::array({f14::closing("c7", {{"title", "T"}})}));
        answer(kEntities, f14::json::array({f14::entity("e1")}));
        // One cell, so a matrix opened on r3 shows exactly one cell row.
        answer(kCells, f14::json::array({f14::cell(f14::kCellA)}));
    }

    // Each call replaces m_view, so a test can show the screen only once unless it builds its own
    // view.
    void show(bool canRead, bool canWrite)
    {
        // The actions come from the signed-in store's model, so every request goes through the
        // scripted service.
        m_view = std::make_unique<EnterpriseGlobalInvestmentView>(
            "proj-1", canRead, canWrite, enterpriseGlobalInvestmentActions(*m_store->model()));
        // A fixed size keeps the saved screenshots comparable between runs.
        m_view->resize(860, 720);
        QVERIFY(showActive(m_view.get()));
    }

    [[nodiscard]] std::size_t requestsTo(const std::string &path) const
    {
        // Counts only GETs; POST and PATCH calls are counted directly with the method named.
        return m_store->service().requestCount("GET", path);
    }

    /// The row of each record in list order: transaction, review, approval, closing.
    enum Row
    {
        kTransactionRow,
        kReviewRow,
        kApprovalRow,
        kClosingRow,
    };

    // Owned by the fixture and reset after each test; the view in turn owns the sheets the tests
    // reach through it.
    std::unique_ptr<EnterpriseGlobalInvestmentView> m_view;

private slots:
    // Without read permission, the lock panel replaces the list view entirely, and the model
    // refuses to fetch even when load() is called on it directly.
    void withoutReadPermissionShowsThePanelAndAsksNothing()
    {
        answerAll();
        show(false, true);
        QVERIFY(m_view->lockPlaceholder() != nullptr);
        QCOMPARE(m_view->lockPlaceholder()->titleLabel()->text(), QStringLiteral("无 F14 读取权限"));
        QCOMPARE(m_view->lockPlaceholder()->descriptionLabel()->text(),
                 QStringLiteral("企业子账号不会请求跨境投资与并购接口。"));
        QVERIFY(m_view->notice()->isVisible());
        QVERIFY(m_view->listView() == nullptr);
        // Calling load() on the model itself shows the refusal lives in the model, not just in the
        // view skipping its first load.
        m_view->model()->load();
        // The wait gives any queued request time to reach the service before the counts are read.
        QTest::qWait(50);
        for (const std::string &path : kLists)
            QCOMPARE(requestsTo(path), 0u);
        QVERIFY(m_view->model()->isEmpty());
        saveScreenshot(m_view.get(), QStringLiteral("investment-no-read"));
    }

    // Read only: no create, no reassessment; the history and the review's matrix stay usable,
    // and the matrix opens without its editor. An alarmed record is listed like any other.
    void readOnlyOffersTheHistoryAndTheMatrix()
    {
        answerAll();
        // Setting this flag on the approval makes it the one alarmed row, which is why alarms
        // holds true only at index 2.
        answer(kApprovals,
               f14::json::array({f14::approval(
                   "a1", {{"status", "inventory_only"}, {"post_closing_integration_completed", true}})}));
        show(true, false);
        QVERIFY(registertest::loadEnded(*m_view));
        // All four create buttons, one per listed kind, are off without write.
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        QVERIFY(!m_view->rowDelegate()->reassessOffered());
        // Rows follow list order; review and closing show their title T, while the transaction and
        // approval show a label with their id.
        QCOMPARE(registertest::listedTexts(*m_view),
                 QStringList({QStringLiteral("交易 t1"), QStringLiteral("T"), QStringLiteral("审批 a1"),
                              QStringLiteral("T")}));
        const RegisterRowListModel *model = m_view->listModel();
        QCOMPARE(model->index(kTransactionRow).data(RegisterRowListModel::VersionRole).toString(),
                 QStringLiteral("v12 · 仅记录/人工复核"));
        QCOMPARE(model->index(kApprovalRow).data(RegisterRowListModel::StatusRole).toString(),
                 QStringLiteral("inventory_only"));
        // Expected alarm per row in list order: only the approval carries the raised flag.
        const bool alarms[] = {false, false, true, false};
        for (int row = 0; row < 4; ++row)
            QCOMPARE(model->index(row).data(RegisterRowListModel::AlarmRole).toBool(), alarms[row]);
        // Only the review row gets an extra button, for its evidence matrix; every other row
        // returns an empty string.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(m_view->rowDelegate()->rowExtraButton(model->index(row)),
                     row == kReviewRow ? QStringLiteral("单元格证据矩阵") : QString());
        saveScreenshot(m_view.get(), QStringLiteral("investment-read-only-alarm"));

        // History is offered even without write; its title joins the record title with the closing
        // kind's label.
        registertest::clickRowButton(*m_view, kClosingRow, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        QCOMPARE(m_view->historySheet()->windowTitle(), QStringLiteral("T · 交割计划历史"));
        // Rejecting the sheet makes the view drop its pointer, so the next history opening starts
        // fresh.
        m_view->historySheet()->reject();
        QTRY_VERIFY(m_view->historySheet() == nullptr);

        registertest::clickRowButton(*m_view, kReviewRow, RegisterRowDelegate::Button::Extra);
        // The matrix opens asynchronously, so QTRY waits for it; its target pairs the review id
        // with the title shown.
        QTRY_VERIFY(m_view->cellMatrix() != nullptr);
        F14CellMatrixView *matrix = m_view->cellMatrix();
        QCOMPARE(matrix->windowTitle(), QStringLiteral("T · 证据矩阵"));
        QCOMPARE(matrix->model()->target(), (F14CellMatrixTarget{"r3", "T"}));
        // The single cell comes from kCells, fetched after the matrix opens.
        QTRY_COMPARE(matrix->cellRows().size(), std::size_t(1));
        // Read-only mode removes the editor and each row's reassess and evidence controls but
        // keeps the source check.
        QVERIFY(matrix->editor() == nullptr);
        QVERIFY(matrix->cellRows().front().reassess == nullptr);
        QVERIFY(matrix->cellRows().front().evidence == nullptr);
        QVERIFY(matrix->cellRows().front().sourceCheck != nullptr);
        // The matrix fetches cells in pages of 100 from offset 0; history uses pages of 200.
        QCOMPARE(m_store->service().lastRequest().rawQuery, std::string("limit=100&offset=0"));
        saveScreenshot(matrix, QStringLiteral("investment-matrix-read-only"));
    }

    // A failing list ends the load: the lists before it are new, the ones after it are kept, the
    // entities are not asked for, and the error shows without the empty panel. A failing entity
    // list alone shows nothing.
    void aFailingListKeepsTheListsAfterIt()
    {
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        answer(kTransactions, f14::json::array({f14::transaction("t2")}));
        answer(kReviews, f14::json::array());
        answer(kApprovals, f14::json::object({{"detail", "down"}}), 500);
        // Captured before the reload so the check below proves entities were skipped once
        // approvals failed.
        const std::size_t entityCalls = requestsTo(kEntities);
        m_view->model()->load();
        QVERIFY(registertest::loadEnded(*m_view));
        // Worked result: t2 is new, the review row is gone because reviews loaded empty, and
        // approval a1 and closing T stay from the first load, giving three rows.
        QCOMPARE(registertest::listedTexts(*m_view),
                 QStringList({QStringLiteral("交易 t2"), QStringLiteral("审批 a1"), QStringLiteral("T")}));
        QCOMPARE(requestsTo(kEntities), entityCalls);
        QVERIFY(m_view->errorLine()->isVisible());
        saveScreenshot(m_view.get(), QStringLiteral("investment-approvals-failed"));

        // Empty lists after a failure: the error alone, no empty panel.
        answer(kTransactions, f14::json::object({{"detail", "down"}}), 500);
        m_store->service().on("GET", kClosings, ScriptedResponse::json(f14::json::array()));
        // A separate view is used because show() would replace m_view; it is destroyed when the
        // test returns.
        EnterpriseGlobalInvestmentView fresh("proj-1", true, true,
                                             enterpriseGlobalInvestmentActions(*m_store->model()));
        fresh.resize(860, 480);
        QVERIFY(showActive(&fresh));
        QVERIFY(registertest::loadEnded(fresh));
        QVERIFY(fresh.errorLine()->isVisible());
        QVERIFY(!fresh.emptyPlaceholder()->isVisible());

        // Third case: only entities fail. All four rows load, no error line shows, and the entity
        // links stay empty.
        answerAll();
        answer(kEntities, f14::json::object({{"detail", "down"}}), 500);
        m_view->model()->load();
        QVERIFY(registertest::loadEnded(*m_view));
        QVERIFY(!m_view->errorLine()->isVisible());
        QCOMPARE(registertest::listedTexts(*m_view).size(), 4);
        QVERIFY(m_view->model()->links("entities").empty());
    }

    void anEmptyRegisterShowsItsPanelOnceLoaded()
    {
        // All five lists answer with empty arrays, so the load succeeds with nothing to list.
        for (const std::string &path : kLists)
            answer(path, f14::json::array());
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        // QTRY because the panel's visibility can settle after the load is reported ended.
        QTRY_VERIFY(m_view->emptyPlaceholder()->isVisible());
        QCOMPARE(m_view->emptyPlaceholder()->titleLabel()->text(), QStringLiteral("尚无 F14 受控台账"));
        // With write, creating stays possible on an empty register even though no transaction
        // exists yet.
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(m_view->createButton(kind)->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("investment-empty"));
    }

    // Each editor in both modes: its title, its confirm button, its fields; a reassessment is
    // filled from the record.
    void eachEditorOpensInBothModes()
    {
        answerAll();
        // Three country codes let the reassess form show how a list field is prefilled: joined
        // with commas and no spaces.
        answer(kTransactions, f14::json::array({f14::transaction(
                                  "t1", {{"version", 12}, {"target_country_codes", {"CN", "US", "DE"}}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const char *names[] = {"transaction", "due", "approval", "closing"};
        const char *labels[] = {"交易编号", "尽调编号", "审批计划编号", "交割计划编号"};
        // Each kind is opened twice: first for a new record, then as a reassessment of the row
        // with the same index.
        for (std::size_t kind = 0; kind < 4; ++kind) {
            RegisterEditorSheet *sheet = registertest::clickEditorOpen(*m_view, kind);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QStringLiteral("登记") + QString::fromUtf8(labels[kind]));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("创建"));
            QVERIFY(sheet->form()->isFieldShown("reference"));
            QVERIFY(!sheet->form()->isFieldShown("reason"));
            // Every editor must open at least 820 by 900, whichever kind it is.
            QVERIFY(sheet->minimumWidth() >= 820 && sheet->minimumHeight() >= 900);
            // Every kind except the transaction links to a transaction; item 0 is the placeholder
            // and item 1 is the loaded t1.
            if (kind != kTransactionRow) {
                QComboBox *transactions = registertest::picker(sheet, "transactionID");
                QCOMPARE(transactions->currentText(), QStringLiteral("请选择"));
                QCOMPARE(transactions->itemText(1), QStringLiteral("IT-t1 · 交易 t1"));
            }
            saveScreenshot(sheet,
                           QStringLiteral("investment-editor-%1-new").arg(QString::fromUtf8(names[kind])));
            sheet->cancelButton()->click();
            // The next opening waits until the view has dropped the cancelled sheet.
            QTRY_VERIFY(m_view->editorSheet() == nullptr);

            // The third argument is the row to reassess; passing kind as the row works only
            // because row index equals kind.
            sheet = registertest::clickEditorOpen(*m_view, kind, static_cast<int>(kind));
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QStringLiteral("复评") + QString::fromUtf8(labels[kind]));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("登记并复评"));
            QVERIFY(!sheet->form()->isFieldShown("reference"));
            QVERIFY(sheet->form()->isFieldShown("reason"));
            // The reason always starts empty, even though other fields are filled from the record.
            QCOMPARE(sheet->flow().state().text("reason"), std::string());
            if (kind == kTransactionRow)
                QCOMPARE(sheet->flow().state().text("countryCodes"), std::string("CN,US,DE"));
            saveScreenshot(
                sheet, QStringLiteral("investment-editor-%1-reassess").arg(QString::fromUtf8(names[kind])));
            sheet->cancelButton()->click();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);
        }
    }

    // A refused check and a refused kind check: the message, nothing sent, the confirm button on.
    void refusedChecksSendNothing()
    {
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        // Kind 1 is the due diligence review editor.
        RegisterEditorSheet *sheet = registertest::clickEditorOpen(*m_view, 1);
        registertest::fill(sheet, {{"reference", "dd-1"}, {"title", "尽调 token"}, {"jurisdiction", "CN"}});
        sheet->confirmButton()->click();
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("受控字段、规则来源版本或 HTTPS 不符合约束。"));
        QVERIFY(sheet->confirmButton()->isEnabled());
        registertest::scrollToError(sheet);
        saveScreenshot(sheet, QStringLiteral("investment-editor-refused"));

        // The refused title is cleared before the new one is filled.
        qobject_cast<QLineEdit *>(sheet->form()->input("title"))->clear();
        registertest::fill(sheet, {{"title", "尽调范围"}});
        // Picking item 1 stores the loaded transaction's id, t1, in the draft.
        pick(registertest::picker(sheet, "transactionID"), 1);
        QCOMPARE(sheet->flow().state().text("transactionID"), std::string("t1"));
        sheet->confirmButton()->click();
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("请选择真实交易并补齐三项 SHA。"));
        // A refusal never enters the submitting state, so the confirm button stays usable.
        QVERIFY(!sheet->flow().isSubmitting());
        QVERIFY(sheet->confirmButton()->isEnabled());
        registertest::scrollToError(sheet);
        saveScreenshot(sheet, QStringLiteral("investment-editor-kind-refused"));
        // Waits so that a stray POST, had one been sent, would be counted.
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount("POST", kReviews), 0u);
    }

    // A save lands, the five lists load again, then the sheet closes; a 409 keeps the sheet,
    // its input and the message.
    void aSaveReloadsTheRegisterBeforeClosing()
    {
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const std::string reassess = kRoot + "transaction-closing-plans/c7/reassess";
        // The reassess path uses kRoot and the record id, not the project path.
        m_store->service().on("PATCH", reassess,
                              ScriptedResponse::json(f14::json{{"detail", "version conflict"}}, 409));
        // Kind 3 with row kClosingRow reassesses closing plan c7.
        RegisterEditorSheet *sheet = registertest::clickEditorOpen(*m_view, 3, kClosingRow);
        registertest::fill(sheet, {{"reason", "交割条件变化"}});
        sheet->confirmButton()->click();
        // On the 409 the sheet stays open with the typed reason and an enabled confirm button, so
        // the user can retry.
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QVERIFY(m_view->editorSheet() != nullptr);
        QCOMPARE(sheet->flow().state().text("reason"), std::string("交割条件变化"));
        QVERIFY(sheet->confirmButton()->isEnabled());

        m_store->service().on("PATCH", reassess,
                              ScriptedResponse::json(f14::closing("c7", {{"title", "T"}})));
        // Clearing the log leaves only the second attempt's requests for the exact order check
        // below.
        m_store->service().clearRequests();
        sheet->confirmButton()->click();
        // By the time the sheet is gone, all five GETs must already be recorded after the PATCH,
        // in load order.
        QTRY_VERIFY(m_view->editorSheet() == nullptr);
        std::vector<std::string> sent;
        for (const auto &request : m_store->service().requests())
            sent.push_back(request.method + " " + request.path);
        std::vector<std::string> expected = {"PATCH " + reassess};
        for (const std::string &path : kLists)
            expected.push_back("GET " + path);
        QCOMPARE(sent, expected);
        const f14::json body = f14::json::parse(m_store->service().requests().front().body);
        // expected_version is the opened record's version, 1 here, and reassessment_reason is the
        // text typed.
        QCOMPARE(body.at("expected_version"), f14::json(1));
        QCOMPARE(body.at("reassessment_reason"), f14::json("交割条件变化"));
    }

    // "取消" while the save is held: the save lands and the register reloads all the same.
    void aSaveCancelledWhileHeldStillReloads()
    {
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        // The held answer records the POST at once but responds only after release(), so
        // cancelling can happen while the save is in flight.
        auto held = std::make_shared<stand_in::HeldAnswer>(ScriptedResponse::json(f14::transaction("t2")));
        m_store->service().on("POST", kTransactions, held->handler());
        RegisterEditorSheet *sheet = registertest::clickEditorOpen(*m_view, 0);
        registertest::fill(sheet, {{"reference", "it-2"},
                                   {"title", "交易二"},
                                   {"jurisdiction", "cn"},
                                   {"targetSHA", f14::kDigest},
                                   {"industry", "manufacturing"}});
        // Item 1 of the buyer picker is the one loaded entity.
        pick(registertest::picker(sheet, "buyerID"), 1);
        sheet->confirmButton()->click();
        QTRY_COMPARE(m_store->service().requestCount("POST", kTransactions), 1u);
        sheet->cancelButton()->click();
        QTRY_VERIFY(m_view->editorSheet() == nullptr);
        // Read after the sheet closed, so the count rises only from the reload triggered by the
        // released save.
        const std::size_t loads = requestsTo(kClosings);
        held->release();
        QTRY_COMPARE(requestsTo(kClosings), loads + 1);
        QVERIFY(registertest::loadEnded(*m_view));
    }

    // The history of a review: its request, its rows, a failure with the note and the red line,
    // and a second opening that loads again.
    void theHistoryLoadsEachTimeItOpens()
    {
        answerAll();
        // Revisions live under the review id at kRoot; a GET there is issued each time the history
        // opens.
        const std::string revisions = kRoot + "transaction-due-diligence-reviews/r3/revisions";
        m_store->service().on("GET", revisions,
                              ScriptedResponse::json(f14::json::array(
                                  {f14::revision(2, {"a", "b"}), f14::revision(3, f14::json::array())})));
        show(true, false);
        QVERIFY(registertest::loadEnded(*m_view));
        registertest::clickRowButton(*m_view, kReviewRow, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *history = m_view->historySheet();
        QCOMPARE(history->windowTitle(), QStringLiteral("T · 尽调历史"));
        QTRY_COMPARE(history->revisions().size(), std::size_t(2));
        // History pages by 200 from offset 0.
        QCOMPARE(m_store->service().lastRequest().rawQuery, std::string("limit=200&offset=0"));
        const QList<QLabel *> lines = history->rowLabels();
        // Labels 0 and 3 are the two revisions' lines: the changed field names are joined with 、,
        // and an empty list leaves just the version prefix.
        QCOMPARE(lines.at(0)->text(), QStringLiteral("v2 · a、b"));
        QCOMPARE(lines.at(3)->text(), QStringLiteral("v3 · "));
        saveScreenshot(history, QStringLiteral("investment-history"));
        history->closeButton()->click();
        QTRY_VERIFY(m_view->historySheet() == nullptr);

        // The second opening gets a 500; a count of 2 below proves nothing was cached from the
        // first opening.
        m_store->service().on("GET", revisions, ScriptedResponse::json(f14::json{{"detail", "down"}}, 500));
        registertest::clickRowButton(*m_view, kReviewRow, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        QTRY_VERIFY(m_view->historySheet()->errorLine()->isVisible());
        QVERIFY(m_view->historySheet()->revisions().empty());
        QCOMPARE(m_store->service().requestCount("GET", revisions), 2u);
        saveScreenshot(m_view->historySheet(), QStringLiteral("investment-history-failed"));
    }

    // A record id is one path segment: "a/b" is reassessed at ".../a%2Fb/reassess".
    void aRecordIDIsOnePathSegment()
    {
        answerAll();
        answer(kTransactions, f14::json::array({f14::transaction("a/b")}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const std::string path = kRoot + "investment-transactions/a%2Fb/reassess";
        m_store->service().on("PATCH", path, ScriptedResponse::json(f14::transaction("a/b")));
        RegisterEditorSheet *sheet = registertest::clickEditorOpen(*m_view, 0, kTransactionRow);
        registertest::fill(sheet, {{"reason", "重大变化"}});
        sheet->confirmButton()->click();
        QTRY_COMPARE(m_store->service().requestCount("PATCH", path), 1u);
        QTRY_VERIFY(m_view->editorSheet() == nullptr);
    }

    // Losing read permission closes the open matrix and nothing else, and reloads nothing; the
    // permission coming back reopens nothing.
    void losingReadClosesTheMatrixAlone()
    {
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        // Opened directly by target; with write, the matrix has its editor.
        m_view->openCellMatrix({"r3", "T"});
        QTRY_COMPARE(requestsTo(kCells), 1u);
        QVERIFY(m_view->cellMatrix()->editor() != nullptr);
        // Kind Closing's first row is c7, so its revision path is fetched once.
        m_view->openHistory(static_cast<std::size_t>(F14Kind::Closing), m_view->model()->rows(3).front());
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        QTRY_COMPARE(requestsTo(kRoot + "transaction-closing-plans/c7/revisions"), 1u);
        // The total across all methods; the checks below expect it to stay flat until the matrix
        // is reopened.
        const std::size_t requests = m_store->service().requestCount();

        // Losing only write keeps the matrix open.
        m_view->setPermissions(true, false);
        QVERIFY(m_view->cellMatrix() != nullptr);
        // Losing read closes the matrix but leaves the history sheet.
        m_view->setPermissions(false, false);
        QTRY_VERIFY(m_view->cellMatrix() == nullptr);
        QVERIFY(m_view->historySheet() != nullptr);
        // Regaining both permissions neither reopens the matrix nor reloads the register.
        m_view->setPermissions(true, true);
        QTest::qWait(50);
        QVERIFY(m_view->cellMatrix() == nullptr);
        QCOMPARE(m_store->service().requestCount(), requests);

        // Closing the matrix reloads nothing either.
        m_view->openCellMatrix({"r3", "T"});
        // Reopening fetches the cells again, which is the only new request; closing adds none.
        QTRY_COMPARE(requestsTo(kCells), 2u);
        m_view->cellMatrix()->closeButton()->click();
        QTRY_VERIFY(m_view->cellMatrix() == nullptr);
        QCOMPARE(m_store->service().requestCount(), requests + 1);
    }
};

CALDERWICK_SCREEN_TEST(EnterpriseGlobalInvestmentViewTest)
#include "EnterpriseGlobalInvestmentViewTest.moc"
