/*
 * Decides whether a task the service reports is a safe governance hold, and supplies the task
 * card's cancellation wording. The record definitions give the field tables that decode the
 * lifecycle event, the runtime report, the task and the page. The checks then run over the decoded
 * values in layers. `isSafeGovernanceHoldList` checks the page bounds and duplicate identifiers
 * before it calls `isSafeGovernanceHold` on each item. That call checks the state, identifiers,
 * payload chain, event link and consent, then defers to `isSafeReadOnlyProgress`, which looks the
 * runtime up in `runtimeTable`. The cancellation policy stands apart and reads only static status
 * sets.
 */
#include "EnterpriseGovernedAgentTask.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/agents/EnterpriseGovernedAgentRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

#include <algorithm>
#include <array>
#include <set>

namespace brannoway {

using namespace codec;

namespace {

using Contract = EnterpriseGovernedAgentContract;

// Bound on the task identifier checked as a path identifier; the agent code and both version
// identifiers share the 80-character bound below.
constexpr std::size_t kMaximumTaskRecordIDLength = 128;
constexpr std::size_t kMaximumTaskVersionLength = 80;
// Largest page size a list request may have sent; `isSafeGovernanceHoldList` refuses any `limit`
// outside 1 to this.
constexpr std::int64_t kMaximumListLimit = 50;

/// One row of the runtime table: what a status, outcome and reason may be reported with.
struct RuntimeRow
{
    std::string_view status;
    std::string_view outcome;
    std::vector<std::string_view> reasons;
    bool admitted;
    bool observabilityReady;
    /// Both time stamps present; else both absent.
    bool stamped;
};

// Rows are searched in order and the first whose status, outcome and reason all match decides the
// flags. "blocked" has two rows told apart by outcome. For example, status "blocked", outcome
// "stopped", reason "deadline" fails the earlier "operator_attention" row and matches the last
// one.
const std::vector<RuntimeRow> &runtimeTable()
{
    // Reasons shared by the "failed" row and the stopped "blocked" row, so both accept the same
    // stop causes.
    static const std::vector<std::string_view> kStopReasons = {
        "cancelled",          "budget_limit",        "deadline",
        "worker_interrupted", "adapter_unavailable", "processing_failed"};
    static const std::vector<RuntimeRow> kRows = {
        {"unavailable", "unavailable", {"runtime_unavailable"}, false, false, false},
        {"not_admitted", "awaiting_admission", {"none"}, false, true, false},
        {"queued", "queued", {"none"}, true, true, true},
        {"running", "processing", {"none"}, true, true, true},
        {"recovery_required", "operator_attention", {"recovery_required"}, true, true, true},
        {"completed", "completed", {"none"}, true, true, true},
        {"blocked", "operator_attention", {"budget_limit", "adapter_unavailable"}, true, true, true},
        {"failed", "stopped", kStopReasons, true, true, true},
        {"blocked", "stopped", kStopReasons, true, true, true},
    };
    return kRows;
}

// A runtime matches a row when its status and outcome equal the row's and its reason category is
// any one of the row's listed reasons.
bool matchesRow(const EnterpriseGovernedAgentExecutionRuntime &runtime, const RuntimeRow &row)
{
    return agents::isText(runtime.status, row.status) && agents::isText(runtime.outcome, row.outcome) &&
           std::any_of(row.reasons.begin(), row.reasons.end(), [&](std::string_view reason) {
               return agents::isText(runtime.reasonCategory, reason);
           });
}

// Blocked calls are only checked for sign and are left out of the sum. With 5 started, 3 succeeded
// and 2 failed the counts pass; with 3 failed the sum 6 exceeds 5 and they fail. `checkedSum`
// yields nothing on 64-bit overflow, which also fails.
bool hasSoundCounts(const EnterpriseGovernedAgentExecutionRuntime &r)
{
    if (r.currentEventSequence < 0 || r.logicalStepsStarted < 0 || r.logicalStepsTerminal < 0 ||
        r.logicalStepsTerminal > r.logicalStepsStarted)
        return false;
    if (r.physicalCallsStarted < 0 || r.physicalCallsSucceeded < 0 || r.physicalCallsFailed < 0 ||
        r.physicalCallsBlocked < 0)
        return false;
    const std::optional<std::int64_t> ended =
        agents::checkedSum(r.physicalCallsSucceeded, r.physicalCallsFailed);
    return ended && r.physicalCallsStarted >= *ended;
}

// The previous digest must be well formed when present. Its presence is tied to the sequence:
// sequence 1 must have none, and every later sequence must have one. So sequence 2 without a
// previous digest, or sequence 1 with one, is refused.
bool isSafeLifecycleEvent(const EnterpriseGovernedAgentTaskLifecycleEvent &event)
{
    if (event.eventSequence <= 0 || !agents::isOneOf(event.eventType, {"intake_created", "intake_cancelled"}))
        return false;
    if ((event.previousEventSHA256 && !Contract::isSHA256(*event.previousEventSHA256)) ||
        !Contract::isSHA256(event.eventSHA256) || text::isBlank(event.createdAt))
        return false;
    return event.previousEventSHA256.has_value() == (event.eventSequence != 1);
}

// The caller computes `blockersConsistent` once from the payload chain. Any state other than these
// two is refused.
bool isConsistentState(const EnterpriseGovernedAgentTaskResponse &task, bool blockersConsistent)
{
    const auto &event = task.currentLifecycleEvent;
    if (agents::isText(task.state, "awaiting_governance"))
        return blockersConsistent && task.canCancel && event.eventSequence == 1 &&
               agents::isText(event.eventType, "intake_created");
    // A cancelled task may carry no blockers at all even where its records would imply some.
    if (agents::isText(task.state, "cancelled"))
        return !task.canCancel && (task.governanceBlockers.empty() || blockersConsistent) &&
               event.eventSequence >= 2 && agents::isText(event.eventType, "intake_cancelled");
    return false;
}

} // namespace

// The lifecycle event.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentTaskLifecycleEvent)
{
    return RecordSchema<R>{
        required("event_sequence", &R::eventSequence),
        required("event_type", &R::eventType),
        optional("previous_event_sha256", &R::previousEventSHA256),
        required("event_sha256", &R::eventSHA256),
        required("created_at", &R::createdAt),
    };
}

// The runtime report.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentExecutionRuntime)
{
    return RecordSchema<R>{
        required("admitted", &R::admitted),
        required("observability_ready", &R::observabilityReady),
        required("status", &R::status),
        required("outcome", &R::outcome),
        required("reason_category", &R::reasonCategory),
        required("current_event_sequence", &R::currentEventSequence),
        required("logical_steps_started", &R::logicalStepsStarted),
        required("logical_steps_terminal", &R::logicalStepsTerminal),
        required("physical_calls_started", &R::physicalCallsStarted),
        required("physical_calls_succeeded", &R::physicalCallsSucceeded),
        required("physical_calls_failed", &R::physicalCallsFailed),
        required("physical_calls_blocked", &R::physicalCallsBlocked),
        optional("deadline_at", &R::deadlineAt),
        optional("last_transition_at", &R::lastTransitionAt),
        required("can_execute", &R::canExecute),
        required("execution_permitted", &R::executionPermitted),
        required("external_calls", &R::externalCalls),
        required("worker_identity_disclosed", &R::workerIdentityDisclosed),
        required("lease_token_disclosed", &R::leaseTokenDisclosed),
    };
}

// The table row fixes admission, readiness and stamping, so a report whose status, outcome and
// reason form no row is refused before any counter is read.
bool EnterpriseGovernedAgentExecutionRuntime::isSafeReadOnlyProgress() const
{
    const auto &rows = runtimeTable();
    const auto row = std::find_if(rows.begin(), rows.end(), [this](const RuntimeRow &candidate) {
        return matchesRow(*this, candidate);
    });
    if (row == rows.end() || admitted != row->admitted || observabilityReady != row->observabilityReady)
        return false;
    // Both stamps follow the row's `stamped` flag together; one stamp present without the other
    // fails either way.
    if (deadlineAt.has_value() != row->stamped || lastTransitionAt.has_value() != row->stamped)
        return false;
    return hasSoundCounts(*this) && !canExecute && !executionPermitted && externalCalls == 0 &&
           !workerIdentityDisclosed && !leaseTokenDisclosed;
}

// The task.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentTaskResponse)
{
    return RecordSchema<R>{
        required("task_id", &R::taskID),
        agents::taskStateRows<R>(),
        required("governance_blockers", &R::governanceBlockers),
        required("can_execute", &R::canExecute),
        required("can_cancel", &R::canCancel),
        required("plan_receipt_event_sha256", &R::planReceiptEventSHA256),
        required("current_lifecycle_event", &R::currentLifecycleEvent),
        required("processing_consent", &R::processingConsent),
        optional("payload_envelope", &R::payloadEnvelope),
        optional("human_review", &R::humanReview),
        optional("execution_consent", &R::executionConsent),
        required("execution_runtime", &R::executionRuntime),
        embedded(&R::execution, EnterpriseGovernedAgentTaskExecutionClaims::schema()),
        required("idempotent_replay", &R::idempotentReplay),
    };
}

// Checks run in this order: state and blockers, identifiers, payload chain and event link, the
// consent's binding, then runtime and claims. Any failure returns false at once.
bool EnterpriseGovernedAgentTaskResponse::isSafeGovernanceHold() const
{
    const std::int64_t eventSequence = currentLifecycleEvent.eventSequence;
    // One view of the four payload-governance records, shared by the blocker check and the
    // payload-chain check so both judge the same records.
    const agents::TaskPayloadChain chain{processingConsent, payloadEnvelope, humanReview, executionConsent};
    if (!isConsistentState(*this, agents::blockersAreConsistent(governanceBlockers, chain)))
        return false;
    if (!Contract::isSafePathIdentifier(taskID, kMaximumTaskRecordIDLength) ||
        !Contract::isSHA256(taskSHA256) ||
        !Contract::isSafeIdentifier(agentCode, kMaximumTaskVersionLength) ||
        !Contract::isSafeIdentifier(catalogVersion, kMaximumTaskVersionLength) ||
        !Contract::isSafeIdentifier(policyVersion, kMaximumTaskVersionLength))
        return false;
    // The payload chain is judged against the current event's sequence, and `canExecute` must be
    // false here as well as in the runtime.
    if (!agents::payloadChainIsConsistent(payloadState, eventSequence, chain) || canExecute ||
        !Contract::isSHA256(planReceiptEventSHA256) || !isSafeLifecycleEvent(currentLifecycleEvent))
        return false;
    // The consent must be for the current event. A consent taken at sequence 1 on a task now
    // cancelled at sequence 2 fails this equality.
    if (!processingConsent.isSafeTaskProcessorChainOnly() ||
        processingConsent.taskEventSequence != eventSequence)
        return false;
    return executionRuntime.isSafeReadOnlyProgress() && execution.claimsNone();
}

// The list.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentTaskListResponse)
{
    return RecordSchema<R>{
        required("items", &R::items),
        required("count", &R::count),
    };
}

// `count` must equal the number of items and not exceed the limit sent. With limit 10, a page of
// 12 items is refused even if `count` says 12.
bool EnterpriseGovernedAgentTaskListResponse::isSafeGovernanceHoldList(std::int64_t limit) const
{
    if (limit < 1 || limit > kMaximumListLimit || count > limit ||
        count != static_cast<std::int64_t>(items.size()))
        return false;
    // Identifiers are compared after NFC normalisation, so two that differ only in Unicode
    // composition count as the same task and the page is refused.
    std::set<std::string> taskIDs;
    for (const auto &item : items) {
        if (!taskIDs.insert(text::nfc(item.taskID)).second)
            return false;
    }
    return std::all_of(items.begin(), items.end(),
                       [](const auto &item) { return item.isSafeGovernanceHold(); });
}

// The cancellation policy.

const std::set<std::string, std::less<>> &EnterpriseGovernedAgentCancellationPolicy::terminalStatuses()
{
    // `std::less<>` lets `contains` look up a `string_view` status without building a
    // `std::string`.
    static const std::set<std::string, std::less<>> kStatuses = {"completed", "failed", "blocked"};
    return kStatuses;
}

const std::set<std::string, std::less<>> &EnterpriseGovernedAgentCancellationPolicy::activeStatuses()
{
    // "not_admitted" and "unavailable" appear in neither set, so they get the governance-wait
    // wording and stay offerable.
    static const std::set<std::string, std::less<>> kStatuses = {"queued", "running", "recovery_required"};
    return kStatuses;
}

// Only the service's flag and the terminal set decide; an active status does not block the offer.
bool EnterpriseGovernedAgentCancellationPolicy::canOffer(bool serverCanCancel, std::string_view runtimeStatus)
{
    return serverCanCancel && !terminalStatuses().contains(runtimeStatus);
}

std::string_view EnterpriseGovernedAgentCancellationPolicy::actionLabel(std::string_view runtimeStatus)
{
    // An active runtime gets the label for stopping further processing; every other status, known
    // or not, gets the label for the governance wait.
    return activeStatuses().contains(runtimeStatus) ? "取消任务并停止后续处理" : "取消治理等待任务";
}

std::string_view
EnterpriseGovernedAgentCancellationPolicy::confirmationMessage(std::string_view runtimeStatus)
{
    // The two texts differ only in their opening clause, chosen by the same active-status test as
    // the label; both end with the same statement of what cancelling does not prove.
    return activeStatuses().contains(runtimeStatus)
               ? "取消会停止本系统后续处理并等待服务器终态化；不证明已撤回供应商远端请求、已退款或已回滚外部"
                 "副作用。"
               : "取消会关闭治理等待并阻止后续处理；不证明已撤回供应商远端请求、已退款或已回滚外部副作用。";
}

} // namespace brannoway
