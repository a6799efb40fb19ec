/*
 * Tests the case access administration operations in cases:: against a scripted service. A load
 * reads the case, its access principals and its assignments, and publishes them together as
 * caseAccessAdministration in EnterpriseCasesSlice. Create, update and revoke each send one write
 * and merge the returned grant into that value. The fixture's loadAdministration publishes a valid
 * baseline and then clears the recorded requests, so later counts cover only the test's own
 * traffic. The tests cover checks of input before anything is sent, answers that do not fit
 * together, the timing of the three reads, the reload after a 409, and sign-out on a 401.
 */
#include "Brannoway/cases/EnterpriseCaseOperations.h"

#include "tests/core/workspace/WorkspaceTestSupport.h"
#include "tests/support/CaseAccessAnswers.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using nlohmann::json;
using Permission = EnterpriseCaseAccessPermission;

const std::string kCaseID = "case-1";
const std::string kCasePath = kAPI + "/cases/case-1";
const std::string kPrincipalsPath = kCasePath + "/access-principals";
const std::string kAssignmentsPath = kCasePath + "/access-assignments";
// A digest of 64 lower-case hex characters; the write tests show that 63, 65 or an upper-case
// character are refused.
const std::string kDigest(64, 'a');

// Passing null for the user or the version leaves that key out of the case, which is how a load
// without a case version is tested.
json accessCase(const json &userID = "user_1", const json &version = 3)
{
    json body = {{"id", kCaseID}, {"case_name", "买卖合同纠纷"}};
    if (!userID.is_null())
        body["user_id"] = userID;
    if (!version.is_null())
        body["version"] = version;
    return body;
}

json principals(int count = 2)
{
    json items = json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(caseAccessPrincipal("u" + std::to_string(i)));
    return {{"items", items}};
}

json assignment(const std::string &id, const std::string &caseID = kCaseID, int version = 1,
                const std::string &status = "active")
{
    return caseAccessAssignment(id, caseID, version, status);
}

// Assignments are named a0, a1 and so on, each at version 1 and active, and all of the given case.
json assignments(int count, const std::string &caseID = kCaseID)
{
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(assignment("a" + std::to_string(i), caseID));
    return list;
}

// Each entry is written as "id@version", e.g. "a0@1", so one vector comparison checks order,
// identity and version together.
std::vector<std::string> assignmentIDs(const EnterpriseCaseAccessAdministration &administration)
{
    std::vector<std::string> ids;
    for (const EnterpriseCaseAccessAssignment &item : administration.assignments)
        ids.push_back(item.id + "@" + std::to_string(item.version));
    return ids;
}

class CaseAccessOperations : public WorkspaceTest
{
protected:
    void SetUp() override { restoreSignedIn(); }

    // The default answers describe a case owned by user_1 at version 3, with two principals and
    // two assignments; ownerProfile is taken to match that owner.
    void answerLoad(const json &theCase = accessCase(), const json &assignmentList = assignments(2))
    {
        service->on("GET", kCasePath, ScriptedResponse::json(theCase));
        service->on("GET", kPrincipalsPath, ScriptedResponse::json(principals()));
        service->on("GET", kAssignmentsPath, ScriptedResponse::json(assignmentList));
    }

    void loadAdministration()
    {
        answerLoad();
        cases::loadCaseAccessAdministration(*workspace, kCaseID);
        ASSERT_TRUE(administration().has_value());
        // Clearing here makes loadReads and requestCount start from zero for the rest of the test.
        service->clearRequests();
    }

    std::optional<EnterpriseCaseAccessAdministration> administration() const
    {
        return published<EnterpriseCasesSlice>().caseAccessAdministration;
    }

    std::size_t loadReads() const
    {
        // A full load issues exactly one of each of the three reads, so 3 means one load and 0
        // means none.
        return service->requestCount("GET", kCasePath) + service->requestCount("GET", kPrincipalsPath) +
               service->requestCount("GET", kAssignmentsPath);
    }

    void create(std::optional<EnterpriseDate> expiresAt = std::nullopt, const std::string &digest = kDigest,
                std::int64_t caseVersion = 3)
    {
        // The principal is passed with spaces around it to show that the request carries the
        // trimmed value.
        cases::createCaseAccessAssignment(*workspace, kCaseID, " u1 ", Permission::Manager, digest, expiresAt,
                                          caseVersion);
    }
};

