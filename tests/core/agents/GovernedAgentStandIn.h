/*
 * Scripts a StandInService so that each governed-agent route answers with a fixed fixture, and
 * builds the command values that fit those answers for the one task they describe. Routes are kAPI
 * plus fixed segments. taskRoute adds the task identifier and a command tail, so the scripted
 * routes and the requests a test checks share the same paths. A test calls
 * scriptGovernedAgentRoutes before it issues any of the commands built here. Each builder returns
 * a new value with fixed key strings, so request bodies compare equal from run to run.
 */
#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentPayloadCommands.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTaskCommands.h"
#include "tests/core/agents/GovernedAgentFixtures.h"
#include "tests/support/StandInAnswers.h"
#include "tests/support/StandInService.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace brannoway::testing {

// The governed-agent service as the stand-in plays it: every route answered with its clean
// fixture, for task "task-01" of case "case-42" at version 7, and the commands that fit them.

inline const std::string kGovernedTaskID = "task-01";
// All four base routes are absolute paths under kAPI; GET and POST on kTasksRoute share one path
// and are told apart only by method.
inline const std::string kCatalogRoute = kAPI + "/governed-agents";
inline const std::string kPreviewRoute = kAPI + "/governed-agent-plans/preview";
inline const std::string kPlanReceiptsRoute = kAPI + "/governed-agent-plan-receipts";
inline const std::string kTasksRoute = kAPI + "/governed-agent-tasks";

/// The route of a command on task `taskID`, as the client sends it (already encoded).
inline std::string taskRoute(std::string_view tail, std::string_view taskID = kGovernedTaskID)
{
    // The task identifier is inserted as given, with no escaping here. For example,
    // taskRoute("cancel") gives kTasksRoute + "/task-01/cancel". A tail may itself hold a slash,
    // as in "processing-consents/revoke".
    return kTasksRoute + "/" + std::string(taskID) + "/" + std::string(tail);
}

// Registers every route once; a later `on` for the same method and path in a test can then replace
// a single answer.
inline void scriptGovernedAgentRoutes(StandInService &service)
{
    service.on("GET", kCatalogRoute, ScriptedResponse::json(catalogAnswerJson()));
    service.on("POST", kPreviewRoute, ScriptedResponse::json(cleanPreviewJson()));
    service.on("POST", kPlanReceiptsRoute, ScriptedResponse::json(receiptAnswerJson()));
    // The list answer wraps the single hold-task fixture with a count of 1, so listing and
    // creating describe the same task.
    service.on("GET", kTasksRoute,
               ScriptedResponse::json({{"items", {governanceHoldTaskJson()}}, {"count", 1}}));
    service.on("POST", kTasksRoute, ScriptedResponse::json(governanceHoldTaskJson()));
    // The cancel answer is the hold task with cancelledHoldEdits applied on top, not a separate
    // fixture.
    service.on("POST", taskRoute("cancel"),
               ScriptedResponse::json(edited(governanceHoldTaskJson(), cancelledHoldEdits())));
    service.on("POST", taskRoute("processing-disclosure"), ScriptedResponse::json(disclosureAnswerJson()));
    // Granting processing consent is answered with the same body as the disclosure route.
    service.on("POST", taskRoute("processing-consents"), ScriptedResponse::json(disclosureAnswerJson()));
    service.on("POST", taskRoute("processing-consents/revoke"),
               ScriptedResponse::json(revokedConsentAnswerJson()));
    // These four payload-governance routes, revokes included, all share one answer body.
    for (const char *tail :
         {"payload-envelopes", "human-reviews", "execution-consents", "execution-consents/revoke"})
        service.on("POST", taskRoute(tail), ScriptedResponse::json(payloadGovernanceAnswerJson()));
}

// Commands for the task of the routes above; the keys are fixed so that bodies compare.

inline EnterpriseGovernedAgentTaskCreateRequest taskCreateRequest()
{
    // Built against the shared kCaseID and kCaseVersion, as every command below is, so each one
    // targets the case the fixtures describe.
    return EnterpriseGovernedAgentTaskCreateRequest::make("receipt-01", kCaseID, kCaseVersion,
                                                          "task:create:0f8fad5b-d9cb-469f-a165-70867728950e");
}

inline EnterpriseGovernedAgentTaskCancelRequest taskCancelRequest()
{
    return EnterpriseGovernedAgentTaskCancelRequest::make(kCaseID, kCaseVersion, 1,
                                                          "task:cancel:0f8fad5b-d9cb-469f-a165-70867728950e");
}

inline EnterpriseGovernedAgentProcessingDisclosureRequest disclosureRequest()
{
    return EnterpriseGovernedAgentProcessingDisclosureRequest::make(kCaseID, kCaseVersion);
}

inline EnterpriseGovernedAgentProcessingConsentRequest processingConsentRequest()
{
    // The two digests are built from different characters, so they can never compare equal by
    // accident.
    return EnterpriseGovernedAgentProcessingConsentRequest::make(
        kCaseID, kCaseVersion, 1, 0, "processor:consent:0f8fad5b-d9cb-469f-a165-70867728950e", kNoticeVersion,
        digest('d'), digest('e'));
}

inline EnterpriseGovernedAgentProcessingConsentRevokeRequest processingRevokeRequest()
{
    return EnterpriseGovernedAgentProcessingConsentRevokeRequest::make(
        kCaseID, kCaseVersion, 4, 2, "processor:revoke:0f8fad5b-d9cb-469f-a165-70867728950e");
}

inline EnterpriseGovernedAgentPayloadEnvelope preparedEnvelope()
{
    // Decoded from the prepared-envelope fixture, so the human-review and execution-consent
    // commands carry the same envelope that JSON describes.
    return EnterpriseGovernedAgentPayloadEnvelope::decode(preparedEnvelopeJson());
}

inline EnterpriseGovernedAgentPayloadEnvelopeRequest payloadEnvelopeRequest()
{
    return EnterpriseGovernedAgentPayloadEnvelopeRequest::make(
        kCaseID, kCaseVersion, 4, 2, "payload:0f8fad5b-d9cb-469f-a165-70867728950e", "The final payload.");
}

inline EnterpriseGovernedAgentHumanReviewRequest humanReviewRequest()
{
    // Embeds a freshly decoded envelope rather than building one by hand, which keeps it in step
    // with preparedEnvelopeJson.
    return EnterpriseGovernedAgentHumanReviewRequest::make(
        kCaseID, kCaseVersion, 4, 2, 0, "human-review:0f8fad5b-d9cb-469f-a165-70867728950e",
        preparedEnvelope());
}

inline EnterpriseGovernedAgentExecutionConsentRequest executionConsentRequest()
{
    return EnterpriseGovernedAgentExecutionConsentRequest::make(
        kCaseID, kCaseVersion, 4, 2, 0, "execution-consent:0f8fad5b-d9cb-469f-a165-70867728950e",
        preparedEnvelope(), "active", "approved");
}

inline EnterpriseGovernedAgentExecutionConsentRevokeRequest executionRevokeRequest()
{
    return EnterpriseGovernedAgentExecutionConsentRevokeRequest::make(
        kCaseID, kCaseVersion, 4, 2, 3, 1, "execution-revoke:0f8fad5b-d9cb-469f-a165-70867728950e");
}

} // namespace brannoway::testing
