/*
 * Drives the enterprise cases screen and its editor and detail sheets against the real store,
 * signed in to a scripted HTTP service. showCases signs in with a scripted case list, builds and
 * shows the view, then drops the recorded requests so each test counts only the requests it
 * causes. Tests click widgets, wait with QTRY for the store to publish, and check rows, sheets,
 * alerts and the JSON bodies the service recorded. A held answer keeps a reply pending so the
 * in-flight state can be checked before release() lets it through.
 */
#include "Calderwick/cases/EnterpriseCasesView.h"
#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/cases/EnterpriseCaseAccessAdministrationView.h"
#include "Calderwick/cases/EnterpriseCaseDetailView.h"
#include "Calderwick/cases/EnterpriseCaseEditor.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseSidebarItem.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/shell/EnterpriseShellView.h"
#include "tests/app/LayoutChecks.h"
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

#include <algorithm>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// Both listing and creating use this path, and calls on one case append "/" and its id.
const std::string kCasesPath = stand_in::kAPI + "/company/cases";
using stand_in::kStatsPath;

// A case with every field the row subtitle reads, so the subtitle shows all four parts.
json fullCase()
{
    return {{"id", "c1"},
            {"case_number", "(2026)沪01民初1号"},
            {"case_name", "买卖合同纠纷"},
            {"case_type", "民事案件"},
            {"party_role", "原告"},
            {"status", "进行中"}};
}

// Wraps items in the list page shape, with total set to the item count.
json casesViewPage(const json &items)
{
    return {{"items", items}, {"total", items.size()}};
}

// One "title | subtitle" string per row, in row order, so one comparison checks both the texts and
// the order.
QStringList rowTexts(const EnterpriseCasesView &view)
{
    QStringList texts;
    for (const EnterpriseCaseRow *row : view.rows())
        texts << row->titleLabel()->text() + QStringLiteral(" | ") + row->subtitleLabel()->text();
    return texts;
}

QString pickerShows(const EnterpriseValuePicker *picker)
{
    // A picker with no selection (index below zero) shows its placeholder. That is how an off-list
    // value is displayed, so this returns what the user actually sees.
    return picker->currentIndex() < 0 ? picker->placeholderText() : picker->currentText();
}

} // namespace

/// The cases screen and its editor and detail sheets against the real store and the stand-in service.
class EnterpriseCasesViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void shellShowsTheCasesScreenWithItsPlaceholderWhenThereAreNone();
    void rowsFollowTheStoresList();
    void newCaseSavesThroughTheServiceAndIsListedFirst();
    void refusedSaveShowsTheAlertAndKeepsTheInput();
    void editingSendsTheListedCopyWithOffListValuesUnchanged();
    void viewShowsTheFetchedCaseAndEditsThatCopy();
    void deleteSendsAtOnceAndARefusedOneKeepsTheRow();
    void aLongCaseNameIsCutAndLeavesTheButtonsOnScreen();

private:
    void cleanupScreen() override;
    void showCases(const json &cases, const json &profile = stand_in::ownerProfile());
    // at() throws on an index past the rows, so callers wait for the row count first.
    EnterpriseCaseRow *row(int index) const { return m_view->rows().at(static_cast<std::size_t>(index)); }
    EnterpriseCaseEditor *waitForEditor();

    // The view is owned here and destroyed in cleanupScreen, so no test sees the previous test's
    // screen.
    std::unique_ptr<EnterpriseCasesView> m_view;
};

void EnterpriseCasesViewTest::cleanupScreen()
{
    m_view.reset();
}

void EnterpriseCasesViewTest::showCases(const json &cases, const json &profile)
{
    // The list answer is registered as part of sign-in, so the view starts from a store that
    // already has a case list scripted.
    QVERIFY(m_store->signIn(profile, {{kCasesPath, ScriptedResponse::json(casesViewPage(cases))}}));
    // The actions come from the same model the view reads, so clicks reach the store the test
    // inspects.
    m_view =
        std::make_unique<EnterpriseCasesView>(m_store->model(), enterpriseCasesActions(*m_store->model()));
    m_view->resize(980, 620);
    QVERIFY(showActive(m_view.get()));
    // Requests made up to this point are dropped, so later counts cover only what the test itself
    // does.
    m_store->service().clearRequests();
}

EnterpriseCaseEditor *EnterpriseCasesViewTest::waitForEditor()
{
    // qWaitFor gives up after its default timeout. Returning null lets the caller fail with
    // QVERIFY instead of using a missing editor.
    if (!QTest::qWaitFor([this] { return m_view->editor() != nullptr && m_view->editor()->isVisible(); }))
        return nullptr;
    return m_view->editor();
}

