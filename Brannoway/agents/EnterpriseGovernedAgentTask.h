#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentProcessingConsent.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// A governed-agent task as the service holds it for governance: created from a plan receipt,
// then gathering the processing consent, the payload envelope, the review and the single
// execution consent. Decoding is plain: the payload receipts, the previous event digest and
// the runtime's two time stamps may be missing or null, keys outside a table are ignored,
// and the nested receipts decode by their own strict rules. The callers apply
// `isSafeGovernanceHold` and `isSafeGovernanceHoldList`.

/// One link of the task's event chain.
struct EnterpriseGovernedAgentTaskLifecycleEvent
{
    /// 1 for the creating event.
    std::int64_t eventSequence = 0;
    /// "intake_created" or "intake_cancelled".
    std::string eventType;
    /// Absent exactly for the first event.
    std::optional<std::string> previousEventSHA256;
    std::string eventSHA256;
    /// As the service wrote it; only required to be non-blank.
    std::string createdAt;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentTaskLifecycleEvent);
};

/// The service's read-only report on the task's runtime.
struct EnterpriseGovernedAgentExecutionRuntime
{
    bool admitted = false;
    bool observabilityReady = false;
    std::string status;
    std::string outcome;
    std::string reasonCategory;
    std::int64_t currentEventSequence = 0;
    std::int64_t logicalStepsStarted = 0;
    std::int64_t logicalStepsTerminal = 0;
    std::int64_t physicalCallsStarted = 0;
    std::int64_t physicalCallsSucceeded = 0;
    std::int64_t physicalCallsFailed = 0;
    /// Not part of the started calls' sum.
    std::int64_t physicalCallsBlocked = 0;
    /// Present exactly for an admitted runtime.
    std::optional<std::string> deadlineAt;
    std::optional<std::string> lastTransitionAt;
    bool canExecute = false;
    bool executionPermitted = false;
    std::int64_t externalCalls = 0;
    bool workerIdentityDisclosed = false;
    bool leaseTokenDisclosed = false;

    /// The status, outcome and reason form a row of the runtime table, which fixes admission,
    /// readiness and whether both time stamps are present; no counter is negative, no more
    /// steps ended than started, at least as many calls started as succeeded and failed
    /// together (a sum beyond the 64-bit range is unsafe, never wrapped); and the runtime can
    /// execute nothing, made no external call and discloses neither worker nor lease.
    [[nodiscard]] bool isSafeReadOnlyProgress() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentExecutionRuntime);
};

/// One governance-hold task; its identity is its task identifier.
struct EnterpriseGovernedAgentTaskResponse : EnterpriseGovernedAgentTaskState
{
    std::string taskID;
    std::vector<std::string> governanceBlockers;
    bool canExecute = false;
    bool canCancel = false;
    std::string planReceiptEventSHA256;
    EnterpriseGovernedAgentTaskLifecycleEvent currentLifecycleEvent;
    EnterpriseGovernedAgentProcessingConsent processingConsent;
    std::optional<EnterpriseGovernedAgentPayloadEnvelope> payloadEnvelope;
    std::optional<EnterpriseGovernedAgentHumanReview> humanReview;
    std::optional<EnterpriseGovernedAgentExecutionConsent> executionConsent;
    EnterpriseGovernedAgentExecutionRuntime executionRuntime;
    EnterpriseGovernedAgentTaskExecutionClaims execution;
    /// Carried as reported; no check reads it.
    bool idempotentReplay = false;

    [[nodiscard]] const std::string &id() const { return taskID; }

    /// A consistent hold: awaiting governance at event 1 ("intake_created"), cancellable, with
    /// the blockers its records imply; or cancelled at event 2 or later ("intake_cancelled"),
    /// not cancellable, with no blockers or those implied. Besides: a path identifier of at
    /// most 128 characters, digests, identifiers of at most 80, a consistent payload chain
    /// bound to the current event, a sound event chain link, a safe consent of that event, a
    /// safe runtime, and no execution possible or claimed. The rules the blockers and the
    /// payload chain follow are those of the consent-step task.
    [[nodiscard]] bool isSafeGovernanceHold() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentTaskResponse);
};

/// A page of tasks.
struct EnterpriseGovernedAgentTaskListResponse
{
    std::vector<EnterpriseGovernedAgentTaskResponse> items;
    std::int64_t count = 0;

    /// `limit` (the one sent) within 1 to 50, a count within it that equals the items, no task
    /// twice, and every item a safe hold.
    [[nodiscard]] bool isSafeGovernanceHoldList(std::int64_t limit) const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentTaskListResponse);
};

/// Whether and how the task card offers to cancel, by the runtime's status.
struct EnterpriseGovernedAgentCancellationPolicy
{
    /// "completed", "failed", "blocked".
    static const std::set<std::string, std::less<>> &terminalStatuses();
    /// "queued", "running", "recovery_required".
    static const std::set<std::string, std::less<>> &activeStatuses();

    /// The service allows it and the runtime is not terminal (an unknown status is not).
    static bool canOffer(bool serverCanCancel, std::string_view runtimeStatus);
    static std::string_view actionLabel(std::string_view runtimeStatus);
    static std::string_view confirmationMessage(std::string_view runtimeStatus);
};

} // namespace brannoway
