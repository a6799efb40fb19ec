/*
 * Exercises EnterpriseContractReviewSession with a hand-run executor standing in for its thread.
 * Loads and analyses are completed by the test, by index. A preparation job only posts work: the
 * load starts when the executor runs, and its outcome is applied on a later run, so each step is
 * followed by gui.runAll(). Analysis starts its work at once. An outcome is dropped when newer
 * work, a changed contract, invalidation, a dialog that is no longer current or cancellation
 * intervenes. Failures and unbound answers clear profile and analysis together.
 */
#include "Brannoway/contractreview/EnterpriseContractReviewSession.h"
#include "ContractReviewFixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <thread>

namespace brannoway {
namespace {

using testing::contractFixture;
using Session = EnterpriseContractReviewSession;
using Profile = EnterpriseContractPracticeProfile;
using Analysis = EnterpriseContractAnalysis;

// The messages are compared verbatim. Both failure texts end with the same second line, which is
// expected for EnterpriseAPIError::invalidResponse and, in the analysis case, also for an answer
// bound to another enterprise.
constexpr const char *kLoadFailed = "画像读取失败，请重新读取后再筛查。\n服务端返回了无法识别的数据。";
constexpr const char *kProfileChanged = "画像已改变，请重新读取后再筛查。";
constexpr const char *kAnalysisFailed =
    "本次筛查未完成，旧结果已清除。请重读画像后重试。\n服务端返回了无法识别的数据。";

/// Stands for the GUI thread: jobs wait until the test runs them. Jobs may be posted from
/// any thread.
class ManualExecutor
{
public:
    Session::Executor executor()
    {
        // Posting only queues the job under the lock, so work reported from another thread still
        // waits for runAll.
        return [this](std::function<void()> job) {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        };
    }

