#include "Brannoway/employees/EnterpriseEmployeesSlice.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/account/EnterpriseDownloadsView.h"
#include "Calderwick/account/EnterpriseEmployeeEditor.h"
#include "Calderwick/account/EnterpriseEmployeesView.h"
#include "Calderwick/account/EnterprisePasswordResetSheet.h"
#include "Calderwick/account/EnterpriseProfileEditor.h"
#include "Calderwick/account/EnterpriseProfileView.h"
#include "Calderwick/account/EnterpriseSessionSecurityView.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterpriseSidebarItem.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/shell/EnterpriseShellView.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

const std::string kEmployeesPath = stand_in::kAPI + "/company/employees";
const std::string kSaveProfilePath = stand_in::kAPI + "/auth/company/profile";
const std::string kSessionsPath = stand_in::kSessionPath + "sessions";
const std::string kLogoutAllPath = stand_in::kSessionPath + "logout-all";
const std::string kRefreshPath = stand_in::kSessionPath + "refresh";

// List answer wrapper whose total equals the item count, so every page is complete.
json page(const json &items)
{
    return {{"items", items}, {"total", items.size()}};
}

// An employee object with an id plus any extra keys; update lets extra overwrite the id if it also
// has one.
json employee(const std::string &id, const json &extra = json::object())
{
    json item = {{"id", id}};
    item.update(extra);
    return item;
}

// Sessions answer; its limit of 100 is the number the panel title reports.
json sessionsAnswer(const json &sessions)
{
    return {{"sessions", sessions}, {"limit", 100}};
}

// The defaults describe a live native session that is not the one in use; extra keys override any
// default, for example {"current", true} for the session in use.
json managedSession(const std::string &id, const json &extra = json::object())
{
    json item = {{"id", id},
                 {"transport_kind", "native"},
                 {"assurance_level", "mfa"},
                 {"issued_at", "2026-03-01T08:00:00Z"},
                 {"expires_at", "2026-03-02T08:00:00Z"},
                 {"revoked", false},
                 {"current", false}};
    item.update(extra);
    return item;
}

/// The body of the last request sent with `method` to `path`.
json lastBody(const stand_in::StandInService &service, const std::string &method, const std::string &path)
{
    // Scans newest first so a repeated request yields its latest body; when nothing matches it
    // returns null JSON, which compares unequal to any object.
    const std::vector<stand_in::RecordedRequest> requests = service.requests();
    for (auto request = requests.rbegin(); request != requests.rend(); ++request)
        if (request->method == method && request->path == path)
            return json::parse(request->body);
    return nullptr;
}

void clearField(QLineEdit *field)
{
    // Select-all then Backspace clears the field through key events, so the field reacts as it
    // would to a user; setText would not emit textEdited.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
}

} // namespace

/// The sub-account screen, the enterprise settings with the session panel and the downloads
/// page against the real store and the stand-in service.
class EnterpriseAccountViewsTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void shellShowsTheSubAccountsEmptyThenTheirRows();
    void newAccountWaitsForItsRulesAndSendsEveryKeyAsTyped();
    void editingSendsTheFormWithoutAPasswordAndAForeignStatusUnchanged();
    void resetNeedsEightCharactersAndARefusalKeepsTheSheet();
    void deleteSendsAtOnceAndARefusalKeepsTheRow();

    void sessionRowsShowKindTimesAndMarks();
    void pressesWhileAnActionRunsAreDropped();
    void unknownLogoutOutcomeKeepsTheOrangeWarning();

    void settingsWaitForAProfileAboveThePanel();
    void profileSaveSendsOnlyPresentOrEditedFields();
    void failedProfileSaveKeepsTheEditsAndRepublishingDoesNotReplaceThem();
    void aSavedProfileSaysSoAndLeavesFocusAndSelectionAlone();

    void downloadsPageIsTheSameNoticeForEveryMember();

private:
    void cleanupScreen() override;
    void showEmployees(const json &employees);
    void showSettings(const json &sessions = json::array());
    EnterpriseEmployeeRow *row(int index) const
    {
        return m_employees->rows().at(static_cast<std::size_t>(index));
    }
    EnterpriseSessionSecurityView *panel() const { return m_settings->sessionPanel(); }

    std::unique_ptr<EnterpriseEmployeesView> m_employees;
    std::unique_ptr<EnterpriseProfileView> m_settings;
};

