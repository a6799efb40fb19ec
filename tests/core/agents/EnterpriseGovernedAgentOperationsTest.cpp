/*
 * Tests the governed agent operations in the agents namespace against a scripted service behind a
 * workspace. everyOperation pairs each of the thirteen operations with its method, its route and a
 * call using sound arguments, so tests can loop over all of them. SetUp signs in, scripts every
 * route and then clears the recorded requests, so request counts start at zero in each test. The
 * tests walk the whole flow from catalogue to cancel, show that preview and receipt input is
 * refused before the session is checked and before anything is sent, reject answers that don't
 * match the request, and show that only a 401 signs the workspace out.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentOperations.h"

#include "tests/core/agents/GovernedAgentStandIn.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace brannoway::testing {
namespace {

using Case = EnterpriseAPIError::Case;
using Catalog = EnterpriseGovernedAgentCatalog;
using Preview = EnterpriseGovernedAgentPreview;
using nlohmann::json;

// The blanks and line feed around the objective are deliberate: the walk shows the operations send
// it trimmed, as "Review the supplier contract.".
const std::string kObjective = "  Review the supplier contract.\n";

// Merges an optional JSON patch into the agent fixture; the default empty patch gives the fixture
// unchanged.
EnterpriseGovernedAgentCatalogItem agent(const json &patch = json::object())
{
    return EnterpriseGovernedAgentCatalogItem::decode(patched(catalogAgentJson(), patch));
}

Preview cleanPreview()
{
    return Preview::decode(cleanPreviewJson());
}

/// One operation of the area with sound arguments, and the route it reaches.
struct Operation
{
    const char *name;
    std::string method;
    std::string route;
    std::function<void(EnterpriseWorkspace &)> run;
};

// The preview tools are given as beta, alpha, in unsorted caller order, so every run exercises the
// sorting.
std::vector<Operation> everyOperation()
{
    const std::string task = kGovernedTaskID;
    return {
        {"catalogue", "GET", kCatalogRoute, [](EnterpriseWorkspace &w) { agents::governedAgentCatalog(w); }},
        {"preview", "POST", kPreviewRoute,
         [](EnterpriseWorkspace &w) {
             agents::previewGovernedAgent(w, agent(), kObjective, {"beta", "alpha"});
         }},
        {"receipt", "POST", kPlanReceiptsRoute,
         [](EnterpriseWorkspace &w) {
             agents::persistGovernedAgentPlanReceipt(w, cleanPreview(), agent(), kObjective,
                                                     std::string(kCaseID), kCaseVersion,
                                                     std::string(kReceiptKey));
         }},
        {"tasks", "GET", kTasksRoute, [](EnterpriseWorkspace &w) { agents::governedAgentTasks(w, 1); }},
        {"create", "POST", kTasksRoute,
         [](EnterpriseWorkspace &w) { agents::createGovernedAgentTask(w, taskCreateRequest()); }},
        {"cancel", "POST", taskRoute("cancel"),
         [task](EnterpriseWorkspace &w) { agents::cancelGovernedAgentTask(w, task, taskCancelRequest()); }},
        {"disclosure", "POST", taskRoute("processing-disclosure"),
         [task](EnterpriseWorkspace &w) {
             agents::governedAgentProcessingDisclosure(w, task, disclosureRequest());
         }},
        {"consent", "POST", taskRoute("processing-consents"),
         [task](EnterpriseWorkspace &w) {
             agents::recordGovernedAgentProcessingConsent(w, task, processingConsentRequest());
         }},
        {"consent revoke", "POST", taskRoute("processing-consents/revoke"),
         [task](EnterpriseWorkspace &w) {
             agents::revokeGovernedAgentProcessingConsent(w, task, processingRevokeRequest());
         }},
        {"payload", "POST", taskRoute("payload-envelopes"),
         [task](EnterpriseWorkspace &w) {
             agents::prepareGovernedAgentPayload(w, task, payloadEnvelopeRequest());
         }},
        {"human review", "POST", taskRoute("human-reviews"),
         [task](EnterpriseWorkspace &w) {
             agents::requestGovernedAgentHumanReview(w, task, humanReviewRequest());
         }},
        {"execution consent", "POST", taskRoute("execution-consents"),
         [task](EnterpriseWorkspace &w) {
             agents::recordGovernedAgentExecutionConsent(w, task, executionConsentRequest());
         }},
        {"execution revoke", "POST", taskRoute("execution-consents/revoke"),
         [task](EnterpriseWorkspace &w) {
             agents::revokeGovernedAgentExecutionConsent(w, task, executionRevokeRequest());
         }},
    };
}

class GovernedAgentOperations : public WorkspaceTest
{
protected:
    // Clearing after sign-in and route scripting means each test counts only the requests it makes
    // itself.
    void SetUp() override
    {
        restoreSignedIn();
        scriptGovernedAgentRoutes(*service);
        service->clearRequests();
    }

    // Runs the call, captures what it throws and maps it to an API error case, so rows compare a
    // single enum value.
    std::optional<Case> failure(const std::function<void()> &call) { return apiErrorCase(failureOf(call)); }
    // The workspace counts as signed in exactly when it holds a session JTI.
    bool signedIn() { return EnterpriseWorkspaceTestAccess::sessionJTI(*workspace).has_value(); }
};

TEST_F(GovernedAgentOperations, OneWalkFromTheCatalogueToTheCancelReturnsEveryValidatedAnswer)
{
    const Catalog catalog = agents::governedAgentCatalog(*workspace);
    EXPECT_EQ(catalog, Catalog::decode(catalogAnswerJson()));
    const EnterpriseGovernedAgentCatalogItem &chosen = catalog.agents.at(0);

    const Preview preview = agents::previewGovernedAgent(*workspace, chosen, kObjective, {"beta", "alpha"});
    EXPECT_EQ(preview, cleanPreview());
    // The tools go in the caller's order; the answer lists them sorted.
    EnterpriseGovernedAgentPreviewRequest expected = previewRequest();
    // The only difference from the fixture request is the trimmed objective, so nothing else in
    // the request is rewritten.
    expected.objective = "Review the supplier contract.";
    EXPECT_EQ(service->lastRequest().json(), expected.encode());

    const auto receipt = agents::persistGovernedAgentPlanReceipt(
        *workspace, preview, chosen, kObjective, " case-42 ", kCaseVersion, std::string(kReceiptKey));
    EXPECT_EQ(receipt, EnterpriseGovernedAgentPlanReceiptResponse::decode(receiptAnswerJson()));
    const json receiptBody = service->lastRequest().json();
    EXPECT_EQ(receiptBody.at("idempotency_key"), kReceiptKey);
    EXPECT_EQ(receiptBody.at("objective"), "Review the supplier contract.");
    // The tools reach the body sorted as alpha, beta, even though the caller gave them as beta,
    // alpha.
    EXPECT_EQ(receiptBody.at("requested_tools"), json({"alpha", "beta"}));
    EXPECT_EQ(receiptBody.at("resource").at("resource_id"), kCaseID);

    using TaskResponse = EnterpriseGovernedAgentTaskResponse;
    using DisclosureResponse = EnterpriseGovernedAgentProcessingDisclosureResponse;
    using Governance = EnterpriseGovernedAgentPayloadGovernanceResponse;
    const std::string &task = kGovernedTaskID;
    EXPECT_EQ(agents::governedAgentTasks(*workspace, 50).items.at(0),
              TaskResponse::decode(governanceHoldTaskJson()));
    EXPECT_EQ(agents::createGovernedAgentTask(*workspace, taskCreateRequest()),
              TaskResponse::decode(governanceHoldTaskJson()));
    EXPECT_EQ(agents::governedAgentProcessingDisclosure(*workspace, task, disclosureRequest()),
              DisclosureResponse::decode(disclosureAnswerJson()));
    EXPECT_EQ(agents::recordGovernedAgentProcessingConsent(*workspace, task, processingConsentRequest()),
              DisclosureResponse::decode(disclosureAnswerJson()));
    EXPECT_EQ(agents::revokeGovernedAgentProcessingConsent(*workspace, task, processingRevokeRequest()),
              DisclosureResponse::decode(revokedConsentAnswerJson()));
    const Governance governance = Governance::decode(payloadGovernanceAnswerJson());
    EXPECT_EQ(agents::prepareGovernedAgentPayload(*workspace, task, payloadEnvelopeRequest()), governance);
    EXPECT_EQ(agents::requestGovernedAgentHumanReview(*workspace, task, humanReviewRequest()), governance);
    EXPECT_EQ(agents::recordGovernedAgentExecutionConsent(*workspace, task, executionConsentRequest()),
              governance);
    EXPECT_EQ(agents::revokeGovernedAgentExecutionConsent(*workspace, task, executionRevokeRequest()),
              governance);
    EXPECT_EQ(agents::cancelGovernedAgentTask(*workspace, task, taskCancelRequest()),
              TaskResponse::decode(edited(governanceHoldTaskJson(), cancelledHoldEdits())));

    // Thirteen calls send thirteen requests, each with the session JTI. None sends an
    // Idempotency-Key header, even though the receipt carries its key in the body.
    EXPECT_EQ(service->requestCount(), 13u);
    for (const RecordedRequest &sent : service->requests()) {
        EXPECT_EQ(sent.header(kSessionHeader), kJTI);
        EXPECT_EQ(sent.headerCount("Idempotency-Key"), 0u);
    }
    // Nothing of the walk is published.
    EXPECT_EQ(workspace->snapshot().state.get<EnterpriseLegalIDESlice>(), EnterpriseLegalIDESlice{});
}

TEST_F(GovernedAgentOperations, PreviewInputIsRefusedBeforeTheSessionIsLookedAt)
{
    // The workspace is signed out first, so any row that got past input checks would fail as
    // Unauthenticated, not as InvalidResponse.
    workspace->signOut();
    std::string nul = "Review";
    nul += '\0';
    nul += "it";
    struct Row
    {
        const char *name;
        std::string objective;
        std::vector<std::string> tools;
        EnterpriseGovernedAgentCatalogItem agent;
    };
    // Blank objectives fail, and 2001 characters fail even though the surrounding blanks are not
    // counted. A NUL fails, and so do zero tools or five tools, even when the agent allows all
    // five. A repeated tool, a tool missing from the agent's list and an agent marked for external
    // processing fail as well.
    const std::vector<Row> rows = {
        {"a blank objective", " \n\t ", {"alpha"}, agent()},
        {"2001 characters", " " + std::string(2001, 'o') + " ", {"alpha"}, agent()},
        {"a NUL inside", nul, {"alpha"}, agent()},
        {"no tool", kObjective, {}, agent()},
        {"five tools",
         kObjective,
         {"alpha", "beta", "gamma", "delta", "omega"},
         agent({{"allowed_tools", {"alpha", "beta", "gamma", "delta", "omega"}}})},
        {"a repeated tool", kObjective, {"alpha", "alpha"}, agent()},
        {"a foreign tool", kObjective, {"alpha", "delta"}, agent()},
        {"an agent processing externally", kObjective, {"alpha"}, agent({{"external_processing", true}})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            failure([&] { agents::previewGovernedAgent(*workspace, row.agent, row.objective, row.tools); }),
            Case::InvalidResponse);
    }
    // Sound input reaches the session guard: 2000 characters pass.
    EXPECT_EQ(failure([&] {
                  // 2000 characters is the largest objective that passes the input checks.
                  agents::previewGovernedAgent(*workspace, agent(), std::string(2000, 'o'), {"alpha"});
              }),
              Case::Unauthenticated);
    // Neither the refused inputs nor the unauthenticated call sent any request.
    EXPECT_EQ(service->requestCount(), 0u);
}

TEST_F(GovernedAgentOperations, APreviewAnswerMustBeTheFrozenBasePreviewOfTheRequest)
{
    // Each edit makes the answer differ from the frozen base preview of this request: tools left
    // unsorted or missing, edition or scope in another case, another agent, another version or
    // digest, or a model call made.
    const std::vector<std::pair<const char *, std::vector<Edit>>> rows = {
        {"the tools in the caller's order", {{"/requested_tools", json({"beta", "alpha"})}}},
        {"one tool missing", {{"/requested_tools", json({"alpha"})}}},
        {"a receipt edition \"Base\"", {{"/receipt/edition", "Base"}}},
        {"a scope \"Enterprise\"", {{"/scope/scope_type", "Enterprise"}}},
        {"another agent", {{"/agent_code", "drafting"}}},
        {"another catalogue version", {{"/catalog_version", "catalog-2026.2"}}},
        {"another policy version", {{"/policy_version", "policy-8"}}},
        {"a receipt of another catalogue version", {{"/receipt/catalog_version", "catalog-2026.2"}}},
        {"a receipt of another policy version", {{"/receipt/policy_version", "policy-8"}}},
        {"another request digest in the receipt", {{"/receipt/request_sha256", digest('9')}}},
        {"another scope digest in the receipt", {{"/receipt/scope_sha256", digest('9')}}},
        {"a model call", {{"/receipt/model_calls", 1}}},
    };
    for (const auto &[name, edits] : rows) {
        SCOPED_TRACE(name);
        // The route is rescripted for each row; the request is sent and only the answer is
        // refused, so requestCount ends equal to the number of rows.
        service->on("POST", kPreviewRoute, ScriptedResponse::json(edited(cleanPreviewJson(), edits)));
        EXPECT_EQ(failure([&] {
                      agents::previewGovernedAgent(*workspace, agent(), kObjective, {"beta", "alpha"});
                  }),
                  Case::InvalidResponse);
    }
    EXPECT_EQ(service->requestCount(), rows.size());

    // A catalogue answer that fails its safety check is refused as InvalidResponse, and unlike a
    // 401 it leaves the session in place.
    service->on("GET", kCatalogRoute,
                ScriptedResponse::json(edited(catalogAnswerJson(), {{"/external_processing", true}})));
    EXPECT_EQ(failure([&] { agents::governedAgentCatalog(*workspace); }), Case::InvalidResponse);
    EXPECT_TRUE(signedIn());
}

TEST_F(GovernedAgentOperations, APlanReceiptIsBuiltOnlyFromAConsistentPreviewAndItsAnswerIsJudged)
{
    const auto persist = [&](const Preview &preview, const std::string &objective = kObjective,
                             const std::string &caseID = std::string(kCaseID)) {
        return failure([&] {
            agents::persistGovernedAgentPlanReceipt(*workspace, preview, agent(), objective, caseID,
                                                    kCaseVersion, std::string(kReceiptKey));
        });
    };
    const auto previewWith = [](std::vector<Edit> edits) {
        return Preview::decode(edited(cleanPreviewJson(), edits));
    };
    // Each preview is inconsistent in itself or with the agent, so the receipt is refused before
    // any request goes out.
    const std::vector<std::pair<const char *, Preview>> previews = {
        {"unsorted tools", previewWith({{"/requested_tools", json({"beta", "alpha"})}})},
        {"a tool the agent lacks", previewWith({{"/requested_tools", json({"alpha", "delta"})}})},
        {"another agent", previewWith({{"/agent_code", "drafting"}})},
        {"a receipt edition \"Base\"", previewWith({{"/receipt/edition", "Base"}})},
        {"another scope digest", previewWith({{"/scope/scope_sha256", digest('9')}})},
        {"not zero-execution", previewWith({{"/processing_disclosure/execution_permitted", true}})},
    };
    for (const auto &[name, preview] : previews) {
        SCOPED_TRACE(name);
        EXPECT_EQ(persist(preview), Case::InvalidResponse);
    }
    // A blank objective, and a case ID with a slash, a line feed and a control character, are
    // refused the same way.
    EXPECT_EQ(persist(cleanPreview(), "   "), Case::InvalidResponse);
    EXPECT_EQ(persist(cleanPreview(), kObjective, "case/42\n\x01"), Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 0u);

    // A receipt answer with another resource version is sent and then refused, so exactly one
    // request is recorded.
    service->on("POST", kPlanReceiptsRoute,
                ScriptedResponse::json(edited(receiptAnswerJson(), {{"/resource/resource_version", 8}})));
    EXPECT_EQ(persist(cleanPreview()), Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 1u);
}

TEST_F(GovernedAgentOperations, WithoutASessionNothingIsSentAndThePayloadGuardComesFirst)
{
    auto unsafe = payloadEnvelopeRequest();
    // With the confirmation flag false the payload call is refused while signed in, before
    // anything is sent.
    unsafe.confirmPrepareEncryptedPayload = false;
    EXPECT_EQ(failure([&] { agents::prepareGovernedAgentPayload(*workspace, kGovernedTaskID, unsafe); }),
              Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 0u);

    workspace->signOut();
    // The persistence clear count is recorded before the signed-out calls so the test can show
    // they clear nothing more.
    const int clears = persistence->clears();
    for (const Operation &operation : everyOperation()) {
        SCOPED_TRACE(operation.name);
        EXPECT_EQ(failure([&] { operation.run(*workspace); }), Case::Unauthenticated);
    }
    // While signed out, the same unconfirmed payload fails as Unauthenticated, so for this
    // operation the session check runs before the confirmation check.
    EXPECT_EQ(failure([&] { agents::prepareGovernedAgentPayload(*workspace, kGovernedTaskID, unsafe); }),
              Case::Unauthenticated);
    // The receipt, like the preview, judges its input before it looks for the session.
    const Preview unsorted =
        Preview::decode(edited(cleanPreviewJson(), {{"/requested_tools", json({"beta", "alpha"})}}));
    EXPECT_EQ(failure([&] {
                  agents::persistGovernedAgentPlanReceipt(*workspace, unsorted, agent(), kObjective,
                                                          std::string(kCaseID), kCaseVersion,
                                                          std::string(kReceiptKey));
              }),
              Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 0u);
    // Refusals while signed out leave stored persistence untouched.
    EXPECT_EQ(persistence->clears(), clears);
}

TEST_F(GovernedAgentOperations, Only401SignsOut)
{
    for (const Operation &operation : everyOperation()) {
        SCOPED_TRACE(operation.name);
        // 409 and 422 both map to Server and keep the session, for every operation.
        for (const int status : {409, 422}) {
            service->on(operation.method, operation.route,
                        ScriptedResponse::json({{"detail", "状态已变化"}}, status));
            const std::exception_ptr failed = failureOf([&] { operation.run(*workspace); });
            ASSERT_EQ(apiErrorCase(failed), Case::Server);
            EXPECT_TRUE(signedIn());
        }
        // A 401 maps to Unauthenticated, signs the workspace out and removes the stored session.
        service->on(operation.method, operation.route, ScriptedResponse::json({{"detail", "expired"}}, 401));
        EXPECT_EQ(failure([&] { operation.run(*workspace); }), Case::Unauthenticated);
        EXPECT_FALSE(signedIn());
        EXPECT_FALSE(persistence->stored().has_value());
        // The 401 ended the session and replaced the route's script, so both are restored before
        // the next operation.
        restoreSignedIn();
        scriptGovernedAgentRoutes(*service);
    }
}

} // namespace
} // namespace brannoway::testing
