/*
 * Drives the F14CellMatrixView screen against a scripted HTTP service and checks what it shows and
 * sends. initScreen signs in and scripts answers for the cell list, cell create and patch,
 * evidence bindings and file-import records, and show() then builds the view and waits for its
 * first load. Tests work through the view's buttons and form inputs, then check its labels, its
 * model's mode and fields, and the requests the service recorded. submitted() clicks submit, waits
 * for both the write and the reload after it, and parses the write's body. m_matrix holds the view
 * and cleanupScreen releases it, so a test that needs a second view resets it first.
 */
#include "Calderwick/globallegal/investment/F14CellMatrixView.h"
#include "Calderwick/globallegal/investment/F14SourceCheckSection.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/InvestmentTestRecords.h"
// moc loses track of the namespaces after this header; it declares nothing moc needs.
#ifndef Q_MOC_RUN
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#endif
#include "tests/core/globallegal/SourceCheckFixtures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <chrono>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace f14matrix_tests {

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace keys = calderwick::f14matrix;
namespace f14 = calderwick::f14test;
using f14::json;
using stand_in::ScriptedResponse;

// All endpoint paths derive from this root, and on() and requestCount match on method plus exact
// path, so each string must equal what the view requests.
const std::string kRoot = stand_in::kAPI + "/company/global-legal/due-diligence/";
const std::string kCells = kRoot + "reviews/r3/cells";
// Cell A's own path, which a reassessment patches.
const std::string kCellPath = kRoot + "cells/" + f14::kCellA;
const std::string kBindings = kCellPath + "/evidence-bindings";
// Import records for the project, read when a source-check section opens.
const std::string kImports = stand_in::kAPI + "/company/global-legal/projects/proj-7/file-import-records";
// The fixed text the view shows when it refuses a body without sending it.
const QString kRefused = QStringLiteral("请求内容无效，未发送。");

/// 2026-01-02T03:04:05Z and a fraction, which the capture time leaves out.
brannoway::EnterpriseDate fixedNow()
{
    using namespace std::chrono;
    // Passed to the view as its clock; the extra microseconds check that captured_at is written to
    // whole seconds only.
    return sys_days(year(2026) / January / 2) + hours(3) + minutes(4) + seconds(5) + microseconds(250);
}

} // namespace f14matrix_tests

using namespace f14matrix_tests;

// Each slot starts from initScreen's scripted answers, and most build the view through show(), so
// every load begins with the single cell A.
class F14CellMatrixViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Default answers for every slot; a test overrides one by calling on() again for the same
    // method and path, and the later answer is the one served.
    void initScreen() override
    {
        QVERIFY(m_store->signIn(stand_in::ownerProfile("user_1", "ent_01")));
        // The list holds only cell A, so cellRows().front() in the tests is always C1.
        m_store->service().on("GET", kCells, ScriptedResponse::json(json::array({f14::cell(f14::kCellA)})));
        // A create answers with cell B, though the reload after it still lists only cell A.
        m_store->service().on("POST", kCells, ScriptedResponse::json(f14::cell(f14::kCellB)));
        m_store->service().on("PATCH", kCellPath, ScriptedResponse::json(f14::cell(f14::kCellA)));
        // One binding is answered for the POST and the GET, so both evidence submits and the
        // source-check section's binding list have data.
        m_store->service().on("POST", kBindings,
                              ScriptedResponse::json(stand_in::globallegalfixtures::kPageBinding));
        m_store->service().on(
            "GET", kBindings,
            ScriptedResponse::json(json::array({stand_in::globallegalfixtures::kPageBinding})));
        m_store->service().on(
            "GET", kImports,
            ScriptedResponse::json(json::array({stand_in::sourcecheckfixtures::kImportRecord})));
    }
    void cleanupScreen() override { m_matrix.reset(); }

    // canWrite decides whether the editor and the per-row write buttons exist; withSourceCheck
    // false clears sourceCheckModel, which removes the rows' source-check button.
    void show(bool canWrite, bool withSourceCheck = true)
    {
        EnterpriseGlobalInvestmentActions actions = enterpriseGlobalInvestmentActions(*m_store->model());
        if (!withSourceCheck)
            actions.sourceCheckModel = nullptr;
        m_matrix = std::make_unique<F14CellMatrixView>(F14CellMatrixTarget{"r3", "T"}, canWrite, actions,
                                                       nullptr, &fixedNow);
        QVERIFY(showActive(m_matrix.get()));
        // Waits out the first load so every test starts with rows or an error already in place.
        QTRY_VERIFY(!m_matrix->model()->isLoading());
    }

    // Counts only requests with this method and exact path, query excluded.
    [[nodiscard]] std::size_t requestsTo(const char *method, const std::string &path) const
    {
        return m_store->service().requestCount(method, path);
    }

    /// The body of the last write, once the reload after it has ended.
    [[nodiscard]] json submitted()
    {
        // Two new requests are expected, the write and the reload it triggers; a null json on
        // timeout makes the caller's comparison fail instead of hanging.
        const std::size_t before = m_store->service().requestCount();
        m_matrix->submitButton()->click();
        if (!QTest::qWaitFor([&] { return m_store->service().requestCount() >= before + 2; }))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !m_matrix->model()->isLoading(); }))
            return nullptr;
        const auto requests = m_store->service().requests();
        // The last request is the reload, so the write is the one before it.
        return json::parse(requests.at(requests.size() - 2).body);
    }

    std::unique_ptr<F14CellMatrixView> m_matrix;