void EnterpriseCasesViewTest::shellShowsTheCasesScreenWithItsPlaceholderWhenThereAreNone()
{
    // With the default sign-in the case list is empty, as the placeholder check below shows.
    QVERIFY(m_store->signIn());
    EnterpriseShellView shell(m_store->model(), enterpriseShellActions(*m_store->model()));
    shell.resize(1180, 760);
    QVERIFY(showActive(&shell));
    // The sidebar entry is found by its object name.
    auto *item = shell.findChild<EnterpriseSidebarItem *>(QStringLiteral("sidebarItem.cases"));
    QVERIFY(item != nullptr);
    QTest::mouseClick(item, Qt::LeftButton);

    // After the click the shell's section screen must be the cases view.
    auto *screen = qobject_cast<EnterpriseCasesView *>(shell.sectionScreen());
    QVERIFY(screen != nullptr);
    QTRY_VERIFY(screen->showsPlaceholder());
    QVERIFY(screen->rows().empty());
    QCOMPARE(screen->placeholder()->titleLabel()->text(), QStringLiteral("还没有企业案件"));
    QCOMPARE(screen->placeholder()->descriptionLabel()->text(),
             QStringLiteral("新建案件后将显示服务端返回的真实记录。"));
    QCOMPARE(screen->placeholder()->symbolView()->symbol(), std::string("briefcase"));
    saveScreenshot(&shell, QStringLiteral("cases-empty"));
}

void EnterpriseCasesViewTest::rowsFollowTheStoresList()
{
    // The second case has an empty number and a type but no name and no role. Its title falls back
    // to the untitled text, and its subtitle starts with a separator and ends with the unset role.
    showCases(json::array({fullCase(), {{"id", "c2"}, {"case_number", ""}, {"case_type", "刑事案件"}}}));

    QTRY_COMPARE(m_view->rows().size(), std::size_t(2));
    QVERIFY(!m_view->showsPlaceholder());
    QCOMPARE(rowTexts(*m_view),
             (QStringList{QStringLiteral("买卖合同纠纷 | (2026)沪01民初1号 · 民事案件 · 原告 · 进行中"),
                          QStringLiteral("未命名案件 |  · 刑事案件 · 未设置")}));
    // Each row's legal IDE entry carries the "case" kind and that row's id.
    QCOMPARE(row(1)->legalIDEEntry()->contextKind(), QStringLiteral("case"));
    QCOMPARE(row(1)->legalIDEEntry()->entityID(), QStringLiteral("c2"));
    // Both labels use plain text, so server text is never read as markup.
    QCOMPARE(row(0)->titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(row(0)->subtitleLabel()->textFormat(), Qt::PlainText);
    saveScreenshot(m_view.get(), QStringLiteral("cases-list"));

    // The screen follows the store: a case that goes from the list leaves the rows.
    m_store->publish<brannoway::EnterpriseCasesSlice>(
        [](brannoway::EnterpriseCasesSlice &slice) { slice.cases.erase(slice.cases.begin()); });
    // The rows are rebuilt from the published slice, with no request to the service.
    QTRY_COMPARE(m_view->rows().size(), std::size_t(1));
    QCOMPARE(row(0)->item().id, std::string("c2"));
}

void EnterpriseCasesViewTest::newCaseSavesThroughTheServiceAndIsListedFirst()
{
    showCases(json::array({fullCase()}));
    QTest::mouseClick(m_view->newCaseButton(), Qt::LeftButton);
    EnterpriseCaseEditor *editor = waitForEditor();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->titleLabel()->text(), QStringLiteral("新增企业案件"));
    // The editor opens at a fixed 560 by 530.
    QCOMPARE(editor->size(), QSize(560, 530));
    // A new draft starts with the first type and role and the "draft" status already chosen.
    QCOMPARE(pickerShows(editor->caseTypePicker()), QStringLiteral("民事案件"));
    QCOMPARE(pickerShows(editor->partyRolePicker()), QStringLiteral("原告"));
    QCOMPARE(pickerShows(editor->statusPicker()), QStringLiteral("draft"));
    QVERIFY(!editor->saveButton()->isEnabled());
    // typeText adds to the field. Blanks and an ideographic space alone keep saving disabled.
    typeText(editor->caseNameField(), QStringLiteral("  \u3000 "));
    QVERIFY(!editor->saveButton()->isEnabled());
    // The name now holds the blanks plus two letters, which is enough to enable saving.
    typeText(editor->caseNameField(), QStringLiteral("新案"));
    QVERIFY(editor->saveButton()->isEnabled());
    // The description's label stands from the row above and from its editor as a row from the next.
    const int rowGap = editor->statusPicker()->y() - editor->partyRolePicker()->geometry().bottom();
    const int labelGaps = editor->descriptionEditor()->y() - editor->statusPicker()->geometry().bottom();
    QVERIFY2(labelGaps <= 2 * rowGap + editor->fontMetrics().height() + 4,
             qPrintable(QString::number(labelGaps)));
    saveScreenshot(editor, QStringLiteral("cases-editor-new"));

    // The held answer keeps the POST open until release(), so the save button can be checked while
    // the request runs.
    stand_in::HeldAnswer created(ScriptedResponse::json({{"id", "c9"}, {"case_name", "新案"}}));
    m_store->service().on("POST", kCasesPath, created.handler());
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("POST", kCasesPath), std::size_t(1));
    QVERIFY(!editor->saveButton()->isEnabled());
    created.release();

    // Once the answer arrives, the editor closes and the created case c9 is listed ahead of c1.
    QTRY_VERIFY(m_view->editor() == nullptr);
    QTRY_COMPARE(m_view->rows().size(), std::size_t(2));
    QCOMPARE(row(0)->item().id, std::string("c9"));
    const std::vector<stand_in::RecordedRequest> requests = m_store->service().requests();
    // Finds the first POST among the recorded requests.
    const auto post =
        std::find_if(requests.begin(), requests.end(),
                     [](const stand_in::RecordedRequest &request) { return request.method == "POST"; });
    QVERIFY(post != requests.end());
    // The name is sent exactly as typed, blanks included. Unfilled text fields go as empty
    // strings, and a new case sends no id.
    QCOMPARE(post->json(), (json{{"case_number", ""},
                                 {"case_name", "  \u3000 新案"},
                                 {"case_type", "民事案件"},
                                 {"party_role", "原告"},
                                 {"description", ""},
                                 {"status", "draft"}}));
    saveScreenshot(m_view.get(), QStringLiteral("cases-after-create"));
}

