/*
 * Tests a register panel's load pipeline, which reads its lists on worker threads. It covers step
 * order, failure handling, superseded loads, the load hooks and how changes of read rights start
 * or clear loads. A `Service` shared with the workers answers named lists under a mutex, records
 * each call, can make a list throw and can park one "first" call until released. `TestPanel`
 * chains two fixed list steps and a detail step planned from what "first" stored, and counts
 * redraws and hook calls. Each "first" call marks one load, so counting them counts loads.
 */
#include "Calderwick/registers/RegisterPanel.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/UserMessage.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"

#include <QLabel>
#include <QTest>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

using namespace calderwick;
using namespace calderwick::testsupport;

namespace {

/// What the stand-in lists answer, shared with their worker threads. A list named in `failing`
/// throws; while `held` the first call of "first" waits until it is released.
struct Service
{
    std::mutex lock;
    std::condition_variable released;
    std::map<std::string, std::vector<std::string>> answers;
    std::set<std::string> failing;
    bool held = false;
    bool holding = false;
    std::vector<std::string> calls;

    // Runs on worker threads; every member it touches is guarded by `lock`. `answers[name]` yields
    // an empty list for a name never answered.
    std::vector<std::string> list(const std::string &name, const std::string &argument)
    {
        std::unique_lock guard(lock);
        calls.push_back(argument.empty() ? name : name + "(" + argument + ")");
        // `held` is cleared before waiting, so only one call parks. The wait releases the lock,
        // letting the test thread call `release`, `isHolding` and `answer` meanwhile.
        if (name == "first" && held) {
            held = false;
            holding = true;
            released.wait(guard, [this] { return !holding; });
        }
        // The failure is checked after the wait, so a list failed while a call is parked makes
        // that parked call throw.
        if (failing.contains(name))
            throw brannoway::EnterpriseAPIError::server(500, name + " down");
        return answers[name];
    }
    void release()
    {
        const std::lock_guard guard(lock);
        holding = false;
        released.notify_all();
    }
    bool isHolding()
    {
        const std::lock_guard guard(lock);
        return holding;
    }
    void answer(const std::string &name, std::vector<std::string> records)
    {
        const std::lock_guard guard(lock);
        answers[name] = std::move(records);
    }
    void fail(const std::string &name)
    {
        const std::lock_guard guard(lock);
        failing.insert(name);
    }
    std::vector<std::string> callsSoFar()
    {
        const std::lock_guard guard(lock);
        return calls;
    }
};

struct Lists
{
    std::vector<std::string> first;
    std::vector<std::string> second;
    /// Read for the first record of `first`, if there is one.
    std::vector<std::string> detail;
};

/// A panel of three lists: two fixed steps, then one planned from what the first stored.
class TestPanel final : public RegisterPanel
{
public:
    TestPanel(std::shared_ptr<Service> service, bool canRead, RegisterPanelRules rules)
        : RegisterPanel("p-1", canRead, true, std::move(rules))
        , m_service(std::move(service))
    {
        buildFrame(
            {.gateTitle = QStringLiteral("无读取权限"), .gateDescription = QStringLiteral("不会请求。")});
        // Each reader is bound to one list name and ignores its stop token, so a superseded read
        // still runs to its end.
        const auto read = [service = m_service](std::string name) {
            return [service, name](const std::string &argument, std::stop_token) {
                return service->list(name, argument);
            };
        };
        setLoadSteps({registerPanelList(m_lists, &Lists::first, read("first"), std::string()),
                      registerPanelList(m_lists, &Lists::second, read("second"), std::string()).inGroup(1)});
        m_readDetail = read("detail");
        render();
    }