TEST_F(CaseAccessOperations, ALoadPublishesTheCaseAsPassedAndSendsItTrimmed)
{
    answerLoad();

    // The request path matches kCasePath, so the identifier is trimmed for sending, yet the
    // published caseID keeps the string exactly as passed.
    cases::loadCaseAccessAdministration(*workspace, "  case-1\n");

    const auto loaded = administration();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->caseID, "  case-1\n");
    EXPECT_EQ(loaded->caseVersion, 3);
    EXPECT_EQ(loaded->principals.size(), 2u);
    EXPECT_EQ(assignmentIDs(*loaded), (std::vector<std::string>{"a0@1", "a1@1"}));
    EXPECT_EQ(loadReads(), 3u);

    // An empty list of assignments loads as well.
    answerLoad(accessCase(), json::array());
    cases::loadCaseAccessAdministration(*workspace, kCaseID);
    EXPECT_TRUE(administration()->assignments.empty());
}

// Each row first publishes a valid baseline, sets the row's profile and then loads a bad set of
// answers. The load must fail as InvalidResponse and remove the published administration. The
// owner profile is restored at the end of each pass so the next row starts clean.
TEST_F(CaseAccessOperations, AnswersThatDoNotBelongTogetherClearTheAdministration)
{
    struct Row
    {
        const char *what;
        json theCase;
        json assignmentList;
        std::optional<json> profile; ///< none: no profile loaded
    };
    // The second assignment repeats the first id; in otherCase it names another case instead.
    json repeated = assignments(2);
    repeated[1]["id"] = "a0";
    json otherCase = assignments(2);
    otherCase[1]["case_id"] = "case-2";
    json notOwner = ownerProfile();
    notOwner["is_company_owner"] = false;
    // The limit is shown from both sides: 1,001 assignments are refused here, and 1,000 are
    // accepted after the loop.
    const std::vector<Row> rows{
        {"1,001 assignments", accessCase(), assignments(1001), ownerProfile()},
        {"a repeated assignment", accessCase(), repeated, ownerProfile()},
        {"an assignment of another case", accessCase(), otherCase, ownerProfile()},
        {"case version 0", accessCase("user_1", 0), assignments(1), ownerProfile()},
        {"no case version", accessCase("user_1", nullptr), assignments(1), ownerProfile()},
        {"another owner of the case", accessCase("user_2"), assignments(1), ownerProfile()},
        {"a member who is not the company owner", accessCase(), assignments(1), notOwner},
        {"no profile", accessCase(), assignments(1), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        loadAdministration();
        // Setting no profile models a workspace that has no profile loaded.
        Access::setProfile(*workspace, row.profile ? std::optional(EnterpriseProfile::decode(*row.profile))
                                                   : std::nullopt);
        answerLoad(row.theCase, row.assignmentList);

        EXPECT_EQ(apiErrorCase(failureOf([&] { cases::loadCaseAccessAdministration(*workspace, kCaseID); })),
                  EnterpriseAPIError::Case::InvalidResponse);
        EXPECT_FALSE(administration().has_value());
        Access::setProfile(*workspace, EnterpriseProfile::decode(ownerProfile()));
    }

    // 1,000 assignments are still accepted.
    answerLoad(accessCase(), assignments(1000));
    cases::loadCaseAccessAdministration(*workspace, kCaseID);
    EXPECT_EQ(administration()->assignments.size(), 1000u);
}

TEST_F(CaseAccessOperations, ABadCaseIdentifierSendsNothingAndLeavesTheAdministration)
{
    loadAdministration();
    const auto before = administration();
    // Refused identifiers are empty, blank, holding a slash, "..", or 129 characters long. Each
    // fails before anything is sent, and the baseline stays published.
    for (const std::string &id :
         {std::string(), std::string(" \n"), std::string("a/b"), std::string(".."), std::string(129, 'c')}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(apiErrorCase(failureOf([&] { cases::loadCaseAccessAdministration(*workspace, id); })),
                  EnterpriseAPIError::Case::InvalidResponse);
    }
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(administration(), before);
}

TEST_F(CaseAccessOperations, TheThreeReadsAreInFlightTogether)
{
    // Each HeldAnswer keeps its response until release, so all three reads stay pending at once.
    HeldAnswer theCase(ScriptedResponse::json(accessCase()));
    HeldAnswer people(ScriptedResponse::json(principals()));
    HeldAnswer grants(ScriptedResponse::json(assignments(1)));
    service->on("GET", kCasePath, theCase.handler());
    service->on("GET", kPrincipalsPath, people.handler());
    service->on("GET", kAssignmentsPath, grants.handler());

    // The load runs on another thread, because the reads cannot finish until this thread releases
    // them.
    auto load = std::async(std::launch::async, [&] {
        return failureOf([&] { cases::loadCaseAccessAdministration(*workspace, kCaseID); });
    });
    // All three reads can have arrived while none has been answered only if they were issued
    // without waiting for each other.
    EXPECT_TRUE(eventually([&] { return loadReads() == 3; }));
    theCase.release();
    people.release();
    grants.release();

    // failureOf returns a null exception_ptr when the call did not throw.
    EXPECT_EQ(load.get(), nullptr);
    EXPECT_TRUE(administration().has_value());
}

TEST_F(CaseAccessOperations, TheFirstFailureInTheOrderCasePrincipalsAssignmentsIsReported)
{
    // The principals read fails with 503 at once while the case read is held. When the case later
    // fails too, its 500 is the one reported even though it came last. When the case succeeds, the
    // principals' 503 is reported.
    for (const bool caseFails : {true, false}) {
        SCOPED_TRACE(caseFails ? "the case read fails later" : "the case read succeeds later");
        loadAdministration();
        std::future<std::exception_ptr> load; // destroyed after the answer is let go
        HeldAnswer theCase(caseFails ? ScriptedResponse::json({{"detail", "案件读取失败"}}, 500)
                                     : ScriptedResponse::json(accessCase()));
        service->on("GET", kCasePath, theCase.handler());
        service->on("GET", kPrincipalsPath, ScriptedResponse::json({{"detail", "成员读取失败"}}, 503));
        service->on("GET", kAssignmentsPath, ScriptedResponse::json(assignments(1)));

        load = std::async(std::launch::async, [&] {
            return failureOf([&] { cases::loadCaseAccessAdministration(*workspace, kCaseID); });
        });
        // The principals have failed before the case answers.
        ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kPrincipalsPath) == 1; }));
        theCase.release();
        const std::exception_ptr failure = load.get();

        try {
            std::rethrow_exception(failure);
        } catch (const EnterpriseAPIError &error) {
            ASSERT_NE(error.serverFailure(), nullptr);
            EXPECT_EQ(error.serverFailure()->status, caseFails ? 500 : 503);
        }
        // Either way, the failed load removes the previously published administration.
        EXPECT_FALSE(administration().has_value());
    }
}

