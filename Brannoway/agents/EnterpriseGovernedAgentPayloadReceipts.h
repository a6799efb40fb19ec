#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The service's receipts for the last stage of a governed-agent task: the payload envelope it
// encrypted and scanned, the professional review of that payload, and the user's one-time
// execution consent bound to it. None of them starts anything. Each decodes strictly: a key
// outside its table is the DecodingError of `rejectUnknownKeys`; the key of every optional
// field must be present (null gives an absent value), else `EnterpriseAPIError::invalidResponse`
// before any value is read; the values are then read in table order with the strict reader's
// errors; and a receipt that fails `isSafeReceipt` is `invalidResponse`. Statuses compare
// exactly, case included.

/// How a payload-governance receipt states that it made no call and permits no execution.
struct EnterpriseGovernedAgentCallClaims
{
    bool executionPermitted = false;
    std::int64_t networkCalls = 0;
    std::int64_t modelCalls = 0;
    std::int64_t toolCalls = 0;
    std::int64_t memoryReads = 0;

    /// No execution permitted and all four counters 0.
    [[nodiscard]] bool claimsNone() const;

    bool operator==(const EnterpriseGovernedAgentCallClaims &) const = default;
    static const codec::RecordSchema<EnterpriseGovernedAgentCallClaims> &schema();
};

/// The receipt for the final payload text, encrypted and scanned by the service.
struct EnterpriseGovernedAgentPayloadEnvelope
{
    std::string status;
    /// 0 while no payload is prepared.
    std::int64_t payloadSequence = 0;
    std::optional<std::string> payloadEnvelopeSHA256;
    std::optional<std::string> preparedPayloadSHA256;
    std::optional<std::string> dlpScanSHA256;
    /// "passed" or "human_review_required".
    std::optional<std::string> dlpDecision;
    std::optional<std::string> normalizationVersion;
    std::optional<std::string> dlpPipelineVersion;
    std::optional<std::string> dlpPolicyVersion;
    std::optional<std::string> semanticPolicyVersion;
    std::optional<std::string> semanticLexiconSnapshotSHA256;
    /// The service's encryption, exactly "AES-256-GCM"; the client encrypts nothing.
    std::optional<std::string> aeadAlgorithm;
    std::optional<std::string> keyVersion;
    std::int64_t findingCount = 0;
    std::vector<std::string> findingTypes;
    /// Keyed by exactly the finding types; read under the tree's integer rule.
    std::map<std::string, std::int64_t> findingCounts;
    std::int64_t semanticSignalCount = 0;
    std::vector<std::string> semanticSignalTypes;
    std::int64_t deterministicPasses = 0;
    bool bindingVerified = false;
    /// Carried as reported; no check reads it.
    bool idempotentReplay = false;
    EnterpriseGovernedAgentCallClaims calls;
    bool rawPayloadRecorded = false;
    bool plaintextPayloadRecorded = false;

    /// A known status; sequence 0 with no digest and no DLP decision, or a sequence of 1 to
    /// 2147483647 with all three digests and a known decision; "prepared" only with a
    /// payload and a verified binding; versions that are identifiers of at most 160
    /// characters; "AES-256-GCM" when an algorithm is named; distinct, safe finding and signal
    /// type names; counts of at least 1 keyed by exactly the finding types and adding up to
    /// the finding count (a sum beyond the 64-bit range is unsafe, never wrapped); two
    /// deterministic passes; and no call, permission or recording claimed.
    [[nodiscard]] bool isSafeReceipt() const;
    /// True when a single-execution consent may be recorded for this envelope: the processing
    /// consent "active", the review "approved", the envelope "prepared" with a DLP decision
    /// and a verified binding, and a safe receipt. The screen tests the review's own
    /// `permitsFinalExecutionConsent` besides.
    [[nodiscard]] bool allowsSingleExecutionConsent(std::string_view processingConsentStatus,
                                                    std::string_view humanReviewStatus) const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPayloadEnvelope);
};

/// The status of a step taken on a prepared payload, its own event and the task, consent and
/// payload events it is bound to: how a review and an execution consent both open.
struct EnterpriseGovernedAgentPayloadStep
{
    std::string status;
    std::int64_t eventSequence = 0;
    std::int64_t taskEventSequence = 0;
    std::int64_t processingConsentEventSequence = 0;
    std::int64_t payloadSequence = 0;
};

/// The professional review of a prepared payload; its event sequence is 0 exactly while the
/// review is "not_requested".
struct EnterpriseGovernedAgentHumanReview : EnterpriseGovernedAgentPayloadStep
{
    std::string payloadEnvelopeSHA256;
    std::string preparedPayloadSHA256;
    std::string dlpScanSHA256;
    std::string dlpDecision;
    bool reviewerAssigned = false;
    /// The payload the reviewer actually reviewed.
    std::optional<std::string> reviewedPayloadSHA256;
    /// Equal to the status once it is "approved" or "rejected".
    std::optional<std::string> decision;
    std::optional<std::string> reasoningSHA256;
    std::optional<std::string> evidenceSHA256;
    bool bindingVerified = false;
    /// Carried as reported; no check reads it.
    bool idempotentReplay = false;
    EnterpriseGovernedAgentCallClaims calls;
    bool plaintextPayloadRecorded = false;

    /// A known status whose event sequence is 0 exactly for "not_requested"; positive task,
    /// consent and payload sequences (no upper bound); the three bound digests valid and the
    /// optional ones absent or valid; a known DLP decision; the rule of the status's group
    /// (nothing reviewed while unassigned, at most the prepared digest while assigned, the
    /// decision, reviewed, reasoning and evidence digests once decided, an unverified binding
    /// once invalidated, cancelled or drifted); and no call, permission or recording claimed.
    [[nodiscard]] bool isSafeReceipt() const;
    /// An approved decision on the prepared payload itself, with a verified binding, on a
    /// safe receipt.
    [[nodiscard]] bool permitsFinalExecutionConsent() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentHumanReview);
};

/// The user's one-time execution intent, bound to the prepared payload.
struct EnterpriseGovernedAgentExecutionConsent : EnterpriseGovernedAgentPayloadStep
{
    std::optional<std::string> payloadEnvelopeSHA256;
    std::optional<std::string> preparedPayloadSHA256;
    std::optional<std::string> dlpScanSHA256;
    /// Must be 1: a single execution.
    std::int64_t maxUses = 0;
    /// As the service wrote it; only its presence and non-blankness matter.
    std::optional<std::string> validUntil;
    bool bindingVerified = false;
    bool canRevoke = false;
    /// Carried as reported; no check reads it.
    bool idempotentReplay = false;
    std::string confirmationScope;
    EnterpriseGovernedAgentCallClaims calls;

    /// A known status; sequences within 0 to 2147483647 (the task's from 1); digests absent or
    /// valid; one use; revocable exactly while "active"; "active" and "consumed" fully bound
    /// (positive sequences, the three digests, a non-blank validity, a verified binding); the
    /// single-execution scope; and no call or permission claimed.
    [[nodiscard]] bool isSafeReceipt() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentExecutionConsent);
};

} // namespace brannoway
