#pragma once

#include "Brannoway/workspace/EnterpriseWorkspaceState.h"
#include "Brannoway/workspace/EnterpriseWorkspaceTask.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace brannoway {

class EnterpriseAPIClient;
class EnterpriseSessionPersisting;
class EnterpriseWorkspace;

/// The session an operation works in: its identifier and generation, noted together in one
/// section (`requireHeldSession`, `EnterpriseAuthenticatedCalls.h`).
struct EnterpriseHeldSession
{
    std::string sessionJTI;
    std::uint64_t generation = 0;
};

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
/// and the only road from the screens to the service. This class is the store's kernel; it
/// names no area. Each area (`Brannoway/<area>/`) keeps its state in a slice of the published
/// state and its operations in free functions over the kernel, such as
/// `session::signIn(workspace, ...)` or `dashboard::refresh(workspace, stop)`.
///
/// Threads. Every member may be called from any thread. Operations block until they are
/// done and take a stop token; a stop request ends the operation with `CancellationError`
/// (or the error its own contract names). The published state lives behind one mutex; every
/// stretch of an operation that must not be interleaved (a sign-out, the start of a session, a
/// check of the session followed by a publication) is one critical section (`withState`), and
/// the mutex is never held across a service call, a keychain call, a wait or a subscriber
/// callback. Screens read the state only through `snapshot()`.
///
/// Sessions. A session starts with a new session generation and ends with a local sign-out,
/// which raises the generation again. Work that waits for the service captures the session
/// identifier and the generation first, and publishes afterwards only while they still hold
/// (`publishIfCurrent`). Every operation that calls the service under the session fails with
/// `unauthenticated` without a call when no session is held, signs out when the service
/// answers `unauthenticated` and fails with it, and passes every other failure on unchanged;
/// the operations that depart from this say so. Each such call holds the session it was made
/// under (`EnterpriseAuthenticatedCalls.h`), and its `unauthenticated` signs out only that
/// session: a late answer of an ended session never ends the one that followed it.
///
/// What a session owns. Areas keep their running tasks in typed task slots and their private
/// per-session data in `Locked::sessionData`. A sign-out stops every slot and drops every
/// slice and all session data; a new session stops every slot but those held
/// `OutlivesNewSession`, drops all session data, and lets each slice say what it becomes
/// (`EnterpriseWorkspaceState`). No list of areas is kept anywhere. Tasks run on threads of
/// their own and hold the workspace weakly; `shutdown()` stops and joins them.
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

    /// The client, for calls that need no session (registration) and for the areas' calls.
    [[nodiscard]] const EnterpriseAPIClient &client() const { return *m_client; }
    /// A random upper-case UUID fixed for the life of this store.
    [[nodiscard]] const std::string &storeID() const { return m_storeID; }

    /// The published state now. Copies pointers only; allowed inside subscriber callbacks.
    [[nodiscard]] EnterpriseWorkspaceSnapshot snapshot() const;
    [[nodiscard]] EnterpriseWorkspaceSubscription subscribe(Subscriber subscriber);

    /// The local sign-out: stops every background task, clears the session and every
    /// published slice, and removes the stored session identifier. Sends nothing.
    void signOut();

    /// At exit: stops every background task and waits for their threads. Tasks started
    /// later run with a stop already requested.
    void shutdown();

    // The kernel's helpers, for the operations of the areas.

    /// Whether a task slot is stopped by a new session, or only by a sign-out.
    enum class TaskLifetime
    {
        EndsWithSession,
        OutlivesNewSession
    };

    /// One critical section: holds the mutex from construction to destruction. Published
    /// changes go through `edit` and `publish`, so that the section ends with exactly one
    /// notification when it changed anything. Tasks are stopped, and the actions given to
    /// `afterSection` run, after the mutex is released, so no stop callback runs under it.
    class Locked
    {
    public:
        explicit Locked(EnterpriseWorkspace &workspace);
        ~Locked();
        Locked(const Locked &) = delete;
        Locked &operator=(const Locked &) = delete;

        [[nodiscard]] const EnterpriseWorkspaceState &state() const { return m_workspace.m_state; }
        template <typename Slice> [[nodiscard]] const Slice &read() const { return state().get<Slice>(); }
        /// The slice of type `Slice`, to change in place; the first call of a section copies
        /// it, so that readers of earlier snapshots keep what they hold.
        template <typename Slice> Slice &edit()
        {
            if (void *edited = editedSlice(typeid(Slice)))
                return *static_cast<Slice *>(edited);
            auto fresh = std::make_shared<Slice>(read<Slice>());
            Slice &slice = *fresh;
            store(typeid(Slice), EnterpriseWorkspaceState::entryOf<Slice>(fresh), fresh.get());
            return slice;
        }
        /// Replaces the slice of type `Slice` with `value`.
        template <typename Slice> void publish(Slice value)
        {
            auto fresh = std::make_shared<Slice>(std::move(value));
            void *raw = fresh.get();
            store(typeid(Slice), EnterpriseWorkspaceState::entryOf<Slice>(std::move(fresh)), raw);
        }

        [[nodiscard]] std::uint64_t generation() const { return m_workspace.m_session.generation; }
        [[nodiscard]] const std::optional<std::string> &sessionJTI() const
        {
            return m_workspace.m_session.sessionJTI;
        }
        /// A session identifier is held and the generation is still `generation`.
        [[nodiscard]] bool holdsSession(std::uint64_t generation) const;
        /// The held identifier, or `unauthenticated`.
        [[nodiscard]] std::string requireSessionJTI() const;
        /// Starts a session with the identifier and returns its generation.
        std::uint64_t beginSession(std::string sessionJTI);
        /// Keeps the session and its generation under a new identifier (a rotation).
        void replaceSessionJTI(std::string sessionJTI);
        /// Every step of the local sign-out but the removal of the stored identifier.
        void signOut();

        /// The task held in `slot` (the first one, in a slot of many), or nullptr.
        [[nodiscard]] const EnterpriseTrackedTask *task(const EnterpriseTaskSlot &slot) const;
        /// Holds `task` in `slot`, beside the tasks of other ids the slot holds.
        void hold(const EnterpriseTaskSlot &slot, EnterpriseTrackedTask task,
                  TaskLifetime lifetime = TaskLifetime::EndsWithSession);
        /// Empties `slot` and stops its tasks once the section ends.
        void stopTask(const EnterpriseTaskSlot &slot);
        /// Takes the task `taskID` out of `slot` without stopping it, when the slot still holds it.
        void releaseTask(const EnterpriseTaskSlot &slot, const std::string &taskID);
        /// How many tasks `slot` holds.
        [[nodiscard]] std::size_t countTasks(const EnterpriseTaskSlot &slot) const;
        /// How many tasks all slots together hold.
        [[nodiscard]] std::size_t countAllTasks() const;

        /// The area's data of type `T` for the current session, made on first use. A sign-out
        /// or a new session destroys it once the section that ended the session is over.
        template <typename T> T &sessionData() { return data<T>(m_workspace.m_sessionData); }
        /// The area's data of type `T` for the life of the store, made on first use.
        template <typename T> T &storeData() { return data<T>(m_workspace.m_storeData); }

        /// Runs `action` once the section has ended and the mutex is released.
        void afterSection(std::function<void()> action);

    private:
        void *editedSlice(std::type_index type) const;
        void store(std::type_index type, EnterpriseWorkspaceState::Entry entry, void *raw);
        void stopTasks(bool includingThoseOutlivingANewSession);
        void endSessionData();

        template <typename T> T &data(std::map<std::type_index, std::shared_ptr<void>> &held)
        {
            std::shared_ptr<void> &slot = held[typeid(T)];
            if (!slot)
                slot = std::make_shared<T>();
            return *static_cast<T *>(slot.get());
        }

        EnterpriseWorkspace &m_workspace;
        std::unique_lock<std::mutex> m_lock;
        /// The slices map this section writes, and the slices it made, once it changed one.
        std::shared_ptr<EnterpriseWorkspaceState::Slices> m_slices;
        std::map<std::type_index, void *> m_edited;
        std::vector<std::stop_source> m_stops;
        std::vector<std::function<void()>> m_after;
        std::vector<std::shared_ptr<void>> m_endedData;
        bool m_changed = false;
    };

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

    /// The sign-out as one critical section, then the removal of the stored identifier.
    /// It happens only when `condition` (tested in the same section) holds; `then` runs in
    /// that section after the sign-out. Tells whether it signed out.
    bool signOutWhere(const std::function<bool(const Locked &)> &condition,
                      const std::function<void(Locked &)> &then = {});

    /// Signs out only while the session of `generation` is still the current one, so a late
    /// answer of an ended session never ends the session that followed it.
    bool signOutSession(std::uint64_t generation);

    /// Serialises keychain writes with the sections they belong to, so that the stored
    /// identifier always follows the order of sessions. Taken before the state mutex.
    [[nodiscard]] std::unique_lock<std::mutex> lockPersistence()
    {
        return std::unique_lock(m_persistenceMutex);
    }
    [[nodiscard]] EnterpriseSessionPersisting &persistence() const { return *m_persistence; }
    /// Starts a session with `sessionJTI` and stores it, as one step towards storage.
    void beginStoredSession(const std::string &sessionJTI);

    /// Runs `body` on a thread of its own, or at once with a stop requested after
    /// `shutdown()`.
    void spawnTask(const std::stop_source &stopSource, std::function<void()> body);

    /// Starts `operation` as a tracked task whose stop source is `task`'s, and waits for its
    /// outcome; the caller's stop request stops the task, and the caller receives what the
    /// task ends with.
    template <typename T>
    T runTracked(const EnterpriseTrackedTask &task, const std::function<T(std::stop_token)> &operation,
                 std::stop_token stop)
    {
        auto result = std::make_shared<EnterpriseTaskResult<T>>();
        spawnTask(task.stopSource, [result, operation, token = task.stopSource.get_token()] {
            result->complete([&] { return operation(token); });
        });
        // The caller waits for the task to end, so that it receives the task's own outcome;
        // its stop request only makes that end come sooner.
        const std::stop_callback stopsTask(stop,
                                           [source = task.stopSource]() mutable { source.request_stop(); });
        if constexpr (std::is_void_v<T>)
            result->wait({});
        else
            return result->wait({});
    }

    /// Loads a list single-flight in the task slot `slot`, under the session `held` that the
    /// caller noted and made `operation` for: a caller with the key of the running load waits
    /// for it, one with another key stops it and starts its own. A caller joins or starts a load
    /// only while `held` is still the current session, so every load runs under the session of
    /// each of its callers; one whose session has already ended fails with `CancellationError`
    /// and starts nothing. The load stops only once every caller waiting for it has been
    /// stopped, and a load so stopped is never joined again: the next caller starts a load of
    /// its own. A list that arrives after its session ended, or for a stopped caller, ends with
    /// `CancellationError`; an `unauthenticated` failure signs out `held`, while it lasts.
    /// The load may outlive its callers and the store: `operation` captures what it needs by
    /// value (a copy of the client and `held`'s identifier, never the store).
    template <typename T>
    std::vector<T>
    runSingleFlight(const EnterpriseTaskSlot &slot, const std::string &key, const EnterpriseHeldSession &held,
                    std::function<std::vector<T>(std::stop_token)> operation, std::stop_token stop = {})
    {
        using Load = SharedLoad<std::vector<T>>;
        const Joined joined =
            joinSharedLoad(slot, key, held.generation, [] { return std::make_shared<Load>(); });
        const auto load =
            std::static_pointer_cast<Load>(std::static_pointer_cast<SharedLoadBase>(joined.load.result));
        if (joined.started) {
            spawnTask(joined.load.stopSource,
                      [load, operation = std::move(operation), token = joined.load.stopSource.get_token()] {
                          load->result.complete([&] { return operation(token); });
                      });
        }
        std::optional<std::vector<T>> list;
        std::exception_ptr failure;
        // A stopped caller leaves the load once: from the stop callback as soon as the stop comes,
        // or here once the wait is over. The stop also wakes the wait, and the woken caller may
        // remove the callback before the stopping thread has come to run it; once the callback
        // is gone it has either run to its end or never will.
        std::atomic<bool> left{false};
        auto leave = [&left, load, source = joined.load.stopSource]() mutable {
            if (!left.exchange(true) && load->leave())
                source.request_stop();
        };
        {
            const std::stop_callback lastOneStops(stop, leave);
            try {
                list = load->result.wait(stop);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (stop.stop_requested())
            leave();
        // A caller that stops waiting leaves the slot to the callers still waiting for the load.
        const bool stillShared = !load->result.isFinished() && load->isJoined();
        settleSharedLoad(slot, stillShared ? std::string() : joined.load.id, held.generation,
                         list.has_value(), failure, stop);
        return std::move(*list);
    }

private:
    friend struct EnterpriseWorkspaceTestAccess;
    friend class EnterpriseWorkspaceSubscription;

    /// A running single-flight load: how many of its callers still wait without having been
    /// stopped, and its outcome. A slot's task holds it as its base. The last caller to stop
    /// closes the load before it stops it, and a closed load takes no caller, so a caller never
    /// joins a load that is being stopped: the two steps race on the count alone.
    struct SharedLoadBase
    {
        static constexpr int kClosed = -1;
        std::atomic<int> waiting{0};

        /// Counts one more caller, unless the load is closed.
        bool tryJoin()
        {
            int callers = waiting.load();
            do {
                if (callers == kClosed)
                    return false;
            } while (!waiting.compare_exchange_weak(callers, callers + 1));
            return true;
        }
        /// One caller stops waiting; true when it was the last one and closed the load, which
        /// the caller then stops.
        bool leave()
        {
            int none = 0;
            return --waiting == 0 && waiting.compare_exchange_strong(none, kClosed);
        }
        [[nodiscard]] bool isJoined() const { return waiting.load() > 0; }
    };
    template <typename T> struct SharedLoad : SharedLoadBase
    {
        EnterpriseTaskResult<T> result;
    };
    struct Joined
    {
        EnterpriseTrackedTask load;
        bool started = false;
    };

    struct HeldTask
    {
        EnterpriseTrackedTask task;
        TaskLifetime lifetime = TaskLifetime::EndsWithSession;
    };

    /// What the store keeps for itself, under the same mutex as the published state.
    struct Session
    {
        std::optional<std::string> sessionJTI;
        std::uint64_t generation = 0;
    };

    struct TaskThread
    {
        std::thread thread;
        std::stop_source stopSource;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    EnterpriseWorkspace(EnterpriseAPIClient client, std::shared_ptr<EnterpriseSessionPersisting> persistence);

    /// The section in which a caller of the session `generation` joins the load of `key` in
    /// `slot`, or starts it with `makeLoad`'s result; `CancellationError` once that session has
    /// ended. The caller is counted among the load's waiters.
    Joined joinSharedLoad(const EnterpriseTaskSlot &slot, const std::string &key, std::uint64_t generation,
                          const std::function<std::shared_ptr<SharedLoadBase>()> &makeLoad);
    /// The end of one caller's wait for a shared load: the session test of a list, the
    /// sign-out of an `unauthenticated` failure, and the release of the slot when it still
    /// holds the load (an empty `loadID` leaves the slot alone). Throws the failure, if any.
    void settleSharedLoad(const EnterpriseTaskSlot &slot, const std::string &loadID, std::uint64_t generation,
                          bool hasList, std::exception_ptr failure, std::stop_token stop);

    /// Called with the tasks mutex held; false when no thread could be made.
    bool startThread(const std::stop_source &stopSource, const std::function<void()> &body);

    void unsubscribe(std::uint64_t id);
    void deliverNotifications();
    static void assertOutsideSubscriber();

    const std::unique_ptr<const EnterpriseAPIClient> m_client;
    const std::shared_ptr<EnterpriseSessionPersisting> m_persistence;
    const std::string m_storeID;

    mutable std::mutex m_mutex;
    EnterpriseWorkspaceState m_state;
    Session m_session;
    std::multimap<EnterpriseTaskSlot, HeldTask> m_taskSlots;
    std::map<std::type_index, std::shared_ptr<void>> m_sessionData;
    std::map<std::type_index, std::shared_ptr<void>> m_storeData;
    std::uint64_t m_version = 0;
    std::deque<std::uint64_t> m_pendingVersions;

    std::mutex m_persistenceMutex;

    std::mutex m_deliveryMutex;
    std::map<std::uint64_t, Subscriber> m_subscribers;
    std::uint64_t m_nextSubscriberID = 1;

    std::mutex m_tasksMutex;
    std::vector<TaskThread> m_taskThreads;
    bool m_isShutDown = false;
};

} // namespace brannoway
