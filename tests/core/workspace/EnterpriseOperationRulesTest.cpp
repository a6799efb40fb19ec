// The rules every store operation of the people, contract and AI areas keeps: identifiers as
// one path segment, answers published only in the session that asked, and a 401 signing out.

#include "Brannoway/ai/EnterpriseAIOperations.h"
#include "Brannoway/contractreview/EnterpriseContractReviewOperations.h"
#include "Brannoway/contracts/EnterpriseContractOperations.h"
#include "Brannoway/employees/EnterpriseEmployeeOperations.h"
#include "Brannoway/session/EnterpriseProfileOperations.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using nlohmann::json;
using Workspace = EnterpriseWorkspace;

// Only the id is set; a present id makes saveEmployee an update (PUT to the id's path), while
// nullopt makes it a create (POST), as the table rows show.
EnterpriseEmployeeDraft employeeDraft(std::optional<std::string> id)
{
    EnterpriseEmployeeDraft draft;
    draft.id = std::move(id);
    return draft;
}

// Same as employeeDraft for contracts: an id selects the update path of saveContract.
EnterpriseContractDraft contractDraft(std::optional<std::string> id)
{
    EnterpriseContractDraft draft;
    draft.id = std::move(id);
    return draft;
}

/// One operation, called with an identifier where it takes one, and the request it makes
/// for the identifier "a/b" (the identifier as "{id}").
struct OperationRulesOperation
{
    // Label shown in traces; the sign-out race test also picks its rows by this text.
    const char *what;
    // Runs the operation on the workspace; rows whose path has no "{id}" ignore the identifier
    // argument.
    std::function<void(Workspace &, const std::string &)> call;
    // HTTP method and path template, relative to kAPI, that the operation is expected to send.
    std::string method;
    std::string path;
    // Body the scripted service answers with; an empty object unless the operation needs fields to
    // decode its answer.
    json answer = json::object();

    // An operation takes an identifier exactly when its template holds the "{id}" marker.
    [[nodiscard]] bool takesID() const { return path.find("{id}") != std::string::npos; }
    // Replaces the first "{id}", four characters, and prefixes kAPI. For example,
    // "/contracts/{id}/sign" with "a%2Fb" gives kAPI + "/contracts/a%2Fb/sign"; templates without
    // the marker only gain the prefix.
    [[nodiscard]] std::string pathFor(const std::string &segment) const
    {
        std::string made = path;
        if (const std::size_t at = made.find("{id}"); at != std::string::npos)
            made.replace(at, 4, segment);
        return kAPI + made;
    }
};

