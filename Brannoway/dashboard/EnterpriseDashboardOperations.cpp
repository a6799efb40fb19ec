#include "EnterpriseDashboardOperations.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/dashboard/EnterpriseDashboardCalls.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"

#include <algorithm>
#include <chrono>
#include <span>

namespace brannoway::dashboard {

namespace {

using Locked = EnterpriseWorkspace::Locked;
using Publication = std::function<void(Locked &)>;

const std::string kMetricsPath = "/company/dashboard/stats";
const std::string kHealthFailurePrefix = "服务状态检测失败：";

/// What replaces the reload's body in tests; kept for the life of the store.
struct RefreshBody
{
    std::function<void(std::stop_token)> body;
};

/// The outcome of one load of the reload: what it publishes, or the text its failure is shown
/// as. Only these cross back from a load's thread, never an exception object.
struct Fetched
{
    Publication publish;
    std::string message;
    bool isUnauthenticated = false;
};

/// Runs one load and keeps its outcome; nothing it throws leaves it.
template <typename F> Fetched fetch(const F &load)
{
    try {
        return {load(), {}, false};
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        return {nullptr, enterpriseFailureDescription(failure), enterpriseIsUnauthenticated(failure)};
    }
}

/// The reload's publications: each is one critical section that first tests that the reload
/// still belongs to the current session.
class Reload
{
public:
    Reload(EnterpriseWorkspace &workspace, std::stop_source stopSource, std::string sessionJTI,
           std::uint64_t generation)
        : m_workspace(workspace)
        , m_stopSource(std::move(stopSource))
        , m_stop(m_stopSource.get_token())
        , m_sessionJTI(std::move(sessionJTI))
        , m_generation(generation)
    {
    }

    void run()
    {
        if (!health())
            return;
        const std::vector<EnterpriseReloadPart> &parts = reload::parts();
        for (auto first = parts.begin(); first != parts.end();) {
            const auto last = std::find_if(
                first, parts.end(), [&](const EnterpriseReloadPart &p) { return p.stage != first->stage; });
            if (!stage({first, last}))
                return;
            first = last;
        }
        finish();
    }

private:
    template <typename F> bool publish(F &&change)
    {
        return !m_stop.stop_requested() &&
               m_workspace.publishIfCurrent(m_generation, std::forward<F>(change));
    }

    bool health()
    {
        const EnterpriseAPIClient &client = m_workspace.client();
        Fetched health = fetch([&]() -> Publication {
            return [value = healthCheck(client, m_stop)](Locked &locked) {
                locked.edit<EnterpriseDashboardSlice>().serviceHealth = value;
            };
        });
        return publish([&](Locked &locked) {
            if (health.publish) {
                health.publish(locked);
            } else {
                locked.edit<EnterpriseDashboardSlice>().serviceHealth.reset();
                m_failures.push_back(kHealthFailurePrefix + health.message);
            }
        });
    }

    /// Loads the parts of one stage side by side and publishes them in one section, in order.
    bool stage(std::span<const EnterpriseReloadPart> parts)
    {
        std::vector<Fetched> fetched = fetchSideBySide(parts);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].endsReloadOnUnauthenticated && fetched[i].isUnauthenticated) {
                if (!m_stop.stop_requested())
                    m_workspace.signOutSession(m_generation);
                return false;
            }
        }
        return publish([&](Locked &locked) {
            for (Fetched &part : fetched) {
                if (part.publish)
                    part.publish(locked);
                else
                    m_failures.push_back(std::move(part.message));
            }
        });
    }

    /// Each load runs as a task of the store, stopped with the reload; the reload waits for all
    /// of them, so none outlives it.
    std::vector<Fetched> fetchSideBySide(std::span<const EnterpriseReloadPart> parts)
    {
        std::vector<std::shared_ptr<EnterpriseTaskResult<Fetched>>> results;
        for (const EnterpriseReloadPart &part : parts) {
            auto result = std::make_shared<EnterpriseTaskResult<Fetched>>();
            m_workspace.spawnTask(m_stopSource, [result, load = part.load, client = m_workspace.client(),
                                                 sessionJTI = m_sessionJTI, stop = m_stop] {
                result->setValue(fetch([&] { return load(client, sessionJTI, stop); }));
            });
            results.push_back(std::move(result));
        }
        std::vector<Fetched> fetched;
        fetched.reserve(results.size());
        for (const auto &result : results)
            fetched.push_back(result->wait({}));
        return fetched;
    }

    void finish()
    {
        publish([&](Locked &locked) {
            EnterpriseStoreStatus &status = locked.edit<EnterpriseStoreStatus>();
            status.lastError = m_failures.empty() ? std::nullopt : std::optional(m_failures.front());
            status.lastRefreshedAt =
                std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        });
    }

    EnterpriseWorkspace &m_workspace;
    const std::stop_source m_stopSource;
    const std::stop_token m_stop;
    const std::string m_sessionJTI;
    const std::uint64_t m_generation;
    std::vector<std::string> m_failures;
};

