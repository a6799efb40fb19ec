#include "EnterpriseDashboardOperations.h"

#include "Brannoway/ai/EnterpriseAISlice.h"
#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterprisePage.h"
#include "Brannoway/contracts/EnterpriseContractsSlice.h"
#include "Brannoway/dashboard/EnterpriseDashboardCalls.h"
#include "Brannoway/employees/EnterpriseEmployeesSlice.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/evidence/EnterpriseEvidenceSlice.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

#include <chrono>
#include <future>

namespace brannoway::dashboard {

namespace {

using Locked = EnterpriseWorkspace::Locked;

const std::string kProfilePath = "/auth/company/me";
const std::string kMetricsPath = "/company/dashboard/stats";
const std::string kHealthFailurePrefix = "服务状态检测失败：";

/// What replaces the reload's body in tests; kept for the life of the store.
struct RefreshBody
{
    std::function<void(std::stop_token)> body;
};

/// The outcome of one load of the reload: its value, or the text its failure is shown as.
template <typename T> struct RefreshFetch
{
    std::optional<T> value;
    std::string message;
    bool isUnauthenticated = false;
};

/// Runs one load and keeps its outcome; nothing it throws leaves it.
template <typename F> auto fetch(const F &load) -> RefreshFetch<std::invoke_result_t<F>>
{
    try {
        return {load(), {}, false};
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        return {std::nullopt, enterpriseFailureDescription(failure), enterpriseIsUnauthenticated(failure)};
    }
}

/// Runs one load of a batch on a thread of its own. Only texts and values cross back, never
/// an exception object.
template <typename F> auto startFetch(F load)
{
    return std::async(std::launch::async, [load = std::move(load)] { return fetch(load); });
}

/// Publishes a load's value with `apply`, or adds its failure text to `failures`.
template <typename T, typename Apply>
void publishOrCollect(RefreshFetch<T> &fetched, std::vector<std::string> &failures, Apply &&apply)
{
    if (fetched.value)
        std::forward<Apply>(apply)(std::move(*fetched.value));
    else
        failures.push_back(std::move(fetched.message));
}

/// The reload's publications: each is one critical section that first tests that the reload
/// still belongs to the current session.
class Reload
{
public:
    Reload(EnterpriseWorkspace &workspace, std::string sessionJTI, std::uint64_t generation,
           std::stop_token stop)
        : m_workspace(workspace)
        , m_client(workspace.client())
        , m_sessionJTI(std::move(sessionJTI))
        , m_generation(generation)
        , m_stop(std::move(stop))
    {
    }

    void run()
    {
        if (healthAndProfile() && batchOne() && batchTwo() && batchThree())
            finish();
    }

private:
    template <typename F> bool publish(F &&change)
    {
        return !m_stop.stop_requested() &&
               m_workspace.publishIfCurrent(m_generation, std::forward<F>(change));
    }

    template <typename T> auto get(std::string path, std::vector<URLQueryItem> query = {})
    {
        return [this, path = std::move(path), query = std::move(query)] {
            return m_client.get<T>(path, query, m_sessionJTI, m_stop);
        };
    }

    bool healthAndProfile()
    {
        RefreshFetch<EnterpriseServiceHealth> health = fetch([&] { return healthCheck(m_client, m_stop); });
        const bool healthPublished = publish([&](Locked &locked) {
            locked.edit<EnterpriseDashboardSlice>().serviceHealth = health.value;
            if (!health.value)
                m_failures.push_back(kHealthFailurePrefix + health.message);
        });
        if (!healthPublished)
            return false;

        RefreshFetch<EnterpriseProfile> profile = fetch(get<EnterpriseProfile>(kProfilePath));
        if (profile.isUnauthenticated) {
            if (!m_stop.stop_requested())
                m_workspace.signOutSession(m_generation);
            return false;
        }
        return publish([&](Locked &locked) {
            publishOrCollect(profile, m_failures,
                             [&](EnterpriseProfile value) { setProfile(locked, std::move(value)); });
        });
    }

    bool batchOne()
    {
        auto metrics = startFetch(get<EnterpriseMetrics>(kMetricsPath));
        auto cases =
            startFetch(get<EnterprisePage<EnterpriseCase>>("/company/cases", kEnterpriseFirstPageQuery));
        auto evidences = startFetch(
            get<EnterprisePage<EnterpriseEvidence>>("/company/evidences", kEnterpriseFirstPageQuery));
        auto employees = startFetch(
            get<EnterprisePage<EnterpriseEmployee>>("/company/employees", kEnterpriseFirstPageQuery));
        auto metricsFetched = metrics.get();
        auto casesFetched = cases.get();
        auto evidencesFetched = evidences.get();
        auto employeesFetched = employees.get();
        return publish([&](Locked &locked) {
            publishOrCollect(metricsFetched, m_failures, [&](EnterpriseMetrics v) {
                locked.edit<EnterpriseDashboardSlice>().metrics = v;
            });
            publishOrCollect(casesFetched, m_failures, [&](auto page) {
                locked.edit<EnterpriseCasesSlice>().cases = std::move(page.items);
            });
            publishOrCollect(evidencesFetched, m_failures, [&](auto page) {
                locked.publish(EnterpriseEvidenceSlice{std::move(page.items)});
            });
            publishOrCollect(employeesFetched, m_failures, [&](auto page) {
                locked.publish(EnterpriseEmployeesSlice{std::move(page.items)});
            });
        });
    }

