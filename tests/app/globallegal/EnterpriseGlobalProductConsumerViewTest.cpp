/*
 * Screen tests for the product/consumer view, run against a scripted HTTP service with a signed-in
 * store. Each test scripts GET and POST answers per path, shows the view for "proj-1" with the
 * chosen read and write permissions, and waits for the load to end. It then inspects the
 * placeholders, the list model, the editor and history sheets, and the log of requests sent.
 * Loading reads the four register lists in order and then the entities; a failing list stops the
 * chain. A save sends its write and reloads all five lists before the sheet closes. Most tests
 * also save a screenshot of the state they checked.
 */
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerView.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerActions.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerRegister.h"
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
#include "tests/app/globallegal/ProductConsumerTestRecords.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

namespace pc = calderwick::f11test;

// Fixture that keeps one view at a time; `cleanupScreen` destroys it so every test starts from a
// fresh view.
class EnterpriseGlobalProductConsumerViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Register lists live under the project path, while revision lists sit directly under the root
    // (see the history tests).
    static inline const std::string kRoot = stand_in::kAPI + "/company/global-legal/";
    static inline const std::string kProject = kRoot + "projects/proj-1/";
    static inline const std::string kLaunches = kProject + "product-launch-reviews";
    static inline const std::string kPractices = kProject + "consumer-practice-reviews";
    static inline const std::string kMarketing = kProject + "marketing-content-reviews";
    static inline const std::string kIncidents = kProject + "product-incident-cases";
    static inline const std::string kEntities = kProject + "entities";
    /// The five lists in load order.
    static inline const std::vector<std::string> kLists = {kLaunches, kPractices, kMarketing, kIncidents,
                                                           kEntities};

    // Signing in must succeed before any view is shown, since the view's actions come from the
    // store's model.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    void cleanupScreen() override { m_view.reset(); }

    // Scripts a GET answer for the path, with status 200 unless given. A later answer for the same
    // path is what later loads receive, which the failing-list test relies on.
    void answer(const std::string &path, const pc::json &records, int status = 200)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(records, status));
    }

    /// One record of each kind (the given launches first) and one entity.
    void answerAll(const pc::json &launches = pc::json::array({pc::launch("L1")}))
    {
        // By default one record of each kind plus entity "e1", so every picker has a real target.
        answer(kLaunches, launches);
        answer(kPractices, pc::json::array({pc::practice("P1")}));
        answer(kMarketing, pc::json::array({pc::marketing("M1")}));
        answer(kIncidents, pc::json::array({pc::incident("I1")}));
        answer(kEntities, pc::json::array({pc::entity("e1")}));
    }

    // The view gets the store model's actions. The fixed size keeps the saved screenshots the same
    // between runs.
    void show(bool canRead, bool canWrite)
    {
        m_view = std::make_unique<EnterpriseGlobalProductConsumerView>(
            "proj-1", canRead, canWrite, enterpriseGlobalProductConsumerActions(*m_store->model()));
        m_view->resize(860, 640);
        QVERIFY(showActive(m_view.get()));
    }

    // Counts requests by method and path only; the query string is not part of the path, as
    // `requestLog` shows by adding `rawQuery` on its own.
    std::size_t requestsTo(const std::string &path, const char *method = "GET") const
    {
        return m_store->service().requestCount(method, path);
    }

    /// Each request sent since the `from`th, as method, path and query.
    QStringList requestLog(std::size_t from = 0) const
    {
        // Starting from `from` lets a test see only the requests made after a known point, such as
        // after the first load.
        QStringList log;
        const auto requests = m_store->service().requests();
        for (std::size_t index = from; index < requests.size(); ++index) {
            const auto &request = requests[index];
            log << QString::fromStdString(request.method + " " + request.path +
                                          (request.rawQuery.empty() ? "" : "?" + request.rawQuery));
        }
        return log;
    }

    // With no row this opens the create editor for the kind; with a row index it opens the
    // reassessment of that listed row.
    RegisterEditorSheet *openEditor(F11Kind kind, std::optional<int> row = std::nullopt)
    {
        return registertest::clickEditorOpen(*m_view, static_cast<std::size_t>(kind), row);
    }

    // The form may hold several form layouts, so each one is asked for the input's label. An empty
    // string means none of them labels it.
    static QString labelOf(RegisterEditorSheet *sheet, const std::string &key)
    {
        QWidget *input = sheet->form()->input(key);
        for (QFormLayout *rows : sheet->form()->findChildren<QFormLayout *>()) {
            if (auto *label = qobject_cast<QLabel *>(rows->labelForField(input)))
                return label->text();
        }
        return {};
    }

    std::unique_ptr<EnterpriseGlobalProductConsumerView> m_view;