void EnterpriseCasesViewTest::refusedSaveShowsTheAlertAndKeepsTheInput()
{
    // Starts with no cases and a 422 answer that carries a detail message.
    showCases(json::array());
    m_store->service().on("POST", kCasesPath, ScriptedResponse::json({{"detail", "案件编号已存在"}}, 422));
    QTest::mouseClick(m_view->newCaseButton(), Qt::LeftButton);
    EnterpriseCaseEditor *editor = waitForEditor();
    QVERIFY(editor != nullptr);
    typeText(editor->caseNumberField(), QStringLiteral("A-1"));
    typeText(editor->caseNameField(), QStringLiteral("租赁纠纷"));
    // The description is set directly, with markup-like text, to check later that it stays raw.
    editor->descriptionEditor()->setPlainText(QStringLiteral("<b>描述</b>"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    // The alert shows the service's detail message as plain text.
    QTRY_VERIFY(m_view->alert() != nullptr);
    QCOMPARE(m_view->alert()->text(), QStringLiteral("案件编号已存在"));
    QCOMPARE(m_view->alert()->textFormat(), Qt::PlainText);
    saveScreenshot(editor, QStringLiteral("cases-save-refused"));
    // Dismisses the alert before the editor is checked.
    confirmAlert(m_view.get());

    // After a refused save the same editor stays open with every input kept and saving enabled
    // again. No row is added.
    QCOMPARE(m_view->editor(), editor);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->saveButton()->isEnabled());
    QCOMPARE(editor->caseNumberField()->text(), QStringLiteral("A-1"));
    QCOMPARE(editor->caseNameField()->text(), QStringLiteral("租赁纠纷"));
    QCOMPARE(editor->draft().description, std::string("<b>描述</b>"));
    QVERIFY(m_view->rows().empty());

    // Closing the editor after a refusal sends nothing more.
    const std::size_t sent = m_store->service().requestCount();
    QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->editor() == nullptr);
    QCOMPARE(m_store->service().requestCount(), sent);
}