void EnterpriseAccountViewsTest::cleanupScreen()
{
    // Frees both screens; each test sets at most one of them.
    m_employees.reset();
    m_settings.reset();
}

void EnterpriseAccountViewsTest::showEmployees(const json &employees)
{
    // The employee list answer is scripted as part of signing in, so the list read finds it.
    QVERIFY(m_store->signIn(stand_in::ownerProfile(),
                            {{kEmployeesPath, ScriptedResponse::json(page(employees))}}));
    m_employees = std::make_unique<EnterpriseEmployeesView>(m_store->model(),
                                                            enterpriseEmployeesActions(*m_store->model()));
    m_employees->resize(900, 560);
    QVERIFY(showActive(m_employees.get()));
    // A plain QCOMPARE: the rows must exist as soon as the view is shown, with no further turns of
    // the event loop.
    QCOMPARE(m_employees->rows().size(), employees.size());
    // From here on, counts and lastBody see only the requests sent by the test's own actions.
    m_store->service().clearRequests();
}

void EnterpriseAccountViewsTest::showSettings(const json &sessions)
{
    QVERIFY(m_store->signIn(stand_in::ownerProfile(),
                            {{kSessionsPath, ScriptedResponse::json(sessionsAnswer(sessions))}}));
    m_settings = std::make_unique<EnterpriseProfileView>(m_store->model(),
                                                         enterpriseProfileActions(*m_store->model()));
    m_settings->resize(900, 900);
    QVERIFY(showActive(m_settings.get()));
    // The panel reads sessions itself once it is shown; waiting for exactly one read, for work to
    // end and for the last row to be visible keeps the later checks independent of timing.
    QTRY_COMPARE(m_store->service().requestCount("GET", kSessionsPath), std::size_t(1));
    QTRY_VERIFY(!panel()->isWorking());
    QTRY_COMPARE(panel()->rows().size(), sessions.size());
    QTRY_VERIFY(panel()->rows().empty() || panel()->rows().back()->isVisible());
    m_store->service().clearRequests();
}

