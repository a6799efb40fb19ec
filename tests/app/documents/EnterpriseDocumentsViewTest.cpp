#include "Calderwick/documents/EnterpriseDocumentsView.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Calderwick/documents/EnterpriseDLPExceptionReviewPanel.h"
#include "Calderwick/documents/EnterpriseDocumentExceptionSheet.h"
#include "Calderwick/evidence/EnterpriseEvidencePrompts.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSidebarItem.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/shell/EnterpriseShellView.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/ScriptedDesktop.h"
#include "tests/support/DocumentAnswers.h"
#include "tests/support/StandInStore.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// Alert text the view shows when it refuses input or an answer; the tests expect it for a "nan"
// amount and for a read preflight whose exception is still pending.
const QString kDocumentsViewInvalidResponse = QStringLiteral("服务端返回了无法识别的数据。");
// Path of the case list that sign-in answers in showScreen; its answer fills the case picker.
const std::string kDocumentsViewCasesPath = stand_in::kAPI + "/company/cases";

// Wraps items as a paged list whose total is the item count, so twoCases() gives total 2.
json documentsViewPage(const json &items)
{
    return {{"items", items}, {"total", items.size()}};
}

// Case c1 carries a role, a description and a lawsuit request, so choosing it fills the form. Case
// c2 has only an id and a name, so choosing it empties those fields and leaves the role unset.
json twoCases()
{
    return json::array({{{"id", "c1"},
                         {"case_name", "买卖合同纠纷"},
                         {"party_role", "原告"},
                         {"description", "被告拖欠货款"},
                         {"lawsuit_request", "判令支付货款"}},
                        {{"id", "c2"}, {"case_name", "租赁纠纷"}}});
}

// Reads the whole file as raw bytes; binary mode keeps line endings untranslated. A missing file
// yields an empty string, so QTRY_COMPARE keeps polling until the download is written.
std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Looks the value up among the items' data, not their texts. QVERIFY2 returns from this void
// helper on a miss and names the value in the failure. setCurrentIndex does not emit activated, so
// the signal is emitted by hand because the view reacts to it.
void documentsViewPick(EnterpriseValuePicker *picker, const QString &value)
{
    const int index = picker->findData(value);
    QVERIFY2(index >= 0, qPrintable(value));
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

// Lists item texts in order, with the placeholder at index 0.
QStringList entries(const EnterpriseValuePicker *picker)
{
    QStringList texts;
    for (int index = 0; index < picker->count(); ++index)
        texts << picker->itemText(index);
    return texts;
}

} // namespace

/// The documents screen with its exception sheets and the review panel, against the real
/// store and the stand-in service.
class EnterpriseDocumentsViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void shellShowsTheEmptyScreenAndPanel();
    void choosingACaseFillsTheFormAndLoadsItsOptions();
    void generationSendsTheFormAndKeepsTheLastDocument();
    void readingShowsTheTextOrAsksForAnException();
    void downloadSavesOrSpendsTheKeptClearance();
    void panelRowsOfferButtonsByRequester();
    void decisionsShowTheirOutcomeAndReload();

private:
    // Destroys the view, which also destroys the review panel that panel() returns.
    void cleanupScreen() override;
    /// Signs in with the two cases and `pending` as the panel's list, shows the screen.
    void showScreen(const json &pending = json::array());
    /// Chooses case c1, stage "filing" and type "complaint" and generates "d1".
    void generateDocument();
    // Returns the panel owned by m_view, so it is valid only while a view is shown.
    EnterpriseDLPExceptionReviewPanel *panel() const { return m_view->reviewPanel(); }
    EnterpriseEvidencePrompt *waitForPrompt(const QString &message) const;
    // Reads the workspace's kept downloaded file IDs; the download tests expect the list to be
    // empty once a saved download is released.
    std::vector<std::string> keptFiles() const
    {
        return brannoway::evidence::keptDownloadedFileIDs(*m_store->workspace());
    }

    // Set by showScreen; tests that skip showScreen build their own screen through the shell.
    std::unique_ptr<EnterpriseDocumentsView> m_view;
};

void EnterpriseDocumentsViewTest::cleanupScreen()
{
    m_view.reset();
}

void EnterpriseDocumentsViewTest::showScreen(const json &pending)
{
    // Answers the case list at sign-in, so the picker gets the placeholder plus two cases. QVERIFY
    // returns early if sign-in fails.
    QVERIFY(
        m_store->signIn(stand_in::ownerProfile(),
                        {{kDocumentsViewCasesPath, ScriptedResponse::json(documentsViewPage(twoCases()))}}));
    // The pending list is scripted before the view exists because the panel loads as soon as the
    // screen is shown.
    m_store->service().on("GET", stand_in::kDocumentExceptionsPath, ScriptedResponse::json(pending));
    m_store->service().on("GET", stand_in::kDocumentOptionsPath,
                          ScriptedResponse::json(stand_in::documentOptionsJSON()));
    m_view = std::make_unique<EnterpriseDocumentsView>(
        m_store->model(), enterpriseDocumentsActions(*m_store->model()), m_desktop);
    // The fixed size gives screenshots the same geometry on every run.
    m_view->resize(1000, 1100);
    QVERIFY(showActive(m_view.get()));
    // The panel must finish its first load before any test reads rows or sends another request.
    QTRY_VERIFY(!panel()->isLoading());
    // Three entries means the placeholder plus c1 and c2.
    QTRY_COMPARE(m_view->casePicker()->count(), 3);
}

