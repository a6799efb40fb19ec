#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentPayloadReceipts.h"
#include "Brannoway/agents/EnterpriseGovernedAgentProcessorDisclosure.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The processor-chain consent of a task, the task as the service reports it at the consent
// step, and the answer of the three processor-chain calls. Decoding is plain: optional keys
// may be missing or null, keys outside a table are ignored, and the nested payload receipts
// decode by their own strict rules. The callers apply `isSafeTaskProcessorChainOnly`.

/// The state of the user's processor-chain consent for one task, embedded in every task record.
struct EnterpriseGovernedAgentProcessingConsent
{
    std::string status;
    /// 0 before any consent event.
    std::int64_t eventSequence = 0;
    std::int64_t taskEventSequence = 0;
    std::optional<std::string> noticeVersion;
    std::optional<std::string> disclosureSHA256;
    std::optional<std::string> processorManifestSetSHA256;
    /// As the service wrote it; never parsed.
    std::optional<std::string> validUntil;
    /// Not examined.
    bool bindingVerified = false;
    bool canRevoke = false;
    /// Not examined.
    bool idempotentReplay = false;
    std::string confirmationScope;
    EnterpriseGovernedAgentTaskExecutionClaims execution;

    /// One of the twelve consent states; an event sequence of 0 to 2147483647 (never 0 for
    /// "active", "revoked" or "expired") and a task event sequence of 1 to 2147483647; the
    /// digests and notice version absent or well formed; a validity absent or non-blank;
    /// revocable exactly while "active"; the scope "task_processor_chain_only"; and no
    /// execution, call or recording claimed.
    [[nodiscard]] bool isSafeTaskProcessorChainOnly() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentProcessingConsent);
};

/// What a task states of itself ahead of its progress, in its head and in its full answer.
struct EnterpriseGovernedAgentTaskState
{
    std::string taskSHA256;
    std::string agentCode;
    std::string catalogVersion;
    std::string policyVersion;
    /// "awaiting_governance" or "cancelled".
    std::string state;
    /// "not_collected", "prepared" or "binding_unverified".
    std::string payloadState;
};

/// What a task reports first at the consent and payload steps.
struct EnterpriseGovernedAgentTaskHead : EnterpriseGovernedAgentTaskState
{
    std::int64_t currentTaskEventSequence = 0;
    bool canExecute = false;
    /// Not examined.
    bool canCancel = false;
    std::vector<std::string> governanceBlockers;
    EnterpriseGovernedAgentProcessingConsent processingConsent;

    /// A digest, identifiers of at most 80 characters, a known state and payload state, a
    /// current event of at least 1 and nothing executable.
    [[nodiscard]] bool hasSafeHead() const;

    static const codec::RecordSchema<EnterpriseGovernedAgentTaskHead> &schema();
};

/// The task at the consent step, with the payload receipts it holds so far.
struct EnterpriseGovernedAgentProcessingConsentTask : EnterpriseGovernedAgentTaskHead
{
    std::optional<EnterpriseGovernedAgentPayloadEnvelope> payloadEnvelope;
    std::optional<EnterpriseGovernedAgentHumanReview> humanReview;
    std::optional<EnterpriseGovernedAgentExecutionConsent> executionConsent;
    EnterpriseGovernedAgentTaskExecutionClaims execution;

    /// A digest, identifiers of at most 80 characters, known states, a current event of 1 to
    /// 2147483647 that the consent refers to, no execution possible or claimed, a safe
    /// consent, blockers that are exactly those the sub-records imply, and a consistent
    /// payload chain (`agents::blockersAreConsistent`, `agents::payloadChainIsConsistent`).
    /// A cancelled task is held to the same blockers.
    [[nodiscard]] bool isSafeTaskProcessorChainOnly() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentProcessingConsentTask);
};

/// The answer of loading the disclosure, recording consent and revoking it.
struct EnterpriseGovernedAgentProcessingDisclosureResponse
{
    EnterpriseGovernedAgentTaskProcessingDisclosure processingDisclosure;
    EnterpriseGovernedAgentProcessingConsent processingConsent;
    EnterpriseGovernedAgentProcessingConsentTask task;

    /// Each record safe by its own predicate, the consent equal field by field to the task's
    /// copy, one agent, and the consent naming the disclosure's notice version and both its
    /// digests. The consent must carry all three even while "not_recorded", though its own
    /// predicate allows their absence; its validity is not compared with the disclosure's.
    [[nodiscard]] bool isSafeTaskProcessorChainOnly() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentProcessingDisclosureResponse);
};

namespace agents {

/// The codes of a blocker list in their NFC forms.
std::set<std::string> blockerSet(const std::vector<std::string> &blockers);

/// An envelope whose DLP decision is "human_review_required" has no approved review.
bool semanticReviewIsPending(const EnterpriseGovernedAgentPayloadEnvelope *envelope,
                             const EnterpriseGovernedAgentHumanReview *review);

/// The review is of exactly this envelope's payload: its sequence, and the envelope's three
/// digests and DLP decision present and equal to the review's.
bool reviewsEnvelope(const EnterpriseGovernedAgentHumanReview &review,
                     const EnterpriseGovernedAgentPayloadEnvelope &envelope);

/// The execution consent's status is "active" or "consumed": the final consent is given.
bool isFinalConsentStatus(std::string_view status);

/// The records of a task that its blockers and payload state answer for.
struct TaskPayloadChain
{
    const EnterpriseGovernedAgentProcessingConsent &processingConsent;
    const std::optional<EnterpriseGovernedAgentPayloadEnvelope> &payloadEnvelope;
    const std::optional<EnterpriseGovernedAgentHumanReview> &humanReview;
    const std::optional<EnterpriseGovernedAgentExecutionConsent> &executionConsent;
};

/// The blocker list of a task record is valid (no code twice, each one of the ten) and names
/// exactly what `chain` implies: the missing disclosure while the consent is not "active",
/// the missing DLP while no envelope is "prepared", the missing final consent while none is
/// "active" or "consumed", the pending semantic review while a "human_review_required"
/// envelope has no approved review, the human-review code the review's status calls for (the
/// assignment code when there is none), and always the disabled runtime.
bool blockersAreConsistent(const std::vector<std::string> &blockers, const TaskPayloadChain &chain);

/// The payload records present form one of three shapes: nothing, with nothing collected; an
/// envelope and an execution consent that carry no payload and were never bound; or an
/// envelope, a review and an execution consent, all safe and bound to one another, to the
/// task event `taskEventSequence` and to the consent's event, a permitting review behind an
/// active or consumed execution consent, and the envelope's status matching `payloadState`.
bool payloadChainIsConsistent(std::string_view payloadState, std::int64_t taskEventSequence,
                              const TaskPayloadChain &chain);

} // namespace agents

} // namespace brannoway
