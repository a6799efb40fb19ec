/*
 * Exercises the case access sheet for case-1 as a signed-in user. answerLoad scripts the three
 * reads a load makes (the case, the principals and the assignments), and a HeldAnswer can hold one
 * of them so the Loading state can be seen. The tests follow the sheet through a normal load, an
 * empty list, a refused load and its retry, creating a grant, updating one that hits a 409
 * conflict, and revoking one through its own revoke sheet. They check both what the view shows and
 * the JSON bodies it sends, including the case and assignment versions read at load.
 */
#include "Calderwick/cases/EnterpriseCaseAccessAdministrationView.h"
#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/CaseAccessAnswers.h"
#include "tests/support/StandInStore.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

const std::string kAccessCaseID = "case-1";
// The path repeats the case id as a literal instead of building it from kAccessCaseID, so the two
// must be kept equal.
const std::string kCasePath = stand_in::kAPI + "/cases/case-1";
const std::string kPrincipalsPath = kCasePath + "/access-principals";
const std::string kAssignmentsPath = kCasePath + "/access-assignments";
// 64 hex characters, the length of a SHA-256 hex digest; the sheet sends it as
// conflict_evidence_sha256 with new grants and updates.
const std::string kDigest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// The version defaults to 3; the sheet shows it in the list title and sends it back as
// expected_case_version.
json accessCase(int version = 3)
{
    return {
        {"id", kAccessCaseID}, {"user_id", "user_1"}, {"version", version}, {"case_name", "买卖合同纠纷"}};
}

// Two principals, so the picker holds three items: a placeholder, then these two in order.
json principals()
{
    return {{"items", json::array({stand_in::caseAccessPrincipal("u1", "张三"),
                                   stand_in::caseAccessPrincipal("u2", "李四")})}};
}

// Every assignment belongs to kAccessCaseID; by default it is active, at version 1, with a null
// expiresAt.
json assignment(const std::string &id, const std::string &status = "active", int version = 1,
                const json &expiresAt = nullptr)
{
    return stand_in::caseAccessAssignment(id, kAccessCaseID, version, status, expiresAt);
}

// Scans from the newest request backward, so the result is the last request with that method; when
// there is none, it returns a default-constructed RecordedRequest.
stand_in::RecordedRequest lastRequestOf(const stand_in::StandInService &service, const std::string &method)
{
    const std::vector<stand_in::RecordedRequest> requests = service.requests();
    const auto found =
        std::find_if(requests.rbegin(), requests.rend(),
                     [&](const stand_in::RecordedRequest &request) { return request.method == method; });
    return found == requests.rend() ? stand_in::RecordedRequest{} : *found;
}

} // namespace

/// The case access sheet against the real store and the stand-in service.
class EnterpriseCaseAccessAdministrationViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void loadsThenShowsTheGrantsOfItsCase();
    void noGrantsShowsTheEmptyListUnderTheCaseVersion();
    void anotherCasesGrantsNeverShowAndAFailedLoadCanBeRetried();
    void newGrantIsSentAndResetsTheEditorButTheDate();
    void conflictOnAnUpdateReloadsAndKeepsTheInput();
    void revocationKeepsItsSheetOnFailureAndClosesOnSuccess();

private:
    void initScreen() override;
    void cleanupScreen() override;
    void answerLoad(const json &assignments, int version = 3);
    void showSheet();

    std::unique_ptr<EnterpriseCaseAccessAdministrationView> m_view;
};

void EnterpriseCaseAccessAdministrationViewTest::initScreen()
{
    // Signs in before every test; if the sign-in fails, QVERIFY fails the setup.
    QVERIFY(m_store->signIn());
}

void EnterpriseCaseAccessAdministrationViewTest::cleanupScreen()
{
    m_view.reset();
}

