/*
 * Widget tests for the evidence screen. Each drives EnterpriseEvidencesView with mouse clicks and
 * typing, against a signed-in store whose service answers from scripted responses and records
 * every request. showEvidence signs in with a given list and case list, builds and shows the view,
 * waits for the rows, then clears the recorded requests, so later counts and lastRequest see only
 * what the test itself caused. HeldAnswer answers let a test look at the screen while a request is
 * still running. m_desktop records what the save dialog was offered and what the opener was given.
 * keptFiles checks that every downloaded file is released once nothing shows it.
 */
#include "Calderwick/evidence/EnterpriseEvidencesView.h"
#include "Brannoway/evidence/EnterpriseEvidenceSlice.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Calderwick/evidence/EnterpriseEvidencePrompts.h"
#include "Calderwick/evidence/EnterpriseEvidenceUploadSheet.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterpriseSidebarItem.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/shell/EnterpriseShellView.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/ScriptedDesktop.h"
#include "tests/support/EvidenceAccessAnswers.h"
#include "tests/support/StandInStore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
using Permission = brannoway::EnterpriseVisualDLPPermission;

namespace {

// The upload endpoint, used both to script answers and to find the upload among the recorded
// requests.
const std::string kEvidencesViewUploadPath = stand_in::kEvidencePath + "/upload";
// The generic text for answers that can't be read; a failed save must show something other than
// this.
const QString kEvidencesViewInvalidResponse = QStringLiteral("服务端返回了无法识别的数据。");

// An item with the given id, plus any extra fields merged over it.
json evidence(const std::string &id, const json &fields = json::object())
{
    return stand_in::patched({{"id", id}}, fields);
}

json evidencesViewPage(const json &items)
{
    // A list page whose total equals the number of items sent.
    return {{"items", items}, {"total", items.size()}};
}

std::string evidencesViewReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Picks an option as the user would.
QStringList visibleButtons(const EvidenceVisualDLPPanel *panel)
{
    // Collects the texts of the visible buttons in a fixed order, so a comparison checks both
    // which buttons show and their order.
    QStringList titles;
    for (const QPushButton *button :
         {panel->requestButton(), panel->refreshButton(), panel->revokeButton(), panel->retryButton()})
        if (button->isVisible())
            titles << button->text();
    return titles;
}

} // namespace

/// The evidence screen, its upload sheet, its rows with their prompts, saving and previews,
/// and the visual DLP panels, against the real store and the stand-in service.
class EnterpriseEvidencesViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void shellShowsTheEvidenceScreenWithItsEmptyState();
    void rowsShowTheListAndKeepTheirStateWhileListed();
    void uploadSheetProposesAndSendsWhatWasChosen();
    void failedUploadKeepsTheSheetAsItWas();
    void downloadOffersASafeNameAndReleasesTheFileWhateverTheSave();
    void promptsAskOnTheScreenAndACancelledOneChangesNothing();
    void aStopRequestOrAMissingWindowEndsAPromptAsCancelled();
    void pendingExceptionIsRetriedWithItsClearance();
    void previewOpensOnlyAPDFAndReleasesWhatItNoLongerShows();
    void visualPanelFollowsItsRequestAndRetriesWithIt();
    void deleteDisablesItsButtonAndAFailureKeepsTheRow();

private:
    void cleanupScreen() override;
    void showEvidence(const json &items, const json &cases = json::array());
    // Rows in display order; at() throws rather than reading past the end.
    EvidenceRow *row(int index) const { return m_view->rows().at(static_cast<std::size_t>(index)); }
    /// The open prompt whose headline is `message`, once it shows.
    EnterpriseEvidencePrompt *waitForPrompt(const QString &message) const;
    // IDs of the downloaded files the workspace still keeps; empty means every fetched file was
    // released.
    std::vector<std::string> keptFiles() const
    {
        return brannoway::evidence::keptDownloadedFileIDs(*m_store->workspace());
    }

    std::unique_ptr<EnterpriseEvidencesView> m_view;
};

void EnterpriseEvidencesViewTest::cleanupScreen()
{
    // Drops the view after each test so the next test starts with none.
    m_view.reset();
}

void EnterpriseEvidencesViewTest::showEvidence(const json &items, const json &cases)
{
    QVERIFY(m_store->signIn(
        stand_in::ownerProfile(),
        {{stand_in::kEvidencePath, ScriptedResponse::json(evidencesViewPage(items))},
         {stand_in::kAPI + "/company/cases", ScriptedResponse::json(evidencesViewPage(cases))}}));
    m_view = std::make_unique<EnterpriseEvidencesView>(
        m_store->model(), enterpriseEvidencesActions(*m_store->model()), m_desktop);
    m_view->resize(980, 620);
    QVERIFY(showActive(m_view.get()));
    // Rows arrive asynchronously, so this waits until their count matches the number of items
    // sent.
    QTRY_COMPARE(m_view->rows().size(), items.size());
    // Forgets the loading requests so the test's counts and lastRequest see only what the test
    // caused.
    m_store->service().clearRequests();
}