// Built once on first use as a function-local static and shared by every test below.
const std::vector<OperationRulesOperation> &operations()
{
    static const std::vector<OperationRulesOperation> kOperations{
        {"employee update",
         [](Workspace &w, const std::string &id) {
             // An id in the draft makes this a PUT on that id; no password is passed for an
             // update.
             employees::saveEmployee(w, employeeDraft(id), std::nullopt);
         },
         "PUT",
         "/company/employees/{id}",
         {{"id", "a/b"}}},
        {"employee create",
         [](Workspace &w, const std::string &) {
             // A create carries no id and a password, so its path has no marker, and its answer
             // supplies the new record's id "n".
             employees::saveEmployee(w, employeeDraft(std::nullopt), "pw");
         },
         "POST",
         "/company/employees",
         {{"id", "n"}}},
        {"password reset",
         [](Workspace &w, const std::string &id) { employees::resetEmployeePassword(w, id, "pw"); }, "POST",
         "/company/employees/{id}/reset-password"},
        {"employee delete",
         [](Workspace &w, const std::string &id) {
             // The employee is decoded from JSON, so the delete takes its identifier from the
             // record itself.
             employees::deleteEmployee(w, EnterpriseEmployee::decode({{"id", id}}));
         },
         "DELETE", "/company/employees/{id}"},
        {"profile save",
         [](Workspace &w, const std::string &) {
             // The profile is saved as a whole; its answer is the same owner profile, so it
             // decodes.
             session::saveProfile(w, EnterpriseProfile::decode(ownerProfile()));
         },
         "PUT", "/auth/company/profile", ownerProfile()},
        {"contract update",
         [](Workspace &w, const std::string &id) { contracts::saveContract(w, contractDraft(id)); },
         "PUT",
         "/contracts/{id}",
         {{"id", "a/b"}, {"version", 1}, {"title", "t"}}},
        {"contract delete",
         [](Workspace &w, const std::string &id) {
             contracts::deleteContract(
                 w, EnterpriseContract::decode({{"id", id}, {"version", 1}, {"title", "t"}}));
         },
         "DELETE", "/contracts/{id}"},
        {"contract reload",
         [](Workspace &w, const std::string &) { contracts::reloadContracts(w, std::nullopt, std::nullopt); },
         "GET", "/contracts", json::array()},
        {"contract detail",
         [](Workspace &w, const std::string &id) { contracts::contractDetail(w, id); },
         "GET",
         "/contracts/{id}",
         {{"id", "a/b"}, {"version", 1}, {"title", "t"}}},
        {"contract reviews", [](Workspace &w, const std::string &id) { contracts::contractReviews(w, id); },
         "GET", "/contracts/{id}/reviews"},
        {"contract summary", [](Workspace &w, const std::string &id) { contracts::contractSummary(w, id); },
         "GET", "/contracts/reviews/summary/{id}"},
        {"contract generation",
         [](Workspace &w, const std::string &) {
             // Generation takes no identifier; the test's identifier argument is unused here.
             contracts::generateContractTemplate(w, "d", "服务合同", "", "", std::nullopt);
         },
         "POST",
         "/contracts/generate",
         {{"success", true}, {"message", ""}}},
        {"signature creation",
         [](Workspace &w, const std::string &id) { contracts::createSignature(w, id, "n", "party_a"); },
         "POST", "/contracts/{id}/sign"},
        {"signature list", [](Workspace &w, const std::string &id) { contracts::signatures(w, id); }, "GET",
         "/contracts/{id}/signatures", json::array()},
        {"signature completion",
         [](Workspace &w, const std::string &id) { contracts::completeSignature(w, id); }, "PUT",
         "/contracts/signatures/{id}/complete"},
        {"plain analysis",
         [](Workspace &w, const std::string &id) { contractreview::analyzeContract(w, id, 1); }, "POST",
         "/contracts/{id}/analyze"},
        {"review start",
         [](Workspace &w, const std::string &id) { contractreview::startContractReview(w, id); },
         "POST",
         "/contracts/{id}/review",
         {{"review_id", "r"}, {"questions", json::array()}}},
        {"review submission",
         [](Workspace &w, const std::string &id) {
             contractreview::submitContractReview(w, id, {}, "low", "");
         },
         "PUT", "/contracts/reviews/{id}"},
        {"routing trial",
         [](Workspace &w, const std::string &) { ai::routeAI(w, "legal_qa", "q", false, false); }, "POST",
         "/ai/route"},
        {"cost comparison", [](Workspace &w, const std::string &id) { ai::costComparison(w, id); }, "GET",
         "/ai/cost-comparison/{id}"},
        {"routing mode", [](Workspace &w, const std::string &) { ai::setRoutingMode(w, "price_first"); },
         "PUT", "/ai/routing-mode"},
        {"model source", [](Workspace &w, const std::string &) { ai::setModelSource(w, "personal"); }, "PUT",
         "/ai/model-source"},
        {"model configuration update",
         [](Workspace &w, const std::string &id) {
             // An empty JSON configuration; only the identifier in the path matters to these
             // rules.
             ai::updateModelConfiguration(w, id, JSONValue::decode({}));
         },
         "PUT", "/ai/model-configs/{id}"},
        {"model configuration delete",
         [](Workspace &w, const std::string &id) { ai::deleteModelConfiguration(w, id); }, "DELETE",
         "/ai/model-configs/{id}"},
        {"model configuration test",
         [](Workspace &w, const std::string &id) { ai::testModelConfiguration(w, id); }, "POST",
         "/ai/model-configs/{id}/test"},
    };
    return kOperations;
}

// Each test starts from a restored signed-in session, so every operation runs authenticated.
class OperationRules : public WorkspaceTest
{
protected:
    void SetUp() override { restoreSignedIn(); }
};

// For every operation with an identifier, "", "." and ".." are refused locally as InvalidResponse
// before any request goes out. "a/b" is then sent percent-encoded as the single segment "a%2Fb".
TEST_F(OperationRules, AnIdentifierIsOneEncodedSegmentAndAnEmptyOrDotOneSendsNothing)
{
    for (const OperationRulesOperation &operation : operations()) {
        if (!operation.takesID())
            continue;
        SCOPED_TRACE(operation.what);
        service->clearRequests();
        for (const char *refused : {"", ".", ".."})
            EXPECT_EQ(apiErrorCase(failureOf([&] { operation.call(*workspace, refused); })),
                      EnterpriseAPIError::Case::InvalidResponse)
                << '"' << refused << '"';
        EXPECT_EQ(service->requestCount(), 0u);

        service->on(operation.method, operation.pathFor("a%2Fb"), ScriptedResponse::json(operation.answer));
        (void)failureOf([&] { operation.call(*workspace, "a/b"); });
        ASSERT_GE(service->requestCount(), 1u);
        const RecordedRequest first = service->requests().front();
        EXPECT_EQ(first.method + " " + first.path, operation.method + " " + operation.pathFor("a%2Fb"));
    }
}