TEST_F(CaseAccessOperations, ACreateSendsTheTrimmedPrincipalAndAnExpiryOnlyWhenGiven)
{
    using namespace std::chrono;
    loadAdministration();
    service->on("POST", kAssignmentsPath, ScriptedResponse::json(assignment("new"), 201));
    // The expiry carries milliseconds, and the second request must send it as UTC text with three
    // fractional digits and a trailing Z.
    const EnterpriseDate expiry =
        sys_days(year(2025) / 1 / 2) + hours(3) + minutes(4) + seconds(5) + milliseconds(678);

    create();
    create(expiry);

    const std::vector<RecordedRequest> requests = service->requests();
    ASSERT_EQ(requests.size(), 2u);
    // Without an expiry, the body has no expires_at key at all. The principal is trimmed, the
    // permission is lower case, and the case version is sent as expected_case_version.
    EXPECT_EQ(requests[0].json(), (json{{"principal_user_id", "u1"},
                                        {"permission", "manager"},
                                        {"conflict_evidence_sha256", kDigest},
                                        {"expected_case_version", 3}}));
    EXPECT_EQ(requests[1].json()["expires_at"], "2025-01-02T03:04:05.678Z");
    // A new grant is appended; the same grant again replaces it in place.
    EXPECT_EQ(assignmentIDs(*administration()), (std::vector<std::string>{"a0@1", "a1@1", "new@1"}));
    // A created grant leaves the published case version as it was.
    EXPECT_EQ(administration()->caseVersion, 3);
}

