/*
 * Reloads the dashboard state for the held session: service health, profile, metrics, first pages
 * of cases, evidences and employees, contracts and their types, and AI usage, routing and model
 * source. One reload runs at a time as a tracked task in the session's refresh slot; concurrent
 * callers join its result, which is always set to success, so waiters never see its errors. Loads
 * run in ordered stages, the later ones concurrently on separate threads, and each stage is
 * published in one critical section only while the reload's generation is current and no stop was
 * requested. Load failures are collected as texts instead of aborting, and the first becomes
 * lastError at the end.
 */
#include "EnterpriseWorkspace.h"

#include "Brannoway/client/EnterprisePage.h"
#include "Brannoway/dashboard/EnterpriseDashboardCalls.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"

#include <chrono>
#include <future>

namespace brannoway {

namespace {

// Prepended to the health check's failure text before it joins the collected failures.
const std::string kHealthFailurePrefix = "服务状态检测失败：";
// First page of up to 100 items, shared by the cases, evidences and employees loads.
const std::vector<URLQueryItem> kFirstPageQuery = {{"page", "1"}, {"page_size", "100"}};

/// The outcome of one load of the reload: its value, or the text its failure is shown as.
template <typename T> struct RefreshFetch
{
    // Set only on success; an empty value means message holds the failure text.
    std::optional<T> value;
    std::string message;
    // Lets the caller tell a rejected identifier from other failures; only the profile load acts
    // on it.
    bool isUnauthenticated = false;
};

/// Runs one load and keeps its outcome; nothing it throws leaves it.
template <typename F> auto fetch(const F &load) -> RefreshFetch<std::invoke_result_t<F>>
{
    // Every exception becomes text here, so a failing load cannot stop its stage or escape a
    // worker thread.
    try {
        return {load(), {}, false};
    } catch (const EnterpriseAPIError &error) {
        return {std::nullopt, error.description(), error.kind() == EnterpriseAPIError::Case::Unauthenticated};
    } catch (...) {
        // Non-API exceptions are described by enterpriseFailureDescription and never count as
        // unauthenticated.
        return {std::nullopt, enterpriseFailureDescription(std::current_exception()), false};
    }
}

/// Runs one load of a batch on a thread of its own. Only texts and values cross back, never
/// an exception object.
template <typename F> auto startFetch(F load)
{
    // std::launch::async forces a new thread, and the returned future's destructor waits for it,
    // so references captured by the loads stay valid until the future is gone.
    return std::async(std::launch::async, [load = std::move(load)] { return fetch(load); });
}

/// Publishes a load's value with `apply`, or adds its failure text to `failures`.
template <typename T, typename Apply>
void publishOrCollect(RefreshFetch<T> &fetched, std::vector<std::string> &failures, Apply &&apply)
{
    // The failure text is moved out, so each fetch is published at most once.
    if (fetched.value)
        std::forward<Apply>(apply)(std::move(*fetched.value));
    else
        failures.push_back(std::move(fetched.message));
}

} // namespace

void EnterpriseWorkspace::refresh(std::stop_token stop)
{
    // The launched task, identifier and generation are filled only for the caller that creates the
    // reload; joiners get just the result.
    struct Start
    {
        std::shared_ptr<EnterpriseTaskResult<void>> result;
        std::optional<EnterpriseTrackedTask> launched;
        std::string sessionJTI;
        std::uint64_t generation = 0;
    };
    Start start = withState([](Locked &locked) -> Start {
        std::optional<EnterpriseTrackedTask> &slot = locked.session().refreshTask;
        // A running reload is joined instead of starting a second one.
        if (slot)
            return {slot->resultAs<void>(), std::nullopt, {}, 0};
        // No held identifier: an empty Start with a null result makes refresh return at once.
        if (!locked.session().sessionJTI)
            return {};
        // Refreshing is set and the old error cleared in the same section that creates the task,
        // so those fields match the slot.
        locked.setRefreshing(true);
        locked.edit().lastError.reset();
        slot = EnterpriseTrackedTask{
            randomUUID(), {}, std::stop_source(), std::make_shared<EnterpriseTaskResult<void>>()};
        return {slot->resultAs<void>(), slot, *locked.session().sessionJTI, locked.session().generation};
    });
    if (!start.result)
        return;
    if (start.launched)
        launchRefresh(std::move(*start.launched), std::move(start.sessionJTI), start.generation);
    try {
        start.result->wait(stop);
    } catch (const CancellationError &) {
        // Only this caller stops waiting; the reload goes on for the others.
    }
}

void EnterpriseWorkspace::launchRefresh(EnterpriseTrackedTask task, std::string sessionJTI,
                                        std::uint64_t generation)
{
    // Copied before the task is moved into the closure, as in launchRotation.
    const std::stop_source stopSource = task.stopSource;
    spawnTask(stopSource, [weak = weak_from_this(), task = std::move(task),
                           sessionJTI = std::move(sessionJTI), generation] {
        if (const std::shared_ptr<EnterpriseWorkspace> self = weak.lock()) {
            const std::stop_token stop = task.stopSource.get_token();
            // Read under the lock; when set, the handler replaces performRefresh entirely and
            // receives only the stop token.
            const std::function<void(std::stop_token)> handler =
                self->withState([&](const Locked &) { return self->m_refreshHandler; });
            try {
                if (handler)
                    handler(stop);
                else
                    self->performRefresh(sessionJTI, generation, stop);
            } catch (...) {
                // A reload that could not run its loads publishes nothing more.
            }
            self->withState([&](Locked &locked) {
                std::optional<EnterpriseTrackedTask> &slot = locked.session().refreshTask;
                // A slot holding another id belongs to a newer reload and is left as it is.
                if (!slot || slot->id != task.id)
                    return;
                slot.reset();
                // The refreshing flag is cleared only for the session that started this reload, so
                // a newer session's flag is untouched.
                if (locked.holdsSession(generation))
                    locked.setRefreshing(false);
            });
        }
        // Set outside the weak-lock branch, so waiters are released with success even when the
        // workspace is gone.
        task.resultAs<void>()->setValue({});
    });
}

void EnterpriseWorkspace::performRefresh(const std::string &sessionJTI, std::uint64_t generation,
                                         std::stop_token stop)
{
    // Every publication is one critical section that first tests that the reload still
    // belongs to the current session.
    const auto publish = [&](auto &&change) {
        // A false return, from a stop request or a replaced generation, ends the reload with no
        // further stages.
        return !stop.stop_requested() && publishIfCurrent(generation, change);
    };
    std::vector<std::string> failures;

    // Health is loaded first and alone; a failure is published too, as an empty serviceHealth.
    RefreshFetch<EnterpriseServiceHealth> health = fetch([&] { return healthCheck(m_client, stop); });
    const bool healthPublished = publish([&](Locked &locked) {
        locked.edit().serviceHealth = health.value;
        if (!health.value)
            failures.push_back(kHealthFailurePrefix + health.message);
    });
    if (!healthPublished)
        return;

    RefreshFetch<EnterpriseProfile> profile =
        fetch([&] { return m_client.get<EnterpriseProfile>("/auth/company/me", {}, sessionJTI, stop); });
    // A rejected identifier on the profile load signs out the session, unless a stop was
    // requested, and ends the reload before anything more is published.
    if (profile.isUnauthenticated) {
        if (!stop.stop_requested())
            signOutWhere([&](const Locked &locked) { return locked.holdsSession(generation); });
        return;
    }
    const bool profilePublished = publish([&](Locked &locked) {
        publishOrCollect(profile, failures,
                         [&](EnterpriseProfile value) { locked.setProfile(std::move(value)); });
    });
    if (!profilePublished)
        return;

    // The four loads of this stage run concurrently and capture by reference, which holds because
    // every future is joined with get before this scope ends.
    auto metrics = startFetch(
        [&] { return m_client.get<EnterpriseMetrics>("/company/dashboard/stats", {}, sessionJTI, stop); });
    auto cases = startFetch([&] {
        return m_client.get<EnterprisePage<EnterpriseCase>>("/company/cases", kFirstPageQuery, sessionJTI,
                                                            stop);
    });
    auto evidences = startFetch([&] {
        return m_client.get<EnterprisePage<EnterpriseEvidence>>("/company/evidences", kFirstPageQuery,
                                                                sessionJTI, stop);
    });
    auto employees = startFetch([&] {
        return m_client.get<EnterprisePage<EnterpriseEmployee>>("/company/employees", kFirstPageQuery,
                                                                sessionJTI, stop);
    });
    // get is called in a fixed order, so failure texts are collected as metrics, cases, evidences,
    // employees, whichever finished first.
    auto metricsFetched = metrics.get();
    auto casesFetched = cases.get();
    auto evidencesFetched = evidences.get();
    auto employeesFetched = employees.get();
    // From here on, an unauthenticated answer is only collected as failure text, with no sign-out.
    const bool batchOnePublished = publish([&](Locked &locked) {
        EnterpriseWorkspaceState &state = locked.edit();
        publishOrCollect(metricsFetched, failures, [&](EnterpriseMetrics v) { state.metrics = v; });
        // Only the page items are kept; other page fields are dropped.
        publishOrCollect(casesFetched, failures, [&](auto page) { state.cases = std::move(page.items); });
        publishOrCollect(evidencesFetched, failures,
                         [&](auto page) { state.evidences = std::move(page.items); });
        publishOrCollect(employeesFetched, failures,
                         [&](auto page) { state.employees = std::move(page.items); });
    });
    if (!batchOnePublished)
        return;
    // failures carries the earlier stages' texts into the tail, so the final lastError can pick
    // the earliest.
    performRefreshTail(sessionJTI, generation, stop, failures);
}

void EnterpriseWorkspace::performRefreshTail(const std::string &sessionJTI, std::uint64_t generation,
                                             std::stop_token stop, std::vector<std::string> &failures)
{
    const auto publish = [&](auto &&change) {
        return !stop.stop_requested() && publishIfCurrent(generation, change);
    };

    // Contracts use a limit of 100 instead of page parameters.
    auto contracts = startFetch([&] {
        return m_client.get<std::vector<EnterpriseContract>>("/contracts/", {{"limit", "100"}}, sessionJTI,
                                                             stop);
    });
    auto types = startFetch(
        [&] { return m_client.get<ContractTypesResponse>("/contracts/types", {}, sessionJTI, stop); });
    auto contractsFetched = contracts.get();
    auto typesFetched = types.get();
    const bool batchTwoPublished = publish([&](Locked &locked) {
        EnterpriseWorkspaceState &state = locked.edit();
        publishOrCollect(contractsFetched, failures, [&](auto list) { state.contracts = std::move(list); });
        publishOrCollect(typesFetched, failures,
                         [&](ContractTypesResponse v) { state.contractTypes = std::move(v.contractTypes); });
    });
    if (!batchTwoPublished)
        return;

    // Third stage: AI usage, routing mode and model source, again concurrent and published
    // together.
    auto usage =
        startFetch([&] { return m_client.get<AIUsage>("/ai/usage-statistics", {}, sessionJTI, stop); });
    auto routing = startFetch(
        [&] { return m_client.get<RoutingModeResponse>("/ai/routing-mode", {}, sessionJTI, stop); });
    auto source = startFetch(
        [&] { return m_client.get<ModelSourceResponse>("/ai/model-source", {}, sessionJTI, stop); });
    auto usageFetched = usage.get();
    auto routingFetched = routing.get();
    auto sourceFetched = source.get();
    const bool batchThreePublished = publish([&](Locked &locked) {
        EnterpriseWorkspaceState &state = locked.edit();
        publishOrCollect(usageFetched, failures, [&](AIUsage v) { state.usage = v; });
        publishOrCollect(routingFetched, failures,
                         [&](RoutingModeResponse v) { state.routingMode = std::move(v.routingMode); });
        publishOrCollect(sourceFetched, failures,
                         [&](ModelSourceResponse v) { state.modelSource = std::move(v.modelSource); });
    });
    if (!batchThreePublished)
        return;

    // Runs only if every stage published. With a health failure and then a cases failure
    // collected, lastError is the prefixed health text; with none, it is cleared.
    publish([&](Locked &locked) {
        EnterpriseWorkspaceState &state = locked.edit();
        state.lastError = failures.empty() ? std::nullopt : std::optional(failures.front());
        // The refresh time is truncated to microseconds.
        state.lastRefreshedAt =
            std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    });
}

} // namespace brannoway