void EnterpriseDocumentsViewTest::generateDocument()
{
    documentsViewPick(m_view->casePicker(), QStringLiteral("c1"));
    // Three entries means the placeholder plus the two stages that documentOptionsJSON returns for
    // c1.
    QTRY_COMPARE(m_view->stagePicker()->count(), 3);
    documentsViewPick(m_view->stagePicker(), QStringLiteral("filing"));
    documentsViewPick(m_view->typePicker(), QStringLiteral("complaint"));
    // Scripted before the click; the metadata answer names document d1, which later tests read
    // back from state.
    m_store->service().on("POST", stand_in::kDocumentGeneratePath,
                          ScriptedResponse::json(stand_in::documentMetadataJSON()));
    QVERIFY(m_view->generateButton()->isEnabled());
    QTest::mouseClick(m_view->generateButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->showsDocument());
    // Waiting until isWorking clears matters because every action stays disabled while one is
    // running.
    QTRY_VERIFY(!m_view->state().isWorking);
}

EnterpriseEvidencePrompt *EnterpriseDocumentsViewTest::waitForPrompt(const QString &message) const
{
    EnterpriseEvidencePrompt *found = nullptr;
    // qWaitFor processes events while it polls. The prompt is a separate top-level window, so it
    // is found by scanning top-level widgets and matching its message. The helper returns nullptr
    // when the wait times out.
    const bool shown = QTest::qWaitFor([&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *prompt = qobject_cast<EnterpriseEvidencePrompt *>(window);
                prompt && prompt->isVisible() && prompt->messageLabel()->text() == message)
                found = prompt;
        return found != nullptr;
    });
    return shown ? found : nullptr;
}

void EnterpriseDocumentsViewTest::shellShowsTheEmptyScreenAndPanel()
{
    // Sign-in without a case-list answer, so the case picker holds only its placeholder.
    QVERIFY(m_store->signIn());
    m_store->service().on("GET", stand_in::kDocumentExceptionsPath, ScriptedResponse::json(json::array()));
    EnterpriseShellView shell(m_store->model(), enterpriseShellActions(*m_store->model()));
    shell.resize(1180, 760);
    QVERIFY(showActive(&shell));
    // The documents section is reached through its sidebar item, looked up by object name, to
    // exercise the shell's navigation.
    auto *item = shell.findChild<EnterpriseSidebarItem *>(QStringLiteral("sidebarItem.documents"));
    QVERIFY(item != nullptr);
    QTest::mouseClick(item, Qt::LeftButton);
    auto *screen = qobject_cast<EnterpriseDocumentsView *>(shell.sectionScreen());
    QVERIFY(screen != nullptr);

    // With no cases, the stage picker, the type picker and the generate button stay disabled.
    QCOMPARE(entries(screen->casePicker()), QStringList{QStringLiteral("请选择案件")});
    QVERIFY(!screen->stagePicker()->isEnabled());
    QVERIFY(!screen->typePicker()->isEnabled());
    QVERIFY(!screen->generateButton()->isEnabled());
    QCOMPARE(screen->roleLabel()->text(), QStringLiteral("-"));
    QVERIFY(!screen->showsDocument());
    QVERIFY(!screen->showsNotice());
    QCOMPARE(screen->noDocumentView()->titleLabel()->text(), QStringLiteral("尚未生成文书"));
    QCOMPARE(screen->noDocumentView()->symbolView()->symbol(), std::string("doc.badge.plus"));

    EnterpriseDLPExceptionReviewPanel *review = screen->reviewPanel();
    QTRY_VERIFY(!review->isLoading() && review->shownBody() == review->emptyView());
    // The panel's list query is fixed: pending status with a limit of 100.
    QCOMPARE(m_store->service().lastRequest().rawQuery, "status=pending&limit=100");
    QCOMPARE(review->title(), QStringLiteral("脱敏例外待异人复核"));
    QCOMPARE(review->emptyView()->titleLabel()->text(), QStringLiteral("暂无待复核申请"));
    QCOMPARE(review->emptyView()->descriptionLabel()->text(),
             QStringLiteral("列表固定查询 status=pending、limit=100。"));
    QCOMPARE(review->emptyView()->symbolView()->symbol(), std::string("checkmark.shield"));
    QVERIFY(review->errorLabel()->isHidden());
    QVERIFY(review->noticeLabel()->isHidden());
    QVERIFY(review->refreshButton()->isEnabled());
    saveScreenshot(&shell, QStringLiteral("documents-empty"));
    saveScreenshot(review, QStringLiteral("documents-panel-empty"));
}

