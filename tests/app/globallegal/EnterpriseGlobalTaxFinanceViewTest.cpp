#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceView.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceActions.h"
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
#include "tests/app/globallegal/TaxFinanceTestRecords.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
using namespace calderwick::taxfinancetest;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

namespace {

const std::string kProject = stand_in::kAPI + "/company/global-legal/projects/proj-1/";
const std::string kExposures = kProject + "tax-exposure-assessments";
const std::string kObligations = kProject + "tax-compliance-obligations";
const std::string kArrangements = kProject + "transfer-pricing-arrangements";
const std::string kFundFlows = kProject + "fund-flow-plans";
const std::string kEntities = kProject + "entities";

json entity(const std::string &id)
{
    json record = brannoway::testing::globallegalfixtures::kEntity;
    record["id"] = id;
    record["entity_reference"] = "ENT-" + id;
    return record;
}

} // namespace

class EnterpriseGlobalTaxFinanceViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    void initScreen() override { QVERIFY(m_store->signIn()); }
    void cleanupScreen() override { m_view.reset(); }

    void answer(const std::string &path, const json &records)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(records));
    }

    /// Answers every list: the given exposures, one record of each other kind, two entities.
    void answerAll(const json &exposures)
    {
        answer(kExposures, exposures);
        answer(kObligations, json::array({obligation("o1")}));
        answer(kArrangements, json::array({arrangement("a1")}));
        answer(kFundFlows, json::array({fundFlow("f1")}));
        answer(kEntities, json::array({entity("e1"), entity("e2")}));
    }

    void show(bool canRead, bool canWrite)
    {
        m_view = std::make_unique<EnterpriseGlobalTaxFinanceView>(
            "proj-1", canRead, canWrite, enterpriseGlobalTaxFinanceActions(*m_store->model()));
        m_view->resize(820, 640);
        QVERIFY(showActive(m_view.get()));
    }

    std::size_t requestsTo(const std::string &path) const
    {
        return m_store->service().requestCount("GET", path);
    }

    std::unique_ptr<EnterpriseGlobalTaxFinanceView> m_view;

