/*
 * Drives the contract-review operations against a scripted service from a signed-in workspace
 * whose member is user-7 in enterprise ent-42. The scope ID joins the workspace generation, the
 * member id and the trimmed enterprise id. Each of the listed states without a scope makes profile
 * reads fail as Unauthenticated before any request is sent. A bound analysis is accepted only when
 * its answer fits the current member and enterprise. analysisAround holds the service's answer so
 * that a sign-out or reload can be staged while the request is in flight. The plain analysis, the
 * questionnaire start and the submission are checked for their exact query and body.
 */
#include "Brannoway/contractreview/EnterpriseContractReviewOperations.h"

#include "tests/core/contractreview/ContractReviewFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using nlohmann::json;

const std::string kPracticeProfilePath = kAPI + "/qa/practice-profile/current";
const std::string kAnalyzePath = kAPI + "/contracts/ct-1001/analyze";

/// The member the fixtures' version-2 analysis was made by, in the fixtures' enterprise.
json memberProfile(const json &patch = json::object())
{
    // The enterprise id carries surrounding whitespace, so the expected scope "ent-42" shows that
    // it is trimmed; `patch` overrides or nulls single keys for each row.
    return patched({{"id", "user-7"}, {"username", "reviewer"}, {"enterprise_id", " ent-42\n"}}, patch);
}

EnterpriseContractPracticeProfile practiceProfile()
{
    return EnterpriseContractPracticeProfile::decode(contractFixture("profiles.json").at("base"));
}

EnterpriseContractReviewRequest reviewOperationsReviewRequest()
{
    // Contract ct-1001 at version 3 with the base practice profile. The accepted case compares the
    // posted body with this request's encode(), so every call must build the same request.
    return EnterpriseContractReviewRequest::make("ct-1001", 3, std::string("买卖合同"),
                                                 EnterpriseContractReviewStance::PartyA, practiceProfile());
}

class ContractReviewOperations : public WorkspaceTest
{
protected:
    void SetUp() override { restoreSignedIn(kJTI, memberProfile()); }

    /// Runs the bound analysis while the service holds its answer, applies `during` once the
    /// request has arrived, then lets the answer go.
    std::exception_ptr analysisAround(ScriptedResponse answer, const std::function<void()> &during)
    {
        HeldAnswer held(std::move(answer));
        service->on("POST", kAnalyzePath, held.handler());
        // The analysis runs on its own thread because it blocks until the held answer is released.
        // Its failure, or nullptr on success, comes back through the future. Capturing by
        // reference holds only because analysis.get() is awaited before this function returns.
        std::future<std::exception_ptr> analysis = std::async(std::launch::async, [&] {
            return failureOf(
                [&] { (void)contractreview::analyzeContract(*workspace, reviewOperationsReviewRequest()); });
        });
        // Waiting until the request reaches the service makes `during` act while the analysis is
        // in flight, after its scope was taken, and not before it starts.
        if (!eventually([&] { return service->requestCount("POST", kAnalyzePath) == 1; }))
            ADD_FAILURE() << "the analysis was never asked for";
        during();
        held.release();
        return analysis.get();
    }
};