// Runs every row, including those without an identifier. A 401 must surface as Unauthenticated,
// publish the anonymous state, clear persistence exactly once and trigger no stats reload.
TEST_F(OperationRules, AnUnauthenticatedAnswerAnywhereSignsOut)
{
    for (const OperationRulesOperation &operation : operations()) {
        SCOPED_TRACE(operation.what);
        // Each row restarts and signs in again, so counters such as clears() and requestCount()
        // belong to this operation alone.
        startOver();
        restoreSignedIn();
        service->on(operation.method, operation.pathFor("x"),
                    ScriptedResponse::json({{"detail", "expired"}}, 401));

        EXPECT_EQ(apiErrorCase(failureOf([&] { operation.call(*workspace, "x"); })),
                  EnterpriseAPIError::Case::Unauthenticated);
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Anonymous);
        EXPECT_EQ(persistence->clears(), 1);
        EXPECT_EQ(service->requestCount("GET", kStatsPath), 0u);
    }
}

// Only five rows run here, four writes and a reload. Their answer is held while the session signs
// out and a second session publishes its own contracts and employees; releasing the answer
// afterwards must change nothing.
TEST_F(OperationRules, AWriteAnsweredAfterASignOutPublishesNothing)
{
    for (const OperationRulesOperation &operation : operations()) {
        const std::string what = operation.what;
        if (what != "employee create" && what != "contract delete" && what != "routing mode" &&
            what != "profile save" && what != "contract reload")
            continue;
        SCOPED_TRACE(what);
        startOver();
        restoreSignedIn();
        // Locals are destroyed in reverse order, so held goes before this future. That order
        // matters because a future from std::async waits in its destructor until the call ends.
        std::future<std::exception_ptr> running; // destroyed after the answer is let go
        // Keeps the scripted answer back until release() is called.
        HeldAnswer held(ScriptedResponse::json(operation.answer));
        service->on(operation.method, operation.pathFor("x"), held.handler());
        // The stats answer is scripted so that a reload after the write would be served and
        // counted; the test then expects none.
        service->on(
            "GET", kStatsPath,
            ScriptedResponse::json({{"cases", 1}, {"evidences", 1}, {"employees", 1}, {"contracts", 1}}));
        // The call blocks on the held answer, so it runs on another thread while this one changes
        // the session.
        running = std::async(std::launch::async,
                             [&] { return failureOf([&] { operation.call(*workspace, "x"); }); });
        // Waits until the request has reached the service, so the sign-out happens while it is in
        // flight.
        ASSERT_TRUE(
            eventually([&] { return service->requestCount(operation.method, operation.pathFor("x")) == 1; }));

        // A new session with its own published slices is the state the late answer must not
        // overwrite.
        workspace->signOut();
        Access::beginSession(*workspace, kSecondJTI);
        Access::publish<EnterpriseContractsSlice>(*workspace, [](EnterpriseContractsSlice &slice) {
            slice.contracts = {
                EnterpriseContract::decode({{"id", "x"}, {"version", 1}, {"title", "新会话"}})};
        });
        Access::publish<EnterpriseEmployeesSlice>(*workspace, [](EnterpriseEmployeesSlice &slice) {
            slice.employees = {EnterpriseEmployee::decode({{"id", "e"}})};
        });
        // The snapshot version moves with each publish, so an equal version after release means
        // nothing was published.
        const std::uint64_t before = workspace->snapshot().version;
        held.release();

        // The late answer ends as Unauthenticated for its caller.
        EXPECT_EQ(apiErrorCase(running.get()), EnterpriseAPIError::Case::Unauthenticated);
        EXPECT_EQ(workspace->snapshot().version, before);
        EXPECT_EQ(service->requestCount("GET", kStatsPath), 0u);
        // The workspace stays on the second session's JTI, so the late answer did not bring back
        // the first session.
        EXPECT_EQ(Access::sessionJTI(*workspace), kSecondJTI);
    }
}

} // namespace
} // namespace brannoway::testing
