/*
 * Drives the F15 screen through a scripted HTTP service that answers the four register lists and
 * the entity, transaction and investigation lookups of project proj-1. Each test scripts its
 * answers, builds the view with read and write permissions and the actions over the store's model,
 * shows it, and waits for the load to end before acting. The tests cover what the screen requests
 * and shows for each permission, an empty register, the row roles, a partial load failure, both
 * editor modes with their checks, saving and its reload, service errors, and the history sheet.
 * Checks read request counts and bodies from the service.
 */
#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitView.h"
#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitActions.h"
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
#include "tests/app/globallegal/DisputeTestRecords.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace f15fixtures = calderwick::disputetest;
using f15fixtures::json;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

// Shows the F15 view for one project over the signed-in store; each test scripts the service
// before calling show().
class EnterpriseGlobalDisputeCrisisExitViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // The list and lookup paths all sit under the project, while revision paths are built in the
    // tests without the project segment.
    static inline const std::string kProjectPath = stand_in::kAPI + "/company/global-legal/projects/proj-1/";
    static inline const std::string kDisputes = kProjectPath + "cross-border-dispute-cases";
    static inline const std::string kCrises = kProjectPath + "regulatory-crisis-incidents";
    static inline const std::string kRecoveries = kProjectPath + "enforcement-recovery-plans";
    static inline const std::string kExits = kProjectPath + "exit-wind-down-plans";
    static inline const std::string kEntities = kProjectPath + "entities";
    static inline const std::string kTransactions = kProjectPath + "investment-transactions";
    static inline const std::string kInvestigations = kProjectPath + "internal-investigation-cases";

    // A fixture entity with its ID and entity reference replaced, for example ENT-en-1.
    static json entity(const std::string &id)
    {
        json record = brannoway::testing::globallegalfixtures::kEntity;
        record["id"] = id;
        record["entity_reference"] = "ENT-" + id;
        return record;
    }

    // Every test runs signed in; a failed sign-in fails the test.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Destroys the view after each test so the next one starts with no sheets open.
    void cleanupScreen() override { m_view.reset(); }

    void answer(const std::string &path, const json &records)
    {
        // A later answer for the same path replaces the earlier one, which the failing-load test
        // relies on.
        m_store->service().on("GET", path, ScriptedResponse::json(records));
    }

    /// One record of each kind, one entity, no transactions or investigations.
    void answerAll(const json &disputes = json::array({f15fixtures::dispute("d1")}))
    {
        answer(kDisputes, disputes);
        answer(kCrises, json::array({f15fixtures::crisis("c1")}));
        answer(kRecoveries, json::array({f15fixtures::recovery("r1")}));
        answer(kExits, json::array({f15fixtures::exitPlan("e1")}));
        answer(kEntities, json::array({entity("en-1")}));
        answer(kTransactions, json::array());
        answer(kInvestigations, json::array());
    }

    void show(bool canRead, bool canWrite)
    {
        // Creating the view starts the load only as the permissions allow; show() waits until the
        // view is active.
        m_view = std::make_unique<EnterpriseGlobalDisputeCrisisExitView>(
            "proj-1", canRead, canWrite, enterpriseGlobalDisputeCrisisExitActions(*m_store->model()));
        m_view->resize(860, 640);
        QVERIFY(showActive(m_view.get()));
    }

    // True once the view's current load has ended, as reported by registertest::loadEnded.
    bool loaded() const { return registertest::loadEnded(*m_view); }

    // The texts of every listed row under the given role, in list order.
    QStringList listed(int role = Qt::DisplayRole) const { return registertest::listedTexts(*m_view, role); }

    void clickRowButton(int row, RegisterRowDelegate::Button button)
    {
        registertest::clickRowButton(*m_view, row, button);
    }

    // Counts only GET requests to the exact path.
    std::size_t requestsTo(const std::string &path) const
    {
        return m_store->service().requestCount("GET", path);
    }

    RegisterEditorSheet *openEditor(std::size_t kind, const RegisterRow *record)
    {
        return registertest::openEditor(*m_view, kind, record);
    }

    std::unique_ptr<EnterpriseGlobalDisputeCrisisExitView> m_view;

