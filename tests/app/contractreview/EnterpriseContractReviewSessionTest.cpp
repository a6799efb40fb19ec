/*
 * Checks EnterpriseContractReviewSession's preparation and analysis jobs. Their work runs on
 * task-runner threads, and their outcomes are delivered back on the GUI thread. HeldWork supplies
 * work that blocks until the test succeeds or fails it by index, or that throws CancellationError
 * once stopped, so the test decides the order in which work finishes. init builds a fresh Fixture
 * for each test. cleanup stops and waits for all tasks before the fixture goes, because running
 * work points into its HeldWork. The tests check that outcomes of stale, cancelled, mismatched or
 * invalidated work leave the state empty or unchanged.
 */
#include "Calderwick/contractreview/EnterpriseContractReviewSession.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Cancellation.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/contracts/ContractScreenTestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

using namespace calderwick;
using namespace calderwick::testsupport;
using Session = EnterpriseContractReviewSession;
using Profile = brannoway::EnterpriseContractPracticeProfile;
using Analysis = brannoway::EnterpriseContractAnalysis;

namespace {

// The expected errors. The second line of the load and analysis failures is what follows fail(),
// which raises an invalid-response error.
const std::string kLoadFailed = "画像读取失败，请重新读取后再筛查。\n服务端返回了无法识别的数据。";
const std::string kProfileChanged = "画像已改变，请重新读取后再筛查。";
const std::string kAnalysisFailed =
    "本次筛查未完成，旧结果已清除。请重读画像后重试。\n服务端返回了无法识别的数据。";

/// Work that blocks on its thread until the test ends it, or until it is stopped (then it
/// throws `CancellationError`, as a stopped service call does). Each piece of work is known by
/// the order in which `work()` made it, which is the order the session was asked for it: the
/// threads that run them may start in any order.
template <typename T> class HeldWork
{
public:
    // The index is taken under the lock when the work is made, so it follows the order of requests
    // to the session and not the order in which threads start.
    std::function<T(std::stop_token)> work()
    {
        const std::size_t index = [this] {
            const std::lock_guard lock(m_mutex);
            return m_made++;
        }();
        // The work captures this, so the HeldWork must outlive every running piece of work.
        return [this, index](std::stop_token stop) -> T {
            // The promise is shared between the work thread, which waits on it, and the test
            // thread, which fulfils it through the map.
            auto promise = std::make_shared<std::promise<T>>();
            std::future<T> future = promise->get_future();
            {
                const std::lock_guard lock(m_mutex);
                // The work registers only when it starts running, so started() counts running work
                // and not work that was only made.
                m_started.emplace(index, Started{promise, QThread::currentThread()});
            }
            // A future's wait cannot be woken by a stop token, so the work polls every 2 ms and
            // throws as soon as a stop is requested.
            while (future.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
                if (stop.stop_requested())
                    throw brannoway::CancellationError();
            }
            // get() returns the test's value or rethrows the exception set by fail().
            return future.get();
        };
    }
    [[nodiscard]] std::size_t started() const
    {
        const std::lock_guard lock(m_mutex);
        return m_started.size();
    }
    [[nodiscard]] QThread *thread(std::size_t index) const
    {
        const std::lock_guard lock(m_mutex);
        // at() throws for an index that has not started yet, so tests wait for started() before
        // asking.
        return m_started.at(index).thread;
    }
    // A promise can be settled only once, so each index takes exactly one succeed or fail.
    void succeed(std::size_t index, T value) { promise(index)->set_value(std::move(value)); }
    void fail(std::size_t index)
    {
        promise(index)->set_exception(
            std::make_exception_ptr(brannoway::EnterpriseAPIError::invalidResponse()));
    }

private:
    struct Started
    {
        std::shared_ptr<std::promise<T>> promise;
        QThread *thread = nullptr;
    };

    // The promise is copied out under the lock and then settled outside it, so the worker's
    // polling is not blocked.
    std::shared_ptr<std::promise<T>> promise(std::size_t index) const
    {
        const std::lock_guard lock(m_mutex);
        return m_started.at(index).promise;
    }

    mutable std::mutex m_mutex;
    std::size_t m_made = 0;
    // A map keyed by index, because threads may register in any order.
    std::map<std::size_t, Started> m_started;
};

} // namespace

