#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brannoway {

/// A signed 64-bit decimal integer written strictly: an optional single "+" or "-", then one
/// or more ASCII digits and nothing else (no white space, separator or decimal point). Empty
/// text and values out of range give nothing.
std::optional<std::int64_t> parseStrictInt64(std::string_view text);

} // namespace brannoway