EnterpriseEvidencePrompt *EnterpriseEvidencesViewTest::waitForPrompt(const QString &message) const
{
    EnterpriseEvidencePrompt *found = nullptr;
    // Polls until a visible prompt shows the given headline. If several match, the last one found
    // wins; nullptr means none appeared before the wait timed out.
    const bool shown = QTest::qWaitFor([&] {
        for (EnterpriseEvidencePrompt *prompt : m_view->findChildren<EnterpriseEvidencePrompt *>())
            if (prompt->isVisible() && prompt->messageLabel()->text() == message)
                found = prompt;
        return found != nullptr;
    });
    return shown ? found : nullptr;
}

void EnterpriseEvidencesViewTest::shellShowsTheEvidenceScreenWithItsEmptyState()
{
    QVERIFY(m_store->signIn());
    EnterpriseShellView shell(m_store->model(), enterpriseShellActions(*m_store->model()));
    shell.resize(1180, 760);
    QVERIFY(showActive(&shell));
    // The sidebar item is found by object name and clicked, so this also checks that the shell
    // routes to the evidence screen.
    auto *item = shell.findChild<EnterpriseSidebarItem *>(QStringLiteral("sidebarItem.evidences"));
    QVERIFY(item != nullptr);
    QTest::mouseClick(item, Qt::LeftButton);

    auto *screen = qobject_cast<EnterpriseEvidencesView *>(shell.sectionScreen());
    QVERIFY(screen != nullptr);
    QVERIFY(screen->showsPlaceholder());
    QVERIFY(screen->rows().empty());
    QCOMPARE(screen->placeholder()->titleLabel()->text(), QStringLiteral("还没有证据材料"));
    QCOMPARE(screen->placeholder()->descriptionLabel()->text(),
             QStringLiteral("上传后会显示服务端真实列表。"));
    QCOMPARE(screen->placeholder()->symbolView()->symbol(), std::string("folder"));
    QCOMPARE(screen->uploadButton()->text(), QStringLiteral("上传证据"));
    QVERIFY(!screen->uploadButton()->icon().isNull());
    saveScreenshot(&shell, QStringLiteral("evidence-empty"));
}

void EnterpriseEvidencesViewTest::rowsShowTheListAndKeepTheirStateWhileListed()
{
    // e2's name holds markup and comes under the name key, and e3 has no name at all, so the rows
    // check plain-text titles and the fallback title.
    showEvidence(
        json::array({evidence("e1", {{"evidence_name", "采购合同扫描件"},
                                     {"evidence_type", "合同"},
                                     {"case_name", "买卖合同纠纷"},
                                     {"file_size", 1234567}}),
                     evidence("e2", {{"name", "<img src=x>"}, {"evidence_type", ""}}), evidence("e3")}));
    QVERIFY(!m_view->showsPlaceholder());
    const QStringList expected{QStringLiteral("采购合同扫描件 | 合同 · 买卖合同纠纷 · 1.2 MB"),
                               QStringLiteral("<img src=x> | "), QStringLiteral("未命名证据 | ")};
    for (int index = 0; index < 3; ++index) {
        QCOMPARE(row(index)->titleLabel()->text() + QStringLiteral(" | ") +
                     row(index)->subtitleLabel()->text(),
                 expected.at(index));
        // Plain text, so a name like <img src=x> is shown literally rather than rendered.
        QCOMPARE(row(index)->titleLabel()->textFormat(), Qt::PlainText);
        QVERIFY(!row(index)->panel(Permission::Download)->isVisible());
    }
    QCOMPARE(row(1)->legalIDEEntry()->contextKind(), QStringLiteral("evidence"));
    QCOMPARE(row(1)->legalIDEEntry()->entityID(), QStringLiteral("e2"));
    saveScreenshot(m_view.get(), QStringLiteral("evidence-list"));

    // A refusal leaves a clearance behind on e1's row.
    m_store->service().on("POST", stand_in::kEvidencePreflightPath,
                          ScriptedResponse::json(stand_in::evidencePreflightJSON("court_filing")));
    // The preflight passes but the download is refused for visual review, which leaves a pending
    // clearance and opens the download panel on e1's row.
    m_store->service().on("GET", stand_in::kEvidenceDownloadPath, stand_in::evidenceVisualRefusal());
    QTest::mouseClick(row(0)->downloadButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("需要视觉复核许可"));
    // QPointer tracks whether these widgets survive the republish: the first must be reused and
    // the third deleted.
    QPointer<EvidenceRow> first = row(0);
    QPointer<EvidenceRow> third = row(2);

    // The list is redrawn in another order, with e1 renamed and e3 gone: e1 keeps its row and state.
    m_store->publish<brannoway::EnterpriseEvidenceSlice>([](brannoway::EnterpriseEvidenceSlice &slice) {
        // The republished list holds e2 and then a renamed e1, so e1 moves to index 1.
        brannoway::EnterpriseEvidence renamed = slice.evidences.at(0);
        renamed.evidenceName = "采购合同（新）";
        slice.evidences = {slice.evidences.at(1), renamed};
    });
    QTRY_COMPARE(m_view->rows().size(), std::size_t(2));
    // Rows are matched by id, not position, so e1's widget and its panel state carry over.
    QCOMPARE(row(1), first.data());
    QCOMPARE(row(1)->titleLabel()->text(), QStringLiteral("采购合同（新）"));
    QCOMPARE(row(1)->side(Permission::Download).pendingClearanceID, stand_in::kEvidenceTextClearance);
    QVERIFY(row(1)->panel(Permission::Download)->isVisible());
    // Deletion may be deferred, hence the wait.
    QTRY_VERIFY(third.isNull());
}

