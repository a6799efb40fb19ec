#include "Brannoway/contracts/EnterpriseContractsSlice.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"
#include "Calderwick/contractreview/EnterpriseContractReviewSession.h"
#include "Calderwick/contracts/EnterpriseContractContextReviewSheet.h"
#include "Calderwick/contracts/EnterpriseContractEditor.h"
#include "Calderwick/contracts/EnterpriseContractGenerator.h"
#include "Calderwick/contracts/EnterpriseContractLine.h"
#include "Calderwick/contracts/EnterpriseContractReviewSheet.h"
#include "Calderwick/contracts/EnterpriseContractUploadView.h"
#include "Calderwick/contracts/EnterpriseContractsView.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseResultView.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/contracts/ContractScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

const std::string kUploadPath = stand_in::kAPI + "/contracts/upload";
const std::string kGeneratePath = stand_in::kAPI + "/contracts/generate";
const std::string kPracticeProfilePath = stand_in::kAPI + "/qa/practice-profile/current";
// The screening fixtures were made for contract ct-1001, so the analyze path names that contract.
const std::string kAnalyzePath = stand_in::kAPI + "/contracts/ct-1001/analyze";

// The cause shown when the service returns data the client cannot read; the screening failures
// append it below their own heading.
const QString kSheetsInvalidResponse = QStringLiteral("服务端返回了无法识别的数据。");

/// The contract, member and enterprise the screening fixtures were made for.
json screenedContract(const std::string &type = "买卖合同")
{
    // Version 3 with this type matches the logic test's contract, so the line text and screenable
    // checks agree with those cases.
    return contract("ct-1001", "设备采购合同", {{"version", 3}, {"contract_type", type}});
}

json reviewerProfile()
{
    // The owner profile for member user-7 in enterprise ent-42, patched to be a non-owner; every
    // screening test signs in with it.
    return stand_in::patched(stand_in::ownerProfile("user-7", "ent-42"), {{"is_company_owner", false}});
}

// Selects all and deletes before typing, so the field ends up holding exactly the given text. An
// empty text just clears the field, which the editor reads as no amount.
void replaceText(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
}

/// Waits until every task has ended and its outcome has been delivered.
void settleTasks()
{
    // A zero count of running tasks is not enough on its own: an outcome that has finished may
    // still be queued, and one more pass of events delivers it before the checks run.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QCoreApplication::processEvents();
}

} // namespace

/// The contract editor, upload, generator, screening and review sheets as the ledger presents
/// them, against the real store and the stand-in service.
class EnterpriseContractSheetsTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void typePickersFollowThePublishedTypes();
    void editorSavesTheDraftAndKeepsItOnFailure();
    void uploadSendsTheChosenFileAndItsFields();
    void uploadRefusedByTheClientSendsNothing();
    void generatorSendsTheAmountLiteralAndHandsTheDraftOver();
    void generatorFailuresStayInItsRedLine();
    void aLateGeneratedDraftNeverReplacesOneBeingEdited();
    void aFailureAlertOpensOverTheSheetInFront();
    void screeningReadsTheProfileAndScreensUnderTheStance();
    void screeningDeactivatesWhenTheContractOrScopeChanges();
    void screeningFailuresShowTheirCause();
    void screeningOfAnUnsupportedTypeStaysDisabled();
    void reviewSubmitsEveryQuestionAndKeepsInputOnFailure();

private:
    // Drops the view so that each test starts from a freshly shown ledger.
    void cleanupScreen() override;
    // Uses two published types and the owner profile unless a test passes others; the running test
    // fails when showContractLedger returns none.
    void showLedger(const json &contracts, const json &types = json::array({"服务合同", "采购合同"}),
                    const json &profile = stand_in::ownerProfile());
    // Triggers the new-contract menu entry at the given index. Here 0 opens the editor, 1 the
    // upload sheet and 2 the generator.
    void newContract(int item);
    // Triggers the action with the given text in the menu of the ledger line at the given index.
    void choose(int line, const QString &item);
    // Opens screening for the first line and returns the sheet once it is visible, or null if it
    // never shows.
    EnterpriseContractContextReviewSheet *openScreening();
    /// Opens the generator, asks for a draft the service holds back, and closes the generator
    /// while the draft is on its way; the answer goes out once released.
    std::unique_ptr<stand_in::HeldAnswer> closeGeneratorWhileItGenerates();

    // The ledger under test; each sheet is reached through its accessors.
    std::unique_ptr<EnterpriseContractsView> m_view;
};

void EnterpriseContractSheetsTest::cleanupScreen()
{
    m_view.reset();
}

void EnterpriseContractSheetsTest::showLedger(const json &contracts, const json &types, const json &profile)
{
    m_view = showContractLedger(*m_store, contracts, types, profile);
    QVERIFY(m_view != nullptr);
}

void EnterpriseContractSheetsTest::newContract(int item)
{
    m_view->newContractButton()->menu()->actions().at(item)->trigger();
}

void EnterpriseContractSheetsTest::choose(int line, const QString &item)
{
    const QList<QAction *> actions = m_view->lines().at(static_cast<std::size_t>(line))->menu()->actions();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&](const QAction *action) { return action->text() == item; });
    // On a missing action, QVERIFY2 fails the test and returns from choose without triggering
    // anything.
    QVERIFY2(found != actions.end(), qPrintable(item));
    (*found)->trigger();
}

