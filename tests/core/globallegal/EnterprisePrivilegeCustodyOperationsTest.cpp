#include "Brannoway/globallegal/custody/EnterprisePrivilegeCustodyOperations.h"

#include "tests/core/globallegal/PrivilegeCustodyFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::privilegecustodyoperations_tests {
namespace {

using testing::apiErrorCase;
using testing::failureOf;
using testing::kAPI;
using testing::RecordedRequest;
using testing::ScriptedResponse;
using testing::privilegecustody::changed;
using testing::privilegecustody::exportOf;
using testing::privilegecustody::kDigest;
using testing::privilegecustody::kEntry;
using testing::privilegecustody::kExport;
using testing::privilegecustody::kMatter;
using Case = EnterpriseAPIError::Case;
using nlohmann::json;

// The matter creation posts here, and the three matter-scoped operations add "/{m}/entries" or
// "/{m}/exports".
const std::string kMatters = kAPI + "/company/global-legal/privilege-custody/matters";

EnterprisePrivilegeCustodyEntryCreate entryCreate()
{
    // The fields line up with kEntryBody, and the non-ASCII labels and summary must reach the JSON
    // body unchanged.
    return EnterprisePrivilegeCustodyEntryCreate("ev-1", "sv-1", std::string(kDigest), "2026-02-01T09:30:00Z",
                                                 {"法务部 A"}, {"外部律师 B"}, "关于并购尽调的法律意见请求",
                                                 EnterprisePrivilegeBasis::WorkProduct,
                                                 EnterprisePrivilegeTreatment::RedactRecommended);
}

/// An entry list of `count` entries of the matter `matterID`.
json entriesOf(const std::string &matterID, int count)
{
    // Each entry is kEntry with its own id and matter. For example, entriesOf("m-1", 3) gives
    // entry-0 to entry-2, all of "m-1".
    json entries = json::array();
    for (int i = 0; i < count; ++i)
        entries.push_back(changed(kEntry, {{"id", "entry-" + std::to_string(i)}, {"matter_id", matterID}}));
    return entries;
}

/// One custody operation as a row: its call with a matter (ignored by the matter call), and the
/// request it makes, transcribed by hand ("{m}" stands for the matter's segment).
struct Operation
{
    std::string name;
    std::function<void(const std::string &matterID)> call;
    std::string method;
    std::string path;
    /// What the service answers for the matter "m-1".
    json answer;
    /// The body sent, when there is one.
    std::optional<json> body;

    // Matter creation has no "{m}" in its path, so the tests of refused matters skip it.
    [[nodiscard]] bool takesMatter() const { return path.find("{m}") != std::string::npos; }
    [[nodiscard]] std::string pathWith(const std::string &segment) const
    {
        std::string made = path;
        // Only the first "{m}" is replaced, and 3 is its length. For example, the entries path
        // with "m%201" becomes ".../matters/m%201/entries", with the segment inserted exactly as
        // given.
        if (const std::size_t at = made.find("{m}"); at != std::string::npos)
            made.replace(at, 3, segment);
        return made;
    }
};

// Enumerations go out as their snake-case texts, here work_product and redact_recommended.
const json kEntryBody = json::parse(R"({
    "evidence_id": "ev-1",
    "source_version_id": "sv-1",
    "document_sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
    "communication_date": "2026-02-01T09:30:00Z",
    "author_labels": ["法务部 A"],
    "recipient_labels": ["外部律师 B"],
    "subject_summary": "关于并购尽调的法律意见请求",
    "privilege_basis": "work_product",
    "requested_treatment": "redact_recommended"
})");

/// The four operations, calling through `call` (the client's calls or the store's).
template <typename Calls> std::vector<Operation> operations(Calls calls)
{
    // Each lambda captures the calls struct by value, and the matter row ignores its argument.
    // Each answer is shaped for the matter "m-1".
    return {
        {"matter",
         [calls](const std::string &) { calls.matter(EnterprisePrivilegeCustodyMatterCreate("case-1")); },
         "POST", kMatters, kMatter, json{{"case_id", "case-1"}}},
        {"entry list", [calls](const std::string &m) { calls.entries(m); }, "GET", kMatters + "/{m}/entries",
         json::array({kEntry}), std::nullopt},
        {"new entry", [calls](const std::string &m) { calls.entry(m, entryCreate()); }, "POST",
         kMatters + "/{m}/entries", kEntry, kEntryBody},
        {"export", [calls](const std::string &m) { calls.exported(m); }, "POST", kMatters + "/{m}/exports",
         kExport, std::nullopt},
    };
}

