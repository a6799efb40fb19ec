#pragma once

#include "Brannoway/errors/EnterpriseErrorPayloads.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"
#include "Brannoway/support/Timestamps.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brannoway {

// Some evidence originals may be previewed or downloaded only under a visual clearance: a
// request on the service that needs two approving reviews. The client files, watches and
// revokes such requests and uses an approved, unexpired one as the clearance of a retry.

enum class EnterpriseVisualDLPStatus
{
    Pending,
    Approved,
    Rejected,
    Revoked,
    Expired
};
inline constexpr std::array<std::pair<EnterpriseVisualDLPStatus, std::string_view>, 5>
    kEnterpriseVisualDLPStatuses{{
        {EnterpriseVisualDLPStatus::Pending, "pending"},
        {EnterpriseVisualDLPStatus::Approved, "approved"},
        {EnterpriseVisualDLPStatus::Rejected, "rejected"},
        {EnterpriseVisualDLPStatus::Revoked, "revoked"},
        {EnterpriseVisualDLPStatus::Expired, "expired"},
    }};
std::string_view rawValue(EnterpriseVisualDLPStatus status);
template <> struct codec::RawValues<EnterpriseVisualDLPStatus>
{
    static constexpr const auto &kTable = kEnterpriseVisualDLPStatuses;
};

struct EnterpriseVisualDLPRequest
{
    static constexpr std::int64_t kRequiredReviewCount = 2;

    std::string id;
    EnterpriseVisualDLPStatus status = EnterpriseVisualDLPStatus::Pending;
    std::int64_t revision = 0;
    std::string resourceType;
    std::string resourceID;
    std::string fileKind;
    EnterpriseVisualDLPPermission permission = EnterpriseVisualDLPPermission::Preview;
    std::string requestedByUserID;
    std::int64_t requiredReviewCount = 0;
    std::int64_t approvedReviewCount = 0;
    std::string reviewDueAt;
    std::optional<std::string> clearanceExpiresAt;
    std::string createdAt;

    /// Exactly the thirteen keys ("clearance_expires_at" present, null allowed), the types,
    /// then the wire-state rules, whose breach is `EnterpriseAPIError::invalidResponse`.
    BRANNOWAY_DECODED_RECORD(EnterpriseVisualDLPRequest);

    /// The request's `id` when it can serve as the visual clearance of this evidence and
    /// permission at `now`: approved with its reviews, for exactly this evidence, and a
    /// clearance expiry strictly later than `now`.
    [[nodiscard]] std::optional<std::string> retryClearanceID(std::string_view evidenceID,
                                                              EnterpriseVisualDLPPermission permission,
                                                              EnterpriseDate now) const;
};

/// The visual DLP form of a timestamp: an internet date-time with a zone and without
/// fractional seconds.
std::optional<EnterpriseDate> enterpriseVisualDLPInstant(std::string_view text);

} // namespace brannoway
