// The lists of the global legal centre that take more than one request: the jurisdiction
// catalogue read page by page, and the project lists loaded single-flight.

#include "tests/core/globallegal/GlobalLegalOperationsSupport.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <future>
#include <memory>
#include <string_view>
#include <thread>

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using Slot = globallegal::GlobalLegalSlot;
using nlohmann::json;
using namespace globallegalfixtures;

// The exact path the catalogue read uses; `rawQueries` matches recorded requests against it
// character for character.
const std::string kJurisdictionsPath = kAPI + "/company/global-legal/jurisdictions";

// Builds the entity list path for a project segment, which is used as given and so must already be
// encoded.
std::string entitiesPath(const std::string &segment)
{
    return kAPI + "/company/global-legal/projects/" + segment + "/entities";
}

/// The value of `name` in a raw query "limit=..&offset=..".
std::int64_t queryNumber(const std::string &rawQuery, std::string_view name)
{
    // The key keeps its "=" so the parse starts at the value's first digit; `find` takes the first
    // place the text occurs anywhere in the query.
    const std::string key = std::string(name) + "=";
    const std::size_t at = rawQuery.find(key);
    // Stays -1 when the name is absent, and `from_chars` leaves it untouched when no digits follow
    // the key.
    std::int64_t value = -1;
    if (at != std::string::npos)
        std::from_chars(rawQuery.data() + at + key.size(), rawQuery.data() + rawQuery.size(), value);
    return value;
}

/// Serves `records` page by page as the query asks.
Handler pages(json records)
{
    // The handler owns the moved records and answers each request with the slice from offset to
    // offset + limit, cut at the array's end. With 1000 records, "limit=100&offset=900" returns
    // records 900 to 999, and "limit=1&offset=1000" returns an empty array.
    return [records = std::move(records)](const RecordedRequest &request) {
        const auto size = static_cast<std::int64_t>(records.size());
        // Capping at the size keeps `begin() + offset` inside the array when a request asks beyond
        // the last record.
        const std::int64_t offset = std::min(queryNumber(request.rawQuery, "offset"), size);
        // A short last page comes out naturally: with 150 records and "limit=100&offset=100", end
        // is min(200, 150) = 150, so 50 records are returned.
        const std::int64_t end = std::min(offset + queryNumber(request.rawQuery, "limit"), size);
        return ScriptedResponse::json(json(records.begin() + offset, records.begin() + end));
    };
}

json withID(const json &record, const std::string &id)
{
    // A copy of `record` with only its "id" replaced.
    return patched(record, {{"id", id}});
}

// Builds `count` copies with identifiers prefix0 to prefix(count - 1); numbered(kJurisdiction,
// 1000, "jp-") therefore ends with "jp-999".
json numbered(const json &record, int count, const std::string &prefix)
{
    json records = json::array();
    for (int i = 0; i < count; ++i)
        records.push_back(withID(record, prefix + std::to_string(i)));
    return records;
}

// Keeps the ids in the order the list returned them, so lists of different record types compare as
// plain strings.
std::vector<std::string> idsOf(const auto &records)
{
    std::vector<std::string> ids;
    for (const auto &record : records)
        ids.push_back(record.id);
    return ids;
}

/// A single-flight list as a table row: its operation's row, its slot, the identifiers of the
/// records a call returns, and a record it lists.
struct SharedList
{
    // The row name in the operation table; `path` looks it up to build the request path.
    std::string name;
    // Cast to int to ask the test access how many callers have joined this list's load.
    Slot slot;
    // Calls the list for a project identifier and reduces the records to their ids.
    std::function<std::vector<std::string>(EnterpriseWorkspace &, const std::string &)> ids;
    // The fixture record the scripted answers list; its "id" is the one id a one-record answer
    // should yield.
    json record;

    [[nodiscard]] std::string path(const std::string &segment) const
    {
        // Takes the path from the table row, so it matches what the list really sends, provided
        // the segment is already encoded.
        return globalLegalOperation(name).pathWith(segment);
    }
};

template <typename Record>
SharedList sharedList(std::string name, Slot slot,
                      std::vector<Record> (*list)(EnterpriseWorkspace &, const std::string &,
                                                  std::stop_token),
                      json record)
{
    // The adapter passes a default-constructed stop token, so these calls are never stopped from
    // outside and end only through the workspace.
    return {std::move(name), slot,
            [list](EnterpriseWorkspace &w, const std::string &projectID) {
                return idsOf(list(w, projectID, {}));
            },
            std::move(record)};
}

