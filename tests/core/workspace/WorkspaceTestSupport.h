/*
 * Gives the workspace tests their shared tools. EnterpriseWorkspaceTestAccess reads the store's
 * state inside withState and runs the evidence, global-legal and authenticated-call helpers under
 * the session requireHeldSession returns, so a test needs no held session of its own.
 * RecordingPersistence counts what the store asks of the session storage, and StateRecorder keeps
 * each published version with its state. WorkspaceTest builds the service, the storage and a store
 * on them in member order. eventually, failureOf, apiErrorCase and isFailure let tests wait for,
 * and classify the outcomes of, calls run on other threads.
 */
#pragma once

#include "Brannoway/ai/EnterpriseAISlice.h"
#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/contracts/EnterpriseContractsSlice.h"
#include "Brannoway/dashboard/EnterpriseDashboardOperations.h"
#include "Brannoway/diligence/EnterpriseDueDiligenceContext.h"
#include "Brannoway/employees/EnterpriseEmployeesSlice.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/evidence/EnterpriseEvidenceSlice.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Brannoway/session/EnterpriseProfileOperations.h"
#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "tests/support/InMemorySessionPersistence.h"
#include "tests/support/StandInAnswers.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace brannoway {

/// Reaches what the store's tests look at, through the kernel's helpers and the areas' slots.
struct EnterpriseWorkspaceTestAccess
{
    static std::uint64_t generation(EnterpriseWorkspace &workspace)
    {
        // Read inside withState, so the value comes from one locked state.
        return workspace.withState([](const EnterpriseWorkspace::Locked &l) { return l.generation(); });
    }
    static std::optional<std::string> sessionJTI(EnterpriseWorkspace &workspace)
    {
        return workspace.withState([](const EnterpriseWorkspace::Locked &l) { return l.sessionJTI(); });
    }
    static std::string sourceCheckRevision(EnterpriseWorkspace &workspace)
    {
        // Read from a published snapshot, not from the locked state.
        return workspace.snapshot().state.get<EnterpriseStoreStatus>().sourceCheckRevision;
    }
    static bool hasTask(EnterpriseWorkspace &workspace, const EnterpriseTaskSlot &slot)
    {
        // A slot holds a task while its pointer is non-null.
        return workspace.withState(
            [&](const EnterpriseWorkspace::Locked &l) { return l.task(slot) != nullptr; });
    }
    static std::size_t countTasks(EnterpriseWorkspace &workspace, const EnterpriseTaskSlot &slot)
    {
        return workspace.withState([&](const EnterpriseWorkspace::Locked &l) { return l.countTasks(slot); });
    }
    /// How many tasks every slot together holds.
    static std::size_t countAllTasks(EnterpriseWorkspace &workspace)
    {
        return workspace.withState([](const EnterpriseWorkspace::Locked &l) { return l.countAllTasks(); });
    }
    /// How many of the store's task threads have not finished yet.
    static std::size_t runningTasks(EnterpriseWorkspace &workspace)
    {
        // Threads whose finished flag is set are left out even if not yet joined.
        const std::lock_guard lock(workspace.m_tasksMutex);
        return static_cast<std::size_t>(std::count_if(
            workspace.m_taskThreads.begin(), workspace.m_taskThreads.end(),
            [](const EnterpriseWorkspace::TaskThread &task) { return !task.finished->load(); }));
    }
    static bool hasRotationTask(EnterpriseWorkspace &workspace)
    {
        return hasTask(workspace, session::kRotationSlot);
    }
    /// How many callers wait for the running rotation (0 without one).
    static std::size_t rotationCallers(EnterpriseWorkspace &workspace)
    {
        // Reads the waiting count of the rotation's shared result; 0 when no rotation task is
        // registered.
        return workspace.withState([](const EnterpriseWorkspace::Locked &l) -> std::size_t {
            const EnterpriseTrackedTask *task = l.task(session::kRotationSlot);
            return task != nullptr ? task->resultAs<void>()->waitingCallers() : 0;
        });
    }
    /// Starts a session as a sign-in does, without the service.
    static void beginSession(EnterpriseWorkspace &workspace, const std::string &sessionJTI)
    {
        // Stores the identifier first and then, in a separate critical section, marks the session
        // slice authenticated; no request reaches the service and no profile is set.
        workspace.beginStoredSession(sessionJTI);
        workspace.withState([](EnterpriseWorkspace::Locked &l) {
            EnterpriseSessionSlice &session = l.edit<EnterpriseSessionSlice>();
            session.isAuthenticated = true;
            session.authenticationState = EnterpriseAuthenticationState::Authenticated;
        });
    }
    /// Changes the slice `Slice` in one critical section, as the store's own operations publish.
    template <typename Slice, typename F> static void publish(EnterpriseWorkspace &workspace, F &&change)
    {
        // The whole change happens under one lock.
        workspace.withState([&](EnterpriseWorkspace::Locked &l) { change(l.edit<Slice>()); });
    }
    static void setProfile(EnterpriseWorkspace &workspace, std::optional<EnterpriseProfile> profile)
    {
        workspace.withState(
            [&](EnterpriseWorkspace::Locked &l) { session::setProfile(l, std::move(profile)); });
    }
    static void setRefreshing(EnterpriseWorkspace &workspace, bool refreshing)
    {
        workspace.withState([&](EnterpriseWorkspace::Locked &l) { dashboard::setRefreshing(l, refreshing); });
    }
    /// Replaces the body of the reload, for tests that only count reloads.
    static void setRefreshHandler(EnterpriseWorkspace &workspace,
                                  std::function<void(std::stop_token)> handler)
    {
        // Replaces the refresh body through dashboard::setRefreshBody.
        dashboard::setRefreshBody(workspace, std::move(handler));
    }
    static bool hasRefreshTask(EnterpriseWorkspace &workspace)
    {
        return hasTask(workspace, dashboard::kRefreshSlot);
    }
    static void upload(EnterpriseWorkspace &workspace, const std::function<void(std::stop_token)> &operation,
                       std::stop_token stop = {})
    {
        // The transfer runs under the current session with the caller's stop token.
        evidence::runTrackedUpload(workspace, requireHeldSession(workspace), operation, stop);
    }
    static EnterpriseDownloadedFile
    download(EnterpriseWorkspace &workspace,
             const std::function<EnterpriseDownloadedFile(std::stop_token)> &operation,
             std::stop_token stop = {})
    {
        return evidence::runTrackedDownload(workspace, requireHeldSession(workspace), operation, stop);
    }
    /// The same transfers under a session the caller holds, current or not.
    static void upload(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                       const std::function<void(std::stop_token)> &operation)
    {
        // These run with no stop token of their own.
        evidence::runTrackedUpload(workspace, held, operation, {});
    }
    static EnterpriseDownloadedFile
    download(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
             const std::function<EnterpriseDownloadedFile(std::stop_token)> &operation)
    {
        return evidence::runTrackedDownload(workspace, held, operation, {});
    }
    static std::size_t runningTransfers(EnterpriseWorkspace &workspace)
    {
        // Sum of both transfer slots; 0 means no upload or download is registered.
        return countTasks(workspace, evidence::kUploadSlot) + countTasks(workspace, evidence::kDownloadSlot);
    }
    static std::vector<std::string> keptFileIDs(EnterpriseWorkspace &workspace)
    {
        return evidence::keptDownloadedFileIDs(workspace);
    }
    /// A single-flight load in the slot given by its position (0 to 7), under the current session.
    template <typename T>
    static std::vector<T> singleFlight(EnterpriseWorkspace &workspace, int slot, const std::string &key,
                                       std::function<std::vector<T>(std::stop_token)> operation,
                                       std::stop_token stop = {})
    {
        // The int position is cast to GlobalLegalSlot, and the load is tied to the current held
        // session.
        return globallegal::runGlobalLegalSingleFlight<T>(
            workspace, static_cast<globallegal::GlobalLegalSlot>(slot), key, requireHeldSession(workspace),
            std::move(operation), stop);
    }
    /// How many callers have joined the single-flight load in the slot at position `slot` and
    /// not been stopped (0 without a load).
    static int joinedCallers(EnterpriseWorkspace &workspace, int slot)
    {
        const EnterpriseTaskSlot name =
            globallegal::taskSlot(static_cast<globallegal::GlobalLegalSlot>(slot));
        return workspace.withState([&](const EnterpriseWorkspace::Locked &l) {
            const EnterpriseTrackedTask *task = l.task(name);
            // The task's result is taken as SharedLoadBase and its atomic waiting count read.
            return task != nullptr
                       ? std::static_pointer_cast<EnterpriseWorkspace::SharedLoadBase>(task->result)
                             ->waiting.load()
                       : 0;
        });
    }
    static int heldGlobalLegalLoads(EnterpriseWorkspace &workspace)
    {
        std::size_t held = 0;
        // Sums the task counts of all eight positions, 0 through 7.
        for (int slot = 0; slot < 8; ++slot)
            held +=
                countTasks(workspace, globallegal::taskSlot(static_cast<globallegal::GlobalLegalSlot>(slot)));
        return static_cast<int>(held);
    }
    template <typename T>
    static T get(EnterpriseWorkspace &workspace, std::string path, std::vector<URLQueryItem> query = {},
                 std::stop_token stop = {})
    {
        // Runs under the current held session; query and the stop token are passed on.
        return authenticatedGet<T>(workspace, requireHeldSession(workspace), std::move(path),
                                   std::move(query), stop);
    }
    template <typename T>
    static T send(EnterpriseWorkspace &workspace, std::string path, EnterpriseHTTPMethod method,
                  const nlohmann::json &json, std::vector<URLQueryItem> query = {})
    {
        // authenticatedSend takes the query before the JSON body, unlike the order of this
        // wrapper's parameters.
        return authenticatedSend<T>(workspace, requireHeldSession(workspace), std::move(path), method,
                                    std::move(query), json);
    }
};