EnterpriseContractContextReviewSheet *EnterpriseContractSheetsTest::openScreening()
{
    choose(0, QStringLiteral("合同分析"));
    // qWaitFor processes events while it polls, because the sheet may be built only after the
    // action's handlers have run.
    if (!QTest::qWaitFor(
            [this] { return m_view->contextReviewSheet() && m_view->contextReviewSheet()->isVisible(); }))
        return nullptr;
    return m_view->contextReviewSheet();
}

void EnterpriseContractSheetsTest::typePickersFollowThePublishedTypes()
{
    // One contract of type 采购合同 and no published types, so every picker falls back to the single
    // 服务合同 option.
    showLedger(json::array({contract("k1", "采购框架合同", {{"contract_type", "采购合同"}})}), json::array());
    const QStringList onlyService{QStringLiteral("服务合同")};

    newContract(0);
    QTRY_VERIFY(m_view->editor() != nullptr);
    QCOMPARE(pickerTexts(m_view->editor()->typePicker()), onlyService);
    QCOMPARE(m_view->editor()->typePicker()->currentIndex(), 0);
    m_view->editor()->closeButton()->click();
    QTRY_VERIFY(!m_view->showingEditor());

    newContract(1);
    QTRY_VERIFY(m_view->uploadView() != nullptr);
    QCOMPARE(pickerTexts(m_view->uploadView()->typePicker()), onlyService);
    QCOMPARE(m_view->uploadView()->typePicker()->value(), QStringLiteral("服务合同"));
    m_view->uploadView()->closeButton()->click();
    QTRY_VERIFY(!m_view->showingUpload());

    newContract(2);
    QTRY_VERIFY(m_view->generator() != nullptr);
    QCOMPARE(pickerTexts(m_view->generator()->typePicker()), onlyService);
    m_view->generator()->closeButton()->click();
    QTRY_VERIFY(!m_view->showingGenerator());

    // A draft of a type the picker does not offer shows no selection and keeps its type.
    choose(0, QStringLiteral("编辑"));
    QTRY_VERIFY(m_view->editor() != nullptr);
    QCOMPARE(m_view->editor()->typePicker()->currentIndex(), -1);
    QCOMPARE(m_view->draft().contractType, std::string("采购合同"));
    m_view->editor()->reject();
    QTRY_VERIFY(!m_view->showingEditor());

    // New published types change what later sheets offer; modelCaughtUp confirms the view's model
    // has received them before the next sheet opens.
    m_store->publish<brannoway::EnterpriseContractsSlice>([](brannoway::EnterpriseContractsSlice &slice) {
        slice.contractTypes = {"技术合同", "服务合同"};
    });
    QVERIFY(m_store->modelCaughtUp());
    newContract(1);
    QTRY_VERIFY(m_view->uploadView() != nullptr);
    // The upload sheet and the generator default to the first published type. The editor for a new
    // contract selects 服务合同, which is the second entry here.
    QCOMPARE(m_view->uploadView()->typePicker()->value(), QStringLiteral("技术合同"));
    QCOMPARE(m_view->uploadView()->typePicker()->currentIndex(), 0);
    m_view->uploadView()->reject();
    newContract(2);
    QTRY_VERIFY(m_view->generator() != nullptr);
    QCOMPARE(m_view->generator()->typePicker()->value(), QStringLiteral("技术合同"));
    m_view->generator()->reject();
    newContract(0);
    QTRY_VERIFY(m_view->editor() != nullptr);
    QCOMPARE(m_view->editor()->typePicker()->value(), QStringLiteral("服务合同"));
    QCOMPARE(m_view->editor()->typePicker()->currentIndex(), 1);
}

void EnterpriseContractSheetsTest::editorSavesTheDraftAndKeepsItOnFailure()
{
    showLedger(json::array({contract("k1", "技术服务合同", {{"amount", 88.5}})}));
    newContract(0);
    QTRY_VERIFY(m_view->editor() != nullptr && m_view->editor()->isVisible());
    EnterpriseContractEditor *editor = m_view->editor();
    // The editor opens at a fixed 600 by 620. The save button stays disabled for an empty title
    // and for a title of only spaces and a tab.
    QCOMPARE(editor->size(), QSize(600, 620));
    QCOMPARE(editor->titleLabel()->text(), QStringLiteral("录入企业合同"));
    QVERIFY(!editor->saveButton()->isEnabled());
    typeText(editor->titleField(), QStringLiteral("  \t"));
    QVERIFY(!editor->saveButton()->isEnabled());
    replaceText(editor->titleField(), QStringLiteral("新合同"));
    QVERIFY(editor->saveButton()->isEnabled());

    // The amount reads in the user's locale; text that is no number leaves it as it was.
    const QString amount = QLocale::system().toString(1200.5, 'g', QLocale::FloatingPointShortest);
    typeText(editor->amountField(), amount);
    QCOMPARE(m_view->draft().amount, std::optional<double>(1200.5));
    // typeText adds to what the field already holds, so the field now reads the amount followed by
    // x. That is no number, and the draft keeps 1200.5.
    typeText(editor->amountField(), QStringLiteral("x"));
    QCOMPARE(m_view->draft().amount, std::optional<double>(1200.5));
    typeText(editor->contentEditor(), QStringLiteral("第一条"));
    QCOMPARE(m_view->draft().content, std::string("第一条"));
    saveScreenshot(editor, QStringLiteral("contracts-editor-new"));

    // A refused save keeps the editor and the draft, the cleared amount included.
    replaceText(editor->amountField(), QString());
    QCOMPARE(m_view->draft().amount, std::nullopt);
    // A 503 carrying a detail: the detail's text is what the alert shows.
    m_store->service().on("POST", kContractsPath,
                          ScriptedResponse::json({{"detail", "合同服务暂不可用"}}, 503));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    // The button is disabled while the save runs and is enabled again only after the alert has
    // been confirmed.
    QVERIFY(!editor->saveButton()->isEnabled());
    confirmAlert(m_view.get(), QStringLiteral("合同服务暂不可用"));
    QTRY_VERIFY(editor->saveButton()->isEnabled());
    // The same editor object stays open, so nothing typed is lost.
    QVERIFY(m_view->editor() == editor && editor->isVisible());
    QCOMPARE(m_view->draft().title, std::string("新合同"));

    // The success answer is the saved contract, which the ledger puts first, giving two lines.
    m_store->service().on("POST", kContractsPath, ScriptedResponse::json(contract("k9", "新合同")));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_view->showingEditor());
    QTRY_VERIFY(m_view->editor() == nullptr);
    QTRY_COMPARE(m_view->lines().size(), std::size_t(2));
    QCOMPARE(m_view->lines().front()->titleLabel()->text(), QStringLiteral("新合同"));
    // With the amount cleared, the body leaves out the amount key entirely instead of sending a
    // null.
    const json sent = requestsTo(m_store->service(), "POST", kContractsPath).back().json();
    QVERIFY(!sent.contains("amount"));
    QCOMPARE(sent["title"], json("新合同"));
    QCOMPARE(sent["content"], json("第一条"));

    // An existing contract is edited under its own title, with its amount shown.
    choose(1, QStringLiteral("编辑"));
    // After the save, k1 is the second entry in the ledger. Its amount, 88.5, is shown formatted
    // in the system locale.
    QTRY_VERIFY(m_view->editor() != nullptr && m_view->editor()->isVisible());
    QCOMPARE(m_view->editor()->titleLabel()->text(), QStringLiteral("编辑企业合同"));
    QCOMPARE(m_view->editor()->amountField()->text(),
             QLocale::system().toString(88.5, 'g', QLocale::FloatingPointShortest));
    saveScreenshot(m_view->editor(), QStringLiteral("contracts-editor-existing"));
}