    bool batchTwo()
    {
        auto contracts = startFetch(get<std::vector<EnterpriseContract>>("/contracts/", {{"limit", "100"}}));
        auto types = startFetch(get<ContractTypesResponse>("/contracts/types"));
        auto contractsFetched = contracts.get();
        auto typesFetched = types.get();
        return publish([&](Locked &locked) {
            publishOrCollect(contractsFetched, m_failures, [&](auto list) {
                locked.edit<EnterpriseContractsSlice>().contracts = std::move(list);
            });
            publishOrCollect(typesFetched, m_failures, [&](ContractTypesResponse v) {
                locked.edit<EnterpriseContractsSlice>().contractTypes = std::move(v.contractTypes);
            });
        });
    }

    bool batchThree()
    {
        auto usage = startFetch(get<AIUsage>("/ai/usage-statistics"));
        auto routing = startFetch(get<RoutingModeResponse>("/ai/routing-mode"));
        auto source = startFetch(get<ModelSourceResponse>("/ai/model-source"));
        auto usageFetched = usage.get();
        auto routingFetched = routing.get();
        auto sourceFetched = source.get();
        return publish([&](Locked &locked) {
            publishOrCollect(usageFetched, m_failures,
                             [&](AIUsage v) { locked.edit<EnterpriseAISlice>().usage = v; });
            publishOrCollect(routingFetched, m_failures, [&](RoutingModeResponse v) {
                locked.edit<EnterpriseAISlice>().routingMode = std::move(v.routingMode);
            });
            publishOrCollect(sourceFetched, m_failures, [&](ModelSourceResponse v) {
                locked.edit<EnterpriseAISlice>().modelSource = std::move(v.modelSource);
            });
        });
    }

    void finish()
    {
        publish([&](Locked &locked) {
            EnterpriseDashboardSlice &dashboard = locked.edit<EnterpriseDashboardSlice>();
            dashboard.lastError = m_failures.empty() ? std::nullopt : std::optional(m_failures.front());
            dashboard.lastRefreshedAt =
                std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        });
    }

    EnterpriseWorkspace &m_workspace;
    const EnterpriseAPIClient &m_client;
    const std::string m_sessionJTI;
    const std::uint64_t m_generation;
    const std::stop_token m_stop;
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
            const std::stop_token stop = task.stopSource.get_token();
            const std::function<void(std::stop_token)> body =
                self->withState([](Locked &locked) { return locked.storeData<RefreshBody>().body; });
            try {
                if (body)
                    body(stop);
                else
                    Reload(*self, sessionJTI, generation, stop).run();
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

} // namespace

void setProfile(Locked &locked, std::optional<EnterpriseProfile> profile)
{
    EnterpriseDashboardSlice &dashboard = locked.edit<EnterpriseDashboardSlice>();
    dashboard.profile = std::move(profile);
    dashboard.sourceCheckRevision = randomUpperCaseUUID();
}

void setRefreshing(Locked &locked, bool refreshing)
{
    EnterpriseDashboardSlice &dashboard = locked.edit<EnterpriseDashboardSlice>();
    dashboard.isRefreshing = refreshing;
    if (refreshing)
        dashboard.sourceCheckRevision = randomUpperCaseUUID();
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
        locked.edit<EnterpriseDashboardSlice>().lastError.reset();
        EnterpriseTrackedTask task{
            randomUUID(), {}, std::stop_source(), std::make_shared<EnterpriseTaskResult<void>>()};
        locked.hold(std::string(kRefreshSlot), task);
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
        EnterpriseDashboardSlice &dashboard = locked.edit<EnterpriseDashboardSlice>();
        if (metrics)
            dashboard.metrics = *metrics;
        else
            dashboard.lastError = std::move(failure);
    });
}

void setRefreshBody(EnterpriseWorkspace &workspace, std::function<void(std::stop_token)> body)
{
    workspace.withState([&](Locked &locked) { locked.storeData<RefreshBody>().body = std::move(body); });
}

} // namespace brannoway::dashboard

namespace brannoway {

EnterpriseDashboardSlice EnterpriseDashboardSlice::signedOut()
{
    EnterpriseDashboardSlice slice;
    slice.sourceCheckRevision = randomUpperCaseUUID();
    return slice;
}

} // namespace brannoway