namespace testing {

// Three distinct identifiers, so a request's session header shows which session sent it.
inline const std::string kJTI = "session-0123456789abcdef";
inline const std::string kSecondJTI = "session-fedcba9876543210";
inline const std::string kThirdJTI = "session-aaaabbbbccccdddd";
inline const std::string kChallenge = "challenge-0123456789";

/// The session storage of the tests, counting what the store asks of it.
class RecordingPersistence final : public EnterpriseSessionPersisting
{
public:
    std::optional<std::string> loadSessionJTI() override
    {
        // Each override counts the call and then forwards it to the in-memory storage.
        ++m_loads;
        return m_inner.loadSessionJTI();
    }
    void saveSessionJTI(const std::string &sessionJTI) override
    {
        ++m_saves;
        m_inner.saveSessionJTI(sessionJTI);
    }
    void clearSessionJTI() noexcept override
    {
        ++m_clears;
        m_inner.clearSessionJTI();
    }

    /// What is stored now, without counting a load.
    std::optional<std::string> stored() { return m_inner.loadSessionJTI(); }
    void seed(const std::string &sessionJTI) { m_inner.saveSessionJTI(sessionJTI); }
    void setSavesFail(bool fail) { m_inner.setSavesFail(fail); }
    [[nodiscard]] int clears() const { return m_clears; }
    [[nodiscard]] int saves() const { return m_saves; }

private:
    InMemorySessionPersistence m_inner;
    // The counters are atomic, so the test thread can read them while they are incremented
    // elsewhere.
    std::atomic<int> m_loads{0};
    std::atomic<int> m_saves{0};
    std::atomic<int> m_clears{0};
};

/// Keeps the published state of every version as a subscriber sees it.
class StateRecorder
{
public:
    explicit StateRecorder(const std::shared_ptr<EnterpriseWorkspace> &workspace)
        : m_workspace(workspace)
    {
        m_subscription = workspace->subscribe([this](std::uint64_t version) {
            // The snapshot is taken before locking; the version and the state are appended under
            // one lock, so index i of both lists comes from one callback.
            EnterpriseWorkspaceSnapshot snapshot = m_workspace->snapshot();
            const std::lock_guard lock(m_mutex);
            m_versions.push_back(version);
            m_states.push_back(std::move(snapshot.state));
        });
    }

