/*
 * Checks how the workspace tracks evidence transfers and runs single-flight list loads. The
 * transfer tests drive Access::upload and Access::download with operations that block on promises,
 * so that a sign-out, a new session or a stop lands while a transfer is registered. They then read
 * back the slot counts, the kept downloaded files and the published session state. The load tests
 * share slot position 0 and check three things: callers of one key share a read, a new key or the
 * last leaving caller stops it, and a result never reaches a session other than the one its caller
 * held. SetUp restores a signed-in session under kJTI and makes a fresh temporary root for task
 * folders.
 */
#include "WorkspaceTestSupport.h"

#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/support/StrictJson.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
namespace fs = std::filesystem;

/// A small record of a paged list, standing in for the global legal records.
struct WorkspaceTrackedItem
{
    std::string id;

    // Decodes one item from the "id" string of its JSON object, passing path on to ObjectReader.
    static WorkspaceTrackedItem decode(const nlohmann::json &json, const CodingPath &path = {})
    {
        return {ObjectReader(json, path).string("id")};
    }
    // The defaulted equality lets tests compare whole decoded lists with EXPECT_EQ.
    bool operator==(const WorkspaceTrackedItem &) const = default;
};

// The default list path of load; the service answers for it are registered on kAPI plus this path.
const std::string kListPath = "/company/global-legal/projects";

// Fixture for the tracked-transfer and single-flight tests; each test starts signed in and owns
// one temporary folder tree.
class WorkspaceTracked : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        // Restoring issues the profile request first, which is why CallersOfOneKeyShareOneRead
        // waits for two requests, not one.
        restoreSignedIn();
        // A random folder name keeps repeated or parallel runs from sharing or deleting each
        // other's files.
        m_root = fs::temp_directory_path() / ("workspace-tracked-" + randomUUID());
        fs::create_directories(m_root);
    }
    void TearDown() override
    {
        // The workspace is shut down before the folder is removed; the error code swallows removal
        // failures so cleanup never fails a test.
        WorkspaceTest::TearDown();
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    /// A downloaded file in a task folder of its own.
    EnterpriseDownloadedFile makeFile()
    {
        // Each file gets a folder of its own named by its id, so the tests can check deletion
        // through taskDirectoryURL alone.
        EnterpriseDownloadedFile file;
        file.id = randomUUID();
        file.taskDirectoryURL = m_root / file.id;
        file.fileURL = file.taskDirectoryURL / "file.txt";
        fs::create_directories(file.taskDirectoryURL);
        // One byte is written so that fileURL really exists on disk.
        std::ofstream(file.fileURL) << "x";
        return file;
    }

    /// Reads the item list of `path` in the projects slot under `key`.
    std::vector<WorkspaceTrackedItem> load(const std::string &key, const std::string &path = kListPath,
                                           std::stop_token stop = {}, bool readHonoursStop = true)
    {
        // The read may outlive this caller, so it holds a copy of the client.
        return Access::singleFlight<WorkspaceTrackedItem>(
            *workspace, 0, key,
            [client = workspace->client(), path, readHonoursStop](std::stop_token readStop) {
                // When readHonoursStop is false the read gets a default token, which can never be
                // stopped, so the request runs to its answer even after the slot stops the read;
                // AListOfAnEndedSessionIsNeverHandedOver relies on that.
                return client.getOffsetPages<WorkspaceTrackedItem>(
                    path, 100, 200, kJTI, [](const WorkspaceTrackedItem &i) { return i.id; },
                    readHonoursStop ? readStop : std::stop_token());
            },
            stop);
    }

    // Root of every task folder made by makeFile; removed whole in TearDown.
    fs::path m_root;
};

// Tracked uploads and downloads