SharedList projectsList()
{
    // The projects list takes no project identifier, so its lambda ignores the second argument,
    // while `path` still fills the segment from its row.
    return {"globalLegalProjects", Slot::Projects,
            [](EnterpriseWorkspace &w, const std::string &) {
                return idsOf(globallegal::globalLegalProjects(w));
            },
            kProject};
}

SharedList entitiesList()
{
    return sharedList("globalLegalEntities", Slot::Entities, globallegal::globalLegalEntities, kEntity);
}

SharedList licencesList()
{
    return sharedList("globalLegalLicenses", Slot::Licenses, globallegal::globalLegalLicenses, kLicense);
}

SharedList contractsList()
{
    return sharedList("globalLegalContracts", Slot::Contracts, globallegal::globalLegalContracts,
                      listedRecord("globalLegalContracts"));
}

SharedList screeningsList()
{
    return sharedList("globalLegalScreeningCases", Slot::Screenings, globallegal::globalLegalScreeningCases,
                      listedRecord("globalLegalScreeningCases"));
}

std::vector<SharedList> tradeLists()
{
    // The four lists of one project in the trade group, loaded side by side in
    // ListsOfOneProjectLoadSideBySide.
    return {contractsList(),
            sharedList("globalLegalProfessionalAssignments", Slot::Assignments,
                       globallegal::globalLegalProfessionalAssignments,
                       listedRecord("globalLegalProfessionalAssignments")),
            sharedList("globalLegalTradeTransactions", Slot::Transactions,
                       globallegal::globalLegalTradeTransactions,
                       listedRecord("globalLegalTradeTransactions")),
            screeningsList()};
}

