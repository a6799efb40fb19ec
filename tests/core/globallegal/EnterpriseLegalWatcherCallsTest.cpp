/*
 * Tests the free functions that list, command, recalculate and acknowledge legal-watcher
 * candidates and notification intents through an EnterpriseAPIClient aimed at a StandInService,
 * which records each request and answers with responses scripted by service.on. Each test scripts
 * answers, makes calls, then checks either the recorded request (method, path, raw query, body and
 * the set of application headers) or the Case of the EnterpriseAPIError thrown. Many refused calls
 * are paired with a requestCount check, which shows that argument checks run before anything is
 * sent and that answer checks run after the answer arrives.
 */
#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcherCalls.h"

#include "tests/core/globallegal/LegalWatcherFixtures.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::legalwatchercalls_tests {
namespace {

using testing::kTestSessionJTI;
using testing::makeStandInClient;
using testing::RecordedRequest;
using testing::ScriptedResponse;
using testing::StandInService;
using testing::legalwatcher::changed;
using testing::legalwatcher::kCandidate;
using testing::legalwatcher::kIntent;
using Case = EnterpriseAPIError::Case;

const std::string kCandidatesPath = "/api/v1/legal-watchers/candidates";
const std::string kIntentsPath = "/api/v1/legal-watchers/notification-intents";
// A std::string copy of the fixture digest, passed to the confirm and dismiss request constructors
// and expected back inside their bodies.
const std::string kDigest(testing::legalwatcher::kDigest);

// Builds the list answer shape, with count taken from the number of items, so two items give count
// 2.
nlohmann::json envelope(const nlohmann::json &items)
{
    return {{"items", items}, {"count", items.size()}};
}

// Fails the test if the call returns; otherwise checks the Case of the EnterpriseAPIError. Any
// other exception type is not caught here and escapes to gtest, which reports it as a failure.
void expectAPIError(const std::function<void()> &call, Case kind)
{
    try {
        call();
        ADD_FAILURE() << "succeeded, expected " << toString(kind);
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), kind) << error.description();
    }
}

// Each test gets a fresh service and a client built on it; client is declared after service, so
// member order guarantees the service exists when makeStandInClient runs.
class LegalWatcherCalls : public ::testing::Test
{
protected:
    StandInService service;
    EnterpriseAPIClient client = makeStandInClient(service);
};

TEST_F(LegalWatcherCalls, ListsCheckLimitAndFilterBeforeSendingAndQueryLimitThenFilter)
{
    service.on("GET", kCandidatesPath, ScriptedResponse::json(envelope(nlohmann::json::array({kCandidate}))));
    service.on("GET", kIntentsPath, ScriptedResponse::json(envelope(nlohmann::json::array({kIntent}))));

    // Limits 0 and 101 and filter values the list does not accept: a capitalised status,
    // pending_local for candidates, and superseded for intents, although superseded is accepted
    // for candidates and pending_local for intents below.
    const std::function<void()> refused[] = {
        [&] { (void)loadLegalWatcherCandidates(client, std::nullopt, 0, kTestSessionJTI); },
        [&] { (void)loadLegalWatcherCandidates(client, std::nullopt, 101, kTestSessionJTI); },
        [&] { (void)loadLegalWatcherCandidates(client, "Confirmed", 10, kTestSessionJTI); },
        [&] { (void)loadLegalWatcherCandidates(client, "pending_local", 10, kTestSessionJTI); },
        [&] { (void)loadLegalWatcherNotificationIntents(client, std::nullopt, 101, kTestSessionJTI); },
        [&] { (void)loadLegalWatcherNotificationIntents(client, "superseded", 10, kTestSessionJTI); },
    };
    for (const auto &call : refused)
        expectAPIError(call, Case::InvalidResponse);
    // Every refusal above happened locally; none reached the service.
    EXPECT_EQ(service.requestCount(), 0u);

    struct Sent
    {
        std::function<std::size_t()> call;
        std::string path;
        std::string query;
    };
    // The query puts limit first and then the filter, named status for candidates and state for
    // intents; with no filter only limit is sent, and 100 is accepted as a limit.
    const Sent sent[] = {
        {[&] { return loadLegalWatcherCandidates(client, std::nullopt, 100, kTestSessionJTI).size(); },
         kCandidatesPath, "limit=100"},
        {[&] { return loadLegalWatcherCandidates(client, "superseded", 5, kTestSessionJTI).size(); },
         kCandidatesPath, "limit=5&status=superseded"},
        {[&] {
             return loadLegalWatcherNotificationIntents(client, "pending_local", 1, kTestSessionJTI).size();
         },
         kIntentsPath, "limit=1&state=pending_local"},
    };
    for (const Sent &row : sent) {
        SCOPED_TRACE(row.query);
        // Each scripted list holds one item, so a size of 1 shows the answer was decoded.
        EXPECT_EQ(row.call(), 1u);
        const RecordedRequest request = service.lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, row.path);
        EXPECT_EQ(request.rawQuery, row.query);
        // A GET carries no content-type, since it has no body.
        EXPECT_EQ(request.applicationHeaderNames(),
                  (std::vector<std::string>{"accept", "x-mirandel-client-id", "x-mirandel-device-id",
                                            "x-mirandel-session-jti"}));
    }
}

