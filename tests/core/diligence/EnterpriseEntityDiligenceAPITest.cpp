/*
 * Tests the HTTP contract of the entity diligence API client against a scripted service that
 * records every request. Reads are checked for method, path, raw query and the exact set of
 * application header names. Writes are checked for a single POST carrying the command's encoded
 * body, the idempotency key and a JSON content type. Answers must pass the list-size, unique-id,
 * event-chain and byte-size rules. Bad path segments or keys must be refused before anything is
 * sent. Failures are captured as exception_ptr values and compared either by description text or
 * by contract-error case.
 */
#include "Brannoway/diligence/EnterpriseEntityDiligenceAPI.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "tests/support/DiligenceAnswers.h"
#include "tests/support/StandInClient.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace brannoway::testing {
namespace {

using nlohmann::json;
using ContractCase = EnterpriseEntityDiligenceContractError::Case;

// 28 characters starting with a letter, a valid key. The last test shows 15 characters or a
// leading hyphen being refused and 16 characters being taken.
const std::string kAPIKey = "entity-test-0123456789abcdef";
// The description carried by every answer that breaks the contract. Rows that expect it compare
// this text, not the exception type.
const std::string kContractFailure = "主体资信响应未通过失败关闭契约校验。";

// Returns whatever call threw, or a null exception_ptr if it returned, so each table row can check
// its failure without its own try block.
std::exception_ptr failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Rethrows to learn the type. Only a diligence contract error gives a case; no failure, or any
// other exception, gives nullopt, which never equals a row's expected case.
std::optional<ContractCase> contractCase(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const EnterpriseEntityDiligenceContractError &error) {
        return error.kind();
    } catch (...) {
    }
    return std::nullopt;
}

/// `count` subjects of the fixture's shape with the identifiers subject-0, subject-1, ...
json subjectList(std::size_t count)
{
    // Only the id is patched, so every copy stays a valid subject. A list can then fail only
    // through its length or a repeated id.
    const json subject = diligenceFixture("subjects").at(0);
    json list = json::array();
    for (std::size_t index = 0; index < count; ++index)
        list.push_back(patched(subject, {{"id", "subject-" + std::to_string(index)}}));
    return list;
}

class EntityDiligenceAPI : public ::testing::Test
{
protected:
    StandInService service;
    // service is declared before api, so it is constructed first and is already live when the
    // client is built from it.
    EnterpriseEntityDiligenceAPI api{makeStandInClient(service), kTestSessionJTI};
    DiligenceCommands commands = diligenceCommands();
};

TEST_F(EntityDiligenceAPI, ReadsAskForTheFirstPageOfTheFiveListsOnlyAndSendTheIdentityAlone)
{
    // Scripts the GET answers. The expected counts in the rows below (2 subjects, 2 aliases, 3
    // events, 1 of every other kind) come from these answers.
    scriptDiligenceRegister(service);
    struct Row
    {
        const char *what;
        std::function<std::size_t()> read; ///< how many records came back
        std::size_t count;
        std::string path;
        std::string query;
    };
    const std::string subject = diligenceSubjectPath("subject-1");
    // The five paged lists ask only for the first page of 100. The single-subject read and the
    // event list send no query at all.
    const std::string page = "limit=100&offset=0";
    const std::vector<Row> rows{
        {"subjects", [&] { return api.listSubjects().size(); }, 2, kDiligenceSubjectsPath, page},
        {"subject", [&] { return api.subject("subject-1").aliases.size(); }, 2, subject, ""},
        {"authorizations", [&] { return api.authorizations("subject-1").size(); }, 1,
         subject + "/authorizations", page},
        {"snapshots", [&] { return api.snapshots("subject-1").size(); }, 1, subject + "/snapshots", page},
        {"relationships", [&] { return api.relationships("subject-1").size(); }, 1,
         subject + "/relationships", page},
        {"corrections", [&] { return api.corrections("subject-1").size(); }, 1, subject + "/corrections",
         page},
        {"events", [&] { return api.events("subject-1").size(); }, 3, subject + "/events", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Clearing first makes lastRequest belong to this row's read and not to an earlier one.
        service.clearRequests();
        EXPECT_EQ(row.read(), row.count);
        const RecordedRequest request = service.lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, row.path);
        EXPECT_EQ(request.rawQuery, row.query);
        // Reads carry accept and the three client identity headers, but no content type and no
        // idempotency key.
        EXPECT_EQ(request.applicationHeaderNames(),
                  (std::vector<std::string>{"accept", "x-mirandel-client-id", "x-mirandel-device-id",
                                            "x-mirandel-session-jti"}));
    }
}