/// The screening dialog's session: its work runs through the task helper, and only the
/// newest work that is still wanted reaches its state.
class EnterpriseContractReviewSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void preparationLoadsOffTheGuiThreadAndPublishesOnIt();
    void preparationWithoutAContextNeverLoads();
    void preparationForAnotherContractDoesNothing();
    void contextChangedWhileLoadingEndsEmpty();
    void onlyTheNewestPreparationPublishes();
    void loadFailureClearsTheProfile();
    void cancelledPreparationDoesNothing();
    void analysisPublishesTheBoundAnalysis();
    void analysisNeedsTheRequestsProfile();
    void unboundOrFailedAnalysisClearsEverything();
    void lateAnswersChangeNothing();

private:
    struct Fixture
    {
        Session session;
        HeldWork<Profile> loads;
        HeldWork<Analysis> analyses;
        // Read by the preparation's context getter. It matches the request's contract, and tests
        // change it to act as another contract being shown.
        std::optional<std::string> shownContract = "ct-1001";
        // Read by the analysis to learn whether its outcome is still wanted. Setting it false
        // makes the outcome be dropped.
        bool current = true;
        Profile profile = Profile::decode(contractFixture("profiles.json").at("base"));
        Analysis analysis = Analysis::decode(contractFixture("analysis_v2.json"));
        // The request's profile equals the loaded profile, which an analysis needs before it
        // starts. Changing the request's state sequence breaks that match.
        brannoway::EnterpriseContractReviewRequest request = brannoway::EnterpriseContractReviewRequest::make(
            "ct-1001", 3, "买卖合同", brannoway::EnterpriseContractReviewStance::PartyA, profile);
    };

    Session &session() { return m_fixture->session; }
    // Each call makes a new work function and so the next index. The job compares the context from
    // when it was made with the one current when it runs, and skips loading if they differ or none
    // was shown.
    Session::Job preparation()
    {
        return session().queuedPreparation<std::string>([this] { return m_fixture->shownContract; },
                                                        m_fixture->loads.work());
    }
    // A default stop token never stops. "ent-42" is the id the fixture analysis is accepted for;
    // "ent-43" makes it unbound.
    void analyze(std::stop_token stop = {}, std::string enterpriseID = "ent-42")
    {
        session().analyze(
            m_fixture->request, std::move(enterpriseID), m_fixture->analyses.work(),
            [this] { return m_fixture->current; }, stop);
    }
    /// Brings the session to "profile ready".
    void loadProfile();
    /// Waits until no task runs and every outcome has been delivered.
    void settle();
    void expectEmpty();

    std::unique_ptr<Fixture> m_fixture;
};

void EnterpriseContractReviewSessionTest::init()
{
    m_fixture = std::make_unique<Fixture>();
}

void EnterpriseContractReviewSessionTest::cleanup()
{
    // The work ends before the session and the held work it uses go.
    stopAllTasksAndWait();
    // Destroyed only after every task has ended.
    m_fixture.reset();
}

void EnterpriseContractReviewSessionTest::loadProfile()
{
    // The next load's index equals the number already started, since loads here start one at a
    // time.
    const std::size_t before = m_fixture->loads.started();
    preparation()({});
    // The promise exists only once the work runs, so succeed() must wait for the start.
    QTRY_COMPARE(m_fixture->loads.started(), before + 1);
    m_fixture->loads.succeed(before, m_fixture->profile);
    // The profile arrives only after GUI-thread delivery, hence the polling wait.
    QTRY_VERIFY(session().profile() == m_fixture->profile && !session().isBusy());
}

void EnterpriseContractReviewSessionTest::settle()
{
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    // A task posts its outcome before its thread ends.
    QCoreApplication::processEvents();
}

void EnterpriseContractReviewSessionTest::expectEmpty()
{
    QVERIFY(!session().profile().has_value());
    QVERIFY(!session().analysis().has_value());
    QVERIFY(!session().errorMessage().has_value());
    QVERIFY(!session().isBusy());
}