void EnterpriseAccountViewsTest::shellShowsTheSubAccountsEmptyThenTheirRows()
{
    QVERIFY(m_store->signIn());
    EnterpriseShellView shell(m_store->model(), enterpriseShellActions(*m_store->model()));
    shell.resize(1180, 760);
    QVERIFY(showActive(&shell));
    QTest::mouseClick(shell.findChild<EnterpriseSidebarItem *>(QStringLiteral("sidebarItem.employees")),
                      Qt::LeftButton);
    auto *screen = qobject_cast<EnterpriseEmployeesView *>(shell.sectionScreen());
    QVERIFY(screen != nullptr);
    QTRY_VERIFY(screen->graphicsEffect() == nullptr);
    // With no employees in the model, the screen shows its placeholder instead of rows.
    QVERIFY(screen->showsPlaceholder());
    QCOMPARE(screen->placeholder()->titleLabel()->text(), QStringLiteral("还没有子账号"));
    QCOMPARE(screen->placeholder()->descriptionLabel()->text(),
             QStringLiteral("新增后会显示服务端实际保存的账号记录。"));
    QCOMPARE(screen->placeholder()->symbolView()->symbol(), std::string("person.2"));
    QCOMPARE(screen->captionLabel()->text(),
             QStringLiteral(
                 "新增与修改直接调用子账号接口。新账号会在创建后立即通过真实重置密码接口设置初始密码。"));
    saveScreenshot(&shell, QStringLiteral("employees-empty"));

    // Publishing straight into the employees slice changes the list without any request, which
    // exercises the view's update path alone.
    m_store->publish<brannoway::EnterpriseEmployeesSlice>([](brannoway::EnterpriseEmployeesSlice &slice) {
        slice.employees = {
            {.id = "e1", .employeeName = " \n", .username = "  "},
            {.id = "e2", .status = "在职", .username = "u"},
            {.id = "e3", .employeeName = "<b>张三</b>", .department = "法务部", .username = "zhang"},
        };
    });
    QTRY_COMPARE(screen->rows().size(), std::size_t(3));
    QVERIFY(!screen->showsPlaceholder());
    // Rows made while the list is on screen show on the next turn of the event loop.
    QTRY_VERIFY(screen->rows().back()->isVisible());
    // A blank name and a blank username fall back to the fixed placeholder, a missing name falls
    // back to the username, and markup stays literal because the labels are plain text.
    const QStringList titles{QStringLiteral("未命名员工"), QStringLiteral("u"),
                             QStringLiteral("<b>张三</b>")};
    for (int index = 0; index < 3; ++index) {
        const EnterpriseEmployeeRow *item = screen->rows().at(static_cast<std::size_t>(index));
        QCOMPARE(item->titleLabel()->text(), titles.at(index));
        QCOMPARE(item->titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(item->legalIDEEntry()->contextKind(), QStringLiteral("employee"));
        QCOMPARE(item->legalIDEEntry()->entityID(), QStringLiteral("e%1").arg(index + 1));
    }
    // The first detail is the untrimmed two-space username with nothing else present; the third
    // leaves out the name, as employeeDetail never shows it.
    QCOMPARE(screen->rows().at(0)->detailLabel()->text(), QStringLiteral("  "));
    QCOMPARE(screen->rows().at(1)->detailLabel()->text(), QStringLiteral("u · 在职"));
    QCOMPARE(screen->rows().at(2)->detailLabel()->text(), QStringLiteral("zhang · 法务部"));
    saveScreenshot(&shell, QStringLiteral("employees-list"));
}

void EnterpriseAccountViewsTest::newAccountWaitsForItsRulesAndSendsEveryKeyAsTyped()
{
    showEmployees(json::array({employee("e1", {{"employee_name", "李四"}})}));
    QTest::mouseClick(m_employees->newEmployeeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->editor() != nullptr && m_employees->editor()->isVisible());
    EnterpriseEmployeeEditor *editor = m_employees->editor();
    QCOMPARE(editor->size(), QSize(540, 570));
    QCOMPARE(editor->titleLabel()->text(), QStringLiteral("新增企业子账号"));
    QVERIFY(editor->passwordField() != nullptr);
    QCOMPARE(editor->passwordField()->echoMode(), QLineEdit::Password);
    QCOMPARE(editor->statusPicker()->value(), QStringLiteral("在职"));
    QVERIFY(!editor->saveButton()->isEnabled());

    // Blank name and account, then a password without an upper-case letter, keep it disabled.
    typeText(editor->fields().at(0), QStringLiteral("  "));
    typeText(editor->fields().at(1), QStringLiteral(" zhang "));
    typeText(editor->passwordField(), QStringLiteral("abcdefg1"));
    QVERIFY(!editor->saveButton()->isEnabled());
    // Fixing the name alone is not enough, because the password still lacks an upper-case letter.
    typeText(editor->fields().at(0), QStringLiteral("张三"));
    QVERIFY(!editor->saveButton()->isEnabled());
    // Cleared first, because typeText appends to the existing text rather than replacing it.
    clearField(editor->passwordField());
    typeText(editor->passwordField(), QStringLiteral("Abcdefg1"));
    QVERIFY(editor->saveButton()->isEnabled());
    // Field 4 is the position; its leading space must reach the request body unchanged.
    typeText(editor->fields().at(4), QStringLiteral(" 主管"));
    saveScreenshot(editor, QStringLiteral("employees-new-account"));

    // A refusal keeps the editor with what was typed.
    m_store->service().on("POST", kEmployeesPath,
                          ScriptedResponse::json({{"detail", "登录账号已存在"}}, 409));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->alert() != nullptr);
    QVERIFY(editor->isVisible());
    confirmAlert(m_employees.get(), QStringLiteral("登录账号已存在"));
    // Neither the padded account nor the password is lost after the refusal.
    QCOMPARE(editor->fields().at(1)->text(), QStringLiteral(" zhang "));
    QCOMPARE(editor->passwordField()->text(), QStringLiteral("Abcdefg1"));

    // The created employee is expected first in the list, ahead of the existing e1.
    m_store->service().on(
        "POST", kEmployeesPath,
        ScriptedResponse::json(employee("e9", {{"employee_name", "张三"}, {"username", "zhang"}})));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->editor() == nullptr);
    const json body = lastBody(m_store->service(), "POST", kEmployeesPath);
    // Every key goes as typed: the name keeps the two spaces typed before it, the padded account
    // is not trimmed, and untouched fields go as empty strings.
    QCOMPARE(body, (json{{"employee_name", "  张三"},
                         {"username", " zhang "},
                         {"password", "Abcdefg1"},
                         {"employee_number", ""},
                         {"department", ""},
                         {"position", " 主管"},
                         {"phone", ""},
                         {"email", ""},
                         {"status", "在职"}}));
    QTRY_COMPARE(m_employees->rows().size(), std::size_t(2));
    QCOMPARE(row(0)->employee().id, std::string("e9"));

    // Reopened, the sheet starts with no password.
    QTest::mouseClick(m_employees->newEmployeeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->editor() != nullptr);
    QCOMPARE(m_employees->editor()->passwordField()->text(), QString());
    QVERIFY(m_employees->editor()->initialPassword().empty());
}