void EnterpriseCasesViewTest::editingSendsTheListedCopyWithOffListValuesUnchanged()
{
    // The listed case has a padded name, a type off the picker's list, and no party role.
    showCases(json::array(
        {{{"id", "c1"}, {"case_name", " 专利纠纷 "}, {"case_type", "知识产权案件"}, {"status", "进行中"}}}));
    QTRY_COMPARE(m_view->rows().size(), std::size_t(1));
    // Editing an existing case is sent as a PUT to the case's own path.
    m_store->service().on("PUT", kCasesPath + "/c1",
                          ScriptedResponse::json({{"id", "c1"}, {"case_name", "专利纠纷"}}));
    QTest::mouseClick(row(0)->editButton(), Qt::LeftButton);
    EnterpriseCaseEditor *editor = waitForEditor();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->titleLabel()->text(), QStringLiteral("编辑企业案件"));
    // The name field shows the name with its blanks trimmed.
    QCOMPARE(editor->caseNameField()->text(), QStringLiteral("专利纠纷"));
    // An off-list type leaves the picker unselected but shows the value as its placeholder. An
    // absent role shows nothing.
    QCOMPARE(editor->caseTypePicker()->currentIndex(), -1);
    QCOMPARE(pickerShows(editor->caseTypePicker()), QStringLiteral("知识产权案件"));
    QCOMPARE(editor->partyRolePicker()->currentIndex(), -1);
    QCOMPARE(pickerShows(editor->partyRolePicker()), QString());
    QCOMPARE(pickerShows(editor->statusPicker()), QStringLiteral("进行中"));
    saveScreenshot(editor, QStringLiteral("cases-editor-edit"));

    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->editor() == nullptr);
    QCOMPARE(m_store->service().requestCount("PUT", kCasesPath + "/c1"), std::size_t(1));
    const std::vector<stand_in::RecordedRequest> requests = m_store->service().requests();
    const auto put =
        std::find_if(requests.begin(), requests.end(),
                     [](const stand_in::RecordedRequest &request) { return request.method == "PUT"; });
    // The PUT body carries the id, the trimmed name from the field, the off-list type unchanged,
    // and empty strings for absent fields.
    QCOMPARE(put->json(), (json{{"id", "c1"},
                                {"case_number", ""},
                                {"case_name", "专利纠纷"},
                                {"case_type", "知识产权案件"},
                                {"party_role", ""},
                                {"description", ""},
                                {"status", "进行中"}}));
}

void EnterpriseCasesViewTest::viewShowsTheFetchedCaseAndEditsThatCopy()
{
    showCases(json::array({fullCase()}));
    QTRY_COMPARE(m_view->rows().size(), std::size_t(1));
    // The service returns a different copy of c1 from the listed one. The detail and the editor
    // opened from it must use this fetched copy.
    m_store->service().on(
        "GET", kCasesPath + "/c1",
        ScriptedResponse::json({{"id", "c1"}, {"case_name", "服务端最新名称"}, {"evidences_count", 0}}));
    QTest::mouseClick(row(0)->viewButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->detail() != nullptr && m_view->detail()->isVisible());
    EnterpriseCaseDetailView *detail = m_view->detail();
    QCOMPARE(m_store->service().requestCount("GET", kCasesPath + "/c1"), std::size_t(1));
    const QString unset = QStringLiteral("未设置");
    // Seven values in order. Only the fifth, the evidence count 0, is set, because the fetched
    // copy lacks the fields the listed copy had.
    QCOMPARE(detail->attributeValues(),
             (QStringList{unset, unset, unset, unset, QStringLiteral("0"), unset, unset}));
    QCOMPARE(detail->lawsuitRequestLabel()->text(), QStringLiteral("未填写"));
    QCOMPARE(detail->descriptionLabel()->text(), QStringLiteral("未填写"));
    // The detail sheet is 620 wide.
    QCOMPARE(detail->width(), 620);
    // showCases signs in with the owner profile by default, so the access button shows.
    QVERIFY(detail->accessButton()->isVisible());
    saveScreenshot(detail, QStringLiteral("cases-detail-owner"));

    // The owner test follows the profile while the sheet is open.
    m_store->publish<brannoway::EnterpriseSessionSlice>(
        [](brannoway::EnterpriseSessionSlice &slice) { slice.profile->isCompanyOwner = false; });
    // Clearing the owner flag hides access while editing stays available.
    QTRY_VERIFY(!detail->accessButton()->isVisible());
    QVERIFY(detail->editButton()->isVisible());
    saveScreenshot(detail, QStringLiteral("cases-detail-member"));

    // Editing from the detail closes the detail and opens the editor on the fetched copy. That
    // gives the fetched name and an empty case number, though the listed case had one.
    QTest::mouseClick(detail->editButton(), Qt::LeftButton);
    EnterpriseCaseEditor *editor = waitForEditor();
    QVERIFY(editor != nullptr);
    QTRY_VERIFY(m_view->detail() == nullptr);
    QCOMPARE(editor->caseNameField()->text(), QStringLiteral("服务端最新名称"));
    QCOMPARE(editor->draft().caseNumber, std::string());

    // A refused fetch opens no sheet.
    QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->editor() == nullptr);
    // A 404 with a detail message shows that message as an alert and opens no detail.
    m_store->service().on("GET", kCasesPath + "/c1", ScriptedResponse::json({{"detail", "案件不存在"}}, 404));
    QTest::mouseClick(row(0)->viewButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->alert() != nullptr);
    QCOMPARE(m_view->alert()->text(), QStringLiteral("案件不存在"));
    QVERIFY(m_view->detail() == nullptr);
    confirmAlert(m_view.get());
}

