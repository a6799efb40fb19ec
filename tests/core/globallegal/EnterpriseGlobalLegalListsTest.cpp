// The lists of the global legal centre that take more than one request: the jurisdiction
// catalogue read page by page, and the project lists loaded single-flight.

#include "tests/core/globallegal/GlobalLegalOperationsSupport.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <future>
#include <string_view>
#include <thread>

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using Slot = globallegal::GlobalLegalSlot;
using nlohmann::json;
using namespace globallegalfixtures;

const std::string kJurisdictionsPath = kAPI + "/company/global-legal/jurisdictions";
const std::string kProjectsPath = kAPI + "/company/global-legal/projects";

std::string entitiesPath(const std::string &segment)
{
    return kAPI + "/company/global-legal/projects/" + segment + "/entities";
}

/// The value of `name` in a raw query "limit=..&offset=..".
std::int64_t queryNumber(const std::string &rawQuery, std::string_view name)
{
    const std::string key = std::string(name) + "=";
    const std::size_t at = rawQuery.find(key);
    std::int64_t value = -1;
    if (at != std::string::npos)
        std::from_chars(rawQuery.data() + at + key.size(), rawQuery.data() + rawQuery.size(), value);
    return value;
}

/// Serves `records` page by page as the query asks.
Handler pages(json records)
{
    return [records = std::move(records)](const RecordedRequest &request) {
        const auto size = static_cast<std::int64_t>(records.size());
        const std::int64_t offset = std::min(queryNumber(request.rawQuery, "offset"), size);
        const std::int64_t end = std::min(offset + queryNumber(request.rawQuery, "limit"), size);
        return ScriptedResponse::json(json(records.begin() + offset, records.begin() + end));
    };
}

json withID(const json &record, const std::string &id)
{
    return patched(record, {{"id", id}});
}

json numbered(const json &record, int count, const std::string &prefix)
{
    json records = json::array();
    for (int i = 0; i < count; ++i)
        records.push_back(withID(record, prefix + std::to_string(i)));
    return records;
}

std::vector<std::string> idsOf(const auto &records)
{
    std::vector<std::string> ids;
    for (const auto &record : records)
        ids.push_back(record.id);
    return ids;
}

class GlobalLegalLists : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        restoreSignedIn();
        service->clearRequests();
    }

    std::vector<std::string> rawQueries(const std::string &path) const
    {
        std::vector<std::string> queries;
        for (const RecordedRequest &request : service->requests()) {
            if (request.path == path)
                queries.push_back(request.rawQuery);
        }
        return queries;
    }

    /// Runs `call` on a thread of its own; the future holds its failure, if any.
    std::future<std::exception_ptr> start(std::function<void()> call)
    {
        return std::async(std::launch::async, [call = std::move(call)] { return failureOf(call); });
    }

    /// Starts loading the entities of `projectID` and waits until its first request is held.
    std::future<std::vector<EnterpriseGlobalEntity>> startEntities(const std::string &projectID,
                                                                   std::size_t requestsBefore = 0)
    {
        auto load = std::async(std::launch::async, [this, projectID] {
            return globallegal::globalLegalEntities(*workspace, projectID);
        });
        EXPECT_TRUE(eventually([&] { return service->requestCount() > requestsBefore; }));
        return load;
    }
};

// Jurisdictions

TEST_F(GlobalLegalLists, TheCatalogueIsReadUpToOneThousandPacks)
{
    service->on("GET", kJurisdictionsPath, pages(numbered(kJurisdiction, 1000, "jp-")));
    const std::vector<EnterpriseGlobalJurisdiction> packs = globallegal::globalLegalJurisdictions(*workspace);

    ASSERT_EQ(packs.size(), 1000u);
    EXPECT_EQ(packs.back().id, "jp-999");
    const std::vector<std::string> queries = rawQueries(kJurisdictionsPath);
    ASSERT_EQ(queries.size(), 11u);
    EXPECT_EQ(queries.front(), "limit=100&offset=0");
    EXPECT_EQ(queries[9], "limit=100&offset=900");
    EXPECT_EQ(queries.back(), "limit=1&offset=1000");

    startOver();
    restoreSignedIn();
    service->on("GET", kJurisdictionsPath, pages(numbered(kJurisdiction, 1001, "jp-")));
    const std::exception_ptr failure = failureOf([&] { globallegal::globalLegalJurisdictions(*workspace); });
    ASSERT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::ListLimitExceeded);
    try {
        std::rethrow_exception(failure);
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.limit(), 1000);
    }
}