void EnterpriseDocumentsViewTest::choosingACaseFillsTheFormAndLoadsItsOptions()
{
    showScreen();
    QCOMPARE(entries(m_view->casePicker()),
             (QStringList{QStringLiteral("请选择案件"), QStringLiteral("买卖合同纠纷"),
                          QStringLiteral("租赁纠纷")}));
    // Text typed before a case is chosen: the lawsuit request is replaced by c1's, while the
    // amount and the notes are kept.
    typeText(m_view->lawsuitRequestEditor(), QStringLiteral("已输入"));
    typeText(m_view->amountField(), QStringLiteral("12.5"));
    typeText(m_view->notesEditor(), QStringLiteral("备注"));
    // Cleared so that lastRequest below is the options load for c1.
    m_store->service().clearRequests();

    documentsViewPick(m_view->casePicker(), QStringLiteral("c1"));
    QCOMPARE(m_view->lawsuitRequestEditor()->toPlainText(), QStringLiteral("判令支付货款"));
    QCOMPARE(m_view->factsReasonsEditor()->toPlainText(), QStringLiteral("被告拖欠货款"));
    QCOMPARE(m_view->amountField()->text(), QStringLiteral("12.5"));
    QCOMPARE(m_view->notesEditor()->toPlainText(), QStringLiteral("备注"));
    QCOMPARE(m_view->roleLabel()->text(), QStringLiteral("原告"));
    QVERIFY(m_view->stagePicker()->isEnabled());
    // The type picker waits for a stage to be chosen.
    QVERIFY(!m_view->typePicker()->isEnabled());
    QTRY_COMPARE(entries(m_view->stagePicker()),
                 (QStringList{QStringLiteral("请选择阶段"), QStringLiteral("立案"), QStringLiteral("庭审")}));
    QCOMPARE(m_store->service().lastRequest().path, stand_in::kDocumentOptionsPath);
    // The options are requested for the chosen case id.
    QCOMPARE(m_store->service().lastRequest().rawQuery, "case_id=c1");

    documentsViewPick(m_view->stagePicker(), QStringLiteral("filing"));
    // Choosing a stage enables the type picker, whose list comes from that stage's documents.
    QVERIFY(m_view->typePicker()->isEnabled());
    QCOMPARE(entries(m_view->typePicker()),
             (QStringList{QStringLiteral("请选择文书"), QStringLiteral("起诉状（官方）"),
                          QStringLiteral("证据清单"), QStringLiteral("授权委托书")}));
    documentsViewPick(m_view->typePicker(), QStringLiteral("complaint"));
    QVERIFY(m_view->generateButton()->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("documents-form"));

    // Another case: stage and type reset, its empty texts replace the form's, and until its
    // own answer the earlier stages stay listed; an answer for the case left is dropped.
    stand_in::HeldAnswer late(
        ScriptedResponse::json({{"stages", json::array()}, {"documents_by_stage", json::object()}}));
    // HeldAnswer keeps c2's empty options answer back, so the state before it arrives can be
    // checked.
    m_store->service().on("GET", stand_in::kDocumentOptionsPath, late.handler());
    documentsViewPick(m_view->casePicker(), QStringLiteral("c2"));
    QVERIFY(m_view->lawsuitRequestEditor()->toPlainText().isEmpty());
    QVERIFY(m_view->factsReasonsEditor()->toPlainText().isEmpty());
    QCOMPARE(m_view->roleLabel()->text(), QStringLiteral("未设置"));
    // Until c2's answer arrives, c1's stages stay listed (placeholder plus two).
    QCOMPARE(m_view->stagePicker()->count(), 3);
    QVERIFY(!m_view->typePicker()->isEnabled());
    QVERIFY(!m_view->generateButton()->isEnabled());
    // Two option GETs, one for c1 and one for c2; this waits until the held one has been sent.
    QTRY_COMPARE(m_store->service().requestCount("GET", stand_in::kDocumentOptionsPath), std::size_t(2));
    // Empty data selects the placeholder, which clears the options and disables the stage picker.
    documentsViewPick(m_view->casePicker(), QString());
    QVERIFY(!m_view->state().options.has_value());
    QVERIFY(!m_view->stagePicker()->isEnabled());
    // Released after the case changed away, so the view drops the answer; once no task runs,
    // options are still empty.
    late.release();
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QVERIFY(!m_view->state().options.has_value());

    // A failed options load shows the alert and keeps what was listed.
    m_store->service().on("GET", stand_in::kDocumentOptionsPath,
                          ScriptedResponse::json({{"detail", "案件不存在"}}, 404));
    // A 404 answer: the alert shows the service's detail text.
    documentsViewPick(m_view->casePicker(), QStringLiteral("c1"));
    confirmAlert(m_view.get(), QStringLiteral("案件不存在"));
    // One entry: the placeholder only, because the options were already cleared by the earlier
    // return to the placeholder.
    QCOMPARE(m_view->stagePicker()->count(), 1);
}

