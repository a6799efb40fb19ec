#include "Brannoway/agents/EnterpriseGovernedAgentCalls.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"

#include "tests/core/agents/GovernedAgentStandIn.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brannoway::testing {
namespace {

using Case = EnterpriseAPIError::Case;
using nlohmann::json;

/// A call of the client on a task identifier, with the sound command of its route.
using TaskCall = std::function<void(const EnterpriseAPIClient &, const std::string &taskID)>;

// A table row: the name used in traces, the tail appended to the task route, and the call made on
// a given task identifier.
struct TaskScopedCall
{
    const char *name;
    std::string tail;
    TaskCall call;
};

std::vector<TaskScopedCall> taskScopedCalls()
{
    // Each closure captures the session identifier by value, because the closures outlive this
    // function in the returned vector.
    const std::string jti = kTestSessionJTI;
    return {
        {"cancel", "cancel",
         [jti](const EnterpriseAPIClient &c, const std::string &id) {
             cancelGovernedAgentTask(c, id, taskCancelRequest(), jti);
         }},
        {"disclosure", "processing-disclosure",
         [jti](const EnterpriseAPIClient &c, const std::string &id) {
             governedAgentProcessingDisclosure(c, id, disclosureRequest(), jti);
         }},
        {"consent", "processing-consents",
         [jti](const EnterpriseAPIClient &c, const std::string &id) {
             recordGovernedAgentProcessingConsent(c, id, processingConsentRequest(), jti);
         }},
        {"consent revoke", "processing-consents/revoke",
         [jti](const EnterpriseAPIClient &c, const std::string &id) {
             revokeGovernedAgentProcessingConsent(c, id, processingRevokeRequest(), jti);
         }},
        {"payload", "payload-envelopes",
         [jti](const EnterpriseAPIClient &c, const std::string &id) {
             prepareGovernedAgentPayload(c, id, payloadEnvelopeRequest(), jti);
         }},
        {"human review", "human-reviews",
         [jti](const EnterpriseAPIClient &c, const std::string &id) {
             requestGovernedAgentHumanReview(c, id, humanReviewRequest(), jti);
         }},
        {"execution consent", "execution-consents",
         [jti](const EnterpriseAPIClient &c, const std::string &id) {
             recordGovernedAgentExecutionConsent(c, id, executionConsentRequest(), jti);
         }},
        {"execution revoke", "execution-consents/revoke",
         [jti](const EnterpriseAPIClient &c, const std::string &id) {
             revokeGovernedAgentExecutionConsent(c, id, executionRevokeRequest(), jti);
         }},
    };
}

class GovernedAgentCalls : public ::testing::Test
{
protected:
    // Each test starts from a service where every governed-agent route gives a sound answer, so
    // only the overridden route can fail.
    void SetUp() override { scriptGovernedAgentRoutes(service); }

    /// What `call` failed with; every failure here is expected to send nothing or one request.
    std::optional<Case> failure(const std::function<void()> &call) { return apiErrorCase(failureOf(call)); }

    // The service is declared before the client, so it already exists when makeStandInClient
    // receives it during member initialisation.
    StandInService service;
    const EnterpriseAPIClient client = makeStandInClient(service);
    const std::string jti = kTestSessionJTI;
};

TEST_F(GovernedAgentCalls, EveryCallSendsItsMethodPathAndKeyedBodyWithoutAnExtraHeader)
{
    struct Row
    {
        const char *name;
        std::function<void()> call;
        std::string method;
        std::string path;
        std::string query;
        bool keyed;
    };
    // Plan receipts and task creation carry an idempotency key in their body; the list calls do
    // not.
    std::vector<Row> rows = {
        {"receipt",
         [&] {
             const auto request = EnterpriseGovernedAgentPlanReceiptRequest::make(previewRequest(), kCaseID,
                                                                                  kCaseVersion, kReceiptKey);
             persistGovernedAgentPlanReceipt(client, request, jti);
         },
         "POST", kPlanReceiptsRoute, "", true},
        {"list of 1", [&] { listGovernedAgentTasks(client, 1, jti); }, "GET", kTasksRoute, "limit=1", false},
        {"list of 50", [&] { listGovernedAgentTasks(client, 50, jti); }, "GET", kTasksRoute, "limit=50",
         false},
        {"create", [&] { createGovernedAgentTask(client, taskCreateRequest(), jti); }, "POST", kTasksRoute,
         "", true},
    };
    // Each task-scoped call is appended with a keyed body except the processing disclosure. The
    // call is captured by copy because the vector returned by taskScopedCalls() lives only for the
    // loop.
    for (const TaskScopedCall &scoped : taskScopedCalls())
        rows.push_back({scoped.name, [&, call = scoped.call] { call(client, kGovernedTaskID); }, "POST",
                        taskRoute(scoped.tail), "", scoped.tail != "processing-disclosure"});

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing per row makes each row's single request the last request.
        service.clearRequests();
        ASSERT_NO_THROW(row.call());
        ASSERT_EQ(service.requestCount(), 1u);
        const RecordedRequest sent = service.lastRequest();
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.path, row.path);
        EXPECT_EQ(sent.rawQuery, row.query);
        // The idempotency key never goes in a header; when present it is only in the JSON body.
        EXPECT_EQ(sent.headerCount("Idempotency-Key"), 0u);
        EXPECT_EQ(sent.header(kSessionHeader), jti);
        if (row.method == "POST") {
            EXPECT_EQ(sent.header("Content-Type"), "application/json");
            EXPECT_EQ(sent.json().contains("idempotency_key"), row.keyed);
        }
    }
}