/// Starts the reload's thread; it releases the slot when it ends.
void launchRefresh(EnterpriseWorkspace &workspace, EnterpriseTrackedTask task, std::string sessionJTI,
                   std::uint64_t generation)
{
    const std::stop_source stopSource = task.stopSource;
    workspace.spawnTask(stopSource, [weak = workspace.weak_from_this(), task = std::move(task),
                                     sessionJTI = std::move(sessionJTI), generation] {
        if (const std::shared_ptr<EnterpriseWorkspace> self = weak.lock()) {
            const std::function<void(std::stop_token)> body =
                self->withState([](Locked &locked) { return locked.storeData<RefreshBody>().body; });
            try {
                if (body)
                    body(task.stopSource.get_token());
                else
                    Reload(*self, task.stopSource, sessionJTI, generation).run();
            } catch (...) {
                // A reload that could not run its loads publishes nothing more.
            }
            self->withState([&](Locked &locked) {
                const EnterpriseTrackedTask *held = locked.task(kRefreshSlot);
                if (held == nullptr || held->id != task.id)
                    return;
                locked.releaseTask(kRefreshSlot, task.id);
                if (locked.holdsSession(generation))
                    setRefreshing(locked, false);
            });
        }
        task.resultAs<void>()->setValue({});
    });
}

/// Re-reads the figures after a write of the areas whose counts they show, in the session the
/// write ran in. Never fails: the figures are replaced, or the failure's text becomes
/// `lastError` and the figures stay; a caller's stop request leaves both alone. Nothing is
/// published once that session has ended.
void refreshMetrics(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held, std::stop_token stop)
{
    std::optional<EnterpriseMetrics> metrics;
    std::string failure;
    try {
        metrics = authenticatedGet<EnterpriseMetrics>(workspace, held, kMetricsPath, {}, stop);
    } catch (const CancellationError &) {
        return;
    } catch (...) {
        failure = enterpriseFailureDescription(std::current_exception());
    }
    workspace.publishIfCurrent(held.generation, [&](Locked &locked) {
        if (metrics)
            locked.edit<EnterpriseDashboardSlice>().metrics = *metrics;
        else
            locked.edit<EnterpriseStoreStatus>().lastError = std::move(failure);
    });
}

} // namespace

std::vector<EnterpriseReloadPart> reloadParts()
{
    return {
        reloadGet<EnterpriseMetrics>(1, 0, kMetricsPath, {}, [](Locked &locked, EnterpriseMetrics metrics) {
            locked.edit<EnterpriseDashboardSlice>().metrics = metrics;
        })};
}

EnterpriseReloadHooks reloadHooks()
{
    return {&refresh, &refreshMetrics};
}

void setRefreshing(Locked &locked, bool refreshing)
{
    locked.edit<EnterpriseStoreStatus>().isRefreshing = refreshing;
    if (refreshing)
        renewSourceCheckRevision(locked);
}

void refresh(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    struct Start
    {
        std::shared_ptr<EnterpriseTaskResult<void>> result;
        std::optional<EnterpriseTrackedTask> launched;
        std::string sessionJTI;
        std::uint64_t generation = 0;
    };
    Start start = workspace.withState([](Locked &locked) -> Start {
        if (const EnterpriseTrackedTask *held = locked.task(kRefreshSlot))
            return {held->resultAs<void>(), std::nullopt, {}, 0};
        if (!locked.sessionJTI())
            return {};
        setRefreshing(locked, true);
        locked.edit<EnterpriseStoreStatus>().lastError.reset();
        EnterpriseTrackedTask task{
            randomUUID(), {}, std::stop_source(), std::make_shared<EnterpriseTaskResult<void>>()};
        locked.hold(kRefreshSlot, task);
        return {task.resultAs<void>(), task, *locked.sessionJTI(), locked.generation()};
    });
    if (!start.result)
        return;
    if (start.launched)
        launchRefresh(workspace, std::move(*start.launched), std::move(start.sessionJTI), start.generation);
    try {
        start.result->wait(stop);
    } catch (const CancellationError &) {
        // Only this caller stops waiting; the reload goes on for the others.
    }
}

void setRefreshBody(EnterpriseWorkspace &workspace, std::function<void(std::stop_token)> body)
{
    workspace.withState([&](Locked &locked) { locked.storeData<RefreshBody>().body = std::move(body); });
}

} // namespace brannoway::dashboard
