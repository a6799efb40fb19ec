#pragma once

#include "Brannoway/support/Timestamps.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brannoway {

// Small rules the records of every area apply to values read from or sent to the service.

/// The text trimmed of white space and line breaks, or nothing when nothing is left.
std::optional<std::string> nonBlank(std::string_view text);

/// An internet date-time, with or without fractional seconds, read exactly as given.
bool isInternetDateTime(std::string_view text);

/// The strict reader of a service timestamp: no surrounding white space, at most 40
/// characters, the internet date-time form (with or without fraction), or a zoneless
/// "yyyy-MM-ddTHH:mm:ss" with 6, 3 or no fraction digits read as UTC.
std::optional<EnterpriseDate> parseInternetOrZonelessDateTime(std::string_view text);

/// The identifier rule for a path segment or a query value: trimmed, 1 to 128 UTF-8 bytes of
/// letters, marks, numbers and "-", ".", "_", ":"; "." and ".." are refused. Returns the
/// trimmed value, or nothing when it is refused.
std::optional<std::string> identifierSegment(std::string_view value);

/// `minimum` to `maximum` characters (grapheme clusters).
bool hasCharacterCount(std::string_view text, std::size_t minimum, std::size_t maximum);

/// No white space at either end, `minimum` to `maximum` characters, no control or format
/// character anywhere.
bool isTrimmedPlainText(std::string_view text, std::size_t minimum, std::size_t maximum);

} // namespace brannoway