TEST_F(LegalWatcherCalls, AListKeepsTheServicesOrderAndRefusesARepeatedIdentifier)
{
    // A second item with a different id is accepted and kept in the service's order, at index 1.
    const nlohmann::json second = changed(kCandidate, {{"id", "cand-0"}});
    service.on("GET", kCandidatesPath, ScriptedResponse::json(envelope({kCandidate, second})));
    const auto candidates = loadLegalWatcherCandidates(client, std::nullopt, 100, kTestSessionJTI);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates.at(1).id, "cand-0");

    // The same id with a different version still counts as a repeat, so repeats are judged by id,
    // not by the whole item.
    service.on("GET", kCandidatesPath,
               ScriptedResponse::json(envelope({kCandidate, changed(kCandidate, {{"version", 9}})})));
    expectAPIError([&] { (void)loadLegalWatcherCandidates(client, std::nullopt, 100, kTestSessionJTI); },
                   Case::InvalidResponse);
    service.on("GET", kIntentsPath, ScriptedResponse::json(envelope({kIntent, kIntent})));
    expectAPIError(
        [&] { (void)loadLegalWatcherNotificationIntents(client, std::nullopt, 100, kTestSessionJTI); },
        Case::InvalidResponse);
    // All three lists were sent: a repeated identifier is caught in the answer, after the request.
    EXPECT_EQ(service.requestCount(), 3u);
}