void EnterpriseContractSheetsTest::uploadSendsTheChosenFileAndItsFields()
{
    showLedger(json::array({contract("k1", "技术服务合同")}));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("采购合同.pdf"));
    {
        // The inner scope closes the file, so its bytes are on disk before the upload reads them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 contract");
    }

    newContract(1);
    QTRY_VERIFY(m_view->uploadView() != nullptr && m_view->uploadView()->isVisible());
    EnterpriseContractUploadView *upload = m_view->uploadView();
    QCOMPARE(upload->width(), 520);
    std::optional<QString> answer; // none: the dialog is cancelled
    // Replaces the file dialog. The callback is made only when answer holds a path; otherwise
    // nothing happens, as when the user cancels.
    upload->setFileChooser([&answer](QWidget *, std::function<void(const QString &)> chosen) {
        if (answer)
            chosen(*answer);
    });
    QVERIFY(!upload->uploadButton()->isEnabled());
    QCOMPARE(upload->chooseButton()->text(), QStringLiteral("选择合同文件"));
    // A cancel leaves upload disabled. A chosen path puts its base name on the button, and a later
    // cancel keeps the file chosen before it.
    QTest::mouseClick(upload->chooseButton(), Qt::LeftButton);
    QVERIFY(!upload->uploadButton()->isEnabled());
    answer = path;
    QTest::mouseClick(upload->chooseButton(), Qt::LeftButton);
    QCOMPARE(upload->chooseButton()->text(), QStringLiteral("采购合同.pdf"));
    answer.reset();
    QTest::mouseClick(upload->chooseButton(), Qt::LeftButton);
    QCOMPARE(upload->file(), std::optional<QString>(path));
    QVERIFY(upload->uploadButton()->isEnabled());
    saveScreenshot(upload, QStringLiteral("contracts-upload-chosen"));

    // Index 1 of the default published types is 采购合同, which the body check below expects.
    pick(upload->typePicker(), 1);
    typeText(upload->partyAField(), QStringLiteral("本公司 "));
    // The 201 answer is held so the running state can be seen. The GET scripted next is the ledger
    // reload after the upload, which lists the new contract first.
    stand_in::HeldAnswer held(ScriptedResponse::json({{"contract_id", "k9"}}, 201));
    m_store->service().on("POST", kUploadPath, held.handler());
    m_store->service().on(
        "GET", kContractsPath,
        ScriptedResponse::json(json::array({contract("k9", "采购合同"), contract("k1", "技术服务合同")})));
    QTest::mouseClick(upload->uploadButton(), Qt::LeftButton);
    QVERIFY(upload->isUploading());
    QVERIFY(!upload->uploadButton()->isEnabled());
    // While uploading, the button shows no text and the progress indicator is visible.
    QVERIFY(upload->uploadButton()->text().isEmpty());
    QVERIFY(upload->progressIndicator()->isVisible());
    saveScreenshot(upload, QStringLiteral("contracts-upload-running"));
    // Waits until the request has reached the service, so that release cannot come before the
    // request.
    QTRY_COMPARE(m_store->service().requestCount("POST", kUploadPath), std::size_t(1));
    held.release();
    QTRY_VERIFY(!m_view->showingUpload());
    QTRY_COMPARE(m_view->lines().size(), std::size_t(2));

    // The multipart body carries each field as its own part. Party A keeps its trailing space as
    // typed, party B goes as an empty value, the role is party_a and the party type is two_party.
    // The file's bytes follow.
    const std::string body = requestsTo(m_store->service(), "POST", kUploadPath).front().body;
    for (const std::string part :
         {"name=\"contract_type\"\r\n\r\n采购合同\r\n", "name=\"our_role\"\r\n\r\nparty_a\r\n",
          "name=\"contract_party_type\"\r\n\r\ntwo_party\r\n", "name=\"party_a\"\r\n\r\n本公司 \r\n",
          "name=\"party_b\"\r\n\r\n\r\n", "%PDF-1.4 contract"})
        QVERIFY2(body.find(part) != std::string::npos, part.c_str());
}