// Results are discarded because the tests look only at the request made or the failure thrown.
struct ClientCalls
{
    const EnterpriseAPIClient *client;

    void matter(const EnterprisePrivilegeCustodyMatterCreate &payload) const
    {
        (void)createPrivilegeCustodyMatter(*client, payload, testing::kTestSessionJTI);
    }
    void entries(const std::string &m) const
    {
        (void)loadPrivilegeCustodyEntries(*client, m, testing::kTestSessionJTI);
    }
    void entry(const std::string &m, const EnterprisePrivilegeCustodyEntryCreate &payload) const
    {
        (void)createPrivilegeCustodyEntry(*client, m, payload, testing::kTestSessionJTI);
    }
    void exported(const std::string &m) const
    {
        (void)createPrivilegeCustodyExport(*client, m, testing::kTestSessionJTI);
    }
};

// The same four operations go through the workspace, which brings in the session and answer
// checks.
struct StoreCalls
{
    EnterpriseWorkspace *workspace;

    void matter(const EnterprisePrivilegeCustodyMatterCreate &payload) const
    {
        (void)globallegal::createPrivilegeCustodyMatter(*workspace, payload);
    }
    void entries(const std::string &m) const { (void)globallegal::privilegeCustodyEntries(*workspace, m); }
    void entry(const std::string &m, const EnterprisePrivilegeCustodyEntryCreate &payload) const
    {
        (void)globallegal::createPrivilegeCustodyEntry(*workspace, m, payload);
    }
    void exported(const std::string &m) const
    {
        (void)globallegal::createPrivilegeCustodyExport(*workspace, m);
    }
};

// The client's calls.

class PrivilegeCustodyCalls : public ::testing::Test
{
protected:
    // The service is declared before the client because members initialise in declaration order,
    // and the client is made from the service.
    testing::StandInService service;
    EnterpriseAPIClient client = testing::makeStandInClient(service);
};

TEST_F(PrivilegeCustodyCalls, EachCallSendsItsOneRequest)
{
    for (const Operation &row : operations(ClientCalls{&client})) {
        SCOPED_TRACE(row.name);
        // Clearing per row makes the count below cover only this row's request.
        service.clearRequests();
        service.on(row.method, row.pathWith("m-1"), ScriptedResponse::json(row.answer));

        EXPECT_NO_THROW(row.call("m-1"));

        // Exactly one request is made: no retry and no request ahead of it.
        ASSERT_EQ(service.requestCount(), 1u);
        const RecordedRequest sent = service.lastRequest();
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.path, row.pathWith("m-1"));
        EXPECT_EQ(sent.rawQuery, "");
        EXPECT_EQ(sent.header("X-Mirandel-Session-JTI"), testing::kTestSessionJTI);
        // The names are in alphabetical order, so content-type, when there is a body, goes in
        // second place after accept.
        std::vector<std::string> headers{"accept", "x-mirandel-client-id", "x-mirandel-device-id",
                                         "x-mirandel-session-jti"};
        if (row.body) {
            EXPECT_EQ(sent.json(), *row.body);
            EXPECT_EQ(sent.header("Content-Type"), "application/json");
            headers.insert(headers.begin() + 1, "content-type");
        } else {
            EXPECT_TRUE(sent.body.empty());
        }
        // Nothing else: no content type without a body, never an idempotency key.
        EXPECT_EQ(sent.applicationHeaderNames(), headers);
    }
}

TEST_F(PrivilegeCustodyCalls, TheMatterIsCheckedBeforeAnythingIsSentAndEncodedOnce)
{
    for (const Operation &row : operations(ClientCalls{&client})) {
        if (!row.takesMatter())
            continue;
        SCOPED_TRACE(row.name);
        // A leading space, a trailing newline, the empty text and the dot segments must each fail
        // before sending, which the count of zero below confirms.
        for (const std::string &refused : {std::string(" m-1"), std::string("m-1\n"), std::string(""),
                                           std::string("."), std::string("..")}) {
            EXPECT_EQ(apiErrorCase(failureOf([&] { row.call(refused); })), Case::InvalidResponse) << refused;
        }
        EXPECT_EQ(service.requestCount(), 0u);

        // A space becomes %20 and a slash %2F, so the matter stays one segment. The exact path
        // check shows the encoding is applied once, with no %2520.
        for (const auto &[matter, segment] :
             {std::pair<std::string, std::string>{"m 1", "m%201"}, {"a/b", "a%2Fb"}}) {
            // Each answer is built for the raw matter, so it names the same matter the call asked
            // for.
            const json answer = row.name == "entry list" ? entriesOf(matter, 1)
                                : row.name == "export"   ? exportOf(matter)
                                                         : changed(kEntry, {{"matter_id", matter}});
            service.on(row.method, row.pathWith(segment), ScriptedResponse::json(answer));
            EXPECT_NO_THROW(row.call(matter)) << matter;
            EXPECT_EQ(service.lastRequest().path, row.pathWith(segment));
        }
        // Clearing here keeps the next row's zero count from seeing this row's requests.
        service.clearRequests();
    }
}

