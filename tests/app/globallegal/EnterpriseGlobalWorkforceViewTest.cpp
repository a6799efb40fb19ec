#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceView.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceActions.h"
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
#include "tests/app/globallegal/RegisterScreenTestSupport.h"
#include "tests/app/globallegal/WorkforceTestRecords.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace wf = calderwick::workforcetest;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

const std::string kWorkforceGlobal = stand_in::kAPI + "/company/global-legal/";
const std::string kEngagementsPath = kWorkforceGlobal + "projects/proj-1/workforce-engagements";
const std::string kCasesPath = kWorkforceGlobal + "projects/proj-1/immigration-cases";
const std::string kPlansPath = kWorkforceGlobal + "projects/proj-1/personnel-safety-plans";

constexpr std::size_t kEngagementKind = 0;
constexpr std::size_t kImmigrationKind = 1;
constexpr std::size_t kSafetyKind = 2;

QString workforceText(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

class EnterpriseGlobalWorkforceViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    void initScreen() override { QVERIFY(m_store->signIn()); }
    void cleanupScreen() override { m_view.reset(); }

    void answer(const std::string &path, const json &records)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(records));
    }

    void answerAll(const json &engagements, const json &cases, const json &plans)
    {
        answer(kEngagementsPath, engagements);
        answer(kCasesPath, cases);
        answer(kPlansPath, plans);
    }

    void show(bool canRead, bool canWrite)
    {
        m_view = std::make_unique<EnterpriseGlobalWorkforceView>(
            "proj-1", canRead, canWrite, enterpriseGlobalWorkforceActions(*m_store->model()));
        m_view->resize(820, 700);
        QVERIFY(showActive(m_view.get()));
    }

    bool loaded() const { return registertest::loadEnded(*m_view); }

    QStringList listedTitles() const
    {
        QStringList titles;
        const RegisterRowListModel *model = m_view->listModel();
        for (int row = 0; row < model->rowCount(); ++row)
            titles << model->index(row).data().toString();
        return titles;
    }

    void clickRowButton(int row, RegisterRowDelegate::Button button)
    {
        registertest::clickRowButton(*m_view, row, button, 0);
    }

    RegisterEditorSheet *openEditor(std::size_t kind, const RegisterRow *record)
    {
        return registertest::openEditor(*m_view, kind, record);
    }

    std::size_t requestsTo(const std::string &path) const
    {
        return m_store->service().requestCount("GET", path);
    }

    std::unique_ptr<EnterpriseGlobalWorkforceView> m_view;