TEST_F(GovernedAgentCalls, ATaskIdentifierIsOneEncodedSegmentOrNothingIsSent)
{
    // 128 characters are sent unchanged, and 129 are refused below, so 128 is the longest accepted
    // identifier.
    const std::string longest = std::string(64, 'a') + std::string(64, '7');
    const std::vector<std::pair<std::string, std::string>> sentAs = {
        {longest, longest}, {"task:01", "task%3A01"}, {"t.a_b-c", "t.a_b-c"}};
    for (const auto &[id, segment] : sentAs) {
        service.on("POST", taskRoute("payload-envelopes", segment),
                   ScriptedResponse::json(payloadGovernanceAnswerJson()));
        prepareGovernedAgentPayload(client, id, payloadEnvelopeRequest(), jti);
        EXPECT_EQ(service.lastRequest().path, taskRoute("payload-envelopes", segment));
    }

    service.clearRequests();
    const std::vector<std::string> refused = {
        std::string(129, 'a'), "task/01", "task 01", ".task", "", "-task"};
    for (const TaskScopedCall &scoped : taskScopedCalls()) {
        for (const std::string &id : refused) {
            SCOPED_TRACE(std::string(scoped.name) + " with \"" + id + "\"");
            // A refused identifier surfaces as InvalidResponse even though nothing was sent.
            EXPECT_EQ(failure([&] { scoped.call(client, id); }), Case::InvalidResponse);
        }
    }
    // The count was cleared before the refusals, so zero means no refused call reached the
    // service.
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(GovernedAgentCalls, UnsafeCommandsAndLimitsAreRefusedBeforeSending)
{
    // Each request below has exactly one field made unsound, so each refusal has a single cause.
    auto disclosure = disclosureRequest();
    disclosure.resource.expectedVersion = 0;
    auto consent = processingConsentRequest();
    consent.confirmProcessorDisclosureAndFutureProcessing = false;
    auto revoke = processingRevokeRequest();
    revoke.expectedConsentEventSequence = 0;
    auto payload = payloadEnvelopeRequest();
    payload.payloadText = " ";
    auto review = humanReviewRequest();
    review.dlpScanSHA256 = "not a digest";
    auto execution = executionConsentRequest();
    execution.confirmFinalPayloadForSingleExecution = false;
    auto executionRevoke = executionRevokeRequest();
    executionRevoke.resource.resourceType = "contract";

    const std::vector<std::pair<const char *, std::function<void()>>> rows = {
        {"limit 0", [&] { listGovernedAgentTasks(client, 0, jti); }},
        {"limit 51", [&] { listGovernedAgentTasks(client, 51, jti); }},
        {"disclosure of version 0",
         [&] { governedAgentProcessingDisclosure(client, kGovernedTaskID, disclosure, jti); }},
        {"unconfirmed consent",
         [&] { recordGovernedAgentProcessingConsent(client, kGovernedTaskID, consent, jti); }},
        {"revoke of consent event 0",
         [&] { revokeGovernedAgentProcessingConsent(client, kGovernedTaskID, revoke, jti); }},
        {"blank payload", [&] { prepareGovernedAgentPayload(client, kGovernedTaskID, payload, jti); }},
        {"review of a bad digest",
         [&] { requestGovernedAgentHumanReview(client, kGovernedTaskID, review, jti); }},
        {"unconfirmed execution consent",
         [&] { recordGovernedAgentExecutionConsent(client, kGovernedTaskID, execution, jti); }},
        {"revoke bound to a contract",
         [&] { revokeGovernedAgentExecutionConsent(client, kGovernedTaskID, executionRevoke, jti); }},
    };
    for (const auto &[name, call] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(failure(call), Case::InvalidResponse);
    }
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(GovernedAgentCalls, AnswersAreCheckedAgainstWhatWasAsked)
{
    // The task in its governance hold, used as the base answer that the rows below edit.
    const json hold = governanceHoldTaskJson();
    json extraPayloadKey = payloadGovernanceAnswerJson();
    extraPayloadKey["extra"] = 1;
    struct Row
    {
        const char *name;
        std::string method;
        std::string route;
        ScriptedResponse answer;
        std::function<void()> call;
        /// Empty for a `DecodingError`.
        std::optional<Case> error;
    };
    const auto cancel = [&] { cancelGovernedAgentTask(client, kGovernedTaskID, taskCancelRequest(), jti); };
    const auto record = [&] {
        recordGovernedAgentProcessingConsent(client, kGovernedTaskID, processingConsentRequest(), jti);
    };
    const auto revoke = [&] {
        revokeGovernedAgentProcessingConsent(client, kGovernedTaskID, processingRevokeRequest(), jti);
    };
    const auto create = [&] { createGovernedAgentTask(client, taskCreateRequest(), jti); };
    const std::vector<Row> rows = {
        {"a cancel answer for another task", "POST", taskRoute("cancel"),
         ScriptedResponse::json(edited(hold,
                                       [] {
                                           auto edits = cancelledHoldEdits();
                                           edits.push_back({"/task_id", "task-02"});
                                           return edits;
                                       }())),
         cancel, Case::InvalidResponse},
        {"a cancel answer in intake_cancelled", "POST", taskRoute("cancel"),
         ScriptedResponse::json(edited(edited(hold, cancelledHoldEdits()), {{"/state", "intake_cancelled"}})),
         cancel, Case::InvalidResponse},
        {"a cancel answer still awaiting governance", "POST", taskRoute("cancel"),
         ScriptedResponse::json(hold), cancel, Case::InvalidResponse},
        {"a revoked consent after recording", "POST", taskRoute("processing-consents"),
         ScriptedResponse::json(revokedConsentAnswerJson()), record, Case::InvalidResponse},
        {"an active consent after revoking", "POST", taskRoute("processing-consents/revoke"),
         ScriptedResponse::json(disclosureAnswerJson()), revoke, Case::InvalidResponse},
        {"an unsafe disclosure answer", "POST", taskRoute("processing-consents"),
         ScriptedResponse::json(edited(disclosureAnswerJson(), {{"/task/can_execute", true}})), record,
         Case::InvalidResponse},
        {"an unsafe hold", "POST", kTasksRoute,
         ScriptedResponse::json(edited(hold, {{"/can_execute", true}})), create, Case::InvalidResponse},
        {"a list counting two of one", "GET", kTasksRoute,
         ScriptedResponse::json({{"items", {hold}}, {"count", 2}}),
         [&] { listGovernedAgentTasks(client, 2, jti); }, Case::InvalidResponse},
        {"an empty 200 body", "POST", kTasksRoute, ScriptedResponse::text("", 200, "application/json"),
         create, Case::InvalidResponse},
        {"a missing key", "POST", kTasksRoute,
         ScriptedResponse::json(edited(hold, {{"/task_sha256", std::nullopt}})), create, std::nullopt},
        {"an extra payload key", "POST", taskRoute("payload-envelopes"),
         ScriptedResponse::json(extraPayloadKey),
         [&] { prepareGovernedAgentPayload(client, kGovernedTaskID, payloadEnvelopeRequest(), jti); },
         std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The routes are scripted afresh for each row so that no earlier row's override remains.
        scriptGovernedAgentRoutes(service);
        service.on(row.method, row.route, row.answer);
        const std::exception_ptr failed = failureOf(row.call);
        if (row.error) {
            EXPECT_EQ(apiErrorCase(failed), row.error);
        } else {
            // ASSERT stops the test here, because a different exception type means the decoding
            // path was not reached.
            ASSERT_TRUE(isFailure<DecodingError>(failed));
        }
    }

    // The strict payload decoder names the foreign key's refusal.
    service.on("POST", taskRoute("payload-envelopes"), ScriptedResponse::json(extraPayloadKey));
    // Runs the extra-key answer again to read the exact description the decoder attaches to its
    // error.
    try {
        prepareGovernedAgentPayload(client, kGovernedTaskID, payloadEnvelopeRequest(), jti);
        ADD_FAILURE() << "accepted";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.debugDescription(),
                  EnterpriseGovernedAgentPayloadStrictDecoding::kUnexpectedFieldDescription);
    }
}

TEST_F(GovernedAgentCalls, ThePlanReceiptCallReturnsAnyAnswerThatDecodes)
{
    // Judging the persistence against the preview is the store operation's part.
    service.on("POST", kPlanReceiptsRoute,
               ScriptedResponse::json(edited(receiptAnswerJson(), {{"/persistence/persisted", false}})));
    const auto request =
        EnterpriseGovernedAgentPlanReceiptRequest::make(previewRequest(), kCaseID, kCaseVersion, kReceiptKey);
    // The call returns an answer that decodes even when it says nothing was persisted.
    EXPECT_FALSE(persistGovernedAgentPlanReceipt(client, request, jti).persistence.persisted);
}

} // namespace
} // namespace brannoway::testing