void EnterpriseEvidencesViewTest::uploadSheetProposesAndSendsWhatWasChosen()
{
    showEvidence(json::array(), json::array({{{"id", "c1"}, {"case_name", "买卖合同纠纷"}},
                                             {{"id", "c2"}, {"case_name", "租赁纠纷"}}}));
    // The chosen file's stem becomes the proposed name. The case picker starts on the first real
    // case after its none option, and the type picker starts on its last option.
    const std::filesystem::path file = m_folder->filePath(QStringLiteral("scan.final.pdf")).toStdString();
    std::ofstream(file) << "%PDF-1.7";
    m_desktop->chosenFile = file;
    QTest::mouseClick(m_view->uploadButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->uploadSheet() != nullptr && m_view->uploadSheet()->isVisible());
    EnterpriseEvidenceUploadSheet *sheet = m_view->uploadSheet();
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("上传企业证据"));
    QCOMPARE(sheet->fileLabel()->text(), QStringLiteral("scan.final.pdf"));
    QCOMPARE(sheet->nameField()->text(), QStringLiteral("scan.final"));
    QCOMPARE(sheet->casePicker()->currentText(), QStringLiteral("买卖合同纠纷"));
    QCOMPARE(sheet->casePicker()->itemText(0), QStringLiteral("不指定（归档案件）"));
    QCOMPARE(sheet->typePicker()->value(), QStringLiteral("其他"));
    QCOMPARE(sheet->width(), 480);
    // Index 3 in the type options is the image type. Case index 2 is c2, because index 0 is the
    // none option.
    pick(sheet->typePicker(), 3); // "图片"
    sheet->casePicker()->setCurrentIndex(2);
    sheet->nameField()->clear();
    // A name of only spaces, including U+3000, keeps upload disabled. Typing more text appends to
    // it, so the name sent keeps those leading spaces.
    typeText(sheet->nameField(), QStringLiteral(" \u3000 "));
    QVERIFY(!sheet->uploadButton()->isEnabled());
    typeText(sheet->nameField(), QStringLiteral("发票 "));
    QVERIFY(sheet->uploadButton()->isEnabled());
    saveScreenshot(sheet, QStringLiteral("evidence-upload-sheet"));

    // The upload answer is held so the test can see the button disabled while the upload runs.
    // Once released, the sheet closes and the list is fetched again with the new item.
    stand_in::HeldAnswer uploaded(ScriptedResponse::json(evidence("e9")));
    m_store->service().on("POST", kEvidencesViewUploadPath, uploaded.handler());
    m_store->service().on(
        "GET", stand_in::kEvidencePath,
        ScriptedResponse::json(evidencesViewPage(json::array({evidence("e9", {{"name", "发票"}})}))));
    QTest::mouseClick(sheet->uploadButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("POST", kEvidencesViewUploadPath), std::size_t(1));
    QVERIFY(!sheet->uploadButton()->isEnabled());
    uploaded.release();
    QTRY_VERIFY(m_view->uploadSheet() == nullptr);
    QTRY_COMPARE(m_view->rows().size(), std::size_t(1));

    std::string body;
    for (const stand_in::RecordedRequest &request : m_store->service().requests())
        if (request.path == kEvidencesViewUploadPath)
            body = request.body;
    // The multipart body carries the name untrimmed, the chosen case id and the chosen type.
    for (const std::string part : {"name=\"name\"\r\n\r\n \u3000 发票 \r\n", "name=\"case_id\"\r\n\r\nc2\r\n",
                                   "name=\"evidence_type\"\r\n\r\n图片\r\n"})
        QVERIFY2(body.find(part) != std::string::npos, part.c_str());

    // The next sheet proposes afresh but keeps the type of the last upload.
    QTest::mouseClick(m_view->uploadButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->uploadSheet() != nullptr && m_view->uploadSheet()->isVisible());
    // The name and case are proposed again from the file and the case list, while the type keeps
    // the last upload's choice.
    QCOMPARE(m_view->uploadSheet()->nameField()->text(), QStringLiteral("scan.final"));
    QCOMPARE(m_view->uploadSheet()->casePicker()->currentIndex(), 1);
    QCOMPARE(m_view->uploadSheet()->typePicker()->value(), QStringLiteral("图片"));
    QTest::mouseClick(m_view->uploadSheet()->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->uploadSheet() == nullptr);
}

