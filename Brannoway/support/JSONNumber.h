#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace brannoway {

// The one writer of a double into JSON, for every body and value the client writes: the
// record codec's number rows, JSONValue, and any body built by hand. A whole number goes out
// as an integer literal (51, never 51.0) while a double holds it exactly, that is within ±2^53;
// any other keeps the shortest text that reads back (51.5, 1e+300). Reading is not affected.

/// 2^53: every whole number up to it, and none much beyond, is exact in a double.
inline constexpr double kLargestExactInteger = 9007199254740992.0;

/// The integer `number` is written as: a finite double with no fractional part whose magnitude
/// is at most 2^53 (-0.0 gives 0); nothing for any other.
std::optional<std::int64_t> jsonWholeNumber(double number);

/// `number` as a JSON number by that rule. JSON has no NaN or infinity (nlohmann would write
/// null): a non-finite number throws std::domain_error, so no body ever carries one.
nlohmann::json jsonNumber(double number);

} // namespace brannoway
