/*
 * Tests `dashboard::refresh` against a scripted fake service, using the workspace test fixture. A
 * reload requests service health, then the profile, then three batches of GET loads. The tests
 * check that order, that the requests of each batch are in flight together, the query strings of
 * the list loads, and what reaches the published workspace state. Further tests cover two callers
 * sharing one reload and a signed-out workspace sending nothing. Others cover failures collected
 * with the first shown as `lastError` while earlier data stays, a 401 on the profile signing out,
 * and a session change during a batch discarding that batch. `BatchMeeting` and `HeldAnswer` hold
 * handler calls so that these overlaps happen on purpose.
 */
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <condition_variable>
#include <future>
#include <set>

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;

// The health path is the only route outside the `kAPI` prefix.
const std::string kHealthPath = "/health/ready";
// The order in this list sets which failure wins within batch one in the failure test, and the
// indices pick routes throughout the file.
const std::vector<std::string> kBatchOne = {kAPI + "/company/dashboard/stats", kAPI + "/company/cases",
                                            kAPI + "/company/evidences", kAPI + "/company/employees"};
const std::vector<std::string> kBatchTwo = {kAPI + "/contracts", kAPI + "/contracts/types"};
const std::vector<std::string> kBatchThree = {kAPI + "/ai/usage-statistics", kAPI + "/ai/routing-mode",
                                              kAPI + "/ai/model-source"};

/// Holds each request of a batch until all of them are in flight together (or a second
/// has passed), and tells whether they ever were.
class BatchMeeting
{
public:
    // `size` is the number of requests that must be waiting at once before the meeting counts as
    // met.
    explicit BatchMeeting(int size)
        : m_size(size)
    {
    }

    // Each call counts its arrival and wakes the other waiting calls. It then waits up to one
    // second for the count to reach `size`. The scripted answer is returned either way, so a batch
    // sent one request at a time still finishes, only slower, and `met()` reveals it. With size 4,
    // the fourth arrival's notify wakes the three waiting calls; all four see 4 and set `m_met`.
    Handler handler(ScriptedResponse response)
    {
        return [this, response](const RecordedRequest &) {
            std::unique_lock lock(m_mutex);
            ++m_arrived;
            // Notifying before waiting lets the earlier arrivals re-check the count; without it
            // they would each sleep the full second.
            m_changed.notify_all();
            if (m_changed.wait_for(lock, std::chrono::seconds(1), [this] { return m_arrived >= m_size; }))
                m_met = true;
            return response;
        };
    }
    bool met()
    {
        // Handlers write `m_met` on service threads, so it is read under the same mutex.
        const std::lock_guard lock(m_mutex);
        return m_met;
    }

private:
    const int m_size;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Counts every call on every handler of this meeting and is never reset, so one meeting serves
    // one batch of one reload.
    int m_arrived = 0;
    bool m_met = false;
};

// Wraps items in the paged list shape, with `total` set to the item count; one item gives total 1.
nlohmann::json page(nlohmann::json items)
{
    const auto total = static_cast<std::int64_t>(items.size());
    return {{"items", std::move(items)}, {"total", total}};
}

class WorkspaceRefresh : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        // Restoring the session sends a profile request. `clearRequests` drops it so that each
        // test's paths and counts start with the reload.
        restoreSignedIn();
        Access::setRefreshHandler(*workspace, nullptr);
        service->clearRequests();
    }

    /// Answers every load of the reload successfully, except the routes in `failing`.
    void scriptAll(const std::map<std::string, ScriptedResponse> &failing = {})
    {
        // Gives a successful answer for each of the eleven routes a full reload requests.
        const std::map<std::string, ScriptedResponse> answers = {
            {kHealthPath, ScriptedResponse::json({{"status", "healthy"}})},
            {kProfilePath, ScriptedResponse::json(ownerProfile("user_2"))},
            {kBatchOne[0],
             ScriptedResponse::json({{"cases", 3}, {"evidences", 4}, {"employees", 0}, {"contracts", 0}})},
            {kBatchOne[1], ScriptedResponse::json(page({{{"id", "case-1"}}}))},
            {kBatchOne[2], ScriptedResponse::json(page({{{"id", "evidence-1"}}}))},
            {kBatchOne[3], ScriptedResponse::json(page(nlohmann::json::array()))},
            {kBatchTwo[0], ScriptedResponse::json(nlohmann::json::array())},
            {kBatchTwo[1], ScriptedResponse::json({{"contract_types", {"采购合同"}}})},
            {kBatchThree[0], ScriptedResponse::json({{"total_requests", 7}})},
            {kBatchThree[1], ScriptedResponse::json({{"routing_mode", "manual"}})},
            {kBatchThree[2], ScriptedResponse::json({{"model_source", "private"}})},
        };
        for (const auto &[path, answer] : answers) {
            const auto failure = failing.find(path);
            // A route listed in `failing` gets that response in place of its normal answer.
            service->on("GET", path, failure == failing.end() ? answer : failure->second);
        }
    }

    std::vector<std::string> requestedPaths() const
    {
        std::vector<std::string> paths;
        for (const RecordedRequest &request : service->requests())
            paths.push_back(request.path);
        return paths;
    }
};