private slots:
    // Without read permission the view shows only the lock and its notice, builds no list or
    // create buttons, and requests nothing.
    void withoutReadPermissionShowsTheLockAlone()
    {
        answerAll();
        show(false, true);
        QVERIFY(m_view->lockPlaceholder() != nullptr);
        QCOMPARE(m_view->lockPlaceholder()->titleLabel()->text(), QStringLiteral("无 F15 读取权限"));
        QCOMPARE(m_view->lockPlaceholder()->descriptionLabel()->text(),
                 QStringLiteral("企业子账号不会请求争议、危机、执行或退出接口。"));
        QVERIFY(m_view->notice()->isVisible());
        QVERIFY(m_view->listView() == nullptr);
        QVERIFY(m_view->createButton(0) == nullptr);
        // Gives any queued request time to go out before the counts are taken.
        QTest::qWait(50);
        for (const std::string &path :
             {kDisputes, kCrises, kRecoveries, kExits, kEntities, kTransactions, kInvestigations})
            QCOMPARE(requestsTo(path), 0u);
        saveScreenshot(m_view.get(), QStringLiteral("disputes-no-read"));
    }

    // Read-only: every create button is disabled and reassess is shown but disabled, yet history
    // still fetches the dispute's revisions.
    void readOnlyDisablesEveryWriteButHistoryOpens()
    {
        answerAll();
        m_store->service().on(
            "GET", stand_in::kAPI + "/company/global-legal/cross-border-dispute-cases/d1/revisions",
            ScriptedResponse::json(json::array()));
        show(true, false);
        QVERIFY(loaded());
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        QVERIFY(m_view->rowDelegate()->reassessOffered());
        QVERIFY(!m_view->rowDelegate()->reassessEnabled());
        // One row per kind, listed in kind order and labelled by the record title.
        QCOMPARE(listed(), QStringList({QStringLiteral("争议 d1"), QStringLiteral("危机 c1"),
                                        QStringLiteral("追偿 r1"), QStringLiteral("退出 e1")}));
        saveScreenshot(m_view.get(), QStringLiteral("disputes-read-only"));
        // Clicking the disabled reassess button opens no editor, even after a wait.
        clickRowButton(0, RegisterRowDelegate::Button::Reassess);
        QTest::qWait(50);
        QVERIFY(m_view->editorSheet() == nullptr);
        clickRowButton(0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        // Opening history requests the revisions exactly once.
        QTRY_COMPARE(
            m_store->service().requestCount(
                "GET", stand_in::kAPI + "/company/global-legal/cross-border-dispute-cases/d1/revisions"),
            1u);
    }

    // With every register empty the empty panel shows, while the lookups still load.
    void anEmptyRegisterShowsItsPanelThoughThePickerListsHoldRecords()
    {
        answer(kDisputes, json::array());
        answer(kCrises, json::array());
        answer(kRecoveries, json::array());
        answer(kExits, json::array());
        answer(kEntities, json::array({entity("en-1")}));
        answer(kTransactions, json::array());
        answer(kInvestigations, json::array());
        show(true, true);
        QVERIFY(loaded());
        QTRY_VERIFY(m_view->emptyPlaceholder()->isVisible());
        QCOMPARE(m_view->emptyPlaceholder()->titleLabel()->text(), QStringLiteral("尚无 F15 受控台账"));
        // The entity lookup holds its one record although no register has rows.
        QCOMPARE(m_view->model()->links("entities").size(), 1u);
        QVERIFY(!m_view->spinner()->isVisible());
        saveScreenshot(m_view.get(), QStringLiteral("disputes-empty"));
    }

    // The version role shows the status as received with the version, the status role is empty,
    // and only the second dispute, with settlement_executed, is alarmed.
    void rowsShowTheStatusAsReceivedAndTheAlarmOnTheirOwnRow()
    {
        answerAll(
            json::array({f15fixtures::dispute("d1"),
                         f15fixtures::dispute("d2", {{"settlement_executed", true}, {"version", 12}})}));
        show(true, true);
        QVERIFY(loaded());
        QCOMPARE(listed(RegisterRowListModel::VersionRole).mid(0, 2),
                 QStringList({QStringLiteral("pending · v3"), QStringLiteral("pending · v12")}));
        QVERIFY(listed(RegisterRowListModel::StatusRole).join(QString()).isEmpty());
        const QString no = QStringLiteral("false");
        // Five rows: two disputes, then one crisis, one recovery and one exit.
        QCOMPARE(listed(RegisterRowListModel::AlarmRole),
                 QStringList({no, QStringLiteral("true"), no, no, no}));
        QVERIFY(m_view->createButton(2)->isEnabled());
        clickRowButton(1, RegisterRowDelegate::Button::Reassess); // the alarmed row's buttons still work
        QTRY_VERIFY(m_view->editorSheet() != nullptr);
        m_view->editorSheet()->reject();
        saveScreenshot(m_view.get(), QStringLiteral("disputes-alarm"));
    }

    // A reload whose recovery list fails shows the newly answered disputes and crises, keeps the
    // old recovery and exit rows, shows the error and stops the spinner.
    void aFailingRecoveryListKeepsTheLaterListsAndStopsTheLoad()
    {
        answerAll();
        show(true, true);
        QVERIFY(loaded());
        answer(kDisputes, json::array({f15fixtures::dispute("d2")}));
        answer(kCrises, json::array({f15fixtures::crisis("c2")}));
        m_store->service().on("GET", kRecoveries, ScriptedResponse::json({{"detail", "boom"}}, 500));
        answer(kExits, json::array({f15fixtures::exitPlan("e2")}));
        // Counted before the reload; the stopped load makes no entity request and the entity
        // lookup keeps its earlier record.
        const std::size_t entityRequests = requestsTo(kEntities);
        // The answers above replace the first ones for the next load only.
        m_view->model()->load();
        QVERIFY(loaded());
        QCOMPARE(listed(), QStringList({QStringLiteral("争议 d2"), QStringLiteral("危机 c2"),
                                        QStringLiteral("追偿 r1"), QStringLiteral("退出 e1")}));
        QVERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->errorLine()->text().isEmpty());
        QVERIFY(!m_view->spinner()->isVisible());
        QCOMPARE(requestsTo(kEntities), entityRequests);
        QCOMPARE(m_view->model()->links("entities").size(), 1u);
        saveScreenshot(m_view.get(), QStringLiteral("disputes-failed-load"));
        // The next load clears the error line as it starts and, with the recovery path still
        // failing, ends again.
        m_view->model()->load();
        QVERIFY(!m_view->errorLine()->isVisible()); // cleared as the next load starts
        QVERIFY(loaded());
    }

    // Opens each kind's editor in create mode and then in reassess mode on its first row.
    void eachEditorInBothModes()
    {
        answerAll();
        show(true, true);
        QVERIFY(loaded());
        const QStringList names = {QStringLiteral("dispute"), QStringLiteral("crisis"),
                                   QStringLiteral("recovery"), QStringLiteral("exit")};
        for (std::size_t kind = 0; kind < 4; ++kind) {
            RegisterEditorSheet *sheet = openEditor(kind, nullptr);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QStringLiteral("登记 F15 受控台账"));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("保存"));
            QCOMPARE(sheet->minimumSize(), QSize(720, 680));
            QVERIFY(sheet->form()->isFieldShown("reference"));
            // Create mode shows the reference and hides the reason.
            QVERIFY(!sheet->form()->isFieldShown("reason"));
            saveScreenshot(sheet,
                           QStringLiteral("disputes-editor-create-%1").arg(names.at(static_cast<int>(kind))));
            sheet->reject();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);

            const RegisterRow record = m_view->model()->rows(kind).front();
            sheet = openEditor(kind, &record);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QStringLiteral("F15 重大变化复评"));
            // Reassess mode hides reference and title and shows the reason, but the flow state
            // still holds the record's title.
            QVERIFY(!sheet->form()->isFieldShown("reference"));
            QVERIFY(!sheet->form()->isFieldShown("title"));
            QVERIFY(sheet->form()->isFieldShown("reason"));
            QCOMPARE(sheet->flow().state().text("title"), record.title);
            // The jurisdiction input shows the record's code as HK.
            QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("jurisdiction"))->text(),
                     QStringLiteral("HK"));
            saveScreenshot(
                sheet, QStringLiteral("disputes-editor-reassess-%1").arg(names.at(static_cast<int>(kind))));
            sheet->reject();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);
        }
    }

    // A crisis whose entity is missing from the lookup keeps that ID in the state while the picker
    // selects nothing.
    void aCrisisKeepsAnUnknownEntityAndEditsSurviveHideAndShow()
    {
        answerAll();
        answer(kCrises, json::array({f15fixtures::crisis("c1", {{"entity_profile_id", "en-gone"}})}));
        show(true, true);
        QVERIFY(loaded());
        const RegisterRow record = m_view->model()->rows(1).front();
        RegisterEditorSheet *sheet = openEditor(1, &record);
        QVERIFY(sheet != nullptr);
        auto *entities = qobject_cast<QComboBox *>(sheet->form()->input("entityID"));
        // Two items: the placeholder and en-1; index -1 shows that no item is selected.
        QCOMPARE(entities->count(), 2);
        QCOMPARE(entities->itemText(0), QStringLiteral("请选择"));
        QCOMPARE(entities->currentIndex(), -1);
        QCOMPARE(sheet->flow().state().text("entityID"), std::string("en-gone"));
        auto *investigations = qobject_cast<QComboBox *>(sheet->form()->input("investigationID"));
        // The investigation lookup is empty, so the picker holds only its no-link item.
        QCOMPARE(investigations->count(), 1);
        QCOMPARE(investigations->itemText(0), QStringLiteral("不关联"));
        // The fixture crisis's privilege populates the checkbox as checked.
        QVERIFY(qobject_cast<QCheckBox *>(sheet->form()->input("privilege"))->isChecked());
        registertest::fill(sheet, {{"reason", QStringLiteral("阶段变化")}});
        // Hiding and showing the sheet keeps the typed reason and the unlisted entity ID.
        sheet->hide();
        sheet->show();
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("reason"))->text(),
                 QStringLiteral("阶段变化"));
        QCOMPARE(sheet->flow().state().text("entityID"), std::string("en-gone"));
        sheet->reject();
    }

    // A title with a guarded word stops the save before anything is sent, shows the guard message,
    // and leaves the button enabled.
    void aRefusedCheckSendsNothingAndKeepsTheButton()
    {
        answerAll();
        show(true, true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(0, nullptr);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", QStringLiteral("DSP-9")},
                                   {"title", QStringLiteral("Witnesses")},
                                   {"jurisdiction", QStringLiteral("hk")}});
        // Total requests of any method so far; it must not change after the refused click.
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("受控字段或 HTTPS 来源不符合约束。"));
        QVERIFY(sheet->confirmButton()->isEnabled());
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
        saveScreenshot(sheet, QStringLiteral("disputes-editor-refused-check"));
        sheet->reject();
    }

    // A successful create reloads every list while the sheet is still open and busy, then closes
    // the sheet.
    void aSaveReloadsEveryListBeforeTheSheetCloses()
    {
        answerAll();
        // The POST answers 201 with a new dispute record.
        m_store->service().on("POST", kDisputes, ScriptedResponse::json(f15fixtures::dispute("d9"), 201));
        show(true, true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(0, nullptr);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", QStringLiteral("dsp-9")},
                                   {"title", QStringLiteral("分销仲裁")},
                                   {"jurisdiction", QStringLiteral(" hk ")},
                                   {"counterpartySHA", QString::fromStdString(f15fixtures::kDigest)},
                                   {"evidenceIndexSHA", QString::fromStdString(f15fixtures::kOtherDigest)}});
        // The save's reload is expected to request the investigations once more before the sheet
        // is destroyed.
        const std::size_t investigationsBefore = requestsTo(kInvestigations);
        std::size_t investigationsAtClose = 0;
        bool busyUntilClosed = true;
        // Becomes null once the sheet is destroyed, which is how the test waits for the close.
        QPointer<RegisterEditorSheet> watched(sheet);
        connect(sheet, &QObject::destroyed, this,
                [&] { investigationsAtClose = requestsTo(kInvestigations); });
        // While the sheet exists and the model is loading, the confirm button must be disabled at
        // every change.
        connect(m_view->model(), &RegisterScreenModel::changed, this, [&] {
            if (watched && m_view->model()->isLoading())
                busyUntilClosed = busyUntilClosed && !watched->confirmButton()->isEnabled();
        });
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        QCOMPARE(investigationsAtClose, investigationsBefore + 1);
        QVERIFY(busyUntilClosed);
        bool found = false;
        // Checks each POST body: the trimmed upper-case reference and jurisdiction, and no
        // contract_id, since the create form has none.
        for (const auto &request : m_store->service().requests()) {
            if (request.method != "POST")
                continue;
            found = true;
            QCOMPARE(request.json().at("case_reference"), "DSP-9");
            QCOMPARE(request.json().at("jurisdiction_code"), "HK");
            QVERIFY(!request.json().contains("contract_id"));
        }
        QVERIFY(found);
    }

    // A 422 answer keeps the sheet open with its inputs, shows the error and re-enables the
    // button; saving again reruns every check.
    void aServiceErrorKeepsTheSheetAndSavingAgainRunsEveryCheck()
    {
        answerAll();
        m_store->service().on(
            "POST", kDisputes,
            ScriptedResponse::json({{"detail", "reference taken"}, {"code", "conflict"}}, 422));
        show(true, true);
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openEditor(0, nullptr);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", QStringLiteral("dsp-9")},
                                   {"title", QStringLiteral("分销仲裁")},
                                   {"jurisdiction", QStringLiteral("HK")},
                                   {"counterpartySHA", QString::fromStdString(f15fixtures::kDigest)},
                                   {"evidenceIndexSHA", QString::fromStdString(f15fixtures::kOtherDigest)}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(m_view->editorSheet() == sheet);
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("reference"))->text(),
                 QStringLiteral("dsp-9"));
        saveScreenshot(sheet, QStringLiteral("disputes-editor-service-error"));
        // Replacing the digest with a blank passes the earlier checks and stops at the dispute's
        // own check, so no second POST is expected.
        qobject_cast<QLineEdit *>(sheet->form()->input("counterpartySHA"))->clear();
        typeText(sheet->form()->input("counterpartySHA"), QStringLiteral(" "));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("请补齐争议主体与证据索引摘要。"));
        sheet->reject();
    }

    // The history of crisis c1 lists two revisions of four labels each; the exit's failing
    // revisions show only the error line.
    void historyShowsItsFourLinesAndAFailure()
    {
        answerAll();
        const std::string crisisRevisions =
            stand_in::kAPI + "/company/global-legal/regulatory-crisis-incidents/c1/revisions";
        // The second revision has no change types and a reason; the first has change types but no
        // reason.
        m_store->service().on(
            "GET", crisisRevisions,
            ScriptedResponse::json(json::array({{{"resource_type", "crisis"},
                                                 {"resource_id", "c1"},
                                                 {"version", 2},
                                                 {"change_types", {"a", "b"}},
                                                 {"snapshot_sha256", f15fixtures::kDigest},
                                                 {"created_at", "2024-05-02T09:30:00Z"}},
                                                {{"resource_type", "crisis"},
                                                 {"resource_id", "c1"},
                                                 {"version", 1},
                                                 {"change_types", json::array()},
                                                 {"reason", "首次登记"},
                                                 {"snapshot_sha256", f15fixtures::kOtherDigest},
                                                 {"created_at", "2024-05-01T09:30:00Z"}}})));
        m_store->service().on("GET",
                              stand_in::kAPI + "/company/global-legal/exit-wind-down-plans/e1/revisions",
                              ScriptedResponse::json({{"detail", "boom"}}, 500));
        show(true, true);
        QVERIFY(loaded());
        clickRowButton(1, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("危机 c1 · 危机历史"));
        QCOMPARE(sheet->minimumSize(), QSize(620, 420));
        // Eight labels, four per revision: version with change types, reason, digest, and time as
        // received.
        QTRY_COMPARE(sheet->rowLabels().size(), 8);
        QStringList texts;
        for (QLabel *label : sheet->rowLabels())
            texts << label->text();
        const QString digest = QString::fromStdString("SHA-256 · " + f15fixtures::kDigest);
        const QString other = QString::fromStdString("SHA-256 · " + f15fixtures::kOtherDigest);
        // Change types are joined with ", "; a missing reason shows a fixed label, and an empty
        // type list leaves "v1 · " with nothing after it.
        QCOMPARE(texts,
                 QStringList({QStringLiteral("v2 · a, b"), QStringLiteral("无原因"), digest,
                              QStringLiteral("2024-05-02T09:30:00Z"), QStringLiteral("v1 · "),
                              QStringLiteral("首次登记"), other, QStringLiteral("2024-05-01T09:30:00Z")}));
        // The digest label can be selected with the mouse.
        QVERIFY(sheet->rowLabels().at(2)->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        saveScreenshot(sheet, QStringLiteral("disputes-history"));
        sheet->reject();
        QTRY_VERIFY(m_view->historySheet() == nullptr);

        // Row 3 is the exit, whose revisions answer 500.
        clickRowButton(3, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        sheet = m_view->historySheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("退出 e1 · 退出清算历史"));
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QVERIFY(sheet->rowLabels().isEmpty());
        saveScreenshot(sheet, QStringLiteral("disputes-history-failed"));
    }
};

CALDERWICK_SCREEN_TEST(EnterpriseGlobalDisputeCrisisExitViewTest)
#include "EnterpriseGlobalDisputeCrisisExitViewTest.moc"