TEST_F(GlobalLegalLists, PacksWithOneKeyCountOnce)
{
    const auto pack = [](const std::string &id, const std::string &code) {
        return patched(kJurisdiction, {{"id", id}, {"jurisdiction_code", code}});
    };
    struct Case
    {
        const char *what;
        json packs;
        std::size_t kept;
    };
    const Case cases[] = {
        {"the same identifier, once padded", json::array({pack(" j1 ", "SG"), pack("j1", "MY")}), 1},
        {"no identifier, the same trimmed fields", json::array({pack("", "SG"), pack(" ", " SG ")}), 1},
        {"other identifiers, the same fields", json::array({pack("j1", "SG"), pack("j2", "SG")}), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service->on("GET", kJurisdictionsPath, ScriptedResponse::json(c.packs));
        const std::vector<EnterpriseGlobalJurisdiction> packs =
            globallegal::globalLegalJurisdictions(*workspace);
        ASSERT_EQ(packs.size(), c.kept);
        // The first of a key is the one kept.
        EXPECT_EQ(packs.front(), EnterpriseGlobalJurisdiction::decode(c.packs.front()));
    }
}

TEST_F(GlobalLegalLists, OverlappingCatalogueReadsAreTwoSeries)
{
    HeldAnswer held(ScriptedResponse::json(json::array({kJurisdiction})));
    service->on("GET", kJurisdictionsPath, held.handler());

    auto first = start([&] { globallegal::globalLegalJurisdictions(*workspace); });
    auto second = start([&] { globallegal::globalLegalJurisdictions(*workspace); });
    EXPECT_TRUE(eventually([&] { return service->requestCount() == 2; }));
    held.release();

    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(rawQueries(kJurisdictionsPath),
              (std::vector<std::string>{"limit=100&offset=0", "limit=100&offset=0"}));
}

TEST_F(GlobalLegalLists, AnUnauthenticatedPageSignsOut)
{
    const Handler catalogue = pages(numbered(kJurisdiction, 500, "jp-"));
    service->on("GET", kJurisdictionsPath, [&](const RecordedRequest &request) {
        return queryNumber(request.rawQuery, "offset") == 200
                   ? ScriptedResponse::json({{"detail", "expired"}}, 401)
                   : catalogue(request);
    });

    EXPECT_EQ(apiErrorCase(failureOf([&] { globallegal::globalLegalJurisdictions(*workspace); })),
              EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(rawQueries(kJurisdictionsPath).size(), 3u);
    EXPECT_EQ(persistence->clears(), 1);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
}

// Single-flight lists

TEST_F(GlobalLegalLists, OverlappingProjectListsShareOneSeries)
{
    HeldAnswer held(ScriptedResponse::json(json::array({kProject})));
    service->on("GET", kProjectsPath, held.handler());

    auto first = std::async(std::launch::async, [&] { return globallegal::globalLegalProjects(*workspace); });
    auto second =
        std::async(std::launch::async, [&] { return globallegal::globalLegalProjects(*workspace); });
    ASSERT_TRUE(eventually([&] { return Access::joinedCallers(*workspace, 0) == 2; }));
    held.release();

    const std::vector<EnterpriseOutboundProject> expected{EnterpriseOutboundProject::decode(kProject)};
    EXPECT_EQ(first.get(), expected);
    EXPECT_EQ(second.get(), expected);
    EXPECT_EQ(service->requestCount(), 1u);
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
}

TEST_F(GlobalLegalLists, AProjectListIsBoundedAtTwoHundred)
{
    service->on("GET", kProjectsPath, pages(numbered(kProject, 200, "p-")));
    EXPECT_EQ(globallegal::globalLegalProjects(*workspace).size(), 200u);
    EXPECT_EQ(rawQueries(kProjectsPath),
              (std::vector<std::string>{"limit=100&offset=0", "limit=100&offset=100", "limit=1&offset=200"}));

    service->on("GET", kProjectsPath, pages(numbered(kProject, 201, "p-")));
    const std::exception_ptr failure = failureOf([&] { globallegal::globalLegalProjects(*workspace); });
    ASSERT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::ListLimitExceeded);
    try {
        std::rethrow_exception(failure);
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.limit(), 200);
    }
}

TEST_F(GlobalLegalLists, AnotherProjectTakesTheEntityLoadOver)
{
    // " A" is another key than "A", and goes out as its own segment.
    for (const std::string &other : {std::string("B"), std::string(" A")}) {
        SCOPED_TRACE("'" + other + "'");
        startOver();
        restoreSignedIn();
        const std::string otherSegment = other == "B" ? "B" : "%20A";
        HeldAnswer held(ScriptedResponse::json(json::array({withID(kEntity, "en-a")})));
        service->on("GET", entitiesPath("A"), held.handler());
        service->on("GET", entitiesPath(otherSegment),
                    ScriptedResponse::json(json::array({withID(kEntity, "en-b")})));

        auto first = start([&] { globallegal::globalLegalEntities(*workspace, "A"); });
        ASSERT_TRUE(eventually([&] { return service->requestCount("GET", entitiesPath("A")) == 1; }));
        const auto taken = globallegal::globalLegalEntities(*workspace, other);

        EXPECT_EQ(idsOf(taken), std::vector<std::string>{"en-b"});
        EXPECT_TRUE(isFailure<CancellationError>(first.get()));
        EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
    }
}

