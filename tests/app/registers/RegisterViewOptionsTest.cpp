/*
 * Drives a shown RegisterView through the variants RegisterOptions selects. These are: section
 * layout; publishing all kinds together with a boundary that refuses a load; mutate-only
 * permissions; a lookup failure that stops the load; the empty placeholder after a failed load;
 * superseded loads; a kind's extra row button; and fresh editor targets. TestFamily builds a
 * two-kind description whose list and lookup lambdas read state behind a shared mutex, so a test
 * can change rows or fail the lookup between loads. Each test shows a view, waits until its model
 * stops loading, then checks the widgets and list models the view exposes.
 */
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/registers/RegisterEditorFlow.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterView.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <mutex>

using namespace calderwick;
using namespace calderwick::testsupport;

namespace {

/// A small register of two kinds and one lookup whose lists answer from memory.
struct TestFamily
{
    // Guards the lists and the lookup state, which the test changes while the lambdas of a running
    // load read them.
    std::shared_ptr<std::mutex> lock = std::make_shared<std::mutex>();
    // One row list per kind, index 0 for alpha and 1 for beta.
    std::shared_ptr<std::vector<std::vector<RegisterRow>>> lists =
        std::make_shared<std::vector<std::vector<RegisterRow>>>(2);
    std::shared_ptr<bool> lookupFails = std::make_shared<bool>(false);
    std::shared_ptr<int> lookupCalls = std::make_shared<int>(0);

    std::shared_ptr<RegisterDescription> description(const RegisterOptions &options) const
    {
        // Each call builds a new description, but its lambdas capture the family's shared
        // pointers, so every description from one family reads the same rows.
        auto description = std::make_shared<RegisterDescription>();
        description->featureNumber = "99";
        description->notice = "测试台账";
        description->noReadDescription = "无权限";
        description->emptySymbol = "banknote";
        description->alarmText = "异常：越过边界";
        description->options = options;
        for (std::size_t index = 0; index < 2; ++index) {
            RegisterKind kind;
            kind.key = index == 0 ? "alpha" : "beta";
            kind.targetPrefix = kind.key + "-";
            kind.createTitle = index == 0 ? "新建甲" : "新建乙";
            kind.sectionTitle = index == 0 ? "甲类" : "乙类";
            kind.sectionEmptyText = "暂无记录";
            kind.list = [lock = lock, lists = lists, index](const std::string &, std::stop_token) {
                const std::lock_guard guard(*lock);
                return lists->at(index);
            };
            description->kinds.push_back(kind);
        }
        // Only beta depends on the links lookup, with a count of 1. The tests expect beta's create
        // button enabled when the lookup answers one link, and disabled when a stopping lookup
        // fails.
        description->kinds[1].prerequisites = {{"links", 1}};
        description->lookups = {{"links", [fails = lookupFails, calls = lookupCalls,
                                           lock = lock](const std::string &, std::stop_token) {
                                     const std::lock_guard guard(*lock);
                                     // Counted before the failure check, so a call that throws
                                     // still counts.
                                     ++*calls;
                                     // While the flag is set, the lookup throws a server error
                                     // instead of answering.
                                     if (*fails)
                                         throw brannoway::EnterpriseAPIError::server(500, "lookup down");
                                     return std::vector<RegisterLink>{{"l1", "L-1 · 链接"}};
                                 }}};
        return description;
    }

    void set(std::size_t kind, std::vector<RegisterRow> rows) const
    {
        const std::lock_guard guard(*lock);
        lists->at(kind) = std::move(rows);
    }
};

// A row of version 1 whose title and facts derive from its id; alarm marks the row that crosses
// the boundary.
RegisterRow row(const std::string &id, bool alarm = false)
{
    return {.id = id,
            .title = "记录 " + id,
            .facts = "F · " + id,
            .statusCode = "open",
            .version = 1,
            .alarm = alarm};
}

} // namespace

class RegisterViewOptionsTest : public ScreenTest
{
    Q_OBJECT

protected:
    // A fresh family per test, so no rows, lookup failure or call count carries over.
    void initScreen() override { m_family = TestFamily(); }
    void cleanupScreen() override { m_view.reset(); }

    // Replaces any view shown before, then waits until its first load ends.
    void show(const RegisterOptions &options, bool canRead = true, bool canWrite = true)
    {
        m_view = std::make_unique<RegisterView>(m_family.description(options), "p-1", canRead, canWrite);
        m_view->resize(720, 520);
        QVERIFY(showActive(m_view.get()));
        QVERIFY(QTest::qWaitFor([this] { return !m_view->model()->isLoading(); }));
    }

