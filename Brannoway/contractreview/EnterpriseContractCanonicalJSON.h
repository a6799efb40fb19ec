#pragma once

#include "Brannoway/client/JSONValue.h"

#include <cstddef>
#include <string>

namespace brannoway {

/// The one canonical byte form of a JSON value that contract review digests are computed
/// over, so the client and the service agree on every digest byte for byte: no white
/// space, object members ordered by the code points of their keys, texts in UTF-8 with
/// only the quotation mark, the reverse solidus and the C0 controls escaped, numbers as
/// whole decimals within +-(2^53 - 1).
namespace EnterpriseContractCanonicalJSON {

/// The byte limit of a canonical form, and of any contract review answer.
inline constexpr std::size_t kMaximumBytes = 262'144;

/// The canonical UTF-8 bytes. Throws `EnterpriseAPIError::invalidResponse` for a number
/// that is not finite, not whole or beyond 2^53 - 1 in magnitude, for text that is not
/// UTF-8, and for a form longer than `kMaximumBytes`.
std::string bytes(const JSONValue &value);

/// SHA-256 of `bytes(value)` in lower-case hexadecimal.
std::string hash(const JSONValue &value);

} // namespace EnterpriseContractCanonicalJSON

} // namespace brannoway
