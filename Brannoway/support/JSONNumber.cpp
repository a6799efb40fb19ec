/*
 * Turns a double into a JSON number, with exactly held whole values written as integers.
 */
#include "JSONNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace brannoway {

std::optional<std::int64_t> jsonWholeNumber(double number)
{
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > kLargestExactInteger)
        return std::nullopt;
    return static_cast<std::int64_t>(number); // -0.0 becomes 0
}

nlohmann::json jsonNumber(double number)
{
    // Checked here because jsonWholeNumber alone would let NaN fall through to the float branch,
    // which nlohmann writes as null.
    if (!std::isfinite(number))
        throw std::domain_error("a non-finite number cannot be written as JSON");
    if (const std::optional<std::int64_t> whole = jsonWholeNumber(number))
        return *whole;
    return number;
}

} // namespace brannoway
