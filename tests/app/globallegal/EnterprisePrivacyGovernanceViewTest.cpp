/*
 * Exercises the privacy governance lifecycle view against a scripted HTTP service that answers
 * each method and path and counts every request. Each test scripts answers, builds the view for
 * project proj-1 with or without write permission, then drives the kind buttons, the row
 * delegate's reassess button, editor sheets and the receipt button, checking the widgets, list
 * rows and request counts. A HeldAnswer counts its request at once but keeps the reply pending
 * until release(), so tests can fix the order in which concurrent loads, saves and receipts
 * finish. m_view is rebuilt by show() and dropped in cleanupScreen, while the service's counts
 * keep growing through a test.
 */
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceActions.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceLifecycleView.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/PrivacyTestRecords.h"
#include "tests/support/StandInAnswers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace calderwick;
using namespace calderwick::testsupport;
using namespace calderwick::privacytest;
namespace stand_in = brannoway::testing;
using stand_in::HeldAnswer;
using stand_in::ScriptedResponse;

namespace {

// List reads go to projects/proj-1/<kind> under this base, while writes to one record use
// kRegister + kind + "/" + id, as the PATCH paths in the tests show.
const std::string kRegister = stand_in::kAPI + "/company/global-legal/privacy-governance/";
const std::string kDPAs = kRegister + "projects/proj-1/dpa";
const std::string kDSARs = kRegister + "projects/proj-1/dsar";
const std::string kPIAs = kRegister + "projects/proj-1/pia";
// The receipt action POSTs here; it is not tied to a single record.
const std::string kReceipts = kRegister + "projects/proj-1/export-receipts";

// Expected text whenever an answer carries a legal-effect flag set to true; both the view's error
// line and the editor sheet's error line are compared against it.
const QString kBoundary = QStringLiteral("服务端返回越界法律效果，已停止操作。");

} // namespace