// The store's operations.

class PrivilegeCustodyOperations : public testing::WorkspaceTest
{
protected:
    // Requests made while signing in are cleared, so each test counts only its own.
    void SetUp() override
    {
        restoreSignedIn();
        service->clearRequests();
    }

    [[nodiscard]] bool signedIn() const
    {
        return published<EnterpriseSessionSlice>().authenticationState ==
               EnterpriseAuthenticationState::Authenticated;
    }
    [[nodiscard]] std::vector<Operation> storeOperations() { return operations(StoreCalls{workspace.get()}); }
};

TEST_F(PrivilegeCustodyOperations, WithoutASessionNothingIsSentAndNobodyIsSignedOut)
{
    // The workspace starts over without a session while persistence holds kJTI. The checks at the
    // end show that this stored value is neither cleared nor replaced.
    startOver();
    persistence->seed(testing::kJTI);
    for (const Operation &row : storeOperations()) {
        SCOPED_TRACE(row.name);
        // The session is tested before the matter is.
        for (const std::string &matter : {std::string("m-1"), std::string(""), std::string(" m")})
            EXPECT_EQ(apiErrorCase(failureOf([&] { row.call(matter); })), Case::Unauthenticated);
    }
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(persistence->stored(), testing::kJTI);
    EXPECT_EQ(persistence->clears(), 0);
}

TEST_F(PrivilegeCustodyOperations, AnUnauthenticatedAnswerSignsOutOnce)
{
    // The rows are rebuilt after startOver and restoreSignedIn, so each one binds the workspace as
    // it stands at that point.
    const std::size_t count = storeOperations().size();
    for (std::size_t i = 0; i < count; ++i) {
        startOver();
        restoreSignedIn();
        const Operation row = storeOperations().at(i);
        SCOPED_TRACE(row.name);
        service->on(row.method, row.pathWith("m-1"), ScriptedResponse::json({{"detail", "expired"}}, 401));
        EXPECT_EQ(apiErrorCase(failureOf([&] { row.call("m-1"); })), Case::Unauthenticated);
        // A 401 is sent once and not retried.
        EXPECT_EQ(service->requestCount(row.method, row.pathWith("m-1")), 1u);
        // Signing out clears persistence once, drops the session's JTI and leaves the state not
        // authenticated.
        EXPECT_EQ(persistence->clears(), 1);
        EXPECT_FALSE(EnterpriseWorkspaceTestAccess::sessionJTI(*workspace).has_value());
        EXPECT_FALSE(signedIn());
    }
}

TEST_F(PrivilegeCustodyOperations, ARefusalOfTheServicePassesUnchanged)
{
    // A 409 is a refusal, not an authentication failure.
    service->on("POST", kMatters + "/m-1/exports", ScriptedResponse::json({{"detail", "审计链已变更"}}, 409));
    const std::exception_ptr failure =
        failureOf([&] { globallegal::createPrivilegeCustodyExport(*workspace, "m-1"); });
    ASSERT_EQ(apiErrorCase(failure), Case::Server);
    try {
        std::rethrow_exception(failure);
    } catch (const EnterpriseAPIError &error) {
        // The status and the non-ASCII detail come through unchanged, and the session stays signed
        // in.
        EXPECT_EQ(*error.serverFailure(), (EnterpriseAPIError::ServerFailure{409, "审计链已变更"}));
    }
    EXPECT_TRUE(signedIn());
}

TEST_F(PrivilegeCustodyOperations, ARefusedMatterIsRefusedAfterTheSessionTest)
{
    for (const Operation &row : storeOperations()) {
        if (!row.takesMatter())
            continue;
        SCOPED_TRACE(row.name);
        // With a session present, the same malformed matters now fail as InvalidResponse and
        // nothing is sent.
        for (const std::string &matter :
             {std::string(""), std::string("."), std::string(".."), std::string(" m")})
            EXPECT_EQ(apiErrorCase(failureOf([&] { row.call(matter); })), Case::InvalidResponse) << matter;
    }
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(persistence->clears(), 0);
}