void EnterpriseContractSheetsTest::uploadRefusedByTheClientSendsNothing()
{
    showLedger(json::array({contract("k1", "技术服务合同")}));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // 52,428,801 bytes is 50 × 1,048,576 plus one, a single byte over the limit. The file, a
    // symlink to it and the folder itself are each refused before any request is made.
    const std::filesystem::path large = folder.filePath(QStringLiteral("large.pdf")).toStdString();
    std::ofstream(large).put('x');
    std::filesystem::resize_file(large, 52'428'801); // sparse: no disk is used
    const std::filesystem::path link = folder.filePath(QStringLiteral("link.pdf")).toStdString();
    std::filesystem::create_symlink(folder.filePath(QStringLiteral("large.pdf")).toStdString(), link);
    // A success is scripted, so any upload that did go out would succeed and show up in the count
    // at the end.
    m_store->service().on("POST", kUploadPath, ScriptedResponse::json({{"contract_id", "k9"}}, 201));

    struct Row
    {
        std::filesystem::path file;
        QString message;
    };
    for (const Row &row : {Row{large, QStringLiteral("文件超过服务端允许的 50 MB。")},
                           Row{link, QStringLiteral("请选择本机普通文件。")},
                           Row{folder.path().toStdString(), QStringLiteral("请选择本机普通文件。")}}) {
        newContract(1);
        QTRY_VERIFY(m_view->uploadView() != nullptr && m_view->uploadView()->isVisible());
        EnterpriseContractUploadView *upload = m_view->uploadView();
        // Each row's chooser hands its file back at once, with no cancel case.
        upload->setFileChooser([file = QString::fromStdString(row.file.string())](
                                   QWidget *, std::function<void(const QString &)> chosen) { chosen(file); });
        QTest::mouseClick(upload->chooseButton(), Qt::LeftButton);
        QTest::mouseClick(upload->uploadButton(), Qt::LeftButton);
        // The alert shows the row's message; the sheet then stays open and usable for the next
        // choice.
        confirmAlert(m_view.get(), row.message);
        QVERIFY(upload->isVisible());
        QTRY_VERIFY(!upload->isUploading());
        QVERIFY(upload->uploadButton()->isEnabled());
        upload->reject();
        QTRY_VERIFY(!m_view->showingUpload());
    }
    // None of the three choices reached the service.
    QCOMPARE(m_store->service().requestCount("POST", kUploadPath), std::size_t(0));
}

void EnterpriseContractSheetsTest::generatorSendsTheAmountLiteralAndHandsTheDraftOver()
{
    showLedger(json::array({contract("k1", "技术服务合同")}));
    newContract(2);
    QTRY_VERIFY(m_view->generator() != nullptr && m_view->generator()->isVisible());
    EnterpriseContractGenerator *generator = m_view->generator();
    QCOMPARE(generator->width(), 540);
    // Nine characters, one short of the ten the generator needs; the single character typed next
    // enables it.
    typeText(generator->businessEditor(), QStringLiteral("为客户提供年度运维"));
    QVERIFY(!generator->generateButton()->isEnabled());
    typeText(generator->businessEditor(), QStringLiteral("服"));
    QVERIFY(generator->generateButton()->isEnabled());
    typeText(generator->partyAField(), QStringLiteral("本公司"));
    // 1e3 is a plain literal: it is sent as the number 1000.0 and kept in the draft as 1000.
    typeText(generator->amountField(), QStringLiteral("1e3"));
    saveScreenshot(generator, QStringLiteral("contracts-generator-filled"));

    // An answer without a title still makes a draft, named "未命名合同".
    stand_in::HeldAnswer held(
        ScriptedResponse::json({{"success", true}, {"message", "ok"}, {"content", "第一条 服务内容"}}));
    m_store->service().on("POST", kGeneratePath, held.handler());
    QTest::mouseClick(generator->generateButton(), Qt::LeftButton);
    QVERIFY(!generator->generateButton()->isEnabled());
    QVERIFY(generator->progressIndicator()->isVisible());
    saveScreenshot(generator, QStringLiteral("contracts-generator-running"));
    QTRY_COMPARE(m_store->service().requestCount("POST", kGeneratePath), std::size_t(1));
    held.release();
    // On success the generator closes and the editor opens for a new contract holding the
    // generated draft.
    QTRY_VERIFY(m_view->showingEditor());
    QVERIFY(!m_view->showingGenerator());
    QTRY_VERIFY(m_view->editor() != nullptr && m_view->editor()->isVisible());
    QCOMPARE(m_view->editor()->titleLabel()->text(), QStringLiteral("录入企业合同"));
    QCOMPARE(m_view->editor()->titleField()->text(), QStringLiteral("未命名合同"));
    QCOMPARE(m_view->draft().amount, std::optional<double>(1000));
    QCOMPARE(m_view->draft().partyA, std::string("本公司"));
    QCOMPARE(m_view->draft().content, std::string("第一条 服务内容"));
    const json sent = m_store->service().lastRequest().json();
    QCOMPARE(sent["amount"], json(1000.0));
    QCOMPARE(sent["business_description"], json("为客户提供年度运维服"));
    QCOMPARE(sent["contract_type"], json("服务合同"));

    // Ten spaces are enough; an amount with grouping is sent as none.
    m_view->editor()->reject();
    QTRY_VERIFY(!m_view->showingEditor());
    newContract(2);
    QTRY_VERIFY(m_view->generator() != nullptr && m_view->generator()->isVisible());
    generator = m_view->generator();
    typeText(generator->businessEditor(), QString(10, QLatin1Char(' ')));
    QVERIFY(generator->generateButton()->isEnabled());
    // 1,200 is not a plain literal, so it yields no amount.
    typeText(generator->amountField(), QStringLiteral("1,200"));
    m_store->service().on(
        "POST", kGeneratePath,
        ScriptedResponse::json(
            {{"success", true}, {"message", "ok"}, {"title", "运维合同"}, {"content", "正文"}}));
    QTest::mouseClick(generator->generateButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->showingEditor());
    // The body leaves out the amount key instead of sending a null.
    QVERIFY(!m_store->service().lastRequest().json().contains("amount"));
    QCOMPARE(m_view->draft().amount, std::nullopt);
    QCOMPARE(m_view->draft().title, std::string("运维合同"));
}