    const Lists &lists() const { return m_lists; }
    QLabel *errorLine() const { return frame().errorLine; }
    EnterpriseContentUnavailableView *gate() const { return frame().gate; }
    int redraws = 0;
    /// Loads begun and ended as the hooks heard them, and whether a load ran at each end.
    int begun = 0;
    std::vector<bool> endedWhileLoading;

protected:
    // Only index 0 plans a step. When "first" stored nothing, the planned step only clears detail
    // and reads nothing; otherwise it reads detail for the first record.
    std::optional<RegisterPanelStep> stepAfter(std::size_t index) override
    {
        if (index > 0)
            return std::nullopt;
        if (m_lists.first.empty())
            return registerPanelSet([this] { m_lists.detail.clear(); });
        return registerPanelList(m_lists, &Lists::detail, m_readDetail, m_lists.first.front());
    }
    // Counted so a test can prove that a load stored nothing.
    void stored(int) override { ++redraws; }
    void clearLists() override { m_lists = Lists{}; }
    void loadBegun() override { ++begun; }
    // Records whether the panel still counts as loading when a load ends; the tests expect false
    // at every end.
    void loadEnded() override { endedWhileLoading.push_back(isLoading()); }

private:
    std::shared_ptr<Service> m_service;
    std::function<std::vector<std::string>(const std::string &, std::stop_token)> m_readDetail;
    Lists m_lists;
};

/// One load, and what it must leave.
struct LoadCase
{
    std::vector<std::string> first;
    std::set<std::string> failing;
    bool failureEmpties = false;
    std::vector<std::string> calls;
    Lists lists;
    /// The list whose failure the error line names, if any.
    std::string failed;
};

/// A sequence of rights handed to a shown panel, and the loads it must start.
struct RightsCase
{
    RegisterRightsRule rule = RegisterRightsRule::RedrawOnly;
    bool readableAtFirst = true;
    std::vector<bool> readable;
    int loads = 0;
    /// The lists still hold what the first load stored.
    bool listsKept = true;
};

} // namespace

Q_DECLARE_METATYPE(LoadCase)
Q_DECLARE_METATYPE(RightsCase)

class RegisterPanelTest : public ScreenTest
{
    Q_OBJECT

protected:
    void initScreen() override
    {
        m_service = std::make_shared<Service>();
        m_service->answers = {{"first", {"a1", "a2"}}, {"second", {"b1"}}, {"detail", {"d1"}}};
    }
    void cleanupScreen() override
    {
        // Unparks any worker held in "first" before the panel is destroyed.
        m_service->release();
        m_panel.reset();
    }

    void show(bool canRead, RegisterPanelRules rules)
    {
        m_panel = std::make_unique<TestPanel>(m_service, canRead, std::move(rules));
        m_panel->resize(400, 300);
        QVERIFY(showActive(m_panel.get()));
        // Showing starts a load, and each test waits for it to end before checking anything.
        QTRY_VERIFY(!m_panel->isLoading());
    }

    int loadsSoFar()
    {
        const std::vector<std::string> calls = m_service->callsSoFar();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "first"));
    }

    std::shared_ptr<Service> m_service;
    std::unique_ptr<TestPanel> m_panel;

