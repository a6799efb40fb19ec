#include "EnterpriseWorkspace.h"

#include "Brannoway/support/Digest.h"

#include <cassert>
#include <chrono>

namespace brannoway {

namespace {

/// Set while this thread runs subscriber callbacks.
thread_local bool t_insideSubscriber = false;

constexpr std::size_t kMaximumContextPartLength = 80;
constexpr std::size_t kMaximumKeptDownloads = 8;

/// A new random UUID in its standard upper-case form.
std::string upperCaseUUID()
{
    std::string uuid = randomUUID();
    for (char &c : uuid) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return uuid;
}

/// 1 to 80 characters, each of A-Z, a-z, 0-9, "_" and "-".
bool isContextPart(const std::string &text)
{
    if (text.empty() || text.size() > kMaximumContextPartLength)
        return false;
    for (const char c : text) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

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
        reset();
        m_workspace = std::move(other.m_workspace);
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
    return std::shared_ptr<EnterpriseWorkspace>(
        new EnterpriseWorkspace(std::move(client), std::move(persistence)));
}

EnterpriseWorkspace::EnterpriseWorkspace(EnterpriseAPIClient client,
                                         std::shared_ptr<EnterpriseSessionPersisting> persistence)
    : m_client(std::move(client))
    , m_persistence(std::move(persistence))
{
    m_session.sourceCheckScopeID = upperCaseUUID();
    m_session.sourceCheckRevision = upperCaseUUID();
}

EnterpriseWorkspace::~EnterpriseWorkspace()
{
    // The last owner may be a task's own thread; threads still running are let go, and
    // find the store gone when they next look for it.
    for (TaskThread &task : m_taskThreads) {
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
    return {m_version, m_state, contextID(m_state, m_session)};
}

std::optional<std::string> EnterpriseWorkspace::dueDiligenceSourceCheckContextID() const
{
    assertOutsideSubscriber();
    const std::lock_guard lock(m_mutex);
    return contextID(m_state, m_session);
}

std::optional<std::string> EnterpriseWorkspace::contextID(const EnterpriseWorkspaceState &state,
                                                          const Session &session)
{
    if (!session.sessionJTI || state.isRefreshing)
        return std::nullopt;
    if (!state.profile || !state.profile->enterpriseID)
        return std::nullopt;
    const EnterpriseProfile &profile = *state.profile;
    if (!state.isAuthenticated || !profile.isOwner())
        return std::nullopt;
    if (!isContextPart(profile.id) || !isContextPart(*profile.enterpriseID))
        return std::nullopt;
    double refreshedAt = 0;
    if (state.lastRefreshedAt)
        refreshedAt = std::chrono::duration<double>(state.lastRefreshedAt->time_since_epoch()).count();
    return session.sourceCheckScopeID + "|" + session.sourceCheckRevision + "|" +
           std::to_string(session.generation) + "|" + profile.id + "|" + *profile.enterpriseID + "|" +
           enterpriseShortestDecimalText(refreshedAt);
}

// Critical sections

EnterpriseWorkspace::Locked::Locked(EnterpriseWorkspace &workspace)
    : m_workspace(workspace)
    , m_lock(workspace.m_mutex)
{
}

EnterpriseWorkspace::Locked::~Locked()
{
    if (m_changed)
        m_workspace.m_pendingVersions.push_back(++m_workspace.m_version);
    m_lock.unlock();
    for (std::stop_source &stop : m_stops)
        stop.request_stop();
    for (const EnterpriseDownloadedFile &file : m_discarded)
        file.cleanup();
    if (m_changed)
        m_workspace.deliverNotifications();
}

bool EnterpriseWorkspace::Locked::holdsSession(std::uint64_t generation) const
{
    return session().sessionJTI.has_value() && session().generation == generation;
}

std::string EnterpriseWorkspace::Locked::requireSessionJTI() const
{
    if (!session().sessionJTI)
        throw EnterpriseAPIError::unauthenticated();
    return *session().sessionJTI;
}

void EnterpriseWorkspace::Locked::setProfile(std::optional<EnterpriseProfile> profile)
{
    edit().profile = std::move(profile);
    session().sourceCheckRevision = upperCaseUUID();
}

void EnterpriseWorkspace::Locked::setRefreshing(bool refreshing)
{
    edit().isRefreshing = refreshing;
    if (refreshing)
        session().sourceCheckRevision = upperCaseUUID();
}

void EnterpriseWorkspace::Locked::stop(std::optional<EnterpriseTrackedTask> &slot)
{
    if (slot)
        m_stops.push_back(slot->stopSource);
    slot.reset();
}

void EnterpriseWorkspace::Locked::discard(EnterpriseDownloadedFile file)
{
    m_discarded.push_back(std::move(file));
}

void EnterpriseWorkspace::Locked::keepDownloadedFile(EnterpriseDownloadedFile file)
{
    std::vector<EnterpriseDownloadedFile> &kept = session().activeDownloadedFiles;
    std::erase_if(kept, [&](const EnterpriseDownloadedFile &other) { return other.id == file.id; });
    kept.push_back(std::move(file));
    // The oldest go first, so the file a screen has just received is never the one removed.
    while (kept.size() > kMaximumKeptDownloads) {
        discard(std::move(kept.front()));
        kept.erase(kept.begin());
    }
}

void EnterpriseWorkspace::Locked::cancelDownloadsAndGlobalLegalLoads()
{
    for (auto &[id, task] : session().activeDownloadTasks)
        m_stops.push_back(task.stopSource);
    session().activeDownloadTasks.clear();
    for (EnterpriseDownloadedFile &file : session().activeDownloadedFiles)
        discard(std::move(file));
    session().activeDownloadedFiles.clear();
    for (std::optional<EnterpriseTrackedTask> &slot : session().globalLegalTasks)
        stop(slot);
}

void EnterpriseWorkspace::Locked::stopSessionTasks()
{
    Session &own = session();
    stop(own.refreshTask);
    stop(own.legalIDECapabilitiesTask);
    for (auto &[id, task] : own.activeUploadTasks)
        m_stops.push_back(task.stopSource);
    own.activeUploadTasks.clear();
    cancelDownloadsAndGlobalLegalLoads();
}

std::uint64_t EnterpriseWorkspace::Locked::beginSession(std::string sessionJTI)
{
    // A running rotation is left alone: its own session test drops its answer.
    stopSessionTasks();
    EnterpriseWorkspaceState &published = edit();
    published.legalIDECapabilities.clear();
    published.legalIDEIntent.reset();
    setRefreshing(false);
    Session &own = session();
    own.generation += 1;
    own.sessionJTI = std::move(sessionJTI);
    return own.generation;
}

void EnterpriseWorkspace::Locked::signOut()
{
    Session &own = session();
    own.generation += 1;
    stopSessionTasks();
    stop(own.sessionRotationTask);
    own.sessionJTI.reset();
    setProfile(std::nullopt);
    EnterpriseWorkspaceState &published = edit();
    published = EnterpriseWorkspaceState{};
    published.authenticationState = EnterpriseAuthenticationState::Anonymous;
}

// Session lifecycle

std::string EnterpriseWorkspace::requireSessionJTI()
{
    return withState([](const Locked &locked) { return locked.requireSessionJTI(); });
}

void EnterpriseWorkspace::signOut()
{
    signOutWhere({});
}

bool EnterpriseWorkspace::signOutWhere(const std::function<bool(const Locked &)> &condition,
                                       const std::function<void(Locked &)> &then)
{
    assertOutsideSubscriber();
    const std::unique_lock persistence = lockPersistence();
    const bool signedOut = withState([&](Locked &locked) {
        if (condition && !condition(locked))
            return false;
        locked.signOut();
        if (then)
            then(locked);
        return true;
    });
    if (signedOut)
        m_persistence->clearSessionJTI();
    return signedOut;
}

void EnterpriseWorkspace::beginStoredSession(const std::string &sessionJTI)
{
    const std::unique_lock persistence = lockPersistence();
    withState([&](Locked &locked) { locked.beginSession(sessionJTI); });
    m_persistence->saveSessionJTI(sessionJTI);
}

// Notifications

EnterpriseWorkspaceSubscription EnterpriseWorkspace::subscribe(Subscriber subscriber)
{
    assertOutsideSubscriber();
    const std::lock_guard delivery(m_deliveryMutex);
    const std::uint64_t id = m_nextSubscriberID++;
    m_subscribers.emplace(id, std::move(subscriber));
    return EnterpriseWorkspaceSubscription(weak_from_this(), id);
}

void EnterpriseWorkspace::unsubscribe(std::uint64_t id)
{
    assertOutsideSubscriber();
    const std::lock_guard delivery(m_deliveryMutex);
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
            if (m_pendingVersions.empty())
                return;
            version = m_pendingVersions.front();
            m_pendingVersions.pop_front();
        }
        t_insideSubscriber = true;
        for (const auto &entry : m_subscribers)
            [&]() noexcept { entry.second(version); }();
        t_insideSubscriber = false;
    }
}

void EnterpriseWorkspace::assertOutsideSubscriber()
{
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
        for (auto it = m_taskThreads.begin(); it != m_taskThreads.end();) {
            if (it->finished->load()) {
                finished.push_back(std::move(it->thread));
                it = m_taskThreads.erase(it);
            } else {
                ++it;
            }
        }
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
    body();
}

bool EnterpriseWorkspace::startThread(const std::stop_source &stopSource, const std::function<void()> &body)
{
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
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
        m_isShutDown = true;
        tasks.swap(m_taskThreads);
    }
    for (TaskThread &task : tasks)
        task.stopSource.request_stop();
    for (TaskThread &task : tasks) {
        if (task.thread.get_id() == std::this_thread::get_id())
            task.thread.detach();
        else
            task.thread.join();
    }
}

} // namespace brannoway