void EnterpriseEvidencesViewTest::failedUploadKeepsTheSheetAsItWas()
{
    showEvidence(json::array());
    const std::filesystem::path file = m_folder->filePath(QStringLiteral("聊天记录.png")).toStdString();
    std::ofstream(file) << "png";
    m_desktop->chosenFile = file;
    QTest::mouseClick(m_view->uploadButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->uploadSheet() != nullptr && m_view->uploadSheet()->isVisible());
    EnterpriseEvidenceUploadSheet *sheet = m_view->uploadSheet();
    // With no cases, the picker holds only its none option.
    QCOMPARE(sheet->casePicker()->currentText(), QStringLiteral("不指定（归档案件）"));
    QCOMPARE(sheet->casePicker()->count(), 1);
    pick(sheet->typePicker(), 2); // "沟通记录"

    // A 422 with a detail field shows that detail as the alert text.
    m_store->service().on("POST", kEvidencesViewUploadPath,
                          ScriptedResponse::json({{"detail", "文件类型不受支持"}}, 422));
    QTest::mouseClick(sheet->uploadButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->alert() != nullptr);
    saveScreenshot(sheet, QStringLiteral("evidence-upload-refused"));
    confirmAlert(m_view.get(), QStringLiteral("文件类型不受支持"));
    // After the refusal, the same sheet stays open with every choice kept, and upload is enabled
    // again.
    QCOMPARE(m_view->uploadSheet(), sheet);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->file(), file);
    QCOMPARE(sheet->nameField()->text(), QStringLiteral("聊天记录"));
    QVERIFY(!sheet->selectedCaseID().has_value());
    QCOMPARE(sheet->typePicker()->value(), QStringLiteral("沟通记录"));
    QVERIFY(sheet->uploadButton()->isEnabled());
    // With no case chosen, case_id is still sent, as an empty part.
    QVERIFY(m_store->service().lastRequest().body.find("name=\"case_id\"\r\n\r\n\r\n") != std::string::npos);
}

void EnterpriseEvidencesViewTest::downloadOffersASafeNameAndReleasesTheFileWhateverTheSave()
{
    // The title holds a slash and .., which a save name must not carry through.
    showEvidence(json::array({evidence("e1", {{"evidence_name", "合同/../扫描"}})}));
    m_store->service().on("POST", stand_in::kEvidencePreflightPath,
                          ScriptedResponse::json(stand_in::evidencePreflightJSON("court_filing")));
    // Three downloads in turn: one with a usable file name, one named .., and one with no name.
    m_store->service().onSequence("GET", stand_in::kEvidenceDownloadPath,
                                  {stand_in::evidencePDF("attachment", "起诉材料.pdf"),
                                   stand_in::evidencePDF("attachment", ".."),
                                   stand_in::evidencePDF("attachment")});
    const std::filesystem::path saved = m_folder->filePath(QStringLiteral("saved.pdf")).toStdString();
    // An existing, longer file at the save target shows that the save replaces it whole.
    std::ofstream(saved) << std::string(4096, 'x');

    m_desktop->saveTo = saved;
    QTest::mouseClick(row(0)->downloadButton(), Qt::LeftButton);
    QTRY_COMPARE(evidencesViewReadFile(saved), std::string("%PDF-1.7 证据"));
    // The service's file name is offered as is, and the fetch carries the preflight's clearance.
    QCOMPARE(m_desktop->offeredNames, QStringList{QStringLiteral("起诉材料.pdf")});
    QCOMPARE(m_store->service().lastRequest().rawQuery, "clearance_id=" + stand_in::kEvidenceTextClearance);
    // The file is released once it has been saved.
    QTRY_VERIFY(keptFiles().empty());

    // Without a usable name from the service the item's title is offered, made safe.
    m_desktop->saveTo.reset();
    // With no save target the save dialog yields nothing; no alert follows, and the file is still
    // released.
    QTest::mouseClick(row(0)->downloadButton(), Qt::LeftButton);
    QTRY_COMPARE(m_desktop->offeredNames.size(), 2);
    // The .. name can't be used, so the title is offered instead, with its slashes turned into
    // underscores.
    QCOMPARE(m_desktop->offeredNames.last(), QStringLiteral("合同_.._扫描"));
    QTRY_VERIFY(keptFiles().empty());
    QVERIFY(m_view->alert() == nullptr);

    // A save that fails shows the file system's text; the file is released all the same.
    m_desktop->saveTo = m_folder->path().toStdString();
    QTest::mouseClick(row(0)->downloadButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->alert() != nullptr);
    QVERIFY(m_view->alert()->text() != kEvidencesViewInvalidResponse);
    QVERIFY(!m_view->alert()->text().isEmpty());
    confirmAlert(m_view.get());
    QTRY_VERIFY(keptFiles().empty());
    // The failed save left the earlier saved file intact.
    QCOMPARE(evidencesViewReadFile(saved), std::string("%PDF-1.7 证据"));
}