// A later on() for the same method and path replaces the earlier answer. The held answers, the
// retry and the conflict reload all depend on this.
void EnterpriseCaseAccessAdministrationViewTest::answerLoad(const json &assignments, int version)
{
    m_store->service().on("GET", kCasePath, ScriptedResponse::json(accessCase(version)));
    m_store->service().on("GET", kPrincipalsPath, ScriptedResponse::json(principals()));
    m_store->service().on("GET", kAssignmentsPath, ScriptedResponse::json(assignments));
}

void EnterpriseCaseAccessAdministrationViewTest::showSheet()
{
    // The view gets the case id, the model to read state from and the store's access actions, and
    // starts loading once shown.
    m_view = std::make_unique<EnterpriseCaseAccessAdministrationView>(
        kAccessCaseID, m_store->model(), enterpriseCasesActions(*m_store->model()).access);
    QVERIFY(showActive(m_view.get()));
    // The sheet sets its own size when shown, so the check holds whatever size it was built with.
    QCOMPARE(m_view->size(), QSize(720, 650));
}

void EnterpriseCaseAccessAdministrationViewTest::loadsThenShowsTheGrantsOfItsCase()
{
    stand_in::HeldAnswer held(ScriptedResponse::json(accessCase()));
    answerLoad(json::array({assignment("a0"), assignment("a1", "revoked", 2)}));
    // Registered after answerLoad, so it replaces the plain case answer there with the held one.
    m_store->service().on("GET", kCasePath, held.handler());
    showSheet();
    QTRY_COMPARE(m_view->body(), CaseAccessBody::Loading);
    saveScreenshot(m_view.get(), QStringLiteral("case-access-loading"));
    held.release();

    QTRY_COMPARE(m_view->body(), CaseAccessBody::Ready);
    QCOMPARE(m_view->listBox()->title(), QStringLiteral("授权记录 · 案件版本 3"));
    QCOMPARE(m_view->editorBox()->title(), QStringLiteral("新增授权"));
    QCOMPARE(m_view->submitButton()->text(), QStringLiteral("新增授权"));
    QVERIFY(!m_view->submitButton()->isEnabled());
    QVERIFY(m_view->cancelUpdateButton()->isHidden());
    // A placeholder plus two principals; index 2 is the second principal, shown with its
    // department.
    QCOMPARE(m_view->principalPicker()->count(), 3);
    QCOMPARE(m_view->principalPicker()->itemText(0), QStringLiteral("请选择成员"));
    QCOMPARE(m_view->principalPicker()->itemText(2), QStringLiteral("李四 · 法务部"));
    QCOMPARE(m_view->rows().size(), std::size_t(2));
    // The third text cuts the assignment's 64-character digest to its first 12 and last 8
    // characters around an ellipsis.
    QCOMPARE(m_view->rows()[0]->texts(),
             (QStringList{QStringLiteral("u1"), QStringLiteral("法务部 · 协作 · active · v1"),
                          QStringLiteral("冲突摘要 aaaaaaaaaaaa…aaaaaaaa")}));
    QVERIFY(m_view->rows()[0]->updateButton() != nullptr);
    QCOMPARE(m_view->rows()[1]->texts()[1], QStringLiteral("法务部 · 协作 · revoked · v2"));
    // A revoked grant gets neither an update button nor a revoke button.
    QVERIFY(m_view->rows()[1]->updateButton() == nullptr);
    QVERIFY(m_view->rows()[1]->revokeButton() == nullptr);
    QVERIFY(m_view->emptyListLabel()->isHidden());
    saveScreenshot(m_view.get(), QStringLiteral("case-access-ready"));
}