TEST_F(ContractReviewOperations, TheScopeIsTheGenerationTheMemberAndTheTrimmedEnterpriseOrNothing)
{
    // With generation() at, say, 5, the expected scope is "5|user-7|ent-42", with the whitespace
    // around the enterprise id gone. The live workspace and its snapshot must give the same value.
    const std::string scope = std::to_string(generation()) + "|user-7|ent-42";
    EXPECT_EQ(contractreview::contractReviewScopeID(*workspace), scope);
    EXPECT_EQ(contractreview::contractReviewScopeID(workspace->snapshot()), scope);

    struct Row
    {
        const char *what;
        std::function<void()> change;
    };
    const std::vector<Row> rows{
        {"a reload runs", [&] { Access::setRefreshing(*workspace, true); }},
        {"no profile", [&] { Access::setProfile(*workspace, std::nullopt); }},
        {"a blank enterprise",
         [&] {
             Access::setProfile(*workspace,
                                EnterpriseProfile::decode(memberProfile({{"enterprise_id", " \n"}})));
         }},
        {"no enterprise",
         [&] {
             Access::setProfile(*workspace,
                                EnterpriseProfile::decode(memberProfile({{"enterprise_id", nullptr}})));
         }},
        {"signed out", [&] { workspace->signOut(); }},
    };
    // Each row starts from a fresh signed-in workspace and registers the profile route, so a
    // request, if one were sent, would succeed. It then applies its change. Clearing requests
    // afterwards leaves only what the profile read itself sends.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        startOver();
        restoreSignedIn(kJTI, memberProfile());
        service->on("GET", kPracticeProfilePath,
                    ScriptedResponse::json(contractFixture("profiles.json").at("base")));
        row.change();
        service->clearRequests();

        EXPECT_EQ(contractreview::contractReviewScopeID(*workspace), std::nullopt);
        EXPECT_EQ(contractreview::contractReviewScopeID(workspace->snapshot()), std::nullopt);
        EXPECT_EQ(
            apiErrorCase(failureOf([&] { contractreview::currentContractPracticeProfile(*workspace); })),
            EnterpriseAPIError::Case::Unauthenticated);
        // No request at all: the missing scope stops the read before it reaches the service.
        EXPECT_EQ(service->requestCount(), 0u);
        // Only the sign-out row clears persisted state, and only once; the other changes leave
        // storage alone.
        EXPECT_EQ(persistence->clears(), row.what == std::string("signed out") ? 1 : 0);
    }

    // The same setup with no change reads the profile, so the rows fail because of their change
    // and not because of the route.
    startOver();
    restoreSignedIn(kJTI, memberProfile());
    service->on("GET", kPracticeProfilePath,
                ScriptedResponse::json(contractFixture("profiles.json").at("base")));
    EXPECT_EQ(contractreview::currentContractPracticeProfile(*workspace), practiceProfile());
}

TEST_F(ContractReviewOperations, ABoundAnalysisMustBeTheMembersAndAnOwnersMustNameThemAsOwner)
{
    struct Row
    {
        const char *what;
        json profile;
        bool accepted;
    };
    // The fixture was made by "user-7" in a scope owned by "owner-9".
    const std::vector<Row> rows{
        {"a member", memberProfile(), true},
        {"a member who is not the owner", memberProfile({{"is_company_owner", false}}), true},
        {"the owner, named as another owner", memberProfile({{"is_company_owner", true}}), false},
        {"another member than the creator", memberProfile({{"id", "user-8"}}), false},
        {"another enterprise", memberProfile({{"enterprise_id", "ent-43"}}), false},
    };
    // Each row signs in with its own profile and gets the same v2 answer, so only the member's
    // identity decides acceptance.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        startOver();
        restoreSignedIn(kJTI, row.profile);
        service->on("POST", kAnalyzePath, ScriptedResponse::json(contractFixture("analysis_v2.json")));

        std::optional<EnterpriseContractAnalysis> analysis;
        const std::exception_ptr failure = failureOf(
            [&] { analysis = contractreview::analyzeContract(*workspace, reviewOperationsReviewRequest()); });

        if (row.accepted) {
            ASSERT_TRUE(analysis.has_value());
            EXPECT_EQ(analysis->contractID, "ct-1001");
            EXPECT_EQ(service->lastRequest().json(), reviewOperationsReviewRequest().encode());
        } else {
            // A mismatched owner, creator or enterprise is reported as an invalid response, not as
            // an authentication failure.
            EXPECT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::InvalidResponse);
        }
        // A rejected answer leaves the session signed in, in every row.
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Authenticated);
    }
}

TEST_F(ContractReviewOperations, ASignOutDuringABoundAnalysisCancelsItAndSignsOutOnce)
{
    // The service answers 401 only after the sign-out. The analysis reports cancellation rather
    // than Unauthenticated, and persistence is cleared by the sign-out alone, exactly once.
    const std::exception_ptr failure =
        analysisAround(ScriptedResponse::json({{"detail", "expired"}}, 401), [&] { workspace->signOut(); });

    EXPECT_TRUE(isFailure<CancellationError>(failure));
    EXPECT_EQ(persistence->clears(), 1);
}