void EnterpriseEvidencesViewTest::promptsAskOnTheScreenAndACancelledOneChangesNothing()
{
    showEvidence(json::array({evidence("e1")}));
    // The first preflight demands a step-up and the second, after the code is verified, reports
    // sensitive findings, so one press meets both prompts.
    m_store->service().onSequence(
        "POST", stand_in::kEvidencePreflightPath,
        {stand_in::evidenceStepUpDemand(""),
         ScriptedResponse::json(stand_in::evidencePreflightJSON("court_filing", true))});
    m_store->service().on(
        "POST", stand_in::kEvidenceStepUpPath,
        ScriptedResponse::json({{"step_up_grant", "grant-0123456789abcdef"}, {"expires_in", 120}}));

    QTest::mouseClick(row(0)->downloadButton(), Qt::LeftButton);
    EnterpriseEvidencePrompt *code = waitForPrompt(QStringLiteral("重新验证证据原件访问"));
    QVERIFY(code != nullptr);
    QCOMPARE(code->messageLabel()->text(), QStringLiteral("重新验证证据原件访问"));
    QCOMPARE(code->informativeLabel()->text(), QStringLiteral("请输入当前身份验证器中的 6 位动态验证码。"));
    // The code field hides its input, and the prompt is window-modal over the screen.
    QCOMPARE(code->field()->echoMode(), QLineEdit::Password);
    QCOMPARE(code->field()->placeholderText(), QStringLiteral("6 位动态验证码"));
    QCOMPARE(code->acceptButton()->text(), QStringLiteral("验证"));
    QCOMPARE(code->cancelButton()->text(), QStringLiteral("取消"));
    QVERIFY(code->windowModality() == Qt::WindowModal);
    // Full-width digits surrounded by spaces pass the six-digit check after trimming.
    typeText(code->field(), QStringLiteral(" １２３４５６ "));
    saveScreenshot(code, QStringLiteral("evidence-prompt-code"));
    QTest::mouseClick(code->acceptButton(), Qt::LeftButton);

    EnterpriseEvidencePrompt *reason = waitForPrompt(QStringLiteral("证据原件包含敏感标识"));
    QVERIFY(reason != nullptr);
    // Exactly one step-up was sent before the reason prompt showed.
    QCOMPARE(m_store->service().requestCount("POST", stand_in::kEvidenceStepUpPath), std::size_t(1));
    QCOMPARE(reason->messageLabel()->text(), QStringLiteral("证据原件包含敏感标识"));
    QCOMPARE(
        reason->informativeLabel()->text(),
        QStringLiteral("固定策略发现 2 项（身份证号、手机号）。如确需访问，请提交申请供另一名有权人员复核；"
                       "本次不会读取或下载。"));
    QCOMPARE(reason->field()->echoMode(), QLineEdit::Normal);
    QCOMPARE(reason->field()->placeholderText(), QStringLiteral("至少 8 个字，不超过 500 个字"));
    QCOMPARE(reason->acceptButton()->text(), QStringLiteral("提交异人复核申请"));
    typeText(reason->field(), QStringLiteral("需要提交法院"));
    saveScreenshot(reason, QStringLiteral("evidence-prompt-reason"));
    // Cancelling the reason prompt ends the whole press as cancelled.
    QTest::mouseClick(reason->cancelButton(), Qt::LeftButton);

    confirmAlert(m_view.get(), QStringLiteral("操作已取消。"));
    // Nothing was kept on the download side, no exception was filed and no download was tried.
    QCOMPARE(row(0)->side(Permission::Download), EvidenceAccessSide{});
    QCOMPARE(m_store->service().requestCount("POST", stand_in::kDLPExceptionsPath), std::size_t(0));
    QCOMPARE(m_store->service().requestCount("GET", stand_in::kEvidenceDownloadPath), std::size_t(0));
}

