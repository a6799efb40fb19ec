#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brannoway {

/// What one analysis analysed (contract version and content, rule pack, analysis payload),
/// by whom and when, as one link of a per-contract chain sealed with a SHA-256 digest.
/// Version 2 seals the members together with the scope user, so a snapshot copied into
/// another user's or scope's analysis fails `requiringIntegrity`.
struct EnterpriseContractAnalysisSnapshot
{
    std::string contract;
    std::int64_t snapshotVersion = 0;
    std::string snapshotID;
    std::string contractID;
    std::int64_t contractVersion = 0;
    std::string contractContentSHA256;
    std::string assessmentContract;
    std::string rulePackID;
    std::string rulePackVersion;
    std::string rulePackSHA256;
    std::string analysisPayloadSHA256;
    std::int64_t sequenceNumber = 0;
    std::optional<std::string> previousSnapshotSHA256;
    std::string snapshotSHA256;
    std::string createdByUserID;
    std::string createdAt;
    /// Present exactly in version 2.
    std::optional<std::string> reviewContextSHA256;

    /// A member set outside the version's keys is the exact-key decoding error; any other
    /// breach is `EnterpriseAPIError::invalidResponse`.
    static EnterpriseContractAnalysisSnapshot decode(const nlohmann::json &json, const CodingPath &path = {});
    /// The table of the members of `version`: version 2 adds "review_context_sha256", and
    /// any other version has version 1's members.
    static const codec::RecordSchema<EnterpriseContractAnalysisSnapshot> &schema(std::int64_t version = 2);

    /// Recomputes the version-2 seal for `scopeUserID`; throws `invalidResponse` unless it
    /// equals `snapshotSHA256`.
    void requiringIntegrity(std::string_view scopeUserID) const;

    /// `createdAt` in UTC as "yyyy-MM-ddTHH:mm:ss.ffffff": the fraction copied as sent and
    /// padded with zeros, never rounded. Throws `invalidResponse` for any other form.
    static std::string canonicalCreatedAt(std::string_view createdAt);

    bool operator==(const EnterpriseContractAnalysisSnapshot &) const = default;
};

} // namespace brannoway