class GlobalLegalLists : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        restoreSignedIn();
        // Clearing after sign-in means request counts and query lists cover only the test's own
        // calls.
        service->clearRequests();
    }

    // The raw queries sent to `path`, in the order the service recorded them.
    std::vector<std::string> rawQueries(const std::string &path) const
    {
        std::vector<std::string> queries;
        for (const RecordedRequest &request : service->requests()) {
            if (request.path == path)
                queries.push_back(request.rawQuery);
        }
        return queries;
    }

    /// Ends the session and begins another, with no request recorded.
    void signInAfresh()
    {
        // A new session starts with no slot or load left from the previous case, so waits on
        // joined callers count only this case's calls.
        startOver();
        restoreSignedIn();
        service->clearRequests();
    }

    /// Runs `call` on a thread of its own; the future holds its failure, if any.
    std::future<std::exception_ptr> start(std::function<void()> call)
    {
        // `std::launch::async` forces a thread of its own, so the call can block on a held answer
        // while the test goes on; `failureOf` yields a null pointer when the call returns
        // normally.
        return std::async(std::launch::async, [call = std::move(call)] { return failureOf(call); });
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
    // Eleven requests: ten full pages of 100, then a one-record probe at offset 1000 whose empty
    // answer ends the read.
    ASSERT_EQ(queries.size(), 11u);
    EXPECT_EQ(queries.front(), "limit=100&offset=0");
    EXPECT_EQ(queries[9], "limit=100&offset=900");
    EXPECT_EQ(queries.back(), "limit=1&offset=1000");

    // The second half needs a fresh session, since a read that failed must not leave state for the
    // next one.
    startOver();
    restoreSignedIn();
    // With 1001 records the probe at offset 1000 returns "jp-1000", which is one beyond the bound,
    // so the read fails instead of returning.
    service->on("GET", kJurisdictionsPath, pages(numbered(kJurisdiction, 1001, "jp-")));
    const std::exception_ptr failure = failureOf([&] { globallegal::globalLegalJurisdictions(*workspace); });
    ASSERT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::ListLimitExceeded);
    try {
        std::rethrow_exception(failure);
    } catch (const EnterpriseAPIError &error) {
        // The error reports the bound itself, 1000, not the number of records served.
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
    // Identifiers are compared after trimming; without an identifier, the trimmed fields are the
    // key; and distinct identifiers keep both packs even when every field matches.
    const Case cases[] = {
        {"the same identifier, once padded", json::array({pack(" j1 ", "SG"), pack("j1", "MY")}), 1},
        {"no identifier, the same trimmed fields", json::array({pack("", "SG"), pack(" ", " SG ")}), 1},
        {"other identifiers, the same fields", json::array({pack("j1", "SG"), pack("j2", "SG")}), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case registers its own answer on the same path before reading again.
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
    // The held answer keeps every request waiting until it is released, so two reads can overlap.
    HeldAnswer held(ScriptedResponse::json(json::array({kJurisdiction})));
    service->on("GET", kJurisdictionsPath, held.handler());

    auto first = start([&] { globallegal::globalLegalJurisdictions(*workspace); });
    auto second = start([&] { globallegal::globalLegalJurisdictions(*workspace); });
    // Both first pages must be on the wire before release; if the second read joined the first,
    // the count would stay at 1 and this wait would fail.
    EXPECT_TRUE(eventually([&] { return service->requestCount() == 2; }));
    held.release();

    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
    // Each read starts at offset 0 and stops after one record, a page shorter than its limit of
    // 100.
    EXPECT_EQ(rawQueries(kJurisdictionsPath),
              (std::vector<std::string>{"limit=100&offset=0", "limit=100&offset=0"}));
}

TEST_F(GlobalLegalLists, AnUnauthenticatedPageSignsOut)
{
    const Handler catalogue = pages(numbered(kJurisdiction, 500, "jp-"));
    // Only the page at offset 200 is refused; the other pages come from the 500-record catalogue.
    service->on("GET", kJurisdictionsPath, [&](const RecordedRequest &request) {
        return queryNumber(request.rawQuery, "offset") == 200
                   ? ScriptedResponse::json({{"detail", "expired"}}, 401)
                   : catalogue(request);
    });

    EXPECT_EQ(apiErrorCase(failureOf([&] { globallegal::globalLegalJurisdictions(*workspace); })),
              EnterpriseAPIError::Case::Unauthenticated);
    // Three requests, at offsets 0, 100 and 200, and none after the 401.
    EXPECT_EQ(rawQueries(kJurisdictionsPath).size(), 3u);
    // The 401 clears the stored credentials once and publishes the session as Anonymous.
    EXPECT_EQ(persistence->clears(), 1);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
}

// Single-flight lists

TEST_F(GlobalLegalLists, OverlappingCallsForOneKeyShareOneSeries)
{
    // One list that takes no project identifier and one that does, so both kinds of key are
    // covered.
    for (const SharedList &list : {projectsList(), contractsList()}) {
        SCOPED_TRACE(list.name);
        signInAfresh();
        HeldAnswer held(ScriptedResponse::json(json::array({list.record})));
        service->on("GET", list.path("p-1"), held.handler());

        auto first = std::async(std::launch::async, [&] { return list.ids(*workspace, "p-1"); });
        // The first caller must join before the second starts; this fixes the order, so the second
        // finds a load in progress rather than starting one.
        ASSERT_TRUE(
            eventually([&] { return Access::joinedCallers(*workspace, static_cast<int>(list.slot)) == 1; }));
        auto second = std::async(std::launch::async, [&] { return list.ids(*workspace, "p-1"); });
        ASSERT_TRUE(
            eventually([&] { return Access::joinedCallers(*workspace, static_cast<int>(list.slot)) == 2; }));
        held.release();

        const std::vector<std::string> expected{list.record.at("id").get<std::string>()};
        EXPECT_EQ(first.get(), expected);
        EXPECT_EQ(second.get(), expected);
        // Both callers got the same ids from one request.
        EXPECT_EQ(service->requestCount(), 1u);
        // Once the answer arrives the slot gives up the load, and none is left held.
        EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
    }
}

TEST_F(GlobalLegalLists, ASharedListIsBoundedAtTwoHundred)
{
    for (const SharedList &list : {projectsList(), contractsList()}) {
        SCOPED_TRACE(list.name);
        const std::string path = list.path("p-1");
        // This test does not sign in afresh, so it clears requests to let `rawQueries` see only
        // this iteration.
        service->clearRequests();
        service->on("GET", path, pages(numbered(list.record, 200, "r-")));
        EXPECT_EQ(list.ids(*workspace, "p-1").size(), 200u);
        // Pages at offsets 0 and 100, then a one-record probe at 200 whose empty answer shows the
        // list ends at the bound.
        EXPECT_EQ(rawQueries(path), (std::vector<std::string>{"limit=100&offset=0", "limit=100&offset=100",
                                                              "limit=1&offset=200"}));

        // With 201 records the probe returns "r-200", so the call fails with ListLimitExceeded and
        // limit 200.
        service->on("GET", path, pages(numbered(list.record, 201, "r-")));
        const std::exception_ptr failure = failureOf([&] { list.ids(*workspace, "p-1"); });
        ASSERT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::ListLimitExceeded);
        try {
            std::rethrow_exception(failure);
        } catch (const EnterpriseAPIError &error) {
            EXPECT_EQ(error.limit(), 200);
        }
    }
}

TEST_F(GlobalLegalLists, AnotherProjectTakesTheLoadOver)
{
    // " A" is another key than "A", and goes out as its own segment.
    for (const SharedList &list : {entitiesList(), screeningsList()}) {
        for (const std::string &other : {std::string("B"), std::string(" A")}) {
            SCOPED_TRACE(list.name + " '" + other + "'");
            signInAfresh();
            // The space in " A" is percent-encoded, so its answer is registered at "%20A".
            const std::string otherSegment = other == "B" ? "B" : "%20A";
            HeldAnswer held(ScriptedResponse::json(json::array({withID(list.record, "rec-a")})));
            service->on("GET", list.path("A"), held.handler());
            service->on("GET", list.path(otherSegment),
                        ScriptedResponse::json(json::array({withID(list.record, "rec-b")})));

            auto first = start([&] { list.ids(*workspace, "A"); });
            // The call for the second key must not start until the first GET has gone out, so it
            // meets a running load.
            ASSERT_TRUE(eventually([&] { return service->requestCount("GET", list.path("A")) == 1; }));
            // The call for the other key runs on this thread and takes the slot over from the load
            // for "A".
            const std::vector<std::string> taken = list.ids(*workspace, other);

            EXPECT_EQ(taken, std::vector<std::string>{"rec-b"});
            // The caller of the replaced load receives CancellationError, and neither load is left
            // held.
            EXPECT_TRUE(isFailure<CancellationError>(first.get()));
            EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
        }
    }
}

TEST_F(GlobalLegalLists, ListsOfOneProjectLoadSideBySide)
{
    const std::vector<SharedList> lifecycle{entitiesList(), licencesList()};
    for (const std::vector<SharedList> &lists : {lifecycle, tradeLists()}) {
        SCOPED_TRACE(lists.front().name);
        signInAfresh();
        // Each HeldAnswer lives on the heap, so it keeps its address as the vector grows.
        std::vector<std::unique_ptr<HeldAnswer>> held;
        for (const SharedList &list : lists) {
            held.push_back(std::make_unique<HeldAnswer>(ScriptedResponse::json(json::array({list.record}))));
            service->on("GET", list.path("p-1"), held.back()->handler());
        }

        std::vector<std::future<std::vector<std::string>>> loads;
        for (const SharedList &list : lists)
            loads.push_back(std::async(std::launch::async, [&] { return list.ids(*workspace, "p-1"); }));
        // Every list has its own request on the wire at once, and each holds its own load, so
        // different slots of one project never join or cancel each other.
        ASSERT_TRUE(eventually([&] { return service->requestCount() == lists.size(); }));
        EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), static_cast<int>(lists.size()));
        for (const std::unique_ptr<HeldAnswer> &answer : held)
            answer->release();

        for (std::size_t i = 0; i < lists.size(); ++i)
            EXPECT_EQ(loads[i].get(), std::vector<std::string>{lists[i].record.at("id").get<std::string>()});
        EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
    }
}