TEST_F(EntityDiligenceAPI, WritesPostTheirBodyWithTheKeyAsTheOnlyExtraHeaderAndNoQuery)
{
    struct Row
    {
        const char *what;
        std::function<void()> write;
        std::string path;
        json body;
    };
    // Identifiers below the subject are encoded as one segment each, like the subject's.
    const std::string subject = diligenceSubjectPath("subject%2F1");
    const std::vector<Row> rows{
        {"subject", [&] { (void)api.createSubject(commands.subject, kAPIKey); }, kDiligenceSubjectsPath,
         commands.subject.encode()},
        {"authorization",
         [&] { (void)api.createAuthorization("subject/1", commands.authorization, kAPIKey); },
         subject + "/authorizations", commands.authorization.encode()},
        {"revoke", [&] { (void)api.revokeAuthorization(" subject/1 ", "a 1", commands.revoke, kAPIKey); },
         subject + "/authorizations/a%201/revoke", commands.revoke.encode()},
        {"snapshot", [&] { (void)api.createSnapshot("subject/1", commands.snapshot, kAPIKey); },
         subject + "/snapshots", commands.snapshot.encode()},
        {"relationship", [&] { (void)api.createRelationship("subject/1", commands.relationship, kAPIKey); },
         subject + "/relationships", commands.relationship.encode()},
        {"correction", [&] { (void)api.createCorrection("subject/1", commands.correction, kAPIKey); },
         subject + "/corrections", commands.correction.encode()},
        {"resolve", [&] { (void)api.resolveCorrection("subject/1", "c/1", commands.resolve, kAPIKey); },
         subject + "/corrections/c%2F1/resolve", commands.resolve.encode()},
    };
    // Answers are not compared with the request: any record of the right kind is taken.
    service.on("POST", kDiligenceSubjectsPath, ScriptedResponse::json(diligenceFixture("subjects").at(1)));
    // Each create path gets the first fixture record of its kind, whatever the request held.
    for (const char *kind : {"authorizations", "snapshots", "relationships", "corrections"}) {
        const json record = diligenceFixture(kind).at(0);
        service.on("POST", subject + "/" + kind, ScriptedResponse::json(record));
    }
    service.on("POST", subject + "/authorizations/a%201/revoke",
               ScriptedResponse::json(diligenceFixture("authorizations").at(0)));
    service.on("POST", subject + "/corrections/c%2F1/resolve",
               ScriptedResponse::json(diligenceFixture("corrections").at(0)));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        service.clearRequests();
        row.write();
        // Exactly one request per write, so the client neither reads before writing nor retries.
        ASSERT_EQ(service.requestCount(), 1u);
        const RecordedRequest request = service.lastRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, row.path);
        EXPECT_EQ(request.rawQuery, "");
        EXPECT_EQ(
            request.applicationHeaderNames(),
            (std::vector<std::string>{"accept", "content-type", "idempotency-key", "x-mirandel-client-id",
                                      "x-mirandel-device-id", "x-mirandel-session-jti"}));
        EXPECT_EQ(request.header("Idempotency-Key"), kAPIKey);
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        // The sent body must equal the command's own encode() output as JSON, with no key added or
        // removed by the client.
        EXPECT_EQ(request.json(), row.body);
    }
}

