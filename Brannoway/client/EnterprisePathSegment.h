#pragma once

#include <string>
#include <string_view>

namespace brannoway {

/// Encodes an identifier as exactly one path segment: every byte outside A-Z a-z 0-9
/// "-._~" is percent-encoded ("/" included). Refused with `EnterpriseAPIError::invalidResponse`,
/// before anything is sent: an empty identifier, "." and "..", one holding a control character
/// (C0, DEL, C1) or invalid UTF-8, and one longer than 1,024 bytes. Every identifier placed in a
/// path goes through here; a call whose contract has a stricter rule (or another error) checks
/// that first.
std::string enterpriseEncodedPathSegment(std::string_view identifier);

/// Whether `enterpriseEncodedPathSegment` takes the identifier: the same rule, as a test, for a
/// call whose contract reports a refused segment with an error of its own.
bool enterpriseIsSendablePathSegment(std::string_view identifier);

/// An identifier joined into a path or sent as a query value, after the identifier rule of
/// `identifierSegment`: the trimmed value, or `EnterpriseAPIError::invalidResponse`.
std::string enterpriseIdentifierSegment(std::string_view value);

} // namespace brannoway