private slots:
    void withoutReadPermissionShowsTheLockLabelAlone()
    {
        answerAll(json::array({wf::engagement("e1")}), json::array(), json::array());
        show(false, true);
        QVERIFY(m_view->lockLabel() != nullptr);
        QCOMPARE(m_view->lockLabel()->text(), QStringLiteral("F08 人员类台账仅企业主可读写"));
        QVERIFY(m_view->lockPlaceholder() == nullptr);
        QVERIFY(m_view->listView() == nullptr);
        QVERIFY(m_view->createButton(0) == nullptr);
        QTest::qWait(50);
        QCOMPARE(requestsTo(kEngagementsPath), 0u);
        saveScreenshot(m_view.get(), QStringLiteral("workforce-no-read"));
    }

    void readOnlyOffersHistoryAlone()
    {
        answerAll(json::array({wf::engagement("e1")}), json::array({wf::immigrationCase("c1")}),
                  json::array({wf::safetyPlan("p1")}));
        m_store->service().on(
            "GET", kWorkforceGlobal + "workforce-engagements/e1/revisions",
            ScriptedResponse::json(json::array({wf::revision("workforce_engagement", "e1", 3)})));
        show(true, false);
        QVERIFY(loaded());
        for (std::size_t kind = 0; kind < 3; ++kind)
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        QVERIFY(!m_view->rowDelegate()->reassessOffered());
        QCOMPARE(listedTitles(), QStringList({QStringLiteral("外派 e1"), QStringLiteral("签证 c1"),
                                              QStringLiteral("安全 p1")}));
        saveScreenshot(m_view.get(), QStringLiteral("workforce-read-only"));
        clickRowButton(0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        QTRY_COMPARE(m_view->historySheet()->rowLabels().size(), 3);
    }

    void emptyWithWriteOffersTheEngagementAloneUntilOneIsSaved()
    {
        answerAll(json::array(), json::array(), json::array());
        m_store->service().on("POST", kEngagementsPath, ScriptedResponse::json(wf::engagement("e9"), 201));
        show(true, true);
        QVERIFY(loaded());
        QTRY_VERIFY(m_view->emptyPlaceholder()->isVisible());
        QCOMPARE(m_view->emptyPlaceholder()->titleLabel()->text(), QStringLiteral("尚无 F08 受控台账"));
        QVERIFY(m_view->createButton(kEngagementKind)->isEnabled());
        QVERIFY(!m_view->createButton(kImmigrationKind)->isEnabled());
        QVERIFY(!m_view->createButton(kSafetyKind)->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("workforce-empty"));

        RegisterEditorSheet *sheet = openEditor(kEngagementKind, nullptr);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", "en-9"},
                                   {"title", "德国外派"},
                                   {"workerSHA", wf::kWorker},
                                   {"hostCountry", "de"},
                                   {"roleCategory", "sales"},
                                   {"startDate", "2024-09-01"},
                                   {"jurisdiction", "de"}});
        QPointer<RegisterEditorSheet> watched(sheet);
        answerAll(json::array({wf::engagement("e9")}), json::array(), json::array());
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        QVERIFY(loaded());
        QTRY_VERIFY(m_view->createButton(kSafetyKind)->isEnabled());
        QVERIFY(m_view->createButton(kImmigrationKind)->isEnabled());
    }

    void rowsWithAnAlarm()
    {
        answerAll(json::array({wf::engagement("e1", {{"status", "review_required"}, {"version", 12}})}),
                  json::array({wf::immigrationCase("c1", {{"immigration_authorization_obtained", true}})}),
                  json::array({wf::safetyPlan("p1")}));
        show(true, true);
        QVERIFY(loaded());
        const RegisterRowListModel *model = m_view->listModel();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(0).data(RegisterRowListModel::StatusRole).toString(),
                 QStringLiteral("待人工复核"));
        QCOMPARE(model->index(0).data(RegisterRowListModel::VersionRole).toString(),
                 QStringLiteral("v12 · 仅人工复核"));
        QCOMPARE(model->index(0).data(RegisterRowListModel::FactsRole).toString(),
                 QStringLiteral("EN-e1 · CN → DE · employee"));
        for (int row = 0; row < 3; ++row)
            QCOMPARE(model->index(row).data(RegisterRowListModel::AlarmRole).toBool(), row == 1);
        saveScreenshot(m_view.get(), QStringLiteral("workforce-alarm"));
        clickRowButton(1, RegisterRowDelegate::Button::Reassess);
        QTRY_VERIFY(m_view->editorSheet() != nullptr);
        QCOMPARE(m_view->editorSheet()->windowTitle(), QStringLiteral("复评移民事项编号"));
    }

    void aFailingCaseListKeepsTheOthersAndAsksNoPlans()
    {
        answerAll(json::array({wf::engagement("e1")}), json::array({wf::immigrationCase("c1")}),
                  json::array({wf::safetyPlan("p1")}));
        show(true, true);
        QVERIFY(loaded());
        answer(kEngagementsPath, json::array({wf::engagement("e2")}));
        m_store->service().on("GET", kCasesPath, ScriptedResponse::json({{"detail", "boom"}}, 500));
        const std::size_t plans = requestsTo(kPlansPath);
        m_view->model()->load();
        QVERIFY(loaded());
        QCOMPARE(listedTitles(), QStringList({QStringLiteral("外派 e2"), QStringLiteral("签证 c1"),
                                              QStringLiteral("安全 p1")}));
        QVERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->spinner()->isVisible());
        QCOMPARE(requestsTo(kPlansPath), plans);
        saveScreenshot(m_view.get(), QStringLiteral("workforce-failed-load"));
    }

    void eachEditorInBothModes()
    {
        answerAll(json::array({wf::engagement("e1")}), json::array({wf::immigrationCase("c1")}),
                  json::array({wf::safetyPlan("p1")}));
        show(true, true);
        QVERIFY(loaded());
        struct Case
        {
            std::size_t kind;
            bool reassess;
            QString title;
            QString confirm;
            QString name;
        };
        const std::vector<Case> cases = {
            {kEngagementKind, false, QStringLiteral("登记用工台账编号"), QStringLiteral("创建"),
             QStringLiteral("workforce-engagement-create")},
            {kEngagementKind, true, QStringLiteral("复评用工台账编号"), QStringLiteral("登记并复评"),
             QStringLiteral("workforce-engagement-reassess")},
            {kImmigrationKind, false, QStringLiteral("登记移民事项编号"), QStringLiteral("创建"),
             QStringLiteral("workforce-immigration-create")},
            {kImmigrationKind, true, QStringLiteral("复评移民事项编号"), QStringLiteral("登记并复评"),
             QStringLiteral("workforce-immigration-reassess")},
            {kSafetyKind, false, QStringLiteral("登记安全计划编号"), QStringLiteral("创建"),
             QStringLiteral("workforce-safety-create")},
            {kSafetyKind, true, QStringLiteral("复评安全计划编号"), QStringLiteral("登记并复评"),
             QStringLiteral("workforce-safety-reassess")},
        };
        for (const Case &c : cases) {
            const RegisterRow row = m_view->model()->rows(c.kind).front();
            RegisterEditorSheet *sheet = openEditor(c.kind, c.reassess ? &row : nullptr);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), c.title);
            QCOMPARE(sheet->confirmButton()->text(), c.confirm);
            QCOMPARE(sheet->minimumSize(), QSize(720, 760));
            QCOMPARE(sheet->form()->isFieldShown("workerSHA"), !c.reassess);
            QCOMPARE(sheet->form()->isFieldShown("reason"), c.reassess);
            if (c.kind == kSafetyKind && c.reassess)
                QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("coveredCountries"))->text(),
                         QStringLiteral("DE,FR"));
            saveScreenshot(sheet, c.name);
            sheet->reject();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);
        }
    }

    // The picker lists "请选择" then "REF · title"; a choice copies the engagement's digest and
    // "请选择" afterwards keeps it.
    void thePickerCopiesTheChosenEngagementsDigest()
    {
        answerAll(json::array({wf::engagement("e1"),
                               wf::engagement("e2", {{"worker_subject_sha256", wf::kOtherWorker}})}),
                  json::array(), json::array());
        show(true, true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(kSafetyKind, nullptr);
        QVERIFY(sheet != nullptr);
        auto *picker = qobject_cast<QComboBox *>(sheet->form()->input("workforceID"));
        QCOMPARE(picker->count(), 3);
        QCOMPARE(picker->itemText(0), QStringLiteral("请选择"));
        QCOMPARE(picker->itemText(2), QStringLiteral("EN-e2 · 外派 e2"));
        auto *worker = qobject_cast<QLineEdit *>(sheet->form()->input("workerSHA"));
        QCOMPARE(worker->text(), QString());
        pick(picker, 2);
        QCOMPARE(worker->text(), workforceText(wf::kOtherWorker));
        QCOMPARE(sheet->flow().state().text("workforceID"), "e2");
        pick(picker, 0);
        QCOMPARE(worker->text(), workforceText(wf::kOtherWorker));
        QCOMPARE(sheet->flow().state().text("workforceID"), "");
        saveScreenshot(sheet, QStringLiteral("workforce-picker"));

        // Shown again, the sheet keeps what was typed: it is filled once.
        typeText(sheet->form()->input("emergencyReference"), QStringLiteral("ES-1"));
        sheet->hide();
        sheet->show();
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("emergencyReference"))->text(),
                 QStringLiteral("ES-1"));
        QCOMPARE(worker->text(), workforceText(wf::kOtherWorker));
    }

    void aLinkedEngagementNoLongerListedStaysUnselected()
    {
        answerAll(json::array({wf::engagement("e1")}),
                  json::array({wf::immigrationCase("c1", {{"workforce_engagement_id", "gone"}})}),
                  json::array());
        show(true, true);
        QVERIFY(loaded());
        const RegisterRow row = m_view->model()->rows(kImmigrationKind).front();
        RegisterEditorSheet *sheet = openEditor(kImmigrationKind, &row);
        QVERIFY(sheet != nullptr);
        QCOMPARE(qobject_cast<QComboBox *>(sheet->form()->input("workforceID"))->currentIndex(), -1);
        QCOMPARE(sheet->flow().state().text("workforceID"), "gone");
    }

    void aRefusedCheckAndARefusedWriteKeepTheEditor()
    {
        answerAll(json::array({wf::engagement("e1")}), json::array(), json::array());
        m_store->service().on(
            "PATCH", kWorkforceGlobal + "workforce-engagements/e1/reassess",
            ScriptedResponse::json({{"detail", "version changed"}, {"code", "conflict"}}, 409));
        show(true, true);
        QVERIFY(loaded());
        const RegisterRow row = m_view->model()->rows(kEngagementKind).front();
        RegisterEditorSheet *sheet = openEditor(kEngagementKind, &row);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reason", "ab"}});
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("复评原因至少 3 个字符。"));
        QCOMPARE(m_store->service().requestCount(), sent);
        saveScreenshot(sheet, QStringLiteral("workforce-editor-refused-check"));

        registertest::fill(sheet, {{"reason", "c"}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QTRY_VERIFY(!sheet->errorLine()->text().isEmpty());
        QVERIFY(sheet->errorLine()->text() != QStringLiteral("复评原因至少 3 个字符。"));
        QVERIFY(m_view->editorSheet() == sheet);
        QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input("reason"))->toPlainText(),
                 QStringLiteral("abc"));
        const auto requests = m_store->service().requests();
        const auto patch = std::find_if(requests.begin(), requests.end(),
                                        [](const auto &request) { return request.method == "PATCH"; });
        QVERIFY(patch != requests.end());
        QCOMPARE(patch->json().at("expected_version"), 1);
        QCOMPARE(patch->json().at("reassessment_reason"), "abc");
        QVERIFY(!patch->json().contains("engagement_reference"));
        QVERIFY(!patch->json().contains("worker_subject_sha256"));
    }

    void aSaveFollowedByCancelStillReachesTheService()
    {
        answerAll(json::array({wf::engagement("e1")}), json::array(), json::array());
        ScriptedResponse slow = ScriptedResponse::json(wf::immigrationCase("c9"), 201);
        slow.delay = std::chrono::milliseconds(300);
        m_store->service().on("POST", kCasesPath, slow);
        show(true, true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(kImmigrationKind, nullptr);
        QVERIFY(sheet != nullptr);
        pick(qobject_cast<QComboBox *>(sheet->form()->input("workforceID")), 1);
        registertest::fill(sheet, {{"reference", "im-9"},
                                   {"title", "工作签证"},
                                   {"countryCode", "de"},
                                   {"visaCategory", "work_permit"},
                                   {"travelPurpose", "work"},
                                   {"entryDate", "2024-09-01"},
                                   {"jurisdiction", "de"}});
        const std::size_t cases = requestsTo(kCasesPath);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QVERIFY(!sheet->confirmButton()->isEnabled());
        QVERIFY(sheet->cancelButton()->isEnabled());
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->editorSheet() == nullptr);
        QTRY_COMPARE(m_store->service().requestCount("POST", kCasesPath), 1u);
        QTRY_VERIFY(requestsTo(kCasesPath) > cases);
        const auto requests = m_store->service().requests();
        const auto post = std::find_if(requests.begin(), requests.end(),
                                       [](const auto &request) { return request.method == "POST"; });
        QCOMPARE(post->json().at("worker_subject_sha256"), wf::kWorker);
        QCOMPARE(post->json().at("case_reference"), "IM-9");
    }

    void historyLoadedAndFailed()
    {
        answerAll(json::array({wf::engagement("e1")}), json::array({wf::immigrationCase("c1")}),
                  json::array());
        m_store->service().on(
            "GET", kWorkforceGlobal + "workforce-engagements/e1/revisions",
            ScriptedResponse::json(
                json::array({wf::revision("workforce_engagement", "e1", 3),
                             wf::revision("workforce_engagement", "e1", 1,
                                          {{"change_types", json::array()}, {"reason", "首次登记"}})})));
        m_store->service().on("GET", kWorkforceGlobal + "immigration-cases/c1/revisions",
                              ScriptedResponse::json({{"detail", "boom"}}, 500));
        show(true, true);
        QVERIFY(loaded());
        m_view->openHistory(kEngagementKind, m_view->model()->rows(kEngagementKind).front());
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("外派 e1 · 用工修订历史"));
        QCOMPARE(sheet->minimumSize(), QSize(620, 520));
        QTRY_COMPARE(sheet->rowLabels().size(), 6);
        QStringList texts;
        for (QLabel *label : sheet->rowLabels())
            texts << label->text();
        QCOMPARE(texts, QStringList({QStringLiteral("v3 · a、b"), QStringLiteral("未登记原因"),
                                     workforceText(wf::kEvidence), QStringLiteral("v1 · "),
                                     QStringLiteral("首次登记"), workforceText(wf::kEvidence)}));
        saveScreenshot(sheet, QStringLiteral("workforce-history"));
        sheet->reject();
        QTRY_VERIFY(m_view->historySheet() == nullptr);

        m_view->openHistory(kImmigrationKind, m_view->model()->rows(kImmigrationKind).front());
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        sheet = m_view->historySheet();
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QVERIFY(sheet->rowLabels().isEmpty());
        saveScreenshot(sheet, QStringLiteral("workforce-history-failed"));
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->historySheet() == nullptr);
    }
};

CALDERWICK_SCREEN_TEST(EnterpriseGlobalWorkforceViewTest)
#include "EnterpriseGlobalWorkforceViewTest.moc"
