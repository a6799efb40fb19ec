/*
 * Drives EnterprisePrivilegeCustodyView on screen against scripted HTTP answers registered on
 * m_store->service(), checking its case picker, matter creation, entry listing, export and error
 * display. Each test publishes cases into the store's EnterpriseCasesSlice before show() builds
 * the view; a later publish reaches the open view too, as the last test shows. openMatter() picks
 * a case, presses create and waits until state().isWorking clears. Answers must be registered
 * before the click that triggers them, and HeldAnswer keeps one request open so the controls can
 * be inspected while it is in flight.
 */
#include "Calderwick/globallegal/custody/EnterprisePrivilegeCustodyView.h"
#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Calderwick/globallegal/custody/EnterprisePrivilegeCustodyActions.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/globallegal/PrivilegeCustodyFixtures.h"
#include "tests/support/StandInAnswers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace custodyfixtures = brannoway::testing::privilegecustody;
using nlohmann::json;
using stand_in::HeldAnswer;
using stand_in::ScriptedResponse;

namespace {

// The entries and exports paths are fixed to matter m-1. The requests the tests count land here
// only when the matter returned for the POST carries that id.
const std::string kCustodyMatters = stand_in::kAPI + "/company/global-legal/privilege-custody/matters";
const std::string kCustodyEntries = kCustodyMatters + "/m-1/entries";
const std::string kCustodyExports = kCustodyMatters + "/m-1/exports";

// Sets only id and caseName, passing the name exactly as given. Tests can therefore feed padded or
// empty names and check how the picker trims or replaces them.
brannoway::EnterpriseCase custodyCase(const std::string &id, const std::string &name)
{
    brannoway::EnterpriseCase item;
    item.id = id;
    item.caseName = name;
    return item;
}

// Returns count copies of the entry fixture with ids entry-1 to entry-N and numbered subjects, so
// listing tests can tell which entries appear. For example, custodyEntries(35) yields subjects
// numbered 1 to 35.
json custodyEntries(int count)
{
    json list = json::array();
    for (int index = 0; index < count; ++index) {
        json entry = custodyfixtures::kEntry;
        entry["id"] = "entry-" + std::to_string(index + 1);
        entry["subject_summary"] = "候选条目编号 " + std::to_string(index + 1);
        list.push_back(entry);
    }
    return list;
}

} // namespace

class EnterprisePrivilegeCustodyViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Every test needs a signed-in store; the QVERIFY ends the test at once if sign-in fails.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Drops the view so each test's show() starts from a freshly built one.
    void cleanupScreen() override { m_view.reset(); }

    // Replaces the whole cases list in the slice. The vector is taken by value and moved inside
    // the publish lambda, so callers may pass temporaries.
    void publishCases(std::vector<brannoway::EnterpriseCase> cases)
    {
        m_store->publish<brannoway::EnterpriseCasesSlice>(
            [&cases](brannoway::EnterpriseCasesSlice &slice) { slice.cases = std::move(cases); });
    }

    // Builds the view from the store's model and its action set, gives it a fixed size and shows
    // it active. The header is set checked only after the view is shown, and every visibility
    // assertion in the tests is made in that state.
    void show()
    {
        m_view = std::make_unique<EnterprisePrivilegeCustodyView>(
            m_store->model(), enterprisePrivilegeCustodyActions(*m_store->model()));
        m_view->resize(720, 640);
        QVERIFY(showActive(m_view.get()));
        m_view->header()->setChecked(true);
    }

    // Polls until no call is in flight and returns false if QTest's wait times out, which is why
    // callers wrap it in QVERIFY.
    bool idle() const
    {
        return QTest::qWaitFor([this] { return !m_view->state().isWorking; });
    }

    // Reads the picker's items in display order, including the leading empty choice at index 0.
    QStringList caseOptions() const
    {
        QStringList options;
        for (int index = 0; index < m_view->casePicker()->count(); ++index)
            options << m_view->casePicker()->itemText(index);
        return options;
    }

    /// Picks the case, creates its matter and waits for its entries.
    void openMatter(int caseIndex)
    {
        // Index 0 is the empty choice, so caseIndex 1 means the first published case.
        pick(m_view->casePicker(), caseIndex);
        QTest::mouseClick(m_view->createMatterButton(), Qt::LeftButton);
        QVERIFY(idle());
    }

    std::unique_ptr<EnterprisePrivilegeCustodyView> m_view;

