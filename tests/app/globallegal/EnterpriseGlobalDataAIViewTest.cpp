/*
 * Drives the data and AI register screen against a scripted service and checks both what it shows
 * and what it sends. Each test scripts GET answers for the three project lists, plus POST or
 * revision answers where needed. It then builds the view with show(), waits for loaded(), and
 * works on sections, rows, editors and history sheets through the view's accessors. Request counts
 * and the recorded request list prove which calls happened and in what order. The tests rely on a
 * later on() for the same method and path taking over from the earlier one, so answers can change
 * between loads.
 */
#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIView.h"
#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIActions.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterHistorySheet.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/DataAITestRecords.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"
#include "tests/support/StandInAnswers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace da = calderwick::dataaitest;
using nlohmann::json;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

namespace {

// The three project list paths are what one load fetches; revision paths are built later directly
// on kDataAIGlobal, without the project segment.
const std::string kDataAIGlobal = stand_in::kAPI + "/company/global-legal/";
const std::string kDataAssetsPath = kDataAIGlobal + "projects/proj-1/data-assets";
const std::string kDataTransfersPath = kDataAIGlobal + "projects/proj-1/data-transfers";
const std::string kAISystemsPath = kDataAIGlobal + "projects/proj-1/ai-systems";
// Expected both on the view's error line after a refused load and on the editor's error line after
// a refused create, so one constant checks both places.
const QString kDataAIBoundaryMessage =
    QStringLiteral("服务端返回了越界的提交、放行或合规声明，客户端已拒绝显示。");

// Section indices passed to every view accessor; the loops over 0 to 2 assume these three are all
// the sections.
constexpr std::size_t kAssetKind = 0;
constexpr std::size_t kTransferKind = 1;
constexpr std::size_t kAIKind = 2;

QString qtText(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

class EnterpriseGlobalDataAIViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // A failed sign-in fails setup, so no test runs without a session on the service.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Dropping the view here makes every test build its own view in show().
    void cleanupScreen() override { m_view.reset(); }

    // Each call replaces the GET answer for that exact path, and the status comes from
    // ScriptedResponse::json's default.
    void answer(const std::string &path, const json &records)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(records));
    }

    void answerAll(const json &assets, const json &transfers, const json &systems)
    {
        answer(kDataAssetsPath, assets);
        answer(kDataTransfersPath, transfers);
        answer(kAISystemsPath, systems);
    }

    // canMutate is the only difference between the read-only and editable tests; with false, the
    // create buttons read as read-only and are disabled, and reassessment is not offered.
    void show(bool canMutate)
    {
        m_view = std::make_unique<EnterpriseGlobalDataAIView>(
            "proj-1", canMutate, enterpriseGlobalDataAIActions(*m_store->model()));
        m_view->resize(860, 760);
        QVERIFY(showActive(m_view.get()));
    }

    // Every test waits on this before reading rows or widgets, because the view loads
    // asynchronously after being shown.
    bool loaded() const { return registertest::loadEnded(*m_view); }

    // Sections start closed and headers toggle, so only unchecked headers are clicked; calling
    // this twice leaves every section open instead of closing them again.
    void openSections()
    {
        for (std::size_t kind = 0; kind < 3; ++kind) {
            if (!m_view->sectionHeader(kind)->isChecked())
                QTest::mouseClick(m_view->sectionHeader(kind), Qt::LeftButton);
        }
    }

    // Header text carries the row count after " · ", which is how tests read section counts
    // without touching the model.
    QStringList headers() const
    {
        QStringList texts;
        for (std::size_t kind = 0; kind < 3; ++kind)
            texts << m_view->sectionHeader(kind)->text();
        return texts;
    }

    // The role selects which line of a row to read: DisplayRole is the title, and FactsRole,
    // VersionRole and StatusRole are the delegate's extra lines.
    QString rowText(std::size_t kind, int row, int role) const
    {
        return m_view->listModel(kind)->index(row).data(role).toString();
    }

    void clickRowButton(std::size_t kind, int row, RegisterRowDelegate::Button button)
    {
        registertest::clickRowButton(*m_view, row, button, kind);
    }

    RegisterEditorSheet *openEditor(std::size_t kind, const RegisterRow *record)
    {
        return registertest::openEditor(*m_view, kind, record);
    }

    // Counts only GET requests to that exact path, so POSTs and revision fetches are not included.
    std::size_t requestsTo(const std::string &path) const
    {
        return m_store->service().requestCount("GET", path);
    }

    std::unique_ptr<EnterpriseGlobalDataAIView> m_view;