TEST_F(WorkspaceTracked, AFifthDownloadFailsAtOnceWhileFourRun)
{
    // One promise holds all four downloads back; the shared_future lets each of them wait on it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::future<EnterpriseDownloadedFile>> running;
    for (int i = 0; i < 4; ++i) {
        // The init-capture calls makeFile on the test thread, so every file exists before its
        // download starts.
        running.push_back(std::async(std::launch::async, [&, file = makeFile()] {
            return Access::download(*workspace, [&, file](std::stop_token) {
                released.wait();
                return file;
            });
        }));
    }
    // All four must be counted as running transfers before the fifth is tried.
    ASSERT_TRUE(eventually([&] { return Access::runningTransfers(*workspace) == 4; }));

    // The fifth call throws at once with the Server case instead of waiting for one of the four to
    // end.
    const std::exception_ptr failure =
        failureOf([&] { Access::download(*workspace, [&](std::stop_token) { return makeFile(); }); });
    ASSERT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Server);
    try {
        std::rethrow_exception(failure);
    } catch (const EnterpriseAPIError &error) {
        // The exact user-facing text of the refusal is checked.
        EXPECT_EQ(error.description(), "同时下载最多 4 个文件，请等待当前下载完成。");
    }

    // get rethrows any failure of the four, which would fail the test.
    release.set_value();
    for (auto &download : running)
        download.get();
    // With the four done the limit is free again, and no transfer is left counted.
    EXPECT_NO_THROW(Access::download(*workspace, [&](std::stop_token) { return makeFile(); }));
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
}

TEST_F(WorkspaceTracked, TheOldestKeptFileGoesFirst)
{
    // Nine downloads against a keep of eight: the ninth pushes out the first, oldest one.
    std::vector<EnterpriseDownloadedFile> files;
    for (int i = 0; i < 9; ++i)
        files.push_back(Access::download(*workspace, [&](std::stop_token) { return makeFile(); }));

    EXPECT_FALSE(fs::exists(files[0].taskDirectoryURL));
    std::vector<std::string> newest;
    for (std::size_t i = 1; i < files.size(); ++i) {
        EXPECT_TRUE(fs::exists(files[i].fileURL)) << i;
        newest.push_back(files[i].id);
    }
    // keptFileIDs lists files oldest first, so it must equal the ids of files 1 to 8 in download
    // order.
    EXPECT_EQ(Access::keptFileIDs(*workspace), newest);

    // Releasing twice, or a file already pushed out, is harmless.
    evidence::releaseDownloadedFile(*workspace, files[0]);
    // Releasing files[1] deletes its folder and drops it from the keep, leaving 7 of the 8;
    // releasing it again changes nothing.
    evidence::releaseDownloadedFile(*workspace, files[1]);
    evidence::releaseDownloadedFile(*workspace, files[1]);
    EXPECT_FALSE(fs::exists(files[1].taskDirectoryURL));
    EXPECT_EQ(Access::keptFileIDs(*workspace).size(), 7u);

    // Signing out empties the keep and deletes every remaining task folder.
    workspace->signOut();
    EXPECT_TRUE(Access::keptFileIDs(*workspace).empty());
    for (const EnterpriseDownloadedFile &file : files)
        EXPECT_FALSE(fs::exists(file.taskDirectoryURL));
}