void EnterpriseContractSheetsTest::generatorFailuresStayInItsRedLine()
{
    showLedger(json::array({contract("k1", "技术服务合同")}));
    newContract(2);
    QTRY_VERIFY(m_view->generator() != nullptr && m_view->generator()->isVisible());
    EnterpriseContractGenerator *generator = m_view->generator();
    typeText(generator->businessEditor(), QStringLiteral("为客户提供年度运维服务"));
    typeText(generator->partyBField(), QStringLiteral("客户"));

    // An answer with empty content and a 503 with a detail both end in the generator's own error
    // label. There is no alert and no editor, typed fields are kept and the button is enabled
    // again.
    struct Row
    {
        ScriptedResponse answer;
        QString message;
    };
    for (const Row &row :
         {Row{ScriptedResponse::json(
                  {{"success", true}, {"message", ""}, {"title", "运维合同"}, {"content", ""}}),
              QStringLiteral("服务端未返回合同正文")},
          Row{ScriptedResponse::json({{"detail", "模板服务维护中"}}, 503),
              QStringLiteral("模板服务维护中")}}) {
        // Each pass replaces the scripted answer for the generate path before pressing again.
        m_store->service().on("POST", kGeneratePath, row.answer);
        QTest::mouseClick(generator->generateButton(), Qt::LeftButton);
        QTRY_VERIFY(!generator->isGenerating());
        QCOMPARE(generator->errorLabel()->text(), row.message);
        QVERIFY(generator->errorLabel()->isVisible());
        QVERIFY(generator->isVisible());
        QVERIFY(!m_view->showingEditor());
        QVERIFY(m_view->alert() == nullptr);
        QCOMPARE(generator->partyBField()->text(), QStringLiteral("客户"));
        QVERIFY(generator->generateButton()->isEnabled());
    }
    saveScreenshot(generator, QStringLiteral("contracts-generator-failed"));
}

std::unique_ptr<stand_in::HeldAnswer> EnterpriseContractSheetsTest::closeGeneratorWhileItGenerates()
{
    auto held = std::make_unique<stand_in::HeldAnswer>(ScriptedResponse::json(
        {{"success", true}, {"message", "ok"}, {"title", "生成稿"}, {"content", "正文"}}));
    newContract(2);
    // If the generator never shows, the held answer is still returned, so the caller's checks fail
    // instead of finding nothing to release.
    if (!QTest::qWaitFor(
            [this] { return m_view->generator() != nullptr && m_view->generator()->isVisible(); }))
        return held;
    typeText(m_view->generator()->businessEditor(), QStringLiteral("为客户提供年度运维服务"));
    m_store->service().on("POST", kGeneratePath, held->handler());
    // Counts earlier requests, so the wait below looks for exactly one more. The generator is
    // closed only once that request has arrived, which shows the generation was running.
    const std::size_t sent = m_store->service().requestCount("POST", kGeneratePath);
    QTest::mouseClick(m_view->generator()->generateButton(), Qt::LeftButton);
    if (QTest::qWaitFor([&] { return m_store->service().requestCount("POST", kGeneratePath) == sent + 1; }))
        m_view->generator()->closeButton()->click();
    return held;
}

void EnterpriseContractSheetsTest::aLateGeneratedDraftNeverReplacesOneBeingEdited()
{
    showLedger(json::array({contract("k1", "技术服务合同")}));
    // The first generation is held while its generator is closed.
    const std::unique_ptr<stand_in::HeldAnswer> held = closeGeneratorWhileItGenerates();
    QTRY_VERIFY(!m_view->showingGenerator());
    QCOMPARE(m_store->service().requestCount("POST", kGeneratePath), std::size_t(1));

    // An editor for an existing contract is opened and changed before the late answer is released.
    choose(0, QStringLiteral("编辑"));
    QTRY_VERIFY(m_view->editor() != nullptr && m_view->editor()->isVisible());
    EnterpriseContractEditor *editor = m_view->editor();
    typeText(editor->partyAField(), QStringLiteral("改过"));
    held->release();
    // Settling ensures the late draft has been delivered and passed over, not merely left pending.
    settleTasks();
    QVERIFY(m_view->editor() == editor && editor->isVisible());
    QCOMPARE(m_view->draft().id, std::optional<std::string>("k1"));
    QCOMPARE(m_view->draft().partyA, std::string("改过"));

    // With no editor open, the late draft opens one.
    newContract(2);
    // The generator opens over the editor; rejecting the editor afterwards leaves only the
    // generator open.
    QTRY_VERIFY(m_view->generator() != nullptr);
    editor->reject();
    QTRY_VERIFY(!m_view->showingEditor());
    typeText(m_view->generator()->businessEditor(), QStringLiteral("为客户提供年度运维服务"));
    stand_in::HeldAnswer second(ScriptedResponse::json(
        {{"success", true}, {"message", "ok"}, {"title", "第二稿"}, {"content", "正文"}}));
    m_store->service().on("POST", kGeneratePath, second.handler());
    QTest::mouseClick(m_view->generator()->generateButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("POST", kGeneratePath), std::size_t(2));
    // The generator closes before the release, so the editor that opens next comes only from the
    // late answer.
    m_view->generator()->reject();
    QTRY_VERIFY(!m_view->showingGenerator());
    second.release();
    QTRY_VERIFY(m_view->showingEditor());
    QCOMPARE(m_view->draft().title, std::string("第二稿"));
}

