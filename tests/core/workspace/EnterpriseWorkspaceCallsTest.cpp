/*
 * Tests of the workspace's own get and send calls against a scripted service. Without a session
 * nothing is sent. A 401 answer signs out, while 403, 404, 409 and 500 reach the caller as the
 * same error the client alone makes of them. An answer of the wrong shape is a decoding failure,
 * and a send carries JSON under the session with no idempotency key. A read whose session ended
 * before its answer came still returns that answer to its caller. Each test scripts routes at kAPI
 * plus a relative path, so the workspace is expected to add the kAPI prefix itself.
 */
#include "WorkspaceTestSupport.h"

namespace brannoway {
namespace {

using namespace testing;
using Access = EnterpriseWorkspaceTestAccess;
using State = EnterpriseAuthenticationState;
using Case = EnterpriseAPIError::Case;

const std::string kStatsPath = "/company/dashboard/stats";
// Four counts that decode to EnterpriseMetrics; used both as a PATCH body and as a scripted
// answer.
const nlohmann::json kStats = {{"cases", 1}, {"evidences", 2}, {"employees", 3}, {"contracts", 4}};

class WorkspaceCalls : public WorkspaceTest
{
};

TEST_F(WorkspaceCalls, WithoutASessionNothingIsSentAndNothingChanges)
{
    // A stored identifier exists but no session was begun, so the test can check that refused
    // calls neither restore it nor clear it.
    persistence->seed(kJTI);
    const EnterpriseWorkspaceSnapshot before = workspace->snapshot();

    EXPECT_EQ(apiErrorCase(failureOf([&] { Access::get<EnterpriseMetrics>(*workspace, kStatsPath); })),
              Case::Unauthenticated);
    EXPECT_EQ(
        apiErrorCase(failureOf([&] {
            Access::send<JSONValue>(*workspace, "/company/cases", EnterpriseHTTPMethod::Post, {{"a", 1}});
        })),
        Case::Unauthenticated);

    EXPECT_EQ(service->requestCount(), 0u);
    // An unchanged version means nothing was published, and the state stays Unknown rather than
    // Anonymous: a call refused for want of a session does not sign out.
    EXPECT_EQ(workspace->snapshot().version, before.version);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Unknown);
    EXPECT_EQ(persistence->stored(), kJTI);
    EXPECT_EQ(persistence->clears(), 0);
}

TEST_F(WorkspaceCalls, AnUnauthenticatedAnswerSignsOutAndOtherFailuresPassUnchanged)
{
    // Only 401 should sign out; every other status is compared with the client's own error for the
    // same answer.
    const std::vector<int> statuses{401, 403, 404, 409, 500};
    for (const int status : statuses) {
        SCOPED_TRACE(status);
        // Signed in again on each pass, because the 401 pass, which runs first, leaves the store
        // signed out.
        restoreSignedIn();
        const ScriptedResponse answer = ScriptedResponse::json({{"detail", "拒绝"}}, status);
        service->on("GET", kAPI + kStatsPath, answer);
        service->on("PATCH", kAPI + kStatsPath, answer);
        // What the client alone makes of the same answer.
        const std::exception_ptr expected =
            failureOf([&] { workspace->client().get<EnterpriseMetrics>(kStatsPath, {}, kJTI); });
        ASSERT_NE(expected, nullptr);

        const std::exception_ptr sent = failureOf([&] {
            Access::send<EnterpriseMetrics>(*workspace, kStatsPath, EnterpriseHTTPMethod::Patch, kStats);
        });
        const std::exception_ptr read =
            failureOf([&] { Access::get<EnterpriseMetrics>(*workspace, kStatsPath); });

        if (status == 401) {
            EXPECT_EQ(apiErrorCase(sent), Case::Unauthenticated);
            EXPECT_EQ(apiErrorCase(read), Case::Unauthenticated);
            EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Anonymous);
            EXPECT_EQ(persistence->stored(), std::nullopt);
            continue;
        }
        // Both the PATCH and the GET failure must equal the reference error field for field, and
        // the session must stay signed in with kJTI still stored.
        for (const std::exception_ptr &failure : {sent, read}) {
            try {
                std::rethrow_exception(failure);
            } catch (const EnterpriseAPIError &error) {
                try {
                    std::rethrow_exception(expected);
                } catch (const EnterpriseAPIError &alone) {
                    EXPECT_EQ(error, alone);
                }
            }
        }
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Authenticated);
        EXPECT_EQ(persistence->stored(), kJTI);
    }
}

TEST_F(WorkspaceCalls, AnAnswerOfTheWrongShapeIsADecodingFailure)
{
    restoreSignedIn();
    // A string where the cases count should be a number.
    service->on("GET", kAPI + kStatsPath, ScriptedResponse::json({{"cases", "many"}}));
    EXPECT_TRUE(
        isFailure<DecodingError>(failureOf([&] { Access::get<EnterpriseMetrics>(*workspace, kStatsPath); })));
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState, State::Authenticated);
}

TEST_F(WorkspaceCalls, ASendCarriesJSONUnderTheSessionAndNoIdempotencyKey)
{
    restoreSignedIn();
    service->on("PUT", kAPI + "/company/cases/c-1", ScriptedResponse::json(kStats));
    const nlohmann::json body = {{"title", "合同纠纷"}, {"version", 3}};

    const EnterpriseMetrics answer = Access::send<EnterpriseMetrics>(
        *workspace, "/company/cases/c-1", EnterpriseHTTPMethod::Put, body, {{"force", "1"}});

    EXPECT_EQ(answer, EnterpriseMetrics::decode(kStats));
    const RecordedRequest request = service->lastRequest();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.rawQuery, "force=1");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // No Idempotency-Key header is sent, even though this PUT carries a body.
    EXPECT_EQ(request.headerCount("Idempotency-Key"), 0u);
    EXPECT_EQ(request.header(kSessionHeader), kJTI);
    EXPECT_EQ(request.json(), body);
}

TEST_F(WorkspaceCalls, AReadOfAnEndedSessionStillReachesItsCaller)
{
    restoreSignedIn();
    HeldAnswer stats(ScriptedResponse::json(kStats));
    service->on("GET", kAPI + kStatsPath, stats.handler());
    std::optional<EnterpriseMetrics> answer;
    // The reader blocks in the GET until the held answer is released.
    std::thread reader([&] { answer = Access::get<EnterpriseMetrics>(*workspace, kStatsPath); });
    // Waits until the request is recorded, so the sign-out below happens while the read is in
    // flight.
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kAPI + kStatsPath) == 1; }));

    workspace->signOut();
    restoreSignedIn(kSecondJTI);
    stats.release();
    reader.join();

    // The answer still reaches the reader, yet the new session's dashboard holds no metrics from
    // it.
    EXPECT_EQ(answer, EnterpriseMetrics::decode(kStats));
    EXPECT_EQ(Access::sessionJTI(*workspace), kSecondJTI);
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics, EnterpriseMetrics{});
}

} // namespace
} // namespace brannoway