void EnterpriseAccountViewsTest::editingSendsTheFormWithoutAPasswordAndAForeignStatusUnchanged()
{
    showEmployees(json::array(
        {employee("e1", {{"employee_name", "张三"}, {"username", "zhang"}, {"status", "停用"}})}));
    QTest::mouseClick(row(0)->editButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->editor() != nullptr && m_employees->editor()->isVisible());
    EnterpriseEmployeeEditor *editor = m_employees->editor();
    QCOMPARE(editor->titleLabel()->text(), QStringLiteral("编辑企业子账号"));
    QVERIFY(editor->passwordField() == nullptr);
    // Seven line edits and no password field: editing an existing account never asks for a
    // password.
    QVERIFY(editor->findChildren<QLineEdit *>().size() == 7);
    QCOMPARE(editor->statusPicker()->value(), QStringLiteral("停用"));
    // The stored status is none of the picker's choices, so no index is selected while the value
    // still reads the stored text, and saving sends it unchanged.
    QCOMPARE(editor->statusPicker()->currentIndex(), -1);
    QVERIFY(editor->saveButton()->isEnabled());
    saveScreenshot(editor, QStringLiteral("employees-edit-account"));

    const std::string path = kEmployeesPath + "/e1";
    m_store->service().on("PUT", path, ScriptedResponse::json(employee("e1", {{"employee_name", "张三"}})));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->editor() == nullptr);
    QCOMPARE(m_store->service().requestCount("PUT", path), std::size_t(1));
    const json body = lastBody(m_store->service(), "PUT", path);
    // The update body carries the id and every field, with empty ones as empty strings, but no
    // password key.
    QVERIFY(!body.contains("password"));
    QCOMPARE(body.at("status"), json("停用"));
    QCOMPARE(body.at("id"), json("e1"));
    QCOMPARE(body.at("employee_number"), json(""));
}

void EnterpriseAccountViewsTest::resetNeedsEightCharactersAndARefusalKeepsTheSheet()
{
    // A name of one space makes the sheet title use the placeholder, as passwordResetTitle does
    // for a blank name.
    showEmployees(json::array({employee("e1", {{"employee_name", " "}})}));
    QTest::mouseClick(row(0)->resetButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->resetSheet() != nullptr && m_employees->resetSheet()->isVisible());
    EnterprisePasswordResetSheet *sheet = m_employees->resetSheet();
    QCOMPARE(sheet->width(), 430);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("重置 未命名员工 的密码"));
    QCOMPARE(sheet->passwordField()->echoMode(), QLineEdit::Password);
    // Seven characters keep the reset button disabled; one more, appended by typeText, makes eight
    // and enables it.
    typeText(sheet->passwordField(), QStringLiteral("aaaaaaa"));
    QVERIFY(!sheet->resetButton()->isEnabled());
    typeText(sheet->passwordField(), QStringLiteral("a"));
    QVERIFY(sheet->resetButton()->isEnabled());
    saveScreenshot(sheet, QStringLiteral("employees-reset"));

    const std::string path = kEmployeesPath + "/e1/reset-password";
    // A 400 with a detail: the alert shows the detail, while the sheet stays open and keeps the
    // password.
    m_store->service().on("POST", path, ScriptedResponse::json({{"detail", "密码强度不足"}}, 400));
    QTest::mouseClick(sheet->resetButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->alert() != nullptr);
    confirmAlert(m_employees.get(), QStringLiteral("密码强度不足"));
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->passwordField()->text(), QStringLiteral("aaaaaaaa"));
    QCOMPARE(lastBody(m_store->service(), "POST", path), (json{{"password", "aaaaaaaa"}}));

    m_store->service().on("POST", path, ScriptedResponse::json({{"ok", true}}));
    QTest::mouseClick(sheet->resetButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->resetSheet() == nullptr);
    // Two posts in all: the refused one and the accepted one.
    QCOMPARE(m_store->service().requestCount("POST", path), std::size_t(2));
}