TEST_F(WorkspaceTracked, ADownloadOfAnEndedSessionIsDeleted)
{
    // Row false only ends the session; row true also begins a second one before the download
    // answers.
    for (const bool newSession : {false, true}) {
        SCOPED_TRACE(newSession ? "signed in again" : "signed out");
        // In the second row the first row has left the store signed out, so a session under kJTI
        // is begun again.
        if (published<EnterpriseSessionSlice>().authenticationState !=
            EnterpriseAuthenticationState::Authenticated)
            Access::beginSession(*workspace, kJTI);
        std::promise<void> release;
        const EnterpriseDownloadedFile file = makeFile();
        auto download = std::async(std::launch::async, [&] {
            return failureOf([&] {
                Access::download(*workspace, [&](std::stop_token) {
                    // The operation ignores its stop token and waits for the release, so its file
                    // arrives after the sign-out.
                    release.get_future().wait();
                    return file; // arrives whatever the stop request said
                });
            });
        });
        ASSERT_TRUE(eventually([&] { return Access::runningTransfers(*workspace) == 1; }));
        // Signed out while the download is still registered.
        workspace->signOut();
        if (newSession)
            Access::beginSession(*workspace, kSecondJTI);
        release.set_value();

        // The late file is refused as Unauthenticated, its folder is deleted and it never enters
        // the keep.
        EXPECT_EQ(apiErrorCase(download.get()), EnterpriseAPIError::Case::Unauthenticated);
        EXPECT_FALSE(fs::exists(file.taskDirectoryURL));
        EXPECT_TRUE(Access::keptFileIDs(*workspace).empty());
        // The late answer of the ended session never ends the newer one.
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  newSession ? EnterpriseAuthenticationState::Authenticated
                             : EnterpriseAuthenticationState::Anonymous);
        // The newer session keeps its own identifier.
        if (newSession) {
            EXPECT_EQ(Access::sessionJTI(*workspace), std::optional<std::string>(kSecondJTI));
        }
    }
}

// A caller that took its session before a sign-out and a new sign-in reaches the transfer late:
// the sign-out has already stopped every task it found, so the transfer must not start.
TEST_F(WorkspaceTracked, ATransferOfAnEndedSessionNeverStarts)
{
    // Taken while kJTI is current; after the next two lines it names an ended session.
    const EnterpriseHeldSession ended = requireHeldSession(*workspace);
    workspace->signOut();
    Access::beginSession(*workspace, kSecondJTI);
    bool ran = false;

    // Both transfers refuse with Unauthenticated before running their operation, as ran shows
    // below.
    EXPECT_EQ(apiErrorCase(failureOf(
                  [&] { Access::upload(*workspace, ended, [&](std::stop_token) { ran = true; }); })),
              EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(apiErrorCase(failureOf([&] {
                  Access::download(*workspace, ended, [&](std::stop_token) {
                      ran = true;
                      return makeFile();
                  });
              })),
              EnterpriseAPIError::Case::Unauthenticated);

    EXPECT_FALSE(ran);
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
    // The refusal leaves the newer session current.
    EXPECT_EQ(Access::sessionJTI(*workspace), std::optional<std::string>(kSecondJTI));
}

TEST_F(WorkspaceTracked, StoppingTheCallerAbortsItsTransfer)
{
    // One MiB in 1 KiB chunks every 50 ms would take about 1024 × 50 ms ≈ 51 s, so the 1500 ms
    // bound below can only hold if the stop aborts the transfer.
    ScriptedResponse slow = ScriptedResponse::text(std::string(1 << 20, 'x'));
    slow.chunkSize = 1024;
    slow.chunkDelay = std::chrono::milliseconds(50);
    service->on("GET", kAPI + "/files/slow", slow);
    std::stop_source stop;
    const EnterpriseAPIClient &client = workspace->client();
    auto download = std::async(std::launch::async, [&] {
        return failureOf([&] {
            Access::download(
                *workspace,
                [&](std::stop_token transferStop) {
                    // The client gets the task's token transferStop, not the caller's, so the
                    // caller's stop must reach it through the workspace.
                    return client.download("/files/slow", {}, 4 << 20, std::nullopt, std::nullopt, false,
                                           kJTI, transferStop);
                },
                stop.get_token());
        });
    });
    // The stop is requested only once the request has reached the service.
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kAPI + "/files/slow") == 1; }));
    const auto stoppedAt = std::chrono::steady_clock::now();
    stop.request_stop();
    const std::exception_ptr failure = download.get();

    EXPECT_LT(std::chrono::steady_clock::now() - stoppedAt, std::chrono::milliseconds(1500));
    // A stop ends as CancellationError, leaves no task or kept file, and is not a sign-out.
    EXPECT_TRUE(isFailure<CancellationError>(failure));
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
    EXPECT_TRUE(Access::keptFileIDs(*workspace).empty());
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Authenticated);
    service->interruptWaits();
}