private slots:
    // Read-only mode still fetches each list exactly once and still lets the user open a row's
    // history.
    void withoutTheRightEachSectionIsReadOnlyAndStillLoads()
    {
        answerAll(json::array({da::asset("a1")}), json::array({da::transfer("t1")}),
                  json::array({da::aiSystem("s1")}));
        show(false);
        QVERIFY(loaded());
        QCOMPARE(requestsTo(kDataAssetsPath), 1u);
        QCOMPARE(requestsTo(kDataTransfersPath), 1u);
        QCOMPARE(requestsTo(kAISystemsPath), 1u);
        for (std::size_t kind = 0; kind < 3; ++kind) {
            QCOMPARE(m_view->createButton(kind)->text(), QStringLiteral("当前为只读权限"));
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        }
        // Reassessment must not be offered when canMutate is false, even though rows exist.
        QVERIFY(!m_view->rowDelegate()->reassessOffered());
        openSections();
        QCOMPARE(headers(), QStringList({QStringLiteral("数据资产 · 1"), QStringLiteral("跨境数据流 · 1"),
                                         QStringLiteral("AI 系统台账 · 1")}));
        clickRowButton(kAssetKind, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        m_view->historySheet()->reject();
        saveScreenshot(m_view.get(), QStringLiteral("dataai-read-only"));
    }

    // Empty lists are still a successful load: each header shows 0, and each section shows its own
    // empty text once opened.
    void emptySectionsShowTheirCountAndEmptyText()
    {
        answerAll(json::array(), json::array(), json::array());
        show(true);
        QVERIFY(loaded());
        QCOMPARE(headers(), QStringList({QStringLiteral("数据资产 · 0"), QStringLiteral("跨境数据流 · 0"),
                                         QStringLiteral("AI 系统台账 · 0")}));
        // Visibility is checked before opening to prove the empty text lives inside the closed
        // group.
        QVERIFY(!m_view->sectionEmptyText(kAssetKind)->isVisible()); // the groups start closed
        openSections();
        const QStringList empty = {QStringLiteral("尚未登记数据资产类别"),
                                   QStringLiteral("尚未登记跨境数据流"), QStringLiteral("尚未登记 AI 系统")};
        for (std::size_t kind = 0; kind < 3; ++kind) {
            QVERIFY(m_view->sectionEmptyText(kind)->isVisible());
            QCOMPARE(m_view->sectionEmptyText(kind)->text(), empty.at(static_cast<int>(kind)));
            QVERIFY(m_view->createButton(kind)->isEnabled());
        }
        QCOMPARE(m_view->createButton(kAIKind)->text(), QStringLiteral("登记 AI 系统"));
        // Empty sections do not switch the view to its whole-screen placeholder.
        QVERIFY(m_view->emptyPlaceholder() == nullptr);
        saveScreenshot(m_view.get(), QStringLiteral("dataai-empty"));
    }

    // The expected lines depend on the DataAITestRecords defaults plus the overrides given here.
    void rowsShowTheirLinesAndOfferHistoryAndReassessment()
    {
        answerAll(
            json::array({da::asset("a1", {{"version", 2}})}),
            json::array({da::transfer("t1", {{"sender_region", nullptr}, {"status", "review_required"}})}),
            json::array({da::aiSystem("s1", {{"risk_level", "high"}})}));
        show(true);
        QVERIFY(loaded());
        openSections();
        // In the transfer row, the null sender_region becomes the "sender pending" wording in the
        // facts line, and review_required becomes the pending-review wording in the version line.
        QCOMPARE(rowText(kAssetKind, 0, Qt::DisplayRole), QStringLiteral("资产 a1"));
        QCOMPARE(rowText(kAssetKind, 0, RegisterRowListModel::FactsRole),
                 QStringLiteral("DA-a1 · contact、billing"));
        QCOMPARE(rowText(kAssetKind, 0, RegisterRowListModel::VersionRole),
                 QStringLiteral("仅类别台账 · CN / SG · v2"));
        // Asset rows carry no status line, so StatusRole is empty rather than a placeholder.
        QCOMPARE(rowText(kAssetKind, 0, RegisterRowListModel::StatusRole), QString());
        QCOMPARE(rowText(kTransferKind, 0, RegisterRowListModel::FactsRole),
                 QStringLiteral("DT-t1 · 发送地待补 → SG / DE"));
        QCOMPARE(rowText(kTransferKind, 0, RegisterRowListModel::VersionRole),
                 QStringLiteral("待专业复核 · 规则 未登记 · v1"));
        QCOMPARE(rowText(kAIKind, 0, RegisterRowListModel::VersionRole),
                 QStringLiteral("仅类别台账 · 风险 high · v1"));
        QVERIFY(m_view->rowDelegate()->reassessOffered());
        saveScreenshot(m_view.get(), QStringLiteral("dataai-rows"));
        // Reassess on a row opens the editor in reassess mode for that kind, as its title shows.
        clickRowButton(kTransferKind, 0, RegisterRowDelegate::Button::Reassess);
        QTRY_VERIFY(m_view->editorSheet() != nullptr);
        QCOMPARE(m_view->editorSheet()->windowTitle(), QStringLiteral("补充材料并复评跨境数据流"));
    }

    // A crossing record anywhere refuses the whole load once the three lists are in; a failing
    // list ends the load before the next one.
    void aRecordCrossingTheBoundaryRefusesTheLoad()
    {
        // The first load succeeds with one asset, so later refused loads have earlier rows to
        // keep.
        answerAll(json::array({da::asset("a1")}), json::array(), json::array());
        show(true);
        QVERIFY(loaded());
        // The second load returns two assets and one AI system that claims legal clearance; all
        // three lists are fetched, shown by the AI count reaching 2, and then the whole load is
        // refused.
        answerAll(json::array({da::asset("a1"), da::asset("a2")}), json::array({da::transfer("t1")}),
                  json::array({da::aiSystem("s1", {{"legal_clearance_granted", true}})}));
        m_view->model()->load();
        QVERIFY(loaded());
        QCOMPARE(requestsTo(kAISystemsPath), 2u);
        QCOMPARE(m_view->errorLine()->text(), kDataAIBoundaryMessage);
        QVERIFY(m_view->errorLine()->isVisible());
        // Headers still read 1, 0, 0: the refused load commits none of the new lists, not even the
        // clean second asset.
        QCOMPARE(headers(), QStringList({QStringLiteral("数据资产 · 1"), QStringLiteral("跨境数据流 · 0"),
                                         QStringLiteral("AI 系统台账 · 0")}));
        openSections();
        saveScreenshot(m_view.get(), QStringLiteral("dataai-refused-load"));

        // Now the transfer list fails, so the AI list is never requested and its count stays at 2.
        m_store->service().on("GET", kDataTransfersPath, ScriptedResponse::json({{"detail", "boom"}}, 500));
        m_view->model()->load();
        QVERIFY(loaded());
        QCOMPARE(requestsTo(kAISystemsPath), 2u);
        // A failing request shows the service's error, not the boundary message.
        QVERIFY(m_view->errorLine()->text() != kDataAIBoundaryMessage);
        // The failed load also keeps the first load's single asset, although the assets answer now
        // holds two.
        QCOMPARE(m_view->model()->rows(kAssetKind).size(), 1u);
        QVERIFY(!m_view->spinner()->isVisible());
    }

    void eachEditorInBothModes()
    {
        // Two assets exist so that the transfer create form's prefilled asset IDs can be checked.
        answerAll(json::array({da::asset("a1"), da::asset("a2")}), json::array({da::transfer("t1")}),
                  json::array({da::aiSystem("s1")}));
        show(true);
        QVERIFY(loaded());
        struct Case
        {
            std::size_t kind;
            bool reassess;
            QString title;
            QString name;
        };
        const std::vector<Case> cases = {
            {kAssetKind, false, QStringLiteral("登记数据资产类别"), QStringLiteral("dataai-asset-create")},
            {kAssetKind, true, QStringLiteral("补充材料并复评数据资产"),
             QStringLiteral("dataai-asset-reassess")},
            {kTransferKind, false, QStringLiteral("登记跨境数据流"),
             QStringLiteral("dataai-transfer-create")},
            {kTransferKind, true, QStringLiteral("补充材料并复评跨境数据流"),
             QStringLiteral("dataai-transfer-reassess")},
            {kAIKind, false, QStringLiteral("登记 AI 系统台账"), QStringLiteral("dataai-ai-create")},
            {kAIKind, true, QStringLiteral("补充材料并复评 AI 系统"), QStringLiteral("dataai-ai-reassess")},
        };
        for (const Case &c : cases) {
            // The row is copied so the pointer handed to the editor stays valid while the sheet is
            // open; nullptr means create mode.
            const RegisterRow row = m_view->model()->rows(c.kind).front();
            RegisterEditorSheet *sheet = openEditor(c.kind, c.reassess ? &row : nullptr);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), c.title);
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("保存"));
            QCOMPARE(sheet->minimumSize(), QSize(720, 760));
            // The reference field is only shown when creating and the reason field only when
            // reassessing, so each case checks the opposite pair.
            QCOMPARE(sheet->form()->isFieldShown("reference"), !c.reassess);
            QCOMPARE(sheet->form()->isFieldShown("reason"), c.reassess);
            if (c.kind == kTransferKind && !c.reassess) {
                QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input("assetIDs"))->toPlainText(),
                         QStringLiteral("a1"));
                QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("sender"))->text(),
                         QStringLiteral("CN"));
                auto *recipient = qobject_cast<QComboBox *>(sheet->form()->input("recipientCategory"));
                // The first recipient category item is the "pending" placeholder, so a new
                // transfer starts with no category chosen.
                QCOMPARE(recipient->itemText(0), QStringLiteral("待补"));
            }
            if (c.kind == kAssetKind && !c.reassess) {
                auto *sensitivity = qobject_cast<QComboBox *>(sheet->form()->input("sensitivity"));
                // A new asset starts with sensitivity at the "to be assessed" choice.
                QCOMPARE(sensitivity->currentText(), QStringLiteral("待评估"));
            }
            saveScreenshot(sheet, c.name);
            sheet->reject();
            // Waiting for the view to drop the sheet keeps each case from finding the previous
            // editor.
            QTRY_VERIFY(m_view->editorSheet() == nullptr);
        }
    }

    // The local check runs before any request: an email-like value in categories is refused on
    // confirm.
    void aCheckRefusesWithNothingSentAndNothingLost()
    {
        answerAll(json::array(), json::array(), json::array());
        show(true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(kAssetKind, nullptr);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", "da-1"}, {"categories", "owner@example.com"}});
        // Taking the total count just before the click lets any request the click sent show up as
        // a difference.
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(),
                 QStringLiteral("检测到原始个人数据、凭据或自助批准状态，请改用分类元数据。"));
        // After a local refusal, confirm stays enabled and the typed value is kept, so the user
        // can correct it in place.
        QVERIFY(sheet->confirmButton()->isEnabled());
        QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input("categories"))->toPlainText(),
                 QStringLiteral("owner@example.com"));
        saveScreenshot(sheet, QStringLiteral("dataai-editor-refused-check"));
        // The short wait gives any queued request time to reach the service before the count is
        // compared.
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
    }

    // The service stores the record, but it claims a submission: the editor stays with the
    // message, "保存" stays off, and nothing reloads.
    void aCreateAnsweredAcrossTheBoundaryKeepsTheEditor()
    {
        answerAll(json::array(), json::array(), json::array());
        // The service answers 201 with a stored record that claims a government submission.
        m_store->service().on(
            "POST", kDataTransfersPath,
            ScriptedResponse::json(da::transfer("t9", {{"government_submission_performed", true}}), 201));
        show(true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(kTransferKind, nullptr);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", "dt-9"}, {"title", "客户数据"}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(sheet->errorLine()->text(), kDataAIBoundaryMessage);
        // After a boundary refusal, confirm stays disabled and only cancel is left, so the same
        // answer cannot be saved again.
        QVERIFY(!sheet->confirmButton()->isEnabled());
        QVERIFY(sheet->cancelButton()->isEnabled());
        QVERIFY(m_view->editorSheet() == sheet);
        QTest::qWait(50);
        // Still one transfer GET, from the first load: a refused create triggers no reload.
        QCOMPARE(requestsTo(kDataTransfersPath), 1u);
        saveScreenshot(sheet, QStringLiteral("dataai-editor-boundary"));
    }

    void aCleanSaveReloadsTheListsAndCloses()
    {
        answerAll(json::array(), json::array(), json::array());
        // The write answers 201 with a clean record, so the editor should close after the reload.
        m_store->service().on("POST", kAISystemsPath, ScriptedResponse::json(da::aiSystem("s9"), 201));
        show(true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(kAIKind, nullptr);
        QVERIFY(sheet != nullptr);
        // The reference is padded with spaces and lower-case, and the regions repeat one value in
        // two cases; the checks below show how they are normalised before sending.
        registertest::fill(sheet, {{"reference", " ai-9 "}, {"title", "客服机器人"}, {"regions", "sg, SG"}});
        // QPointer becomes null when the sheet is deleted, which is how closing is detected.
        QPointer<RegisterEditorSheet> watched(sheet);
        // Re-answering before the click makes the reload after the write return the new system.
        answerAll(json::array(), json::array(), json::array({da::aiSystem("s9")}));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        QVERIFY(loaded());
        // Both asset and AI lists reach count 2, so a save reloads every list, not just the one
        // written.
        QCOMPARE(requestsTo(kDataAssetsPath), 2u);
        QCOMPARE(requestsTo(kAISystemsPath), 2u);
        QCOMPARE(m_view->sectionHeader(kAIKind)->text(), QStringLiteral("AI 系统台账 · 1"));
        json body;
        // Keeps the body of the last POST, the only write in this test.
        for (const auto &request : m_store->service().requests()) {
            if (request.method == "POST")
                body = request.json();
        }
        // " ai-9 " arrives trimmed and upper-cased as AI-9, and "sg, SG" becomes the single entry
        // SG.
        QCOMPARE(body.at("system_reference"), "AI-9");
        QCOMPARE(body.at("deployment_regions"), json::array({"SG"}));
        // A field left unfilled is left out of the body rather than sent empty.
        QVERIFY(!body.contains("deployment_role"));
    }

    // The editor stays, busy, until the reload after the write has answered, and closes then
    // whether the reload brought the lists or failed.
    void theEditorClosesOnlyOnceTheReloadHasAnswered()
    {
        struct Case
        {
            const char *name;
            ScriptedResponse reload;
            QString header;
            QString error;
        };
        // One case where the held reload returns the new system and one where it fails with a
        // detail the view must show.
        const Case cases[] = {
            {"reloaded", ScriptedResponse::json(json::array({da::aiSystem("s9")})),
             QStringLiteral("AI 系统台账 · 1"), QString()},
            {"failed", ScriptedResponse::json({{"detail", "暂不可用"}}, 500),
             QStringLiteral("AI 系统台账 · 0"), QStringLiteral("暂不可用")},
        };
        for (const Case &c : cases) {
            // Each case starts from a fresh view so the previous case's sheet and error line
            // cannot leak in.
            m_view.reset();
            answerAll(json::array(), json::array(), json::array());
            m_store->service().on("POST", kAISystemsPath, ScriptedResponse::json(da::aiSystem("s9"), 201));
            show(true);
            QVERIFY(loaded());
            RegisterEditorSheet *sheet = openEditor(kAIKind, nullptr);
            QVERIFY2(sheet != nullptr, c.name);
            registertest::fill(sheet, {{"reference", "ai-9"}, {"title", "客服机器人"}});
            QPointer<RegisterEditorSheet> watched(sheet);
            // The held answer keeps the reload's AI list request waiting until release(), freezing
            // the editor in its busy state.
            stand_in::HeldAnswer reload(c.reload);
            m_store->service().on("GET", kAISystemsPath, reload.handler());
            // before is the index the first request after the click will take, so
            // requests.at(before) is the write.
            const std::size_t before = m_store->service().requestCount();
            const std::size_t lists = requestsTo(kAISystemsPath);
            QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);

            // The write, then the reload's lists; the last of them is held.
            QTRY_COMPARE(requestsTo(kAISystemsPath), lists + 1);
            const auto &requests = m_store->service().requests();
            QCOMPARE(requests.at(before).method, std::string("POST"));
            QCOMPARE(requests.back().path, kAISystemsPath);
            // While the reload is held, the sheet stays visible with confirm disabled and the
            // model reports loading.
            QVERIFY2(watched && watched->isVisible(), c.name);
            QVERIFY(!watched->confirmButton()->isEnabled());
            QVERIFY(m_view->model()->isLoading());

            // Releasing the answer ends the reload, and the sheet must close in both cases.
            reload.release();
            QTRY_VERIFY2(watched.isNull(), c.name);
            QVERIFY(loaded());
            QCOMPARE(m_view->sectionHeader(kAIKind)->text(), c.header);
            // Only the failed case shows the error line, and its text carries the service's
            // detail.
            QCOMPARE(m_view->errorLine()->isVisible(), !c.error.isEmpty());
            if (!c.error.isEmpty())
                QVERIFY2(m_view->errorLine()->text().contains(c.error), c.name);
        }
    }

    void historyLoadsThenShowsItsRows()
    {
        answerAll(json::array({da::asset("a1")}), json::array(), json::array());
        // The delay keeps the revisions request open long enough for the sheet's spinner to be
        // observed.
        ScriptedResponse slow = ScriptedResponse::json(
            json::array({da::revision(3, {{"reason", nullptr}, {"change_types", json::array()}}),
                         da::revision(1, {{"created_at", "2024-06-30T23:59:59+08:00"}})}));
        slow.delay = std::chrono::milliseconds(300);
        m_store->service().on("GET", kDataAIGlobal + "data-assets/a1/revisions", slow);
        show(true);
        QVERIFY(loaded());
        // History is opened directly on the model's first asset row rather than through the row
        // button.
        m_view->openHistory(kAssetKind, m_view->model()->rows(kAssetKind).front());
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        // The title joins the row's title with the kind's history label.
        QCOMPARE(sheet->windowTitle(), QStringLiteral("资产 a1 · 数据资产修订历史"));
        QCOMPARE(sheet->minimumSize(), QSize(650, 520));
        QTRY_VERIFY(sheet->spinner()->isVisible());
        QVERIFY(!sheet->emptyText()->isVisible());
        saveScreenshot(sheet, QStringLiteral("dataai-history-loading"));
        // Each revision yields four labels: version with time, reason, change types, and digest;
        // two revisions give eight.
        QTRY_COMPARE(sheet->rowLabels().size(), 8);
        QStringList texts;
        for (QLabel *label : sheet->rowLabels())
            texts << label->text();
        // Revisions keep the answered order, v3 before v1; a null reason shows the "no reason
        // recorded" text, empty change types leave the label with only its prefix, and the time
        // string is shown as answered, offset included.
        QCOMPARE(texts,
                 QStringList({QStringLiteral("v3 · 2024-07-01T08:00:00Z"), QStringLiteral("未登记原因"),
                              QStringLiteral("变更类型："), qtText("SHA-256 " + da::kDigest),
                              QStringLiteral("v1 · 2024-06-30T23:59:59+08:00"), QStringLiteral("供应商更换"),
                              QStringLiteral("变更类型：facts_changed、supplier_changed"),
                              qtText("SHA-256 " + da::kDigest)}));
        // Only the digest label, every fourth (indexes 3 and 7), is selectable by mouse.
        for (int index = 0; index < texts.size(); ++index)
            QCOMPARE(sheet->rowLabels().at(index)->textInteractionFlags().testFlag(Qt::TextSelectableByMouse),
                     index % 4 == 3);
        QVERIFY(!sheet->spinner()->isVisible());
        QVERIFY(!sheet->emptyText()->isVisible());
        QCOMPARE(sheet->closeButton()->text(), QStringLiteral("关闭"));
        // Waits for the first label to be drawn before the screenshot.
        QTRY_VERIFY(sheet->rowLabels().at(0)->isVisible());
        saveScreenshot(sheet, QStringLiteral("dataai-history"));
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->historySheet() == nullptr);
    }

    void historyEmptyAndFailed()
    {
        answerAll(json::array({da::asset("a1")}), json::array({da::transfer("t1")}), json::array());
        // Asset a1 answers an empty revision list, while transfer t1 answers a failure, covering
        // both non-row outcomes.
        m_store->service().on("GET", kDataAIGlobal + "data-assets/a1/revisions",
                              ScriptedResponse::json(json::array()));
        m_store->service().on("GET", kDataAIGlobal + "data-transfers/t1/revisions",
                              ScriptedResponse::json({{"detail", "boom"}}, 500));
        show(true);
        QVERIFY(loaded());
        m_view->openHistory(kAssetKind, m_view->model()->rows(kAssetKind).front());
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        // An empty list shows the empty text with no error line.
        QTRY_VERIFY(sheet->emptyText()->isVisible());
        QCOMPARE(sheet->emptyText()->text(), QStringLiteral("暂无修订历史"));
        QVERIFY(!sheet->errorLine()->isVisible());
        saveScreenshot(sheet, QStringLiteral("dataai-history-empty"));
        sheet->reject();
        QTRY_VERIFY(m_view->historySheet() == nullptr);

        m_view->openHistory(kTransferKind, m_view->model()->rows(kTransferKind).front());
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        sheet = m_view->historySheet();
        // Transfer history uses its own title label, built the same way as the asset one.
        QCOMPARE(sheet->windowTitle(), QStringLiteral("数据流 t1 · 数据流修订历史"));
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        // Nothing was loaded: the error stands alone, without the empty text.
        QVERIFY(!sheet->emptyText()->isVisible());
        // The sheet is left open here; cleanupScreen drops the view afterwards.
        QVERIFY(!sheet->spinner()->isVisible());
        saveScreenshot(sheet, QStringLiteral("dataai-history-failed"));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalDataAIViewTest)
#include "EnterpriseGlobalDataAIViewTest.moc"