    std::vector<std::uint64_t> versions() const
    {
        const std::lock_guard lock(m_mutex);
        return m_versions;
    }
    std::vector<EnterpriseAuthenticationState> authenticationStates() const
    {
        const std::lock_guard lock(m_mutex);
        std::vector<EnterpriseAuthenticationState> states;
        // Maps each recorded state to its authentication state, in the order the versions arrived.
        for (const EnterpriseWorkspaceState &state : m_states)
            states.push_back(state.get<EnterpriseSessionSlice>().authenticationState);
        return states;
    }

private:
    // Used by the callback for snapshots; the shared_ptr keeps the store alive as long as the
    // recorder.
    std::shared_ptr<EnterpriseWorkspace> m_workspace;
    mutable std::mutex m_mutex;
    std::vector<std::uint64_t> m_versions;
    std::vector<EnterpriseWorkspaceState> m_states;
    // Last, so that it ends before what its callback touches is destroyed.
    EnterpriseWorkspaceSubscription m_subscription;
};

inline nlohmann::json managedSession(std::string id, bool current)
{
    // Builds the JSON of one native managed session with the given id; current sets its current
    // flag.
    return {{"id", id},
            {"transport_kind", "native"},
            {"assurance_level", "mfa"},
            {"issued_at", "2026-03-01T08:00:00Z"},
            {"expires_at", "2026-03-02T08:00:00Z"},
            {"revoked", false},
            {"current", current}};
}

/// A base URL on which nothing listens.
inline std::string unreachableBaseURL()
{
    // The service is destroyed on return, so the URL it gave names a port where nothing listens
    // anymore.
    const StandInService closed;
    return closed.baseURL();
}

/// Waits until `done` holds, for at most five seconds.
template <typename F> bool eventually(F &&done)
{
    // Polls every 5 ms and returns true at the first check where done holds, or false once five
    // seconds have passed; a condition that turns true after 12 ms is seen on about the third
    // check.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

/// A store on the stand-in service with the recording storage; the refresh it runs is
/// counted.
class WorkspaceTest : public ::testing::Test
{
protected:
    // Shuts down whichever store the test left in workspace.
    void TearDown() override { workspace->shutdown(); }

    std::shared_ptr<EnterpriseWorkspace> makeWorkspace(const std::string &baseURL)
    {
        auto made = EnterpriseWorkspace::create(makeStandInClient(baseURL), persistence);
        // Refreshes are counted in refreshes instead of running the real reload.
        EnterpriseWorkspaceTestAccess::setRefreshHandler(*made, [this](std::stop_token) { ++refreshes; });
        return made;
    }

    /// Signs in by restoring the stored `sessionJTI`, with the profile answered.
    void restoreSignedIn(const std::string &sessionJTI = kJTI, const nlohmann::json &profile = ownerProfile())
    {
        // Seeded directly, so the save counter stays at zero.
        persistence->seed(sessionJTI);
        service->on("GET", kProfilePath, ScriptedResponse::json(profile));
        session::restoreSession(*workspace);
        // ASSERT_EQ here only returns from this helper; the calling SetUp or test goes on unless
        // it checks for a fatal failure.
        ASSERT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Authenticated);
    }

    /// The slice `Slice` as published now.
    template <typename Slice> Slice published() const { return workspace->snapshot().state.get<Slice>(); }
    std::uint64_t generation() { return EnterpriseWorkspaceTestAccess::generation(*workspace); }

    /// A new store (and service) for the next row of a table; the old store goes first,
    /// so that its connections to the old service are closed.
    void startOver(bool reachable = true)
    {
        workspace.reset();
        service = std::make_unique<StandInService>();
        persistence = std::make_shared<RecordingPersistence>();
        refreshes = 0;
        // With reachable false the store points at a closed port.
        workspace = makeWorkspace(reachable ? service->baseURL() : unreachableBaseURL());
    }

    // Members are initialised in this order, with workspace last, because makeWorkspace reads
    // service, persistence and refreshes.
    std::unique_ptr<StandInService> service = std::make_unique<StandInService>();
    std::shared_ptr<RecordingPersistence> persistence = std::make_shared<RecordingPersistence>();
    std::atomic<int> refreshes{0};
    std::shared_ptr<EnterpriseWorkspace> workspace = makeWorkspace(service->baseURL());
};

/// The error a call threw, or none.
template <typename F> std::exception_ptr failureOf(F &&call)
{
    try {
        call();
    } catch (...) {
        // Any exception is captured; nullptr means the call returned normally.
        return std::current_exception();
    }
    return nullptr;
}

/// The case of an `EnterpriseAPIError`, or none for any other outcome.
inline std::optional<EnterpriseAPIError::Case> apiErrorCase(const std::exception_ptr &failure)
{
    // No failure and any error other than EnterpriseAPIError both give nullopt, so a cancellation
    // never equals any Case.
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const EnterpriseAPIError &error) {
        return error.kind();
    } catch (...) {
        return std::nullopt;
    }
}

template <typename E> bool isFailure(const std::exception_ptr &failure)
{
    // True only for an exception of type E or of a type derived from it.
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace testing
} // namespace brannoway