TEST_F(WorkspaceTracked, AnUnauthenticatedUploadSignsOut)
{
    // The upload request is answered with 401.
    service->on("POST", kAPI + "/uploads", ScriptedResponse::json({{"detail", "expired"}}, 401));
    const EnterpriseAPIClient &client = workspace->client();

    const std::exception_ptr failure = failureOf([&] {
        Access::upload(*workspace, [&](std::stop_token stop) {
            // discardJSON posts an empty object under kJTI and throws on the 401.
            client.discardJSON("/uploads", EnterpriseHTTPMethod::Post, {}, nlohmann::json::object(), kJTI,
                               stop);
        });
    });

    // A refusal of the current session signs the store out and frees the upload slot.
    EXPECT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
}

TEST_F(WorkspaceTracked, ARefusalOfAnEndedSessionLeavesTheNewOneSignedIn)
{
    // Runs once for an upload and once for a download.
    for (const bool upload : {true, false}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        // The second row starts with kSecondJTI current from the first row, so kJTI is begun
        // again.
        if (Access::sessionJTI(*workspace) != std::optional<std::string>(kJTI))
            Access::beginSession(*workspace, kJTI);
        std::promise<void> release;
        auto transfer = std::async(std::launch::async, [&] {
            return failureOf([&] {
                // Waits for the release and then refuses, as the service would refuse the ended
                // session.
                const auto refused = [&](std::stop_token) {
                    release.get_future().wait();
                    throw EnterpriseAPIError::unauthenticated();
                };
                if (upload)
                    Access::upload(*workspace, refused);
                else
                    Access::download(*workspace, [&](std::stop_token stop) -> EnterpriseDownloadedFile {
                        refused(stop);
                        return {};
                    });
            });
        });
        ASSERT_TRUE(eventually([&] { return Access::runningTransfers(*workspace) == 1; }));
        workspace->signOut();
        Access::beginSession(*workspace, kSecondJTI);
        release.set_value();

        // The caller sees Unauthenticated, but the newer session stays signed in under its own
        // identifier.
        EXPECT_EQ(apiErrorCase(transfer.get()), EnterpriseAPIError::Case::Unauthenticated);
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Authenticated);
        EXPECT_EQ(Access::sessionJTI(*workspace), std::optional<std::string>(kSecondJTI));
        EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
    }
}

// Single-flight loads

TEST_F(WorkspaceTracked, CallersOfOneKeyShareOneRead)
{
    // HeldAnswer keeps the answer back until release, so the first read is still open when the
    // second caller comes.
    HeldAnswer list(ScriptedResponse::json(nlohmann::json::array({{{"id", "p1"}}, {{"id", "p2"}}})));
    service->on("GET", kAPI + kListPath, list.handler());

    auto first = std::async(std::launch::async, [&] { return load("projects"); });
    ASSERT_TRUE(
        eventually([&] { return service->requestCount() == 2; })); // the restore's profile, then the read
    auto second = std::async(std::launch::async, [&] { return load("projects"); });
    // The second caller is waiting on the shared read rather than being answered or reading on its
    // own.
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    list.release();

    const std::vector<WorkspaceTrackedItem> expected{{"p1"}, {"p2"}};
    EXPECT_EQ(first.get(), expected);
    EXPECT_EQ(second.get(), expected);
    // Both callers got the same list from a single request, and the slot is empty afterwards.
    EXPECT_EQ(service->requestCount("GET", kAPI + kListPath), 1u);
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
}