void EnterpriseCasesViewTest::deleteSendsAtOnceAndARefusedOneKeepsTheRow()
{
    // Two cases, so one row can be refused and the other held in flight.
    showCases(json::array({fullCase(), {{"id", "c2"}, {"case_name", "第二件"}}}));
    QTRY_COMPARE(m_view->rows().size(), std::size_t(2));
    // Deleting c2 is refused with 409.
    m_store->service().on("DELETE", kCasesPath + "/c2",
                          ScriptedResponse::json({{"detail", "存在关联证据"}}, 409));
    // The click sends the DELETE at once, with no confirmation step.
    QTest::mouseClick(row(1)->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->alert() != nullptr);
    QCOMPARE(m_view->alert()->text(), QStringLiteral("存在关联证据"));
    saveScreenshot(m_view.get(), QStringLiteral("cases-delete-refused"));
    confirmAlert(m_view.get());
    // A refused delete keeps the row and enables its delete button again.
    QCOMPARE(m_view->rows().size(), std::size_t(2));
    QVERIFY(row(1)->deleteButton()->isEnabled());

    // An empty object is held as the successful DELETE answer until release().
    stand_in::HeldAnswer deleted(ScriptedResponse::json(json::object()));
    m_store->service().on("DELETE", kCasesPath + "/c1", deleted.handler());
    QTest::mouseClick(row(0)->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("DELETE", kCasesPath + "/c1"), std::size_t(1));
    // While c1's delete runs, only that row's button is disabled.
    QTRY_VERIFY(!row(0)->deleteButton()->isEnabled());
    QVERIFY(row(1)->deleteButton()->isEnabled());
    deleted.release();
    // When the answer arrives the row goes and no alert appears.
    QTRY_COMPARE(m_view->rows().size(), std::size_t(1));
    QCOMPARE(row(0)->item().id, std::string("c2"));
    QVERIFY(m_view->alert() == nullptr);
}

CALDERWICK_SCREEN_TEST(EnterpriseCasesViewTest)
void EnterpriseCasesViewTest::aLongCaseNameIsCutAndLeavesTheButtonsOnScreen()
{
    // Makes a 3000-character name where every tenth character is a space: 2700 letters and 300
    // spaces, so the text has break points.
    json longCase = fullCase();
    std::string name;
    for (int i = 0; i < 3000; ++i)
        name += i % 10 == 9 ? " " : "纠";
    longCase["case_name"] = name;
    json other = fullCase();
    other["id"] = "c2";
    showCases(json::array({longCase, other}));
    // The view is resized after it is shown. The wait confirms the new size, and qWait(0) lets
    // pending layout events run.
    m_view->resize(1180, 760);
    QTRY_COMPARE(m_view->size(), QSize(1180, 760));
    QTest::qWait(0);

    // Every row's four controls must lie wholly inside the window, whether or not its name is
    // long.
    for (const EnterpriseCaseRow *item : m_view->rows()) {
        for (QWidget *button :
             {static_cast<QWidget *>(item->legalIDEEntry()), static_cast<QWidget *>(item->viewButton()),
              static_cast<QWidget *>(item->editButton()), static_cast<QWidget *>(item->deleteButton())})
            QVERIFY2(isWhollyInWindow(button), qPrintable(item->titleLabel()->text().left(10)));
        QCOMPARE(item->titleLabel()->textFormat(), Qt::PlainText);
    }
    // The layout check reports no misplaced widgets.
    QCOMPARE(misplacedWidgets(m_view.get()), QStringList());
    saveScreenshot(m_view.get(), QStringLiteral("cases-long-name"));
    // The whole name stays the row's text and shows in its tooltip.
    auto *title = qobject_cast<EnterpriseRowTitle *>(row(0)->titleLabel());
    QVERIFY(title != nullptr);
    QVERIFY(title->isElided());
    QVERIFY(title->text().size() > 2900);
    QCOMPARE(title->toolTip(), title->text());
    QVERIFY(title->width() < m_view->width());
    QVERIFY(!qobject_cast<EnterpriseRowTitle *>(row(1)->titleLabel())->isElided());
    QCOMPARE(row(1)->titleLabel()->toolTip(), QString());
}

#include "EnterpriseCasesViewTest.moc"