void EnterpriseDocumentsViewTest::generationSendsTheFormAndKeepsTheLastDocument()
{
    showScreen();
    // Pairs a typed amount with the total_amount expected in the request body; nullopt means the
    // key is left out.
    struct Row
    {
        QString amount;
        std::optional<double> sent;
    };
    // "1e3" parses to 1000.0. An empty amount, a leading space, a thousands separator or a
    // trailing unit are left out rather than refused, since each row still expects one POST.
    const std::vector<Row> rows{{QStringLiteral("12.5"), 12.5},
                                {QStringLiteral("1e3"), 1000.0},
                                {QString(), std::nullopt},
                                {QStringLiteral(" 12"), std::nullopt},
                                {QStringLiteral("1,000"), std::nullopt},
                                {QStringLiteral("12元"), std::nullopt}};
    generateDocument();
    for (const Row &row : rows) {
        // The same form is regenerated once per row, so only the amount changes between requests.
        m_view->amountField()->setText(row.amount);
        m_store->service().clearRequests();
        QTest::mouseClick(m_view->generateButton(), Qt::LeftButton);
        // Exactly one generate request per row, because the requests are cleared just before the
        // click.
        QTRY_COMPARE(m_store->service().requestCount("POST", stand_in::kDocumentGeneratePath),
                     std::size_t(1));
        QTRY_VERIFY(!m_view->state().isWorking);
        const json body = m_store->service().lastRequest().json();
        // The key's presence must match whether the row expects a number.
        QCOMPARE(body.contains("total_amount"), row.sent.has_value());
        if (row.sent)
            QCOMPARE(body.at("total_amount").get<double>(), *row.sent);
        QCOMPARE(body.at("case_id").get<std::string>(), std::string("c1"));
        QCOMPARE(body.at("case_stage").get<std::string>(), std::string("filing"));
        QCOMPARE(body.at("document_type").get<std::string>(), std::string("complaint"));
        QCOMPARE(body.at("lawsuit_request").get<std::string>(), std::string("判令支付货款"));
    }
    // After generation the text is not fetched yet: the read button shows and the copy button
    // stays hidden.
    QVERIFY(m_view->readButton()->isVisible());
    QVERIFY(!m_view->copyButton()->isVisible());
    QVERIFY(!m_view->showsContent());
    QCOMPARE(m_view->unreadView()->titleLabel()->text(), QStringLiteral("正文尚未读取"));
    QCOMPARE(m_view->unreadView()->symbolView()->symbol(), std::string("lock.doc"));
    QCOMPARE(m_view->documentNameLabel()->text(), QStringLiteral("民事起诉状"));
    // The LegalIDE entry points at the generated document as a "document" context with id d1.
    QVERIFY(m_view->legalIDEEntry() != nullptr);
    QCOMPARE(m_view->legalIDEEntry()->contextKind(), QStringLiteral("document"));
    QCOMPARE(m_view->legalIDEEntry()->entityID(), QStringLiteral("d1"));
    QVERIFY(m_view->downloadButton()->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("documents-generated"));

    // While one runs every action waits; a failure keeps the document shown.
    stand_in::HeldAnswer refused(ScriptedResponse::json({{"detail", "模板暂不可用"}}, 503));
    m_store->service().on("POST", stand_in::kDocumentGeneratePath, refused.handler());
    QTest::mouseClick(m_view->generateButton(), Qt::LeftButton);
    // While generation runs, generate, read and download are all disabled and the progress
    // indicator shows.
    QVERIFY(!m_view->generateButton()->isEnabled());
    QVERIFY(m_view->generateProgress()->isVisible());
    QVERIFY(!m_view->readButton()->isEnabled());
    QVERIFY(!m_view->downloadButton()->isEnabled());
    refused.release();
    // The failure's detail text reaches the alert, and the previous document d1 stays shown.
    confirmAlert(m_view.get(), QStringLiteral("模板暂不可用"));
    QVERIFY(m_view->showsDocument());
    QCOMPARE(m_view->state().document->id, std::string("d1"));
    QVERIFY(m_view->generateButton()->isEnabled());

    // A number that is not finite is refused before anything is sent.
    m_store->service().clearRequests();
    // "nan" parses but is not finite, so the view alerts locally; the request count stays at zero.
    m_view->amountField()->setText(QStringLiteral("nan"));
    QTest::mouseClick(m_view->generateButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), kDocumentsViewInvalidResponse);
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
}