private slots:
    void aLoadRunsItsStepsInOrderUntilTheFirstFailure_data()
    {
        QTest::addColumn<LoadCase>("testCase");
        // The detail read comes after both fixed steps and carries the first record as its
        // argument.
        QTest::newRow("every step stores, the planned one reads for the first record")
            << LoadCase{.first = {"a1", "a2"},
                        .calls = {"first", "second", "detail(a1)"},
                        .lists = {{"a1", "a2"}, {"b1"}, {"d1"}}};
        QTest::newRow("a planned step with nothing to read for asks nothing")
            << LoadCase{.first = {}, .calls = {"first", "second"}, .lists = {{}, {"b1"}, {}}};
        // "second" throws, so the load stops there: "first" keeps its records and the planned
        // detail read never runs.
        QTest::newRow("a failure ends the load and keeps what was stored")
            << LoadCase{.first = {"a1"},
                        .failing = {"second"},
                        .calls = {"first", "second"},
                        .lists = {{"a1"}, {}, {}},
                        .failed = "second"};
        QTest::newRow("a failure empties the lists when the rules say so")
            << LoadCase{.first = {"a1"},
                        .failing = {"second"},
                        .failureEmpties = true,
                        .calls = {"first", "second"},
                        .lists = {},
                        .failed = "second"};
    }
    void aLoadRunsItsStepsInOrderUntilTheFirstFailure()
    {
        QFETCH(LoadCase, testCase);
        m_service->answers["first"] = testCase.first;
        m_service->failing = testCase.failing;
        show(true, {.failureText = "读取失败：", .failureEmpties = testCase.failureEmpties});
        QCOMPARE(m_service->callsSoFar(), testCase.calls);
        QCOMPARE(m_panel->lists().first, testCase.lists.first);
        QCOMPARE(m_panel->lists().second, testCase.lists.second);
        QCOMPARE(m_panel->lists().detail, testCase.lists.detail);
        if (testCase.failed.empty()) {
            QVERIFY(!m_panel->error().has_value());
            QVERIFY(m_panel->errorLine()->isHidden());
            return;
        }
        // The expected text is rebuilt from the same exception the service throws, prefixed with
        // `failureText`.
        const QString message = userMessage(
            std::make_exception_ptr(brannoway::EnterpriseAPIError::server(500, testCase.failed + " down")));
        QCOMPARE(QString::fromStdString(m_panel->error().value_or("")),
                 QStringLiteral("读取失败：") + message);
        QCOMPARE(m_panel->errorLine()->text(), QStringLiteral("读取失败：") + message);
        QVERIFY(m_panel->errorLine()->isVisible());
    }

    // The older load's answer comes after the newer load has ended: it stores nothing, shows no
    // error and does not turn the spinner back on, but its `done` still runs.
    void aSupersededLoadStoresAndShowsNothing()
    {
        show(true, {.failureEmpties = true});
        // The next load parks inside "first"; the newer load that follows finds `held` cleared and
        // runs through.
        m_service->held = true;
        bool olderDone = false;
        m_panel->load([&olderDone] { olderDone = true; });
        QTRY_VERIFY(m_service->isHolding());
        m_service->answer("second", {"b2"});
        bool newerDone = false;
        m_panel->load([&newerDone] { newerDone = true; });
        QTRY_VERIFY(newerDone);
        QCOMPARE(m_panel->lists().second, std::vector<std::string>{"b2"});
        // The parked older load will now throw. With `failureEmpties` set, had its failure been
        // applied the lists would be emptied, so "b2" surviving shows it was dropped.
        m_service->fail("first");
        const int redraws = m_panel->redraws;
        m_service->release();
        QTRY_VERIFY(olderDone);
        QVERIFY(!m_panel->isLoading());
        QVERIFY(!m_panel->error().has_value());
        QCOMPARE(m_panel->lists().second, std::vector<std::string>{"b2"});
        QCOMPARE(m_panel->redraws, redraws);
    }

    // A superseded load ends when its answer comes, after the newer one: the hooks hear every
    // load, and the older one's end finds no load running.
    void theLoadHooksHearEveryLoadSupersededOnesIncluded()
    {
        show(true, {});
        // The load started on show has begun and ended once, with no load running at its end.
        QCOMPARE(m_panel->begun, 1);
        QCOMPARE(m_panel->endedWhileLoading, std::vector<bool>{false});
        m_service->held = true;
        std::size_t endsBeforeDone = 0;
        m_panel->load([this, &endsBeforeDone] { endsBeforeDone = m_panel->endedWhileLoading.size(); });
        QTRY_VERIFY(m_service->isHolding());
        m_panel->load();
        // The newer load ends first, making two ends; three loads have begun by now, counting the
        // one from showing.
        QTRY_COMPARE(m_panel->endedWhileLoading.size(), std::size_t(2));
        QCOMPARE(m_panel->begun, 3);
        m_service->release();
        QTRY_COMPARE(m_panel->endedWhileLoading, (std::vector<bool>{false, false, false}));
        // The older load's `done` ran after its end had been heard, so it saw all three ends.
        QCOMPARE(endsBeforeDone, std::size_t(3));
        // Without read right nothing begins.
        m_panel->setPermissions(false, true);
        m_panel->load();
        QCOMPARE(m_panel->begun, 3);
    }

    void aLoadWithoutReadAsksNothing()
    {
        for (const bool empties : {false, true}) {
            // `show` replaces the panel, so each pass starts from a fresh load with the default
            // answers.
            show(true, {.unreadableLoadEmpties = empties});
            m_panel->setPermissions(false, true);
            QVERIFY(m_panel->gate()->isVisible());
            const int loads = loadsSoFar();
            bool done = false;
            m_panel->load([&done] { done = true; });
            // Without the read right, `load` calls `done` at once, starts no load and asks
            // nothing; `unreadableLoadEmpties` alone decides whether the lists are cleared.
            QVERIFY(done);
            QVERIFY(!m_panel->isLoading());
            QCOMPARE(loadsSoFar(), loads);
            QCOMPARE(m_panel->lists().first.empty(), empties);
        }
    }

    void aChangeOfRightsFollowsTheRule_data()
    {
        using Rule = RegisterRightsRule;
        QTest::addColumn<RightsCase>("testCase");
        QTest::newRow("redraw only never loads")
            << RightsCase{.rule = Rule::RedrawOnly, .readableAtFirst = false, .readable = {true}, .loads = 0};
        QTest::newRow("reload when readable: becoming readable loads") << RightsCase{
            .rule = Rule::ReloadWhenReadable, .readableAtFirst = false, .readable = {true}, .loads = 1};
        // The count includes the load from showing, so a panel that stays readable adds nothing to
        // it.
        QTest::newRow("reload when readable: staying readable does not")
            << RightsCase{.rule = Rule::ReloadWhenReadable, .readable = {true}, .loads = 1};
        QTest::newRow("reload when readable: readable again loads again")
            << RightsCase{.rule = Rule::ReloadWhenReadable, .readable = {false, true}, .loads = 2};
        QTest::newRow("load once: a register never loaded loads when readable")
            << RightsCase{.rule = Rule::LoadOnce, .readableAtFirst = false, .readable = {true}, .loads = 1};
        QTest::newRow("load once: a register that loaded does not load again")
            << RightsCase{.rule = Rule::LoadOnce, .readable = {false, true}, .loads = 1};
        // Losing the read right under this rule empties the lists the first load stored.
        QTest::newRow("clear when unreadable empties the lists") << RightsCase{
            .rule = Rule::ClearWhenUnreadable, .readable = {false}, .loads = 1, .listsKept = false};
        QTest::newRow("clear when unreadable loads again once readable")
            << RightsCase{.rule = Rule::ClearWhenUnreadable, .readable = {false, true}, .loads = 2};
    }
    void aChangeOfRightsFollowsTheRule()
    {
        QFETCH(RightsCase, testCase);
        show(testCase.readableAtFirst, {.rights = testCase.rule});
        for (const bool readable : testCase.readable) {
            m_panel->setPermissions(readable, true);
            QCOMPARE(m_panel->gate()->isVisible(), !readable);
            QTRY_VERIFY(!m_panel->isLoading());
        }
        QCOMPARE(loadsSoFar(), testCase.loads);
        // The lists are checked only when some load ran; otherwise they were never filled.
        if (testCase.loads > 0)
            QCOMPARE(!m_panel->lists().first.empty(), testCase.listsKept);
    }
};

CALDERWICK_SCREEN_TEST(RegisterPanelTest)
#include "RegisterPanelTest.moc"