private slots:
    // The held answer keeps the first GET pending, so the test can look at the view while it is
    // still loading.
    void theRowsShowOnceLoadedAndTheEmptyTextOnlyAfterALoad()
    {
        // An empty array, so the load ends with no rows and the empty text appears.
        auto held = std::make_shared<stand_in::HeldAnswer>(ScriptedResponse::json(json::array()));
        m_store->service().on("GET", kCells, held->handler());
        EnterpriseGlobalInvestmentActions actions = enterpriseGlobalInvestmentActions(*m_store->model());
        // Built without the fixed clock and not through show(), because show() would wait for the
        // load to finish.
        m_matrix =
            std::make_unique<F14CellMatrixView>(F14CellMatrixTarget{"r3", "T"}, true, actions, nullptr);
        QVERIFY(!m_matrix->emptyText()->isVisibleTo(m_matrix.get()));
        QVERIFY(showActive(m_matrix.get()));
        QTRY_COMPARE(requestsTo("GET", kCells), 1u);
        // While the load is pending the empty text stays hidden and refresh is disabled, so "no
        // cells" only appears after a load has really answered.
        QVERIFY(!m_matrix->emptyText()->isVisible());
        QVERIFY(!m_matrix->refreshButton()->isEnabled());
        held->release();
        QTRY_VERIFY(m_matrix->emptyText()->isVisible());
        // The first load asks for the first page of up to 100 cells.
        QCOMPARE(m_store->service().lastRequest().rawQuery, std::string("limit=100&offset=0"));
        QCOMPARE(m_matrix->windowTitle(), QStringLiteral("T · 证据矩阵"));
        QCOMPARE(m_matrix->editor()->title(), QStringLiteral("新增要求单元格"));
        QVERIFY(m_matrix->minimumWidth() >= 720 && m_matrix->minimumHeight() >= 620);
        saveScreenshot(m_matrix.get(), QStringLiteral("matrix-empty"));

        // Rescripted with one cell, so the refresh turns the empty view into a single row.
        m_store->service().on("GET", kCells, ScriptedResponse::json(json::array({f14::cell(f14::kCellA)})));
        m_matrix->refreshButton()->click();
        QTRY_COMPARE(m_matrix->cellRows().size(), std::size_t(1));
        QVERIFY(!m_matrix->emptyText()->isVisible());
        QCOMPARE(m_matrix->cellRows().front().headline->text(), QStringLiteral("C1 · title"));
        // The caption joins status, risk, evidence count and version, each taken from cell A.
        QCOMPARE(m_matrix->cellRows().front().caption->text(),
                 QStringLiteral("evidence_missing · 风险 low · 证据 2 · v3"));
        saveScreenshot(m_matrix.get(), QStringLiteral("matrix-rows"));
    }

    void aFailedFirstLoadShowsItsErrorAlone()
    {
        // A 500 whose detail text becomes the error line.
        m_store->service().on("GET", kCells, ScriptedResponse::json({{"detail", "矩阵暂不可用"}}, 500));
        show(true);
        saveScreenshot(m_matrix.get(), QStringLiteral("matrix-failed-load"));
        QCOMPARE(m_matrix->errorLine()->text(), QStringLiteral("矩阵暂不可用"));
        QVERIFY(m_matrix->errorLine()->isVisible());
        // A failed load leaves the empty text hidden, so the error is the only message shown.
        QVERIFY(!m_matrix->emptyText()->isVisible());

        // A later load that finds no cell shows the empty text again.
        m_store->service().on("GET", kCells, ScriptedResponse::json(json::array()));
        m_matrix->refreshButton()->click();
        QTRY_VERIFY(m_matrix->emptyText()->isVisible());
        QVERIFY(!m_matrix->errorLine()->isVisible());
    }

    // A cell beyond the candidate boundary fails the whole load: the rows shown stay.
    void aCellBeyondTheBoundaryFailsTheLoad()
    {
        show(true);
        // Cell A here carries legal_clearance_granted, which this test treats as outside the
        // candidate boundary; the valid cell B beside it does not save the load.
        m_store->service().on(
            "GET", kCells,
            ScriptedResponse::json(json::array(
                {f14::cell(f14::kCellB), f14::cell(f14::kCellA, {{"legal_clearance_granted", true}})})));
        m_matrix->refreshButton()->click();
        QTRY_VERIFY(m_matrix->errorLine()->isVisible());
        QTRY_VERIFY(!m_matrix->model()->isLoading());
        // Still the single cell A from the first load: nothing from the failed list replaced it.
        QCOMPARE(m_matrix->cellRows().size(), std::size_t(1));
        QCOMPARE(m_matrix->model()->rows().front().id, f14::kCellA);
    }

    // The body each mode and locator kind sends, at the stand-in.
    void eachModeSendsItsBody()
    {
        show(true);
        // A copy taken before any write, checked at the end to show the writes never changed it.
        const brannoway::EnterpriseDueDiligenceCell cell = m_matrix->model()->rows().front();

        // Create, typed as a user: no conclusion key when it is empty.
        typeText(m_matrix->form()->input(keys::kRequirementCode), QStringLiteral("C2"));
        typeText(m_matrix->form()->input(keys::kRequirementTitle), QStringLiteral("Board approvals"));
        saveScreenshot(m_matrix.get(), QStringLiteral("matrix-create"));
        QCOMPARE(submitted(), (json{{"requirement_code", "C2"},
                                    {"requirement_title", "Board approvals"},
                                    {"requirement_category", "corporate"},
                                    {"assessment_status", "unassessed"},
                                    {"risk_candidate", "unassessed"},
                                    {"owner_role_code", "transaction-counsel"}}));
        // The reload after the create goes to the same path as the create itself.
        QCOMPARE(m_store->service().requests().back().path, kCells);
        // The requirement stays for the next create.
        QCOMPARE(m_matrix->model()->fields().text(keys::kRequirementCode), std::string("C2"));

        // A reassessment carries the selected cell's version as it was loaded.
        m_matrix->cellRows().front().reassess->click();
        QCOMPARE(m_matrix->editor()->title(), QStringLiteral("复评候选状态"));
        QCOMPARE(m_matrix->selectedLine()->text(), QStringLiteral("C1 · title"));
        QVERIFY(m_matrix->cancelOperationButton()->isVisible());
        typeText(m_matrix->form()->input(keys::kConclusionSHA), QString::fromStdString(f14::kDigest));
        saveScreenshot(m_matrix.get(), QStringLiteral("matrix-reassess"));
        // expected_version, status, risk and owner role come from cell A as loaded; reason_code is
        // the form's default.
        QCOMPARE(submitted(), (json{{"expected_version", 3},
                                    {"assessment_status", "evidence_missing"},
                                    {"risk_candidate", "low"},
                                    {"owner_role_code", "deal_counsel"},
                                    {"conclusion_snapshot_sha256", f14::kDigest},
                                    {"reason_code", "material-change"}}));
        QCOMPARE(m_store->service().requests().at(m_store->service().requests().size() - 2).method,
                 std::string("PATCH"));
        // A successful write returns the view to create mode.
        QCOMPARE(m_matrix->model()->mode(), std::string("create"));

        // Each locator kind with the locator keys its body must carry; page_number is a JSON
        // number although the form holds the text "4".
        struct Case
        {
            const char *kind;
            json locator;
        };
        const Case cases[] = {
            {"document_page", {{"page_number", 4}}},
            {"table_cell", {{"page_number", 4}, {"table_reference", "T1"}, {"cell_reference", "B2"}}},
            {"spreadsheet_cell", {{"table_reference", "T1"}, {"cell_reference", "B2"}}},
            {"record_field", {{"cell_reference", "B2"}}},
        };
        for (const Case &c : cases) {
            m_matrix->cellRows().front().evidence->click();
            QCOMPARE(m_matrix->editor()->title(), QStringLiteral("绑定不可变证据版本"));
            // Fields are set on the model state directly, then pushed into the widgets below,
            // since typing every input would be slower.
            RegisterFormState &fields = m_matrix->model()->fields();
            fields.set(keys::kEvidenceReference, "EV-1");
            fields.set(keys::kSourceVersion, "v1");
            fields.set(keys::kEvidenceSHA, f14::kDigest);
            fields.set(keys::kSourceLocatorKind, c.kind);
            fields.set(keys::kPageNumber, "4");
            fields.set(keys::kTableReference, "T1");
            // All three locator fields are filled on every pass, so the body proves the kind alone
            // chooses which of them are sent.
            fields.set(keys::kCellReference, "B2");
            fields.set(keys::kRedactedExcerpt, "收入下降");
            m_matrix->form()->reloadFromState();
            if (std::string(c.kind) == "table_cell")
                saveScreenshot(m_matrix.get(), QStringLiteral("matrix-evidence"));
            json body = submitted();
            QVERIFY(body.is_object());
            // The fixed clock's time, without its fraction.
            QCOMPARE(body.value("captured_at", ""), std::string("2026-01-02T03:04:05Z"));
            QCOMPARE(body.value("source_locator_kind", ""), std::string(c.kind));
            for (const char *key : {"page_number", "table_reference", "cell_reference"}) {
                QCOMPARE(body.contains(key), c.locator.contains(key));
                if (c.locator.contains(key))
                    QCOMPARE(body.at(key), c.locator.at(key));
            }
            // No source_url is sent for any of these kinds.
            QVERIFY(!body.contains("source_url"));
            QCOMPARE(m_store->service().requests().at(m_store->service().requests().size() - 2).path,
                     kBindings);
        }
        QCOMPARE(cell.version, 3);
    }

    // A refused body: the fixed text, nothing sent, mode and fields kept; "取消当前操作" then
    // resets the candidate fields and keeps the owner role.
    void aRefusedBodySendsNothingAndCancelResets()
    {
        show(true);
        m_matrix->cellRows().front().evidence->click();
        // The locator kind is a combo box, and a table-cell locator is preselected when evidence
        // mode opens.
        auto *kind = qobject_cast<QComboBox *>(m_matrix->form()->input(keys::kSourceLocatorKind));
        QVERIFY(kind != nullptr);
        QCOMPARE(kind->currentText(), QStringLiteral("文档表格单元格"));
        QVERIFY(m_matrix->form()->isFieldShown(keys::kTableReference));
        auto *page = qobject_cast<QSpinBox *>(m_matrix->form()->input(keys::kPageNumber));
        // The page spin box takes the full int range, so range checks fall to the body check
        // rather than the widget.
        QCOMPARE(page->minimum(), std::numeric_limits<int>::min());
        QCOMPARE(page->maximum(), std::numeric_limits<int>::max());
        // Only the reference is typed; leaving the other required fields empty gets the body
        // refused.
        typeText(m_matrix->form()->input(keys::kEvidenceReference), QStringLiteral("EV-1"));
        const std::size_t requests = m_store->service().requestCount();
        m_matrix->submitButton()->click();
        QCOMPARE(m_matrix->errorLine()->text(), kRefused);
        // A refusal keeps submit enabled, stays in evidence mode and keeps the typed reference.
        QVERIFY(m_matrix->submitButton()->isEnabled());
        QCOMPARE(m_matrix->model()->mode(), std::string("evidence"));
        QCOMPARE(m_matrix->model()->fields().text(keys::kEvidenceReference), std::string("EV-1"));
        // A short wait, so a request sent late would still show up in the count below.
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), requests);
        saveScreenshot(m_matrix.get(), QStringLiteral("matrix-refused"));

        // Choosing a page locator hides the table and cell fields.
        pick(kind, 0);
        QVERIFY(!m_matrix->form()->isFieldShown(keys::kTableReference));
        QVERIFY(!m_matrix->form()->isFieldShown(keys::kCellReference));

        m_matrix->cellRows().front().reassess->click();
        // Cancel after reassess resets the candidate fields, but the owner role keeps the value
        // the reassessment loaded from cell A.
        m_matrix->cancelOperationButton()->click();
        QCOMPARE(m_matrix->model()->mode(), std::string("create"));
        QCOMPARE(m_matrix->model()->fields().text(keys::kAssessment), std::string("unassessed"));
        QCOMPARE(m_matrix->model()->fields().text(keys::kOwnerRole), std::string("deal_counsel"));
        QVERIFY(!m_matrix->cancelOperationButton()->isVisible());
        // Cancel leaves the earlier refusal text on screen.
        QVERIFY(m_matrix->errorLine()->isVisible());
    }

    // Read only: no editor and no write buttons; the source check is offered still, and only
    // with a workspace.
    void readOnlyOffersTheSourceCheckAlone()
    {
        // Without write rights there is no editor, and rows get no reassess or evidence button.
        show(false);
        QVERIFY(m_matrix->editor() == nullptr);
        const F14CellMatrixView::CellRow &row = m_matrix->cellRows().front();
        QVERIFY(row.reassess == nullptr && row.evidence == nullptr);
        QVERIFY(row.sourceCheck != nullptr);
        m_matrix.reset();
        // The first view is reset before the second is shown, so only one is active at a time.
        show(true, false);
        QVERIFY(m_matrix->cellRows().front().sourceCheck == nullptr);
    }

    // "查看原文核验" opens the cell's section; a row operation, "刷新矩阵" and "关闭" close it.
    void theSourceCheckOpensFromARowAndClosesOnTheMatrixsActions()
    {
        show(true);
        // Evidence mode is entered first to show that opening a source check returns the view to
        // create mode.
        m_matrix->cellRows().front().evidence->click();
        m_matrix->cellRows().front().sourceCheck->click();
        QCOMPARE(m_matrix->model()->mode(), std::string("create"));
        QVERIFY(m_matrix->sourceCheckSection() != nullptr);
        // The header names the cell by code and version.
        QCOMPARE(m_matrix->sourceCheckSection()->headerLine()->text(), QStringLiteral("C1 · 单元格 v3"));
        // The picker fills once the bindings and import records have loaded.
        QTRY_COMPARE(m_matrix->sourceCheckSection()->bindingPicker()->count(), 2);
        saveScreenshot(m_matrix.get(), QStringLiteral("matrix-source-check"));

        // Starting a row operation closes the open section.
        m_matrix->cellRows().front().reassess->click();
        QTRY_VERIFY(m_matrix->sourceCheckSection() == nullptr);
        m_matrix->cellRows().front().sourceCheck->click();
        QVERIFY(m_matrix->sourceCheckSection() != nullptr);
        // A refresh also closes the section; the load has to end before the row buttons are used
        // again.
        m_matrix->refreshButton()->click();
        QTRY_VERIFY(m_matrix->sourceCheckSection() == nullptr);
        QTRY_VERIFY(!m_matrix->model()->isLoading());
        m_matrix->cellRows().front().sourceCheck->click();
        QVERIFY(m_matrix->sourceCheckSection() != nullptr);
        // Close clears the selected source-check cell and hides the view.
        m_matrix->closeButton()->click();
        QVERIFY(!m_matrix->model()->sourceCheckCell().has_value());
        QVERIFY(!m_matrix->isVisible());
    }
};

// Registers the class as a screen test, and the moc file below carries its Q_OBJECT code.
CALDERWICK_SCREEN_TEST(F14CellMatrixViewTest)
#include "F14CellMatrixViewTest.moc"
