/*
 * Runs the enterprise API client against a scripted local HTTP service. Each test registers canned
 * answers by method and path with service.on, makes a client call, then checks either the
 * EnterpriseAPIError it throws or the request the service recorded. The fixture builds its client
 * from the service's base URL and a device-ID provider. apiError turns a thrown error into a value
 * that can be compared with an expected one. The tests cover size ceilings while bytes arrive,
 * status-to-error mapping, the exact header set sent, local checks that stop a call before any
 * request, cancellation and request permits, list ceilings, and offset paging with key
 * de-duplication.
 */
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/legalide/EnterpriseLegalIDECalls.h"
#include "tests/support/StandInService.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedResponse;
using testing::StandInService;

// Device ID that the default provider returns. The test at 172 appends a newline to it to show
// that a malformed device ID is refused before sending.
const std::string kDevice = "device-0f8fad5b-d9cb-469f-a165-70867728950e";
// Session JTI that passes the client's local checks, unlike the value "short" used in the
// local-check test.
const std::string kSession = "session-jti-0123456789abcdef";

/// A record of the tests: {"id": "..."}.
struct Item
{
    std::string id;
    // Decodes one record by reading its "id" string through ObjectReader. The CodingPath locates
    // any decoding failure. get, send, getList and getOffsetPages reach records through this
    // static.
    static Item decode(const nlohmann::json &json, const CodingPath &path)
    {
        return {ObjectReader(json, path).string("id")};
    }
};

class EnterpriseAPIClientTest : public ::testing::Test
{
protected:
    // The default provider returns kDevice. The local-check test passes another provider to build
    // a second client against the same service.
    EnterpriseAPIClient makeClient(std::function<std::string()> device = [] { return kDevice; })
    {
        return EnterpriseAPIClient(EnterpriseAPIConfiguration(service.baseURL()),
                                   {.deviceIDProvider = std::move(device)});
    }

    // Returns the EnterpriseAPIError thrown by call. If call returns normally, ADD_FAILURE marks
    // the test failed, so the test fails even when the expected error is invalidResponse. The
    // returned placeholder only lets the caller's comparison compile and run.
    template <typename F> static EnterpriseAPIError apiError(F &&call)
    {
        try {
            call();
        } catch (const EnterpriseAPIError &error) {
            return error;
        }
        ADD_FAILURE() << "no EnterpriseAPIError";
        return EnterpriseAPIError::invalidResponse();
    }

    // Declared before client, so it is constructed first and its baseURL already exists when
    // makeClient runs in client's initialiser.
    StandInService service;
    EnterpriseAPIClient client = makeClient();
};

