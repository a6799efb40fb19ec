#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentPayloadReceipts.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPlanReceipt.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace brannoway {

// The four commands that carry a consented task through its payload: prepare the encrypted
// envelope, ask for human review, record the single execution consent and revoke it. Each
// binds the case and the event sequences the user's screen showed, and a key of its own
// prefix. A maker trims the case identifier and the key and refuses any breach with
// `EnterpriseAPIError::invalidResponse`; the review and consent makers copy the payload
// sequence and digests from the envelope itself. Decoding is strict and repeats the maker's
// rules in this order: a foreign key is the DecodingError of `rejectUnknownKeys`; the case
// binding is refused unless its `isSafeRequest` holds; the confirmation unless true; then the
// sequences and texts are read, the key trimmed, the maker's rules applied and the binding
// rebuilt. Every command so built or decoded passes `isSafeRequest`, which the sender tests
// again.

struct EnterpriseGovernedAgentPayloadEnvelopeRequest
{
    EnterpriseGovernedAgentResourceRequest resource;
    /// Both 1 to 2147483647.
    std::int64_t expectedTaskEventSequence = 0;
    std::int64_t expectedProcessingConsentEventSequence = 0;
    std::string idempotencyKey;
    /// Kept as given, surrounding white space included.
    std::string payloadText;
    bool confirmPrepareEncryptedPayload = false;

    static EnterpriseGovernedAgentPayloadEnvelopeRequest
    make(std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
         std::int64_t expectedProcessingConsentEventSequence, std::string_view idempotencyKey,
         std::string_view payloadText);
    /// "payload:" and a fresh lower-case UUID: 44 characters.
    static std::string makeIdempotencyKey();

    [[nodiscard]] bool isSafeRequest() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPayloadEnvelopeRequest);
};

/// What the review and the consent command both bind: the case, the task, consent and payload
/// events (at least 1, with no upper bound), the envelope's three digests and the key.
struct EnterpriseGovernedAgentPayloadBinding
{
    EnterpriseGovernedAgentResourceRequest resource;
    std::int64_t expectedTaskEventSequence = 0;
    std::int64_t expectedProcessingConsentEventSequence = 0;
    std::int64_t expectedPayloadSequence = 0;
    std::string payloadEnvelopeSHA256;
    std::string preparedPayloadSHA256;
    std::string dlpScanSHA256;
    std::string idempotencyKey;
};

struct EnterpriseGovernedAgentHumanReviewRequest : EnterpriseGovernedAgentPayloadBinding
{
    /// 0 while the task has no review yet.
    std::int64_t expectedHumanReviewEventSequence = 0;
    bool confirmRequestHumanReview = false;

    /// Only from a safe, bound "prepared" envelope, whose payload sequence and digests it copies.
    static EnterpriseGovernedAgentHumanReviewRequest
    make(std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
         std::int64_t expectedProcessingConsentEventSequence, std::int64_t expectedHumanReviewEventSequence,
         std::string_view idempotencyKey, const EnterpriseGovernedAgentPayloadEnvelope &payloadEnvelope);
    /// "human-review:" and a fresh lower-case UUID: 49 characters.
    static std::string makeIdempotencyKey();

    [[nodiscard]] bool isSafeRequest() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentHumanReviewRequest);
};

struct EnterpriseGovernedAgentExecutionConsentRequest : EnterpriseGovernedAgentPayloadBinding
{
    /// 0 while the task has no execution consent yet.
    std::int64_t expectedExecutionConsentEventSequence = 0;
    bool confirmFinalPayloadForSingleExecution = false;

    /// Only when the envelope's `allowsSingleExecutionConsent` holds for the two statuses;
    /// copies the envelope's payload sequence and digests.
    static EnterpriseGovernedAgentExecutionConsentRequest
    make(std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
         std::int64_t expectedProcessingConsentEventSequence,
         std::int64_t expectedExecutionConsentEventSequence, std::string_view idempotencyKey,
         const EnterpriseGovernedAgentPayloadEnvelope &payloadEnvelope,
         std::string_view processingConsentStatus, std::string_view humanReviewStatus);
    /// "execution-consent:" and a fresh lower-case UUID: 54 characters.
    static std::string makeIdempotencyKey();

    [[nodiscard]] bool isSafeRequest() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentExecutionConsentRequest);
};

struct EnterpriseGovernedAgentExecutionConsentRevokeRequest
{
    EnterpriseGovernedAgentResourceRequest resource;
    /// All four at least 1, with no upper bound: there is a consent to revoke.
    std::int64_t expectedTaskEventSequence = 0;
    std::int64_t expectedProcessingConsentEventSequence = 0;
    std::int64_t expectedPayloadSequence = 0;
    std::int64_t expectedExecutionConsentEventSequence = 0;
    std::string idempotencyKey;
    bool confirmRevokeExecutionConsent = false;

    static EnterpriseGovernedAgentExecutionConsentRevokeRequest
    make(std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
         std::int64_t expectedProcessingConsentEventSequence, std::int64_t expectedPayloadSequence,
         std::int64_t expectedExecutionConsentEventSequence, std::string_view idempotencyKey);
    /// "execution-revoke:" and a fresh lower-case UUID: 53 characters.
    static std::string makeIdempotencyKey();

    [[nodiscard]] bool isSafeRequest() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentExecutionConsentRevokeRequest);
};

} // namespace brannoway