TEST_F(LegalWatcherCalls, CommandsPostTheirBodyToTheCandidatesActionWithNoExtraHeader)
{
    struct Command
    {
        const char *action;
        std::function<EnterpriseLegalWatcherCandidate(const std::string &)> call;
        const char *body;
    };
    // Each row pairs an action segment with its call and the exact JSON body it must send; every
    // row uses expected_version 2.
    const Command commands[] = {
        {"confirm",
         [&](const std::string &id) {
             return confirmLegalWatcherCandidate(client, id, EnterpriseLegalWatcherConfirmRequest(2, kDigest),
                                                 kTestSessionJTI);
         },
         R"({"expected_version":2,"evidence_sha256":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"})"},
        {"dismiss",
         [&](const std::string &id) {
             return dismissLegalWatcherCandidate(
                 client, id,
                 EnterpriseLegalWatcherDismissRequest(2, kDigest,
                                                      EnterpriseLegalWatcherDismissReason::NotActionable),
                 kTestSessionJTI);
         },
         R"({"expected_version":2,"evidence_sha256":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef","reason_code":"not_actionable"})"},
        {"claim",
         [&](const std::string &id) {
             return claimLegalWatcherCandidate(client, id, EnterpriseLegalWatcherLeaseRequest(2, 300),
                                               kTestSessionJTI);
         },
         R"({"expected_version":2,"lease_seconds":300})"},
        {"takeover",
         [&](const std::string &id) {
             return takeoverLegalWatcherCandidate(client, id, EnterpriseLegalWatcherLeaseRequest(2, 60),
                                                  kTestSessionJTI);
         },
         R"({"expected_version":2,"lease_seconds":60})"},
        {"heartbeat",
         [&](const std::string &id) {
             return heartbeatLegalWatcherCandidate(
                 client, id, EnterpriseLegalWatcherHeartbeatRequest(2, 3, 300), kTestSessionJTI);
         },
         R"({"expected_version":2,"fence_token":3,"lease_seconds":300})"},
        {"release",
         [&](const std::string &id) {
             return releaseLegalWatcherCandidate(client, id, EnterpriseLegalWatcherReleaseRequest(2, 3),
                                                 kTestSessionJTI);
         },
         R"({"expected_version":2,"fence_token":3})"},
    };
    // The answer names another candidate: the client takes it as it came.
    const nlohmann::json other = changed(kCandidate, {{"id", "cand-other"}, {"version", 5}});
    for (const Command &command : commands) {
        SCOPED_TRACE(command.action);
        // The identifier is sent percent-encoded as one path segment, so a/b becomes a%2Fb and
        // cannot add a path level.
        const std::string path = kCandidatesPath + "/a%2Fb/" + command.action;
        service.on("POST", path, ScriptedResponse::json(other));
        EXPECT_EQ(command.call("a/b"), EnterpriseLegalWatcherCandidate::decode(other));
        const RecordedRequest request = service.lastRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, path);
        EXPECT_EQ(request.rawQuery, "");
        // Bodies are compared as parsed JSON, so key order and spacing do not matter, but every
        // key and value must match.
        EXPECT_EQ(request.json(), nlohmann::json::parse(command.body));
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("X-Mirandel-Session-JTI"), kTestSessionJTI);
        // A POST with a body adds content-type to the GET header set and nothing else.
        EXPECT_EQ(request.applicationHeaderNames(),
                  (std::vector<std::string>{"accept", "content-type", "x-mirandel-client-id",
                                            "x-mirandel-device-id", "x-mirandel-session-jti"}));

        // Cleared so that the count below shows only what the refused identifiers sent.
        service.clearRequests();
        // A leading space and the segment .. are both refused locally.
        expectAPIError([&] { (void)command.call(" a"); }, Case::InvalidResponse);
        expectAPIError([&] { (void)command.call(".."); }, Case::InvalidResponse);
        EXPECT_EQ(service.requestCount(), 0u);
    }
}

TEST_F(LegalWatcherCalls, RecalculationAndAcknowledgementPostWithoutABody)
{
    const std::string recalculate = kCandidatesPath + "/cand-1/recalculate";
    // Recalculate answers with an action word and a nested candidate rather than a bare candidate.
    service.on("POST", recalculate,
               ScriptedResponse::json({{"action", "recalculated"}, {"candidate", kCandidate}}));
    const EnterpriseLegalWatcherRecalculation recalculation =
        recalculateLegalWatcherCandidate(client, "cand-1", kTestSessionJTI);
    EXPECT_EQ(recalculation.action, "recalculated");
    EXPECT_EQ(recalculation.candidate.id, "cand-1");

    // The space in i 1 is sent as %20.
    const std::string acknowledge = kIntentsPath + "/i%201/acknowledge";
    service.on("POST", acknowledge,
               ScriptedResponse::json(changed(kIntent, {{"delivery_state", "acknowledged"}})));
    EXPECT_EQ(acknowledgeLegalWatcherIntent(client, "i 1", kTestSessionJTI).deliveryState, "acknowledged");

    const std::vector<RecordedRequest> requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const RecordedRequest &request : requests) {
        SCOPED_TRACE(request.path);
        EXPECT_EQ(request.method, "POST");
        // These POSTs have no body at all, so no content-type header is sent either.
        EXPECT_EQ(request.bodyLength, 0u);
        EXPECT_EQ(request.applicationHeaderNames(),
                  (std::vector<std::string>{"accept", "x-mirandel-client-id", "x-mirandel-device-id",
                                            "x-mirandel-session-jti"}));
    }
    EXPECT_EQ(requests.at(0).path, recalculate);
    EXPECT_EQ(requests.at(1).path, acknowledge);

    // An empty id, and an id ending in an invisible format character, are refused locally; the
    // count stays at the two requests above.
    expectAPIError([&] { (void)recalculateLegalWatcherCandidate(client, "", kTestSessionJTI); },
                   Case::InvalidResponse);
    expectAPIError([&] { (void)acknowledgeLegalWatcherIntent(client, "i-1\u200E", kTestSessionJTI); },
                   Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 2u);
}