    TestFamily m_family;
    std::unique_ptr<RegisterView> m_view;

private slots:
    void onlyTheFirstShowLoads()
    {
        const auto loads = [this] {
            const std::lock_guard guard(*m_family.lock);
            return *m_family.lookupCalls;
        };
        // Constructing the view alone starts no load; the first show does, and makes one lookup
        // call.
        m_view = std::make_unique<RegisterView>(m_family.description({}), "p-1", true, true);
        QVERIFY(!m_view->model()->isLoading());
        QVERIFY(showActive(m_view.get()));
        QVERIFY(QTest::qWaitFor([&] { return loads() == 1 && !m_view->model()->isLoading(); }));

        // Shown again (a tab brought back to the front): the rows held stay, nothing is asked.
        m_view->hide();
        // A later show keeps the rows already held and asks the lookup nothing.
        m_view->show();
        QVERIFY(!m_view->model()->isLoading());
        QCOMPARE(loads(), 1);
    }

    void sectionsGroupEachKindWithItsCountAndEmptyText()
    {
        m_family.set(0, {row("a1"), row("a2")});
        show({.layout = RegisterLayout::Sections});
        // Each header reads the kind's section title with its row count in full-width parentheses.
        QCOMPARE(m_view->sectionHeader(0)->text(), QStringLiteral("甲类（2）"));
        QCOMPARE(m_view->sectionHeader(1)->text(), QStringLiteral("乙类（0）"));
        QVERIFY(m_view->sectionEmptyText(1)->isVisible());
        QVERIFY(m_view->createButton(1)->isEnabled()); // its lookup holds one record
        saveScreenshot(m_view.get(), QStringLiteral("register-options-sections"));

        // A reload that fills the second group leaves the first untouched.
        int firstGroupTold = 0;
        const auto count = [&firstGroupTold] { ++firstGroupTold; };
        RegisterRowListModel *first = m_view->listModel(0);
        // Any signal from the first group's model is counted, so a reload that leaves that group
        // alone must emit none.
        connect(first, &QAbstractItemModel::rowsInserted, this, count);
        connect(first, &QAbstractItemModel::rowsRemoved, this, count);
        connect(first, &QAbstractItemModel::dataChanged, this, count);
        const int firstHeight = m_view->listView(0)->height();
        m_family.set(1, {row("b1"), row("b2", true)});
        m_view->model()->load();
        QVERIFY(QTest::qWaitFor([this] { return !m_view->model()->isLoading(); }));
        QCOMPARE(firstGroupTold, 0);
        QCOMPARE(m_view->sectionHeader(1)->text(), QStringLiteral("乙类（2）"));
        QVERIFY(!m_view->sectionEmptyText(1)->isVisible());
        QVERIFY(m_view->listView(1)->isVisible());
        // Each group is as high as its rows: the alarm row is the taller.
        QListView *second = m_view->listView(1);
        // Both groups hold two rows but only b2 is alarmed, so the second list is taller than the
        // first by the alarm row's extra height.
        QCOMPARE(second->height(), firstHeight + second->sizeHintForRow(1) - second->sizeHintForRow(0));

        // Clicking a header collapses its own group only.
        m_view->sectionHeader(0)->click();
        QVERIFY(!m_view->listView(0)->isVisible());
        QVERIFY(m_view->listView(1)->isVisible());
    }

    void refuseLoadShowsOneMessageAndReplacesNothing()
    {
        m_family.set(0, {row("a1")});
        // AllTogether publishes every kind's rows at once. RefuseLoad rejects the whole load when
        // any row is alarmed, so the a2 fetched with it is not shown either.
        show({.publishing = RegisterPublishing::AllTogether, .boundary = RegisterBoundary::RefuseLoad});
        m_family.set(0, {row("a2")});
        m_family.set(1, {row("b1", true)});
        m_view->model()->load();
        QVERIFY(QTest::qWaitFor([this] { return !m_view->model()->isLoading(); }));
        QCOMPARE(m_view->errorLine()->text(), QStringLiteral("异常：越过边界"));
        QCOMPARE(m_view->listModel()->rowCount(), 1);
        // The rows held before the refused load stay.
        QCOMPARE(m_view->listModel()->index(0).data().toString(), QStringLiteral("记录 a1"));
        saveScreenshot(m_view.get(), QStringLiteral("register-options-refused-load"));
    }

    void mutateOnlyHasNoReadGateAndReadsReadOnly()
    {
        m_family.set(0, {row("a1")});
        // Neither read nor write is granted. With MutateOnly the view has no lock gate and still
        // lists rows, marked read-only.
        show({.permissions = RegisterPermissions::MutateOnly}, false, false);
        QVERIFY(m_view->lockPlaceholder() == nullptr);
        QCOMPARE(m_view->listModel()->rowCount(), 1);
        QCOMPARE(m_view->readOnlyLine()->text(), QStringLiteral("当前为只读权限"));
    }

