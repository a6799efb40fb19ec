#pragma once

#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Timestamps.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace brannoway {

// Small rules the records apply again and again.

/// The exact-key rule on the top level of an answer; returns the keys present.
inline std::set<std::string> enterpriseRequireExactResponseKeys(const nlohmann::json &json, const CodingPath &path,
                                                                const std::set<std::string> &required,
                                                                const std::set<std::string> &allowed)
{
    return requireExactKeys(json, path, required, allowed);
}

/// The text trimmed of white space and line breaks, or nothing when nothing is left.
std::optional<std::string> nonBlank(std::string_view text);

/// An internet date-time, with or without fractional seconds, read exactly as given.
bool enterpriseIsISO8601Instant(std::string_view text);

/// The strict reader of a service timestamp: no surrounding white space, at most 40
/// characters, the internet date-time form (with or without fraction), or a zoneless
/// "yyyy-MM-ddTHH:mm:ss" with 6, 3 or no fraction digits read as UTC.
std::optional<EnterpriseDate> enterpriseCaseAccessDate(std::string_view text);

/// The rule for identifiers joined into a path or sent as a query value: trimmed, 1 to 128
/// UTF-8 bytes of letters, marks, numbers and "-", ".", "_", ":"; "." and ".." are refused.
/// Returns the trimmed value; throws `EnterpriseAPIError::invalidResponse`.
std::string enterpriseEvidenceResourceSegment(std::string_view value);

/// No white space at either end, `minimum` to `maximum` characters, no control or format
/// character anywhere.
bool enterpriseIsSafeDLPText(std::string_view text, std::size_t minimum, std::size_t maximum);

} // namespace brannoway
