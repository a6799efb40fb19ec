#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentProcessingConsent.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace brannoway {

// The answer to every payload-governance command: the task's current envelope, review,
// execution consent and processing consent, and the task with its own copies of the four.
// Both records decode strictly: a foreign key is the DecodingError of `rejectUnknownKeys`;
// the answer's five keys must all be present, else `EnterpriseAPIError::invalidResponse`
// before any value is read, while a key of the task missing, null or mistyped is the strict
// reader's error; the receipts decode by their own strict rules and the processing consent
// plainly; and a record that fails its predicate is `invalidResponse`.

/// The task of the answer: it always carries all four sub-records.
struct EnterpriseGovernedAgentPayloadGovernanceTask : EnterpriseGovernedAgentTaskHead
{
    EnterpriseGovernedAgentPayloadEnvelope payloadEnvelope;
    EnterpriseGovernedAgentHumanReview humanReview;
    EnterpriseGovernedAgentExecutionConsent executionConsent;
    EnterpriseGovernedAgentTaskExecutionClaims execution;

    /// A safe head; valid blockers with the human-review code the review calls for, the
    /// pending semantic review exactly while a "human_review_required" payload awaits approval,
    /// and the disabled runtime; the consent and review of the current event; a safe envelope
    /// and review bound to each other; a safe execution consent; an envelope status that a
    /// "prepared" or "binding_unverified" payload state names; and no call or recording
    /// claimed. The processing consent is read for its two sequences only.
    [[nodiscard]] bool isSafeTask() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPayloadGovernanceTask);
};

struct EnterpriseGovernedAgentPayloadGovernanceResponse
{
    EnterpriseGovernedAgentPayloadEnvelope payloadEnvelope;
    EnterpriseGovernedAgentHumanReview humanReview;
    EnterpriseGovernedAgentExecutionConsent executionConsent;
    EnterpriseGovernedAgentProcessingConsent processingConsent;
    EnterpriseGovernedAgentPayloadGovernanceTask task;

    /// A safe task whose copies equal these records field by field; a "prepared" envelope and
    /// an active, bound, revocable processing consent of the task's event that claims nothing;
    /// the review and execution consent of that event, the review bound to the envelope; an
    /// active or consumed execution consent bound to the consent's event and the envelope's
    /// payload and digests, behind a review that permits it; and blockers that name the
    /// missing final consent exactly when it is missing, never the missing DLP, and agree
    /// with the review.
    [[nodiscard]] bool isSafeGovernanceResponse() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPayloadGovernanceResponse);
};

} // namespace brannoway