std::set<std::string> slice(const std::vector<std::string> &paths, std::size_t from, std::size_t count)
{
    // Returns the window [from, from + count) as a set, so the order within a batch is ignored.
    // Too few paths give an empty set, which fails the comparison instead of reading out of range.
    // With 11 paths, slice(paths, 8, 3) takes indices 8 to 10.
    if (paths.size() < from + count)
        return {};
    return {paths.begin() + static_cast<std::ptrdiff_t>(from),
            paths.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

TEST_F(WorkspaceRefresh, LoadsInBatchesSideBySideAndPublishesEverything)
{
    // Health and profile keep these answers. The batch routes are then registered again with
    // meeting handlers, whose bodies repeat the scripted ones, so the published-state checks below
    // still hold.
    scriptAll();
    BatchMeeting one(4);
    BatchMeeting two(2);
    BatchMeeting three(3);
    // Each batch's answers are the scripted ones, held until the whole batch is in flight.
    const std::map<std::string, nlohmann::json> bodies = {
        {kBatchOne[0], {{"cases", 3}, {"evidences", 4}, {"employees", 0}, {"contracts", 0}}},
        {kBatchOne[1], page({{{"id", "case-1"}}})},
        {kBatchOne[2], page({{{"id", "evidence-1"}}})},
        {kBatchOne[3], page(nlohmann::json::array())},
        {kBatchTwo[0], nlohmann::json::array()},
        {kBatchTwo[1], {{"contract_types", {"采购合同"}}}},
        {kBatchThree[0], {{"total_requests", 7}}},
        {kBatchThree[1], {{"routing_mode", "manual"}}},
        {kBatchThree[2], {{"model_source", "private"}}},
    };
    for (const auto &[meeting, paths] : std::vector<std::pair<BatchMeeting *, std::vector<std::string>>>{
             {&one, kBatchOne}, {&two, kBatchTwo}, {&three, kBatchThree}}) {
        for (const std::string &path : paths)
            service->on("GET", path, meeting->handler(ScriptedResponse::json(bodies.at(path))));
    }

    dashboard::refresh(*workspace);

    const std::vector<std::string> paths = requestedPaths();
    // 11 = health + profile + 4 + 2 + 3. The position windows below require each batch to start
    // only after the previous one is fully sent.
    ASSERT_EQ(paths.size(), 11u);
    EXPECT_EQ(paths[0], kHealthPath);
    EXPECT_EQ(paths[1], kProfilePath);
    EXPECT_EQ(slice(paths, 2, 4), std::set<std::string>(kBatchOne.begin(), kBatchOne.end()));
    EXPECT_EQ(slice(paths, 6, 2), std::set<std::string>(kBatchTwo.begin(), kBatchTwo.end()));
    EXPECT_EQ(slice(paths, 8, 3), std::set<std::string>(kBatchThree.begin(), kBatchThree.end()));
    // Each meeting only counts as met when all of its batch's requests were held at the same time.
    EXPECT_TRUE(one.met());
    EXPECT_TRUE(two.met());
    EXPECT_TRUE(three.met());
    for (const RecordedRequest &request : service->requests()) {
        const bool isPage =
            request.path == kBatchOne[1] || request.path == kBatchOne[2] || request.path == kBatchOne[3];
        const bool isContracts = request.path == kBatchTwo[0];
        if (isPage) {
            // The three paged loads ask for page 1 with 100 items, while the contract list uses a
            // plain limit of 100.
            EXPECT_EQ(request.rawQuery, "page=1&page_size=100") << request.path;
        } else if (isContracts) {
            EXPECT_EQ(request.rawQuery, "limit=100");
        }
    }

    const EnterpriseWorkspaceState published = workspace->snapshot().state;
    ASSERT_TRUE(published.get<EnterpriseDashboardSlice>().serviceHealth.has_value());
    EXPECT_EQ(published.get<EnterpriseDashboardSlice>().serviceHealth->status, "healthy");
    ASSERT_TRUE(published.get<EnterpriseSessionSlice>().profile.has_value());
    EXPECT_EQ(published.get<EnterpriseSessionSlice>().profile->id, "user_2");
    EXPECT_EQ(published.get<EnterpriseDashboardSlice>().metrics.evidences, 4);
    ASSERT_EQ(published.get<EnterpriseCasesSlice>().cases.size(), 1u);
    EXPECT_EQ(published.get<EnterpriseCasesSlice>().cases[0].id, "case-1");
    ASSERT_EQ(published.get<EnterpriseEvidenceSlice>().evidences.size(), 1u);
    EXPECT_EQ(published.get<EnterpriseContractsSlice>().contractTypes, std::vector<std::string>{"采购合同"});
    EXPECT_EQ(published.get<EnterpriseAISlice>().usage.totalRequests, 7);
    EXPECT_EQ(published.get<EnterpriseAISlice>().routingMode, "manual");
    EXPECT_EQ(published.get<EnterpriseAISlice>().modelSource, "private");
    EXPECT_EQ(published.get<EnterpriseStoreStatus>().lastError, std::nullopt);
    EXPECT_TRUE(published.get<EnterpriseStoreStatus>().lastRefreshedAt.has_value());
    EXPECT_FALSE(published.get<EnterpriseStoreStatus>().isRefreshing);
    EXPECT_FALSE(Access::hasRefreshTask(*workspace));
}

TEST_F(WorkspaceRefresh, ConcurrentCallersShareOneReload)
{
    scriptAll();
    HeldAnswer profile(ScriptedResponse::json(ownerProfile()));
    service->on("GET", kProfilePath, profile.handler());

    auto first = std::async(std::launch::async, [&] { dashboard::refresh(*workspace); });
    // Waiting until the profile request arrives ensures the first reload is running, and marked as
    // refreshing, before the second caller starts.
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kProfilePath) == 1; }));
    EXPECT_TRUE(published<EnterpriseStoreStatus>().isRefreshing);
    auto second = std::async(std::launch::async, [&] { dashboard::refresh(*workspace); });
    // The second caller waits for the reload that runs.
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(150)), std::future_status::timeout);
    profile.release();
    first.get();
    second.get();

    // A single profile request and a single health request show the second caller joined the
    // running reload rather than starting its own.
    EXPECT_EQ(service->requestCount("GET", kProfilePath), 1u);
    EXPECT_EQ(service->requestCount("GET", kHealthPath), 1u);
    EXPECT_FALSE(published<EnterpriseStoreStatus>().isRefreshing);
}