TEST_F(PrivilegeCustodyOperations, TheEntryListHoldsAtMost200EntriesOfTheMatterAskedFor)
{
    const std::string path = kMatters + "/m-1/entries";
    // Exactly 200 entries is accepted and kept in the order answered, while 201 fails with a
    // message that names the limit.
    service->on("GET", path, ScriptedResponse::json(entriesOf("m-1", 200)));
    const std::vector<EnterprisePrivilegeCustodyEntry> entries =
        globallegal::privilegeCustodyEntries(*workspace, "m-1");
    ASSERT_EQ(entries.size(), 200u);
    EXPECT_EQ(entries.front().id, "entry-0");
    EXPECT_EQ(entries.back().id, "entry-199");

    service->on("GET", path, ScriptedResponse::json(entriesOf("m-1", 201)));
    const std::exception_ptr tooMany =
        failureOf([&] { globallegal::privilegeCustodyEntries(*workspace, "m-1"); });
    ASSERT_EQ(apiErrorCase(tooMany), Case::ListLimitExceeded);
    try {
        std::rethrow_exception(tooMany);
    } catch (const EnterpriseAPIError &error) {
        EXPECT_NE(error.description().find("200"), std::string::npos) << error.description();
    }

    json mixed = entriesOf("m-1", 3);
    // One entry of another matter makes the whole list fail, rather than being filtered out.
    mixed[1]["matter_id"] = "m-2";
    service->on("GET", path, ScriptedResponse::json(mixed));
    EXPECT_EQ(apiErrorCase(failureOf([&] { globallegal::privilegeCustodyEntries(*workspace, "m-1"); })),
              Case::InvalidResponse);

    // An object where a list is expected fails while decoding, as a DecodingError and not an API
    // error.
    service->on("GET", path, ScriptedResponse::json(kEntry));
    const std::exception_ptr notAList =
        failureOf([&] { globallegal::privilegeCustodyEntries(*workspace, "m-1"); });
    ASSERT_TRUE(testing::isFailure<DecodingError>(notAList));
    try {
        std::rethrow_exception(notAList);
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::TypeMismatch);
    }
    // All four answers were fetched, so every failure above came from checking the answer, not
    // from refusing to send.
    EXPECT_EQ(service->requestCount(), 4u);
    EXPECT_TRUE(signedIn());
}

TEST_F(PrivilegeCustodyOperations, AWriteAnsweredForAnotherMatterReturnsNoRecord)
{
    // Both writes are answered for "m-2" while "m-1" was asked for.
    service->on("POST", kMatters + "/m-1/entries",
                ScriptedResponse::json(changed(kEntry, {{"matter_id", "m-2"}})));
    service->on("POST", kMatters + "/m-1/exports", ScriptedResponse::json(exportOf("m-2")));
    EXPECT_EQ(apiErrorCase(failureOf(
                  [&] { globallegal::createPrivilegeCustodyEntry(*workspace, "m-1", entryCreate()); })),
              Case::InvalidResponse);
    EXPECT_EQ(apiErrorCase(failureOf([&] { globallegal::createPrivilegeCustodyExport(*workspace, "m-1"); })),
              Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 2u);

    // The same matter written in another Unicode form is the same matter.
    service->on("POST", kMatters + "/caf%C3%A9/exports", ScriptedResponse::json(exportOf("cafe\u0301")));
    EXPECT_EQ(globallegal::createPrivilegeCustodyExport(*workspace, "caf\u00E9").matterID, "cafe\u0301");
}

TEST_F(PrivilegeCustodyOperations, AMatterAnsweredForAnotherCaseIsReturnedAsAnswered)
{
    // Nothing checks the case id of a created matter, so an answer for case-9 is returned as
    // decoded.
    const json otherCase = changed(kMatter, {{"case_id", "case-9"}, {"status", "reviewed"}, {"version", 4}});
    service->on("POST", kMatters, ScriptedResponse::json(otherCase));
    EXPECT_EQ(globallegal::createPrivilegeCustodyMatter(*workspace,
                                                        EnterprisePrivilegeCustodyMatterCreate("case-1")),
              EnterprisePrivilegeCustodyMatter::decode(otherCase));
    // The request still carried the case asked for, so the mismatch lies only in the answer.
    EXPECT_EQ(service->lastRequest().json(), json({{"case_id", "case-1"}}));
}

} // namespace
} // namespace brannoway::privilegecustodyoperations_tests
