/*
 * Drives EnterpriseStructuredLegalDiffLifecycleView for project proj-1 against scripted answers.
 * The tests cover load order, refusal of unsafe answers, registering and appending artifacts,
 * diffs, reviews, receipts and missing write permission. Each test registers its GET answers
 * before show(), because the view loads artifacts and then diffs once it is shown. idle() waits
 * for state().loading to return to 0, which counts every call in flight. HeldAnswer keeps one call
 * open to show which controls lock while it runs, and showInSheet() places the view in the project
 * sheet's scroll area to check that results are scrolled into sight.
 */
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetScroll.h"
#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffActions.h"
#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffLifecycleView.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "tests/app/LayoutChecks.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/StructuredDiffTestRecords.h"
#include "tests/support/StandInAnswers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace calderwick;
using namespace calderwick::testsupport;
using namespace calderwick::structureddifftest;
namespace stand_in = brannoway::testing;
using stand_in::HeldAnswer;
using stand_in::ScriptedResponse;

namespace {

// List, create and receipt paths sit under projects/proj-1. Appends and reviews use
// artifacts/<id>/versions and diffs/<id>/reviews directly off this root.
const std::string kDiffRoot = stand_in::kAPI + "/company/global-legal/structured-diff/";
const std::string kDiffArtifacts = kDiffRoot + "projects/proj-1/artifacts";
const std::string kDiffList = kDiffRoot + "projects/proj-1/diffs";
const std::string kDiffReceipts = kDiffRoot + "projects/proj-1/export-receipts";
// Shown on errorLine whenever the view refuses an answer; it matches
// EnterpriseStructuredDiffUIError's description.
const QString kDiffRefused = QStringLiteral("服务端返回越过专业复核或法律效力边界，已拒绝展示为完成状态。");

} // namespace

class EnterpriseStructuredLegalDiffViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    void initScreen() override { QVERIFY(m_store->signIn()); }
    void cleanupScreen() override
    {
        // The sheet's scroll area holds the view without owning it.
        if (m_sheet)
            (void)m_sheet->takeWidget();
        // The view is freed before the sheet, each through its own unique_ptr.
        m_view.reset();
        m_sheet.reset();
    }

    // Registering again for the same method and path changes what later requests receive. Tests
    // use this to switch the server's reply between clicks.
    void answer(const std::string &method, const std::string &path, const json &body, int status = 200)
    {
        m_store->service().on(method, path, ScriptedResponse::json(body, status));
    }

    // canMutate is the write permission handed to the view, and false switches every write control
    // off.
    void show(bool canMutate = true)
    {
        m_view = std::make_unique<EnterpriseStructuredLegalDiffLifecycleView>(
            "proj-1", canMutate, enterpriseStructuredLegalDiffActions(*m_store->model()));
        m_view->resize(760, 1500);
        QVERIFY(showActive(m_view.get()));
        m_view->header()->setChecked(true);
    }

    /// The view as the project sheet holds it, in its scroll area at the sheet's smallest size.
    void showInSheet()
    {
        // The view is built exactly as in show(), with write permission, but it is handed to the
        // sheet's scroll area instead of being shown alone.
        m_view = std::make_unique<EnterpriseStructuredLegalDiffLifecycleView>(
            "proj-1", true, enterpriseStructuredLegalDiffActions(*m_store->model()));
        m_sheet.reset(makeProjectSheetScroll(m_view.get(), nullptr));
        // At 650 px high, the sheet is shorter than the view's content. The message line above the
        // form and the buttons below it cannot all be in sight at once.
        m_sheet->resize(760, 650);
        QVERIFY(showActive(m_sheet.get()));
        m_view->header()->setChecked(true);
    }

    bool idle() const
    {
        // Any load, save, diff, review or receipt raises loading. Waiting for 0 means every call
        // has ended, and a timeout yields false.
        return QTest::qWaitFor([this] { return m_view->state().loading == 0; });
    }

    std::size_t count(const std::string &method, const std::string &path) const
    {
        return m_store->service().requestCount(method, path);
    }

    // Walks every recorded request and keeps the body of the last one with that method, whatever
    // its path. It returns null JSON when none matches.
    json lastBody(const std::string &method) const
    {
        json body;
        for (const auto &request : m_store->service().requests()) {
            if (request.method == method)
                body = request.json();
        }
        return body;
    }

    // Clears the field and types keystroke by keystroke, so the form reacts as to user edits. The
    // input for key must be a QLineEdit.
    void type(RegisterFormView *form, const std::string &key, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(form->input(key));
        edit->clear();
        typeText(edit, text);
    }

    // Fills every artifact field with passing values, using the same 64-character digest for each.
    // The page number is left at the spin box's own value.
    void fillArtifactForm()
    {
        RegisterFormView *form = m_view->artifactForm();
        const QString a(64, QLatin1Char('a'));
        for (const auto &[key, text] :
             std::vector<std::pair<std::string, QString>>{{"artifactReference", QStringLiteral("REF")},
                                                          {"versionLabel", QStringLiteral("2024")},
                                                          {"sourceReference", QStringLiteral("SRC-1")},
                                                          {"sourceVersion", QStringLiteral("s1")},
                                                          {"sourceSnapshotSHA256", a},
                                                          {"normalizationProfileSHA256", a},
                                                          {"nodeKey", QStringLiteral("sec-1")},
                                                          {"heading", QStringLiteral("1 Scope")},
                                                          {"sourceTextSHA256", a},
                                                          {"normalizedTextSHA256", a},
                                                          {"evidenceSHA256", a}})
            type(form, key, text);
    }

    // Sets the review reference and the three review digests to the same constants as validForm()
    // in the logic test.
    void fillReviewForm(const QString &reference)
    {
        type(m_view->reviewForm(), "reviewReference", reference);
        type(m_view->reviewForm(), "qualificationSHA256", QString::fromStdString(kDigestA));
        type(m_view->reviewForm(), "rationaleSHA256", QString::fromStdString(kDigestB));
        type(m_view->reviewForm(), "reviewEvidenceSHA256", QString::fromStdString(kDigestC));
    }

    QComboBox *basePicker() const
    {
        // The base picker is the artifact form's selectedBaseID input; index 0 there means
        // registering a new document.
        return qobject_cast<QComboBox *>(m_view->artifactForm()->input("selectedBaseID"));
    }

    std::unique_ptr<EnterpriseStructuredLegalDiffLifecycleView> m_view;
    std::unique_ptr<QScrollArea> m_sheet;