TEST_F(WorkspaceRefresh, WithoutSessionChangesNothing)
{
    workspace->signOut();
    const EnterpriseWorkspaceSnapshot before = workspace->snapshot();

    dashboard::refresh(*workspace);

    // No request is sent, and the unchanged snapshot version shows that nothing was published
    // either.
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(workspace->snapshot().version, before.version);
}

TEST_F(WorkspaceRefresh, FailuresAreCollectedAndTheFirstIsShown)
{
    const auto failing = [](const std::string &detail, int status = 500) {
        return ScriptedResponse::json({{"detail", detail}}, status);
    };
    struct Row
    {
        const char *name;
        std::map<std::string, ScriptedResponse> failing;
        std::string lastError;
    };
    // Each row fails two routes listed against reload order. `lastError` must follow reload order,
    // not list order: health before profile, profile before batch one, kBatchOne[1] before
    // kBatchOne[3], and batch two before batch three. A health failure is shown with a prefix. A
    // 500 on the profile still lets the batches run. A 401 in a batch load sets the
    // unauthenticated error but keeps the session.
    const std::vector<Row> rows{
        {"health, then profile",
         {{kHealthPath, failing("维护中", 503)}, {kProfilePath, failing("资料失败")}},
         "服务状态检测失败：维护中"},
        {"profile before batch one",
         {{kProfilePath, failing("资料失败")}, {kBatchOne[3], failing("员工失败")}},
         "资料失败"},
        {"batch one in table order",
         {{kBatchOne[3], failing("员工失败")}, {kBatchOne[1], failing("案件失败")}},
         "案件失败"},
        {"batch two before batch three",
         {{kBatchThree[0], failing("用量失败")}, {kBatchTwo[0], failing("合同失败")}},
         "合同失败"},
        {"an unauthenticated batch load keeps the session",
         {{kBatchOne[3], failing("expired", 401)}},
         EnterpriseAPIError::unauthenticated().description()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Requests are not cleared after this restore, so the count below includes its profile
        // request.
        startOver();
        restoreSignedIn();
        Access::setRefreshHandler(*workspace, nullptr);
        // What an earlier reload published stays where a load fails.
        Access::publish<EnterpriseCasesSlice>(
            *workspace, [](EnterpriseCasesSlice &s) { s.cases = {EnterpriseCase{.id = "old"}}; });
        scriptAll(row.failing);

        dashboard::refresh(*workspace);

        const EnterpriseWorkspaceState published = workspace->snapshot().state;
        EXPECT_EQ(published.get<EnterpriseStoreStatus>().lastError, row.lastError);
        EXPECT_TRUE(published.get<EnterpriseStoreStatus>().lastRefreshedAt.has_value());
        EXPECT_EQ(published.get<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Authenticated);
        // Health is published only when its load succeeded.
        EXPECT_EQ(published.get<EnterpriseDashboardSlice>().serviceHealth.has_value(),
                  row.failing.count(kHealthPath) == 0);
        EXPECT_EQ(published.get<EnterpriseCasesSlice>().cases.at(0).id,
                  row.failing.count(kBatchOne[1]) ? "old" : "case-1");
        // Batch three loads in every row, so earlier failures do not stop the later batches.
        EXPECT_EQ(published.get<EnterpriseAISlice>().routingMode, "manual");
        EXPECT_EQ(service->requestCount(), 11u + 1u); // the restore's profile request, then the reload
    }
}

TEST_F(WorkspaceRefresh, UnauthenticatedProfileSignsOutAndSendsNoBatch)
{
    scriptAll({{kProfilePath, ScriptedResponse::json({{"detail", "expired"}}, 401)}});

    dashboard::refresh(*workspace);

    // A 401 on the profile ends the session silently: the state is anonymous, no error is shown,
    // and the stored session is removed.
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
    EXPECT_EQ(published<EnterpriseStoreStatus>().lastError, std::nullopt);
    EXPECT_EQ(persistence->stored(), std::nullopt);
    // No batch is requested after the profile fails this way.
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{kHealthPath, kProfilePath}));
}