TEST_F(WorkspaceTracked, AnotherKeyReplacesTheRunningRead)
{
    // Key A's answer is held and never released; key B's is answered at once.
    HeldAnswer old(ScriptedResponse::json(nlohmann::json::array({{{"id", "a1"}}})));
    service->on("GET", kAPI + "/lists/a", old.handler());
    service->on("GET", kAPI + "/lists/b", ScriptedResponse::json(nlohmann::json::array({{{"id", "b1"}}})));

    auto first = std::async(std::launch::async, [&] { return failureOf([&] { load("A", "/lists/a"); }); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kAPI + "/lists/a") == 1; }));
    // A load of key B in the same slot stops the read of key A.
    const std::vector<WorkspaceTrackedItem> second = load("B", "/lists/b");

    EXPECT_EQ(second, std::vector<WorkspaceTrackedItem>{{"b1"}});
    // The replaced caller ends with CancellationError.
    EXPECT_TRUE(isFailure<CancellationError>(first.get()));
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
}

TEST_F(WorkspaceTracked, ASharedUnauthenticatedAnswerSignsEveryCallerOut)
{
    // The held 401 is shared by both callers of the key.
    HeldAnswer rejected(ScriptedResponse::json({{"detail", "expired"}}, 401));
    service->on("GET", kAPI + kListPath, rejected.handler());

    auto first = std::async(std::launch::async, [&] { return failureOf([&] { load("projects"); }); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kAPI + kListPath) == 1; }));
    auto second = std::async(std::launch::async, [&] { return failureOf([&] { load("projects"); }); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    rejected.release();

    // One 401 signs the store out, and both callers fail as Unauthenticated from a single request.
    EXPECT_EQ(apiErrorCase(first.get()), EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(apiErrorCase(second.get()), EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(service->requestCount("GET", kAPI + kListPath), 1u);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
}

TEST_F(WorkspaceTracked, AListOfAnEndedSessionIsNeverHandedOver)
{
    HeldAnswer list(ScriptedResponse::json(nlohmann::json::array({{{"id", "p1"}}})));
    service->on("GET", kAPI + kListPath, list.handler());

    auto caller = std::async(std::launch::async, [&] {
        // The read ignores stops, so it still returns p1 after the release.
        return failureOf([&] { load("projects", kListPath, {}, /*readHonoursStop=*/false); });
    });
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kAPI + kListPath) == 1; }));
    // Sign-out and a new session happen while the read is held.
    workspace->signOut();
    Access::beginSession(*workspace, kSecondJTI);
    list.release();

    // The finished list belonged to kJTI, so the caller is cancelled instead of being handed it,
    // and the new session stays signed in.
    EXPECT_TRUE(isFailure<CancellationError>(caller.get()));
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Authenticated);
}

TEST_F(WorkspaceTracked, OneCancelledCallerLeavesTheOthersReadRunning)
{
    HeldAnswer list(ScriptedResponse::json(nlohmann::json::array({{{"id", "p1"}}})));
    service->on("GET", kAPI + kListPath, list.handler());
    // Only the second caller's stop source is ever stopped.
    std::stop_source leaving;

    auto stays = std::async(std::launch::async, [&] { return load("projects"); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kAPI + kListPath) == 1; }));
    auto leaves = std::async(std::launch::async, [&] {
        return failureOf([&] { load("projects", kListPath, leaving.get_token()); });
    });
    // The leaving caller has joined and is waiting on the shared read.
    EXPECT_EQ(leaves.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    leaving.request_stop();
    // A stopped caller returns at once, before the answer is released, while the read goes on for
    // the caller that stays.
    EXPECT_TRUE(isFailure<CancellationError>(leaves.get()));
    list.release();

    EXPECT_EQ(stays.get(), std::vector<WorkspaceTrackedItem>{{"p1"}});
    // The remaining caller got p1 from the single request.
    EXPECT_EQ(service->requestCount("GET", kAPI + kListPath), 1u);
}

