#pragma once

namespace brannoway::testing {

/// A double and how it is written into JSON: a whole number within ±2^53 as an integer, any
/// other number as the shortest text that reads back as it.
struct WrittenNumber
{
    double number;
    const char *written;
};

inline constexpr WrittenNumber kWrittenNumbers[] = {
    {51, "51"},
    {-51, "-51"},
    {-3, "-3"},
    {0, "0"},
    {-0.0, "0"},
    {9007199254740992.0, "9007199254740992"},      // 2^53
    {-9007199254740992.0, "-9007199254740992"},    // -2^53
    {9007199254740994.0, "9.007199254740994e+15"}, // 2^53 + 2: past the exact integers
    {1e300, "1e+300"},
    {51.5, "51.5"},
    {5.5, "5.5"},
    {-0.25, "-0.25"},
    {-2.25, "-2.25"},
    {0.1, "0.1"},
};

} // namespace brannoway::testing