void EnterpriseEvidencesViewTest::aStopRequestOrAMissingWindowEndsAPromptAsCancelled()
{
    showEvidence(json::array());
    const brannoway::EnterpriseEvidenceTextStepUpChallenge challenge;
    // Builds a task that runs the code prompt over the given window and reports whether it was
    // answered or cancelled.
    const auto ask = [challenge](QPointer<QWidget> over) {
        return [over, challenge](std::stop_token stop) {
            try {
                (void)enterprisePromptEvidenceTOTP(over, challenge, stop);
                return std::string("answered");
            } catch (const brannoway::CancellationError &) {
                return std::string("cancelled");
            }
        };
    };
    std::optional<std::string> outcome;
    // Reads the task's value directly, so the task must return normally; both paths catch the
    // cancellation and return text.
    const auto keep = [&outcome](TaskOutcome<std::string> result) { outcome = *result.value; };
    // runTask hands back a stop source. Requesting a stop must end the open prompt as cancelled
    // and close it.
    std::stop_source stop = runTask(m_view.get(), ask(m_view.get()), keep);
    QPointer<EnterpriseEvidencePrompt> prompt = waitForPrompt(QStringLiteral("重新验证证据原件访问"));
    QVERIFY(prompt != nullptr);
    stop.request_stop();
    QTRY_COMPARE(outcome, std::optional<std::string>("cancelled"));
    QTRY_VERIFY(prompt.isNull());

    // Without a window to ask over, nothing is shown and nothing is answered.
    outcome.reset();
    // A null window makes the prompt cancel at once, without showing anything.
    runTask(m_view.get(), ask(nullptr), keep);
    QTRY_COMPARE(outcome, std::optional<std::string>("cancelled"));
    QVERIFY(m_view->findChildren<EnterpriseEvidencePrompt *>().isEmpty());
}

void EnterpriseEvidencesViewTest::pendingExceptionIsRetriedWithItsClearance()
{
    showEvidence(json::array({evidence("e1")}));
    // The preflight reports findings, so the press asks for a reason and files an exception, which
    // the service answers as pending.
    m_store->service().on("POST", stand_in::kEvidencePreflightPath,
                          ScriptedResponse::json(stand_in::evidencePreflightJSON("court_filing", true)));
    m_store->service().on("POST", stand_in::kDLPExceptionsPath,
                          ScriptedResponse::json(stand_in::evidenceExceptionJSON()));
    m_store->service().on("GET", stand_in::kEvidenceDownloadPath, stand_in::evidencePDF("attachment"));

    QTest::mouseClick(row(0)->downloadButton(), Qt::LeftButton);
    EnterpriseEvidencePrompt *reason = waitForPrompt(QStringLiteral("证据原件包含敏感标识"));
    QVERIFY(reason != nullptr);
    typeText(reason->field(), QStringLiteral("  需要提交法院作为证据 "));
    QTest::mouseClick(reason->acceptButton(), Qt::LeftButton);
    confirmAlert(
        m_view.get(),
        QStringLiteral("脱敏例外申请 exc-1 已提交，等待另一名有权人员复核；批准后请由原申请人重试。"));
    // The exception names the preflight's clearance and carries the reason trimmed.
    QCOMPARE(
        m_store->service().lastRequest().json(),
        (json{{"preflight_event_id", stand_in::kEvidenceTextClearance}, {"reason", "需要提交法院作为证据"}}));
    // Only the download side keeps the clearance; the preview side stays empty.
    QCOMPARE(row(0)->side(Permission::Download).pendingClearanceID, stand_in::kEvidenceTextClearance);
    QCOMPARE(row(0)->side(Permission::Preview), EvidenceAccessSide{});

    // Once approved, the next press fetches with the blocked preflight's clearance and no preflight.
    m_store->service().clearRequests();
    m_desktop->saveTo.reset();
    QTest::mouseClick(row(0)->downloadButton(), Qt::LeftButton);
    QTRY_VERIFY(row(0)->side(Permission::Download).pendingClearanceID.empty());
    // The retry is a single download GET with the kept clearance and no preflight, after which the
    // pending clearance is cleared.
    QCOMPARE(m_store->service().requestCount(), std::size_t(1));
    QCOMPARE(m_store->service().lastRequest().path + "?" + m_store->service().lastRequest().rawQuery,
             stand_in::kEvidenceDownloadPath + "?clearance_id=" + stand_in::kEvidenceTextClearance);
    QTRY_VERIFY(keptFiles().empty());
    QVERIFY(m_view->alert() == nullptr);
}