void EnterpriseDocumentsViewTest::readingShowsTheTextOrAsksForAnException()
{
    showScreen();
    generateDocument();
    auto &service = m_store->service();
    // The first preflight is not blocked. The second is blocked but already approved with findings
    // A and B, which the regeneration step below uses.
    service.onSequence(
        "POST", stand_in::kDocumentReadPreflightPath,
        {ScriptedResponse::json(stand_in::documentReadPreflightJSON(false)),
         ScriptedResponse::json(stand_in::documentReadPreflightJSON(true, {"A", "B"}, "approved"))});
    service.on("GET", stand_in::kDocumentPath,
               ScriptedResponse::json(stand_in::documentDetailJSON("第一条 <b>原告</b>")));
    QTest::mouseClick(m_view->readButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->showsContent());
    // The detail fetch carries the clearance id from the first preflight answer.
    QCOMPARE(service.lastRequest().rawQuery, "clearance_id=rd-1");
    // The body is shown as plain text, so the markup in it appears literally.
    QCOMPARE(m_view->contentView()->toPlainText(), QStringLiteral("第一条 <b>原告</b>"));
    QVERIFY(m_view->contentView()->isReadOnly());
    QVERIFY(m_view->copyButton()->isVisible());
    QVERIFY(!m_view->readButton()->isVisible());
    QCOMPARE(m_view->noticeLabel()->text(), QStringLiteral("正文已通过本次单次脱敏许可读取。"));
    // The clipboard is preset so the copy is seen to replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("旧内容"));
    QTest::mouseClick(m_view->copyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("第一条 <b>原告</b>"));
    saveScreenshot(m_view.get(), QStringLiteral("documents-text"));

    // A new generation hides the text; a preflight that already holds the approved exception reads at once.
    QTest::mouseClick(m_view->generateButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_view->showsContent() && !m_view->state().isWorking);
    QTest::mouseClick(m_view->readButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->showsContent());
    // The second preflight is already approved, so the read happens at once and its notice says
    // the approval is now used.
    QCOMPARE(m_view->noticeLabel()->text(),
             QStringLiteral("本次异人批准许可已由原申请人使用；再次读取必须重新预检。"));

    // Blocked: the sheet names the findings; the reason must reach eight characters after trimming.
    QTest::mouseClick(m_view->generateButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_view->showsContent() && !m_view->state().isWorking);
    // Blocked with no approval, so the read click opens the exception sheet.
    service.on("POST", stand_in::kDocumentReadPreflightPath,
               ScriptedResponse::json(stand_in::documentReadPreflightJSON(true)));
    service.on("POST", stand_in::kDocumentExceptionsPath,
               ScriptedResponse::json(stand_in::documentExceptionJSON("exc-7", "rd-1")));
    QTest::mouseClick(m_view->readButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->contentSheet() != nullptr && m_view->contentSheet()->isVisible());
    EnterpriseDocumentExceptionSheet *sheet = m_view->contentSheet();
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("文书正文读取例外申请"));
    QCOMPARE(sheet->explanationLabel()->text(),
             QStringLiteral(
                 "固定策略发现敏感标识（A、B）。如确需读取，请提交业务必要性和保护措施供另一名有权人员复核；"
                 "提交后本次读取立即停止。"));
    QCOMPARE(sheet->stopButton()->text(), QStringLiteral("停止读取"));
    // Trimmed, this is 6 characters, short of 8, so submit stays disabled. Appending two more
    // gives a trimmed 9 (6 + space + 2) and enables it.
    typeText(sheet->reasonEditor(), QStringLiteral("  需要核对起诉 "));
    QVERIFY(!sheet->submitButton()->isEnabled());
    typeText(sheet->reasonEditor(), QStringLiteral("事实"));
    QVERIFY(sheet->submitButton()->isEnabled());
    saveScreenshot(sheet, QStringLiteral("documents-read-sheet"));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->contentSheet() == nullptr);
    // The body pairs the preflight's event id with the trimmed reason, inner space kept.
    QCOMPARE(service.lastRequest().json(),
             (json{{"preflight_event_id", "rd-1"}, {"reason", "需要核对起诉 事实"}}));
    QCOMPARE(m_view->noticeLabel()->text(),
             QStringLiteral(
                 "申请 exc-7 已提交，等待异人复核；批准后请由原申请人再次点击读取正文，许可只使用一次。"));
    // Submitting stops the read, so no pending preflight is left.
    QVERIFY(!m_view->state().pendingContentPreflight.has_value());

    // No named findings; a failed filing closes the sheet and shows the alert.
    service.on("POST", stand_in::kDocumentReadPreflightPath,
               ScriptedResponse::json(stand_in::documentReadPreflightJSON(true, json::array())));
    service.on("POST", stand_in::kDocumentExceptionsPath,
               ScriptedResponse::json({{"detail", "复核队列已满"}}, 429));
    QTest::mouseClick(m_view->readButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->contentSheet() != nullptr && m_view->contentSheet()->isVisible());
    QVERIFY(
        m_view->contentSheet()->explanationLabel()->text().contains(QStringLiteral("（未分类直接标识）")));
    typeText(m_view->contentSheet()->reasonEditor(), QStringLiteral("需要核对起诉事实"));
    QTest::mouseClick(m_view->contentSheet()->submitButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("复核队列已满"));
    QVERIFY(m_view->contentSheet() == nullptr);
    // A failed filing also forgets the pending preflight.
    QVERIFY(!m_view->state().pendingContentPreflight.has_value());

    // An exception still under review is no read: the alert, and no sheet.
    service.on("POST", stand_in::kDocumentReadPreflightPath,
               ScriptedResponse::json(stand_in::documentReadPreflightJSON(true, {"A"}, "pending")));
    QTest::mouseClick(m_view->readButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), kDocumentsViewInvalidResponse);
    QVERIFY(m_view->contentSheet() == nullptr);
    QVERIFY(!m_view->showsContent());
}

