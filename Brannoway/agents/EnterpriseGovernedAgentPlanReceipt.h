#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentCatalog.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPreview.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The case binding that every governed-agent command from the plan receipt on carries, and the
// step that turns an accepted preview into a hashed plan receipt bound to that case. The
// makers refuse bad input with `EnterpriseAPIError::invalidResponse` before anything is sent;
// the answer is decoded plainly and accepted only through `isSafeBasePersistence`.

/// One case of the enterprise and the version of it the user saw.
struct EnterpriseGovernedAgentResourceRequest
{
    std::string resourceType;
    std::string resourceID;
    std::int64_t expectedVersion = 0;

    /// A "case" binding of the identifier trimmed (1 to 128 characters, no control character)
    /// and a version of 1 to 2147483647. Throws `EnterpriseAPIError::invalidResponse`.
    static EnterpriseGovernedAgentResourceRequest make(std::string_view resourceID,
                                                       std::int64_t expectedVersion);

    /// The rules of `make` again on the binding as it stands (the identifier not trimmed again).
    [[nodiscard]] bool isSafeRequest() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentResourceRequest);
};

/// The body of the plan-receipt command: the preview request's fields (the objective trimmed,
/// the tools ascending by the code points of their NFC forms), the case binding and the key.
/// Decoding is plain and checks nothing.
struct EnterpriseGovernedAgentPlanReceiptRequest : EnterpriseGovernedAgentPreviewRequest
{
    EnterpriseGovernedAgentResourceRequest resource;
    /// Trimmed.
    std::string idempotencyKey;
    bool confirmPersistHashedReceipt = false;

    /// Checks the preview request again (identifiers of at most 80 characters, an objective of
    /// 1 to 2000 characters once trimmed and without U+0000, 1 to 4 distinct tools, each
    /// trimmed, 1 to 100 characters and free of control characters, the frozen limits and
    /// the confirmation) and the trimmed key, then binds the case. The objective goes
    /// trimmed and the tools sorted. Throws `EnterpriseAPIError::invalidResponse`.
    static EnterpriseGovernedAgentPlanReceiptRequest
    make(const EnterpriseGovernedAgentPreviewRequest &previewRequest, std::string_view resourceID,
         std::int64_t expectedVersion, std::string_view idempotencyKey);
    /// "receipt:" and a fresh lower-case UUID: 44 characters.
    static std::string makeIdempotencyKey();

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPlanReceiptRequest);
};

/// The case as the service bound it. The answer carries no case identifier.
struct EnterpriseGovernedAgentResource
{
    std::string resourceType;
    std::int64_t resourceVersion = 0;
    std::string resourceSHA256;
    std::string accessBindingSHA256;
    std::string resourceBindingSHA256;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentResource);
};

/// The stored receipt event.
struct EnterpriseGovernedAgentPersistence
{
    /// The identifier the task-creation command carries.
    std::string receiptID;
    bool persisted = false;
    /// Not examined: a replayed receipt is accepted like a first one.
    bool idempotentReplay = false;
    std::int64_t resourceSequence = 0;
    /// Absent (missing or null) for the first event of the case; left out when encoded.
    std::optional<std::string> previousEventSHA256;
    std::string eventSHA256;
    std::string createdAt;
    EnterpriseGovernedAgentExecutionClaims execution;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPersistence);
};

/// The service's answer to the plan-receipt command.
struct EnterpriseGovernedAgentPlanReceiptResponse : EnterpriseGovernedAgentPreviewAnswerHead
{
    EnterpriseGovernedAgentResource resource;
    EnterpriseGovernedAgentPlan plan;
    EnterpriseGovernedAgentPersistence persistence;

    /// True only when the preview the user saw was zero-execution and consistent with the
    /// request sent, and the answer repeats that request, that preview's disclosure, scope and
    /// plan (a frozen plan), binds the case at the version sent with sound digests, and
    /// records a persisted event that claims nothing was executed. The answer's request
    /// digest is checked for form, not compared with the preview's.
    [[nodiscard]] bool isSafeBasePersistence(const EnterpriseGovernedAgentPreview &preview,
                                             const EnterpriseGovernedAgentPlanReceiptRequest &request) const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPlanReceiptResponse);
};

} // namespace brannoway
