/*
 * Tests the safety predicates on decoded governed-agent task responses and runtimes. Each row
 * applies JSON-pointer edits to a fixture, decodes the result, and compares the predicate with the
 * expected verdict. The tables cover four areas: the blocker set and how it agrees with consent
 * and review state; the lifecycle state and its event; the runtime's status, outcome, stamps and
 * counters; and a task list's limit and duplicates. The last tests show that decoding tolerates
 * nulls and unknown keys, and that the cancellation policy chooses its offer and wording by
 * runtime status.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"

#include "tests/core/agents/GovernedAgentFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::digest;
using testing::Edit;
using testing::edited;
using Task = EnterpriseGovernedAgentTaskResponse;
using TaskList = EnterpriseGovernedAgentTaskListResponse;
using Runtime = EnterpriseGovernedAgentExecutionRuntime;
using Policy = EnterpriseGovernedAgentCancellationPolicy;

// One table row: a name for the trace, the edits applied to the fixture, and the expected verdict
// of isSafeGovernanceHold.
struct TaskRow
{
    const char *name;
    std::vector<Edit> edits;
    bool safe;
};

// Every row edits the same fixture afresh, so the rows do not build on one another.
void expectHolds(const nlohmann::json &fixture, const std::vector<TaskRow> &rows)
{
    for (const TaskRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Task::decode(edited(fixture, row.edits)).isSafeGovernanceHold(), row.safe);
    }
}

// Builds a JSON array of blocker codes; used as an edit, it replaces the whole governance_blockers
// value.
nlohmann::json taskBlockers(std::vector<std::string> codes)
{
    return nlohmann::json(std::move(codes));
}

/// The edits that cancel the baseline task at event 2.
std::vector<Edit> cancelled(std::vector<Edit> more = {})
{
    std::vector<Edit> edits = testing::cancelledHoldEdits();
    // A row's own edits are placed after the cancellation edits.
    edits.insert(edits.end(), more.begin(), more.end());
    return edits;
}

TEST(EnterpriseGovernedAgentTaskResponse, TheBaselineHoldAndItsBlockers)
{
    // The blockers must be distinct known codes and must match the rest of the task. The
    // disclosure blocker must be absent when the consent is active and present otherwise, and
    // dropping the runtime blocker fails. A pointer ending in "-" appends to the array, as JSON
    // Pointer defines.
    const std::vector<TaskRow> rows = {
        {"the baseline awaiting task", {}, true},
        {"without the runtime blocker",
         {{"/governance_blockers",
           taskBlockers({"processor_disclosure_missing", "final_payload_execution_consent_missing",
                         "payload_dlp_missing", "human_review_assignment_missing"})}},
         false},
        {"a blocker twice", {{"/governance_blockers/-", "payload_dlp_missing"}}, false},
        {"a code outside the ten", {{"/governance_blockers/-", "payload_unknown"}}, false},
        {"the disclosure blocker against an active consent",
         {{"/processing_consent",
           edited(testing::activeProcessingConsentJson(), {{"/task_event_sequence", 1}})}},
         false},
        {"an active consent without the disclosure blocker",
         {{"/processing_consent",
           edited(testing::activeProcessingConsentJson(), {{"/task_event_sequence", 1}})},
          {"/governance_blockers",
           taskBlockers({"final_payload_execution_consent_missing", "payload_dlp_missing",
                         "human_review_assignment_missing", "execution_runtime_disabled"})}},
         true},
        {"a replay", {{"/idempotent_replay", true}}, true},
        {"a task identifier with a slash", {{"/task_id", "task/1"}}, false},
        {"a task identifier of 129", {{"/task_id", std::string(129, 't')}}, false},
        {"an upper-case plan receipt event", {{"/plan_receipt_event_sha256", std::string(64, 'A')}}, false},
        {"an event with a previous digest",
         {{"/current_lifecycle_event/previous_event_sha256", digest('7')}},
         false},
        {"an event with a blank time", {{"/current_lifecycle_event/created_at", " "}}, false},
        {"a consent of another event", {{"/processing_consent/task_event_sequence", 2}}, false},
        {"can execute", {{"/can_execute", true}}, false},
        {"the execution payload recorded", {{"/execution_payload_recorded", true}}, false},
        {"a model call", {{"/model_calls", 1}}, false},
        {"an unsafe runtime", {{"/execution_runtime/external_calls", 1}}, false},
    };
    expectHolds(testing::governanceHoldTaskJson(), rows);
}

TEST(EnterpriseGovernedAgentTaskResponse, StateTable)
{
    // An approved review turned back to pending: no reviewer, no decision or digests, and bound to
    // task event 1.
    const nlohmann::json pendingReview =
        edited(testing::approvedReviewJson(), {{"/status", "pending"},
                                               {"/reviewer_assigned", false},
                                               {"/reviewed_payload_sha256", nullptr},
                                               {"/decision", nullptr},
                                               {"/reasoning_sha256", nullptr},
                                               {"/evidence_sha256", nullptr},
                                               {"/task_event_sequence", 1}});
    // A cancelled task must sit at event 2 and must not be cancellable. Its blockers may be empty
    // or the implied set, but not another set. An awaiting task must sit at event 1 and stay
    // cancellable. A review is refused here because the baseline carries no payload envelope.
    const std::vector<TaskRow> rows = {
        {"cancelled with no blockers", cancelled({{"/governance_blockers", nlohmann::json::array()}}), true},
        {"cancelled with the implied blockers", cancelled(), true},
        {"cancelled with inconsistent blockers",
         cancelled({{"/governance_blockers", taskBlockers({"payload_dlp_missing"})}}), false},
        {"cancelled but cancellable", cancelled({{"/can_cancel", true}}), false},
        {"cancelled at event 1",
         {{"/state", "cancelled"},
          {"/can_cancel", false},
          {"/current_lifecycle_event/event_type", "intake_cancelled"}},
         false},
        {"awaiting with an intake_cancelled event",
         {{"/current_lifecycle_event/event_type", "intake_cancelled"}},
         false},
        {"awaiting at event 2",
         {{"/current_lifecycle_event/event_sequence", 2},
          {"/current_lifecycle_event/previous_event_sha256", digest('7')},
          {"/processing_consent/task_event_sequence", 2}},
         false},
        {"awaiting but not cancellable", {{"/can_cancel", false}}, false},
        {"an unknown state", {{"/state", "running"}}, false},
        {"a review without an envelope", {{"/human_review", pendingReview}}, false},
    };
    expectHolds(testing::governanceHoldTaskJson(), rows);

    // The whole chain, bound to the creating event.
    const nlohmann::json chain = testing::chainHoldTaskJson();
    // In the chain, the payload_semantic_review_pending blocker must be present exactly while the
    // review is pending. An active execution consent needs a review that is binding-verified and
    // bound to the same task event.
    const std::vector<TaskRow> chainRows = {
        {"the whole chain", {}, true},
        {"a missing semantic-review blocker with a pending review",
         {{"/human_review", pendingReview},
          {"/execution_consent", testing::notRecordedExecutionConsentJson()},
          {"/governance_blockers",
           taskBlockers({"final_payload_execution_consent_missing", "human_review_assignment_missing",
                         "execution_runtime_disabled"})}},
         false},
        {"the semantic-review blocker with a pending review",
         {{"/human_review", pendingReview},
          {"/execution_consent", testing::notRecordedExecutionConsentJson()},
          {"/governance_blockers",
           taskBlockers({"final_payload_execution_consent_missing", "human_review_assignment_missing",
                         "payload_semantic_review_pending", "execution_runtime_disabled"})}},
         true},
        {"a stale semantic-review blocker after approval",
         {{"/governance_blockers/-", "payload_semantic_review_pending"}},
         false},
        {"an active execution consent behind a review that does not permit it",
         {{"/human_review/binding_verified", false}},
         false},
        {"a review of another task event", {{"/human_review/task_event_sequence", 3}}, false},
    };
    expectHolds(chain, chainRows);
}

TEST(EnterpriseGovernedAgentExecutionRuntime, RuntimeTable)
{
    struct Case
    {
        const char *name;
        std::vector<Edit> edits;
        bool safe;
    };
    // Clears both time stamps, which the not_admitted and unavailable rows need. A queued runtime
    // needs both stamps, and one alone fails.
    const std::vector<Edit> unstamped = {{"/deadline_at", std::nullopt}, {"/last_transition_at", nullptr}};
    // Takes base by value, so each call appends to its own copy and leaves unstamped intact.
    auto with = [](std::vector<Edit> base, const std::vector<Edit> &more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    // Status, outcome and reason must agree. Blocked by the deadline must be stopped, while the
    // budget may ask for operator attention. Failed needs a reason. Unavailable must not be
    // observable. Terminal steps may not exceed the fixture's started count of 5, but blocked
    // calls may (40 passes). Succeeded plus failed must not exceed started even near 2^63, where a
    // plain signed sum would overflow.
    const std::vector<Case> cases = {
        {"queued", {}, true},
        {"queued not admitted", {{"/admitted", false}}, false},
        {"queued without stamps", unstamped, false},
        {"queued with one stamp", {{"/deadline_at", nullptr}}, false},
        {"not admitted",
         with(unstamped,
              {{"/status", "not_admitted"}, {"/outcome", "awaiting_admission"}, {"/admitted", false}}),
         true},
        {"not admitted with a deadline",
         {{"/status", "not_admitted"},
          {"/outcome", "awaiting_admission"},
          {"/admitted", false},
          {"/last_transition_at", nullptr}},
         false},
        {"unavailable",
         with(unstamped, {{"/status", "unavailable"},
                          {"/outcome", "unavailable"},
                          {"/reason_category", "runtime_unavailable"},
                          {"/admitted", false},
                          {"/observability_ready", false}}),
         true},
        {"unavailable but observable",
         with(unstamped, {{"/status", "unavailable"},
                          {"/outcome", "unavailable"},
                          {"/reason_category", "runtime_unavailable"},
                          {"/admitted", false}}),
         false},
        {"blocked for attention by the budget",
         {{"/status", "blocked"}, {"/outcome", "operator_attention"}, {"/reason_category", "budget_limit"}},
         true},
        {"blocked for attention by the deadline",
         {{"/status", "blocked"}, {"/outcome", "operator_attention"}, {"/reason_category", "deadline"}},
         false},
        {"blocked and stopped by the deadline",
         {{"/status", "blocked"}, {"/outcome", "stopped"}, {"/reason_category", "deadline"}},
         true},
        {"failed and stopped",
         {{"/status", "failed"}, {"/outcome", "stopped"}, {"/reason_category", "processing_failed"}},
         true},
        {"failed without a reason", {{"/status", "failed"}, {"/outcome", "stopped"}}, false},
        {"running for recovery", {{"/status", "running"}, {"/outcome", "operator_attention"}}, false},
        {"recovery required",
         {{"/status", "recovery_required"},
          {"/outcome", "operator_attention"},
          {"/reason_category", "recovery_required"}},
         true},
        {"terminal steps above started", {{"/logical_steps_terminal", 6}}, false},
        {"terminal steps at started", {{"/logical_steps_terminal", 5}}, true},
        {"a negative event", {{"/current_event_sequence", -1}}, false},
        {"a negative blocked count", {{"/physical_calls_blocked", -1}}, false},
        {"blocked above started", {{"/physical_calls_blocked", 40}}, true},
        {"succeeded and failed above started", {{"/physical_calls_failed", 3}}, false},
        {"succeeded plus failed near 2^63",
         {{"/physical_calls_started", 9223372036854775807LL},
          {"/physical_calls_succeeded", 9223372036854775807LL},
          {"/physical_calls_failed", 9223372036854775000LL}},
         false},
        {"an external call", {{"/external_calls", 1}}, false},
        {"the worker disclosed", {{"/worker_identity_disclosed", true}}, false},
        {"the lease token disclosed", {{"/lease_token_disclosed", true}}, false},
        {"can execute", {{"/can_execute", true}}, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Runtime::decode(edited(testing::queuedRuntimeJson(), row.edits)).isSafeReadOnlyProgress(),
                  row.safe);
    }
}

TEST(EnterpriseGovernedAgentTaskListResponse, ListsWithinTheLimitOfDistinctSafeHolds)
{
    const nlohmann::json task = testing::governanceHoldTaskJson();
    const nlohmann::json other = edited(task, {{"/task_id", "task-02"}});
    const auto list = [](nlohmann::json items, std::int64_t count) {
        return TaskList::decode({{"items", std::move(items)}, {"count", count}});
    };
    // The limit must lie from 1 to 50, count must equal the number of items, the items may not
    // exceed the limit, task identifiers must be distinct, and every item must itself be a safe
    // hold.
    EXPECT_TRUE(list({task, other}, 2).isSafeGovernanceHoldList(2));
    EXPECT_TRUE(list(nlohmann::json::array(), 0).isSafeGovernanceHoldList(1));
    EXPECT_TRUE(list(nlohmann::json::array(), 0).isSafeGovernanceHoldList(50));
    EXPECT_FALSE(list(nlohmann::json::array(), 0).isSafeGovernanceHoldList(0));
    EXPECT_FALSE(list(nlohmann::json::array(), 0).isSafeGovernanceHoldList(51));
    EXPECT_FALSE(list({task, other}, 3).isSafeGovernanceHoldList(50));
    EXPECT_FALSE(list({task, other}, 2).isSafeGovernanceHoldList(1));
    EXPECT_FALSE(list({task, task}, 2).isSafeGovernanceHoldList(50));
    EXPECT_FALSE(list({task, edited(other, {{"/can_execute", true}})}, 2).isSafeGovernanceHoldList(50));
}

TEST(EnterpriseGovernedAgentTaskResponse, DecodesPlainlyWithSixOptionalKeys)
{
    const nlohmann::json chain = testing::chainHoldTaskJson();
    const Task task = Task::decode(chain);
    // Encoding the decoded chain returns the same JSON, so no key is lost or added.
    EXPECT_EQ(task.encode(), chain);
    EXPECT_EQ(task.id(), "task-01");
    const nlohmann::json baseline = testing::governanceHoldTaskJson();
    const Task bare = Task::decode(baseline);
    // Null optional keys decode the same as absent ones, and unknown keys at the top level or
    // inside the runtime are ignored, so the result equals the bare decode.
    EXPECT_TRUE(Task::decode(edited(baseline, {{"/payload_envelope", nullptr},
                                               {"/human_review", nullptr},
                                               {"/current_lifecycle_event/previous_event_sha256", nullptr},
                                               {"/execution_runtime/extra", 1},
                                               {"/extra", 1}})) == bare);
    // An absent optional value is not written back as null or as an empty key.
    EXPECT_FALSE(bare.encode().contains("payload_envelope"));
    // These keys are required even though some look like flags; a missing one fails as
    // KeyNotFound, with the key named.
    for (const char *key :
         {"task_id", "can_cancel", "execution_runtime", "idempotent_replay", "execution_payload_recorded"})
        testing::expectDecodingFailure<Task>(testing::withoutKey(baseline, key),
                                             DecodingError::Kind::KeyNotFound, key);
    testing::expectEveryKeyRequired<EnterpriseGovernedAgentTaskListResponse>(
        {{"items", nlohmann::json::array({baseline})}, {"count", 1}});
}

TEST(EnterpriseGovernedAgentCancellationPolicy, OffersAndWordsTheCancelByRuntimeStatus)
{
    // The cancel is offered only when the first argument is true and the status is neither failed,
    // completed nor blocked; running and unavailable both qualify.
    EXPECT_FALSE(Policy::canOffer(true, "failed"));
    EXPECT_FALSE(Policy::canOffer(true, "completed"));
    EXPECT_FALSE(Policy::canOffer(true, "blocked"));
    EXPECT_TRUE(Policy::canOffer(true, "unavailable"));
    EXPECT_TRUE(Policy::canOffer(true, "running"));
    EXPECT_FALSE(Policy::canOffer(false, "running"));
    EXPECT_FALSE(Policy::canOffer(false, "unavailable"));
    // Queued, running and recovery_required share one label and message. not_admitted, unavailable
    // and failed share the other pair, checked below.
    for (const char *active : {"queued", "running", "recovery_required"}) {
        SCOPED_TRACE(active);
        EXPECT_EQ(Policy::actionLabel(active), "取消任务并停止后续处理");
        EXPECT_EQ(Policy::confirmationMessage(active), "取消会停止本系统后续处理并等待服务器终态化；不证明已"
                                                       "撤回供应商远端请求、已退款或已回滚外部副作用。");
    }
    for (const char *other : {"not_admitted", "unavailable", "failed"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(Policy::actionLabel(other), "取消治理等待任务");
        EXPECT_EQ(Policy::confirmationMessage(other),
                  "取消会关闭治理等待并阻止后续处理；不证明已撤回供应商远端请求、已退款或已回滚外部副作用。");
    }
}

} // namespace
} // namespace brannoway