TEST_F(ContractReviewOperations, OnlyAReloadStillRunningAtTheAnswerCancelsABoundAnalysis)
{
    const ScriptedResponse answer = ScriptedResponse::json(contractFixture("analysis_v2.json"));
    // A reload still running when the answer is released cancels the analysis, even though the
    // answer itself is valid.
    EXPECT_TRUE(isFailure<CancellationError>(
        analysisAround(answer, [&] { Access::setRefreshing(*workspace, true); })));

    startOver();
    restoreSignedIn(kJTI, memberProfile());
    // A reload that starts and ends with the same member profile before the answer arrives leaves
    // the scope unchanged, so the analysis succeeds with a nullptr failure.
    EXPECT_EQ(analysisAround(answer,
                             [&] {
                                 Access::setRefreshing(*workspace, true);
                                 Access::setProfile(*workspace, EnterpriseProfile::decode(memberProfile()));
                                 Access::setRefreshing(*workspace, false);
                             }),
              nullptr);

    // A 401 for the same scope signs out and is reported as it came.
    startOver();
    restoreSignedIn(kJTI, memberProfile());
    // `during` does nothing here, so the scope is still the one the analysis started with.
    EXPECT_EQ(apiErrorCase(analysisAround(ScriptedResponse::json({{"detail", "expired"}}, 401), [] {})),
              EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Anonymous);
}

TEST_F(ContractReviewOperations, APlainAnalysisIsAcceptedOnlyAsVersionOneOfTheAskedContractVersion)
{
    const json legacy = contractFixture("analysis_v1.json");
    json legacyWithNewSnapshot = legacy;
    // A v1 answer carrying the v2 fixture's analysis_snapshot, so that the snapshot alone decides
    // its rejection.
    legacyWithNewSnapshot["analysis_snapshot"] = contractFixture("analysis_v2.json").at("analysis_snapshot");
    struct Row
    {
        const char *what;
        json answer;
        std::int64_t version;
        bool accepted;
    };
    const std::vector<Row> rows{
        {"the asked version", legacy, 3, true},
        {"a review context", contractFixture("analysis_v2.json"), 3, false},
        {"snapshot version 2", legacyWithNewSnapshot, 3, false},
        {"another contract version", legacy, 4, false},
    };
    // The rows share one workspace; each re-registers the route, so lastRequest is always this
    // row's POST.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        service->on("POST", kAnalyzePath, ScriptedResponse::json(row.answer));

        const std::exception_ptr failure =
            failureOf([&] { (void)contractreview::analyzeContract(*workspace, "ct-1001", row.version); });

        // Only the legacy answer asked for at version 3 passes. A v2 answer with a review context,
        // a v2 snapshot, or asking for version 4 each give InvalidResponse.
        EXPECT_EQ(apiErrorCase(failure),
                  row.accepted ? std::nullopt : std::optional(EnterpriseAPIError::Case::InvalidResponse));
        // The expected version travels in the query, while the body stays an empty JSON object.
        EXPECT_EQ(service->lastRequest().rawQuery,
                  "expected_contract_version=" + std::to_string(row.version));
        EXPECT_EQ(service->lastRequest().body, "{}");
    }
}

TEST_F(ContractReviewOperations, AQuestionnaireReviewStartsWithAnEmptyObjectAndSubmitsAnArray)
{
    service->on("POST", kAPI + "/contracts/ct-1001/review",
                ScriptedResponse::json({{"review_id", "rv-1"}, {"questions", json::array()}}));
    // Starting sends review_type=legal with an empty object body, and the review id is taken from
    // the answer.
    EXPECT_EQ(contractreview::startContractReview(*workspace, "ct-1001").reviewID, "rv-1");
    EXPECT_EQ(service->lastRequest().rawQuery, "review_type=legal");
    EXPECT_EQ(service->lastRequest().body, "{}");

    service->on("PUT", kAPI + "/contracts/reviews/rv-1", ScriptedResponse::empty());
    // With no answers, the submitted body is an empty JSON array.
    contractreview::submitContractReview(*workspace, "rv-1", {}, "high", "需补充 违约条款");
    EXPECT_EQ(service->lastRequest().body, "[]");
    // Comments are percent-encoded as UTF-8 with the space written as %20, not '+'; "需补充 违约条款"
    // becomes the sequence below.
    EXPECT_EQ(service->lastRequest().rawQuery,
              "risk_level=high&comments=%E9%9C%80%E8%A1%A5%E5%85%85%20%E8%BF%9D%E7%BA%A6%E6%9D%A1%E6%AC%BE");

    // Answers keep their order, and an empty answer is still sent as an empty string.
    contractreview::submitContractReview(*workspace, "rv-1", {{"q1", "是"}, {"q2", ""}}, "low", "");
    EXPECT_EQ(service->lastRequest().json(),
              json::array({{{"id", "q1"}, {"answer", "是"}}, {{"id", "q2"}, {"answer", ""}}}));
}

} // namespace
} // namespace brannoway::testing
