#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace brannoway {

/// One evidence item of the enterprise: a file kept by the service and its description.
/// Texts are kept exactly as the service sent them; nothing is checked or normalised.
struct EnterpriseEvidence
{
    std::string id{};
    std::optional<std::string> caseID{};
    std::optional<std::string> caseName{};
    std::optional<std::string> evidenceName{};
    std::optional<std::string> name{};
    std::optional<std::string> evidenceType{};
    std::optional<std::int64_t> fileSize{};
    std::optional<std::string> createdAt{};

    /// The name the item is listed under: the trimmed evidence name, else the trimmed name,
    /// else "未命名证据".
    [[nodiscard]] std::string title() const;

    /// Only "id" is required.
    static EnterpriseEvidence decode(const nlohmann::json &json, const CodingPath &path = {});
    /// "id" first, then the present fields in the order "name", "case_id", "case_name",
    /// "evidence_name", "evidence_type", "file_size", "created_at".
    [[nodiscard]] nlohmann::ordered_json encode() const;

    static const codec::RecordSchema<EnterpriseEvidence> &schema();
    bool operator==(const EnterpriseEvidence &) const = default;
};

} // namespace brannoway