void EnterpriseAccountViewsTest::deleteSendsAtOnceAndARefusalKeepsTheRow()
{
    showEmployees(json::array({employee("e1", {{"username", "a"}}), employee("e2", {{"username", "b"}})}));
    const std::string path = kEmployeesPath + "/e2";
    // Delete has no confirmation: one press sends the DELETE at once, and the 409 leaves both rows
    // with the button enabled again.
    m_store->service().on("DELETE", path, ScriptedResponse::json({{"detail", "该账号仍有待办案件"}}, 409));
    QTest::mouseClick(row(1)->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(m_employees->alert() != nullptr);
    QCOMPARE(m_store->service().requestCount("DELETE", path), std::size_t(1));
    confirmAlert(m_employees.get(), QStringLiteral("该账号仍有待办案件"));
    QCOMPARE(m_employees->rows().size(), std::size_t(2));
    QVERIFY(row(1)->deleteButton()->isEnabled());

    // An empty success answer is enough for the row to leave the list.
    m_store->service().on("DELETE", path, ScriptedResponse::empty());
    QTest::mouseClick(row(1)->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(m_employees->rows().size(), std::size_t(1));
    QCOMPARE(row(0)->employee().id, std::string("e1"));
}

void EnterpriseAccountViewsTest::sessionRowsShowKindTimesAndMarks()
{
    // The first session is the one in use; the second is a revoked web session whose client id
    // holds markup and which has a last-seen time.
    showSettings(
        json::array({managedSession("managed-session-mine-01", {{"current", true}}),
                     managedSession("managed-session-web-001", {{"transport_kind", "web"},
                                                                {"client_id", "browser-<i>x</i>"},
                                                                {"last_seen_at", "2026-03-01T09:30:00Z"},
                                                                {"revoked", true}})}));
    QCOMPARE(panel()->title(), QStringLiteral("登录设备与受控会话（最多 100 条）"));
    QCOMPARE(panel()->captionLabel()->text(),
             QStringLiteral("会话来自服务端实时列表；401 清除系统密钥环会话，403 保留当前登录。"));
    QVERIFY(!panel()->showsPlaceholder());
    QVERIFY(!panel()->errorLabel()->isVisible());
    QVERIFY(!panel()->outcomeUnknownWarning()->isVisible());

    const EnterpriseManagedSessionRow *mine = panel()->rows().at(0);
    QCOMPARE(mine->titleLabel()->text(), QStringLiteral("native"));
    QCOMPARE(mine->detailLabel()->text(), QStringLiteral("mfa · 2026-03-01T08:00:00Z"));
    // The current session carries the current mark and both revoke buttons enabled, and has no
    // revoked mark.
    QVERIFY(mine->currentMark() != nullptr && mine->revokedMark() == nullptr);
    QVERIFY(mine->revokeSessionButton()->isEnabled() && mine->revokeDeviceButton()->isEnabled());

    const EnterpriseManagedSessionRow *revoked = panel()->rows().at(1);
    // The client id replaces the kind in the title and is shown as plain text, markup included.
    QCOMPARE(revoked->titleLabel()->text(), QStringLiteral("browser-<i>x</i>"));
    QCOMPARE(revoked->titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(revoked->detailLabel()->text(), QStringLiteral("mfa · 2026-03-01T09:30:00Z"));
    QVERIFY(revoked->currentMark() == nullptr);
    QCOMPARE(revoked->revokedMark()->text(), QStringLiteral("已撤销"));
    // Both revoke buttons are disabled on a revoked row.
    QVERIFY(!revoked->revokeSessionButton()->isEnabled() && !revoked->revokeDeviceButton()->isEnabled());
    saveScreenshot(m_settings.get(), QStringLiteral("settings-sessions"));

    // Revoking the session in use signs out at once, without a question.
    m_store->service().on("DELETE", kSessionsPath + "/managed-session-mine-01",
                          ScriptedResponse::json({{"status", "revoked"}, {"current", true}}));
    QTest::mouseClick(mine->revokeSessionButton(), Qt::LeftButton);
    // Success is seen as the authenticated flag clearing in the session slice.
    QTRY_VERIFY(!m_store->model()->slice<brannoway::EnterpriseSessionSlice>().isAuthenticated);
}

void EnterpriseAccountViewsTest::pressesWhileAnActionRunsAreDropped()
{
    QVERIFY(m_store->signIn());
    // HeldAnswer keeps the sessions read pending until release, so the panel stays busy while the
    // test presses buttons.
    stand_in::HeldAnswer load(ScriptedResponse::json(sessionsAnswer(json::array())));
    m_store->service().on("GET", kSessionsPath, load.handler());
    m_settings = std::make_unique<EnterpriseProfileView>(m_store->model(),
                                                         enterpriseProfileActions(*m_store->model()));
    m_settings->resize(900, 900);
    QVERIFY(showActive(m_settings.get()));
    QTRY_COMPARE(m_store->service().requestCount("GET", kSessionsPath), std::size_t(1));
    QVERIFY(panel()->isWorking());
    // The first load keeps the (empty) list standing instead of the empty state.
    QVERIFY(!panel()->showsPlaceholder());

    // The rotate press lands while the load is held; the zero refresh count below shows it was
    // dropped rather than queued.
    QTest::mouseClick(panel()->rotateButton(), Qt::LeftButton);
    load.release();
    QTRY_VERIFY(!panel()->isWorking());
    QCOMPARE(m_store->service().requestCount("POST", kRefreshPath), std::size_t(0));
    QVERIFY(!panel()->errorMessage());
    // Once the empty answer arrives, the placeholder replaces the empty list.
    QVERIFY(panel()->showsPlaceholder());
    QCOMPARE(panel()->placeholder()->titleLabel()->text(), QStringLiteral("没有可显示的受控会话"));
    QCOMPARE(panel()->placeholder()->symbolView()->symbol(), std::string("desktopcomputer.and.macbook"));
    saveScreenshot(m_settings.get(), QStringLiteral("settings-no-sessions"));

    // Two quick presses of "退出全部设备" send one request.
    stand_in::HeldAnswer logout(ScriptedResponse::json({{"status", "logged_out"}, {"revoked_sessions", 2}}));
    m_store->service().on("POST", kLogoutAllPath, logout.handler());
    QTest::mouseClick(panel()->logoutAllButton(), Qt::LeftButton);
    QTest::mouseClick(panel()->logoutAllButton(), Qt::LeftButton);
    // One request while the answer is held; the count is checked again after release to show the
    // second press was not deferred either.
    QTRY_COMPARE(m_store->service().requestCount("POST", kLogoutAllPath), std::size_t(1));
    logout.release();
    QTRY_VERIFY(!m_store->model()->slice<brannoway::EnterpriseSessionSlice>().isAuthenticated);
    QCOMPARE(m_store->service().requestCount("POST", kLogoutAllPath), std::size_t(1));
}

void EnterpriseAccountViewsTest::unknownLogoutOutcomeKeepsTheOrangeWarning()
{
    showSettings(json::array({managedSession("managed-session-mine-01", {{"current", true}})}));
    // A 502 on logout-all leaves it unknown whether sessions were revoked: the panel shows the
    // fixed revocationOutcomeUnknown text rather than the server detail, and the user stays signed
    // in.
    m_store->service().on("POST", kLogoutAllPath, ScriptedResponse::json({{"detail", "down"}}, 502));
    QTest::mouseClick(panel()->logoutAllButton(), Qt::LeftButton);
    QTRY_VERIFY(panel()->errorMessage().has_value());
    const QString unknown =
        QString::fromStdString(brannoway::EnterpriseAPIError::revocationOutcomeUnknown().description());
    QCOMPARE(*panel()->errorMessage(), unknown);
    QVERIFY(panel()->errorLabel()->isVisible());
    QCOMPARE(panel()->errorLabel()->text(), unknown);
    QTRY_VERIFY(panel()->outcomeUnknownWarning()->isVisible());
    QVERIFY(m_store->model()->slice<brannoway::EnterpriseSessionSlice>().isAuthenticated);
    saveScreenshot(m_settings.get(), QStringLiteral("settings-logout-outcome-unknown"));

    // A later failure replaces the red message; the warning stays with the workspace's state.
    m_store->service().on("DELETE", kSessionsPath + "/managed-session-mine-01",
                          ScriptedResponse::json({{"detail", "撤销失败"}}, 500));
    // Revoking the device of the current row, answered with a 500, produces a new error message.
    QTest::mouseClick(panel()->rows().at(0)->revokeDeviceButton(), Qt::LeftButton);
    QTRY_VERIFY(!panel()->isWorking());
    QTRY_VERIFY(panel()->errorMessage() && *panel()->errorMessage() != unknown);
    QVERIFY(panel()->outcomeUnknownWarning()->isVisible());
}

void EnterpriseAccountViewsTest::settingsWaitForAProfileAboveThePanel()
{
    showSettings();
    // showSettings signs in with the owner profile, so the editor is already present.
    QVERIFY(m_settings->editor() != nullptr);
    // Removing the profile from the session slice swaps the editor for the loading indicator,
    // which sits above the session panel while the panel stays visible.
    m_store->publish<brannoway::EnterpriseSessionSlice>(
        [](brannoway::EnterpriseSessionSlice &slice) { slice.profile.reset(); });
    QTRY_VERIFY(m_settings->editor() == nullptr);
    QVERIFY(m_settings->loadingIndicator()->isVisible());
    QVERIFY(m_settings->loadingIndicator()->findChild<QLabel *>()->text() == QStringLiteral("读取企业设置"));
    QVERIFY(panel()->isVisible());
    QVERIFY(m_settings->loadingIndicator()->geometry().top() < panel()->geometry().top());
    saveScreenshot(m_settings.get(), QStringLiteral("settings-loading"));

    // Publishing a decoded profile again brings back an editor filled from it.
    m_store->publish<brannoway::EnterpriseSessionSlice>([](brannoway::EnterpriseSessionSlice &slice) {
        slice.profile = brannoway::EnterpriseProfile::decode(stand_in::ownerProfile());
    });
    QTRY_VERIFY(m_settings->editor() != nullptr);
    QVERIFY(!m_settings->loadingIndicator()->isVisible());
    QCOMPARE(m_settings->editor()->fields().at(0)->text(), QStringLiteral("测试企业"));
}

void EnterpriseAccountViewsTest::profileSaveSendsOnlyPresentOrEditedFields()
{
    showSettings();
    EnterpriseProfileEditor *editor = m_settings->editor();
    // Eleven line edits; the remark has its own editor outside this list.
    QCOMPARE(editor->fields().size(), std::size_t(11));
    saveScreenshot(m_settings.get(), QStringLiteral("settings-profile"));
    m_store->service().on("PUT", kSaveProfilePath, ScriptedResponse::json(stand_in::ownerProfile()));

    // Saving without edits sends only the keys the profile holds, which for the owner profile is
    // just the company name.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("PUT", kSaveProfilePath), std::size_t(1));
    QCOMPARE(lastBody(m_store->service(), "PUT", kSaveProfilePath), (json{{"company_name", "测试企业"}}));

    // Cleared goes as "", white space as typed, a never-touched absent field stays out.
    QTRY_VERIFY(editor->saveButton()->isEnabled());
    // The cleared field goes as an empty string, the two spaces as typed and the remark as
    // written, while fields never touched and absent from the profile stay out of the body.
    clearField(editor->fields().at(0));
    typeText(editor->fields().at(4), QStringLiteral("  "));
    editor->remarkEditor()->setFocus();
    typeText(editor->remarkEditor(), QStringLiteral("备注"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("PUT", kSaveProfilePath), std::size_t(2));
    QCOMPARE(lastBody(m_store->service(), "PUT", kSaveProfilePath),
             (json{{"company_name", ""}, {"contact_person", "  "}, {"remark", "备注"}}));
}

void EnterpriseAccountViewsTest::aSavedProfileSaysSoAndLeavesFocusAndSelectionAlone()
{
    showSettings();
    m_settings->resize(1180, 760);
    EnterpriseProfileEditor *editor = m_settings->editor();
    // The fields of both sections start on one line.
    const int left = editor->fields().front()->mapTo(editor, QPoint(0, 0)).x();
    for (const QLineEdit *field : editor->fields())
        QCOMPARE(field->mapTo(editor, QPoint(0, 0)).x(), left);
    QVERIFY(editor->savedNotice()->isHidden());
    m_store->service().on("PUT", kSaveProfilePath, ScriptedResponse::json(stand_in::ownerProfile()));

    editor->saveButton()->setFocus();
    // Space on the focused button saves through the keyboard, so the test can check that focus
    // stays on the button and no field ends up with selected text.
    QTest::keyClick(editor->saveButton(), Qt::Key_Space);
    QTRY_VERIFY(editor->savedNotice()->isVisible());
    QCOMPARE(editor->savedNotice()->text(), QStringLiteral("已保存"));
    QVERIFY(editor->saveButton()->hasFocus());
    for (const QLineEdit *field : editor->fields())
        QVERIFY(!field->hasSelectedText());
    saveScreenshot(m_settings.get(), QStringLiteral("settings-profile-saved"));

    // Any later edit hides the saved notice again.
    typeText(editor->fields().at(1), QStringLiteral("甲"));
    QVERIFY(editor->savedNotice()->isHidden());
}

void EnterpriseAccountViewsTest::failedProfileSaveKeepsTheEditsAndRepublishingDoesNotReplaceThem()
{
    showSettings();
    EnterpriseProfileEditor *editor = m_settings->editor();
    typeText(editor->fields().at(2), QStringLiteral("91330000"));
    // A 422 refusal shows an alert with the server detail under a fixed title, and the typed code
    // must survive it.
    m_store->service().on("PUT", kSaveProfilePath, ScriptedResponse::json({{"detail", "信用代码无效"}}, 422));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(editor->alert() != nullptr);
    saveScreenshot(editor->alert(), QStringLiteral("settings-save-failed"));
    confirmAlert(editor, QStringLiteral("信用代码无效"), QStringLiteral("保存未完成"));
    QTRY_VERIFY(editor->alert() == nullptr);
    QCOMPARE(editor->fields().at(2)->text(), QStringLiteral("91330000"));

    // Republishing a different profile after the failure must not replace the edits: the same
    // editor stays, with its company name unchanged and the typed code kept in both the field and
    // its profile.
    m_store->publish<brannoway::EnterpriseSessionSlice>([](brannoway::EnterpriseSessionSlice &slice) {
        slice.profile = brannoway::EnterpriseProfile::decode(
            stand_in::patched(stand_in::ownerProfile(), {{"company_name", "别的企业"}}));
    });
    // Waits until the model has applied the publication, so the unchanged fields below are not
    // merely an update that has not arrived yet.
    QTRY_VERIFY(m_store->modelCaughtUp());
    QCOMPARE(m_settings->editor(), editor);
    QCOMPARE(editor->fields().at(0)->text(), QStringLiteral("测试企业"));
    QCOMPARE(editor->fields().at(2)->text(), QStringLiteral("91330000"));
    QCOMPARE(editor->profile().unifiedSocialCreditCode, std::optional<std::string>("91330000"));
}

void EnterpriseAccountViewsTest::downloadsPageIsTheSameNoticeForEveryMember()
{
    const QString description =
        QStringLiteral("当前企业 Web 端没有可读取的服务端下载清单接口。客户端不伪造版本、"
                       "下载地址或更新数据；本次 Linux 构建以本地构建校验清单为准。");
    // Runs once as owner and once as member, each with a fresh store, and expects the same notice,
    // no buttons and no requests.
    for (const bool owner : {true, false}) {
        m_store = std::make_unique<StandInStore>();
        QVERIFY(m_store->signIn(stand_in::patched(stand_in::ownerProfile(), {{"is_company_owner", owner}})));
        EnterpriseShellView shell(m_store->model(), enterpriseShellActions(*m_store->model()));
        shell.resize(1180, 760);
        QVERIFY(showActive(&shell));
        // Cleared after the shell is shown, so the zero count covers only what opening the
        // downloads page sends.
        m_store->service().clearRequests();
        QTest::mouseClick(shell.findChild<EnterpriseSidebarItem *>(QStringLiteral("sidebarItem.downloads")),
                          Qt::LeftButton);
        auto *screen = qobject_cast<EnterpriseDownloadsView *>(shell.sectionScreen());
        QVERIFY(screen != nullptr);
        QTRY_VERIFY(screen->graphicsEffect() == nullptr);
        QCOMPARE(screen->notice()->titleLabel()->text(), QStringLiteral("客户端发布状态"));
        QCOMPARE(screen->notice()->descriptionLabel()->text(), description);
        QCOMPARE(screen->notice()->symbolView()->symbol(), std::string("arrow.down.circle"));
        QCOMPARE(screen->findChildren<QAbstractButton *>().size(), 0);
        QCOMPARE(m_store->service().requestCount(), std::size_t(0));
        saveScreenshot(&shell,
                       owner ? QStringLiteral("downloads-owner") : QStringLiteral("downloads-member"));
    }
}

CALDERWICK_SCREEN_TEST(EnterpriseAccountViewsTest)
#include "EnterpriseAccountViewsTest.moc"
