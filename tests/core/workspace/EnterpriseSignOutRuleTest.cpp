#include "WorkspaceTestSupport.h"

#include "Brannoway/agents/EnterpriseGovernedAgentOperations.h"
#include "Brannoway/ai/EnterpriseAIOperations.h"
#include "Brannoway/cases/EnterpriseCaseOperations.h"
#include "Brannoway/contractreview/EnterpriseContractReviewOperations.h"
#include "Brannoway/contracts/EnterpriseContractOperations.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceOperations.h"
#include "Brannoway/dlp/EnterpriseDLPExceptionOperations.h"
#include "Brannoway/documents/EnterpriseDocumentOperations.h"
#include "Brannoway/employees/EnterpriseEmployeeOperations.h"
#include "Brannoway/evidence/EnterpriseEvidenceOperations.h"

#include <future>

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using Case = EnterpriseAPIError::Case;

/// One operation of an area that calls the service under the session.
struct Row
{
    const char *area;
    std::function<void(EnterpriseWorkspace &)> call;
    /// A late answer ends the call as `CancellationError`, not `unauthenticated`: the contract
    /// review's scope names the session, and an answer outside its scope is dropped.
    bool lateAnswerIsCancelled = false;
};

const std::vector<Row> kRows{
    {"agents", [](EnterpriseWorkspace &w) { agents::governedAgentCatalog(w); }},
    {"ai", [](EnterpriseWorkspace &w) { ai::setRoutingMode(w, "manual"); }},
    {"cases", [](EnterpriseWorkspace &w) { cases::caseDetail(w, "case-1"); }},
    {"contractreview", [](EnterpriseWorkspace &w) { contractreview::currentContractPracticeProfile(w); },
     true},
    {"contracts", [](EnterpriseWorkspace &w) { contracts::contractDetail(w, "contract-1"); }},
    {"diligence", [](EnterpriseWorkspace &w) { diligence::loadEntityDiligenceSubject(w, "subject-1"); }},
    {"dlp", [](EnterpriseWorkspace &w) { dlp::pendingDLPExceptions(w); }},
    {"documents", [](EnterpriseWorkspace &w) { documents::documentOptions(w, "case-1"); }},
    {"employees",
     [](EnterpriseWorkspace &w) { employees::deleteEmployee(w, EnterpriseEmployee{.id = "employee-1"}); }},
    {"evidence",
     [](EnterpriseWorkspace &w) { evidence::deleteEvidence(w, EnterpriseEvidence{.id = "evidence-1"}); }},
    {"globallegal", [](EnterpriseWorkspace &w) { globallegal::globalLegalJurisdictions(w); }},
    {"session", [](EnterpriseWorkspace &w) { session::loadManagedSessions(w); }},
};

class SignOutRule : public WorkspaceTest
{
protected:
    /// Starts a signed-in store afresh and tells where `row`'s operation calls: an unscripted
    /// call is answered 404 and signs nothing out. Nothing when the call did not reach the service once.
    std::optional<RecordedRequest> signedInAndProbed(const Row &row)
    {
        startOver();
        restoreSignedIn();
        service->clearRequests();
        static_cast<void>(failureOf([&] { row.call(*workspace); }));
        EXPECT_EQ(service->requestCount(), 1u);
        if (service->requestCount() != 1u || published<EnterpriseSessionSlice>().authenticationState !=
                                                 EnterpriseAuthenticationState::Authenticated)
            return std::nullopt;
        RecordedRequest probe = service->lastRequest();
        service->clearRequests();
        return probe;
    }
};

// A 401 that arrives after the user signed out and in again answers a call of the ended
// session: the call fails with `unauthenticated`, and the new session stays signed in.
TEST_F(SignOutRule, ALateRefusalOfAnEndedSessionLeavesTheNewOneSignedIn)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.area);
        const std::optional<RecordedRequest> probe = signedInAndProbed(row);
        ASSERT_TRUE(probe.has_value());
        HeldAnswer refusal(ScriptedResponse::json({{"detail", "expired"}}, 401));
        service->on(probe->method, probe->path, refusal.handler());
        auto call = std::async(std::launch::async, [&] { return failureOf([&] { row.call(*workspace); }); });
        ASSERT_TRUE(eventually([&] { return service->requestCount() == 1; }));
        workspace->signOut();
        restoreSignedIn(kSecondJTI);
        refusal.release();

        const std::exception_ptr failure = call.get();
        if (row.lateAnswerIsCancelled)
            EXPECT_TRUE(isFailure<CancellationError>(failure));
        else
            EXPECT_EQ(apiErrorCase(failure), Case::Unauthenticated);
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Authenticated);
        EXPECT_EQ(Access::sessionJTI(*workspace), std::optional<std::string>(kSecondJTI));
        EXPECT_EQ(persistence->stored(), std::optional<std::string>(kSecondJTI));
    }
}

// The same refusal while its own session is still the current one signs it out.
TEST_F(SignOutRule, ARefusalOfTheCurrentSessionSignsItOut)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.area);
        const std::optional<RecordedRequest> probe = signedInAndProbed(row);
        ASSERT_TRUE(probe.has_value());
        service->on(probe->method, probe->path, ScriptedResponse::json({{"detail", "expired"}}, 401));

        EXPECT_EQ(apiErrorCase(failureOf([&] { row.call(*workspace); })), Case::Unauthenticated);
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Anonymous);
        EXPECT_EQ(persistence->stored(), std::nullopt);
    }
}

} // namespace
} // namespace brannoway::testing