void EnterpriseEvidencesViewTest::previewOpensOnlyAPDFAndReleasesWhatItNoLongerShows()
{
    showEvidence(json::array({evidence("e1")}));
    m_store->service().on("POST", stand_in::kEvidencePreflightPath,
                          ScriptedResponse::json(stand_in::evidencePreflightJSON("case_review")));
    // Each preview fetch gets a fresh inline PDF, so each press yields a distinct file id.
    m_store->service().onSequence(
        "GET", stand_in::kEvidencePreviewPath,
        {stand_in::evidencePDF("inline"), stand_in::evidencePDF("inline"), stand_in::evidencePDF("inline")});

    QTest::mouseClick(row(0)->previewButton(), Qt::LeftButton);
    QTRY_VERIFY(row(0)->previewArtifact().has_value());
    const brannoway::EnterpriseDownloadedFile first = *row(0)->previewArtifact();
    // The desktop opened exactly the fetched file, and the workspace keeps only that one.
    QCOMPARE(m_desktop->opened, std::vector<std::filesystem::path>{first.fileURL});
    QCOMPARE(keptFiles(), std::vector<std::string>{first.id});

    // A second preview lets the first go before it fetches.
    QTest::mouseClick(row(0)->previewButton(), Qt::LeftButton);
    // The first file is released before the second fetch, so it is gone from disk and only the new
    // id is kept.
    QTRY_VERIFY(row(0)->previewArtifact().has_value() && row(0)->previewArtifact()->id != first.id);
    QTRY_COMPARE(keptFiles(), std::vector<std::string>{row(0)->previewArtifact()->id});
    QVERIFY(!std::filesystem::exists(first.fileURL));

    // A PDF no application of the desktop opens is let go at once; the alert says so, not that
    // the service sent bad data.
    m_desktop->opens = false;
    QTest::mouseClick(row(0)->previewButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("没有可以打开此文件的应用程序。"));
    QVERIFY(!row(0)->previewArtifact().has_value());
    QTRY_VERIFY(keptFiles().empty());

    // A row that goes away releases its preview.
    m_desktop->opens = true;
    // A single repeating answer now, since the sequence of three has been used up.
    m_store->service().on("GET", stand_in::kEvidencePreviewPath, stand_in::evidencePDF("inline"));
    QTest::mouseClick(row(0)->previewButton(), Qt::LeftButton);
    QTRY_COMPARE(keptFiles().size(), std::size_t(1));
    // Emptying the list removes the row and shows the placeholder; the row's preview is released
    // with it.
    m_store->publish<brannoway::EnterpriseEvidenceSlice>(
        [](brannoway::EnterpriseEvidenceSlice &slice) { slice.evidences.clear(); });
    QTRY_VERIFY(m_view->showsPlaceholder());
    QTRY_VERIFY(keptFiles().empty());
}