    void aFailingLookupStopsTheLoadWhenTheRegisterSaysSo()
    {
        *m_family.lookupFails = true;
        // With Stop, a failing lookup fails the load and leaves beta's prerequisite unmet; the
        // default options, shown next, report no error.
        show({.lookupFailure = RegisterLookupFailure::Stop});
        QVERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->createButton(1)->isEnabled());
        show({});
        QVERIFY(!m_view->errorLine()->isVisible());
    }

    // An empty register whose load failed shows the empty placeholder beside the error, unless
    // the register shows a failure's error alone.
    void aFailedLoadShowsTheEmptyPlaceholderAsTheRegisterSays()
    {
        *m_family.lookupFails = true;
        for (const auto failedLoad :
             {RegisterFailedLoad::KeepsRows, RegisterFailedLoad::KeepsRowsErrorAlone}) {
            show({.lookupFailure = RegisterLookupFailure::Stop, .failedLoad = failedLoad});
            QVERIFY(m_view->errorLine()->isVisible());
            // Only KeepsRows shows the placeholder beside the error.
            QCOMPARE(m_view->emptyPlaceholder()->isVisible(), failedLoad == RegisterFailedLoad::KeepsRows);
        }
        *m_family.lookupFails = false;
        // Once the lookup answers again, a reload shows the placeholder of an empty register.
        m_view->model()->load();
        QVERIFY(QTest::qWaitFor([this] { return !m_view->model()->isLoading(); }));
        QVERIFY(m_view->emptyPlaceholder()->isVisible());
    }

    void aNewerLoadSupersedesTheOlder()
    {
        m_family.set(0, {row("a1")});
        show({});
        m_family.set(0, {row("a2")});
        // Two loads are started back to back. The short wait after loading ends leaves room for a
        // late result from the first, and the newest rows must still show.
        m_view->model()->load();
        m_family.set(0, {row("a3")});
        m_view->model()->load();
        QVERIFY(QTest::qWaitFor([this] { return !m_view->model()->isLoading(); }));
        QTest::qWait(50);
        QCOMPARE(m_view->listModel()->index(0).data().toString(), QStringLiteral("记录 a3"));
    }

    // The second kind's rows carry a line with their own button, whatever the permissions; the
    // version line ends with the register's note.
    void aKindsRowsCarryTheirExtraButtonAndTheNote()
    {
        m_family.set(0, {row("a1")});
        m_family.set(1, {row("b1", true), row("b2")});
        auto description = m_family.description({});
        description->rows.versionNote = "仅记录";
        description->kinds[1].rowExtraButton = "矩阵";
        // Write permission is off, yet the extra button is still expected to show.
        m_view = std::make_unique<RegisterView>(description, "p-1", true, false);
        m_view->resize(720, 520);
        QVERIFY(showActive(m_view.get()));
        QVERIFY(QTest::qWaitFor([this] { return !m_view->model()->isLoading(); }));
        // The version role joins "v" and the version with the register's version note.
        QCOMPARE(m_view->listModel()->index(0).data(RegisterRowListModel::VersionRole).toString(),
                 QStringLiteral("v1 · 仅记录"));

        const RegisterRowDelegate *delegate = m_view->rowDelegate();
        QListView *list = m_view->listView();
        // The default layout lists both kinds in one view: a1 first, then beta's b1 and b2.
        const QModelIndex plain = list->model()->index(0, 0);
        const QModelIndex alarmed = list->model()->index(1, 0);
        QVERIFY(delegate->rowExtraButton(plain).isEmpty());
        QCOMPARE(delegate->rowExtraButton(alarmed), QStringLiteral("矩阵"));
        // An alarmed row with an extra line is as high as an alarmed row plus the height the extra
        // line adds.
        QCOMPARE(delegate->rowHeight(alarmed),
                 delegate->rowHeight(true) + delegate->rowHeight(false, true) - delegate->rowHeight(false));

        std::vector<std::pair<std::size_t, std::string>> clicked;
        connect(m_view.get(), &RegisterView::rowExtraClicked, this,
                [&clicked](std::size_t kind, const RegisterRow &record) {
                    clicked.emplace_back(kind, record.id);
                });
        // Clicks the extra button's rect on each beta row; the signal carries the kind index and
        // the record.
        for (int index : {1, 2}) {
            const QRect rect = delegate->buttonRect(list->visualRect(list->model()->index(index, 0)),
                                                    RegisterRowDelegate::Button::Extra);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        }
        const std::vector<std::pair<std::size_t, std::string>> expected{{1, "b1"}, {1, "b2"}};
        QCOMPARE(clicked, expected);
        saveScreenshot(m_view.get(), QStringLiteral("register-options-extra-button"));
    }

    void freshTargetsOpenANewSheetEachPress()
    {
        show({.targets = RegisterTargetIdentity::FreshUUID});
        // A null row asks for a create target; with FreshUUID each call makes a new id in the
        // 36-character text form of a UUID.
        const RegisterEditorTarget first = editorTarget(m_view->model()->description(), 0, nullptr);
        const RegisterEditorTarget second = editorTarget(m_view->model()->description(), 0, nullptr);
        QVERIFY(first.id != second.id);
        QCOMPARE(first.id.size(), std::size_t{36});
    }
};

CALDERWICK_SCREEN_TEST(RegisterViewOptionsTest)
#include "RegisterViewOptionsTest.moc"
