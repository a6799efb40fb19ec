/*
 * Tests the decoder and safety check of the payload governance answer. The answer carries the
 * payload envelope, human review, execution consent and processing consent at its top level, and a
 * copy of these inside its task. Fixture JSON is changed through JSON-pointer edits. The result
 * must either decode and pass isSafeGovernanceResponse, or be refused with InvalidResponse. One
 * test pins the order of decoding failures and the dotted paths they report. The other is a table
 * that checks how the records agree across copies and how the task's governance blockers must
 * match the state of those records.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentPayloadGovernance.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "tests/core/agents/GovernedAgentFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::digest;
using testing::Edit;
using testing::edited;
using PayloadGovernanceKind = DecodingError::Kind;
using Answer = EnterpriseGovernedAgentPayloadGovernanceResponse;
using GovernanceTask = EnterpriseGovernedAgentPayloadGovernanceTask;

/// True when `json` decodes; false when it is refused with `invalidResponse`.
bool accepted(const nlohmann::json &json)
{
    // A decoded answer counts as accepted only if it also passes isSafeGovernanceResponse.
    try {
        const Answer answer = Answer::decode(json);
        EXPECT_TRUE(answer.isSafeGovernanceResponse());
        return true;
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
        return false;
    }
}

/// The same change to a sub-record at the top of the answer and in the task's copy.
std::vector<Edit> both(const std::string &pointer, const nlohmann::json &value)
{
    // For "/human_review", this also edits "/task/human_review", so both copies stay equal.
    return {{pointer, value}, {"/task" + pointer, value}};
}

std::vector<Edit> joined(std::vector<std::vector<Edit>> groups)
{
    // Concatenates the groups in the order given.
    std::vector<Edit> edits;
    for (auto &group : groups)
        edits.insert(edits.end(), group.begin(), group.end());
    return edits;
}

nlohmann::json pendingReviewJson()
{
    // Derived from the approved review: status pending, no reviewer, and all four decision fields
    // set to null.
    return edited(testing::approvedReviewJson(), {{"/status", "pending"},
                                                  {"/reviewer_assigned", false},
                                                  {"/reviewed_payload_sha256", nullptr},
                                                  {"/decision", nullptr},
                                                  {"/reasoning_sha256", nullptr},
                                                  {"/evidence_sha256", nullptr}});
}

std::vector<Edit> blockers(std::vector<std::string> codes)
{
    // Replaces the task's whole blocker list, not just adding to it.
    return {{"/task/governance_blockers", nlohmann::json(std::move(codes))}};
}

TEST(EnterpriseGovernedAgentPayloadGovernanceResponse, DecodesStrictlyInTheContractsOrder)
{
    const nlohmann::json answer = testing::payloadGovernanceAnswerJson();
    // The fixture must encode back byte-for-byte and decode again to an equal answer.
    const Answer decoded = Answer::decode(answer);
    EXPECT_EQ(decoded.encode(), answer);
    EXPECT_TRUE(Answer::decode(decoded.encode()) == decoded);

    // Dropping any of the five top-level keys is refused as InvalidResponse, not reported as a
    // decoding error.
    for (const char *key :
         {"payload_envelope", "human_review", "execution_consent", "processing_consent", "task"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(accepted(testing::withoutKey(answer, key)));
    }
    // A missing key is refused before a mistyped one is read.
    EXPECT_FALSE(accepted(testing::withKey(testing::withoutKey(answer, "task"), "payload_envelope", 1)));
    testing::expectDecodingFailure<Answer>(testing::withKey(answer, "extra", 1),
                                           PayloadGovernanceKind::DataCorrupted, "");
    // A nullopt edit removes the key. Nested failures report a dotted path such as
    // "task.can_cancel".
    testing::expectDecodingFailure<Answer>(edited(answer, {{"/task/can_cancel", std::nullopt}}),
                                           PayloadGovernanceKind::KeyNotFound, "task.can_cancel");
    // A present null is ValueNotFound, unlike an absent key.
    testing::expectDecodingFailure<Answer>(edited(answer, {{"/task/can_cancel", nullptr}}),
                                           PayloadGovernanceKind::ValueNotFound, "task.can_cancel");
    testing::expectDecodingFailure<Answer>(edited(answer, {{"/task/extra", 1}}),
                                           PayloadGovernanceKind::DataCorrupted, "task");
    testing::expectDecodingFailure<Answer>(edited(answer, {{"/task/human_review/extra", 1}}),
                                           PayloadGovernanceKind::DataCorrupted, "task.human_review");
    // The processing consent decodes plainly.
    EXPECT_TRUE(
        accepted(edited(answer, {{"/processing_consent/extra", 1}, {"/task/processing_consent/extra", 1}})));
    // The task decodes on its own and passes its own isSafeTask.
    EXPECT_TRUE(GovernanceTask::decode(answer.at("task")).isSafeTask());
}

TEST(EnterpriseGovernedAgentPayloadGovernanceResponse, SafetyTable)
{
    struct Row
    {
        const char *name;
        std::vector<Edit> edits;
        bool safe;
    };
    const nlohmann::json notRecorded = testing::notRecordedExecutionConsentJson();
    // Used by both pending-review rows: a pending review and an unrecorded consent, in both
    // copies.
    const std::vector<Edit> pendingWithoutConsent =
        joined({both("/human_review", pendingReviewJson()), both("/execution_consent", notRecorded)});
    // A pending review needs the "payload_semantic_review_pending" blocker. An approved review, or
    // a DLP result of "passed", must not have it. An unrecorded consent needs
    // "final_payload_execution_consent_missing", and an active one must not have it. An active
    // consent must match the prepared digest, the consent event and a verified review. A revoked
    // one may name another digest. The review must match the payload, scan and envelope. The
    // replay flag must agree across copies. "execution_runtime_disabled" must appear once.
    // "payload_dlp_missing" and unknown codes are refused, while "processor_disclosure_missing" is
    // free. Rows also cover the processing consent, the task's flags and a drifted envelope.
    const std::vector<Row> rows = {
        {"the whole chain", {}, true},
        {"a pending review with the semantic blocker",
         joined({pendingWithoutConsent,
                 blockers({"final_payload_execution_consent_missing", "human_review_assignment_missing",
                           "payload_semantic_review_pending", "execution_runtime_disabled"})}),
         true},
        {"a pending review without the semantic blocker",
         joined({pendingWithoutConsent,
                 blockers({"final_payload_execution_consent_missing", "human_review_assignment_missing",
                           "execution_runtime_disabled"})}),
         false},
        {"an approved review with the semantic blocker",
         blockers({"payload_semantic_review_pending", "execution_runtime_disabled"}), false},
        {"a passed payload with the semantic blocker",
         joined({both("/payload_envelope/dlp_decision", "passed"),
                 both("/human_review/dlp_decision", "passed"),
                 blockers({"payload_semantic_review_pending", "execution_runtime_disabled"})}),
         false},
        {"a passed payload without it",
         joined({both("/payload_envelope/dlp_decision", "passed"),
                 both("/human_review/dlp_decision", "passed")}),
         true},
        {"a consent not recorded without the final-consent blocker", both("/execution_consent", notRecorded),
         false},
        {"a consent not recorded with it",
         joined({both("/execution_consent", notRecorded),
                 blockers({"final_payload_execution_consent_missing", "execution_runtime_disabled"})}),
         true},
        {"an active consent with the final-consent blocker",
         blockers({"final_payload_execution_consent_missing", "execution_runtime_disabled"}), false},
        {"an active consent of another prepared digest",
         both("/execution_consent/prepared_payload_sha256", digest('a')), false},
        {"a revoked consent of another prepared digest",
         joined({both("/execution_consent/status", "revoked"), both("/execution_consent/can_revoke", false),
                 both("/execution_consent/prepared_payload_sha256", digest('a')),
                 blockers({"final_payload_execution_consent_missing", "execution_runtime_disabled"})}),
         true},
        {"an active consent of another consent event",
         both("/execution_consent/processing_consent_event_sequence", 1), false},
        {"an active consent behind an unverified review", both("/human_review/binding_verified", false),
         false},
        {"a review of another payload", both("/human_review/payload_sequence", 2), false},
        {"a review of another scan", both("/human_review/dlp_scan_sha256", digest('a')), false},
        {"a review of another envelope", both("/human_review/payload_envelope_sha256", digest('a')), false},
        {"a task copy differing only in replay", {{"/task/human_review/idempotent_replay", true}}, false},
        {"both copies replayed", both("/human_review/idempotent_replay", true), true},
        {"the missing-DLP blocker", {{"/task/governance_blockers/-", "payload_dlp_missing"}}, false},
        {"the disclosure blocker is not constrained",
         {{"/task/governance_blockers/-", "processor_disclosure_missing"}},
         true},
        {"a revoked processing consent",
         joined(
             {both("/processing_consent/status", "revoked"), both("/processing_consent/can_revoke", false)}),
         false},
        {"another confirmation scope", both("/processing_consent/confirmation_scope", "preview_only"), false},
        {"an unverified processing consent", both("/processing_consent/binding_verified", false), false},
        {"can cancel has no effect", {{"/task/can_cancel", false}}, true},
        {"not collected with a prepared envelope", {{"/task/payload_state", "not_collected"}}, true},
        {"binding unverified with a prepared envelope",
         {{"/task/payload_state", "binding_unverified"}},
         false},
        {"a cancelled task", {{"/task/state", "cancelled"}}, true},
        {"a task that can execute", {{"/task/can_execute", true}}, false},
        {"a task that made a tool call", {{"/task/tool_calls", 1}}, false},
        {"without the runtime blocker", blockers({}), false},
        {"a blocker twice", blockers({"execution_runtime_disabled", "execution_runtime_disabled"}), false},
        {"a code outside the ten", blockers({"execution_runtime_disabled", "payload_other"}), false},
        {"an envelope drifted", joined({both("/payload_envelope/status", "policy_drift")}), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row edits a fresh copy of the fixture.
        EXPECT_EQ(accepted(edited(testing::payloadGovernanceAnswerJson(), row.edits)), row.safe);
    }
}

} // namespace
} // namespace brannoway