private slots:
    // With no cases published, the picker offers only the empty choice and every action stays off.
    void withoutCasesOnlyTheEmptyChoice()
    {
        show();
        QCOMPARE(caseOptions(), QStringList{QStringLiteral("请选择")});
        QVERIFY(!m_view->createMatterButton()->isEnabled());
        QVERIFY(!m_view->refreshEntriesButton()->isEnabled());
        QVERIFY(!m_view->createExportButton()->isEnabled());
        QVERIFY(!m_view->matterLine()->isVisible());
        // Showing the view alone must not create a matter.
        QCOMPARE(m_store->service().requestCount("POST", kCustodyMatters), 0u);
        saveScreenshot(m_view.get(), QStringLiteral("custody-before-case"));
    }

    void aMatterListsTheFirstTwentyEntriesAndLatches()
    {
        // The first name is padded and the second is empty. The picker is expected to show the
        // trimmed name and a fallback label for the empty one.
        publishCases({custodyCase("case-1", "  并购尽调  "), custodyCase("case-2", "")});
        show();
        QCOMPARE(caseOptions(), (QStringList{QStringLiteral("请选择"), QStringLiteral("并购尽调"),
                                             QStringLiteral("未命名案件")}));
        m_store->service().on("POST", kCustodyMatters, ScriptedResponse::json(custodyfixtures::kMatter, 201));
        m_store->service().on("GET", kCustodyEntries, ScriptedResponse::json(custodyEntries(35)));
        openMatter(1);
        // Creating a matter sends the POST and then one GET for entries, so the second-to-last
        // request is the POST carrying the chosen case_id.
        QCOMPARE(m_store->service().requests().at(m_store->service().requestCount() - 2).json(),
                 json({{"case_id", "case-1"}}));
        QCOMPARE(m_view->messageLine()->text(),
                 QStringLiteral("已取得服务端特权候选事项；该状态不自主确立法律特权。"));
        // The matter line counts all 35 entries while only 20 subject rows are listed; the panel
        // logic test checks this cap directly.
        QCOMPARE(m_view->matterLine()->text(), QStringLiteral("事项状态：candidate_open · 候选条目 35 项"));
        QCOMPARE(m_view->entrySubjects().size(), 20u);
        QCOMPARE(m_view->entrySubjects().back()->text(), QStringLiteral("候选条目编号 20"));
        // Loading the entries leaves the message set by matter creation in place.
        QCOMPARE(m_view->messageLine()->text(),
                 QStringLiteral("已取得服务端特权候选事项；该状态不自主确立法律特权。"));
        // Once a matter exists, the picker and the create button latch off while refresh stays on.
        QVERIFY(!m_view->casePicker()->isEnabled());
        QVERIFY(!m_view->createMatterButton()->isEnabled());
        QVERIFY(m_view->refreshEntriesButton()->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("custody-matter-entries"));

        m_store->service().on("POST", kCustodyExports, ScriptedResponse::json(custodyfixtures::kExport, 201));
        QTest::mouseClick(m_view->createExportButton(), Qt::LeftButton);
        QVERIFY(idle());
        const QString exported = QStringLiteral("元数据导出回执已创建，共 1 项；不可变审计事件已追加。");
        QCOMPARE(m_view->messageLine()->text(), exported);
        // A success message uses the secondary text colour, whereas errors use system red.
        QCOMPARE(m_view->messageLine()->palette().color(QPalette::WindowText),
                 enterpriseSecondaryText(m_view->palette()));
        // A successful read keeps the line.
        m_store->service().on("GET", kCustodyEntries, ScriptedResponse::json(custodyEntries(3)));
        // The refresh returns only 3 entries, and the list shrinks to them.
        QTest::mouseClick(m_view->refreshEntriesButton(), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(m_view->messageLine()->text(), exported);
        QCOMPARE(m_view->entrySubjects().size(), 3u);
        // The latch holds across a refresh: a second matter still cannot be created.
        QVERIFY(!m_view->createMatterButton()->isEnabled());
    }

    // The matter POST succeeds but the entries GET fails with 500. The matter is kept with 0
    // entries, and the message becomes a red error line.
    void aFailureIsRedAndEveryControlWaitsForAHeldCall()
    {
        publishCases({custodyCase("case-1", "并购尽调")});
        show();
        m_store->service().on("POST", kCustodyMatters, ScriptedResponse::json(custodyfixtures::kMatter, 201));
        m_store->service().on("GET", kCustodyEntries, ScriptedResponse::json({{"detail", "boom"}}, 500));
        openMatter(1);
        QVERIFY(m_view->messageLine()->text().startsWith(QStringLiteral("错误：")));
        QCOMPARE(m_view->messageLine()->palette().color(QPalette::WindowText), enterpriseSystemRed());
        QCOMPARE(m_view->matterLine()->text(), QStringLiteral("事项状态：candidate_open · 候选条目 0 项"));
        saveScreenshot(m_view.get(), QStringLiteral("custody-error"));

        // HeldAnswer keeps the next entries GET open until release(), so the controls can be
        // checked mid-call.
        HeldAnswer held(ScriptedResponse::json(custodyEntries(1)));
        m_store->service().on("GET", kCustodyEntries, held.handler());
        const QString before = m_view->messageLine()->text();
        QTest::mouseClick(m_view->refreshEntriesButton(), Qt::LeftButton);
        // Waits for the second entries GET, the first being the failed one, which proves the
        // refresh call is now in flight.
        QTRY_COMPARE(m_store->service().requestCount("GET", kCustodyEntries), 2u);
        QVERIFY(!m_view->refreshEntriesButton()->isEnabled());
        QVERIFY(!m_view->createExportButton()->isEnabled());
        QVERIFY(!m_view->createMatterButton()->isEnabled());
        QVERIFY(!m_view->casePicker()->isEnabled());
        // Starting a call does not clear the previous error line.
        QCOMPARE(m_view->messageLine()->text(), before);
        // After release, idle() sees the work finish, and refresh is enabled again.
        held.release();
        QVERIFY(idle());
        QVERIFY(m_view->refreshEntriesButton()->isEnabled());
    }

    // A case named in 3,000 characters among many: the list opens no wider than the screen, its
    // options cut at their end, and is brought back when the desktop places it wider, as the
    // trial's desktop did (1,665 px on a 1,600 px screen).
    void theCaseListStaysWithinTheScreen()
    {
        // The four-character prefix plus 2996 'A's gives exactly 3000 UTF-16 characters, checked
        // on itemText(2). It sits at index 2 because index 0 is the empty choice and index 1 is
        // case-1.
        const std::string longName = "跨境并购" + std::string(2996, 'A');
        std::vector<brannoway::EnterpriseCase> cases{custodyCase("case-1", "甲"),
                                                     custodyCase("case-2", longName)};
        // Cases 3 to 39 add 37 short rows, so the popup holds many items.
        for (int index = 3; index < 40; ++index)
            cases.push_back(custodyCase("case-" + std::to_string(index), "案件 " + std::to_string(index)));
        publishCases(cases);
        show();
        QComboBox *picker = m_view->casePicker();
        QCOMPARE(picker->itemText(2).size(), 3000);
        picker->showPopup();
        QWidget *popup = picker->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QRect screen = picker->screen()->availableGeometry();
        QVERIFY(popup->width() <= screen.width());
        QCOMPARE(picker->view()->textElideMode(), Qt::ElideRight);
        saveScreenshot(popup, QStringLiteral("custody-long-case-list"));

        // Forces the popup 65 px wider than the available screen at its left edge. The view must
        // shrink it back to the screen width and keep its top-left corner on screen.
        popup->setGeometry(QRect(screen.left(), popup->y(), screen.width() + 65, popup->height()));
        QTRY_VERIFY2(popup->width() <= screen.width(), qPrintable(QString::number(popup->width())));
        QVERIFY(screen.contains(popup->geometry().topLeft()));
        picker->hidePopup();
        QTRY_VERIFY(!popup->isVisible());
    }

    // Picking index 2 selects case-2. The second publish inserts case-0 first, which shifts case-2
    // to index 3, so the selection must follow the id rather than the index.
    void aChangeOfTheCasesKeepsTheChosenCase()
    {
        publishCases({custodyCase("case-1", "甲"), custodyCase("case-2", "乙")});
        show();
        pick(m_view->casePicker(), 2);
        publishCases({custodyCase("case-0", "丙"), custodyCase("case-1", "甲"), custodyCase("case-2", "乙")});
        // Four items: the empty choice plus three cases.
        QTRY_COMPARE(m_view->casePicker()->count(), 4);
        QCOMPARE(m_view->casePicker()->currentText(), QStringLiteral("乙"));
        QCOMPARE(m_view->state().selectedCaseID, std::string("case-2"));
        QVERIFY(m_view->createMatterButton()->isEnabled());
    }
};

// Registers the class with the screen-test runner; the .moc include below supplies the Q_OBJECT
// code for this file.
CALDERWICK_SCREEN_TEST(EnterprisePrivilegeCustodyViewTest)
#include "EnterprisePrivilegeCustodyViewTest.moc"