TEST_F(GlobalLegalLists, EntitiesAndLicencesOfOneProjectLoadSideBySide)
{
    HeldAnswer entities(ScriptedResponse::json(json::array({kEntity})));
    HeldAnswer licences(ScriptedResponse::json(json::array({kLicense})));
    service->on("GET", entitiesPath("p-1"), entities.handler());
    service->on("GET", kAPI + "/company/global-legal/projects/p-1/licenses", licences.handler());

    auto entityList =
        std::async(std::launch::async, [&] { return globallegal::globalLegalEntities(*workspace, "p-1"); });
    auto licenceList =
        std::async(std::launch::async, [&] { return globallegal::globalLegalLicenses(*workspace, "p-1"); });
    ASSERT_TRUE(eventually([&] { return service->requestCount() == 2; }));
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 2);
    entities.release();
    licences.release();

    EXPECT_EQ(idsOf(entityList.get()), std::vector<std::string>{"en-1"});
    EXPECT_EQ(idsOf(licenceList.get()), std::vector<std::string>{"li-1"});
}

// A save detaches the running load of its list

TEST_F(GlobalLegalLists, ASavedEntityLeavesTheRunningLoadToItsCallers)
{
    HeldAnswer before(ScriptedResponse::json(json::array({withID(kEntity, "en-old")})));
    std::atomic<int> reads{0};
    service->on("GET", entitiesPath("p-1"), [&](const RecordedRequest &request) {
        return ++reads == 1 ? before.handler()(request)
                            : ScriptedResponse::json(json::array({withID(kEntity, "en-old"), kEntity}));
    });
    service->on("POST", entitiesPath("p-1"), ScriptedResponse::json(kEntity));
    auto stale = startEntities("p-1");

    globallegal::createGlobalLegalEntity(*workspace, "p-1",
                                         EnterpriseGlobalEntityCreate::decode(kEntityCreate));
    ASSERT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
    const auto fresh = globallegal::globalLegalEntities(*workspace, "p-1");
    before.release();

    EXPECT_EQ(idsOf(fresh), (std::vector<std::string>{"en-old", "en-1"}));
    EXPECT_EQ(idsOf(stale.get()), std::vector<std::string>{"en-old"});
    EXPECT_EQ(reads, 2);
}

TEST_F(GlobalLegalLists, AFailedSaveDetachesNothing)
{
    HeldAnswer held(ScriptedResponse::json(json::array({kEntity})));
    service->on("GET", entitiesPath("p-1"), held.handler());
    service->on("POST", entitiesPath("p-1"), ScriptedResponse::json({{"detail", "重复"}}, 409));
    auto first = startEntities("p-1");

    EXPECT_EQ(apiErrorCase(failureOf([&] {
                  globallegal::createGlobalLegalEntity(*workspace, "p-1",
                                                       EnterpriseGlobalEntityCreate::decode(kEntityCreate));
              })),
              EnterpriseAPIError::Case::Server);
    auto second =
        std::async(std::launch::async, [&] { return globallegal::globalLegalEntities(*workspace, "p-1"); });
    ASSERT_TRUE(
        eventually([&] { return Access::joinedCallers(*workspace, static_cast<int>(Slot::Entities)) == 2; }));
    held.release();

    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(service->requestCount("GET", entitiesPath("p-1")), 1u);
}

TEST_F(GlobalLegalLists, EachSaveDetachesTheLoadOfTheListThatShowsIt)
{
    struct Case
    {
        const char *write;
        const char *list;
        Slot slot;
    };
    const Case cases[] = {
        {"createGlobalLegalProject", "globalLegalProjects", Slot::Projects},
        {"createGlobalLegalPreflightAssessment", "globalLegalPreflightAssessments", Slot::Preflight},
        {"transitionGlobalLegalPreflightAssessment", "globalLegalPreflightAssessments", Slot::Preflight},
        {"createGlobalLegalEntity", "globalLegalEntities", Slot::Entities},
        {"transitionGlobalLegalEntity", "globalLegalEntities", Slot::Entities},
        {"createGlobalLegalLicense", "globalLegalLicenses", Slot::Licenses},
        {"transitionGlobalLegalLicense", "globalLegalLicenses", Slot::Licenses},
        // The projects list carries each project's obligations.
        {"transitionGlobalLegalObligation", "globalLegalProjects", Slot::Projects},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.write);
        startOver();
        restoreSignedIn();
        const GlobalLegalOperation &list = globalLegalOperation(c.list);
        const GlobalLegalOperation &write = globalLegalOperation(c.write);
        HeldAnswer held(ScriptedResponse::json(json::array()));
        service->on("GET", list.pathWith("p-1"), held.handler());
        service->on(write.method, write.pathWith("other"), ScriptedResponse::json(write.answer));
        auto load = start([&] { list.call(*workspace, "p-1"); });
        ASSERT_TRUE(
            eventually([&] { return Access::joinedCallers(*workspace, static_cast<int>(c.slot)) == 1; }));

        // The write names another record or project than the one the load serves.
        write.call(*workspace, "other");
        EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
        held.release();
        EXPECT_EQ(load.get(), nullptr);
    }
}

