#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/client/EnterpriseSessionPersisting.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/workspace/EnterpriseWorkspaceState.h"
#include "Brannoway/workspace/EnterpriseWorkspaceTask.h"

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace brannoway {

class EnterpriseWorkspace;

/// A subscription to the workspace's changes; destroying or resetting it ends the
/// subscription. Once `reset()` returns, its callback is not running and never runs again.
class EnterpriseWorkspaceSubscription
{
public:
    EnterpriseWorkspaceSubscription() = default;
    EnterpriseWorkspaceSubscription(EnterpriseWorkspaceSubscription &&other) noexcept;
    EnterpriseWorkspaceSubscription &operator=(EnterpriseWorkspaceSubscription &&other) noexcept;
    EnterpriseWorkspaceSubscription(const EnterpriseWorkspaceSubscription &) = delete;
    EnterpriseWorkspaceSubscription &operator=(const EnterpriseWorkspaceSubscription &) = delete;
    ~EnterpriseWorkspaceSubscription();

    void reset();

private:
    friend class EnterpriseWorkspace;
    EnterpriseWorkspaceSubscription(std::weak_ptr<EnterpriseWorkspace> workspace, std::uint64_t id)
        : m_workspace(std::move(workspace))
        , m_id(id)
    {
    }

    std::weak_ptr<EnterpriseWorkspace> m_workspace;
    std::uint64_t m_id = 0;
};

/// The one store of the application: the signed-in session and everything the screens show,
/// and the only road from the screens to the service.
///
/// Threads. Every member may be called from any thread. Operations block until they are
/// done and take a stop token; a stop request ends the operation with `CancellationError`
/// (or the error its own contract names). The published state lives in one struct behind
/// one mutex; every stretch of an operation that must not be interleaved (a sign-out, the
/// start of a session, a check of the session followed by a publication) is one critical
/// section, and the mutex is never held across a service call, a keychain call, a wait or a
/// subscriber callback. Screens read the state only through `snapshot()`.
///
/// Sessions. A session starts with a new session generation and ends with a local sign-out,
/// which raises the generation again. Work that waits for the service captures the session
/// identifier and the generation first, and publishes afterwards only while they still hold.
/// Every operation that calls the service under the session fails with `unauthenticated`
/// without a call when no session is held, signs out when the service answers
/// `unauthenticated` and fails with it, and passes every other failure on unchanged; the
/// operations that depart from this say so.
///
/// Background tasks (the rotation of the privileged session, and later the dashboard
/// reload, transfers and shared loads) run on threads of their own, hold the workspace
/// weakly, and are stopped by a sign-out; `shutdown()` stops and joins them.
class EnterpriseWorkspace final : public std::enable_shared_from_this<EnterpriseWorkspace>
{
public:
    /// Told the state version after every change, in order, on the thread that made the
    /// change (or on one still delivering an earlier change). A callback must return quickly and must not
    /// throw. Inside a callback the only store call allowed is `snapshot()`; any other would deadlock and is
    /// caught by an assertion in debug builds.
    using Subscriber = std::function<void(std::uint64_t version)>;

    /// The application builds one store at start and keeps it to the end. No I/O, no task.
    static std::shared_ptr<EnterpriseWorkspace>
    create(EnterpriseAPIClient client, std::shared_ptr<EnterpriseSessionPersisting> persistence);

    EnterpriseWorkspace(const EnterpriseWorkspace &) = delete;
    EnterpriseWorkspace &operator=(const EnterpriseWorkspace &) = delete;
    /// Releases what the store holds and stops nothing: running tasks hold the store weakly
    /// and end on their own.
    ~EnterpriseWorkspace();

    /// The client, for calls that need no session (registration).
    [[nodiscard]] const EnterpriseAPIClient &client() const { return m_client; }

    [[nodiscard]] EnterpriseWorkspaceSnapshot snapshot() const;
    [[nodiscard]] EnterpriseWorkspaceSubscription subscribe(Subscriber subscriber);

    /// The key under which a due-diligence source check is made: present only for the
    /// signed-in company owner outside a reload, and different after every new session,
    /// sign-out, profile, start of a reload and completed reload.
    [[nodiscard]] std::optional<std::string> dueDiligenceSourceCheckContextID() const;

    /// The local sign-out: stops every background task, clears the session and every
    /// published field, and removes the stored session identifier. Sends nothing.
    void signOut();

    /// Reloads the dashboard (health, profile, figures, first pages of the lists, contracts,
    /// AI usage and settings); never fails: load failures end up in `lastError`. One reload
    /// runs at a time; a caller that comes while it runs waits for it. A caller's stop request
    /// ends only its own wait; a sign-out or a new session stops the reload itself.
    void refresh(std::stop_token stop = {});

    /// Forgets a downloaded file its screen is done with and deletes its folder, whether
    /// the store still kept it or not. Never fails.
    void releaseDownloadedFile(const EnterpriseDownloadedFile &file);

    // Sign-in, MFA and restore of a kept session.

    /// Restores the session kept in storage; never fails. A failure other than
    /// `unauthenticated` leaves the store anonymous with its text in `lastError` and keeps
    /// the stored identifier.
    void restoreSession(std::stop_token stop = {});
    /// The password step; it first signs out whatever session is held. Any failure signs
    /// out and is passed on.
    void signIn(const std::string &companyName, const std::string &username, const std::string &password,
                std::stop_token stop = {});
    void startMFAEnrollment(std::stop_token stop = {});
    void confirmMFAEnrollment(const std::string &code, std::stop_token stop = {});
    /// Fails with `invalidResponse` unless recovery codes are being shown.
    void acknowledgeRecoveryCodes(std::stop_token stop = {});
    void verifyMFA(const std::string &code, std::stop_token stop = {});
    /// Registers a new enterprise; needs no session and changes nothing in the store.
    void registerEnterprise(const EnterpriseRegistration &registration, std::stop_token stop = {});

    // The legal IDE.

    /// Asks the shell to open the legal IDE on one entity of the service: publishes a new
    /// `legalIDEIntent` (a fresh identifier each time) when the kind, trimmed and lower-cased,
    /// is one the IDE knows and the trimmed identifier has 1 to 256 characters, none of them
    /// white space or a control character. Anything else is ignored without a word. Never
    /// waits on the service.
    void openLegalIDE(const std::string &contextKind, const std::string &entityID);

    // Logout, privileged rotation and managed sessions.

    /// Ends the session on the service and then locally. A failure other than
    /// `unauthenticated` keeps the local session, sets the revocation state to
    /// `OutcomeUnknown` and fails with `revocationOutcomeUnknown`; when the session changed
    /// meanwhile it fails with `CancellationError` and changes nothing.
    void logout(std::stop_token stop = {});
    void logoutAll(std::stop_token stop = {});
    /// Exchanges the session identifier for a new one and reloads the profile. One rotation
    /// runs at a time; a caller that comes while it runs waits for it and ends as it ends.
    /// A caller's stop request ends only its own wait; the exchange goes on, so that a new
    /// identifier the service has issued is not lost (only a sign-out or `shutdown()` stops it).
    void rotatePrivilegedSession(std::stop_token stop = {});
    void loadManagedSessions(std::stop_token stop = {});
    /// Revoking the caller's own session signs out; revoking another reloads the list.
    void revokeManagedSession(const std::string &id, std::stop_token stop = {});
    /// Whether the device is this one is decided from the loaded list before the call.
    void revokeManagedDevice(const std::string &representativeSessionID, std::stop_token stop = {});

    /// At exit: stops every background task and waits for their threads. Tasks started
    /// later run with a stop already requested.
    void shutdown();

private:
    friend struct EnterpriseWorkspaceTestAccess;
    friend class EnterpriseWorkspaceSubscription;

    /// The eight lists of the global legal centre that load single-flight, each in a slot
    /// of its own.
    enum class GlobalLegalSlot
    {
        Projects,
        Preflight,
        Entities,
        Licenses,
        Contracts,
        Assignments,
        Transactions,
        Screenings
    };

    /// A running single-flight load: its outcome and how many of its callers still wait
    /// without having been stopped.
    template <typename T> struct SharedLoad
    {
        EnterpriseTaskResult<T> result;
        std::atomic<int> waiting{0};
    };

    /// What the store keeps for itself, under the same mutex as the published state.
    struct Session
    {
        std::string sourceCheckScopeID;
        std::string sourceCheckRevision;
        std::optional<std::string> sessionJTI;
        std::uint64_t generation = 0;
        std::optional<EnterpriseTrackedTask> refreshTask;
        std::optional<EnterpriseTrackedTask> sessionRotationTask;
        std::optional<EnterpriseTrackedTask> legalIDECapabilitiesTask;
        std::map<std::string, EnterpriseTrackedTask> activeUploadTasks;
        std::map<std::string, EnterpriseTrackedTask> activeDownloadTasks;
        /// Downloaded files kept for their screens, oldest first.
        std::vector<EnterpriseDownloadedFile> activeDownloadedFiles;
        /// Projects, preflight assessments, entities, licences, cross-border contracts,
        /// professional assignments, trade transactions and screenings, in this order.
        std::array<std::optional<EnterpriseTrackedTask>, 8> globalLegalTasks;
    };

    /// One critical section: holds the mutex from construction to destruction. Published
    /// changes go through `edit()` (or the setters that keep the source-check revision),
    /// so that the section ends with exactly one notification when it changed anything.
    /// Tasks are stopped after the mutex is released, so no stop callback runs under it.
    class Locked
    {
    public:
        explicit Locked(EnterpriseWorkspace &workspace);
        ~Locked();
        Locked(const Locked &) = delete;
        Locked &operator=(const Locked &) = delete;

        [[nodiscard]] const EnterpriseWorkspaceState &state() const { return m_workspace.m_state; }
        EnterpriseWorkspaceState &edit()
        {
            m_changed = true;
            return m_workspace.m_state;
        }
        [[nodiscard]] Session &session() { return m_workspace.m_session; }
        [[nodiscard]] const Session &session() const { return m_workspace.m_session; }

        /// A session identifier is held and the generation is still `generation`.
        [[nodiscard]] bool holdsSession(std::uint64_t generation) const;
        /// The held identifier, or `unauthenticated`.
        [[nodiscard]] std::string requireSessionJTI() const;

        void setProfile(std::optional<EnterpriseProfile> profile);
        void setRefreshing(bool refreshing);
        /// Empties the slot and stops its task once the section ends.
        void stop(std::optional<EnterpriseTrackedTask> &slot);
        /// Deletes the file's folder once the section ends.
        void discard(EnterpriseDownloadedFile file);
        /// Keeps a downloaded file and lets go of the oldest others beyond the limit.
        void keepDownloadedFile(EnterpriseDownloadedFile file);

        /// Starts a session with the identifier and returns its generation.
        std::uint64_t beginSession(std::string sessionJTI);
        /// Every step of the local sign-out but the removal of the stored identifier.
        void signOut();
        void cancelDownloadsAndGlobalLegalLoads();
        /// Stops the reload, the capability load, the transfers and the shared loads.
        void stopSessionTasks();

    private:
        EnterpriseWorkspace &m_workspace;
        std::unique_lock<std::mutex> m_lock;
        std::vector<std::stop_source> m_stops;
        std::vector<EnterpriseDownloadedFile> m_discarded;
        bool m_changed = false;
    };

    struct TaskThread
    {
        std::thread thread;
        std::stop_source stopSource;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    struct RestoredSession
    {
        std::string sessionJTI;
        std::uint64_t generation = 0;
    };

    struct RotationStart
    {
        std::shared_ptr<EnterpriseTaskResult<void>> result;
        std::optional<EnterpriseTrackedTask> launched;
        std::string oldSessionJTI;
        std::uint64_t generation = 0;
    };

    EnterpriseWorkspace(EnterpriseAPIClient client, std::shared_ptr<EnterpriseSessionPersisting> persistence);

    /// Runs `section` as one critical section and returns what it returns.
    template <typename F> auto withState(F &&section) -> std::invoke_result_t<F, Locked &>
    {
        assertOutsideSubscriber();
        Locked locked(*this);
        return std::forward<F>(section)(locked);
    }

    /// Runs `publish` in one critical section only while the session of `generation` is
    /// still the current one; tells whether it ran.
    template <typename F> bool publishIfCurrent(std::uint64_t generation, F &&publish)
    {
        return withState([&](Locked &locked) {
            if (!locked.holdsSession(generation))
                return false;
            std::forward<F>(publish)(locked);
            return true;
        });
    }

    /// Runs a call under the session; an `unauthenticated` failure signs out first.
    template <typename F> auto signingOutOnUnauthenticated(F &&call) -> std::invoke_result_t<F>
    {
        try {
            return std::forward<F>(call)();
        } catch (const EnterpriseAPIError &error) {
            if (error.kind() != EnterpriseAPIError::Case::Unauthenticated)
                throw;
        }
        signOut();
        throw EnterpriseAPIError::unauthenticated();
    }

    /// A GET under the held session, decoded as `T`. It publishes nothing and makes no
    /// generation test: an answer of an ended session still reaches the caller.
    template <typename T>
    T authenticatedGet(std::string path, std::vector<URLQueryItem> query, std::stop_token stop = {})
    {
        std::string sessionJTI = requireSessionJTI();
        return signingOutOnUnauthenticated([&] {
            return m_client.send<T>(std::move(path), EnterpriseHTTPMethod::Get, std::move(query),
                                    std::move(sessionJTI), stop);
        });
    }

    /// A call with a JSON body under the held session, with no extra header (so never an
    /// idempotency key), decoded as `T`. Same rules as `authenticatedGet`.
    template <typename T>
    T authenticatedSend(std::string path, EnterpriseHTTPMethod method, std::vector<URLQueryItem> query,
                        const nlohmann::json &json, std::stop_token stop = {})
    {
        std::string sessionJTI = requireSessionJTI();
        return signingOutOnUnauthenticated([&] {
            return m_client.sendJSON<T>(std::move(path), method, std::move(query), json,
                                        std::move(sessionJTI), {}, stop);
        });
    }

    /// Runs a transfer as a tracked task kept in `activeUploadTasks`; an `unauthenticated`
    /// failure signs out. A stop request stops the transfer, and the caller receives what it
    /// ends with.
    void runTrackedUpload(const std::function<void(std::stop_token)> &operation, std::stop_token stop = {});
    /// The same for a download, at most four at a time. The file is kept until its screen
    /// releases it, the limit of kept files pushes it out, or the session ends; a file that
    /// arrives after its session ended is deleted and the caller gets `unauthenticated`.
    EnterpriseDownloadedFile
    runTrackedDownload(const std::function<EnterpriseDownloadedFile(std::stop_token)> &operation,
                       std::stop_token stop = {});
    /// Starts `operation` as a tracked task whose stop source is `task`'s, and waits for its
    /// outcome; the caller's stop request stops the task.
    template <typename T>
    T runTracked(const EnterpriseTrackedTask &task, const std::function<T(std::stop_token)> &operation,
                 std::stop_token stop);

    /// Loads a list single-flight in `slot`: a caller with the key of the running load waits
    /// for it, one with another key stops it and starts its own. The load stops only once
    /// every caller waiting for it has been stopped. A list that arrives after its session
    /// ended, or for a stopped caller, ends with `CancellationError`; an `unauthenticated`
    /// failure signs out for each caller.
    template <typename T>
    std::vector<T> runGlobalLegalSingleFlight(GlobalLegalSlot slot, const std::string &key,
                                              std::function<std::vector<T>(std::stop_token)> operation,
                                              std::stop_token stop = {})
    {
        using Load = SharedLoad<std::vector<T>>;
        struct Joined
        {
            EnterpriseTrackedTask load;
            bool started = false;
            std::uint64_t generation = 0;
        };
        const Joined joined = withState([&](Locked &locked) {
            std::optional<EnterpriseTrackedTask> &held = globalLegalSlot(locked, slot);
            const std::uint64_t generation = locked.session().generation;
            const bool started = !held || held->key != key;
            if (started) {
                locked.stop(held);
                held = EnterpriseTrackedTask{randomUUID(), key, std::stop_source(), std::make_shared<Load>()};
            }
            std::static_pointer_cast<Load>(held->result)->waiting += 1;
            return Joined{*held, started, generation};
        });
        const auto load = std::static_pointer_cast<Load>(joined.load.result);
        if (joined.started) {
            spawnTask(joined.load.stopSource,
                      [load, operation = std::move(operation), token = joined.load.stopSource.get_token()] {
                          load->result.complete([&] { return operation(token); });
                      });
        }
        std::optional<std::vector<T>> list;
        std::exception_ptr failure;
        {
            const std::stop_callback lastOneStops(stop, [load, source = joined.load.stopSource]() mutable {
                if (--load->waiting == 0)
                    source.request_stop();
            });
            try {
                list = load->result.wait(stop);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        // A caller that stops waiting leaves the slot to the callers still waiting for the load.
        const bool stillShared = !load->result.isFinished() && load->waiting > 0;
        settleSharedLoad(slot, stillShared ? std::string() : joined.load.id, joined.generation,
                         list.has_value(), failure, stop);
        return std::move(*list);
    }
    static std::optional<EnterpriseTrackedTask> &globalLegalSlot(Locked &locked, GlobalLegalSlot slot);
    /// The end of one caller's wait for a shared load: the session test of a list, the
    /// sign-out of an `unauthenticated` failure, and the release of the slot when it still
    /// holds the load (an empty `loadID` leaves the slot alone). Throws the failure, if any.
    void settleSharedLoad(GlobalLegalSlot slot, const std::string &loadID, std::uint64_t generation,
                          bool hasList, std::exception_ptr failure, std::stop_token stop);

    /// The reload `refresh()` runs, with the session it captured.
    void performRefresh(const std::string &sessionJTI, std::uint64_t generation, std::stop_token stop);
    /// Batches two and three and the last publication of the reload.
    void performRefreshTail(const std::string &sessionJTI, std::uint64_t generation, std::stop_token stop,
                            std::vector<std::string> &failures);
    /// Starts the reload's thread; it releases the slot when it ends.
    void launchRefresh(EnterpriseTrackedTask task, std::string sessionJTI, std::uint64_t generation);

    std::string requireSessionJTI();
    /// The sign-out as one critical section, then the removal of the stored identifier.
    /// It happens only when `condition` (tested in the same section) holds; `then` runs in
    /// that section after the sign-out. Tells whether it signed out.
    bool signOutWhere(const std::function<bool(const Locked &)> &condition,
                      const std::function<void(Locked &)> &then = {});
    /// Serialises keychain writes with the sections they belong to, so that the stored
    /// identifier always follows the order of sessions. Taken before the state mutex.
    [[nodiscard]] std::unique_lock<std::mutex> lockPersistence()
    {
        return std::unique_lock(m_persistenceMutex);
    }
    /// Starts a session with `sessionJTI` and stores it, as one step towards storage.
    void beginStoredSession(const std::string &sessionJTI);

    /// Reads the stored identifier and starts its session, or goes anonymous without one.
    std::optional<RestoredSession> beginRestoredSession();
    void completeAuthentication(std::stop_token stop);
    void endSessionOnService(bool allSessions, std::stop_token stop);
    RotationStart startOrJoinRotation();
    void runRotation(const std::string &oldSessionJTI, std::uint64_t generation, std::stop_token stop);
    void launchRotation(EnterpriseTrackedTask task, std::string oldSessionJTI, std::uint64_t generation);

    /// Runs `body` on a thread of its own, or at once with a stop requested after
    /// `shutdown()`.
    void spawnTask(const std::stop_source &stopSource, std::function<void()> body);
    /// Called with the tasks mutex held; false when no thread could be made.
    bool startThread(const std::stop_source &stopSource, const std::function<void()> &body);

    /// The source-check context key of this state; called under the mutex.
    static std::optional<std::string> contextID(const EnterpriseWorkspaceState &state,
                                                const Session &session);

    void unsubscribe(std::uint64_t id);
    void deliverNotifications();
    static void assertOutsideSubscriber();

    const EnterpriseAPIClient m_client;
    const std::shared_ptr<EnterpriseSessionPersisting> m_persistence;

    mutable std::mutex m_mutex;
    EnterpriseWorkspaceState m_state;
    Session m_session;
    std::uint64_t m_version = 0;
    std::deque<std::uint64_t> m_pendingVersions;
    /// Replaces the reload's body; tests that look only at the single flight install it.
    std::function<void(std::stop_token)> m_refreshHandler;

    std::mutex m_persistenceMutex;

    std::mutex m_deliveryMutex;
    std::map<std::uint64_t, Subscriber> m_subscribers;
    std::uint64_t m_nextSubscriberID = 1;

    std::mutex m_tasksMutex;
    std::vector<TaskThread> m_taskThreads;
    bool m_isShutDown = false;
};

} // namespace brannoway