void EnterpriseEvidencesViewTest::visualPanelFollowsItsRequestAndRetriesWithIt()
{
    showEvidence(json::array({evidence("e1", {{"evidence_name", "银行流水"}})}));
    auto &service = m_store->service();
    service.on("POST", stand_in::kEvidencePreflightPath,
               ScriptedResponse::json(stand_in::evidencePreflightJSON("court_filing")));
    // The first download is refused for visual review; the second, made by the retry, returns a
    // PDF.
    service.onSequence("GET", stand_in::kEvidenceDownloadPath,
                       {stand_in::evidenceVisualRefusal(), stand_in::evidencePDF("attachment")});

    QTest::mouseClick(row(0)->downloadButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("需要视觉复核许可"));
    EvidenceVisualDLPPanel *panel = row(0)->panel(Permission::Download);
    QVERIFY(panel->isVisible());
    // Only the panel for the refused permission shows.
    QVERIFY(!row(0)->panel(Permission::Preview)->isVisible());
    QCOMPARE(panel->titleLabel()->text(), QStringLiteral("视觉 DLP · 下载"));
    QCOMPARE(panel->statusLabel()->text(), QStringLiteral("服务端要求视觉许可；尚未申请或刷新状态"));
    QCOMPARE(visibleButtons(panel), (QStringList{QStringLiteral("申请"), QStringLiteral("刷新")}));
    saveScreenshot(row(0), QStringLiteral("evidence-panel-none"));

    // Each answer redraws the panel; "申请" stays disabled while its request runs.
    stand_in::HeldAnswer filed(ScriptedResponse::json(
        stand_in::evidenceVisualRequestJSON("download", {{"approved_review_count", 1}, {"revision", 3}})));
    // The filed request is held so the disabled request button can be seen. Its answer is a
    // pending request with one of two reviews.
    service.on("POST", stand_in::kEvidenceVisualRequestsPath, filed.handler());
    QTest::mouseClick(panel->requestButton(), Qt::LeftButton);
    QTRY_COMPARE(service.requestCount("POST", stand_in::kEvidenceVisualRequestsPath), std::size_t(1));
    QVERIFY(!panel->requestButton()->isEnabled());
    filed.release();
    QTRY_COMPARE(panel->statusLabel()->text(), QStringLiteral("待两人复核 · 复核 1/2 · 版本 3"));
    QCOMPARE(visibleButtons(panel), (QStringList{QStringLiteral("刷新"), QStringLiteral("撤销")}));
    // The request body names only the permission.
    QCOMPARE(service.lastRequest().json(), (json{{"permission", "download"}}));
    saveScreenshot(row(0), QStringLiteral("evidence-panel-pending"));

    struct State
    {
        json request;
        QString line;
        QStringList buttons;
        QString picture;
    };
    const json approved = stand_in::approvedEvidenceVisualRequestJSON("download");
    // Each refresh swaps in a different latest request, then checks the line, the buttons and a
    // screenshot. An approval with an expiry already past counts as expired. The last state is a
    // valid approval, so retry is available after the loop.
    const std::vector<State> states{
        {stand_in::patched(approved, {{"clearance_expires_at", "2020-01-01T00:00:00Z"}}),
         QStringLiteral("许可已过期 · 复核 2/2 · 版本 3"),
         {QStringLiteral("刷新"), QStringLiteral("撤销")},
         QStringLiteral("evidence-panel-approved-expired")},
        {stand_in::evidenceVisualRequestJSON("download", {{"status", "rejected"}}),
         QStringLiteral("已拒绝 · 复核 0/2 · 版本 1"),
         {QStringLiteral("申请"), QStringLiteral("刷新")},
         QStringLiteral("evidence-panel-rejected")},
        {stand_in::evidenceVisualRequestJSON("download", {{"status", "revoked"}, {"revision", 2}}),
         QStringLiteral("已撤销 · 复核 0/2 · 版本 2"),
         {QStringLiteral("申请"), QStringLiteral("刷新")},
         QStringLiteral("evidence-panel-revoked")},
        {stand_in::evidenceVisualRequestJSON("download", {{"status", "expired"}}),
         QStringLiteral("已过期 · 复核 0/2 · 版本 1"),
         {QStringLiteral("申请"), QStringLiteral("刷新")},
         QStringLiteral("evidence-panel-expired")},
        {approved,
         QStringLiteral("已批准 · 复核 2/2 · 版本 3"),
         {QStringLiteral("刷新"), QStringLiteral("撤销"), QStringLiteral("许可重试")},
         QStringLiteral("evidence-panel-approved")},
    };
    for (const State &state : states) {
        service.on("GET", stand_in::kEvidenceVisualRequestsPath,
                   ScriptedResponse::json(json::array({state.request})));
        QTest::mouseClick(panel->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(panel->statusLabel()->text(), state.line);
        QCOMPARE(visibleButtons(panel), state.buttons);
        saveScreenshot(row(0), state.picture);
    }
    // Refresh asks for only the latest request for this permission.
    QCOMPARE(service.lastRequest().rawQuery, "permission=download&limit=1");

    // The retry sends both clearances; a cancelled save still closes the panel and lets the file go.
    stand_in::HeldAnswer late(ScriptedResponse::json(json::array({approved})));
    service.on("GET", stand_in::kEvidenceVisualRequestsPath, late.handler());
    QTest::mouseClick(panel->refreshButton(), Qt::LeftButton);
    // Waits until the held refresh is in flight: one request per state, plus this one.
    QTRY_COMPARE(service.requestCount("GET", stand_in::kEvidenceVisualRequestsPath), states.size() + 1);
    m_desktop->saveTo.reset();
    // With saveTo reset, the save dialog returns nothing.
    QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
    QTRY_VERIFY(!row(0)->visualDLPState(Permission::Download).has_value());
    QVERIFY(!panel->isVisible());
    // Both clearances travel as query parameters, the text clearance first and then the visual
    // one.
    QCOMPARE(service.lastRequest().rawQuery,
             "clearance_id=" + stand_in::kEvidenceTextClearance + "&visual_clearance_id=vr-1");
    QCOMPARE(m_desktop->offeredNames, QStringList{QStringLiteral("e1.pdf")});
    QTRY_VERIFY(keptFiles().empty());
    QCOMPARE(row(0)->side(Permission::Download), EvidenceAccessSide{});
    QVERIFY(m_view->alert() == nullptr);

    // An answer for the closed panel changes nothing.
    late.release();
    // Waits for the held refresh to finish; its answer must not reopen the closed panel.
    QTRY_VERIFY(runningTaskCount() == 0);
    QVERIFY(!row(0)->visualDLPState(Permission::Download).has_value());
}

void EnterpriseEvidencesViewTest::deleteDisablesItsButtonAndAFailureKeepsTheRow()
{
    showEvidence(json::array({evidence("e1"), evidence("e2")}));
    const std::string e2Path = stand_in::kEvidencePath + "/e2";
    // e2's delete is refused with a 409 detail, which becomes the alert; the row stays and its
    // button is enabled again.
    m_store->service().on("DELETE", e2Path, ScriptedResponse::json({{"detail", "证据已被引用"}}, 409));
    QTest::mouseClick(row(1)->deleteButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("证据已被引用"));
    QCOMPARE(m_view->rows().size(), std::size_t(2));
    QVERIFY(row(1)->deleteButton()->isEnabled());

    stand_in::HeldAnswer deleted(ScriptedResponse::json(json::object()));
    // e1's delete is held, and only its own button is disabled while it runs. After release, the
    // list holds just e2.
    m_store->service().on("DELETE", stand_in::kEvidencePath + "/e1", deleted.handler());
    QTest::mouseClick(row(0)->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("DELETE", stand_in::kEvidencePath + "/e1"), std::size_t(1));
    QVERIFY(!row(0)->deleteButton()->isEnabled());
    QVERIFY(row(1)->deleteButton()->isEnabled());
    deleted.release();
    QTRY_COMPARE(m_view->rows().size(), std::size_t(1));
    QCOMPARE(row(0)->item().id, std::string("e2"));
}

CALDERWICK_SCREEN_TEST(EnterpriseEvidencesViewTest)
#include "EnterpriseEvidencesViewTest.moc"