// A save detaches the running load of its list

TEST_F(GlobalLegalLists, ASaveLeavesTheRunningLoadToItsCallers)
{
    const struct
    {
        SharedList list;
        const char *create;
    } cases[] = {
        {entitiesList(), "createGlobalLegalEntity"},
        {contractsList(), "createGlobalLegalContract"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.create);
        signInAfresh();
        const GlobalLegalOperation &create = globalLegalOperation(c.create);
        HeldAnswer before(ScriptedResponse::json(json::array({withID(c.list.record, "rec-old")})));
        // Counts the reads atomically because the second GET arrives while the first is still
        // blocked in the handler.
        std::atomic<int> reads{0};
        service->on("GET", c.list.path("p-1"), [&](const RecordedRequest &request) {
            // The first read blocks on `before` and answers "rec-old"; every later read answers at
            // once with "rec-old" and "rec-new".
            return ++reads == 1 ? before.handler()(request)
                                : ScriptedResponse::json(json::array(
                                      {withID(c.list.record, "rec-old"), withID(c.list.record, "rec-new")}));
        });
        service->on("POST", create.pathWith("p-1"), ScriptedResponse::json(create.answer));
        auto stale = std::async(std::launch::async, [&] { return c.list.ids(*workspace, "p-1"); });
        // Waits until the held GET is sent, so the create lands on a running load.
        ASSERT_TRUE(eventually([&] { return service->requestCount() > 0; }));

        create.call(*workspace, "p-1");
        // A successful create detaches the list's running load, so the slot holds none.
        ASSERT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
        // A fresh call does not join the detached load; it sends a second GET and gets both ids
        // while the first GET is still held.
        const std::vector<std::string> fresh = c.list.ids(*workspace, "p-1");
        before.release();

        EXPECT_EQ(fresh, (std::vector<std::string>{"rec-old", "rec-new"}));
        // The detached load still answers its own caller with the old list, after the fresh list
        // has already been read.
        EXPECT_EQ(stale.get(), std::vector<std::string>{"rec-old"});
        EXPECT_EQ(reads, 2);
    }
}

