/*
 * Implements the store's kernel: subscription handles, critical sections that publish
 * copy-on-write slices, session start and sign-out, single-flight list loads, ordered delivery of
 * notifications, and task threads. Every state change runs in a Locked section holding m_mutex.
 * When a changed section is destroyed it queues a new version, releases the mutex, requests the
 * queued stops, runs the after-section actions, drops ended session data and then delivers. The
 * persistence mutex is taken before the state mutex. Delivery takes the state mutex only briefly
 * to pop versions, and task threads are tracked under their own mutex.
 */
#include "EnterpriseWorkspace.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseSessionPersisting.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/support/Digest.h"

#include <algorithm>
#include <cassert>

namespace brannoway {

namespace {

/// Set while this thread runs subscriber callbacks.
thread_local bool t_insideSubscriber = false;

} // namespace

// Subscriptions

EnterpriseWorkspaceSubscription::EnterpriseWorkspaceSubscription(
    EnterpriseWorkspaceSubscription &&other) noexcept
    : m_workspace(std::move(other.m_workspace))
    , m_id(std::exchange(other.m_id, 0))
{
}

EnterpriseWorkspaceSubscription &
EnterpriseWorkspaceSubscription::operator=(EnterpriseWorkspaceSubscription &&other) noexcept
{
    if (this != &other) {
        // Ends this handle's own subscription first; overwriting m_id without it would leave that
        // callback registered with nothing left to remove it.
        reset();
        m_workspace = std::move(other.m_workspace);
        // The source is left with id 0, so its destructor unsubscribes nothing.
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

EnterpriseWorkspaceSubscription::~EnterpriseWorkspaceSubscription()
{
    reset();
}

void EnterpriseWorkspaceSubscription::reset()
{
    // Id 0 marks an empty or moved-from handle, since subscriber ids start at 1; a store already
    // destroyed needs no unsubscribing.
    if (const std::shared_ptr<EnterpriseWorkspace> workspace = m_workspace.lock(); workspace && m_id != 0)
        workspace->unsubscribe(m_id);
    m_workspace.reset();
    m_id = 0;
}

// Store

std::shared_ptr<EnterpriseWorkspace>
EnterpriseWorkspace::create(EnterpriseAPIClient client,
                            std::shared_ptr<EnterpriseSessionPersisting> persistence)
{
    // Plain new, because the constructor is private; a shared_ptr owner is required for
    // weak_from_this in subscribe.
    return std::shared_ptr<EnterpriseWorkspace>(
        new EnterpriseWorkspace(std::move(client), std::move(persistence)));
}

EnterpriseWorkspace::EnterpriseWorkspace(EnterpriseAPIClient client,
                                         std::shared_ptr<EnterpriseSessionPersisting> persistence)
    : m_client(std::make_unique<const EnterpriseAPIClient>(std::move(client)))
    , m_persistence(std::move(persistence))
    , m_storeID(randomUpperCaseUUID())
{
}

EnterpriseWorkspace::~EnterpriseWorkspace()
{
    // The last owner may be a task's own thread; threads still running are let go, and
    // find the store gone when they next look for it.
    for (TaskThread &task : m_taskThreads) {
        // A thread is joined only when it has finished and is not the current one, since joining
        // itself would throw; the destructor never waits for a running task.
        if (task.finished->load() && task.thread.get_id() != std::this_thread::get_id())
            task.thread.join();
        else
            task.thread.detach();
    }
}

EnterpriseWorkspaceSnapshot EnterpriseWorkspace::snapshot() const
{
    // Allowed inside subscriber callbacks: it takes the state mutex only, which is never
    // held while callbacks run.
    const std::lock_guard lock(m_mutex);
    // The snapshot shares the slices map by pointer; later sections copy the map before writing
    // (see store), so this snapshot keeps this version's state.
    return {m_version, m_state, m_session.generation, m_session.sessionJTI.has_value()};
}

// Critical sections

EnterpriseWorkspace::Locked::Locked(EnterpriseWorkspace &workspace)
    : m_workspace(workspace)
    , m_lock(workspace.m_mutex)
{
}

EnterpriseWorkspace::Locked::~Locked()
{
    // The version is taken under the mutex, so versions queue in the order sections end: two
    // sections ending in turn queue, say, 5 and then 6.
    if (m_changed)
        m_workspace.m_pendingVersions.push_back(++m_workspace.m_version);
    // Unlocking first lets stop callbacks and after-section actions open sections of their own
    // without deadlocking on this mutex.
    m_lock.unlock();
    for (std::stop_source &stop : m_stops)
        stop.request_stop();
    for (const std::function<void()> &action : m_after)
        action();
    // Session data ended in this section is destroyed here, with the mutex already released.
    m_endedData.clear();
    // Delivery may also hand out versions queued by other sections that ended meanwhile.
    if (m_changed)
        m_workspace.deliverNotifications();
}

void *EnterpriseWorkspace::Locked::editedSlice(std::type_index type) const
{
    // Returns the copy this section already made, so repeated edit calls of one type change one
    // copy.
    const auto edited = m_edited.find(type);
    return edited == m_edited.end() ? nullptr : edited->second;
}

void EnterpriseWorkspace::Locked::store(std::type_index type, EnterpriseWorkspaceState::Entry entry,
                                        void *raw)
{
    // Any store counts as a change, even one that writes an equal value, so it always yields a
    // notification.
    m_changed = true;
    // The first change of a section copies the map of slices (pointers only); snapshots
    // taken before keep the map they hold.
    if (!m_slices) {
        // Only the first store of a section copies the map; a null published map (no slices yet,
        // or after a sign-out) starts from an empty one.
        const auto &published = m_workspace.m_state.m_slices;
        m_slices = published ? std::make_shared<EnterpriseWorkspaceState::Slices>(*published)
                             : std::make_shared<EnterpriseWorkspaceState::Slices>();
        // Published at once, so read() later in the same section sees this change.
        m_workspace.m_state.m_slices = m_slices;
    }
    (*m_slices)[type] = std::move(entry);
    // Later edit calls of this type return this object instead of copying again, including after
    // publish.
    m_edited[type] = raw;
}

bool EnterpriseWorkspace::Locked::holdsSession(std::uint64_t generation) const
{
    // The identifier test keeps a generation captured while signed out, such as the initial 0,
    // from counting as a held session.
    return sessionJTI().has_value() && this->generation() == generation;
}

std::string EnterpriseWorkspace::Locked::requireSessionJTI() const
{
    if (!sessionJTI())
        throw EnterpriseAPIError::unauthenticated();
    return *sessionJTI();
}

const EnterpriseTrackedTask *EnterpriseWorkspace::Locked::task(const EnterpriseTaskSlot &slot) const
{
    const auto held = m_workspace.m_taskSlots.find(slot);
    // A pointer into the multimap node; it stays valid until that entry is erased by stopTask,
    // releaseTask or the end of a session.
    return held == m_workspace.m_taskSlots.end() ? nullptr : &held->second.task;
}

void EnterpriseWorkspace::Locked::hold(const EnterpriseTaskSlot &slot, EnterpriseTrackedTask task,
                                       TaskLifetime lifetime)
{
    // Emplacing into a multimap never replaces, so a caller wanting one task per slot calls
    // stopTask first, as joinSharedLoad does.
    m_workspace.m_taskSlots.emplace(slot, HeldTask{std::move(task), lifetime});
}

void EnterpriseWorkspace::Locked::stopTask(const EnterpriseTaskSlot &slot)
{
    const auto [first, last] = m_workspace.m_taskSlots.equal_range(slot);
    // Stops are only queued; ~Locked requests them once the mutex is released.
    for (auto held = first; held != last; ++held)
        m_stops.push_back(held->second.task.stopSource);
    m_workspace.m_taskSlots.erase(first, last);
}

void EnterpriseWorkspace::Locked::releaseTask(const EnterpriseTaskSlot &slot, const std::string &taskID)
{
    const auto [first, last] = m_workspace.m_taskSlots.equal_range(slot);
    // Matching by id keeps a caller whose load was already replaced from removing the newer task.
    const auto held =
        std::find_if(first, last, [&](const auto &entry) { return entry.second.task.id == taskID; });
    if (held != last)
        m_workspace.m_taskSlots.erase(held);
}

std::size_t EnterpriseWorkspace::Locked::countTasks(const EnterpriseTaskSlot &slot) const
{
    return m_workspace.m_taskSlots.count(slot);
}

std::size_t EnterpriseWorkspace::Locked::countAllTasks() const
{
    return m_workspace.m_taskSlots.size();
}

void EnterpriseWorkspace::Locked::afterSection(std::function<void()> action)
{
    // Actions run in the order given, after the queued stops.
    m_after.push_back(std::move(action));
}

void EnterpriseWorkspace::Locked::stopTasks(bool includingThoseOutlivingANewSession)
{
    std::erase_if(m_workspace.m_taskSlots, [&](const auto &entry) {
        const HeldTask &held = entry.second;
        // With the flag false, tasks held OutlivesNewSession stay in their slots and keep running.
        if (!includingThoseOutlivingANewSession && held.lifetime == TaskLifetime::OutlivesNewSession)
            return false;
        m_stops.push_back(held.task.stopSource);
        return true;
    });
}

void EnterpriseWorkspace::Locked::endSessionData()
{
    // Moved aside rather than destroyed under the mutex; ~Locked clears them once unlocked.
    for (auto &[type, data] : m_workspace.m_sessionData)
        m_endedData.push_back(std::move(data));
    m_workspace.m_sessionData.clear();
}

std::uint64_t EnterpriseWorkspace::Locked::beginSession(std::string sessionJTI)
{
    // A task that outlives a new session (a rotation) is left alone: its own session test
    // drops its answer.
    stopTasks(false);
    // All session data goes, unlike tasks, so no area's data outlives the session it was made for.
    endSessionData();
    // Counts as a change even with no slices, so subscribers learn of the new generation.
    m_changed = true;
    if (m_workspace.m_state.m_slices) {
        // A fresh copy of the map; each slice with an afterNewSession transform is rewritten, the
        // others carry over, and earlier snapshots keep the old map.
        EnterpriseWorkspaceState::Slices rewritten = *m_workspace.m_state.m_slices;
        for (auto &[type, entry] : rewritten) {
            if (entry.afterNewSession)
                entry.value = entry.afterNewSession(entry.value);
        }
        m_slices = std::make_shared<EnterpriseWorkspaceState::Slices>(std::move(rewritten));
        m_workspace.m_state.m_slices = m_slices;
        // Copies made earlier in this section live only in the old map, so they are forgotten and
        // a later edit copies the rewritten slice.
        m_edited.clear();
    }
    Session &own = m_workspace.m_session;
    // From here every holdsSession or publishIfCurrent test captured under the old generation
    // fails.
    own.generation += 1;
    own.sessionJTI = std::move(sessionJTI);
    return own.generation;
}

void EnterpriseWorkspace::Locked::replaceSessionJTI(std::string sessionJTI)
{
    // The generation stays, so work of this session keeps publishing and its tasks keep running.
    m_workspace.m_session.sessionJTI = std::move(sessionJTI);
}

void EnterpriseWorkspace::Locked::signOut()
{
    Session &own = m_workspace.m_session;
    // Raising the generation makes late answers of the ended session find it no longer current.
    own.generation += 1;
    own.sessionJTI.reset();
    stopTasks(true);
    endSessionData();
    m_changed = true;
    // The published map becomes null and this section's own copies are forgotten, so no slice
    // value survives the sign-out.
    m_slices.reset();
    m_edited.clear();
    m_workspace.m_state.m_slices.reset();
    m_workspace.m_state.m_signedOut = true;
}

// Session lifecycle

void EnterpriseWorkspace::signOut()
{
    // An empty condition signs out unconditionally.
    signOutWhere({});
}

bool EnterpriseWorkspace::signOutWhere(const std::function<bool(const Locked &)> &condition,
                                       const std::function<void(Locked &)> &then)
{
    assertOutsideSubscriber();
    // Held until the stored identifier is cleared, so a concurrent beginStoredSession cannot save
    // its identifier between this sign-out and the clearing.
    const std::unique_lock persistence = lockPersistence();
    const bool signedOut = withState([&](Locked &locked) {
        if (condition && !condition(locked))
            return false;
        locked.signOut();
        if (then)
            then(locked);
        return true;
    });
    // Cleared only when the section signed out, and after the state mutex is released.
    if (signedOut)
        m_persistence->clearSessionJTI();
    return signedOut;
}

bool EnterpriseWorkspace::signOutSession(std::uint64_t generation)
{
    // The generation is tested inside the section, in the same step as the sign-out.
    return signOutWhere([&](const Locked &locked) { return locked.holdsSession(generation); });
}

void EnterpriseWorkspace::beginStoredSession(const std::string &sessionJTI)
{
    const std::unique_lock persistence = lockPersistence();
    // The persistence lock keeps the saved identifier in the same order as the sessions begun.
    withState([&](Locked &locked) { locked.beginSession(sessionJTI); });
    m_persistence->saveSessionJTI(sessionJTI);
}

// Single-flight loads

EnterpriseWorkspace::Joined
EnterpriseWorkspace::joinSharedLoad(const EnterpriseTaskSlot &slot, const std::string &key,
                                    std::uint64_t generation,
                                    const std::function<std::shared_ptr<SharedLoadBase>()> &makeLoad)
{
    return withState([&](Locked &locked) {
        // The caller's load is made for its own session: once that has ended it would run
        // under the next one. While it lasts, every load in the slot belongs to it too, since
        // the end of a session empties the slots.
        if (!locked.holdsSession(generation))
            throw CancellationError();
        const EnterpriseTrackedTask *held = locked.task(slot);
        // A load of another key, or one whose last caller has just closed it to stop it, is
        // replaced: joining the latter would hand this caller a stop it never asked for.
        const bool joins = held != nullptr && held->key == key &&
                           std::static_pointer_cast<SharedLoadBase>(held->result)->tryJoin();
        if (!joins) {
            locked.stopTask(slot);
            const std::shared_ptr<SharedLoadBase> load = makeLoad();
            // The starter is the first waiter; a fresh load's count is 0, so this join succeeds.
            load->tryJoin();
            // A fresh random id lets settleSharedLoad release exactly this load, not one that
            // later takes its slot.
            locked.hold(slot, EnterpriseTrackedTask{randomUUID(), key, std::stop_source(), load});
            held = locked.task(slot);
        }
        // Joined holds a copy, so the caller keeps the stop source and result after the slot entry
        // is erased.
        return Joined{*held, !joins};
    });
}

void EnterpriseWorkspace::settleSharedLoad(const EnterpriseTaskSlot &slot, const std::string &loadID,
                                           std::uint64_t generation, bool hasList, std::exception_ptr failure,
                                           std::stop_token stop)
{
    if (hasList) {
        const bool current = withState([&](const Locked &locked) { return locked.holdsSession(generation); });
        // A list that arrives for an ended session or a stopped caller becomes CancellationError
        // and is never returned.
        if (!current || stop.stop_requested())
            failure = std::make_exception_ptr(CancellationError());
    }
    const bool signsOut = failure && enterpriseIsUnauthenticated(failure);
    if (signsOut)
        signOutSession(generation);
    // After a sign-out the slots are already empty, and releaseTask finds nothing.
    withState([&](Locked &locked) { locked.releaseTask(slot, loadID); });
    // The caller fails with unauthenticated whether or not its session was the one signed out.
    if (signsOut)
        throw EnterpriseAPIError::unauthenticated();
    if (failure)
        std::rethrow_exception(failure);
}

// Notifications

EnterpriseWorkspaceSubscription EnterpriseWorkspace::subscribe(Subscriber subscriber)
{
    assertOutsideSubscriber();
    const std::lock_guard delivery(m_deliveryMutex);
    // Ids only grow from 1, so 0 stays free to mark an empty handle.
    const std::uint64_t id = m_nextSubscriberID++;
    m_subscribers.emplace(id, std::move(subscriber));
    return EnterpriseWorkspaceSubscription(weak_from_this(), id);
}

void EnterpriseWorkspace::unsubscribe(std::uint64_t id)
{
    assertOutsideSubscriber();
    const std::lock_guard delivery(m_deliveryMutex);
    // The delivery mutex is held for a whole delivery, so once this returns the removed callback
    // is not running.
    m_subscribers.erase(id);
}

void EnterpriseWorkspace::deliverNotifications()
{
    // One thread delivers at a time, taking versions in the order the sections ended, so
    // every subscriber sees every version once and in order.
    const std::lock_guard delivery(m_deliveryMutex);
    for (;;) {
        std::uint64_t version = 0;
        {
            const std::lock_guard lock(m_mutex);
            // The loop runs until the queue is empty, delivering versions other threads queue
            // meanwhile.
            if (m_pendingVersions.empty())
                return;
            version = m_pendingVersions.front();
            m_pendingVersions.pop_front();
        }
        // Lets assertOutsideSubscriber catch a store call from a callback, which could deadlock on
        // the delivery mutex this thread holds.
        t_insideSubscriber = true;
        for (const auto &entry : m_subscribers)
            [&]() noexcept { entry.second(version); }();
        t_insideSubscriber = false;
    }
}

void EnterpriseWorkspace::assertOutsideSubscriber()
{
    // Checks only in builds without NDEBUG.
    assert(!t_insideSubscriber && "a workspace call made from inside a subscriber callback");
}

// Tasks

void EnterpriseWorkspace::spawnTask(const std::stop_source &stopSource, std::function<void()> body)
{
    std::vector<std::thread> finished;
    bool started = false;
    bool isShutDown = false;
    {
        const std::lock_guard lock(m_tasksMutex);
        // Finished threads are reaped here, so m_taskThreads does not grow with every task.
        for (auto it = m_taskThreads.begin(); it != m_taskThreads.end();) {
            if (it->finished->load()) {
                finished.push_back(std::move(it->thread));
                it = m_taskThreads.erase(it);
            } else {
                ++it;
            }
        }
        // Read under the same mutex shutdown sets it under: a task either joins the list before
        // shutdown takes it, or sees the flag.
        isShutDown = m_isShutDown;
        if (!isShutDown)
            started = startThread(stopSource, body);
    }
    for (std::thread &thread : finished)
        thread.join();
    if (started)
        return;
    // The caller waits for the task anyway, so running it here changes only the thread.
    if (isShutDown)
        std::stop_source(stopSource).request_stop();
    // Also reached when no thread could be made: the body then runs on the caller's thread, with
    // no stop requested.
    body();
}

bool EnterpriseWorkspace::startThread(const std::stop_source &stopSource, const std::function<void()> &body)
{
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        // finished is shared with the TaskThread entry, so the store can tell when a join would
        // not block.
        std::thread thread([task = body, finished]() mutable {
            task();
            task = nullptr; // releases what the task held before it counts as finished
            finished->store(true);
        });
        m_taskThreads.push_back({std::move(thread), stopSource, std::move(finished)});
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

void EnterpriseWorkspace::shutdown()
{
    assertOutsideSubscriber();
    std::vector<TaskThread> tasks;
    {
        const std::lock_guard lock(m_tasksMutex);
        // Set before the list is taken, so no thread is added after the swap.
        m_isShutDown = true;
        tasks.swap(m_taskThreads);
    }
    // Every stop is requested before any join, so tasks wind down together rather than one after
    // another.
    for (TaskThread &task : tasks)
        task.stopSource.request_stop();
    for (TaskThread &task : tasks) {
        // shutdown called from a task's own thread would deadlock joining itself, so that thread
        // is detached.
        if (task.thread.get_id() == std::this_thread::get_id())
            task.thread.detach();
        else
            task.thread.join();
    }
}

} // namespace brannoway