TEST_F(WorkspaceTracked, TheLastCancelledCallerStopsTheRead)
{
    // Set only after the read's wait was woken by its stop token.
    std::atomic<bool> readStopped{false};
    std::stop_source leaving;
    // With a predicate that is never true, condition_variable_any's wait with a stop token returns
    // only when the token is stopped; the read then ends with CancellationError.
    const auto read = [&](std::stop_token readStop) -> std::vector<WorkspaceTrackedItem> {
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        never.wait(lock, readStop, [] { return false; });
        readStopped = true;
        throw CancellationError();
    };

    auto first = std::async(std::launch::async, [&] {
        return failureOf([&] {
            // The second caller below uses the same key, so it joins this read instead of running
            // read again.
            Access::singleFlight<WorkspaceTrackedItem>(*workspace, 0, "projects", read, leaving.get_token());
        });
    });
    std::stop_source alsoLeaving;
    auto second = std::async(std::launch::async, [&] {
        return failureOf([&] {
            Access::singleFlight<WorkspaceTrackedItem>(*workspace, 0, "projects", read,
                                                       alsoLeaving.get_token());
        });
    });
    // Two callers have joined, and one task is held in the slot.
    EXPECT_TRUE(eventually([&] { return Access::joinedCallers(*workspace, 0) == 2; }));
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 1);
    // With one caller left, the read keeps running.
    leaving.request_stop();
    EXPECT_TRUE(isFailure<CancellationError>(first.get()));
    EXPECT_FALSE(readStopped);
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 1);
    // The last caller leaving stops the read and frees the slot.
    alsoLeaving.request_stop();

    EXPECT_TRUE(isFailure<CancellationError>(second.get()));
    EXPECT_TRUE(eventually([&] { return readStopped.load(); }));
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
}

TEST_F(WorkspaceTracked, ACallerAfterTheLastOneStoppedStartsAReadOfItsOwn)
{
    // The first read is held at the stand-in; any later one is answered at once.
    HeldAnswer held(ScriptedResponse::json(nlohmann::json::array({{{"id", "old"}}})));
    // Counts requests at the service; only the first one is held.
    std::atomic<int> requests{0};
    service->on("GET", kAPI + kListPath, [&, first = held.handler()](const RecordedRequest &request) {
        return ++requests == 1 ? first(request)
                               : ScriptedResponse::json(nlohmann::json::array({{{"id", "new"}}}));
    });
    std::optional<std::vector<WorkspaceTrackedItem>> second;
    std::exception_ptr secondFailure;
    // A std::function, so that the lambda below can pass read itself to the second caller.
    std::function<std::vector<WorkspaceTrackedItem>(std::stop_token)> read;
    // Armed by the first read, and kept here so that the read may end while it runs: what it
    // holds up is the first caller's settling, not the read.
    std::optional<std::stop_callback<std::function<void()>>> secondCaller;
    std::atomic<bool> armed{false};
    // reads lives behind a shared_ptr, so every copy of read counts into the same number.
    read = [&, client = workspace->client(),
            reads = std::make_shared<std::atomic<int>>(0)](std::stop_token readStop) {
        const auto get = [&] {
            return client.getOffsetPages<WorkspaceTrackedItem>(
                kListPath, 100, 200, kJTI, [](const WorkspaceTrackedItem &i) { return i.id; }, readStop);
        };
        // The second caller's read goes straight to the service.
        if (++*reads > 1)
            return get();
        // The second caller comes while the first read is being stopped for its one caller,
        // who cannot settle before this callback has returned.
        secondCaller.emplace(readStop, [&] {
            secondFailure = failureOf([&] {
                // The second caller passes no stop token; it must start its own read and not join
                // the one being stopped.
                second = Access::singleFlight<WorkspaceTrackedItem>(*workspace, 0, "projects", read);
            });
        });
        // Set after the callback is in place, so the test stops the first caller only once the
        // trap is armed.
        armed = true;
        return get();
    };
    std::stop_source leaving;
    auto first = std::async(std::launch::async, [&] {
        return failureOf([&] {
            Access::singleFlight<WorkspaceTrackedItem>(*workspace, 0, "projects", read, leaving.get_token());
        });
    });
    // Also waits for the first request to be held at the service.
    ASSERT_TRUE(eventually([&] { return armed && requests == 1; }));

    leaving.request_stop();

    EXPECT_TRUE(isFailure<CancellationError>(first.get()));
    EXPECT_FALSE(isFailure<CancellationError>(secondFailure)) << "the second caller joined the stopped read";
    EXPECT_EQ(second, std::vector<WorkspaceTrackedItem>{{"new"}});
    // Two requests were made: the held first read and the second caller's own.
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
}