void EnterpriseContractSheetsTest::aFailureAlertOpensOverTheSheetInFront()
{
    showLedger(json::array({contract("k1", "技术服务合同")}));
    // A draft generated late opens the editor over the answer sheet opened meanwhile, so two
    // sheets are open and the editor is the one in front.
    const std::unique_ptr<stand_in::HeldAnswer> held = closeGeneratorWhileItGenerates();
    QTRY_VERIFY(!m_view->showingGenerator());
    QCOMPARE(m_store->service().requestCount("POST", kGeneratePath), std::size_t(1));
    // The summary's result sheet is opened while the generation is still held.
    m_store->service().on("GET", kContractsPath + "/reviews/summary/k1",
                          ScriptedResponse::json("整体风险可控"));
    choose(0, QStringLiteral("审查摘要"));
    QTRY_VERIFY(m_view->resultView() != nullptr && m_view->resultView()->isVisible());
    held->release();
    QTRY_VERIFY(m_view->editor() != nullptr && m_view->editor()->isVisible());
    QVERIFY(m_view->resultView() != nullptr && m_view->resultView()->isVisible());
    // The editor opened by the late draft is the active modal widget, above the result view.
    QCOMPARE(QApplication::activeModalWidget(), m_view->editor());

    m_store->service().on("POST", kContractsPath,
                          ScriptedResponse::json({{"detail", "合同服务暂不可用"}}, 503));
    // Called directly on the view, not through a click, so the save runs with both sheets open.
    m_view->saveContract();
    QTRY_VERIFY(m_view->alert() != nullptr);
    // The alert is parented to the editor, the sheet in front, and not to the result view behind
    // it.
    QCOMPARE(m_view->alert()->parentWidget(), m_view->editor());
    confirmAlert(m_view.get(), QStringLiteral("合同服务暂不可用"));
    QVERIFY(m_view->editor() != nullptr && m_view->editor()->isVisible());
}

void EnterpriseContractSheetsTest::screeningReadsTheProfileAndScreensUnderTheStance()
{
    // A non-owner profile, one published type, 买卖合同, and contract ct-1001 at version 3, which is
    // what the fixtures were made for.
    showLedger(json::array({screenedContract()}), json::array({"买卖合同"}), reviewerProfile());
    m_store->service().on("GET", kPracticeProfilePath,
                          ScriptedResponse::json(contractFixture("profiles.json").at("base")));
    m_store->service().on("POST", kAnalyzePath, ScriptedResponse::json(contractFixture("analysis_v2.json")));
    EnterpriseContractContextReviewSheet *sheet = openScreening();
    QVERIFY(sheet != nullptr);
    QCOMPARE(sheet->size(), QSize(740, 680));
    QCOMPARE(sheet->contractLine()->text(), QStringLiteral("设备采购合同 · v3 · 买卖合同"));
    QVERIFY(!sheet->unsupportedNote()->isVisible());
    // Opening the sheet reads the practice profile exactly once.
    QTRY_VERIFY(sheet->session()->profile().has_value());
    QCOMPARE(m_store->service().requestCount("GET", kPracticeProfilePath), std::size_t(1));
    // Before any analysis, the result label shows the profile that was read, under this heading.
    QVERIFY(sheet->resultLabel()->text().startsWith(
        QStringLiteral("提交前已读取的画像（服务器核对 pin 后冻结）：\n")));
    QVERIFY(sheet->analyzeButton()->isEnabled());
    QVERIFY(sheet->reloadButton()->isEnabled());
    saveScreenshot(sheet, QStringLiteral("contracts-screening-profile"));

    // A change of stance reads the profile again; the fixtures were made for party A.
    QTest::mouseClick(sheet->stanceButtons().at(1), Qt::LeftButton);
    // The second stance button is party A; choosing it reads the profile a second time.
    QCOMPARE(sheet->stance(), brannoway::EnterpriseContractReviewStance::PartyA);
    QTRY_COMPARE(m_store->service().requestCount("GET", kPracticeProfilePath), std::size_t(2));
    QTRY_VERIFY(sheet->analyzeButton()->isEnabled());
    QTest::mouseClick(sheet->analyzeButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->session()->analysis().has_value());
    // The label shows the analysis's presentationText, and the analyze request carried party_a as
    // review_stance.
    QCOMPARE(sheet->resultLabel()->text(),
             QString::fromStdString(sheet->session()->analysis()->presentationText()));
    QVERIFY(sheet->resultLabel()->text().contains(QStringLiteral("法律风险结构健康度：")));
    QCOMPARE(m_store->service().lastRequest().json()["review_stance"], json("party_a"));
    saveScreenshot(sheet, QStringLiteral("contracts-screening-result"));

    // Closing the sheet clears the contract under analysis and then drops the sheet.
    sheet->closeButton()->click();
    QTRY_VERIFY(!m_view->analysisContract().has_value());
    QTRY_VERIFY(m_view->contextReviewSheet() == nullptr);
}