void EnterpriseContractReviewSessionTest::preparationLoadsOffTheGuiThreadAndPublishesOnIt()
{
    // Counts the change signals the session emits.
    const QSignalSpy changes(&session(), &Session::changed);
    preparation()({});
    QCOMPARE(m_fixture->loads.started(), std::size_t(0)); // nothing runs before the GUI thread does
    QTRY_COMPARE(m_fixture->loads.started(), std::size_t(1));
    // The work ran on a thread other than the test's GUI thread.
    QVERIFY(m_fixture->loads.thread(0) != QThread::currentThread());
    QVERIFY(session().isBusy());
    QVERIFY(!session().profile().has_value());

    m_fixture->loads.succeed(0, m_fixture->profile);
    QVERIFY2(!session().profile().has_value(), "the outcome waits for the GUI thread");
    QTRY_VERIFY(session().profile() == m_fixture->profile);
    QVERIFY(!session().isBusy());
    QVERIFY(!changes.isEmpty());
}

void EnterpriseContractReviewSessionTest::preparationWithoutAContextNeverLoads()
{
    m_fixture->shownContract.reset();
    // The job is made while no contract is shown. Showing one before it runs still starts no load.
    Session::Job job = preparation();
    m_fixture->shownContract = "ct-1001";
    job({});
    // Lets any queued start run before the counts are checked.
    QCoreApplication::processEvents();
    QCOMPARE(runningTaskCount(), std::size_t(0));
    QCOMPARE(m_fixture->loads.started(), std::size_t(0));
    expectEmpty();
}

void EnterpriseContractReviewSessionTest::preparationForAnotherContractDoesNothing()
{
    loadProfile();
    Session::Job job = preparation();
    // The job was made for ct-1001 but runs while another contract is shown.
    m_fixture->shownContract = "ct-2002";
    job({});
    QCoreApplication::processEvents();
    QCOMPARE(runningTaskCount(), std::size_t(0)); // no second load
    QCOMPARE(m_fixture->loads.started(), std::size_t(1));
    QVERIFY2(session().profile() == m_fixture->profile, "the state is left alone");
}

void EnterpriseContractReviewSessionTest::contextChangedWhileLoadingEndsEmpty()
{
    preparation()({});
    QTRY_COMPARE(m_fixture->loads.started(), std::size_t(1));
    // The contract changes while the load is running, so its result is discarded and the state
    // ends empty.
    m_fixture->shownContract = "ct-2002";
    m_fixture->loads.succeed(0, m_fixture->profile);
    settle();
    expectEmpty();
}

void EnterpriseContractReviewSessionTest::onlyTheNewestPreparationPublishes()
{
    // Three loads are queued and all three start. Index 2 is the newest.
    for (int i = 0; i < 3; ++i)
        preparation()({});
    QTRY_COMPARE(m_fixture->loads.started(), std::size_t(3));

    Profile newer = m_fixture->profile;
    // The newer profile differs only by its history count, so the equality checks show which load
    // was published.
    newer.historyCount += 1;
    m_fixture->loads.succeed(2, newer);
    QTRY_VERIFY(session().profile() == newer);
    // The older ones end after it, one with a profile, one with an error: neither is shown.
    m_fixture->loads.succeed(0, m_fixture->profile);
    m_fixture->loads.fail(1);
    settle();
    QVERIFY(session().profile() == newer);
    QVERIFY(!session().isBusy());
    QVERIFY2(!session().errorMessage().has_value(), "a late error of old work is not shown");
}

void EnterpriseContractReviewSessionTest::loadFailureClearsTheProfile()
{
    loadProfile();
    preparation()({});
    QTRY_COMPARE(m_fixture->loads.started(), std::size_t(2));
    // The second load fails. The profile loaded earlier is cleared and the error shows.
    m_fixture->loads.fail(1);
    QTRY_COMPARE(session().errorMessage(), std::optional(kLoadFailed));
    QVERIFY(!session().profile().has_value());
    QVERIFY(!session().isBusy());
}

void EnterpriseContractReviewSessionTest::cancelledPreparationDoesNothing()
{
    std::stop_source cancelled;
    // A job stopped before it runs starts no task and loads nothing.
    cancelled.request_stop();
    preparation()(cancelled.get_token());
    QCoreApplication::processEvents();
    QCOMPARE(runningTaskCount(), std::size_t(0));
    QCOMPARE(m_fixture->loads.started(), std::size_t(0));
}