void EnterpriseCaseAccessAdministrationViewTest::noGrantsShowsTheEmptyListUnderTheCaseVersion()
{
    answerLoad(json::array(), 7);
    showSheet();
    QTRY_COMPARE(m_view->body(), CaseAccessBody::Ready);
    QCOMPARE(m_view->listBox()->title(), QStringLiteral("授权记录 · 案件版本 7"));
    QVERIFY(m_view->emptyListLabel()->isVisible());
    QCOMPARE(m_view->emptyListLabel()->text(), QStringLiteral("当前案件尚无成员授权记录"));
    QVERIFY(m_view->rows().empty());
    saveScreenshot(m_view.get(), QStringLiteral("case-access-no-grants"));
}

void EnterpriseCaseAccessAdministrationViewTest::anotherCasesGrantsNeverShowAndAFailedLoadCanBeRetried()
{
    // Seeds the slice with a loaded administration for case-2 at version 9; the sheet for case-1
    // must show neither its rows nor its version.
    m_store->publish<brannoway::EnterpriseCasesSlice>([](brannoway::EnterpriseCasesSlice &slice) {
        brannoway::EnterpriseCaseAccessAdministration other;
        other.caseID = "case-2";
        other.caseVersion = 9;
        slice.caseAccessAdministration = other;
    });
    // Waits until the model has read the published slice, so the sheet starts from that state.
    QVERIFY(m_store->modelCaughtUp());
    stand_in::HeldAnswer refused(ScriptedResponse::json({{"detail", "无权管理该案件"}}, 403));
    answerLoad(json::array());
    m_store->service().on("GET", kCasePath, refused.handler());
    showSheet();
    QTRY_COMPARE(m_view->body(), CaseAccessBody::Loading);
    refused.release();

    QTRY_VERIFY(m_view->alert() != nullptr);
    QCOMPARE(m_view->alert()->text(), QStringLiteral("无权管理该案件"));
    // The 403 moves the body to Unavailable, and the rows stay empty instead of falling back to
    // case-2's data.
    QTRY_COMPARE(m_view->body(), CaseAccessBody::Unavailable);
    QVERIFY(m_view->rows().empty());
    saveScreenshot(m_view.get(), QStringLiteral("case-access-unavailable"));
    // Dismisses the alert; the reload button then sends the three reads again and gets the new
    // answers scripted just below.
    confirmAlert(m_view.get());

    answerLoad(json::array({assignment("a0")}));
    QTest::mouseClick(m_view->reloadButton(), Qt::LeftButton);
    QTRY_COMPARE(m_view->body(), CaseAccessBody::Ready);
    QCOMPARE(m_view->rows().size(), std::size_t(1));
}

void EnterpriseCaseAccessAdministrationViewTest::newGrantIsSentAndResetsTheEditorButTheDate()
{
    answerLoad(json::array());
    showSheet();
    QTRY_COMPARE(m_view->body(), CaseAccessBody::Ready);
    // Waits for load-time work to end, so the submit button's state depends only on the form input
    // below.
    QTRY_VERIFY(!m_view->isWorking());

    m_view->digestField()->setText(QString::fromStdString(kDigest));
    // A digest alone does not enable submit; a principal must also be picked.
    QVERIFY(!m_view->submitButton()->isEnabled());
    pick(m_view->principalPicker(), 2);
    QVERIFY(m_view->submitButton()->isEnabled());
    // Index 2 of the permission picker is sent as manager in the body below.
    pick(m_view->permissionPicker(), 2);
    m_view->expirySwitch()->setChecked(true);
    QVERIFY(m_view->expiryPicker()->isVisible());
    // Given in UTC, so the ISO string sent with a Z suffix matches whatever the machine's time
    // zone is.
    const QDateTime expiry(QDate(2031, 5, 6), QTime(7, 8), Qt::UTC);
    m_view->expiryPicker()->setDateTime(expiry);
    saveScreenshot(m_view.get(), QStringLiteral("case-access-new-grant"));

    stand_in::HeldAnswer created(ScriptedResponse::json(assignment("a9")));
    m_store->service().on("POST", kAssignmentsPath, created.handler());
    QTest::mouseClick(m_view->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("POST", kAssignmentsPath), std::size_t(1));
    // While the create is in flight the submit button stays disabled, so a second click cannot
    // send a second POST.
    QVERIFY(!m_view->submitButton()->isEnabled());
    created.release();

    QTRY_COMPARE(m_view->rows().size(), std::size_t(1));
    QTRY_VERIFY(!m_view->isWorking());
    // expected_case_version is 3, the version read at load; the expiry is sent in ISO form with
    // milliseconds.
    QCOMPARE(lastRequestOf(m_store->service(), "POST").json(),
             (json{{"principal_user_id", "u2"},
                   {"permission", "manager"},
                   {"conflict_evidence_sha256", kDigest},
                   {"expires_at", "2031-05-06T07:08:00.000Z"},
                   {"expected_case_version", 3}}));
    // After success the editor resets the principal, sets the permission back to reader, and
    // clears the digest and the expiry switch. The expiry picker keeps the date last chosen.
    QCOMPARE(m_view->principalPicker()->value(), QString());
    QCOMPARE(m_view->permissionPicker()->value(), QStringLiteral("reader"));
    QCOMPARE(m_view->digestField()->text(), QString());
    QVERIFY(!m_view->expirySwitch()->isChecked());
    QCOMPARE(m_view->expiryPicker()->dateTime(), expiry);
}