private slots:
    void anEmptyRegisterSaysSoOnlyAfterItsLoad()
    {
        // The artifacts GET is held, so the view stays mid-load.
        HeldAnswer artifacts(ScriptedResponse::json(json::array()));
        m_store->service().on("GET", kDiffArtifacts, artifacts.handler());
        answer("GET", kDiffList, json::array());
        show();
        QTRY_COMPARE(count("GET", kDiffArtifacts), 1u);
        // The spinner shows and the empty line stays hidden. The diffs GET has not been sent yet,
        // because it follows the artifacts load.
        QVERIFY(m_view->spinner()->isVisible());
        QVERIFY(!m_view->noArtifactsLine()->isVisible());
        QCOMPARE(count("GET", kDiffList), 0u);
        // Releasing the held artifacts GET lets the diffs GET follow, and only then does the empty
        // line appear.
        artifacts.release();
        QVERIFY(idle());
        QCOMPARE(count("GET", kDiffList), 1u);
        QVERIFY(m_view->noArtifactsLine()->isVisible());
        QCOMPARE(m_view->header()->text(), QStringLiteral("结构化政策 / 手册 / 合同差异 · 0"));
        QVERIFY(!m_view->reviewBox()->isVisible());
        // With no base and an empty form, save is off and labelled as registering a first version.
        QVERIFY(!m_view->saveButton()->isEnabled());
        QCOMPARE(m_view->saveButton()->text(), QStringLiteral("登记首版"));
        saveScreenshot(m_view.get(), QStringLiteral("structured-diff-empty"));
    }

    void rowsDiffsAndTheirButtons()
    {
        answer("GET", kDiffArtifacts,
               json::array(
                   {artifact("a1", "REF", 1), artifact("a2", "REF", 2, "a1"), artifact("b1", "ALPHA", 1)}));
        // d1 has 2 items and d0 has none.
        answer("GET", kDiffList, json::array({diff("d1", 2), diff("d0", 0)}));
        show();
        QVERIFY(idle());
        QCOMPARE(m_view->header()->text(), QStringLiteral("结构化政策 / 手册 / 合同差异 · 2"));
        QCOMPARE(m_view->artifactRows().size(), 3u);
        QCOMPARE(m_view->artifactRows()[1]->findChild<QLabel *>()->text(),
                 QStringLiteral("REF · policy · v2"));
        // a1 has no previous version, so its slot holds no button; a2's button is enabled.
        QVERIFY(m_view->diffButtons()[0] == nullptr);
        QVERIFY(m_view->diffButtons()[1]->isEnabled());
        QVERIFY(m_view->reviewBox()->isVisible());
        // Review buttons follow the diff list. d1's button switches on once the review form is
        // valid, while d0's stays off because it has no items.
        QVERIFY(!m_view->reviewButtons()[0]->isEnabled());
        fillReviewForm(QStringLiteral("RV"));
        QVERIFY(m_view->reviewButtons()[0]->isEnabled());
        QVERIFY(!m_view->reviewButtons()[1]->isEnabled());
        auto *base = qobject_cast<QComboBox *>(m_view->artifactForm()->input("selectedBaseID"));
        QStringList options;
        for (int index = 0; index < base->count(); ++index)
            options << base->itemText(index);
        // Options start with the new-document choice, followed by one entry per reference offering
        // its next version.
        QCOMPARE(options, (QStringList{QStringLiteral("登记新文档"), QStringLiteral("追加 ALPHA v2"),
                                       QStringLiteral("追加 REF v3")}));
        saveScreenshot(m_view.get(), QStringLiteral("structured-diff-loaded"));
    }

    void aFailedOrRefusedLoadKeepsBothLists()
    {
        answer("GET", kDiffArtifacts, json::array({artifact("a1", "REF", 1)}));
        answer("GET", kDiffList, json::array({diff("d1", 1)}));
        show();
        QVERIFY(idle());
        // A failed artifacts GET stops the reload before the diffs GET, so the diffs count stays
        // 1. The error line shows and the one earlier artifact is kept.
        answer("GET", kDiffArtifacts, {{"detail", "boom"}}, 500);
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(count("GET", kDiffList), 1u);
        QVERIFY(m_view->errorLine()->isVisible());
        QCOMPARE(m_view->state().artifacts.size(), 1u);

        answer("GET", kDiffArtifacts,
               json::array({artifact("a1", "REF", 1), artifact("a2", "REF", 2, "a1")}));
        // Both GETs succeed, but one diff carries auto_apply_performed. The whole reload is
        // refused, so neither a2 nor d2 replaces the lists that were shown.
        answer("GET", kDiffList, json::array({diff("d2", 1, {{"auto_apply_performed", true}})}));
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->errorLine()->text(), kDiffRefused);
        QCOMPARE(m_view->state().artifacts.size(), 1u);
        QCOMPARE(m_view->state().diffs.front().id, std::string("d1"));
        QCOMPARE(m_view->artifactRows().size(), 1u);
        saveScreenshot(m_view.get(), QStringLiteral("structured-diff-refused"));
    }

    void aFirstVersionIsRegisteredThenTheListsReload()
    {
        answer("GET", kDiffArtifacts, json::array());
        answer("GET", kDiffList, json::array());
        show();
        QVERIFY(idle());
        fillArtifactForm();
        QVERIFY(m_view->saveButton()->isEnabled());
        // The page number spin box accepts 1 to 1,000,000.
        auto *page = qobject_cast<QSpinBox *>(m_view->artifactForm()->input("pageNumber"));
        QCOMPARE(page->minimum(), 1);
        QCOMPARE(page->maximum(), 1'000'000);
        saveScreenshot(m_view.get(), QStringLiteral("structured-diff-form-filled"));

        // The POST succeeds but the reload GET after it fails. The success message and the error
        // line both show, and the artifacts GET count reaches 2 because a save triggers a reload.
        answer("POST", kDiffArtifacts, artifact("a9", "REF", 1), 201);
        answer("GET", kDiffArtifacts, {{"detail", "boom"}}, 500);
        QTest::mouseClick(m_view->saveButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->messageLine()->text(), QStringLiteral("已登记 REF v1；仍待专业复核。"));
        QVERIFY(m_view->errorLine()->isVisible());
        QCOMPARE(count("GET", kDiffArtifacts), 2u);
        const json sent = lastBody("POST");
        // Seven top-level keys, as in the logic test's body, and the node carries no
        // locator_sha256.
        QCOMPARE(sent.size(), 7u);
        QCOMPARE(sent.at("nodes").size(), 1u);
        QCOMPARE(sent.at("nodes")[0].at("ordinal"), 1);
        QCOMPARE(sent.at("nodes")[0].at("locator").at("kind"), "document_page");
        QVERIFY(!sent.at("nodes")[0].contains("locator_sha256"));

        // A saved answer flagged artifact_published is refused. No reload follows, so the GET
        // count stays 2, and the message line hides. The form keeps its typed values for another
        // attempt.
        answer("POST", kDiffArtifacts, artifact("a9", "REF", 1, nullptr, {{"artifact_published", true}}),
               201);
        QTest::mouseClick(m_view->saveButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->errorLine()->text(), kDiffRefused);
        QVERIFY(!m_view->messageLine()->isVisible());
        QCOMPARE(count("GET", kDiffArtifacts), 2u);
        QCOMPARE(qobject_cast<QLineEdit *>(m_view->artifactForm()->input("versionLabel"))->text(),
                 QStringLiteral("2024"));
        saveScreenshot(m_view.get(), QStringLiteral("structured-diff-form-refused"));
    }

    void aNextVersionGoesToItsBase()
    {
        answer("GET", kDiffArtifacts,
               json::array({artifact("a1", "POL-7", 1, nullptr, {{"artifact_kind", "playbook"}})}));
        answer("GET", kDiffList, json::array());
        show();
        QVERIFY(idle());
        fillArtifactForm();
        pick(qobject_cast<QComboBox *>(m_view->artifactForm()->input("selectedBaseID")), 1);
        // Choosing a base locks the reference field and turns save into an append.
        QVERIFY(!m_view->artifactForm()->input("artifactReference")->isEnabled());
        QCOMPARE(m_view->saveButton()->text(), QStringLiteral("追加不可变版本"));
        const std::string versions = kDiffRoot + "artifacts/a1/versions";
        // The append goes to the base's versions path. Its body carries expected_version 1 and the
        // base's reference and kind, not what the form holds.
        answer("POST", versions, artifact("a2", "POL-7", 2, "a1", {{"artifact_kind", "playbook"}}), 201);
        QTest::mouseClick(m_view->saveButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(count("POST", versions), 1u);
        const json sent = lastBody("POST");
        QCOMPARE(sent.at("expected_version"), 1);
        QCOMPARE(sent.at("artifact_reference"), "POL-7");
        QCOMPARE(sent.at("artifact_kind"), "playbook");
    }

    void anAppendMakesTheNewVersionTheBase()
    {
        answer("GET", kDiffArtifacts, json::array({artifact("a1", "POL-7", 1)}));
        answer("GET", kDiffList, json::array());
        show();
        QVERIFY(idle());
        fillArtifactForm();
        pick(basePicker(), 1);
        const std::string fromFirst = kDiffRoot + "artifacts/a1/versions";
        // The append is held to show that save is locked while it runs.
        HeldAnswer appended(ScriptedResponse::json(artifact("a2", "POL-7", 2, "a1"), 201));
        m_store->service().on("POST", fromFirst, appended.handler());
        QTest::mouseClick(m_view->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(count("POST", fromFirst), 1u);
        QVERIFY(!m_view->saveButton()->isEnabled());
        // The next artifacts answer already lists a2, so the reload after release makes a2 the
        // base and the picker then offers v3.
        answer("GET", kDiffArtifacts,
               json::array({artifact("a1", "POL-7", 1), artifact("a2", "POL-7", 2, "a1")}));
        appended.release();
        QVERIFY(idle());
        QCOMPARE(m_view->messageLine()->text(), QStringLiteral("已登记 POL-7 v2；仍待专业复核。"));
        QCOMPARE(basePicker()->currentText(), QStringLiteral("追加 POL-7 v3"));
        QCOMPARE(m_view->saveButton()->text(), QStringLiteral("追加不可变版本"));
        QVERIFY(m_view->saveButton()->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("structured-diff-appended"));

        // The next press appends to the new version, with its version.
        const std::string fromSecond = kDiffRoot + "artifacts/a2/versions";
        // The second append must target a2's path with expected_version 2; a1's count staying at 1
        // shows the old base is not reused.
        answer("POST", fromSecond, artifact("a3", "POL-7", 3, "a2"), 201);
        QTest::mouseClick(m_view->saveButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(count("POST", fromFirst), 1u);
        QCOMPARE(count("POST", fromSecond), 1u);
        QCOMPARE(lastBody("POST").at("expected_version"), 2);
    }

    void anAppendWhoseReloadFailsOffersNoStaleBase()
    {
        answer("GET", kDiffArtifacts, json::array({artifact("a1", "POL-7", 1)}));
        answer("GET", kDiffList, json::array());
        show();
        QVERIFY(idle());
        fillArtifactForm();
        pick(basePicker(), 1);
        answer("POST", kDiffRoot + "artifacts/a1/versions", artifact("a2", "POL-7", 2, "a1"), 201);
        // The append succeeds but the reload after it fails.
        answer("GET", kDiffArtifacts, {{"detail", "boom"}}, 500);
        QTest::mouseClick(m_view->saveButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->messageLine()->text(), QStringLiteral("已登记 POL-7 v2；仍待专业复核。"));
        QVERIFY(m_view->errorLine()->isVisible());
        // Save stays off rather than offering the stale a1 base again, and the reference field
        // stays locked.
        QVERIFY(!m_view->saveButton()->isEnabled());
        QVERIFY(!m_view->artifactForm()->input("artifactReference")->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("structured-diff-appended-reload-failed"));

        answer("GET", kDiffArtifacts,
               json::array({artifact("a1", "POL-7", 1), artifact("a2", "POL-7", 2, "a1")}));
        // A successful refresh lists a2, after which the picker offers v3 and save returns.
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(basePicker()->currentText(), QStringLiteral("追加 POL-7 v3"));
        QVERIFY(m_view->saveButton()->isEnabled());
    }

    void aReceiptIsLockedWhileItRunsButNotByALoad()
    {
        answer("GET", kDiffArtifacts, json::array());
        answer("GET", kDiffList, json::array());
        show();
        QVERIFY(idle());
        // A held artifacts reload leaves the receipt button on, showing that loads do not lock
        // receipts.
        HeldAnswer listed(ScriptedResponse::json(json::array()));
        m_store->service().on("GET", kDiffArtifacts, listed.handler());
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(count("GET", kDiffArtifacts), 2u);
        QVERIFY(m_view->receiptButton()->isEnabled());
        listed.release();
        QVERIFY(idle());

        // Artifacts now answer at once, so a refresh during the held receipt runs to completion.
        answer("GET", kDiffArtifacts, json::array());
        HeldAnswer receipt(ScriptedResponse::json(stand_in::privacydifffixtures::kDiffReceipt, 201));
        m_store->service().on("POST", kDiffReceipts, receipt.handler());
        QTest::mouseClick(m_view->receiptButton(), Qt::LeftButton);
        QTRY_COMPARE(count("POST", kDiffReceipts), 1u);
        QVERIFY(!m_view->receiptButton()->isEnabled());
        QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
        // The diffs GET count reaches 3: the first load, the earlier refresh and this one. The
        // receipt stays locked across it.
        QTRY_COMPARE(count("GET", kDiffList), 3u);
        QVERIFY(!m_view->receiptButton()->isEnabled());
        // A press while locked sends nothing, as the final POST count of 1 confirms.
        QTest::mouseClick(m_view->receiptButton(), Qt::LeftButton);
        saveScreenshot(m_view.get(), QStringLiteral("structured-diff-receipt-running"));
        receipt.release();
        QVERIFY(idle());
        QVERIFY(m_view->messageLine()->text().startsWith(QStringLiteral("已生成元数据回执")));
        QVERIFY(m_view->receiptButton()->isEnabled());
        QCOMPARE(count("POST", kDiffReceipts), 1u);
    }

    void aDiffAReviewAndAReceipt()
    {
        answer("GET", kDiffArtifacts,
               json::array({artifact("a1", "REF", 1), artifact("a2", "REF", 2, "a1")}));
        answer("GET", kDiffList, json::array({diff("d1", 4)}));
        show();
        QVERIFY(idle());

        // A diff answer flagged auto_apply_performed is refused, and unlike a success it triggers
        // no reload, so the artifacts GET count stays at 1.
        answer("POST", kDiffList, diff("d2", 3, {{"auto_apply_performed", true}}), 201);
        QTest::mouseClick(m_view->diffButtons()[1], Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->errorLine()->text(), kDiffRefused);
        QCOMPARE(count("GET", kDiffArtifacts), 1u);
        // The diff body pairs a2 with its previous version a1.
        QCOMPARE(lastBody("POST"), json::parse(R"({"from_version_id": "a1", "to_version_id": "a2",
                                                    "algorithm_version": "legal-structured-diff-v1"})"));
        answer("POST", kDiffList, diff("d2", 3), 201);
        QTest::mouseClick(m_view->diffButtons()[1], Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->messageLine()->text(), QStringLiteral("已生成 3 项确定性差异；未自动应用。"));
        // A successful diff reloads the lists, bringing the artifacts GET count to 2.
        QCOMPARE(count("GET", kDiffArtifacts), 2u);

        fillReviewForm(QStringLiteral("RV-1"));
        // Reviews post to the diff's own path, here d1's.
        const std::string reviews = kDiffRoot + "diffs/d1/reviews";
        json review = stand_in::privacydifffixtures::kReview;
        review["remediation_completed"] = true;
        answer("POST", reviews, review, 201);
        QTest::mouseClick(m_view->reviewButtons()[0], Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->errorLine()->text(), kDiffRefused);
        // d1 has four items, so four assessments are sent even though the answer is refused.
        QCOMPARE(lastBody("POST").at("assessments").size(), 4u);
        answer("POST", reviews, stand_in::privacydifffixtures::kReview, 201);
        QTest::mouseClick(m_view->reviewButtons()[0], Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->messageLine()->text(),
                 QStringLiteral("候选复核已覆盖全部差异项；外部专业复核仍未完成。"));
        saveScreenshot(m_view.get(), QStringLiteral("structured-diff-reviewed"));

        json receipt = stand_in::privacydifffixtures::kDiffReceipt;
        // The counts are overwritten so the receipt message can be checked with known numbers.
        receipt.update({{"artifact_version_count", 5}, {"diff_count", 2}, {"review_version_count", 1}});
        answer("POST", kDiffReceipts, receipt, 201);
        QTest::mouseClick(m_view->receiptButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->messageLine()->text(),
                 QStringLiteral("已生成元数据回执：5 版本 / 2 差异 / 1 复核版本。"));
        QVERIFY(!m_view->errorLine()->isVisible());
    }

    // The user presses a row's button below the form; the line that tells what the write did
    // stands above the form and is scrolled to.
    void theOutcomeOfAWriteIsBroughtIntoSightInTheSheet()
    {
        answer("GET", kDiffArtifacts,
               json::array({artifact("a1", "REF", 1), artifact("a2", "REF", 2, "a1")}));
        answer("GET", kDiffList, json::array({diff("d1", 4)}));
        showInSheet();
        QVERIFY(idle());
        answer("POST", kDiffList, diff("d2", 3), 201);
        // The diff button is scrolled into sight first, as a user would do before pressing it.
        m_sheet->ensureWidgetVisible(m_view->diffButtons()[1], 0, 0);
        QVERIFY(isInSight(m_view->diffButtons()[1]));
        QTest::mouseClick(m_view->diffButtons()[1], Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->messageLine()->text(), QStringLiteral("已生成 3 项确定性差异；未自动应用。"));
        // After the write, the view scrolls the message line above the form into sight.
        QTRY_VERIFY(isInSight(m_view->messageLine()));
        saveScreenshot(m_sheet.get(), QStringLiteral("structured-diff-outcome-in-sight"));

        fillReviewForm(QStringLiteral("RV-1"));
        answer("POST", kDiffRoot + "diffs/d1/reviews", stand_in::privacydifffixtures::kReview, 201);
        m_sheet->ensureWidgetVisible(m_view->reviewButtons()[0], 0, 0);
        // Scrolling down to the review button pushes the message line out of sight, so the scroll
        // after the review is really tested.
        QVERIFY(!isInSight(m_view->messageLine()));
        QTest::mouseClick(m_view->reviewButtons()[0], Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->messageLine()->text(),
                 QStringLiteral("候选复核已覆盖全部差异项；外部专业复核仍未完成。"));
        QTRY_VERIFY(isInSight(m_view->messageLine()));
    }

    void aReceiptDuringAHeldSaveLeavesSaveOff()
    {
        answer("GET", kDiffArtifacts, json::array());
        answer("GET", kDiffList, json::array());
        show();
        QVERIFY(idle());
        fillArtifactForm();
        HeldAnswer saved(ScriptedResponse::json(artifact("a1", "REF", 1), 201));
        m_store->service().on("POST", kDiffArtifacts, saved.handler());
        // The receipt answers at once while the save stays held.
        answer("POST", kDiffReceipts, stand_in::privacydifffixtures::kDiffReceipt, 201);
        QTest::mouseClick(m_view->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(count("POST", kDiffArtifacts), 1u);
        QVERIFY(!m_view->saveButton()->isEnabled());
        // A running save locks save but leaves receipts available.
        QVERIFY(m_view->receiptButton()->isEnabled());
        QTest::mouseClick(m_view->receiptButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->messageLine()->text().startsWith(QStringLiteral("已生成元数据回执")));
        // The finished receipt does not re-enable save, and the spinner stays while the save is
        // still in flight.
        QVERIFY(!m_view->saveButton()->isEnabled());
        QVERIFY(m_view->spinner()->isVisible());
        saved.release();
        QVERIFY(idle());
        // Only the release of the held save turns save back on.
        QVERIFY(m_view->saveButton()->isEnabled());
    }

    void withoutWritePermissionOnlyReadingWorks()
    {
        answer("GET", kDiffArtifacts,
               json::array({artifact("a1", "REF", 1), artifact("a2", "REF", 2, "a1")}));
        answer("GET", kDiffList, json::array({diff("d1", 1)}));
        show(false);
        QVERIFY(idle());
        // Both forms are filled validly, so any control left off is off because of the permission.
        fillArtifactForm();
        fillReviewForm(QStringLiteral("RV"));
        QVERIFY(!m_view->saveButton()->isEnabled());
        QVERIFY(!m_view->receiptButton()->isEnabled());
        QVERIFY(!m_view->diffButtons()[1]->isEnabled());
        QVERIFY(!m_view->reviewButtons()[0]->isEnabled());
        // Reading is still allowed, so refresh stays on.
        QVERIFY(m_view->refreshButton()->isEnabled());
    }
};

// Registers the class with the screen-test runner; the .moc include below supplies the Q_OBJECT
// code for this file.
CALDERWICK_SCREEN_TEST(EnterpriseStructuredLegalDiffViewTest)
#include "EnterpriseStructuredLegalDiffViewTest.moc"