void EnterpriseDocumentsViewTest::downloadSavesOrSpendsTheKeptClearance()
{
    showScreen();
    generateDocument();
    auto &service = m_store->service();
    const std::filesystem::path saved = m_folder->filePath(QStringLiteral("起诉状.txt")).toStdString();
    // The scripted desktop answers the save dialog with this path.
    m_desktop->saveTo = saved;

    // Approved: saved under the service's name, released, no notice.
    service.on("POST", stand_in::kDocumentDownloadPreflightPath,
               ScriptedResponse::json(stand_in::documentDownloadPreflightJSON(false)));
    service.on("GET", stand_in::kDocumentDownloadPath, stand_in::documentTextFile());
    QTest::mouseClick(m_view->downloadButton(), Qt::LeftButton);
    // The file holds the downloaded body once the transfer has finished.
    QTRY_COMPARE(readFile(saved), std::string("民事起诉状全文"));
    // The save dialog was offered the name from the service's answer.
    QCOMPARE(m_desktop->offeredNames, QStringList{QStringLiteral("起诉状.txt")});
    // After saving, the kept file id is released.
    QTRY_VERIFY(keptFiles().empty());
    QTRY_VERIFY(!m_view->state().isWorking);
    QVERIFY(!m_view->showsNotice());

    // Blocked: the sheet; a filed request keeps the clearance for the next press.
    service.on("POST", stand_in::kDocumentDownloadPreflightPath,
               ScriptedResponse::json(stand_in::documentDownloadPreflightJSON(true)));
    service.on("POST", stand_in::kDocumentExceptionsPath,
               ScriptedResponse::json(stand_in::documentExceptionJSON("exc-9", "clr-1")));
    QTest::mouseClick(m_view->downloadButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->downloadSheet() != nullptr && m_view->downloadSheet()->isVisible());
    EnterpriseDocumentExceptionSheet *sheet = m_view->downloadSheet();
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("文书下载脱敏例外申请"));
    QCOMPARE(
        sheet->explanationLabel()->text(),
        QStringLiteral(
            "固定策略发现敏感标识（id_number、phone）。如确需下载，请提交业务必要性和保护措施供另一名有权人员"
            "复核；提交后本次下载立即停止，理由原文不会写入审计记录。"));
    typeText(sheet->reasonEditor(), QStringLiteral("法院立案需要提交原件"));
    saveScreenshot(sheet, QStringLiteral("documents-download-sheet"));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->downloadSheet() == nullptr);
    QCOMPARE(
        m_view->noticeLabel()->text(),
        QStringLiteral("申请 exc-9 已提交，等待异人复核；批准后请由原申请人再次点击下载，许可只使用一次。"));
    // The filed request keeps the clearance and the document id so the next press can use them
    // without a new preflight.
    QCOMPARE(m_view->state().pendingDownloadClearanceID, std::string("clr-1"));
    QCOMPARE(m_view->state().pendingDownloadID, std::string("d1"));

    // The next press fetches with the kept clearance and asks no preflight; a refusal keeps it.
    service.clearRequests();
    // First the fetch is refused with 403, then the file is served on the second press.
    service.onSequence(
        "GET", stand_in::kDocumentDownloadPath,
        {ScriptedResponse::json({{"detail", "例外尚未批准"}}, 403), stand_in::documentTextFile()});
    QTest::mouseClick(m_view->downloadButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("例外尚未批准"));
    // A refused fetch keeps the clearance for another try.
    QCOMPARE(m_view->state().pendingDownloadClearanceID, std::string("clr-1"));
    // With no save path scripted, the second press still fetches with the kept clearance and
    // clears the pending download.
    m_desktop->saveTo.reset();
    QTest::mouseClick(m_view->downloadButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->state().pendingDownloadID.empty());
    // No preflight is sent on either press; the fetch's query carries the kept clearance.
    QCOMPARE(service.requestCount("POST", stand_in::kDocumentDownloadPreflightPath), std::size_t(0));
    QCOMPARE(service.lastRequest().rawQuery, "clearance_id=clr-1");
    QCOMPARE(m_view->noticeLabel()->text(),
             QStringLiteral("本次异人批准许可已由原申请人使用；如需再次下载必须重新预检。"));
    QTRY_VERIFY(keptFiles().empty());
    // A successful use spends the kept clearance.
    QVERIFY(m_view->state().pendingDownloadClearanceID.empty());

    // "停止下载" forgets everything pending.
    QTest::mouseClick(m_view->downloadButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->downloadSheet() != nullptr && m_view->downloadSheet()->isVisible());
    QTest::mouseClick(m_view->downloadSheet()->stopButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->downloadSheet() == nullptr);
    // Copied so that every pending-download field can be checked as empty after stopping.
    EnterpriseDocumentsState cleared = m_view->state();
    QVERIFY(cleared.pendingDownloadID.empty() && cleared.pendingDownloadName.empty() &&
            cleared.pendingDownloadClearanceID.empty() && cleared.pendingDownloadFindingSummary.empty() &&
            !cleared.pendingDownloadPreflight && cleared.downloadExceptionReason.empty() &&
            !cleared.showDownloadException);
}