/// A device-identifier provider that runs the action it is armed with once, on the first copy of
/// the client made after arming: a point inside an operation where the test can act.
class ArmedOnCopy
{
public:
    // The device identifier every copy reports.
    std::string operator()() const { return kStandInDeviceID; }

    ArmedOnCopy() = default;
    // Copies share one state. The action is taken out under the lock and run after the lock is
    // released, so it runs at most once and may itself copy the provider without deadlock.
    ArmedOnCopy(const ArmedOnCopy &other)
        : m_shared(other.m_shared)
    {
        std::function<void()> action;
        {
            const std::lock_guard lock(m_shared->mutex);
            action = std::exchange(m_shared->action, nullptr);
        }
        if (action)
            action();
    }
    ArmedOnCopy &operator=(const ArmedOnCopy &) = delete;

    // const is enough because the action sits in the shared state; arming one copy arms all of
    // them.
    void arm(std::function<void()> action) const
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->action = std::move(action);
    }

private:
    struct Shared
    {
        std::mutex mutex;
        std::function<void()> action;
    };
    // Shared by every copy made from this object.
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

TEST_F(WorkspaceTracked, ASharedListRunsOnlyUnderTheSessionItsCallerHolds)
{
    // The shared list copies the client for its load after the caller has noted its session and
    // before it joins the slot; a new session that begins right there must not have the old
    // session's identifier loaded under it: its refusal would end the new session.
    const ArmedOnCopy trap;
    EnterpriseAPIClient::Options options;
    // The options hold a copy of trap, which shares its state.
    options.deviceIDProvider = trap;
    // The fixture's store is replaced by one whose client carries the trap; TearDown shuts the new
    // one down.
    workspace->shutdown();
    workspace = EnterpriseWorkspace::create(makeStandInClient(*service, options), persistence);
    // The refresh body does nothing here.
    Access::setRefreshHandler(*workspace, [](std::stop_token) {});
    Access::beginSession(*workspace, kJTI);
    // Only the second session's identifier is answered with a list; any other identifier gets a
    // 401, which would sign the store out.
    service->on("GET", kAPI + kListPath, [](const RecordedRequest &request) {
        return request.header(kSessionJTIHeader) == kSecondJTI
                   ? ScriptedResponse::json(nlohmann::json::array())
                   : ScriptedResponse::json({{"detail", "expired"}}, 401);
    });

    // The next copy of the client, the one the shared list makes for its load, begins the second
    // session at that point.
    trap.arm([&] { Access::beginSession(*workspace, kSecondJTI); });
    const std::exception_ptr failure = failureOf([&] { globallegal::globalLegalProjects(*workspace); });

    // The call is cancelled without sending a request, and the second session remains current.
    EXPECT_EQ(Access::sessionJTI(*workspace), std::optional<std::string>(kSecondJTI));
    EXPECT_TRUE(isFailure<CancellationError>(failure));
    EXPECT_EQ(service->requestCount("GET", kAPI + kListPath), 0u);
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
    // The new session's own call loads under its identifier.
    EXPECT_TRUE(globallegal::globalLegalProjects(*workspace).empty());
    EXPECT_EQ(service->lastRequest().header(kSessionJTIHeader), kSecondJTI);
}

} // namespace
} // namespace brannoway::testing
