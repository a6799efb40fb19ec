/*
 * Runs the ESG and supply-chain register screen against the scripted service held by m_store and
 * checks both what it shows and which requests it sends. Each test scripts GET answers for the
 * project's four register lists and its third-party and entity lookups. It then builds the view
 * with chosen read and write permissions through show() and waits for the first load with
 * loaded(). Checks read the row model's role texts, the placeholders, the editor and history
 * sheets, and the service's recorded requests. Sign-in happens in initScreen(), and the view is
 * rebuilt in each test and dropped in cleanupScreen().
 */
#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainView.h"
#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainActions.h"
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
#include "tests/app/globallegal/ESGTestRecords.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace f13fixtures = calderwick::esgtest;
using f13fixtures::json;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

class EnterpriseGlobalESGSupplyChainViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // show() builds the view for project "proj-1", so the six list paths below share this prefix;
    // the revision paths in historyLoadedAndFailed sit outside it.
    static inline const std::string kProjectPath = stand_in::kAPI + "/company/global-legal/projects/proj-1/";
    static inline const std::string kSuppliers = kProjectPath + "supplier-due-diligence-assessments";
    static inline const std::string kEnvironmental = kProjectPath + "environmental-compliance-reviews";
    static inline const std::string kDisclosures = kProjectPath + "sustainability-disclosure-reviews";
    static inline const std::string kRemediations = kProjectPath + "supply-chain-remediation-plans";
    static inline const std::string kThirdParties = kProjectPath + "third-party-risk-assessments";
    static inline const std::string kEntities = kProjectPath + "entities";

    // Copies the shared entity fixture and overrides only the identity fields, so entity("en-1")
    // gives id "en-1" and entity_reference "ENT-en-1", with every other field as the fixture has
    // it.
    static json entity(const std::string &id)
    {
        json record = brannoway::testing::globallegalfixtures::kEntity;
        record["id"] = id;
        record["entity_reference"] = "ENT-" + id;
        return record;
    }

    // QVERIFY in this override stops the test at setup when sign-in fails, before any view exists.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    void cleanupScreen() override { m_view.reset(); }

    // Tests call this after answerAll() to change one path, and the later answer is the one the
    // view receives.
    void answer(const std::string &path, const json &records)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(records));
    }

    /// One record of each kind, one entity, no third parties.
    void answerAll(const json &suppliers = json::array({f13fixtures::supplier("s1")}))
    {
        // Only the supplier list varies per test, so rows read s1, v1, d1, P1 unless a test passes
        // more suppliers.
        answer(kSuppliers, suppliers);
        answer(kEnvironmental, json::array({f13fixtures::environmental("v1")}));
        answer(kDisclosures, json::array({f13fixtures::disclosure("d1")}));
        answer(kRemediations, json::array({f13fixtures::remediation("P1")}));
        // An empty third-party array lets that lookup succeed while adding no options.
        answer(kThirdParties, json::array());
        answer(kEntities, json::array({entity("en-1")}));
    }

    // Both flags go straight into the view's constructor along with the actions built from the
    // signed-in model; the fixed 860 by 640 size keeps saved screenshots at one size.
    void show(bool canRead, bool canWrite)
    {
        m_view = std::make_unique<EnterpriseGlobalESGSupplyChainView>(
            "proj-1", canRead, canWrite, enterpriseGlobalESGSupplyChainActions(*m_store->model()));
        m_view->resize(860, 640);
        QVERIFY(showActive(m_view.get()));
    }

    bool loaded() const { return registertest::loadEnded(*m_view); }

    // Returns one text per listed row for the given role, in list order; with DisplayRole these
    // are captions such as "尽调 s1".
    QStringList listed(int role = Qt::DisplayRole) const { return registertest::listedTexts(*m_view, role); }

    void clickRowButton(int row, RegisterRowDelegate::Button button)
    {
        registertest::clickRowButton(*m_view, row, button);
    }

    // Counts only GETs to exactly this path, so other methods and paths never add to it.
    std::size_t requestsTo(const std::string &path) const
    {
        return m_store->service().requestCount("GET", path);
    }

    // kind indexes the four registers in list order (supplier, environmental, disclosure,
    // remediation); a null record opens the create editor and a row opens the reassess editor.
    RegisterEditorSheet *openEditor(std::size_t kind, const RegisterRow *record)
    {
        return registertest::openEditor(*m_view, kind, record);
    }

    std::unique_ptr<EnterpriseGlobalESGSupplyChainView> m_view;