void EnterpriseContractReviewSessionTest::analysisPublishesTheBoundAnalysis()
{
    loadProfile();
    analyze();
    QTRY_COMPARE(m_fixture->analyses.started(), std::size_t(1));
    QVERIFY(session().isBusy());
    m_fixture->analyses.succeed(0, m_fixture->analysis);
    QTRY_VERIFY(session().analysis() == m_fixture->analysis);
    QVERIFY(session().profile() == m_fixture->profile);
    QVERIFY(!session().isBusy());
    QVERIFY(!session().errorMessage().has_value());

    // A new analysis clears the previous one at once, before the service answers.
    analyze();
    // A new analysis clears the old result at once, on the calling thread.
    QVERIFY(!session().analysis().has_value());
    QVERIFY(session().isBusy());
}

void EnterpriseContractReviewSessionTest::analysisNeedsTheRequestsProfile()
{
    // With no profile loaded the analysis is refused at once, without a task, and shows the
    // profile-changed error.
    analyze();
    QCOMPARE(runningTaskCount(), std::size_t(0));
    QCOMPARE(session().errorMessage(), std::optional(kProfileChanged));
    QVERIFY(!session().profile().has_value());
    QVERIFY(!session().isBusy());

    loadProfile();
    // The request's profile now differs from the loaded one, so the analysis is refused and the
    // loaded profile is cleared as well.
    m_fixture->request.profile.stateSequence += 1;
    analyze();
    QCOMPARE(runningTaskCount(), std::size_t(0));
    QCOMPARE(m_fixture->analyses.started(), std::size_t(0));
    QCOMPARE(session().errorMessage(), std::optional(kProfileChanged));
    QVERIFY(!session().profile().has_value());
}

void EnterpriseContractReviewSessionTest::unboundOrFailedAnalysisClearsEverything()
{
    loadProfile();
    // An analysis answered for another enterprise id counts as failed and clears both analysis and
    // profile.
    analyze({}, "ent-43");
    QTRY_COMPARE(m_fixture->analyses.started(), std::size_t(1));
    m_fixture->analyses.succeed(0, m_fixture->analysis);
    QTRY_COMPARE(session().errorMessage(), std::optional(kAnalysisFailed));
    QVERIFY(!session().analysis().has_value());
    QVERIFY(!session().profile().has_value());

    loadProfile();
    analyze();
    QTRY_COMPARE(m_fixture->analyses.started(), std::size_t(2));
    // A failed service call ends the same way as an unbound answer.
    m_fixture->analyses.fail(1);
    QTRY_COMPARE(session().errorMessage(), std::optional(kAnalysisFailed));
    QVERIFY(!session().profile().has_value());
    QVERIFY(!session().isBusy());
}

void EnterpriseContractReviewSessionTest::lateAnswersChangeNothing()
{
    // Invalidated while in flight: empty at once, and still empty when the answer comes.
    loadProfile();
    analyze();
    QTRY_COMPARE(m_fixture->analyses.started(), std::size_t(1));
    // invalidate() empties the state at once while the analysis still runs. The answer that comes
    // later is dropped.
    session().invalidate();
    expectEmpty();
    m_fixture->analyses.succeed(0, m_fixture->analysis);
    settle();
    expectEmpty();

    // The dialog moved on while the analysis ran.
    loadProfile();
    analyze();
    QTRY_COMPARE(m_fixture->analyses.started(), std::size_t(2));
    // No longer current, so the successful answer is dropped, and the state, profile included,
    // ends empty.
    m_fixture->current = false;
    m_fixture->analyses.succeed(1, m_fixture->analysis);
    settle();
    expectEmpty();

    // The analysis was stopped by its caller: the work itself stops.
    m_fixture->current = true;
    loadProfile();
    std::stop_source task;
    analyze(task.get_token());
    QTRY_COMPARE(m_fixture->analyses.started(), std::size_t(3));
    // Stopping makes the work throw CancellationError. Once that ends, no error shows and the
    // state is empty.
    task.request_stop();
    settle();
    expectEmpty();
}

CALDERWICK_SCREEN_TEST(EnterpriseContractReviewSessionTest)
#include "EnterpriseContractReviewSessionTest.moc"