TEST_F(GlobalLegalLists, AFailedSaveDetachesNothing)
{
    const struct
    {
        SharedList list;
        const char *write;
    } cases[] = {
        {entitiesList(), "createGlobalLegalEntity"},
        {screeningsList(), "dispositionGlobalLegalScreeningCase"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.write);
        signInAfresh();
        const GlobalLegalOperation &write = globalLegalOperation(c.write);
        HeldAnswer held(ScriptedResponse::json(json::array({c.list.record})));
        service->on("GET", c.list.path("p-1"), held.handler());
        // The write is refused with a 409, so it fails without changing anything.
        service->on(write.method, write.pathWith("p-1"), ScriptedResponse::json({{"detail", "重复"}}, 409));
        // Waits until exactly `callers` callers have joined the list's load.
        const auto joined = [&](int callers) {
            return eventually(
                [&] { return Access::joinedCallers(*workspace, static_cast<int>(c.list.slot)) == callers; });
        };
        auto first = std::async(std::launch::async, [&] { return c.list.ids(*workspace, "p-1"); });
        ASSERT_TRUE(joined(1));

        // The refusal surfaces as the Server case, and the load stays attached to its slot.
        EXPECT_EQ(apiErrorCase(failureOf([&] { write.call(*workspace, "p-1"); })),
                  EnterpriseAPIError::Case::Server);
        auto second = std::async(std::launch::async, [&] { return c.list.ids(*workspace, "p-1"); });
        // The second caller can join only because the failed write left the load in place.
        ASSERT_TRUE(joined(2));
        held.release();

        EXPECT_EQ(first.get(), second.get());
        // Both callers shared one GET and received the same ids.
        EXPECT_EQ(service->requestCount("GET", c.list.path("p-1")), 1u);
    }
}

TEST_F(GlobalLegalLists, EachSaveDetachesTheLoadOfTheListThatShowsIt)
{
    struct Case
    {
        const char *write;
        const char *list;
        Slot slot;
    };
    // Each write is paired with the list slot it detaches; an obligation transition detaches the
    // projects list, which carries the obligations.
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
        {"createGlobalLegalContract", "globalLegalContracts", Slot::Contracts},
        {"createGlobalLegalProfessionalAssignment", "globalLegalProfessionalAssignments", Slot::Assignments},
        {"createGlobalLegalTradeTransaction", "globalLegalTradeTransactions", Slot::Transactions},
        {"createGlobalLegalScreeningCase", "globalLegalScreeningCases", Slot::Screenings},
        {"dispositionGlobalLegalScreeningCase", "globalLegalScreeningCases", Slot::Screenings},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.write);
        startOver();
        restoreSignedIn();
        const GlobalLegalOperation &list = globalLegalOperation(c.list);
        const GlobalLegalOperation &write = globalLegalOperation(c.write);
        // An empty answer keeps the check on detaching, not on the records the list returns.
        HeldAnswer held(ScriptedResponse::json(json::array()));
        service->on("GET", list.pathWith("p-1"), held.handler());
        // The write is answered only at "other", a different identifier from the load's "p-1".
        service->on(write.method, write.pathWith("other"), ScriptedResponse::json(write.answer));
        auto load = start([&] { list.call(*workspace, "p-1"); });
        ASSERT_TRUE(
            eventually([&] { return Access::joinedCallers(*workspace, static_cast<int>(c.slot)) == 1; }));

        // The write names another record or project than the one the load serves.
        write.call(*workspace, "other");
        // Detaching goes by list, not by key: the load for "p-1" is detached although the write
        // named "other".
        EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
        held.release();
        // A detached load still completes for its caller once released, with no failure.
        EXPECT_EQ(load.get(), nullptr);
    }
}