TEST_F(EntityDiligenceAPI, AnswersPassOnlyWithinTheListAndChainRulesAndTheByteLimit)
{
    const std::string events = diligenceSubjectPath("subject-1", "events");
    json brokenChain = diligenceFixture("events");
    // A 64-'9' previous digest on the third event breaks its link to the second event. Each event
    // on its own is still well formed, so only the chain rule can refuse it.
    brokenChain.at(2)["previous_event_sha256"] = std::string(64, '9');
    json repeated = subjectList(2);
    // Two subjects sharing one id: the list length is fine, so only the duplicate check can refuse
    // it.
    repeated.at(1)["id"] = "subject-0";
    // Exactly the success limit, the list padded with white space after it.
    std::string atLimit = subjectList(3).dump();
    // Trailing spaces bring the body to exactly kMaximumJSONResponseBytes while it still parses to
    // three subjects. The "one byte more" row then adds a single space. The padding assumes the
    // dump is no longer than the limit.
    atLimit.append(static_cast<std::size_t>(EnterpriseAPIClient::kMaximumJSONResponseBytes) - atLimit.size(),
                   ' ');

    struct Row
    {
        const char *what;
        std::string path;
        ScriptedResponse answer;
        std::function<std::size_t()> read;
        /// The text of the failure; empty when the answer is taken.
        std::string failure;
    };
    auto subjects = [&] { return api.listSubjects().size(); };
    auto chain = [&] { return api.events("subject-1").size(); };
    // 100 subjects are taken and 101 refused, matching the page size the list asks for. 4'194'304
    // in the too-large description is 4 × 1024 × 1024 bytes.
    const std::vector<Row> rows{
        {"an empty list", kDiligenceSubjectsPath, ScriptedResponse::json(json::array()), subjects, ""},
        {"100 subjects", kDiligenceSubjectsPath, ScriptedResponse::json(subjectList(100)), subjects, ""},
        {"101 subjects", kDiligenceSubjectsPath, ScriptedResponse::json(subjectList(101)), subjects,
         kContractFailure},
        {"a repeated id", kDiligenceSubjectsPath, ScriptedResponse::json(repeated), subjects,
         kContractFailure},
        {"an unbroken chain", events, ScriptedResponse::json(diligenceFixture("events")), chain, ""},
        {"a broken chain", events, ScriptedResponse::json(brokenChain), chain, kContractFailure},
        {"exactly 4 MiB", kDiligenceSubjectsPath, ScriptedResponse::text(atLimit, 200, "application/json"),
         subjects, ""},
        {"one byte more", kDiligenceSubjectsPath,
         ScriptedResponse::text(atLimit + " ", 200, "application/json"), subjects,
         EnterpriseAPIError::responseTooLarge(4'194'304).description()},
        {"an empty body", kDiligenceSubjectsPath, ScriptedResponse::text("", 200, "application/json"),
         subjects, EnterpriseAPIError::invalidResponse().description()},
        {"a 401", kDiligenceSubjectsPath, ScriptedResponse::json(json::object(), 401), subjects,
         EnterpriseAPIError::unauthenticated().description()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        service.on("GET", row.path, row.answer);
        std::size_t count = 0;
        const std::exception_ptr failure = failureOf([&] { count = row.read(); });
        // Accepted rows expect an empty description, meaning failureOf returned no exception.
        EXPECT_EQ(enterpriseFailureDescription(failure), row.failure);
        if (row.failure.empty()) {
            // The count read must equal the element count of the scripted body; the padded body
            // still counts 3.
            EXPECT_EQ(count, json::parse(row.answer.body).size());
        }
    }
}

TEST_F(EntityDiligenceAPI, ASubjectOrDecisionNamingOtherIdentifiersIsTakenAsItCame)
{
    // The second fixture subject has id subject-2 and answers a read for subject-1. The client
    // returns it as it came instead of refusing the mismatch.
    const json other = diligenceFixture("subjects").at(1);
    service.on("GET", diligenceSubjectPath("subject-1"), ScriptedResponse::json(other));
    EXPECT_EQ(api.subject("subject-1").id, "subject-2");

    // Likewise, a revoke of authorization-1 that answers with authorization-9 is returned
    // unchanged.
    const json revoked = patched(diligenceFixture("authorizations").at(0), {{"id", "authorization-9"}});
    service.on("POST", diligenceSubjectPath("subject-1", "authorizations/authorization-1/revoke"),
               ScriptedResponse::json(revoked));
    EXPECT_EQ(api.revokeAuthorization("subject-1", "authorization-1", commands.revoke, kAPIKey).id,
              "authorization-9");
}

TEST_F(EntityDiligenceAPI, ABadIdentifierOrKeySendsNothing)
{
    // Both POST and GET answers are scripted, so any request that got through would succeed. The
    // zero request count below is therefore the only sign that every refusal happened before
    // sending.
    service.on("POST", kDiligenceSubjectsPath, ScriptedResponse::json(diligenceFixture("subjects").at(0)));
    scriptDiligenceRegister(service);
    struct Row
    {
        const char *what;
        std::function<void()> call;
        ContractCase refusal;
    };
    // Blank, whitespace-only, LF-holding and ".." segments are refused wherever they stand:
    // subject, authorization or correction. "entity-12345678" is 15 characters, one too few.
    const std::vector<Row> rows{
        {"a blank subject", [&] { (void)api.subject(" \t "); }, ContractCase::InvalidPathSegment},
        {"a subject holding LF", [&] { (void)api.snapshots("subject\n1"); },
         ContractCase::InvalidPathSegment},
        {"subject ..", [&] { (void)api.events(".."); }, ContractCase::InvalidPathSegment},
        {"a blank authorization",
         [&] { (void)api.revokeAuthorization("subject-1", "", commands.revoke, kAPIKey); },
         ContractCase::InvalidPathSegment},
        {"a correction ..",
         [&] { (void)api.resolveCorrection("subject-1", "..", commands.resolve, kAPIKey); },
         ContractCase::InvalidPathSegment},
        {"a key of 15 characters", [&] { (void)api.createSubject(commands.subject, "entity-12345678"); },
         ContractCase::InvalidIdempotencyKey},
        {"a key led by -", [&] { (void)api.createSubject(commands.subject, "-entity-0123456789"); },
         ContractCase::InvalidIdempotencyKey},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(contractCase(failureOf(row.call)), row.refusal);
    }
    EXPECT_EQ(service.requestCount(), 0u);
    // The same 16-character key passes once it is long enough.
    EXPECT_NO_THROW((void)api.createSubject(commands.subject, "entity-123456789"));
}

} // namespace
} // namespace brannoway::testing