TEST_F(CaseAccessOperations, UpdateAndRevokeReplaceTheGrantInPlace)
{
    loadAdministration();
    service->on("PUT", kAssignmentsPath + "/a0", ScriptedResponse::json(assignment("a0", kCaseID, 2)));
    service->on("POST", kAssignmentsPath + "/a0/revoke",
                ScriptedResponse::json(assignment("a0", kCaseID, 3, "revoked")));

    // " a0 " is trimmed before it goes into the path, which is why the PUT on /a0 answers.
    cases::updateCaseAccessAssignment(*workspace, kCaseID, " a0 ", Permission::Reader, kDigest, std::nullopt,
                                      3, 1);
    EXPECT_EQ(service->lastRequest().json(), (json{{"permission", "reader"},
                                                   {"conflict_evidence_sha256", kDigest},
                                                   {"expected_case_version", 3},
                                                   {"expected_assignment_version", 1}}));
    // The returned grant replaces a0 in its place, moving it to version 2 and keeping the order.
    EXPECT_EQ(assignmentIDs(*administration()), (std::vector<std::string>{"a0@2", "a1@1"}));

    // The reason is trimmed to "离职", and both expected versions are sent as given.
    cases::revokeCaseAccessAssignment(*workspace, kCaseID, "a0", "  离职  ", 3, 2);
    EXPECT_EQ(service->lastRequest().json(),
              (json{{"reason", "离职"}, {"expected_case_version", 3}, {"expected_assignment_version", 2}}));
    EXPECT_EQ(assignmentIDs(*administration()), (std::vector<std::string>{"a0@3", "a1@1"}));
    // The revoked grant keeps index 0, and the assignment's status is taken from the answer.
    EXPECT_EQ(administration()->assignments[0].status, EnterpriseCaseAccessStatus::Revoked);
    EXPECT_EQ(administration()->caseVersion, 3);
}

TEST_F(CaseAccessOperations, BadWriteInputSendsNothingAndLeavesTheAdministration)
{
    loadAdministration();
    const auto before = administration();
    // 1,000 copies of a single character that is made of several scalars; the limit counts these
    // characters, not scalars or bytes.
    std::string longest;
    for (int i = 0; i < 1000; ++i)
        longest += "👨‍👩‍👧"; // one character of several scalars
    // Every row breaks one input rule: digest length or case, a version of 0, a slash in the
    // principal, a blank assignment id, or a reason too short or too long once trimmed. A
    // one-character reason such as "离" is refused, and so is 1,001 characters.
    const std::vector<std::pair<const char *, std::function<void()>>> rows{
        {"a 63-character digest", [&] { create(std::nullopt, std::string(63, 'a')); }},
        {"a 65-character digest", [&] { create(std::nullopt, std::string(65, 'a')); }},
        {"an upper-case digest", [&] { create(std::nullopt, std::string(63, 'a') + "A"); }},
        {"case version 0", [&] { create(std::nullopt, kDigest, 0); }},
        {"a principal with a slash",
         [&] {
             cases::createCaseAccessAssignment(*workspace, kCaseID, "u/1", Permission::Reader, kDigest,
                                               std::nullopt, 3);
         }},
        {"assignment version 0",
         [&] {
             cases::updateCaseAccessAssignment(*workspace, kCaseID, "a0", Permission::Reader, kDigest,
                                               std::nullopt, 3, 0);
         }},
        {"an empty assignment",
         [&] { cases::revokeCaseAccessAssignment(*workspace, kCaseID, " ", "离职交接", 3, 1); }},
        {"a reason of one character",
         [&] { cases::revokeCaseAccessAssignment(*workspace, kCaseID, "a0", "  离 \n", 3, 1); }},
        {"a reason of 1,001 characters",
         [&] { cases::revokeCaseAccessAssignment(*workspace, kCaseID, "a0", longest + "x", 3, 1); }},
    };
    for (const auto &[what, call] : rows) {
        SCOPED_TRACE(what);
        EXPECT_EQ(apiErrorCase(failureOf(call)), EnterpriseAPIError::Case::InvalidResponse);
    }
    // No row sent a request, and the published administration is left exactly as before.
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(administration(), before);

    // 1,000 characters pass, however many bytes they take.
    service->on("POST", kAssignmentsPath + "/a0/revoke",
                ScriptedResponse::json(assignment("a0", kCaseID, 2, "revoked")));
    // The reason of exactly 1,000 characters is accepted and sent as it is.
    cases::revokeCaseAccessAssignment(*workspace, kCaseID, "a0", longest, 3, 1);
    EXPECT_EQ(service->lastRequest().json()["reason"], longest);
}