TEST_F(LegalWatcherCalls, AnswersAreReadUnderTheClientsLimitsAndRules)
{
    const std::string path = kCandidatesPath + "/cand-1/confirm";
    const auto confirm = [&] {
        (void)confirmLegalWatcherCandidate(client, "cand-1", EnterpriseLegalWatcherConfirmRequest(2, kDigest),
                                           kTestSessionJTI);
    };
    // The candidate JSON is padded with trailing spaces, so the body stays valid JSON and only its
    // size can cause the refusal.
    std::string oversized = kCandidate.dump();
    oversized.resize(4'194'305, ' ');
    struct Answer
    {
        const char *label;
        ScriptedResponse response;
        Case kind;
    };
    // An empty 200 and a 204 give no candidate to decode; an error body is refused as too large at
    // a far smaller size than a success body; 401 maps to Unauthenticated, while 409 maps to
    // Server; version 0 decodes but breaks the candidate's rules.
    const Answer answers[] = {
        {"an empty 200", ScriptedResponse::text("", 200, "application/json"), Case::InvalidResponse},
        {"a 204", ScriptedResponse::empty(204), Case::InvalidResponse},
        {"4,194,305 bytes of success", ScriptedResponse::text(oversized, 200, "application/json"),
         Case::ResponseTooLarge},
        {"16,385 bytes of error", ScriptedResponse::text(std::string(16'385, 'x'), 409),
         Case::ResponseTooLarge},
        {"401", ScriptedResponse::json({{"message", "expired"}}, 401), Case::Unauthenticated},
        {"409", ScriptedResponse::json({{"message", "候选版本已变化"}}, 409), Case::Server},
        {"a candidate that breaks the contract",
         ScriptedResponse::json(changed(kCandidate, {{"version", 0}})), Case::InvalidResponse},
    };
    for (const Answer &answer : answers) {
        SCOPED_TRACE(answer.label);
        service.on("POST", path, answer.response);
        expectAPIError(confirm, answer.kind);
    }
    // The count equals the number of answers, consistent with one request per call and no retries.
    EXPECT_EQ(service.requestCount(), std::size(answers));

    // A version sent as a string is a type error: it escapes as a DecodingError of kind
    // TypeMismatch, not as an EnterpriseAPIError.
    service.on("POST", path, ScriptedResponse::json(changed(kCandidate, {{"version", "3"}})));
    try {
        confirm();
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::TypeMismatch);
    }
}

TEST_F(LegalWatcherCalls, AShortDeviceIdentifierSendsNothing)
{
    // A client whose device provider gives a short identifier refuses lists and commands alike,
    // and so does the normal client given a short session JTI; none of the three calls reaches the
    // service.
    const EnterpriseAPIClient shortDevice =
        makeStandInClient(service, {.deviceIDProvider = [] { return std::string("device-01234567"); }});
    service.on("GET", kCandidatesPath, ScriptedResponse::json(envelope(nlohmann::json::array())));
    expectAPIError([&] { (void)loadLegalWatcherCandidates(shortDevice, std::nullopt, 10, kTestSessionJTI); },
                   Case::InvalidResponse);
    expectAPIError([&] { (void)recalculateLegalWatcherCandidate(shortDevice, "cand-1", kTestSessionJTI); },
                   Case::InvalidResponse);
    expectAPIError([&] { (void)loadLegalWatcherCandidates(client, std::nullopt, 10, "session-short"); },
                   Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 0u);
}

} // namespace
} // namespace brannoway::legalwatchercalls_tests
