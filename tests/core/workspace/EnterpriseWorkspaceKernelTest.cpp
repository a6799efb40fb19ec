#include "WorkspaceTestSupport.h"

#include "Brannoway/support/Digest.h"

#include <condition_variable>
#include <future>

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using Locked = EnterpriseWorkspace::Locked;

// An area the kernel has never heard of, defined here: a slice, a task slot, data of its own
// for the session, and one operation. Nothing in the kernel names any of them.

struct NotebookSlice
{
    std::vector<std::string> notes;
    bool operator==(const NotebookSlice &) const = default;
};

constexpr EnterpriseTaskSlot kNotebookSyncSlot{"notebook", "sync"};

/// Counts the notebook's session data that a session end destroyed.
std::atomic<int> g_endedDrafts{0};

struct NotebookDrafts
{
    NotebookDrafts() = default;
    NotebookDrafts(const NotebookDrafts &) = delete;
    NotebookDrafts &operator=(const NotebookDrafts &) = delete;
    ~NotebookDrafts() { ++g_endedDrafts; }
    int count = 0;
};

/// The notebook's one operation: publishes a note, keeps a draft for the session and starts a
/// sync in the area's slot that runs until it is stopped. Returns the sync's end.
std::future<void> addNoteAndSync(EnterpriseWorkspace &workspace, const std::string &note)
{
    const EnterpriseTrackedTask task{randomUUID(), {}, std::stop_source(), nullptr};
    workspace.withState([&](Locked &locked) {
        locked.edit<NotebookSlice>().notes.push_back(note);
        locked.sessionData<NotebookDrafts>().count += 1;
        locked.hold(kNotebookSyncSlot, task);
    });
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> end = ended->get_future();
    workspace.spawnTask(task.stopSource, [ended, stop = task.stopSource.get_token()] {
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        never.wait(lock, stop, [] { return false; });
        ended->set_value();
    });
    return end;
}