void EnterpriseContractSheetsTest::screeningDeactivatesWhenTheContractOrScopeChanges()
{
    showLedger(json::array({screenedContract()}), json::array({"买卖合同"}), reviewerProfile());
    m_store->service().on("GET", kPracticeProfilePath,
                          ScriptedResponse::json(contractFixture("profiles.json").at("base")));
    stand_in::HeldAnswer held(ScriptedResponse::json(contractFixture("analysis_v2.json")));
    m_store->service().on("POST", kAnalyzePath, held.handler());
    EnterpriseContractContextReviewSheet *sheet = openScreening();
    QVERIFY(sheet != nullptr);
    QTest::mouseClick(sheet->stanceButtons().at(1), Qt::LeftButton);
    QTRY_VERIFY(sheet->analyzeButton()->isEnabled());

    // An identical copy of the contract changes nothing.
    const auto listed = m_store->model()->slice<brannoway::EnterpriseContractsSlice>().contracts;
    m_store->publish<brannoway::EnterpriseContractsSlice>(
        [&](brannoway::EnterpriseContractsSlice &slice) { slice.contracts = listed; });
    QVERIFY(m_store->modelCaughtUp());
    QVERIFY(sheet->isActive());
    QVERIFY(sheet->analyzeButton()->isEnabled());

    // A new version while the screening is held deactivates at once; the late answer never shows.
    QTest::mouseClick(sheet->analyzeButton(), Qt::LeftButton);
    // Waits until the analysis request is held at the service, so the version change lands while
    // it is in flight.
    QTRY_COMPARE(m_store->service().requestCount("POST", kAnalyzePath), std::size_t(1));
    QVERIFY(sheet->progressIndicator()->isVisible());
    saveScreenshot(sheet, QStringLiteral("contracts-screening-running"));
    // Version 4 on the first listed contract makes it differ from the opened version 3.
    m_store->publish<brannoway::EnterpriseContractsSlice>(
        [](brannoway::EnterpriseContractsSlice &slice) { slice.contracts.front().version = 4; });
    QTRY_VERIFY(!sheet->isActive());
    held.release();
    // Once the held answer has been delivered, nothing from it shows: no analysis, no error, both
    // buttons disabled, and a label telling the user to reopen the sheet.
    settleTasks();
    QVERIFY(!sheet->session()->analysis().has_value());
    QVERIFY(!sheet->session()->errorMessage().has_value());
    QVERIFY(!sheet->reloadButton()->isEnabled());
    QVERIFY(!sheet->analyzeButton()->isEnabled());
    QCOMPARE(sheet->resultLabel()->text(),
             QStringLiteral("合同或会话已改变，旧结果已清除。请关闭后从当前台账重新打开。"));
    saveScreenshot(sheet, QStringLiteral("contracts-screening-deactivated"));
    sheet->reject();
    QTRY_VERIFY(m_view->contextReviewSheet() == nullptr);

    // A reload running (no scope) deactivates an open sheet too.
    sheet = openScreening();
    QVERIFY(sheet != nullptr);
    QTRY_VERIFY(sheet->session()->profile().has_value());
    // Marking the store as refreshing deactivates the sheet and drops the profile it had read.
    m_store->publish<brannoway::EnterpriseStoreStatus>(
        [](brannoway::EnterpriseStoreStatus &status) { status.isRefreshing = true; });
    QTRY_VERIFY(!sheet->isActive());
    QVERIFY(!sheet->session()->profile().has_value());
}

void EnterpriseContractSheetsTest::screeningFailuresShowTheirCause()
{
    showLedger(json::array({screenedContract()}), json::array({"买卖合同"}), reviewerProfile());
    // A profile answer the client cannot read shows the read failure with the generic cause.
    // Analysis stays disabled, while reload stays enabled.
    m_store->service().on("GET", kPracticeProfilePath, ScriptedResponse::json({{"unexpected", true}}));
    EnterpriseContractContextReviewSheet *sheet = openScreening();
    QVERIFY(sheet != nullptr);
    QTRY_VERIFY(sheet->errorLabel()->isVisible());
    QCOMPARE(sheet->errorLabel()->text(),
             QStringLiteral("画像读取失败，请重新读取后再筛查。\n") + kSheetsInvalidResponse);
    QVERIFY(!sheet->analyzeButton()->isEnabled());
    QVERIFY(sheet->reloadButton()->isEnabled());

    // Read again, then screen as "balanced": the answer is bound to party A.
    m_store->service().on("GET", kPracticeProfilePath,
                          ScriptedResponse::json(contractFixture("profiles.json").at("base")));
    // The analysis fixture is bound to party A while the sheet keeps the stance it opened with, so
    // the answer is refused as unreadable.
    m_store->service().on("POST", kAnalyzePath, ScriptedResponse::json(contractFixture("analysis_v2.json")));
    QTest::mouseClick(sheet->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->analyzeButton()->isEnabled());
    QVERIFY(!sheet->errorLabel()->isVisible());
    QTest::mouseClick(sheet->analyzeButton(), Qt::LeftButton);
    // A refused analysis also drops the profile, so analyze stays disabled until the profile is
    // read again.
    QTRY_VERIFY(sheet->session()->errorMessage().has_value());
    QCOMPARE(sheet->errorLabel()->text(),
             QStringLiteral("本次筛查未完成，旧结果已清除。请重读画像后重试。\n") + kSheetsInvalidResponse);
    QVERIFY(!sheet->session()->profile().has_value());
    QVERIFY(!sheet->analyzeButton()->isEnabled());
    QCOMPARE(sheet->resultLabel()->text(), QStringLiteral("尚无本次有效结果；请先读取生效画像。"));
    saveScreenshot(sheet, QStringLiteral("contracts-screening-failed"));
}