private slots:
    // Without read permission the lock placeholder is the only content: no create button is built
    // and none of the six paths is requested. The 50 ms wait lets any queued load fire before the
    // counts are read.
    void withoutReadPermissionShowsTheLockAlone()
    {
        answerAll();
        show(false, true);
        QVERIFY(m_view->lockPlaceholder() != nullptr);
        QCOMPARE(m_view->lockPlaceholder()->titleLabel()->text(), QStringLiteral("无 F13 读取权限"));
        QCOMPARE(m_view->lockPlaceholder()->descriptionLabel()->text(),
                 QStringLiteral("企业子账号不会请求 ESG 与供应链治理接口。"));
        QVERIFY(m_view->createButton(0) == nullptr);
        QTest::qWait(50);
        for (const std::string &path :
             {kSuppliers, kEnvironmental, kDisclosures, kRemediations, kThirdParties, kEntities})
            QCOMPARE(requestsTo(path), 0u);
        saveScreenshot(m_view.get(), QStringLiteral("esg-no-read"));
    }

    // With read but not write, each create button exists but stays disabled and the delegate
    // offers no reassess, while the four fixture rows still list in register order.
    void readOnlyOffersHistoryAlone()
    {
        answerAll();
        show(true, false);
        QVERIFY(loaded());
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        QVERIFY(!m_view->rowDelegate()->reassessOffered());
        QCOMPARE(listed(), QStringList({QStringLiteral("尽调 s1"), QStringLiteral("环境 v1"),
                                        QStringLiteral("披露 d1"), QStringLiteral("整改 P1")}));
        saveScreenshot(m_view.get(), QStringLiteral("esg-read-only"));
    }

    // A 500 on the very first list still ends the load and shows the error line, and with no row
    // loaded the empty placeholder appears; QTRY_VERIFY polls until it turns visible.
    void aFirstLoadFailingAtTheSuppliersShowsTheLineAndThePanel()
    {
        answerAll();
        m_store->service().on("GET", kSuppliers, ScriptedResponse::json({{"detail", "boom"}}, 500));
        show(true, true);
        QVERIFY(loaded());
        QVERIFY(m_view->errorLine()->isVisible());
        QTRY_VERIFY(m_view->emptyPlaceholder()->isVisible());
        QCOMPARE(m_view->emptyPlaceholder()->titleLabel()->text(), QStringLiteral("尚无 F13 受控台账"));
        saveScreenshot(m_view.get(), QStringLiteral("esg-empty-after-failure"));
    }

    // The load runs the lists in order and stops at the failing environmental one: the suppliers
    // already loaded stay, the lookups are never requested, and the spinner is hidden. Rescripting
    // and calling load() on the same model clears the error line and requests the entities exactly
    // once.
    void aFailingEnvironmentalListStopsBeforeTheLookups()
    {
        answerAll();
        m_store->service().on("GET", kEnvironmental, ScriptedResponse::json({{"detail", "boom"}}, 500));
        show(true, true);
        QVERIFY(loaded());
        QCOMPARE(listed(), QStringList({QStringLiteral("尽调 s1")}));
        QCOMPARE(requestsTo(kThirdParties), 0u);
        QCOMPARE(requestsTo(kEntities), 0u);
        QVERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->spinner()->isVisible());
        saveScreenshot(m_view.get(), QStringLiteral("esg-failed-load"));
        answer(kEnvironmental, json::array({f13fixtures::environmental("v1")}));
        m_view->model()->load();
        QVERIFY(loaded());
        QVERIFY(!m_view->errorLine()->isVisible());
        QCOMPARE(requestsTo(kEntities), 1u);
    }

    void rowsShowTheLabelsVersionAndTheAlarmOnTheirOwnRow()
    {
        answerAll(json::array({f13fixtures::supplier("s1", {{"status", "review_required"}, {"version", 7}}),
                               f13fixtures::supplier("s2", {{"legal_clearance_granted", true}}),
                               f13fixtures::supplier("s3", {{"status", "information_insufficient"}})}));
        show(true, true);
        QVERIFY(loaded());
        // mid(0, 4) covers the three suppliers and the environmental row: review_required and
        // information_insufficient get labels, while s2 and v1 show inventory_only as it stands.
        QCOMPARE(listed(RegisterRowListModel::StatusRole).mid(0, 4),
                 QStringList({QStringLiteral("待人工复核"), QStringLiteral("inventory_only"),
                              QStringLiteral("信息不足"), QStringLiteral("inventory_only")}));
        QCOMPARE(listed(RegisterRowListModel::VersionRole).front(), QStringLiteral("v7 · 仅人工复核"));
        const QString no = QStringLiteral("false");
        // There are six rows: three suppliers and one row of each other kind. Only row 1, s2 with
        // legal_clearance_granted true, carries the alarm.
        QCOMPARE(listed(RegisterRowListModel::AlarmRole),
                 QStringList({no, QStringLiteral("true"), no, no, no, no}));
        clickRowButton(1, RegisterRowDelegate::Button::Reassess); // the alarmed row's buttons still work
        QTRY_VERIFY(m_view->editorSheet() != nullptr);
        m_view->editorSheet()->reject();
        saveScreenshot(m_view.get(), QStringLiteral("esg-alarm"));
    }

    // For each kind the create editor and then the reassess editor open in turn. Each is rejected
    // and awaited gone before the next, since the view exposes a single editorSheet().
    void eachEditorInBothModes()
    {
        answerAll();
        show(true, true);
        QVERIFY(loaded());
        const QStringList names = {QStringLiteral("supplier"), QStringLiteral("environmental"),
                                   QStringLiteral("disclosure"), QStringLiteral("remediation")};
        const QStringList numbers = {QStringLiteral("尽调编号"), QStringLiteral("环境审查编号"),
                                     QStringLiteral("披露编号"), QStringLiteral("整改计划编号")};
        for (std::size_t kind = 0; kind < 4; ++kind) {
            const int index = static_cast<int>(kind);
            RegisterEditorSheet *sheet = openEditor(kind, nullptr);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QStringLiteral("登记") + numbers.at(index));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("创建"));
            QCOMPARE(sheet->minimumSize(), QSize(800, 880));
            QVERIFY(!sheet->form()->isFieldShown("reason"));
            saveScreenshot(sheet, QStringLiteral("esg-editor-create-%1").arg(names.at(index)));
            sheet->reject();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);

            // The row is copied so the pointer given to openEditor stays valid while the sheet is
            // open. Reassess hides reference and title yet keeps the title in the flow state, and
            // jurisdiction comes prefilled with DE.
            const RegisterRow record = m_view->model()->rows(kind).front();
            sheet = openEditor(kind, &record);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QStringLiteral("复评") + numbers.at(index));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("登记并复评"));
            QVERIFY(!sheet->form()->isFieldShown("reference"));
            QVERIFY(!sheet->form()->isFieldShown("title"));
            QCOMPARE(sheet->flow().state().text("title"), record.title);
            QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("jurisdiction"))->text(),
                     QStringLiteral("DE"));
            saveScreenshot(sheet, QStringLiteral("esg-editor-reassess-%1").arg(names.at(index)));
            sheet->reject();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);
        }
    }

    // Environmental v1 links entity en-gone, which the entity answer (only en-1) does not list.
    void anOffListLinkStaysAndTheFirstRowClearsIt()
    {
        answerAll();
        answer(kEnvironmental,
               json::array({f13fixtures::environmental("v1", {{"entity_profile_id", "en-gone"}})}));
        show(true, true);
        QVERIFY(loaded());
        const RegisterRow record = m_view->model()->rows(1).front();
        RegisterEditorSheet *sheet = openEditor(1, &record);
        QVERIFY(sheet != nullptr);
        auto *entities = qobject_cast<QComboBox *>(sheet->form()->input("entityID"));
        // No combo item matches en-gone, so nothing is selected, while the flow state still holds
        // the link.
        QCOMPARE(entities->currentIndex(), -1);
        QCOMPARE(sheet->flow().state().text("entityID"), std::string("en-gone"));
        registertest::fill(sheet, {{"reason", QStringLiteral("场所变化")}});
        // Hiding and reshowing the sheet must keep the reason already typed.
        sheet->hide();
        sheet->show();
        QCOMPARE(sheet->flow().state().text("reason"), std::string("场所变化"));
        // QComboBox::setCurrentIndex does not emit activated, so the test emits it to reach the
        // sheet's handler; index 0 maps to an empty entity id, which clears the link.
        entities->setCurrentIndex(0);
        emit entities->activated(0);
        QCOMPARE(sheet->flow().state().text("entityID"), std::string());
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("请选择真实实体并填写活动分类。"));
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        sheet->reject();
    }

    void aRefusedCheckSendsNothing()
    {
        answerAll();
        show(true, true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(0, nullptr);
        QVERIFY(sheet != nullptr);
        // PASSWORD as the industry category trips the content check. The error line explains the
        // refusal, confirm stays enabled, and after a 50 ms wait the total request count still
        // equals the one taken before the click.
        registertest::fill(sheet, {{"reference", QStringLiteral("sdd-9")},
                                   {"title", QStringLiteral("钴尽调")},
                                   {"jurisdiction", QStringLiteral("de")},
                                   {"industryCategory", QStringLiteral("PASSWORD")}});
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(),
                 QStringLiteral("检测到 ESG 原始内容/PII/凭据，或 HTTPS 不符合约束。"));
        QVERIFY(sheet->confirmButton()->isEnabled());
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
        saveScreenshot(sheet, QStringLiteral("esg-editor-refused-check"));
        sheet->reject();
    }

    // Remediation POSTs answer 409, then 201. The first confirm shows the error and keeps the
    // sheet with its typed reference; the second succeeds, and the sheet is destroyed only after
    // the reload has requested the entities once more.
    void aSaveReloadsEveryListBeforeTheSheetClosesAndAnErrorKeepsIt()
    {
        answerAll();
        m_store->service().onSequence(
            "POST", kRemediations,
            {ScriptedResponse::json({{"detail", "version conflict"}, {"code", "conflict"}}, 409),
             ScriptedResponse::json(f13fixtures::remediation("P2"), 201)});
        show(true, true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(3, nullptr);
        QVERIFY(sheet != nullptr);
        auto *suppliers = qobject_cast<QComboBox *>(sheet->form()->input("supplierID"));
        // Item 0 is the empty choice, so the first supplier sits at index 1, captioned with its
        // reference and title.
        QCOMPARE(suppliers->itemText(1), QStringLiteral("SDD-s1 · 尽调 s1"));
        suppliers->setCurrentIndex(1);
        emit suppliers->activated(1);
        registertest::fill(sheet, {{"reference", QStringLiteral("rem-9")},
                                   {"title", QStringLiteral("招聘费返还")},
                                   {"jurisdiction", QStringLiteral("de")},
                                   {"ownerRoleCode", QStringLiteral("procurement_lead")}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("reference"))->text(),
                 QStringLiteral("rem-9"));
        saveScreenshot(sheet, QStringLiteral("esg-editor-service-error"));

        const std::size_t entitiesBefore = requestsTo(kEntities);
        std::size_t entitiesAtClose = 0;
        QPointer<RegisterEditorSheet> watched(sheet);
        // The handler samples the entity count at the moment the sheet is destroyed. Capturing by
        // reference holds because QTRY_VERIFY below waits in this scope until that has happened.
        connect(sheet, &QObject::destroyed, this, [&] { entitiesAtClose = requestsTo(kEntities); });
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        // One more entity GET than before the second click means the reload reached the entity
        // lookup before the sheet closed.
        QCOMPARE(entitiesAtClose, entitiesBefore + 1);
        // Both POSTs, the refused one and the accepted one, carry the reference typed as rem-9 in
        // upper case and the chosen supplier s1.
        for (const auto &request : m_store->service().requests()) {
            if (request.method == "POST") {
                QCOMPARE(request.json().at("plan_reference"), "REM-9");
                QCOMPARE(request.json().at("supplier_due_diligence_assessment_id"), "s1");
            }
        }
    }

    // Revisions come from tenant-level paths keyed by record id. Supplier s1 answers one revision,
    // and remediation P1 answers 500.
    void historyLoadedAndFailed()
    {
        answerAll();
        m_store->service().on(
            "GET", stand_in::kAPI + "/company/global-legal/supplier-due-diligence-assessments/s1/revisions",
            ScriptedResponse::json(json::array({{{"resource_type", "supplier"},
                                                 {"resource_id", "s1"},
                                                 {"version", 1},
                                                 {"change_types", {"A", "B"}},
                                                 {"snapshot_sha256", f13fixtures::kDigest},
                                                 {"created_at", "2024-05-02T09:30:00Z"}}})));
        m_store->service().on(
            "GET", stand_in::kAPI + "/company/global-legal/supply-chain-remediation-plans/P1/revisions",
            ScriptedResponse::json({{"detail", "boom"}}, 500));
        show(true, true);
        QVERIFY(loaded());
        clickRowButton(0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("尽调 s1 · 供应商尽调历史"));
        QCOMPARE(sheet->minimumSize(), QSize(620, 520));
        // One revision yields three labels: the version with its change types joined by the
        // enumeration comma, a line for the absent reason, and the snapshot digest.
        QTRY_COMPARE(sheet->rowLabels().size(), 3);
        QCOMPARE(sheet->rowLabels().at(0)->text(), QStringLiteral("v1 · A、B"));
        QCOMPARE(sheet->rowLabels().at(1)->text(), QStringLiteral("未登记原因"));
        QCOMPARE(sheet->rowLabels().at(2)->text(), QString::fromStdString(f13fixtures::kDigest));
        saveScreenshot(sheet, QStringLiteral("esg-history"));
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->historySheet() == nullptr);

        // Row 3 is P1, after s1, v1 and d1; its failed history shows the error line and no rows.
        clickRowButton(3, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        sheet = m_view->historySheet();
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QVERIFY(sheet->rowLabels().isEmpty());
        saveScreenshot(sheet, QStringLiteral("esg-history-failed"));
    }
};

// Registers the class with the screen test runner; the .moc include supplies meta-object code for
// a Q_OBJECT class declared in a .cpp file.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalESGSupplyChainViewTest)
#include "EnterpriseGlobalESGSupplyChainViewTest.moc"