TEST_F(CaseAccessOperations, AConflictReloadsOnceAndOtherRefusalsDoNot)
{
    // Only a 409 triggers a reload. That reload makes exactly three reads and publishes what it
    // finds (version 4, three assignments). A 403 or 422 makes no reads and leaves the
    // administration unchanged. In every case, the caller gets the server's status and detail.
    for (const int status : {409, 403, 422}) {
        SCOPED_TRACE(status);
        loadAdministration();
        const auto before = administration();
        service->on("POST", kAssignmentsPath, ScriptedResponse::json({{"detail", "版本已变化"}}, status));
        // What the reload finds.
        answerLoad(accessCase("user_1", 4), assignments(3));

        const std::exception_ptr failure = failureOf([&] { create(); });

        try {
            std::rethrow_exception(failure);
        } catch (const EnterpriseAPIError &error) {
            ASSERT_NE(error.serverFailure(), nullptr);
            EXPECT_EQ(error.serverFailure()->status, status);
            EXPECT_EQ(error.description(), "版本已变化");
        }
        if (status == 409) {
            EXPECT_EQ(loadReads(), 3u);
            EXPECT_EQ(administration()->caseVersion, 4);
            EXPECT_EQ(administration()->assignments.size(), 3u);
        } else {
            EXPECT_EQ(loadReads(), 0u);
            EXPECT_EQ(administration(), before);
        }
    }

    // A reload that fails clears the administration and the caller still learns of the 409.
    loadAdministration();
    // The reload's principals read fails, so the conflict is followed by a failed reload.
    service->on("GET", kPrincipalsPath, ScriptedResponse::json({{"detail", "x"}}, 500));
    service->on("POST", kAssignmentsPath, ScriptedResponse::json({{"detail", "版本已变化"}}, 409));
    const std::exception_ptr failure = failureOf([&] { create(); });
    // The reported failure is a Server case, and the failed reload removes the administration.
    EXPECT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Server);
    EXPECT_FALSE(administration().has_value());
}

TEST_F(CaseAccessOperations, ASuccessThatCannotBeMergedClearsTheAdministration)
{
    struct Row
    {
        const char *what;
        std::function<void(EnterpriseCasesSlice &)> arrange;
        json answer;
    };
    // A success cannot be merged when the published administration is for another case or is
    // missing, or when the returned grant belongs to another case. Each time exactly one request
    // is sent, the call fails as InvalidResponse, and the administration is cleared.
    const std::vector<Row> rows{
        {"another case is published",
         [](EnterpriseCasesSlice &slice) { slice.caseAccessAdministration->caseID = "case-2"; },
         assignment("new")},
        {"nothing is published", [](EnterpriseCasesSlice &slice) { slice.caseAccessAdministration.reset(); },
         assignment("new")},
        {"the grant is of another case", [](EnterpriseCasesSlice &) {}, assignment("new", "case-2")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        loadAdministration();
        Access::publish<EnterpriseCasesSlice>(*workspace, row.arrange);
        service->on("POST", kAssignmentsPath, ScriptedResponse::json(row.answer, 201));

        EXPECT_EQ(apiErrorCase(failureOf([&] { create(); })), EnterpriseAPIError::Case::InvalidResponse);
        EXPECT_FALSE(administration().has_value());
        EXPECT_EQ(service->requestCount(), 1u);
    }
}

TEST_F(CaseAccessOperations, AnUnauthenticatedAnswerSignsOut)
{
    // A 401 on any of these routes signs the user out. The load reaches it through the assignments
    // read, and each write through its own route.
    const std::vector<std::pair<const char *, std::function<void()>>> rows{
        {"load", [this] { cases::loadCaseAccessAdministration(*workspace, kCaseID); }},
        {"create", [this] { create(); }},
        {"update",
         [this] {
             cases::updateCaseAccessAssignment(*workspace, kCaseID, "a0", Permission::Reader, kDigest,
                                               std::nullopt, 3, 1);
         }},
        {"revoke", [this] { cases::revokeCaseAccessAssignment(*workspace, kCaseID, "a0", "离职", 3, 1); }},
    };
    for (const auto &[what, operation] : rows) {
        SCOPED_TRACE(what);
        // Each row starts over and signs in again, so the previous row's sign-out does not carry
        // into it.
        startOver();
        restoreSignedIn();
        loadAdministration();
        const ScriptedResponse expired = ScriptedResponse::json({{"detail", "expired"}}, 401);
        service->on("GET", kAssignmentsPath, expired);
        service->on("POST", kAssignmentsPath, expired);
        service->on("PUT", kAssignmentsPath + "/a0", expired);
        service->on("POST", kAssignmentsPath + "/a0/revoke", expired);

        EXPECT_EQ(apiErrorCase(failureOf(operation)), EnterpriseAPIError::Case::Unauthenticated);
        EXPECT_FALSE(administration().has_value());
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Anonymous);
        // After the 401 no session is stored any more, the state is Anonymous and the
        // administration is gone.
        EXPECT_FALSE(persistence->stored().has_value());
    }
}

} // namespace
} // namespace brannoway::testing