void EnterpriseContractSheetsTest::screeningOfAnUnsupportedTypeStaysDisabled()
{
    // One contract of type 采购合同, which cannot be screened, and one with no type at all.
    for (const json &listed :
         {screenedContract("采购合同"), contract("ct-1001", "无类型合同", {{"version", 3}})}) {
        showLedger(json::array({listed}), json::array({"采购合同"}), reviewerProfile());
        m_store->service().on("GET", kPracticeProfilePath,
                              ScriptedResponse::json(contractFixture("profiles.json").at("base")));
        EnterpriseContractContextReviewSheet *sheet = openScreening();
        QVERIFY(sheet != nullptr);
        QVERIFY(sheet->unsupportedNote()->isVisible());
        QTRY_VERIFY(sheet->session()->profile().has_value());
        QVERIFY(sheet->reloadButton()->isEnabled());
        QVERIFY(!sheet->analyzeButton()->isEnabled());
        // Clicking the disabled button sends nothing to the analyze path.
        QTest::mouseClick(sheet->analyzeButton(), Qt::LeftButton);
        QCOMPARE(m_store->service().requestCount("POST", kAnalyzePath), std::size_t(0));
        saveScreenshot(sheet, QStringLiteral("contracts-screening-unsupported"));
        // The view is dropped before the store it was built on is replaced, and the next row signs
        // in to the fresh store.
        m_view.reset();
        m_store = std::make_unique<StandInStore>();
    }
}

void EnterpriseContractSheetsTest::reviewSubmitsEveryQuestionAndKeepsInputOnFailure()
{
    showLedger(json::array({contract("k1", "技术服务合同")}));
    const std::string startPath = kContractsPath + "/k1/review";
    const std::string submitPath = kContractsPath + "/reviews/r1";
    // Starting the review returns r1 with two questions: one with a category and weight, one with
    // neither.
    m_store->service().on(
        "POST", startPath,
        ScriptedResponse::json(
            {{"review_id", "r1"},
             {"questions",
              json::array(
                  {{{"id", "q1"}, {"question", "付款条款是否明确"}, {"category", "付款"}, {"weight", 3}},
                   {{"id", "q2"}, {"question", "主体是否适格"}}})}}));
    choose(0, QStringLiteral("发起法律审查"));
    QTRY_VERIFY(m_view->reviewSheet() != nullptr && m_view->reviewSheet()->isVisible());
    EnterpriseContractReviewSheet *sheet = m_view->reviewSheet();
    QCOMPARE(sheet->size(), QSize(640, 620));
    QCOMPARE(sheet->answerFields().size(), std::size_t(2));
    QVERIFY(sheet->submitButton()->isEnabled());
    saveScreenshot(sheet, QStringLiteral("contracts-review"));

    // Untouched, every question goes with an empty answer, "low" and no comments.
    m_store->service().on("PUT", submitPath, ScriptedResponse::json({{"detail", "审查服务暂不可用"}}, 503));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QVERIFY(!sheet->submitButton()->isEnabled());
    confirmAlert(m_view.get(), QStringLiteral("审查服务暂不可用"));
    stand_in::RecordedRequest sent = requestsTo(m_store->service(), "PUT", submitPath).back();
    QCOMPARE(sent.json(), json::array({{{"id", "q1"}, {"answer", ""}}, {{"id", "q2"}, {"answer", ""}}}));
    QCOMPARE(sent.rawQuery, std::string("risk_level=low&comments="));

    // A failure keeps everything typed; the next press sends it.
    QVERIFY(sheet->isVisible());
    typeText(sheet->answerFields()[1], QStringLiteral("适格 "));
    // Index 2 of the risk picker reads back as high.
    pick(sheet->riskPicker(), 2);
    typeText(sheet->commentsEditor(), QStringLiteral("注意"));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    confirmAlert(m_view.get(), QStringLiteral("审查服务暂不可用"));
    QTRY_VERIFY(sheet->submitButton()->isEnabled());
    QCOMPARE(sheet->answerFields()[1]->text(), QStringLiteral("适格 "));
    QCOMPARE(sheet->riskPicker()->value(), QStringLiteral("high"));
    QCOMPARE(sheet->commentsEditor()->toPlainText(), QStringLiteral("注意"));
    // The second failed submit already carried the typed answer with its trailing space.
    sent = requestsTo(m_store->service(), "PUT", submitPath).back();
    QCOMPARE(sent.json()[1], json({{"id", "q2"}, {"answer", "适格 "}}));

    // An empty object counts as success: the review to complete is cleared and the sheet closes.
    m_store->service().on("PUT", submitPath, ScriptedResponse::json(json::object()));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_view->reviewToComplete().has_value());
    QTRY_VERIFY(m_view->reviewSheet() == nullptr);
}

// The class is declared in this source file, so the moc output included next supplies the Qt
// meta-object code that Q_OBJECT needs.
CALDERWICK_SCREEN_TEST(EnterpriseContractSheetsTest)
#include "EnterpriseContractSheetsTest.moc"