TEST_F(WorkspaceRefresh, SessionEndingDuringABatchPublishesNothingOfIt)
{
    scriptAll();
    HeldAnswer cases(ScriptedResponse::json(page({{{"id", "case-1"}}})));
    service->on("GET", kBatchOne[1], cases.handler());

    auto reload = std::async(std::launch::async, [&] { dashboard::refresh(*workspace); });
    // The cases answer is held, so batch one is still in flight while the session is replaced
    // below.
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kBatchOne[1]) == 1; }));
    workspace->signOut();
    Access::beginSession(*workspace, kSecondJTI);
    cases.release();
    reload.get();

    const EnterpriseWorkspaceState published = workspace->snapshot().state;
    // Nothing of batch one is published, not even the stats answer, which leaves the evidence
    // count at 0. The reload is not stamped as done, batches two and three are never sent, and the
    // refreshing flag is still cleared.
    EXPECT_TRUE(published.get<EnterpriseCasesSlice>().cases.empty());
    EXPECT_EQ(published.get<EnterpriseDashboardSlice>().metrics.evidences, 0);
    EXPECT_EQ(published.get<EnterpriseStoreStatus>().lastRefreshedAt, std::nullopt);
    EXPECT_FALSE(published.get<EnterpriseStoreStatus>().isRefreshing);
    EXPECT_EQ(service->requestCount("GET", kBatchTwo[0]), 0u);
    EXPECT_EQ(service->requestCount("GET", kBatchThree[0]), 0u);
}

} // namespace
} // namespace brannoway::testing