void EnterpriseDocumentsViewTest::panelRowsOfferButtonsByRequester()
{
    // The own request uses default values (revision 1); the other has a different requester, and
    // patched overrides its exit key and revision to 3.
    const json own = stand_in::documentExceptionJSON("exc-1", "clr-1");
    const json others = stand_in::patched(stand_in::documentExceptionJSON("exc-2", "clr-2", "alice"),
                                          {{"exit_key", "evidence_text_access"}, {"revision", 3}});
    showScreen(json::array({own, others}));
    EnterpriseDLPExceptionReviewPanel *review = panel();
    QTRY_COMPARE(review->rows().size(), std::size_t(2));
    // With rows, the shown body is the widget that holds them, not the empty view.
    QCOMPARE(review->shownBody(), review->rows().front()->parentWidget());
    QCOMPARE(review->rows()[0]->texts(),
             (QStringList{QStringLiteral("文书下载"), QStringLiteral("申请人：user_1 · revision 1"),
                          QStringLiteral("到期：2026-03-02T08:00:00Z")}));
    // The requester's own row offers only revoke; another requester's row offers approve and
    // reject.
    QCOMPARE(review->rows()[0]->buttonTitles(), QStringList{QStringLiteral("撤销申请")});
    QCOMPARE(review->rows()[1]->texts(),
             (QStringList{QStringLiteral("证据读取/下载"), QStringLiteral("申请人：alice · revision 3"),
                          QStringLiteral("到期：2026-03-02T08:00:00Z")}));
    QCOMPARE(review->rows()[1]->buttonTitles(),
             (QStringList{QStringLiteral("异人批准"), QStringLiteral("异人拒绝")}));
    // Two rows give one divider.
    QCOMPARE(review->dividerCount(), 1);
    QCOMPARE(
        review->headerLabel()->text(),
        QStringLiteral("申请人不能批准自己的申请；批准后仍须由原申请人重新执行，服务端许可只消费一次。"));
    saveScreenshot(review, QStringLiteral("documents-panel-rows"));

    // A failed load empties the list and shows the red line with the empty state.
    m_store->service().on("GET", stand_in::kDocumentExceptionsPath,
                          ScriptedResponse::json({{"detail", "复核服务不可用"}}, 503));
    // A 503 answer on refresh clears the list and shows the detail in the error label over the
    // empty view.
    QTest::mouseClick(review->refreshButton(), Qt::LeftButton);
    QTRY_VERIFY(!review->isLoading());
    QVERIFY(review->rows().empty());
    // Cast so both sides of QCOMPARE have the same type.
    QCOMPARE(review->shownBody(), static_cast<QWidget *>(review->emptyView()));
    QVERIFY(!review->errorLabel()->isHidden());
    QCOMPARE(review->errorLabel()->text(), QStringLiteral("复核服务不可用"));
    saveScreenshot(review, QStringLiteral("documents-panel-error"));
}