private slots:
    // Without read permission: the notice and the lock panel, no request, and lists held
    // before emptied.
    void withoutReadPermissionShowsThePanelAlone()
    {
        // The first half shows a view with read permission and loads it. It then takes read away:
        // a further load must send nothing and must empty the lists already held.
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        QVERIFY(!m_view->model()->isEmpty());
        // Counts every request so far, so any later request at all would be caught.
        const std::size_t sent = m_store->service().requestCount();
        m_view->setPermissions(false, true);
        m_view->model()->load();
        // The short wait gives a queued request time to go out before the count is compared.
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
        QVERIFY(m_view->model()->isEmpty());

        m_view.reset();
        // The second half shows a fresh view without read permission: the lock panel and notice
        // are shown, there are no create buttons and no list view, and nothing is requested.
        show(false, true);
        QVERIFY(m_view->lockPlaceholder() != nullptr);
        QCOMPARE(m_view->lockPlaceholder()->titleLabel()->text(), QStringLiteral("无 F11 读取权限"));
        QCOMPARE(m_view->lockPlaceholder()->descriptionLabel()->text(),
                 QStringLiteral("企业子账号不会请求产品消费者治理接口。"));
        QVERIFY(m_view->notice()->isVisible());
        QVERIFY(m_view->notice()->text().endsWith(QStringLiteral("八项外部/专业结论必须保持 false。")));
        QVERIFY(m_view->createButton(0) == nullptr);
        QVERIFY(m_view->listView() == nullptr);
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
        saveScreenshot(m_view.get(), QStringLiteral("product-consumer-no-read"));
    }

    void loadsTheFourRegistersThenTheEntities()
    {
        // Exactly five requests: the four register lists in `kLists` order, each with the first
        // 200-row page, and then the entities. The entities are matched only by prefix, so their
        // query is not fixed here.
        answerAll();
        const std::size_t from = m_store->service().requestCount();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const QString page = QStringLiteral("?limit=200&offset=0");
        const QStringList log = requestLog(from);
        QCOMPARE(log.size(), 5);
        for (int index = 0; index < 4; ++index)
            QCOMPARE(log[index], QStringLiteral("GET ") + QString::fromStdString(kLists[index]) + page);
        QVERIFY(log[4].startsWith(QStringLiteral("GET ") + QString::fromStdString(kEntities)));
        // Create buttons are indexed in `F11Kind` order, and with data loaded all four are
        // enabled.
        QCOMPARE(m_view->createButton(0)->text(), QStringLiteral("产品上市审查"));
        QCOMPARE(m_view->createButton(1)->text(), QStringLiteral("消费者实践审查"));
        QCOMPARE(m_view->createButton(2)->text(), QStringLiteral("营销内容审查"));
        QCOMPARE(m_view->createButton(3)->text(), QStringLiteral("产品事件"));
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(m_view->createButton(kind)->isEnabled());
    }

    void readOnlyOffersHistoryAlone()
    {
        answerAll();
        // With read but no write, every create button is disabled and reassessment is not offered,
        // but history still opens from a row.
        show(true, false);
        QVERIFY(registertest::loadEnded(*m_view));
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        QVERIFY(!m_view->rowDelegate()->reassessOffered());
        QCOMPARE(registertest::listedTexts(*m_view),
                 registertest::utf8List({"上市 L1", "实践 P1", "营销 M1", "事件 I1"}));
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        m_view->historySheet()->reject();
        saveScreenshot(m_view.get(), QStringLiteral("product-consumer-read-only"));
    }

    // No launch review: the panel once loaded, and only the launch review can be created.
    void anEmptyRegisterOffersTheLaunchReviewAlone()
    {
        // All four register lists come back empty, while the entity list is still answered.
        answerAll(pc::json::array());
        answer(kPractices, pc::json::array());
        answer(kMarketing, pc::json::array());
        answer(kIncidents, pc::json::array());
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        QTRY_VERIFY(m_view->emptyPlaceholder()->isVisible());
        QCOMPARE(m_view->emptyPlaceholder()->titleLabel()->text(), QStringLiteral("尚无 F11 受控台账"));
        // Only the launch create stays enabled; the other three kinds stay disabled while there is
        // no launch review to select.
        QVERIFY(m_view->createButton(0)->isEnabled());
        for (std::size_t kind = 1; kind < 4; ++kind)
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("product-consumer-empty"));
    }

    // One flag alone alarms its row only; the review marker does not; an alarmed row still
    // opens its editor.
    void rowsWithAnAlarmStayUsable()
    {
        // Five rows in list order: L1 and L2, then P1, M1 and I1. Only L2's clearance flag and
        // I1's recall flag set the alarm; P1's review marker does not.
        answerAll(pc::json::array({pc::launch("L1", {{"status", "review_required"}, {"version", 3}}),
                                   pc::launch("L2", {{"legal_clearance_granted", true}})}));
        answer(kPractices, pc::json::array({pc::practice(
                               "P1", {{"review_required", true}, {"status", "information_insufficient"}})}));
        answer(kIncidents, pc::json::array({pc::incident("I1", {{"recall_or_refund_executed", true}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const RegisterRowListModel *model = m_view->listModel();
        QCOMPARE(model->rowCount(), 5);
        // One expected alarm per row, in the order listed above.
        const bool alarms[] = {false, true, false, false, true};
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row).data(RegisterRowListModel::AlarmRole).toBool(), alarms[row]);
        QCOMPARE(model->index(0).data(RegisterRowListModel::VersionRole).toString(),
                 QStringLiteral("v3 · 仅人工复核"));
        QCOMPARE(model->index(0).data(RegisterRowListModel::StatusRole).toString(),
                 QStringLiteral("待人工复核"));
        // L2 has no mapped status, so its code is shown unchanged.
        QCOMPARE(model->index(1).data(RegisterRowListModel::StatusRole).toString(),
                 QStringLiteral("inventory_only"));
        QCOMPARE(model->index(2).data(RegisterRowListModel::StatusRole).toString(),
                 QStringLiteral("信息不足"));
        QCOMPARE(model->index(0).data(RegisterRowListModel::FactsRole).toString(),
                 QStringLiteral("PLR-L1 · software_hardware · pre_launch"));
        saveScreenshot(m_view.get(), QStringLiteral("product-consumer-alarms"));
        // Row 4 is the incident, the fifth listed row. Its editor opens in reassessment mode
        // despite the alarm.
        RegisterEditorSheet *sheet = openEditor(F11Kind::Incident, 4);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("复评产品事件编号"));
        sheet->reject();
    }

    // A 500 at the marketing list: the lists before it new, the failing one and those after it
    // as they were, no entity request, the red line and no spinner.
    void aFailingListKeepsTheLaterListsAndAsksNoEntities()
    {
        // The first load fills every list; the later answers are then changed so the second load
        // can be told apart from the first.
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        answer(kLaunches, pc::json::array({pc::launch("L2")}));
        answer(kPractices, pc::json::array({pc::practice("P2")}));
        answer(kMarketing, {{"detail", "boom"}}, 500);
        answer(kIncidents, pc::json::array({pc::incident("I2")}));
        const std::size_t entities = requestsTo(kEntities);
        const std::size_t incidents = requestsTo(kIncidents);
        // Lists load in order and stop at the failing marketing list. Launches and practices show
        // the new records, marketing and incidents keep the first load's records, and neither
        // incidents nor entities are requested again.
        m_view->model()->load();
        QVERIFY(registertest::loadEnded(*m_view));
        QCOMPARE(registertest::listedTexts(*m_view),
                 registertest::utf8List({"上市 L2", "实践 P2", "营销 M1", "事件 I1"}));
        QVERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->errorLine()->text().isEmpty());
        QVERIFY(!m_view->spinner()->isVisible());
        QCOMPARE(requestsTo(kIncidents), incidents);
        QCOMPARE(requestsTo(kEntities), entities);
        saveScreenshot(m_view.get(), QStringLiteral("product-consumer-failed-load"));
    }

    void aFailingEntityListIsSilent()
    {
        // Only the entity list fails. No error line appears, no entity link is held, and the
        // entity picker has only its empty row.
        answerAll();
        answer(kEntities, {{"detail", "boom"}}, 500);
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        QVERIFY(!m_view->errorLine()->isVisible());
        QCOMPARE(m_view->model()->linkCount("entities"), 0u);
        RegisterEditorSheet *sheet = openEditor(F11Kind::Launch);
        QVERIFY(sheet != nullptr);
        QCOMPARE(registertest::picker(sheet, "responsibleEntityID")->count(), 1);
    }

    // Each kind's editor in both modes: title, button, size, the rows shown, the pickers' first
    // rows and defaults; a reassessment filled from its record, an off-list code kept.
    void eachEditorInBothModes()
    {
        // A launch with an off-list product category and the listed entity "e1", so the
        // reassessment shows one kept unknown code and one matched link.
        answerAll(pc::json::array({pc::launch("L1", {{"regulated_sector_categories", {"food", "toys"}},
                                                     {"product_category", "retired_code"},
                                                     {"responsible_entity_id", "e1"}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        struct Case
        {
            F11Kind kind;
            int row;
            const char *create;
            const char *reassess;
            std::vector<std::pair<std::string, const char *>> pickers;
            const char *name;
        };
        // Each case gives the row it reassesses (launch 0 to incident 3, as listed), the two
        // titles, each picker's expected default text, and a name for the screenshots.
        const Case cases[] = {
            {F11Kind::Launch,
             0,
             "登记上市审查编号",
             "复评上市审查编号",
             {{"responsibleEntityID", "无"},
              {"productCategory", "general_consumer"},
              {"channelCategory", "unassessed"},
              {"launchStage", "unassessed"}},
             "launch"},
            {F11Kind::Practice,
             1,
             "登记实践审查编号",
             "复评实践审查编号",
             {{"productLaunchReviewID", "请选择"},
              {"practiceType", "consumer_contract"},
              {"audience", "unassessed"},
              {"priceDisclosure", "unassessed"}},
             "practice"},
            {F11Kind::Marketing,
             2,
             "登记活动审查编号",
             "复评活动审查编号",
             {{"productLaunchReviewID", "请选择"},
              {"marketingChannel", "website"},
              {"claimCategory", "other"},
              {"promotionMechanism", "none"}},
             "marketing"},
            {F11Kind::Incident,
             3,
             "登记产品事件编号",
             "复评产品事件编号",
             {{"productLaunchReviewID", "请选择"},
              {"relatedMarketingReviewID", "无"},
              {"incidentType", "other"},
              {"responseCategory", "monitor"}},
             "incident"},
        };
        for (const Case &c : cases) {
            RegisterEditorSheet *sheet = openEditor(c.kind);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QString::fromUtf8(c.create));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("创建"));
            // A create shows the reference and title and hides the reason; the reassessment below
            // shows the opposite.
            QVERIFY(sheet->form()->isFieldShown("reference"));
            QVERIFY(sheet->form()->isFieldShown("title"));
            QVERIFY(!sheet->form()->isFieldShown("reason"));
            QVERIFY(sheet->minimumWidth() >= 780 && sheet->minimumHeight() >= 850);
            for (const auto &[key, text] : c.pickers)
                QCOMPARE(registertest::picker(sheet, key)->currentText(), QString::fromUtf8(text));
            // Practice and marketing use the same `audience` key with different labels, which is
            // why the label is read from the layout.
            if (c.kind == F11Kind::Practice || c.kind == F11Kind::Marketing) {
                QCOMPARE(labelOf(sheet, "audience"), c.kind == F11Kind::Practice
                                                         ? QStringLiteral("消费者受众类别")
                                                         : QStringLiteral("受众类别"));
                // Item 0 is the placeholder row and item 1 the listed launch, shown as its link
                // label.
                QCOMPARE(registertest::picker(sheet, "productLaunchReviewID")->itemText(1),
                         QStringLiteral("PLR-L1 · 上市 L1"));
            }
            saveScreenshot(
                sheet, QStringLiteral("product-consumer-editor-create-%1").arg(QString::fromUtf8(c.name)));
            sheet->close();
            // Waiting for the sheet to go keeps the next open from finding the old one.
            QTRY_VERIFY(m_view->editorSheet() == nullptr);

            sheet = openEditor(c.kind, c.row);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QString::fromUtf8(c.reassess));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("登记并复评"));
            QVERIFY(!sheet->form()->isFieldShown("reference"));
            QVERIFY(!sheet->form()->isFieldShown("title"));
            QVERIFY(sheet->form()->isFieldShown("reason"));
            // The reason starts empty even though the rest is filled from the record, so each
            // reassessment must state a new one. The jurisdiction is filled as "DE".
            QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input("reason"))->toPlainText(),
                     QString());
            QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("jurisdiction"))->text(),
                     QStringLiteral("DE"));
            if (c.kind == F11Kind::Launch) {
                QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("regulatedCategories"))->text(),
                         QStringLiteral("food,toys"));
                // "retired_code" is not among the picker's items, so nothing is selected (index
                // -1) while the form state keeps the code.
                QCOMPARE(registertest::picker(sheet, "productCategory")->currentIndex(), -1);
                QCOMPARE(sheet->flow().state().text("productCategory"), std::string("retired_code"));
                QCOMPARE(registertest::picker(sheet, "responsibleEntityID")->currentText(),
                         QStringLiteral("E-e1 · 实体 e1"));
            } else {
                QCOMPARE(registertest::picker(sheet, "productLaunchReviewID")->currentText(),
                         QStringLiteral("PLR-L1 · 上市 L1"));
            }
            saveScreenshot(
                sheet, QStringLiteral("product-consumer-editor-reassess-%1").arg(QString::fromUtf8(c.name)));
            sheet->close();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);
        }
    }

    // A failing check before the busy flag leaves it alone; a kind check after it turns the
    // button on again with every entry kept; nothing is sent either way.
    void refusedChecksSendNothing()
    {
        // First a launch whose title trips the guard, a step before the busy flag, so the flow
        // never enters submitting.
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const std::size_t sent = m_store->service().requestCount();
        RegisterEditorSheet *sheet = openEditor(F11Kind::Launch);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet,
                           {{"reference", "plr-9"}, {"title", "Token economy"}, {"jurisdiction", "de"}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("检测到产品/消费者原文、PII、HTTP URL 或凭据。"));
        QVERIFY(!sheet->flow().isSubmitting());
        registertest::scrollToError(sheet);
        saveScreenshot(sheet, QStringLiteral("product-consumer-editor-refused-check"));
        sheet->close();
        QTRY_VERIFY(m_view->editorSheet() == nullptr);

        // Then a practice with no launch selected fails its kind check after the busy flag. The
        // confirm button is enabled again and the typed digest is kept.
        sheet = openEditor(F11Kind::Practice);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", "cpr-9"},
                                   {"title", "自动续费"},
                                   {"jurisdiction", "de"},
                                   {"termsSHA", pc::kDigest}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(),
                 QStringLiteral("请选择当前项目真实上市审查并填写条款 SHA-256。"));
        QVERIFY(!sheet->flow().isSubmitting());
        QVERIFY(sheet->confirmButton()->isEnabled());
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("termsSHA"))->text(),
                 QString::fromStdString(pc::kDigest));
        registertest::scrollToError(sheet);
        saveScreenshot(sheet, QStringLiteral("product-consumer-editor-refused-kind-check"));
        QTest::qWait(50);
        // Neither refusal sent a request.
        QCOMPARE(m_store->service().requestCount(), sent);
    }

    // The write, the five list reads, then the sheet closes.
    void aSaveReloadsEveryListBeforeTheSheetCloses()
    {
        answerAll();
        // The incident create is answered with 201 and a new incident record.
        m_store->service().on("POST", kIncidents, ScriptedResponse::json(pc::incident("I9"), 201));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        RegisterEditorSheet *sheet = openEditor(F11Kind::Incident);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", "pic-9"},
                                   {"title", "过热"},
                                   {"jurisdiction", "de"},
                                   {"incidentSHA", pc::kDigest},
                                   {"marketCodes", "us, de, US"}});
        // Picker item 1 is the listed launch L1, since item 0 is the placeholder.
        pick(registertest::picker(sheet, "productLaunchReviewID"), 1);
        const std::size_t from = m_store->service().requestCount();
        QStringList atClose;
        // The log is captured when the sheet finishes. The six entries it must hold by then prove
        // that the reloads finish before the sheet closes.
        connect(sheet, &QDialog::finished, this, [&] { atClose = requestLog(from); });
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(atClose.size(), 6);
        // The POST comes first, then the four register lists in order, then the entities.
        QCOMPARE(atClose[0], QStringLiteral("POST ") + QString::fromStdString(kIncidents));
        for (int index = 0; index < 4; ++index)
            QVERIFY(atClose[index + 1].startsWith(QStringLiteral("GET ") +
                                                  QString::fromStdString(kLists[index])));
        QVERIFY(atClose[5].startsWith(QStringLiteral("GET ") + QString::fromStdString(kEntities)));
        // The body at `from` is the POST. It shows the selected launch id, the market codes
        // upper-cased with duplicates dropped and sorted, and the jurisdiction upper-cased.
        const pc::json body = m_store->service().requests()[from].json();
        QCOMPARE(body.at("product_launch_review_id"), pc::json("L1"));
        QCOMPARE(body.at("affected_market_codes"), pc::json({"DE", "US"}));
        QCOMPARE(body.at("jurisdiction_code"), pc::json("DE"));
    }

    void aRefusedWriteKeepsTheSheetItsInputsAndTheMessage()
    {
        answerAll();
        // The launch create is refused with 422, so the sheet must stay open with its inputs and
        // show the message.
        m_store->service().on("POST", kLaunches,
                              ScriptedResponse::json({{"detail", "关联无效"}, {"code", "invalid"}}, 422));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        RegisterEditorSheet *sheet = openEditor(F11Kind::Launch);
        QVERIFY(sheet != nullptr);
        registertest::fill(
            sheet,
            {{"reference", "plr-9"}, {"title", "水壶"}, {"jurisdiction", "de"}, {"productSHA", pc::kDigest}});
        // After the refusal the launch list must not be read again.
        const std::size_t lists = requestsTo(kLaunches);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(!sheet->errorLine()->text().isEmpty());
        QVERIFY(m_view->editorSheet() == sheet);
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("title"))->text(), QStringLiteral("水壶"));
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("productSHA"))->text(),
                 QString::fromStdString(pc::kDigest));
        QTest::qWait(50);
        QCOMPARE(requestsTo(kLaunches), lists);
        registertest::scrollToError(sheet);
        saveScreenshot(sheet, QStringLiteral("product-consumer-editor-refused-write"));
    }

    void historyShowsTheEntriesAsReturned()
    {
        answerAll(pc::json::array({pc::launch("L1", {{"title", "T"}})}));
        // Two revisions with the same resource and digest. One has two change types and a reason;
        // the other has no change types and no reason.
        const pc::json entry = {{"resource_type", "product_launch_review"},
                                {"resource_id", "L1"},
                                {"snapshot_sha256", pc::kDigest},
                                {"created_at", "2025-05-02T09:30:00Z"}};
        answer(kRoot + "product-launch-reviews/L1/revisions",
               pc::json::array(
                   {pc::withKeys(entry, {{"version", 2}, {"change_types", {"a", "b"}}, {"reason", "r"}}),
                    pc::withKeys(entry, {{"version", 1}, {"change_types", pc::json::array()}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const std::size_t from = m_store->service().requestCount();
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("T · 上市审查历史"));
        // Each entry gives three labels: "v<version> · " with the change types joined by "、", the
        // reason or a placeholder when there is none, and the digest. Two entries make six labels.
        QTRY_COMPARE(sheet->rowLabels().size(), 6);
        // Opening history sends exactly one request, the first 200-row page of the record's
        // revisions under the root path.
        QCOMPARE(requestLog(from),
                 QStringList{QStringLiteral("GET ") + QString::fromStdString(kRoot) +
                             QStringLiteral("product-launch-reviews/L1/revisions?limit=200&offset=0")});
        QStringList texts;
        for (QLabel *label : sheet->rowLabels())
            texts << label->text();
        QCOMPARE(texts, registertest::utf8List({"v2 · a、b", "r", pc::kDigest.c_str(), "v1 · ", "未登记原因",
                                                pc::kDigest.c_str()}));
        QVERIFY(!sheet->errorLine()->isVisible());
        // Rows added to a shown sheet show on a queued call: the picture waits for it.
        QTRY_VERIFY(sheet->rowLabels().constLast()->isVisible());
        saveScreenshot(sheet, QStringLiteral("product-consumer-history"));
    }

    void aFailedHistoryShowsTheNoticeAndTheRedLine()
    {
        // The incident's revisions fail with 500. The sheet still opens with its kind's title,
        // shows the error line and no rows, and keeps the notice about which fields are shown
        // visible.
        answerAll();
        answer(kRoot + "product-incident-cases/I1/revisions", {{"detail", "boom"}}, 500);
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        registertest::clickRowButton(*m_view, 3, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("事件 I1 · 产品事件历史"));
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QVERIFY(sheet->rowLabels().isEmpty());
        const QString notice = QStringLiteral(
            "只显示资源类型、版本、变更类型、原因、时间与 snapshot_sha256；客户端不读取 snapshot 正文。");
        bool noticeShown = false;
        // Any visible label with the exact notice text counts; the notice's position among the
        // labels is not fixed.
        for (QLabel *label : sheet->findChildren<QLabel *>())
            noticeShown = noticeShown || (label->text() == notice && label->isVisible());
        QVERIFY(noticeShown);
        saveScreenshot(sheet, QStringLiteral("product-consumer-history-failed"));
    }
};

// Registers the fixture with the screen test runner; the moc include that follows is needed
// because the class declares `Q_OBJECT` in this source file.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalProductConsumerViewTest)
#include "EnterpriseGlobalProductConsumerViewTest.moc"