TEST_F(GlobalLegalLists, TheEndOfTheSessionStopsADetachedLoad)
{
    HeldAnswer held(ScriptedResponse::json(json::array({kEntity})));
    service->on("GET", entitiesPath("p-1"), held.handler());
    // The status transition of entity "en-1", whose answer is needed to detach the entity load.
    service->on("PATCH", kAPI + "/company/global-legal/entities/en-1/status",
                ScriptedResponse::json(kEntity));
    auto load = start([&] { globallegal::globalLegalEntities(*workspace, "p-1"); });
    ASSERT_TRUE(
        eventually([&] { return Access::joinedCallers(*workspace, static_cast<int>(Slot::Entities)) == 1; }));
    // The transition detaches the running entity load, so no slot holds it.
    globallegal::transitionGlobalLegalEntity(*workspace, "en-1",
                                             EnterpriseGlobalEntityTransition::decode(kStatusTransition));
    ASSERT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);

    // Signing out must reach a load that no slot holds any more.
    workspace->signOut();

    // The answer is still held back: only the stop can have ended the load.
    ASSERT_EQ(load.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(isFailure<CancellationError>(load.get()));
}

// Under ThreadSanitizer in CI: the frame's sections, slots and detached loads across threads.

TEST_F(GlobalLegalLists, MixedCallsAcrossASignOutEndCleanly)
{
    // The mix covers reads, writes, the catalogue and lists from every slot, and all run across a
    // sign-out.
    const MixedCalls seen = callMixedAcrossASignOut(*workspace, *service,
                                                    {
                                                        "globalLegalProjects",
                                                        "globalLegalContracts",
                                                        "globalLegalEntities",
                                                        "createGlobalLegalContract",
                                                        "globalLegalProfessionalAssignments",
                                                        "createGlobalLegalEntity",
                                                        "globalLegalTradeTransactions",
                                                        "globalLegalLicenses",
                                                        "globalLegalScreeningCases",
                                                        "dispositionGlobalLegalScreeningCase",
                                                        "globalLegalDashboard",
                                                        "createGlobalLegalScreeningCase",
                                                        "transitionGlobalLegalLicense",
                                                        "globalLegalDataAssets",
                                                        "globalLegalProject",
                                                        "reassessGlobalLegalDueDiligenceCell",
                                                        "globalLegalPreflightAssessments",
                                                        "createGlobalLegalTradeTransaction",
                                                        "createGlobalLegalProject",
                                                        "globalLegalImmigrationCaseRevisions",
                                                        "reassessGlobalLegalTaxComplianceObligation",
                                                        "createGlobalLegalProfessionalAssignment",
                                                        "globalLegalFundFlowPlans",
                                                        "globalLegalJurisdictions",
                                                    });

    int values = 0;
    for (const std::exception_ptr &outcome : seen.outcomes) {
        // Each call ends in one of three ways: a value, a cancellation, or an unauthenticated
        // refusal.
        const bool expected = outcome == nullptr || isFailure<CancellationError>(outcome) ||
                              apiErrorCase(outcome) == EnterpriseAPIError::Case::Unauthenticated;
        EXPECT_TRUE(expected) << enterpriseFailureDescription(outcome);
        values += outcome == nullptr ? 1 : 0;
    }
    // At least one call returned a value.
    EXPECT_GT(values, 0);
    EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
    // The requests in flight never exceeded the request gate's maximum.
    EXPECT_LE(seen.mostOnTheWire, EnterpriseRequestGate::kMaximumActive);
    // Every load has ended: nothing more reaches the service.
    EXPECT_TRUE(eventually([&] { return seen.answering->load() == 0; }));
    // After every load has ended, shutting down sends nothing further.
    const std::size_t sent = service->requestCount();
    workspace->shutdown();
    EXPECT_EQ(service->requestCount(), sent);
}

} // namespace
} // namespace brannoway::testing