TEST_F(EnterpriseAPIClientTest, ByteLimitsHoldWhileBytesArrive)
{
    // 4'194'302 letters plus two quotes give exactly 4'194'304 bytes, the largest success body
    // that is accepted.
    const std::string exact = "\"" + std::string(4'194'302, 'a') + "\"";
    // One trailing space makes 4'194'305 bytes, one over the ceiling.
    const std::string over = exact + " ";
    auto plain = [](std::string body) {
        return ScriptedResponse::text(std::move(body), 200, "application/json; charset=utf-8");
    };
    // The same bodies are also sent chunked, without Content-Length. Both forms must meet the same
    // ceiling, so the limit has to be enforced as bytes are read, not only from the declared
    // length.
    auto chunked = [&](std::string body) {
        ScriptedResponse response = plain(std::move(body));
        response.chunked = true;
        return response;
    };
    service.on("GET", "/api/v1/exact", plain(exact));
    service.on("GET", "/api/v1/exact-chunked", chunked(exact));
    service.on("GET", "/api/v1/over", plain(over));
    service.on("GET", "/api/v1/over-chunked", chunked(over));
    // A 20'000-byte error page exceeds the lower 16'384-byte ceiling that applies to error bodies,
    // even though it is far below the success ceiling.
    service.on("GET", "/api/v1/missing", ScriptedResponse::text(std::string(20'000, 'x'), 404, "text/html"));

    EXPECT_EQ(client.performRaw({.path = "/exact"}).body.size(), 4'194'304u);
    EXPECT_EQ(client.performRaw({.path = "/exact-chunked"}).body.size(), 4'194'304u);
    for (const char *path : {"/over", "/over-chunked"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(apiError([&] { client.performRaw({.path = path}); }),
                  EnterpriseAPIError::responseTooLarge(4'194'304));
    }
    EXPECT_EQ(apiError([&] { client.performRaw({.path = "/missing"}); }),
              EnterpriseAPIError::responseTooLarge(16'384));
}

TEST_F(EnterpriseAPIClientTest, CompressedAnswersAreLimitedByTheirDecodedSize)
{
    // A bare "application/json" is gzipped by the stand-in when the client accepts it.
    const std::string over = "\"" + std::string(4'194'303, 'a') + "\"";
    service.on("GET", "/api/v1/zipped", ScriptedResponse::text(over, 200, "application/json"));
    // A small gzipped answer must still decode normally after the large one was refused.
    service.on("GET", "/api/v1/small", ScriptedResponse::text(R"({"id":"a"})", 200, "application/json"));
    EXPECT_EQ(apiError([&] { client.performRaw({.path = "/zipped"}); }),
              EnterpriseAPIError::responseTooLarge(4'194'304));
    EXPECT_EQ(client.get<Item>("/small", {}, kSession).id, "a");
    EXPECT_NE(service.lastRequest().header("Accept-Encoding").value_or("").find("gzip"), std::string::npos);
}

TEST_F(EnterpriseAPIClientTest, StatusRoad)
{
    // A well-formed step-up challenge. It is nested under "detail" in the 428 answers below.
    const nlohmann::json challenge = {
        {"code", "step_up"},        {"message", "请验证"}, {"challenge", "c-0123456789abcdef"},
        {"auth_method", "totp"},    {"expires_in", 120},   {"evidence_id", "ev-1"},
        {"representation", "text"}, {"purpose", "review"}};
    const nlohmann::json visual = {
        {"detail", {{"code", "visual_dlp_clearance_required"}, {"message", "需要视觉许可"}}}};
    // A 401 maps to unauthenticated whatever its detail says.
    service.on("GET", "/api/v1/s401", ScriptedResponse::json({{"detail", "whatever"}}, 401));
    service.on("GET", "/api/v1/s428", ScriptedResponse::json({{"detail", challenge}}, 428));
    // The same challenge with one extra top-level key. The test at 120 expects this to fall back
    // to a Server error instead of a step-up.
    service.on("GET", "/api/v1/s428-extra", ScriptedResponse::json({{"detail", challenge}, {"x", 1}}, 428));
    service.on("GET", "/api/v1/visual403", ScriptedResponse::json(visual, 403));
    service.on("GET", "/api/v1/visual428", ScriptedResponse::json(visual, 428));
    service.on("GET", "/api/v1/other-code",
               ScriptedResponse::json({{"detail", {{"code", "other"}, {"message", "禁止"}}}}, 403));
    service.on("GET", "/api/v1/s500", ScriptedResponse::json({{"detail", "服务异常"}}, 500));

    EXPECT_EQ(apiError([&] { client.performRaw({.path = "/s401"}); }), EnterpriseAPIError::unauthenticated());
    const EnterpriseAPIError stepUp = apiError([&] { client.performRaw({.path = "/s428"}); });
    ASSERT_EQ(stepUp.kind(), EnterpriseAPIError::Case::EvidenceTextStepUpRequired);
    // The challenge's expires_in of 120 is carried through into stepUpChallenge.
    EXPECT_EQ(stepUp.stepUpChallenge()->expiresIn, 120);
    EXPECT_EQ(apiError([&] { client.performRaw({.path = "/s428-extra"}); }).kind(),
              EnterpriseAPIError::Case::Server);
    // The visual clearance code maps to the same error under both 403 and 428, keeping its code
    // and message.
    for (const char *path : {"/visual403", "/visual428"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(apiError([&] { client.performRaw({.path = path}); }),
                  EnterpriseAPIError::visualDLPClearanceRequired(
                      {"visual_dlp_clearance_required", "需要视觉许可"}));
    }
    // An unknown code under 403 becomes a plain server error that carries the status and the
    // detail's message.
    EXPECT_EQ(apiError([&] { client.performRaw({.path = "/other-code"}); }),
              EnterpriseAPIError::server(403, "禁止"));
    // A string detail becomes the message of the server error.
    EXPECT_EQ(apiError([&] { client.performRaw({.path = "/s500"}); }),
              EnterpriseAPIError::server(500, "服务异常"));
}

TEST_F(EnterpriseAPIClientTest, EmptyBodiesOnlyForCallsThatIgnoreThem)
{
    // This DELETE answer has a JSON body that discard ignores. The empty 204 at 137 is accepted
    // only by send<EmptyResponse>. send<Item> on the same empty answer is invalidResponse.
    service.on("DELETE", "/api/v1/cases/c1", ScriptedResponse::json({{"deleted", true}}));
    service.on("POST", "/api/v1/empty", ScriptedResponse::empty(204));
    EXPECT_NO_THROW(client.discard("/cases/c1", EnterpriseHTTPMethod::Delete, {}, kSession));
    EXPECT_NO_THROW(client.send<EmptyResponse>("/empty", EnterpriseHTTPMethod::Post, {}, kSession));
    EXPECT_EQ(apiError([&] { client.send<Item>("/empty", EnterpriseHTTPMethod::Post, {}, kSession); }),
              EnterpriseAPIError::invalidResponse());
}

TEST_F(EnterpriseAPIClientTest, TheHeadersTheServiceReceives)
{
    service.on("POST", "/api/v1/items", ScriptedResponse::json({{"id", "a"}}));
    // With no session JTI, only accept and content-type are sent and none of the identity headers.
    // The empty object serialises to "{}".
    client.sendJSON<Item>("/items", EnterpriseHTTPMethod::Post, {}, nlohmann::json::object(), std::nullopt);
    auto request = service.lastRequest();
    EXPECT_EQ(request.applicationHeaderNames(), (std::vector<std::string>{"accept", "content-type"}));
    EXPECT_EQ(request.body, "{}");
    EXPECT_EQ(request.header("Content-Type"), "application/json");

    // With a session and an idempotency key, the recorded header names are lower-cased and sorted.
    // The three identity headers (client ID, device ID, session JTI) appear alongside the caller's
    // key.
    client.sendJSON<Item>("/items", EnterpriseHTTPMethod::Post, {}, {{"name", "合同"}}, kSession,
                          {{"idempotency-key", "entity-case-create-0123456789"}});
    request = service.lastRequest();
    EXPECT_EQ(request.applicationHeaderNames(),
              (std::vector<std::string>{"accept", "content-type", "idempotency-key", "x-mirandel-client-id",
                                        "x-mirandel-device-id", "x-mirandel-session-jti"}));
    EXPECT_EQ(request.header("X-Mirandel-Client-ID"), "com.quorvane.mirandel.company.macos");
    EXPECT_EQ(request.header("X-Mirandel-Device-ID"), kDevice);
    EXPECT_EQ(request.header("X-Mirandel-Session-JTI"), kSession);
    EXPECT_EQ(request.json(), (nlohmann::json{{"name", "合同"}}));

    // A GET carries no body, so no Content-Type header is sent.
    service.on("GET", "/api/v1/items/a", ScriptedResponse::json({{"id", "a"}}));
    client.get<Item>("/items/a", {}, kSession);
    EXPECT_FALSE(service.lastRequest().header("Content-Type").has_value());
}

TEST_F(EnterpriseAPIClientTest, LocalChecksFailBeforeAnythingIsSent)
{
    // Every call below must fail locally. The unchanged request count at 195 proves none of them
    // reached the service.
    const auto before = service.requestCount();
    // A trailing newline makes the device ID unacceptable.
    const EnterpriseAPIClient badDevice = makeClient([] { return kDevice + "\n"; });
    EXPECT_EQ(apiError([&] { badDevice.get<Item>("/items/a", {}, kSession); }),
              EnterpriseAPIError::invalidResponse());
    EXPECT_EQ(apiError([&] { client.get<Item>("/items/a", {}, "short"); }),
              EnterpriseAPIError::invalidResponse());

    // Extra headers are refused when they are anything other than Idempotency-Key, when the key is
    // repeated in another letter case, or when its value contains CR/LF.
    const std::vector<std::vector<std::pair<std::string, std::string>>> refused = {
        {{"X-Other", "entity-case-create-0123456789"}},
        {{"Idempotency-Key", "entity-case-create-0123456789"}, {"X-Other", "v"}},
        {{"Idempotency-Key", "entity-case-create-0123456789"},
         {"IDEMPOTENCY-KEY", "entity-case-create-9876543210"}},
        {{"Idempotency-Key", "entity-case-create-0123456789\r\nX-Injected: 1"}},
    };
    for (const auto &headers : refused) {
        // Labels each row by its first header name, plus its last when there are two.
        SCOPED_TRACE(headers.front().first + (headers.size() > 1 ? " + " + headers.back().first : ""));
        EXPECT_ANY_THROW(
            client.sendJSON<Item>("/items", EnterpriseHTTPMethod::Post, {}, {}, kSession, headers));
    }
    // A 15-character key is refused with the contract error type, not EnterpriseAPIError.
    EXPECT_THROW(client.sendJSON<Item>("/items", EnterpriseHTTPMethod::Post, {}, {}, kSession,
                                       {{"Idempotency-Key", "short-key-15chr"}}),
                 EnterpriseEntityDiligenceContractError);
    // A 15-byte step-up grant is refused. The next test shows 16 bytes are accepted.
    EXPECT_THROW(client.performRaw({.path = "/items", .stepUpGrant = std::string(15, 'g')}),
                 EnterpriseAPIError);
    EXPECT_EQ(service.requestCount(), before);
}

TEST_F(EnterpriseAPIClientTest, StepUpGrantTravelsInItsHeader)
{
    service.on("GET", "/api/v1/text", ScriptedResponse::json({{"id", "a"}}));
    // Grants of 16 and 256 bytes both arrive unchanged in X-Step-Up-Grant.
    for (const std::size_t length : {16u, 256u}) {
        client.performRaw({.path = "/text", .sessionJTI = kSession, .stepUpGrant = std::string(length, 'g')});
        EXPECT_EQ(service.lastRequest().header("X-Step-Up-Grant"), std::string(length, 'g'));
    }
}

TEST_F(EnterpriseAPIClientTest, AStopRequestEndsASlowAnswerAndFreesItsPermit)
{
    // 64 bytes sent in 8-byte chunks 2s apart take about 16s in all. A call that still returns
    // within 1s of the stop must have been cut off mid-body.
    ScriptedResponse slow =
        ScriptedResponse::text(std::string(64, 'x'), 200, "application/json; charset=utf-8");
    slow.chunkSize = 8;
    slow.chunkDelay = 2s;
    service.on("GET", "/api/v1/slow", slow);
    service.on("GET", "/api/v1/items/a", ScriptedResponse::json({{"id", "a"}}));

    for (int round = 0; round < 5; ++round) { // more rounds than permits: a leaked permit would block
        std::stop_source stop;
        auto call =
            std::async(std::launch::async, [&] { client.performRaw({.path = "/slow"}, stop.get_token()); });
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // The count is cumulative for the route, so round N waits for N+1 requests, for at most
        // 5s. The extra 50ms lets the body start arriving before the stop.
        while (service.requestCount("GET", "/api/v1/slow") < static_cast<std::size_t>(round + 1) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(50ms);
        const auto stopped = std::chrono::steady_clock::now();
        stop.request_stop();
        EXPECT_THROW(call.get(), CancellationError);
        EXPECT_LT(std::chrono::steady_clock::now() - stopped, 1s);
    }
    // Every cancelled call must have released its permit on the request gate. The final get would
    // block if permits had leaked.
    EXPECT_EQ(client.requestGate().activeCount(), 0u);
    EXPECT_EQ(client.get<Item>("/items/a", {}, kSession).id, "a");
}

TEST_F(EnterpriseAPIClientTest, ListCeilings)
{
    nlohmann::json three = nlohmann::json::array({{{"id", "a"}}, {{"id", "b"}}, {{"id", "c"}}});
    service.on("GET", "/api/v1/list", ScriptedResponse::json(three));
    // A list of exactly the ceiling is accepted. One ceiling lower gives listLimitExceeded with
    // that ceiling.
    EXPECT_EQ(client.getList<Item>("/list", {}, 3, kSession).size(), 3u);
    EXPECT_EQ(apiError([&] { client.getList<Item>("/list", {}, 2, kSession); }),
              EnterpriseAPIError::listLimitExceeded(2));
    const auto before = service.requestCount();
    // A ceiling of 0 is refused locally, as the unchanged request count shows.
    EXPECT_EQ(apiError([&] { client.getList<Item>("/list", {}, 0, kSession); }),
              EnterpriseAPIError::invalidResponse());
    EXPECT_EQ(service.requestCount(), before);
}

/// Serves a list of `total` records through "limit"/"offset", optionally repeating a key.
testing::Handler pagedList(std::size_t total, std::function<std::string(std::size_t)> key)
{
    // Parses "limit=L&offset=O" from the raw query. If parsing fails, limit stays 0 and the page
    // is empty. The page holds records offset..min(total, offset+limit)-1. For example, total 250
    // with limit 50 and offset 200 yields records 200..249.
    return [total, key](const testing::RecordedRequest &request) {
        std::size_t limit = 0;
        std::size_t offset = 0;
        std::sscanf(request.rawQuery.c_str(), "limit=%zu&offset=%zu", &limit, &offset);
        nlohmann::json page = nlohmann::json::array();
        for (std::size_t i = offset; i < std::min(total, offset + limit); ++i)
            page.push_back({{"id", key(i)}});
        return ScriptedResponse::json(page);
    };
}

TEST_F(EnterpriseAPIClientTest, OffsetPagesWalkToTheCeilingAndProbe)
{
    const auto id = [](const Item &item) { return item.id; };
    service.on("GET", "/api/v1/cases", pagedList(250, [](std::size_t i) { return "c" + std::to_string(i); }));
    // Page size 100 and ceiling 250 give two full pages, then a page of 50 that stops at the
    // ceiling. A final limit=1 probe returns nothing, which proves there is no 251st record.
    EXPECT_EQ(client.getOffsetPages<Item>("/cases", 100, 250, kSession, id).size(), 250u);
    std::vector<std::string> queries;
    for (const auto &request : service.requests())
        queries.push_back(request.rawQuery);
    EXPECT_EQ(queries, (std::vector<std::string>{"limit=100&offset=0", "limit=100&offset=100",
                                                 "limit=50&offset=200", "limit=1&offset=250"}));

    // With ceiling 249 the pages are 100, 100 and 49. The probe at offset 249 then finds record
    // c249, so the ceiling is reported as exceeded.
    EXPECT_EQ(apiError([&] { client.getOffsetPages<Item>("/cases", 100, 249, kSession, id); }),
              EnterpriseAPIError::listLimitExceeded(249));

    // 150 records whose keys repeat after 120 (record 120 repeats " k0 "). Only the first
    // occurrence of each key is kept, giving 120, and the id keeps its spaces.
    service.on("GET", "/api/v1/dupes",
               pagedList(150, [](std::size_t i) { return " k" + std::to_string(i % 120) + " "; }));
    const auto unique = client.getOffsetPages<Item>("/dupes", 100, 1000, kSession, id);
    EXPECT_EQ(unique.size(), 120u);
    EXPECT_EQ(unique.front().id, " k0 ");

    // "é" precomposed on the first page and decomposed on the second: one key.
    service.on("GET", "/api/v1/forms",
               pagedList(2, [](std::size_t i) { return i == 0 ? "k\u00e9" : "ke\u0301"; }));
    // Page size 1 over two records, then an empty third page. Both spellings count as one key and
    // the first is kept.
    const auto canonical = client.getOffsetPages<Item>("/forms", 1, 10, kSession, id);
    ASSERT_EQ(canonical.size(), 1u);
    EXPECT_EQ(canonical.front().id, "k\u00e9");

    // A whitespace-only id on the third record makes the whole walk invalid.
    service.on("GET", "/api/v1/blank",
               pagedList(3, [](std::size_t i) { return i == 2 ? std::string("  ") : "k"; }));
    EXPECT_EQ(apiError([&] { client.getOffsetPages<Item>("/blank", 100, 1000, kSession, id); }),
              EnterpriseAPIError::invalidResponse());
    // A fixed answer of two records to a request for one is refused as a page larger than asked.
    service.on("GET", "/api/v1/greedy",
               ScriptedResponse::json(nlohmann::json::array({{{"id", "a"}}, {{"id", "b"}}})));
    EXPECT_EQ(apiError([&] { client.getOffsetPages<Item>("/greedy", 1, 10, kSession, id); }),
              EnterpriseAPIError::invalidResponse());

    const auto before = service.requestCount();
    // Refused locally: page size 0, page size 201, and a ceiling below the page size.
    for (const auto &[pageSize, maximum] : {std::pair{0, 10}, std::pair{201, 1000}, std::pair{100, 99}})
        EXPECT_EQ(apiError([&, size = pageSize, ceiling = maximum] {
                      client.getOffsetPages<Item>("/cases", size, ceiling, kSession, id);
                  }),
                  EnterpriseAPIError::invalidResponse());
    EXPECT_EQ(service.requestCount(), before);
}

testing::Handler capabilityPages(
    std::size_t total,
    std::function<std::string(std::size_t)> code = [](std::size_t i) { return "cap-" + std::to_string(i); })
{
    // Wraps each page in an envelope that echoes the request's limit and offset together with the
    // total. Each record has a name, a capability_code and context_kinds.
    return [total, code](const testing::RecordedRequest &request) {
        std::size_t limit = 0;
        std::size_t offset = 0;
        std::sscanf(request.rawQuery.c_str(), "limit=%zu&offset=%zu", &limit, &offset);
        nlohmann::json items = nlohmann::json::array();
        for (std::size_t i = offset; i < std::min(total, offset + limit); ++i)
            items.push_back({{"name", "能力"}, {"capability_code", code(i)}, {"context_kinds", {"case"}}});
        return ScriptedResponse::json(
            {{"items", items}, {"total", total}, {"limit", limit}, {"offset", offset}});
    };
}

TEST_F(EnterpriseAPIClientTest, LegalIDECapabilitiesUpToAThousand)
{
    service.on("GET", "/api/v1/qa/ide/capabilities", capabilityPages(1000));
    // 1000 capabilities arrive as ten pages plus a limit=1 probe at offset 1000, 11 requests in
    // all.
    EXPECT_EQ(getLegalIDECapabilities(client, kSession).size(), 1000u);
    EXPECT_EQ(service.lastRequest().rawQuery, "limit=1&offset=1000");
    EXPECT_EQ(service.requestCount(), 11u);

    service.on("GET", "/api/v1/qa/ide/capabilities", capabilityPages(1001));
    // A 1001st record is found by the probe and exceeds the ceiling of 1000.
    EXPECT_EQ(apiError([&] { getLegalIDECapabilities(client, kSession); }),
              EnterpriseAPIError::listLimitExceeded(1000));

    // The first record of the second page repeats the first one's code in another normal form.
    service.on("GET", "/api/v1/qa/ide/capabilities", capabilityPages(101, [](std::size_t i) {
                   return i == 0     ? std::string("r\u00e9sum\u00e9")
                          : i == 100 ? "re\u0301sume\u0301"
                                     : "cap-" + std::to_string(i);
               }));
    const auto capabilities = getLegalIDECapabilities(client, kSession);
    ASSERT_EQ(capabilities.size(), 100u);
    EXPECT_EQ(capabilities.front().capabilityCode, "r\u00e9sum\u00e9");

    // This fixed envelope states offset 100 and limit 100 for every request, including the first,
    // which is sent at offset 0. The client refuses it.
    service.on("GET", "/api/v1/qa/ide/capabilities",
               ScriptedResponse::json(
                   {{"items", nlohmann::json::array()}, {"total", 0}, {"limit", 100}, {"offset", 100}}));
    EXPECT_EQ(apiError([&] { getLegalIDECapabilities(client, kSession); }),
              EnterpriseAPIError::invalidResponse());
}

} // namespace
} // namespace brannoway
