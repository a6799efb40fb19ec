#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentPlanReceipt.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace brannoway {

// The commands that turn a persisted plan receipt into a governance-hold task, cancel it, ask
// for its processor-chain disclosure and record or revoke consent to that processing. Each
// binds the case the user entered; the writes carry the event sequences the user's screen
// showed and a key of their own prefix. A maker trims the identifiers and keys it is given and
// refuses any breach with `EnterpriseAPIError::invalidResponse`; decoding is plain (every key
// required, nothing checked), so a decoded consent or revocation is sent only when its
// `isSafeRequest` holds.

struct EnterpriseGovernedAgentTaskCreateRequest
{
    std::string planReceiptID;
    EnterpriseGovernedAgentResourceRequest resource;
    std::string idempotencyKey;
    bool confirmCreateGovernanceHoldTask = false;

    /// The receipt identifier, trimmed, must be a path identifier of at most 128 characters.
    static EnterpriseGovernedAgentTaskCreateRequest make(std::string_view planReceiptID,
                                                         std::string_view resourceID,
                                                         std::int64_t expectedVersion,
                                                         std::string_view idempotencyKey);
    /// "task:create:" and a fresh lower-case UUID: 48 characters.
    static std::string makeIdempotencyKey();

    BRANNOWAY_RECORD(EnterpriseGovernedAgentTaskCreateRequest);
};

struct EnterpriseGovernedAgentTaskCancelRequest
{
    EnterpriseGovernedAgentResourceRequest resource;
    /// The task's current lifecycle event; at least 1, with no upper bound.
    std::int64_t expectedEventSequence = 0;
    std::string idempotencyKey;
    bool confirmCancelGovernanceHoldTask = false;

    static EnterpriseGovernedAgentTaskCancelRequest make(std::string_view resourceID,
                                                         std::int64_t expectedVersion,
                                                         std::int64_t expectedEventSequence,
                                                         std::string_view idempotencyKey);
    /// "task:cancel:" and a fresh lower-case UUID: 48 characters.
    static std::string makeIdempotencyKey();

    BRANNOWAY_RECORD(EnterpriseGovernedAgentTaskCancelRequest);
};

/// The case binding alone: it carries no key and no event sequence.
struct EnterpriseGovernedAgentProcessingDisclosureRequest
{
    EnterpriseGovernedAgentResourceRequest resource;

    static EnterpriseGovernedAgentProcessingDisclosureRequest make(std::string_view resourceID,
                                                                   std::int64_t expectedVersion);

    BRANNOWAY_RECORD(EnterpriseGovernedAgentProcessingDisclosureRequest);
};

struct EnterpriseGovernedAgentProcessingConsentRequest
{
    EnterpriseGovernedAgentResourceRequest resource;
    /// 1 to 2147483647.
    std::int64_t expectedTaskEventSequence = 0;
    /// 0 to 2147483647: 0 before any consent event.
    std::int64_t expectedConsentEventSequence = 0;
    std::string idempotencyKey;
    /// The notice shown: an identifier of at most 160 characters, sent as given.
    std::string noticeVersion;
    std::string disclosureSHA256;
    std::string processorManifestSetSHA256;
    bool confirmProcessorDisclosureAndFutureProcessing = false;

    static EnterpriseGovernedAgentProcessingConsentRequest
    make(std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
         std::int64_t expectedConsentEventSequence, std::string_view idempotencyKey,
         std::string_view noticeVersion, std::string_view disclosureSHA256,
         std::string_view processorManifestSetSHA256);
    /// "processor:consent:" and a fresh lower-case UUID: 54 characters.
    static std::string makeIdempotencyKey();

    /// Every rule of `make` on the command as it stands, the confirmation included.
    [[nodiscard]] bool isSafeRequest() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentProcessingConsentRequest);
};

struct EnterpriseGovernedAgentProcessingConsentRevokeRequest
{
    EnterpriseGovernedAgentResourceRequest resource;
    /// Both 1 to 2147483647: there is a consent event to revoke.
    std::int64_t expectedTaskEventSequence = 0;
    std::int64_t expectedConsentEventSequence = 0;
    std::string idempotencyKey;
    bool confirmRevokeProcessingConsent = false;

    static EnterpriseGovernedAgentProcessingConsentRevokeRequest
    make(std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
         std::int64_t expectedConsentEventSequence, std::string_view idempotencyKey);
    /// "processor:revoke:" and a fresh lower-case UUID: 53 characters.
    static std::string makeIdempotencyKey();

    /// Every rule of `make` on the command as it stands, the confirmation included.
    [[nodiscard]] bool isSafeRequest() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentProcessingConsentRevokeRequest);
};

} // namespace brannoway