void EnterpriseDocumentsViewTest::decisionsShowTheirOutcomeAndReload()
{
    const json own = stand_in::documentExceptionJSON("exc-1", "clr-1");
    const json others = stand_in::documentExceptionJSON("exc-2", "clr-2", "alice");
    showScreen(json::array({own, others}));
    EnterpriseDLPExceptionReviewPanel *review = panel();
    QTRY_COMPARE(review->rows().size(), std::size_t(2));
    auto &service = m_store->service();

    // An approval: the green notice, then a reload during which every button waits.
    service.on("POST", stand_in::kDocumentExceptionsPath + "/exc-2/approve",
               ScriptedResponse::json(stand_in::decidedExceptionJSON(others, "approved")));
    // Held so the panel's state during the reload after approval can be checked.
    stand_in::HeldAnswer reload(ScriptedResponse::json(json::array({own})));
    service.on("GET", stand_in::kDocumentExceptionsPath, reload.handler());
    QTest::mouseClick(review->rows()[1]->approveButton(), Qt::LeftButton);
    // Two list GETs: the first load and the reload that follows the approval.
    QTRY_COMPARE(service.requestCount("GET", stand_in::kDocumentExceptionsPath), std::size_t(2));
    QCOMPARE(review->noticeLabel()->text(),
             QStringLiteral("异人复核已批准；必须由原申请人重试，当前客户端不会代为读取或下载。"));
    // While the reload is held, actingID still names the row being decided and refresh is
    // disabled.
    QCOMPARE(review->actingID(), std::string("exc-2"));
    QVERIFY(!review->refreshButton()->isEnabled());
    reload.release();
    QTRY_VERIFY(review->actingID().empty());
    // The reload answer lists only the own request, so one row remains and is enabled again.
    QTRY_COMPARE(review->rows().size(), std::size_t(1));
    QVERIFY(review->rows()[0]->isEnabled());
    QVERIFY(review->refreshButton()->isEnabled());
    QVERIFY(!review->noticeLabel()->isHidden());
    saveScreenshot(review, QStringLiteral("documents-panel-notice"));

    // A cancelled prompt shows nothing and sends nothing; a short reason is refused in red.
    service.clearRequests();
    QTest::mouseClick(review->rows()[0]->revokeButton(), Qt::LeftButton);
    EnterpriseEvidencePrompt *prompt = waitForPrompt(QStringLiteral("撤销例外申请"));
    QVERIFY(prompt != nullptr);
    QCOMPARE(prompt->informativeLabel()->text(),
             QStringLiteral("请记录决定理由；服务端只保存理由 SHA-256 摘要。"));
    QCOMPARE(prompt->field()->placeholderText(), QStringLiteral("至少 8 个字，不超过 500 个字"));
    QCOMPARE(prompt->acceptButton()->text(), QStringLiteral("提交决定"));
    QCOMPARE(prompt->field()->echoMode(), QLineEdit::Normal);
    QVERIFY(prompt->windowModality() == Qt::WindowModal);
    // Opening the prompt hides the earlier notice and disables the row being decided.
    QVERIFY(review->noticeLabel()->isHidden());
    QVERIFY(!review->rows()[0]->isEnabled());
    saveScreenshot(prompt, QStringLiteral("documents-decision-prompt"));
    // Cancelling resets actingID and re-enables the row without sending or showing anything.
    QTest::mouseClick(prompt->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(review->actingID().empty());
    QVERIFY(review->errorLabel()->isHidden() && review->noticeLabel()->isHidden());
    QVERIFY(review->rows()[0]->isEnabled());

    QTest::mouseClick(review->rows()[0]->revokeButton(), Qt::LeftButton);
    prompt = waitForPrompt(QStringLiteral("撤销例外申请"));
    QVERIFY(prompt != nullptr);
    // Trimmed to 7 characters, below the minimum of 8, so the panel shows the red error and sends
    // no request.
    typeText(prompt->field(), QStringLiteral(" 1234567 "));
    QTest::mouseClick(prompt->acceptButton(), Qt::LeftButton);
    QTRY_VERIFY(!review->errorLabel()->isHidden());
    QCOMPARE(review->errorLabel()->text(), QStringLiteral("决定理由至少 8 个字且不超过 500 个字"));
    QCOMPARE(service.requestCount(), std::size_t(0));

    // A revocation with its reason, then the reload.
    service.on("POST", stand_in::kDocumentExceptionsPath + "/exc-1/revoke",
               ScriptedResponse::json(stand_in::decidedExceptionJSON(own, "revoked")));
    // The reload after revocation returns an empty list, which empties the rows.
    service.on("GET", stand_in::kDocumentExceptionsPath, ScriptedResponse::json(json::array()));
    QTest::mouseClick(review->rows()[0]->revokeButton(), Qt::LeftButton);
    prompt = waitForPrompt(QStringLiteral("撤销例外申请"));
    QVERIFY(prompt != nullptr);
    typeText(prompt->field(), QStringLiteral("不再需要下载此文书"));
    QTest::mouseClick(prompt->acceptButton(), Qt::LeftButton);
    QTRY_VERIFY(review->rows().empty() && review->actingID().empty());
    QCOMPARE(review->noticeLabel()->text(), QStringLiteral("已撤销例外申请。"));
    QVERIFY(review->errorLabel()->isHidden());
    // The last request is the reload, so the revoke POST is found among all recorded requests.
    const std::vector<stand_in::RecordedRequest> requests = service.requests();
    const auto sent =
        std::find_if(requests.begin(), requests.end(), [](const stand_in::RecordedRequest &request) {
            return request.path == stand_in::kDocumentExceptionsPath + "/exc-1/revoke";
        });
    QVERIFY(sent != requests.end());
    // The body carries the row's revision as expected_revision together with the reason as typed.
    QCOMPARE(sent->json(), (json{{"expected_revision", 1}, {"reason", "不再需要下载此文书"}}));
}

CALDERWICK_SCREEN_TEST(EnterpriseDocumentsViewTest)
#include "EnterpriseDocumentsViewTest.moc"