TEST_F(WorkspaceTest, ASignOutStopsAndClearsAnAreaTheKernelDoesNotName)
{
    Access::beginSession(*workspace, kJTI);
    g_endedDrafts = 0;
    std::future<void> sync = addNoteAndSync(*workspace, "第一条");
    ASSERT_EQ(workspace->snapshot().state.get<NotebookSlice>().notes, std::vector<std::string>{"第一条"});
    ASSERT_TRUE(Access::hasTask(*workspace, kNotebookSyncSlot));
    EXPECT_EQ(sync.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

    workspace->signOut();

    EXPECT_EQ(sync.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(workspace->snapshot().state.get<NotebookSlice>(), NotebookSlice{});
    EXPECT_FALSE(Access::hasTask(*workspace, kNotebookSyncSlot));
    EXPECT_EQ(g_endedDrafts, 1);
    EXPECT_EQ(workspace->withState([](Locked &locked) { return locked.sessionData<NotebookDrafts>().count; }),
              0);
}

TEST_F(WorkspaceTest, ANewSessionStopsTheAreasTaskAndKeepsItsSlice)
{
    Access::beginSession(*workspace, kJTI);
    g_endedDrafts = 0;
    std::future<void> sync = addNoteAndSync(*workspace, "第一条");

    Access::beginSession(*workspace, kSecondJTI);

    EXPECT_EQ(sync.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(Access::hasTask(*workspace, kNotebookSyncSlot));
    EXPECT_EQ(g_endedDrafts, 1);
    EXPECT_EQ(workspace->snapshot().state.get<NotebookSlice>().notes, std::vector<std::string>{"第一条"});
}

TEST_F(WorkspaceTest, ASnapshotSharesThePublishedListsWithTheStore)
{
    std::vector<EnterpriseCase> cases(1000);
    for (std::size_t i = 0; i < cases.size(); ++i)
        cases[i].id = "case-" + std::to_string(i);
    workspace->withState([&](Locked &locked) { locked.publish(EnterpriseCasesSlice{std::move(cases), {}}); });
    const auto published = [this] {
        return workspace->withState(
            [](Locked &locked) { return locked.state().share<EnterpriseCasesSlice>(); });
    };
    const std::shared_ptr<const EnterpriseCasesSlice> held = published();
    ASSERT_NE(held, nullptr);

    const EnterpriseWorkspaceSnapshot first = workspace->snapshot();
    const EnterpriseWorkspaceSnapshot second = workspace->snapshot();
    EXPECT_EQ(first.state.share<EnterpriseCasesSlice>(), held);
    EXPECT_EQ(&first.state.get<EnterpriseCasesSlice>().cases, &held->cases);
    EXPECT_EQ(second.state.get<EnterpriseCasesSlice>().cases.data(), held->cases.data());

    // A change of another slice keeps the list shared; a change of the list leaves the
    // snapshots taken before it as they were.
    workspace->withState([](Locked &locked) { locked.edit<EnterpriseStoreStatus>().lastError = "变化"; });
    EXPECT_EQ(published(), held);
    workspace->withState([](Locked &locked) { locked.edit<EnterpriseCasesSlice>().cases.pop_back(); });
    EXPECT_NE(published(), held);
    EXPECT_EQ(first.state.get<EnterpriseCasesSlice>().cases.size(), 1000u);
    EXPECT_EQ(workspace->snapshot().state.get<EnterpriseCasesSlice>().cases.size(), 999u);
}

// Calls of every kind the kernel runs (single-flight loads, the reload with its parts, a
// tracked capability read, uploads and downloads, plain calls) on eight threads while the
// session ends under them. Each call ends as a list, `unauthenticated` or `CancellationError`;
// afterwards no task runs and no slot holds one.
TEST_F(WorkspaceTest, MixedCallsOnEightThreadsAcrossASignOut)
{
    restoreSignedIn();
    Access::setRefreshHandler(*workspace, nullptr);
    HeldAnswer refusal(ScriptedResponse::json({{"detail", "expired"}}, 401));
    for (const std::string &path :
         {kAPI + "/company/global-legal/projects",
          kAPI + "/company/global-legal/projects/p-1/preflight-assessments",
          kAPI + "/company/global-legal/projects/p-2/entities", std::string("/health/ready"),
          kAPI + "/qa/ide/capabilities", kAPI + "/company/cases/c-1"})
        service->on("GET", path, refusal.handler());
    const auto waitForStop = [](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        never.wait(lock, stop, [] { return false; });
        throw CancellationError();
    };
    const std::vector<std::function<void()>> kinds{
        [&] { globallegal::globalLegalProjects(*workspace); },
        [&] { globallegal::globalLegalPreflightAssessments(*workspace, "p-1"); },
        [&] { globallegal::globalLegalEntities(*workspace, "p-2"); },
        [&] { dashboard::refresh(*workspace); },
        [&] { legalide::loadLegalIDECapabilities(*workspace, true); },
        [&] { Access::upload(*workspace, waitForStop); },
        [&] {
            Access::download(*workspace, [&](std::stop_token stop) -> EnterpriseDownloadedFile {
                waitForStop(stop);
                return {};
            });
        },
        [&] { Access::get<JSONValue>(*workspace, "/company/cases/c-1"); },
    };
    constexpr int kThreads = 8;
    constexpr int kCallsPerThread = 4;
    std::atomic<int> started{0};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int call = 0; call < kCallsPerThread; ++call) {
                ++started;
                const std::exception_ptr failure =
                    failureOf(kinds[static_cast<std::size_t>((t + call) % kThreads)]);
                if (failure && !isFailure<CancellationError>(failure) &&
                    apiErrorCase(failure) != EnterpriseAPIError::Case::Unauthenticated)
                    ++unexpected;
            }
        });
    }
    ASSERT_TRUE(eventually(
        [&] { return service->requestCount() >= 5u && Access::runningTransfers(*workspace) > 0; }));

    workspace->signOut();
    refusal.release();
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(started, kThreads * kCallsPerThread);
    EXPECT_EQ(unexpected, 0);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
    EXPECT_EQ(Access::countAllTasks(*workspace), 0u);
    EXPECT_TRUE(eventually([&] { return Access::runningTasks(*workspace) == 0; }));
}

} // namespace
} // namespace brannoway::testing
