/*
 * Parses signed 64-bit decimal integers strictly. The sign and digits are checked by hand first,
 * so std::from_chars only converts and catches overflow.
 */
#include "StrictIntegers.h"

#include <charconv>

namespace brannoway {

std::optional<std::int64_t> parseStrictInt64(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // from_chars reads a "-" but no "+".
    const char *first = text.front() == '+' ? text.data() + 1 : text.data();
    const char *last = text.data() + text.size();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // An out-of-range value such as 9223372036854775808 gives result_out_of_range, and so nothing.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

} // namespace brannoway