    void runAll()
    {
        // Each job is taken under the lock but run outside it, so a job may post further jobs
        // without deadlock. Those jobs run in the same call, because the loop ends only on an
        // empty queue.
        for (;;) {
            std::function<void()> job;
            {
                const std::lock_guard lock(m_mutex);
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_jobs;
};

/// Work that the test completes by hand.
template <typename T> struct PendingWork
{
    std::vector<Session::Completion<T>> completions;

    auto start()
    {
        // The stop token is ignored. Completions are kept in start order, so index 0 is the test's
        // first load or analysis.
        return
            [this](std::stop_token, Session::Completion<T> done) { completions.push_back(std::move(done)); };
    }
    // at() throws for an index that was never started, which fails the test instead of reading out
    // of range.
    void succeed(std::size_t index, T value) { completions.at(index)(std::move(value)); }
    void fail(std::size_t index)
    {
        completions.at(index)(std::make_exception_ptr(EnterpriseAPIError::invalidResponse()));
    }
};

class EnterpriseContractReviewSessionTest : public ::testing::Test
{
protected:
    ManualExecutor gui;
    // Declared after gui, so the session is destroyed first and the executor it was given outlives
    // it.
    std::shared_ptr<Session> session = Session::create(gui.executor());
    PendingWork<Profile> loads;
    PendingWork<Analysis> analyses;
    // shownContract and current are read through lambdas each time the session asks, so a test
    // changes them to stand for the dialog moving on.
    std::optional<std::string> shownContract = "ct-1001";
    bool current = true;

    Profile profile = Profile::decode(contractFixture("profiles.json").at("base"));
    Analysis analysis = Analysis::decode(contractFixture("analysis_v2.json"));
    EnterpriseContractReviewRequest request = EnterpriseContractReviewRequest::make(
        "ct-1001", 3, "买卖合同", EnterpriseContractReviewStance::PartyA, profile);

    Session::Job preparation()
    {
        // The context is read when the job is made and again when it runs. A missing context, or
        // one that differs by then, starts no load.
        return session->queuedPreparation<std::string>([this] { return shownContract; }, loads.start());
    }

    void analyze(std::stop_token stop = {}, std::string enterpriseID = "ent-42")
    {
        // Unlike preparation, analyze starts its work immediately, with no runAll needed.
        session->analyze(
            request, std::move(enterpriseID), analyses.start(), [this] { return current; }, stop);
    }

    /// Brings the session to "profile ready".
    void loadProfile()
    {
        preparation()({});
        gui.runAll();
        // Completes the newest load, so the helper can be called again after earlier loads.
        loads.succeed(loads.completions.size() - 1, profile);
        gui.runAll();
        ASSERT_EQ(session->profile(), profile);
    }

    void expectEmpty()
    {
        EXPECT_FALSE(session->profile().has_value());
        EXPECT_FALSE(session->analysis().has_value());
        EXPECT_FALSE(session->errorMessage().has_value());
        EXPECT_FALSE(session->isBusy());
    }
};

TEST_F(EnterpriseContractReviewSessionTest, PreparationLoadsOnTheSessionThread)
{
    int notifications = 0;
    session->setObserver([&] { ++notifications; });
    preparation()({});
    EXPECT_TRUE(loads.completions.empty()) << "nothing runs before the session's thread does";
    gui.runAll();
    ASSERT_EQ(loads.completions.size(), 1u);
    EXPECT_TRUE(session->isBusy());
    EXPECT_FALSE(session->profile().has_value());

    loads.succeed(0, profile);
    EXPECT_FALSE(session->profile().has_value()) << "the outcome waits for the session's thread";
    gui.runAll();
    EXPECT_EQ(session->profile(), profile);
    EXPECT_FALSE(session->isBusy());
    EXPECT_GT(notifications, 0);
}

TEST_F(EnterpriseContractReviewSessionTest, PreparationWithoutAContextNeverLoads)
{
    shownContract.reset();
    Session::Job job = preparation();
    shownContract = "ct-1001";
    job({});
    gui.runAll();
    EXPECT_TRUE(loads.completions.empty());
    expectEmpty();
}

TEST_F(EnterpriseContractReviewSessionTest, PreparationForAnotherContractDoesNothing)
{
    loadProfile();
    Session::Job job = preparation();
    shownContract = "ct-2002";
    job({});
    gui.runAll();
    EXPECT_EQ(loads.completions.size(), 1u) << "no second load";
    EXPECT_EQ(session->profile(), profile) << "the state is left alone";
}

TEST_F(EnterpriseContractReviewSessionTest, ContextChangedWhileLoadingEndsEmpty)
{
    preparation()({});
    gui.runAll();
    shownContract = "ct-2002";
    loads.succeed(0, profile);
    gui.runAll();
    expectEmpty();
}

TEST_F(EnterpriseContractReviewSessionTest, OnlyTheNewestPreparationPublishes)
{
    preparation()({});
    gui.runAll();
    // Two loads are now in flight, and the second is the newer one.
    preparation()({});
    gui.runAll();
    ASSERT_EQ(loads.completions.size(), 2u);

    Profile newer = profile;
    newer.historyCount += 1;
    loads.succeed(1, newer);
    gui.runAll();
    // The older success arrives last, yet it does not replace the newer profile.
    loads.succeed(0, profile);
    gui.runAll();
    EXPECT_EQ(session->profile(), newer);
    EXPECT_FALSE(session->isBusy());

    loads.fail(0);
    gui.runAll();
    EXPECT_FALSE(session->errorMessage().has_value()) << "a late error of old work is not shown";
}

TEST_F(EnterpriseContractReviewSessionTest, LoadFailureClearsTheProfile)
{
    loadProfile();
    preparation()({});
    gui.runAll();
    loads.fail(1);
    gui.runAll();
    EXPECT_FALSE(session->profile().has_value());
    EXPECT_EQ(session->errorMessage(), kLoadFailed);
    EXPECT_FALSE(session->isBusy());
}

TEST_F(EnterpriseContractReviewSessionTest, CancelledPreparationDoesNothing)
{
    std::stop_source cancelled;
    cancelled.request_stop();
    preparation()(cancelled.get_token());
    gui.runAll();
    EXPECT_TRUE(loads.completions.empty());
}

TEST_F(EnterpriseContractReviewSessionTest, AnalysisPublishesTheBoundAnalysis)
{
    loadProfile();
    analyze();
    ASSERT_EQ(analyses.completions.size(), 1u);
    EXPECT_TRUE(session->isBusy());
    analyses.succeed(0, analysis);
    gui.runAll();
    EXPECT_EQ(session->analysis(), analysis);
    EXPECT_EQ(session->profile(), profile);
    EXPECT_FALSE(session->isBusy());
    EXPECT_FALSE(session->errorMessage().has_value());

    // A new analysis clears the previous one at once, before the service answers.
    analyze();
    EXPECT_FALSE(session->analysis().has_value());
    EXPECT_TRUE(session->isBusy());
}

TEST_F(EnterpriseContractReviewSessionTest, AnalysisNeedsTheRequestsProfile)
{
    analyze();
    EXPECT_TRUE(analyses.completions.empty());
    EXPECT_EQ(session->errorMessage(), kProfileChanged);
    EXPECT_FALSE(session->profile().has_value());
    EXPECT_FALSE(session->isBusy());

    loadProfile();
    // A request whose profile state sequence no longer matches the loaded one is refused like
    // having no profile, and the loaded profile is dropped.
    request.profile.stateSequence += 1;
    analyze();
    EXPECT_TRUE(analyses.completions.empty());
    EXPECT_EQ(session->errorMessage(), kProfileChanged);
    EXPECT_FALSE(session->profile().has_value());
}

TEST_F(EnterpriseContractReviewSessionTest, UnboundOrFailedAnalysisClearsEverything)
{
    loadProfile();
    // A successful answer from the fixture counts as a failure once the analysis is bound to
    // ent-43 instead of ent-42.
    analyze({}, "ent-43");
    analyses.succeed(0, analysis);
    gui.runAll();
    EXPECT_EQ(session->errorMessage(), kAnalysisFailed);
    EXPECT_FALSE(session->analysis().has_value());
    EXPECT_FALSE(session->profile().has_value());

    loadProfile();
    analyze();
    // Index 1, because the earlier analysis's completion stays at index 0.
    analyses.fail(1);
    gui.runAll();
    EXPECT_EQ(session->errorMessage(), kAnalysisFailed);
    EXPECT_FALSE(session->profile().has_value());
    EXPECT_FALSE(session->isBusy());
}

TEST_F(EnterpriseContractReviewSessionTest, LateAnswersChangeNothing)
{
    // Invalidated while in flight: empty at once, and still empty when the answer comes.
    loadProfile();
    analyze();
    // Invalidation empties the state at once, before the pending answer arrives.
    session->invalidate();
    expectEmpty();
    analyses.succeed(0, analysis);
    gui.runAll();
    expectEmpty();

    // The dialog moved on while the analysis ran.
    loadProfile();
    analyze();
    current = false;
    // current is false, so even a valid answer is dropped.
    analyses.succeed(1, analysis);
    gui.runAll();
    expectEmpty();

    // The analysis task was cancelled.
    current = true;
    loadProfile();
    std::stop_source task;
    // The stop is requested after the work started, so the failure that follows is ignored rather
    // than shown.
    analyze(task.get_token());
    task.request_stop();
    analyses.fail(2);
    gui.runAll();
    expectEmpty();
}

TEST_F(EnterpriseContractReviewSessionTest, OutcomeMayArriveFromAnotherThread)
{
    preparation()({});
    gui.runAll();
    // The completion is called from a worker thread, but the result is applied only when the
    // executor runs.
    std::thread worker([&] { loads.succeed(0, profile); });
    worker.join();
    gui.runAll();
    EXPECT_EQ(session->profile(), profile);
}

} // namespace
} // namespace brannoway
