#pragma once

// What the fuzz targets share: which failures are the tree refusing an input (expected) and
// which are defects (libFuzzer keeps the input and reports it).

#include "Brannoway/support/EnterpriseError.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace brannoway::fuzz {

inline std::string_view bytes(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

/// Runs `body`; the errors the tree throws to refuse an input (every one derives from
/// `EnterpriseError`) end it quietly. Any other exception escapes, and libFuzzer reports it as
/// a crash.
template <typename Body> void allowingRefusals(Body &&body)
{
    try {
        body();
    } catch (const EnterpriseError &) {
    }
}

/// A rule the code promises broke: stop here so that the input is kept.
inline void require(bool holds, const char *rule)
{
    if (!holds) {
        std::fprintf(stderr, "broken rule: %s\n", rule);
        std::abort();
    }
}

} // namespace brannoway::fuzz