// Helpers sit in the protected section and each private slot is one test case, so the scripted
// service, the signed-in store and m_view are set up again for every slot.
class EnterprisePrivacyGovernanceViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Every case starts signed in; if sign-in fails, the case stops before any view is built.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Dropping the view between cases means each one starts from show() with a fresh view and
    // fresh editor state.
    void cleanupScreen() override { m_view.reset(); }

    // Registers a JSON reply for a GET; tests call it again on the same path to change what the
    // next refresh receives, as aFailedLoadShowsItsErrorAlone does by switching kDPAs to a 500.
    void answer(const std::string &path, const json &records, int status = 200)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(records, status));
    }

    // The request is counted on arrival, but its reply waits until held.release(); the HeldAnswer
    // is a local of the calling test and must stay alive until then.
    void hold(const std::string &method, const std::string &path, HeldAnswer &held)
    {
        m_store->service().on(method, path, held.handler());
    }

    // canMutate=false is the read-only mode: create, receipt and reassess are expected to be off
    // while refresh stays on. The fixed 760x560 size keeps screenshots and the delegate's button
    // rectangles stable.
    void show(bool canMutate)
    {
        m_view = std::make_unique<EnterprisePrivacyGovernanceLifecycleView>(
            "proj-1", canMutate, enterprisePrivacyGovernanceActions(*m_store->model()));
        m_view->resize(760, 560);
        QVERIFY(showActive(m_view.get()));
    }

    // Polls until the model stops loading and returns false on timeout. If the load has not
    // started yet it returns at once, which is why several tests follow it with QTRY checks.
    bool loaded() const
    {
        return QTest::qWaitFor([this] { return !m_view->model()->isLoading(); });
    }

    // Reads the display text of each row in order, which the tests treat as the record title.
    QStringList listedTitles() const
    {
        QStringList titles;
        const RegisterRowListModel *model = m_view->listModel();
        for (int row = 0; row < model->rowCount(); ++row)
            titles << model->index(row).data().toString();
        return titles;
    }

    QModelIndex rowIndex(int row) const { return m_view->listModel()->index(row); }

    // Works out where the delegate paints the reassess button inside the row's visual rectangle
    // and clicks its centre on the viewport. An empty rectangle fails the case before any click is
    // made.
    void clickReassess(int row)
    {
        QListView *list = m_view->listView();
        const QRect rect = m_view->rowDelegate()->buttonRect(list->visualRect(rowIndex(row)),
                                                             RegisterRowDelegate::Button::Reassess);
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Returns nullptr when no sheet appears within the wait, so callers can QVERIFY it.
    RegisterEditorSheet *openedSheet()
    {
        if (!QTest::qWaitFor([this] { return m_view->editorSheet() != nullptr; }))
            return nullptr;
        return m_view->editorSheet();
    }

    // Only for inputs that are QLineEdit; the key must name such a field in the sheet's form.
    QString field(RegisterEditorSheet *sheet, const std::string &key) const
    {
        return qobject_cast<QLineEdit *>(sheet->form()->input(key))->text();
    }

    // Cumulative for the whole case, so tests take a snapshot and compare against snapshot + 1.
    std::size_t count(const std::string &method, const std::string &path) const
    {
        return m_store->service().requestCount(method, path);
    }

    std::unique_ptr<EnterprisePrivacyGovernanceLifecycleView> m_view;

private slots:
    // The first show fetches only DPAs; switching to DSAR with its reply held shows the loading
    // state, and PIAs are fetched only once their kind is picked.
    void theFirstShowListsDPAsAndAKindChangeKeepsTheRowsUntilItsAnswer()
    {
        answer(kDPAs, json::array());
        HeldAnswer dsars(ScriptedResponse::json(json::array({dsar("ds-1", "scope_review")})));
        hold("GET", kDSARs, dsars);
        show(true);
        QVERIFY(loaded());
        QCOMPARE(count("GET", kDPAs), 1u);
        // The first list request pages with limit 200 from offset 0.
        QCOMPARE(m_store->service().lastRequest().rawQuery, std::string("limit=200&offset=0"));
        QCOMPARE(m_view->groupHeader()->text(), QStringLiteral("DPA / DSAR / PIA · 0"));
        QVERIFY(m_view->kindEmptyText()->isVisible());
        QCOMPARE(m_view->kindEmptyText()->text(), QStringLiteral("尚无 DPA 不可变版本"));
        QCOMPARE(m_view->createButton(0)->text(), QStringLiteral("新增 DPA"));
        QCOMPARE(m_view->refreshButton()->text(), QStringLiteral("刷新"));
        QCOMPARE(m_view->noteActionButton(0)->text(), QStringLiteral("元数据回执"));
        saveScreenshot(m_view.get(), QStringLiteral("privacy-dpa-empty"));

        // The DSAR reply is still held here, so the spinner, the hidden empty text and the swapped
        // create buttons can be checked mid-load.
        QTest::mouseClick(m_view->kindButton(1), Qt::LeftButton);
        QTRY_COMPARE(count("GET", kDSARs), 1u);
        QVERIFY(m_view->spinner()->isVisible());
        QVERIFY(!m_view->kindEmptyText()->isVisible());
        QVERIFY(m_view->createButton(1)->isVisible() && !m_view->createButton(0)->isVisible());
        dsars.release();
        QVERIFY(loaded());
        QCOMPARE(listedTitles(), QStringList{QStringLiteral("DSAR-9")});
        QCOMPARE(m_view->groupHeader()->text(), QStringLiteral("DPA / DSAR / PIA · 1"));
        // Switching kinds leaves the earlier kind alone: DPAs are still fetched once, and PIAs not
        // at all.
        QCOMPARE(count("GET", kDPAs), 1u);
        QCOMPARE(count("GET", kPIAs), 0u);
        saveScreenshot(m_view.get(), QStringLiteral("privacy-dsar-loaded"));

        // Scripted before the click so the PIA load gets an empty array and shows its own empty
        // text.
        answer(kPIAs, json::array());
        QTest::mouseClick(m_view->kindButton(2), Qt::LeftButton);
        QVERIFY(loaded());
        // QTRY because loaded() may return before the PIA load has even started.
        QTRY_VERIFY(m_view->kindEmptyText()->isVisible());
        QCOMPARE(m_view->kindEmptyText()->text(), QStringLiteral("尚无 PIA 不可变版本"));
        saveScreenshot(m_view.get(), QStringLiteral("privacy-pia-empty"));
    }

    // While the DSAR load is held, the list still shows the DPA row pg-1, so reassessing it must
    // open a DPA sheet and PATCH dpa/pg-1, never dsar/pg-1.
    void rowsKeepTheKindTheyWereLoadedFor()
    {
        answer(kDPAs, json::array({dpa("pg-1")}));
        show(true);
        QVERIFY(loaded());
        HeldAnswer dsars(ScriptedResponse::json(json::array()));
        hold("GET", kDSARs, dsars);
        QTest::mouseClick(m_view->kindButton(1), Qt::LeftButton);
        QTRY_COMPARE(count("GET", kDSARs), 1u);
        clickReassess(0);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("新增复评版本 DPA"));
        // The PATCH answers with a new record pg-2 at version 2, a new version rather than an edit
        // of pg-1.
        m_store->service().on("PATCH", kRegister + "dpa/pg-1",
                              ScriptedResponse::json(dpa("pg-2", {{"version", 2}})));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(count("PATCH", kRegister + "dpa/pg-1"), 1u);
        QCOMPARE(count("PATCH", kRegister + "dsar/pg-1"), 0u);
        // Once the held DSAR reply is released, the save's reload of the current kind is the
        // second DSAR GET, and its empty answer leaves no rows.
        dsars.release();
        QTRY_VERIFY(m_view->editorSheet() == nullptr);
        QTRY_COMPARE(count("GET", kDSARs), 2u);
        QVERIFY(loaded());
        QCOMPARE(m_view->listModel()->rowCount(), 0);
    }

    // The DPA load is held while DSAR loads and is answered first; the late DPA reply must not
    // overwrite the DSAR rows.
    void anOlderLoadAnsweredLastNeverReplacesTheNewerRows()
    {
        HeldAnswer dpas(ScriptedResponse::json(json::array({dpa("pg-1")})));
        hold("GET", kDPAs, dpas);
        answer(kDSARs, json::array({dsar("ds-1", "scope_review")}));
        show(true);
        QTRY_COMPARE(count("GET", kDPAs), 1u);
        QTest::mouseClick(m_view->kindButton(1), Qt::LeftButton);
        QVERIFY(loaded());
        QCOMPARE(listedTitles(), QStringList{QStringLiteral("DSAR-9")});
        dpas.release();
        // Gives the released DPA reply time to arrive before the rows are checked again.
        QTest::qWait(100);
        QCOMPARE(listedTitles(), QStringList{QStringLiteral("DSAR-9")});
    }

    // A flag that is null or false is accepted, so pg-2 and pg-3 load as 3 rows. Once a refresh
    // brings regulator_consultation_performed=true on pg-2, the whole list is refused: 0 rows, the
    // boundary message and a header count of 0.
    void aRecordPastTheBoundaryRefusesTheWholeList()
    {
        answer(kDPAs, json::array({dpa("pg-1"), dpa("pg-2", {{"regulator_consultation_performed", nullptr}}),
                                   dpa("pg-3", {{"legal_approval_granted", false}})}));
        show(true);
        QVERIFY(loaded());
        QCOMPARE(m_view->listModel()->rowCount(), 3);
        answer(kDPAs, json::array({dpa("pg-1"), dpa("pg-2", {{"regulator_consultation_performed", true}})}));
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QVERIFY(loaded());
        QTRY_COMPARE(m_view->listModel()->rowCount(), 0);
        QCOMPARE(m_view->errorLine()->text(), kBoundary);
        QVERIFY(m_view->errorLine()->isVisible());
        // An error state hides the empty-kind text, so the two never show together.
        QVERIFY(!m_view->kindEmptyText()->isVisible());
        QCOMPARE(m_view->groupHeader()->text(), QStringLiteral("DPA / DSAR / PIA · 0"));
        saveScreenshot(m_view.get(), QStringLiteral("privacy-refused-list"));
    }

    // A 500 on refresh drops the row from the earlier load and shows only the error line, not the
    // empty text.
    void aFailedLoadShowsItsErrorAlone()
    {
        answer(kDPAs, json::array({dpa("pg-1")}));
        show(true);
        QVERIFY(loaded());
        answer(kDPAs, {{"detail", "boom"}}, 500);
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QVERIFY(loaded());
        QTRY_VERIFY(m_view->errorLine()->isVisible());
        QCOMPARE(m_view->listModel()->rowCount(), 0);
        QVERIFY(!m_view->kindEmptyText()->isVisible());
    }

    // In read-only mode reassess is not offered at all, yet rows still render their facts and
    // status and other kinds can still be loaded.
    void withoutWritePermissionOnlyReadingWorks()
    {
        answer(kDPAs, json::array({dpa("pg-1", {{"policy_drift_detected", true}})}));
        answer(kPIAs, json::array({pia("pi-1")}));
        show(false);
        QVERIFY(loaded());
        QVERIFY(!m_view->createButton(0)->isEnabled());
        QVERIFY(!m_view->noteActionButton(0)->isEnabled());
        QVERIFY(!m_view->rowDelegate()->reassessOffered());
        QVERIFY(m_view->refreshButton()->isEnabled());
        // The facts line joins the version, the drift flag and a review note with middle dots; the
        // drift value follows policy_drift_detected=true.
        QCOMPARE(rowIndex(0).data(RegisterRowListModel::FactsRole).toString(),
                 QStringLiteral("v1 · 政策漂移 是 · 专业复核需要"));
        QCOMPARE(rowIndex(0).data(RegisterRowListModel::StatusRole).toString(), QStringLiteral("active"));
        saveScreenshot(m_view.get(), QStringLiteral("privacy-read-only"));
        QTest::mouseClick(m_view->kindButton(2), Qt::LeftButton);
        QVERIFY(loaded());
        QTRY_COMPARE(listedTitles(), QStringList{QStringLiteral("PIA-3")});
        QVERIFY(!m_view->createButton(2)->isEnabled());
    }

    // The statuses retired, delivery_recorded_candidate and rejected_candidate turn reassessment
    // off, while reassessment_due keeps it on.
    void closedStatusesSwitchTheReassessmentOff()
    {
        answer(kDSARs, json::array({dsar("ds-1", "retired"), dsar("ds-2", "delivery_recorded_candidate"),
                                    dsar("ds-3", "rejected_candidate"), dsar("ds-4", "reassessment_due")}));
        answer(kDPAs, json::array());
        show(true);
        QVERIFY(loaded());
        QTest::mouseClick(m_view->kindButton(1), Qt::LeftButton);
        QVERIFY(loaded());
        QTRY_COMPARE(m_view->listModel()->rowCount(), 4);
        const RegisterRowDelegate *delegate = m_view->rowDelegate();
        for (int row = 0; row < 3; ++row)
            QVERIFY(!delegate->reassessEnabled(rowIndex(row)));
        QVERIFY(delegate->reassessEnabled(rowIndex(3)));
        clickReassess(0);
        // The click on a disabled button is given 50 ms to open a sheet; none must appear.
        QTest::qWait(50);
        QVERIFY(m_view->editorSheet() == nullptr);
        clickReassess(3);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("新增复评版本 DSAR"));
        // The DSAR reassessment form hides case_reference and shows statutory_due_at.
        QVERIFY(!sheet->form()->isFieldShown("case_reference"));
        QVERIFY(sheet->form()->isFieldShown("statutory_due_at"));
        saveScreenshot(m_view.get(), QStringLiteral("privacy-dsar-rows"));
        saveScreenshot(sheet, QStringLiteral("privacy-editor-dsar-reassessment-due"));
        sheet->reject();
    }

    // The receipt POST sends an empty JSON object and does not reload the list. Its result goes to
    // the view's error line as a shortened receipt identifier with legal effect "no"; a receipt
    // that reports legal_effect_confirmed=true gets the boundary message instead.
    void theReceiptNoteShowsInTheMessageLine()
    {
        answer(kDPAs, json::array());
        m_store->service().on("POST", kReceipts,
                              ScriptedResponse::json(stand_in::privacydifffixtures::kPrivacyReceipt, 201));
        show(true);
        QVERIFY(loaded());
        QTest::mouseClick(m_view->noteActionButton(0), Qt::LeftButton);
        QTRY_COMPARE(m_view->errorLine()->text(),
                     QStringLiteral("回执 111111111111… 已记录；法律效果确认：否"));
        QCOMPARE(m_store->service().lastRequest().json(), json::object());
        QCOMPARE(count("GET", kDPAs), 1u);
        saveScreenshot(m_view.get(), QStringLiteral("privacy-receipt"));

        m_store->service().on(
            "POST", kReceipts,
            ScriptedResponse::json(stand_in::patched(stand_in::privacydifffixtures::kPrivacyReceipt,
                                                     {{"legal_effect_confirmed", true}}),
                                   201));
        QTest::mouseClick(m_view->noteActionButton(0), Qt::LeftButton);
        QTRY_COMPARE(m_view->errorLine()->text(), kBoundary);
    }

    // A running list load leaves the receipt button usable, but a running receipt locks it, and a
    // refresh that finishes meanwhile must not unlock it.
    void aReceiptIsLockedWhileItRunsButNotByALoad()
    {
        answer(kDPAs, json::array());
        show(true);
        QVERIFY(loaded());
        HeldAnswer listed(ScriptedResponse::json(json::array()));
        hold("GET", kDPAs, listed);
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(count("GET", kDPAs), 2u);
        QVERIFY(m_view->noteActionButton(0)->isEnabled());
        listed.release();
        QVERIFY(loaded());

        answer(kDPAs, json::array());
        HeldAnswer receipt(ScriptedResponse::json(stand_in::privacydifffixtures::kPrivacyReceipt, 201));
        hold("POST", kReceipts, receipt);
        QTest::mouseClick(m_view->noteActionButton(0), Qt::LeftButton);
        QTRY_COMPARE(count("POST", kReceipts), 1u);
        // The receipt reply is held, so the button stays disabled until it comes back.
        QVERIFY(!m_view->noteActionButton(0)->isEnabled());
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(count("GET", kDPAs), 3u);
        QVERIFY(loaded());
        QVERIFY(!m_view->noteActionButton(0)->isEnabled());
        // A click on the locked button must send nothing, which the final POST count of 1
        // confirms.
        QTest::mouseClick(m_view->noteActionButton(0), Qt::LeftButton);
        saveScreenshot(m_view.get(), QStringLiteral("privacy-receipt-running"));
        receipt.release();
        QTRY_COMPARE(m_view->errorLine()->text(),
                     QStringLiteral("回执 111111111111… 已记录；法律效果确认：否"));
        QVERIFY(m_view->noteActionButton(0)->isEnabled());
        QCOMPARE(count("POST", kReceipts), 1u);
    }

    // For each kind in turn, checks the create sheet (its title, the confirm text, no "retire"
    // field) and then the reassess sheet for that kind's prefilled and read-only fields.
    void eachEditorCreatesAndReassessesItsKind()
    {
        answer(kDPAs, json::array({dpa("pg-1")}));
        answer(kDSARs,
               json::array({dsar("ds-1", "response_preparation", {{"exemption_decision", "pending"}})}));
        answer(kPIAs, json::array({pia("pi-1")}));
        show(true);
        QVERIFY(loaded());
        const char *kinds[] = {"dpa", "dsar", "pia"};
        for (std::size_t kind = 0; kind < 3; ++kind) {
            QTest::mouseClick(m_view->kindButton(kind), Qt::LeftButton);
            QVERIFY(loaded());
            QTRY_COMPARE(m_view->listModel()->rowCount(), 1);
            QTest::mouseClick(m_view->createButton(kind), Qt::LeftButton);
            RegisterEditorSheet *sheet = openedSheet();
            QVERIFY(sheet != nullptr);
            // Titles use the kind in upper case, for example "dpa" gives "DPA".
            const QString upper = QString::fromLatin1(kinds[kind]).toUpper();
            QCOMPARE(sheet->windowTitle(), QStringLiteral("新增 ") + upper);
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("提交不可变版本"));
            QVERIFY(!sheet->form()->isFieldShown("retire"));
            saveScreenshot(sheet, QStringLiteral("privacy-editor-create-") + QLatin1String(kinds[kind]));
            sheet->reject();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);

            clickReassess(0);
            sheet = openedSheet();
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QStringLiteral("新增复评版本 ") + upper);
            saveScreenshot(sheet, QStringLiteral("privacy-editor-reassess-") + QLatin1String(kinds[kind]));
            // When reassessing a DPA, the agreement reference is fixed while the version stays
            // editable, and "retire" is offered but starts unchecked.
            if (kind == 0) {
                auto *reference = qobject_cast<QLineEdit *>(sheet->form()->input("agreement_reference"));
                QCOMPARE(reference->text(), QStringLiteral("DPA-2024-07"));
                QVERIFY(reference->isReadOnly());
                QVERIFY(!qobject_cast<QLineEdit *>(sheet->form()->input("agreement_version"))->isReadOnly());
                QVERIFY(sheet->form()->isFieldShown("retire"));
                QVERIFY(!qobject_cast<QCheckBox *>(sheet->form()->input("retire"))->isChecked());
            } else if (kind == 1) {
                // The response stage: the exemption picker decides which digests show; the
                // record's off-list "pending" is kept and shows no row.
                auto *exemption = qobject_cast<QComboBox *>(sheet->form()->input("exemption"));
                // "pending" is not one of the picker's options, so nothing is selected and only
                // the reason digest is shown.
                QCOMPARE(exemption->currentIndex(), -1);
                QVERIFY(sheet->form()->isFieldShown("exemption_reason_snapshot_sha256"));
                QVERIFY(!sheet->form()->isFieldShown("redaction_manifest_sha256"));
                exemption->setCurrentIndex(1);
                // setCurrentIndex alone does not emit activated in Qt, so the signal is sent by
                // hand to act like a user's choice.
                emit exemption->activated(1);
                QVERIFY(sheet->form()->isFieldShown("redaction_manifest_sha256"));
                typeText(sheet->form()->input("redaction_manifest_sha256"), QStringLiteral("abc"));
                saveScreenshot(sheet, QStringLiteral("privacy-editor-dsar-partial-exemption"));
                exemption->setCurrentIndex(0);
                emit exemption->activated(0);
                QVERIFY(!sheet->form()->isFieldShown("exemption_reason_snapshot_sha256"));
                QVERIFY(!sheet->form()->isFieldShown("redaction_manifest_sha256"));
                // After the field is hidden, the flow state still holds its value: kSHA4 followed
                // by the typed "abc".
                QCOMPARE(sheet->flow().state().text("redaction_manifest_sha256"), kSHA4 + "abc");
            } else {
                // When reassessing a PIA, the assessment reference is fixed, the activity
                // reference is editable and consultation starts checked.
                QVERIFY(
                    qobject_cast<QLineEdit *>(sheet->form()->input("assessment_reference"))->isReadOnly());
                QVERIFY(!qobject_cast<QLineEdit *>(sheet->form()->input("activity_reference"))->isReadOnly());
                QVERIFY(qobject_cast<QCheckBox *>(sheet->form()->input("consultation"))->isChecked());
            }
            sheet->reject();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);
        }
    }

    // Sixty-four upper-case 'A' characters fail the lower-case SHA-256 rule. The sheet shows the
    // error, keeps the typed reference and the enabled confirm button, and sends no request.
    void aRefusedCheckSendsNothingAndKeepsTheForm()
    {
        answer(kDPAs, json::array());
        show(true);
        QVERIFY(loaded());
        QTest::mouseClick(m_view->createButton(0), Qt::LeftButton);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        // A new DPA starts with agreement_version "v1".
        QCOMPARE(field(sheet, "agreement_version"), QStringLiteral("v1"));
        typeText(sheet->form()->input("agreement_reference"), QStringLiteral("DPA-9"));
        typeText(sheet->form()->input("processor_subject_sha256"), QString(64, QLatin1Char('A')));
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("所有摘要必须是 64 位小写 SHA-256"));
        QVERIFY(sheet->confirmButton()->isEnabled());
        QCOMPARE(field(sheet, "agreement_reference"), QStringLiteral("DPA-9"));
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
        saveScreenshot(sheet, QStringLiteral("privacy-editor-refused-check"));
    }

    // A 409 conflict leaves the sheet open with its error and typed text and triggers no reload. A
    // later boundary answer likewise shows kBoundary in the sheet and reloads nothing.
    void aConflictKeepsTheSheetAndABoundaryAnswerReloadsNothing()
    {
        answer(kPIAs, json::array({pia("pi-1")}));
        answer(kDPAs, json::array());
        show(true);
        QVERIFY(loaded());
        QTest::mouseClick(m_view->kindButton(2), Qt::LeftButton);
        QVERIFY(loaded());
        QTRY_COMPARE(m_view->listModel()->rowCount(), 1);
        clickReassess(0);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        // Typing appends to the prefilled ACT-1, so both the field and the PATCH body carry
        // ACT-1-2.
        typeText(sheet->form()->input("activity_reference"), QStringLiteral("-2"));
        const std::string patch = kRegister + "pia/pi-1";
        m_store->service().on("PATCH", patch, ScriptedResponse::json({{"detail", "stale version"}}, 409));
        const std::size_t lists = count("GET", kPIAs);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QCOMPARE(field(sheet, "activity_reference"), QStringLiteral("ACT-1-2"));
        QCOMPARE(m_store->service().lastRequest().json().at("activity_reference"), "ACT-1-2");
        QCOMPARE(count("GET", kPIAs), lists);
        QVERIFY(m_view->editorSheet() == sheet);

        m_store->service().on("PATCH", patch,
                              ScriptedResponse::json(pia("pi-2", {{"privacy_compliance_confirmed", true}})));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(sheet->errorLine()->text(), kBoundary);
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QCOMPARE(count("GET", kPIAs), lists);
        saveScreenshot(sheet, QStringLiteral("privacy-editor-boundary-answer"));
    }

    // A new version is written, the kind is listed again, and only then does the editor close;
    // a failed reload closes it too and leaves the list empty with the error.
    void theEditorClosesOnlyOnceTheReloadHasAnswered()
    {
        // Each case holds a name for failure messages, the reply for the reload that follows the
        // save, and the row count expected after it.
        struct Case
        {
            const char *name;
            ScriptedResponse reload;
            int rows;
        };
        const Case cases[] = {
            {"reloaded", ScriptedResponse::json(json::array({dpa("pg-1"), dpa("pg-2", {{"version", 2}})})),
             2},
            {"failed", ScriptedResponse::json({{"detail", "暂不可用"}}, 500), 0},
        };
        const std::string patch = kRegister + "dpa/pg-1";
        for (const Case &c : cases) {
            // Each case starts again from a fresh view and fresh scripts, so the first case's rows
            // and sheet cannot leak into the second.
            m_view.reset();
            answer(kDPAs, json::array({dpa("pg-1")}));
            m_store->service().on("PATCH", patch, ScriptedResponse::json(dpa("pg-2", {{"version", 2}})));
            show(true);
            QVERIFY(loaded());
            QTRY_COMPARE(m_view->listModel()->rowCount(), 1);
            clickReassess(0);
            // QPointer turns null when the sheet is deleted, so closing can be seen without
            // touching a freed object.
            QPointer<RegisterEditorSheet> sheet(openedSheet());
            QVERIFY2(sheet != nullptr, c.name);
            HeldAnswer reload(c.reload);
            hold("GET", kDPAs, reload);
            const std::size_t lists = count("GET", kDPAs);
            const std::size_t writes = count("PATCH", patch);
            QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);

            // With the reload held, the PATCH is already done, yet the sheet stays visible and
            // confirm stays disabled.
            QTRY_COMPARE(count("GET", kDPAs), lists + 1);
            QCOMPARE(count("PATCH", patch), writes + 1);
            QVERIFY2(sheet && sheet->isVisible(), c.name);
            QVERIFY(!sheet->confirmButton()->isEnabled());

            reload.release();
            QTRY_VERIFY2(sheet.isNull(), c.name);
            QVERIFY(loaded());
            QCOMPARE(m_view->listModel()->rowCount(), c.rows);
            // Only the failed reload leaves 0 rows, and only then is the error line visible.
            QCOMPARE(m_view->errorLine()->isVisible(), c.rows == 0);
        }
    }

    // Cancelling while the PATCH is held closes the sheet at once. The save still completes and
    // reloads, so the list ends with pg-1 and pg-2.
    void cancellingDuringASaveStillSavesAndReloads()
    {
        answer(kDPAs, json::array({dpa("pg-1")}));
        show(true);
        QVERIFY(loaded());
        clickReassess(0);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        HeldAnswer saved(ScriptedResponse::json(dpa("pg-2", {{"version", 2}})));
        hold("PATCH", kRegister + "dpa/pg-1", saved);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(count("PATCH", kRegister + "dpa/pg-1"), 1u);
        QVERIFY(!sheet->confirmButton()->isEnabled());
        QVERIFY(sheet->cancelButton()->isEnabled());
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->editorSheet() == nullptr);
        const std::size_t lists = count("GET", kDPAs);
        // Scripted before release so the reload that follows the save receives both versions.
        answer(kDPAs, json::array({dpa("pg-1"), dpa("pg-2", {{"version", 2}})}));
        saved.release();
        QTRY_COMPARE(count("GET", kDPAs), lists + 1);
        QVERIFY(loaded());
        QTRY_COMPARE(m_view->listModel()->rowCount(), 2);
        // The second-to-last request is the PATCH (the last is the reload), and it carried
        // expected_version 1 from the version being reassessed.
        QCOMPARE(m_store->service()
                     .requests()
                     .at(m_store->service().requestCount() - 2)
                     .json()
                     .at("expected_version"),
                 1);
    }
};

CALDERWICK_SCREEN_TEST(EnterprisePrivacyGovernanceViewTest)
#include "EnterprisePrivacyGovernanceViewTest.moc"