void EnterpriseCaseAccessAdministrationViewTest::conflictOnAnUpdateReloadsAndKeepsTheInput()
{
    answerLoad(json::array({assignment("a0", "active", 1, "2030-01-01T00:00:00Z")}));
    showSheet();
    QTRY_COMPARE(m_view->rows().size(), std::size_t(1));
    QTRY_VERIFY(!m_view->isWorking());
    // Update mode swaps the principal picker for a fixed member label and prefills the digest from
    // the grant, which enables submit at once.
    QTest::mouseClick(m_view->rows()[0]->updateButton(), Qt::LeftButton);
    QCOMPARE(m_view->editorBox()->title(), QStringLiteral("更新授权"));
    QCOMPARE(m_view->submitButton()->text(), QStringLiteral("提交更新"));
    QVERIFY(m_view->cancelUpdateButton()->isVisible());
    QVERIFY(!m_view->principalPicker()->isVisible());
    QCOMPARE(m_view->memberLabel()->text(), QStringLiteral("成员：u1 · 法务部"));
    QVERIFY(!m_view->expirySwitch()->isChecked());
    QCOMPARE(m_view->digestField()->text(), QString(64, QLatin1Char('a')));
    QVERIFY(m_view->submitButton()->isEnabled());
    // Index 0 of the permission picker is reader, as the sent body below shows.
    pick(m_view->permissionPicker(), 0);
    m_view->digestField()->setText(QString::fromStdString(kDigest));
    saveScreenshot(m_view.get(), QStringLiteral("case-access-update"));

    // The PUT answers 409; answerLoad then scripts the reload that follows with the assignment at
    // version 2 and the case at version 4.
    m_store->service().on("PUT", kAssignmentsPath + "/a0",
                          ScriptedResponse::json({{"detail", "授权已被他人修改"}}, 409));
    answerLoad(json::array({assignment("a0", "active", 2)}), 4);
    QTest::mouseClick(m_view->submitButton(), Qt::LeftButton);

    QTRY_VERIFY(m_view->alert() != nullptr);
    QCOMPARE(m_view->alert()->text(), QStringLiteral("授权已被他人修改"));
    QCOMPARE(m_view->listBox()->title(), QStringLiteral("授权记录 · 案件版本 4"));
    QCOMPARE(m_view->rows()[0]->texts()[1], QStringLiteral("法务部 · 协作 · active · v2"));
    saveScreenshot(m_view.get(), QStringLiteral("case-access-conflict"));
    // The PUT still carried the versions from before the conflict: case 3 and assignment 1.
    const json sent = lastRequestOf(m_store->service(), "PUT").json();
    QCOMPARE(sent, (json{{"permission", "reader"},
                         {"conflict_evidence_sha256", kDigest},
                         {"expected_case_version", 3},
                         {"expected_assignment_version", 1}}));
    // After the conflict reload the editor stays in update mode and keeps the chosen permission
    // and the typed digest.
    confirmAlert(m_view.get());
    QCOMPARE(m_view->editorBox()->title(), QStringLiteral("更新授权"));
    QCOMPARE(m_view->permissionPicker()->value(), QStringLiteral("reader"));
    QCOMPARE(m_view->digestField()->text(), QString::fromStdString(kDigest));

    // Cancelling the update returns the editor to a new grant and clears the digest.
    QTest::mouseClick(m_view->cancelUpdateButton(), Qt::LeftButton);
    QCOMPARE(m_view->editorBox()->title(), QStringLiteral("新增授权"));
    QCOMPARE(m_view->digestField()->text(), QString());
}

