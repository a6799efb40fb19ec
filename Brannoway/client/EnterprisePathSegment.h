#pragma once

#include <string>
#include <string_view>

namespace brannoway {

/// Encodes an identifier as exactly one path segment: every byte outside A-Z a-z 0-9
/// "-._~" is percent-encoded ("/" included). An empty identifier, "." and ".." are refused
/// with `EnterpriseAPIError::invalidResponse`. There is no length rule here; callers that
/// need one apply their own.
std::string enterpriseEncodedPathSegment(std::string_view identifier);

/// An identifier joined into a path or sent as a query value, after the identifier rule of
/// `identifierSegment`: the trimmed value, or `EnterpriseAPIError::invalidResponse`.
std::string enterpriseIdentifierSegment(std::string_view value);

} // namespace brannoway
