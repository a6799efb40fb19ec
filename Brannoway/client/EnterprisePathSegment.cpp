/*
 * Checks identifiers for use as exactly one URL path segment and percent-encodes them. Any refusal
 * becomes `EnterpriseAPIError::invalidResponse` before a request is built, and
 * `enterpriseEncodedPathSegment` runs the same test that `enterpriseIsSendablePathSegment`
 * exposes.
 */
#include "EnterprisePathSegment.h"

#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <algorithm>

namespace brannoway {

namespace {

constexpr std::size_t kMaximumSegmentBytes = 1024;

/// C0, DEL and C1: the scalars a terminal, a log or a proxy may act on.
bool isControlScalar(char32_t scalar)
{
    // 0x00-0x1F is C0, and 0x7F-0x9F covers DEL and C1; a scalar from U+00A0 upward passes.
    return scalar < 0x20 || (scalar >= 0x7F && scalar <= 0x9F);
}

} // namespace

bool enterpriseIsSendablePathSegment(std::string_view identifier)
{
    // These checks run on the raw bytes before any decoding, so a 2,000-byte identifier is refused
    // without being converted.
    if (identifier.empty() || identifier == "." || identifier == ".." ||
        identifier.size() > kMaximumSegmentBytes)
        return false;
    if (!text::isValidUtf8(identifier))
        return false;
    // The test runs on decoded scalars, not bytes: the byte 0x85 inside "ą" (C4 85) is a
    // continuation byte and passes, while the scalar U+0085 is refused.
    const std::u32string scalars = text::toScalars(identifier);
    return std::none_of(scalars.begin(), scalars.end(), isControlScalar);
}

std::string enterpriseEncodedPathSegment(std::string_view identifier)
{
    if (!enterpriseIsSendablePathSegment(identifier))
        throw EnterpriseAPIError::invalidResponse();
    return enterpriseQueryEscaped(identifier);
}

std::string enterpriseIdentifierSegment(std::string_view value)
{
    // An identifier that `identifierSegment` refuses comes back as no value and is reported like
    // an unsendable segment.
    std::optional<std::string> segment = identifierSegment(value);
    if (!segment)
        throw EnterpriseAPIError::invalidResponse();
    return std::move(*segment);
}

} // namespace brannoway