private slots:
    void withoutReadPermissionShowsTheLockAlone()
    {
        answerAll(json::array({exposure("x1")}));
        show(false, true);
        QVERIFY(m_view->lockPlaceholder() != nullptr);
        QCOMPARE(m_view->lockPlaceholder()->titleLabel()->text(), QStringLiteral("无 F09 读取权限"));
        QCOMPARE(m_view->lockPlaceholder()->descriptionLabel()->text(),
                 QStringLiteral("企业子账号不会请求财税与资金接口。"));
        QVERIFY(m_view->listView() == nullptr);
        QTest::qWait(50);
        QCOMPARE(requestsTo(kExposures), 0u);
        QVERIFY(m_view->model()->isEmpty());
        saveScreenshot(m_view.get(), QStringLiteral("taxfinance-no-read"));
    }

    void readOnlyOffersHistoryAlone()
    {
        answerAll(json::array({exposure("x1")}));
        show(true, false);
        QVERIFY(registertest::loadEnded(*m_view));
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        QVERIFY(!m_view->rowDelegate()->reassessOffered());
        QCOMPARE(registertest::listedTexts(*m_view),
                 registertest::utf8List({"暴露 x1", "义务 o1", "安排 a1", "资金流 f1"}));
        saveScreenshot(m_view.get(), QStringLiteral("taxfinance-read-only"));
    }

    void anEmptyRegisterShowsItsPlaceholderOnceLoaded()
    {
        answer(kExposures, json::array());
        answer(kObligations, json::array());
        answer(kArrangements, json::array());
        answer(kFundFlows, json::array());
        answer(kEntities, json::array());
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        QTRY_VERIFY(m_view->emptyPlaceholder()->isVisible());
        QCOMPARE(m_view->emptyPlaceholder()->titleLabel()->text(), QStringLiteral("尚无 F09 受控台账"));
        QVERIFY(!m_view->createButton(1)->isEnabled());
        QVERIFY(!m_view->createButton(2)->isEnabled());
        QVERIFY(m_view->createButton(0)->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("taxfinance-empty"));
    }

    void eachFlagAloneRaisesTheAlarmOnItsRowOnly()
    {
        const char *flags[] = {"tax_amount_calculated", "return_filed",      "kyc_approved",
                               "fx_approval_obtained",  "funds_transferred", "legal_clearance_granted"};
        json exposures = json::array({exposure("x0", {{"status", "review_required"}, {"version", 7}})});
        for (const char *flag : flags)
            exposures.push_back(exposure(std::string("x-") + flag, {{flag, true}}));
        answerAll(exposures);
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const RegisterRowListModel *model = m_view->listModel();
        QCOMPARE(model->rowCount(), 10);
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row).data(RegisterRowListModel::AlarmRole).toBool(), row >= 1 && row <= 6);
        QCOMPARE(model->index(0).data(RegisterRowListModel::VersionRole).toString(),
                 QStringLiteral("v7 · 仅人工复核"));
        QCOMPARE(model->index(0).data(RegisterRowListModel::StatusRole).toString(),
                 QStringLiteral("待人工复核"));
        QVERIFY(m_view->createButton(1)->isEnabled());
        QVERIFY(m_view->createButton(3)->isEnabled());
        registertest::clickRowButton(
            *m_view, 3, RegisterRowDelegate::Button::Reassess); // an alarmed row's buttons still work
        QVERIFY(registertest::shownEditor(*m_view));
        m_view->editorSheet()->reject();
        saveScreenshot(m_view.get(), QStringLiteral("taxfinance-alarms"));
    }

    void aFailingListKeepsTheLaterListsAndAsksNoLookup()
    {
        answerAll(json::array({exposure("x1")}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        answer(kExposures, json::array({exposure("x2")}));
        answer(kObligations, json::array({obligation("o2")}));
        m_store->service().on("GET", kArrangements, ScriptedResponse::json({{"detail", "boom"}}, 500));
        answer(kFundFlows, json::array({fundFlow("f2")}));
        const std::size_t entityRequests = requestsTo(kEntities);
        m_view->model()->load();
        QVERIFY(registertest::loadEnded(*m_view));
        QCOMPARE(registertest::listedTexts(*m_view),
                 registertest::utf8List({"暴露 x2", "义务 o2", "安排 a1", "资金流 f1"}));
        QVERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->errorLine()->text().isEmpty());
        QVERIFY(!m_view->spinner()->isVisible());
        QCOMPARE(requestsTo(kEntities), entityRequests);
        saveScreenshot(m_view.get(), QStringLiteral("taxfinance-failed-load"));
    }

    void aFailingEntityLookupIsSilentAndTurnsTheEntityButtonsOff()
    {
        answerAll(json::array());
        m_store->service().on("GET", kEntities, ScriptedResponse::json({{"detail", "boom"}}, 500));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        QVERIFY(!m_view->errorLine()->isVisible());
        QVERIFY(!m_view->createButton(1)->isEnabled()); // no exposure
        QVERIFY(!m_view->createButton(2)->isEnabled());
        QVERIFY(!m_view->createButton(3)->isEnabled());
    }

    void aSaveClosesTheEditorBeforeTheReloadAsks()
    {
        answerAll(json::array());
        m_store->service().on("POST", kExposures, ScriptedResponse::json(exposure("x9"), 201));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        RegisterEditorSheet *sheet = registertest::clickEditorOpen(*m_view, 0);
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("登记暴露评估编号"));
        QVERIFY(!sheet->form()->isFieldShown("reason"));
        registertest::fill(sheet, {{"reference", " tx-1 "},
                                   {"title", "预提税"},
                                   {"jurisdiction", "sg"},
                                   {"currency", "sgd"},
                                   {"periodStart", "2024-01-01"}});
        saveScreenshot(sheet, QStringLiteral("taxfinance-editor-create"));
        bool closedBeforeReload = false;
        QPointer<RegisterEditorSheet> watched(sheet);
        const std::size_t listsBefore = requestsTo(kExposures);
        connect(m_view->model(), &RegisterScreenModel::changed, this, [&] {
            if (m_view->model()->isLoading() && !closedBeforeReload)
                closedBeforeReload = !watched || !watched->isVisible();
        });
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(requestsTo(kExposures) > listsBefore);
        QVERIFY(closedBeforeReload);
        QTRY_VERIFY(watched.isNull());
        bool posted = false;
        for (const auto &request : m_store->service().requests()) {
            if (request.method == "POST") {
                posted = true;
                QCOMPARE(request.json().at("assessment_reference"), "TX-1");
            }
        }
        QVERIFY(posted);
    }

    void aRefusedWriteKeepsTheEditorItsInputsAndTheMessage()
    {
        answerAll(json::array());
        m_store->service().on(
            "POST", kExposures,
            ScriptedResponse::json({{"detail", "reference taken"}, {"code", "conflict"}}, 422));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        RegisterEditorSheet *sheet = registertest::openEditor(*m_view, 0);
        QVERIFY(sheet);
        registertest::fill(sheet, {{"reference", "tx-1"},
                                   {"title", "预提税"},
                                   {"jurisdiction", "SG"},
                                   {"currency", "SGD"},
                                   {"periodStart", "2024-01-01"}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(m_view->editorSheet() == sheet);
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("reference"))->text(),
                 QStringLiteral("tx-1"));
        saveScreenshot(sheet, QStringLiteral("taxfinance-editor-refused-write"));
    }

    void reassessingFillsTheFormAndAShortReasonSendsNothing()
    {
        answerAll(json::array({exposure("x1", {{"version", 4}, {"tax_period_end", "2024-12-31"}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::Reassess);
        QTRY_VERIFY(m_view->editorSheet() != nullptr);
        RegisterEditorSheet *sheet = m_view->editorSheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("复评暴露评估编号"));
        QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("登记并复评"));
        QVERIFY(!sheet->form()->isFieldShown("reference"));
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("periodEnd"))->text(),
                 QStringLiteral("2024-12-31"));
        saveScreenshot(sheet, QStringLiteral("taxfinance-editor-reassess"));
        typeText(sheet->form()->input("reason"), QStringLiteral("ab"));
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("复评原因至少 3 个字符。"));
        QVERIFY(sheet->confirmButton()->isEnabled());
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
        saveScreenshot(sheet, QStringLiteral("taxfinance-editor-refused-check"));
    }

    void historyShowsTheEntriesAsReturned()
    {
        answerAll(json::array({exposure("x1")}));
        const std::string revisions =
            stand_in::kAPI + "/company/global-legal/tax-exposure-assessments/x1/revisions";
        m_store->service().on(
            "GET", revisions,
            ScriptedResponse::json(json::array({{{"resource_type", "t"},
                                                 {"resource_id", "x1"},
                                                 {"version", 3},
                                                 {"change_types", {"a", "b"}},
                                                 {"snapshot_sha256", kDigest},
                                                 {"created_at", "2024-05-02T09:30:00Z"}},
                                                {{"resource_type", "t"},
                                                 {"resource_id", "x1"},
                                                 {"version", 1},
                                                 {"reason", "首次登记"},
                                                 {"snapshot_sha256", kDigest},
                                                 {"created_at", "2024-05-01T09:30:00Z"}}})));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("暴露 x1 · 税务暴露历史"));
        QTRY_COMPARE(sheet->rowLabels().size(), 6);
        QStringList texts;
        for (QLabel *label : sheet->rowLabels())
            texts << label->text();
        QCOMPARE(texts, registertest::utf8List({"v3 · a、b", "未登记原因", kDigest.c_str(), "v1 · ",
                                                "首次登记", kDigest.c_str()}));
        QVERIFY(sheet->rowLabels().at(2)->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(!sheet->errorLine()->isVisible());
        saveScreenshot(sheet, QStringLiteral("taxfinance-history"));
    }

    void aFailedHistoryShowsTheNoticeAndTheRedLine()
    {
        answerAll(json::array({exposure("x1")}));
        m_store->service().on("GET",
                              stand_in::kAPI + "/company/global-legal/tax-exposure-assessments/x1/revisions",
                              ScriptedResponse::json({{"detail", "boom"}}, 500));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QVERIFY(sheet->rowLabels().isEmpty());
        saveScreenshot(sheet, QStringLiteral("taxfinance-history-failed"));
    }
};

CALDERWICK_SCREEN_TEST(EnterpriseGlobalTaxFinanceViewTest)
#include "EnterpriseGlobalTaxFinanceViewTest.moc"