TEST_F(GlobalLegalLists, TheEndOfTheSessionStopsADetachedLoad)
{
    HeldAnswer held(ScriptedResponse::json(json::array({kEntity})));
    service->on("GET", entitiesPath("p-1"), held.handler());
    service->on("PATCH", kAPI + "/company/global-legal/entities/en-1/status",
                ScriptedResponse::json(kEntity));
    auto load = start([&] { globallegal::globalLegalEntities(*workspace, "p-1"); });
    ASSERT_TRUE(
        eventually([&] { return Access::joinedCallers(*workspace, static_cast<int>(Slot::Entities)) == 1; }));
    globallegal::transitionGlobalLegalEntity(*workspace, "en-1",
                                             EnterpriseGlobalEntityTransition::decode(kStatusTransition));
    ASSERT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);

    workspace->signOut();

    // The answer is still held back: only the stop can have ended the load.
    ASSERT_EQ(load.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(isFailure<CancellationError>(load.get()));
}

// Under ThreadSanitizer in CI: the frame's sections, slots and detached loads across threads.

TEST_F(GlobalLegalLists, MixedCallsAcrossASignOutEndCleanly)
{
    // Sampled while the service holds each answer: the client's own count of requests on the
    // wire, so that an aborted request the service still holds does not count.
    std::atomic<std::size_t> mostOnTheWire{0};
    std::atomic<int> answering{0};
    const auto slowly = [&](json answer) {
        return [&, answer = std::move(answer)](const RecordedRequest &) {
            ++answering;
            const std::size_t now = workspace->client().requestGate().activeCount();
            std::size_t most = mostOnTheWire.load();
            while (now > most && !mostOnTheWire.compare_exchange_weak(most, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            --answering;
            return ScriptedResponse::json(answer);
        };
    };
    const std::vector<std::string> mixed = {
        "globalLegalProjects",      "globalLegalEntities",
        "createGlobalLegalEntity",  "globalLegalLicenses",
        "globalLegalDashboard",     "transitionGlobalLegalLicense",
        "globalLegalProject",       "globalLegalPreflightAssessments",
        "createGlobalLegalProject", "reassessGlobalLegalTaxComplianceObligation",
        "globalLegalFundFlowPlans", "globalLegalJurisdictions",
    };
    for (const std::string &name : mixed) {
        const GlobalLegalOperation &row = globalLegalOperation(name);
        service->on(row.method, row.pathWith("p-1"), slowly(row.answer));
    }

    std::vector<std::future<std::vector<std::exception_ptr>>> threads;
    for (std::size_t thread = 0; thread < 8; ++thread) {
        threads.push_back(std::async(std::launch::async, [&, thread] {
            std::vector<std::exception_ptr> outcomes;
            for (std::size_t call = 0; call < 4; ++call) {
                const GlobalLegalOperation &row =
                    globalLegalOperation(mixed[(thread * 4 + call) % mixed.size()]);
                outcomes.push_back(failureOf([&] { row.call(*workspace, "p-1"); }));
            }
            return outcomes;
        }));
    }
    ASSERT_TRUE(eventually([&] { return service->requestCount() >= 8; }));
    workspace->signOut();

    int values = 0;
    for (auto &thread : threads) {
        for (const std::exception_ptr &outcome : thread.get()) {
            const bool expected = outcome == nullptr || isFailure<CancellationError>(outcome) ||
                                  apiErrorCase(outcome) == EnterpriseAPIError::Case::Unauthenticated;
            EXPECT_TRUE(expected) << enterpriseFailureDescription(outcome);
            values += outcome == nullptr ? 1 : 0;
        }
    }
    EXPECT_GT(values, 0);
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
    EXPECT_LE(mostOnTheWire.load(), EnterpriseRequestGate::kMaximumActive);
    // Every load has ended: nothing more reaches the service.
    EXPECT_TRUE(eventually([&] { return answering.load() == 0; }));
    const std::size_t sent = service->requestCount();
    workspace->shutdown();
    EXPECT_EQ(service->requestCount(), sent);
}

} // namespace
} // namespace brannoway::testing