void EnterpriseCaseAccessAdministrationViewTest::revocationKeepsItsSheetOnFailureAndClosesOnSuccess()
{
    answerLoad(json::array({assignment("a0")}));
    showSheet();
    QTRY_COMPARE(m_view->rows().size(), std::size_t(1));
    QTRY_VERIFY(!m_view->isWorking());
    QTest::mouseClick(m_view->rows()[0]->revokeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->revokeSheet() != nullptr && m_view->revokeSheet()->isVisible());
    EnterpriseCaseAccessRevokeSheet *sheet = m_view->revokeSheet();
    QVERIFY(!sheet->confirmButton()->isEnabled());
    // A one-character reason keeps confirm disabled, while the padded two-character reason below
    // enables it; the body sent later shows the padding is trimmed.
    sheet->reasonEditor()->setPlainText(QStringLiteral("a"));
    QVERIFY(!sheet->confirmButton()->isEnabled());
    sheet->reasonEditor()->setPlainText(QStringLiteral(" \n离职 \t"));
    QVERIFY(sheet->confirmButton()->isEnabled());
    saveScreenshot(sheet, QStringLiteral("case-access-revoke"));

    const std::string revokePath = kAssignmentsPath + "/a0/revoke";
    // The revoke fails with 503 so the failure path can be checked first.
    m_store->service().on("POST", revokePath, ScriptedResponse::json({{"detail", "服务暂不可用"}}, 503));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->alert() != nullptr);
    QCOMPARE(m_view->alert()->text(), QStringLiteral("服务暂不可用"));
    // The reason is sent trimmed, together with both versions read at load.
    QCOMPARE(lastRequestOf(m_store->service(), "POST").json(),
             (json{{"reason", "离职"}, {"expected_case_version", 3}, {"expected_assignment_version", 1}}));
    confirmAlert(m_view.get());
    // On failure the same sheet object stays open and keeps the untrimmed text exactly as typed.
    QCOMPARE(m_view->revokeSheet(), sheet);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->reasonEditor()->toPlainText(), QStringLiteral(" \n离职 \t"));

    // Replaces the failing answer; the revoked assignment at version 2 comes back and updates the
    // row in place.
    m_store->service().on("POST", revokePath, ScriptedResponse::json(assignment("a0", "revoked", 2)));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    // On success the view lets go of the sheet, so revokeSheet() returns null.
    QTRY_VERIFY(m_view->revokeSheet() == nullptr);
    QTRY_COMPARE(m_view->rows()[0]->texts()[1], QStringLiteral("法务部 · 协作 · revoked · v2"));
    QVERIFY(m_view->rows()[0]->revokeButton() == nullptr);
    saveScreenshot(m_view.get(), QStringLiteral("case-access-revoked"));
}

CALDERWICK_SCREEN_TEST(EnterpriseCaseAccessAdministrationViewTest)
#include "EnterpriseCaseAccessAdministrationViewTest.moc"
