#pragma once

// Small JSON and table helpers for the tests of the register records: fixtures are written by
// hand as parts (a create body's facts, a record's envelope) and put together here.

#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace brannoway::testing::registers {

inline std::set<std::string> keysOf(const nlohmann::json &object)
{
    std::set<std::string> keys;
    for (const auto &item : object.items())
        keys.insert(item.key());
    return keys;
}

/// The member names of `object`, in its order.
inline std::vector<std::string> keyList(const nlohmann::json &object)
{
    std::vector<std::string> keys;
    for (const auto &item : object.items())
        keys.push_back(item.key());
    return keys;
}

/// `base` with every member of `extra` set.
inline nlohmann::json merged(nlohmann::json base, const nlohmann::json &extra)
{
    for (const auto &item : extra.items())
        base[item.key()] = item.value();
    return base;
}

/// `base` without the members named.
inline nlohmann::json without(nlohmann::json base, const std::vector<std::string> &keys)
{
    for (const std::string &key : keys)
        base.erase(key);
    return base;
}

/// The tables one after the other.
inline std::vector<KeyExpectation> concat(std::initializer_list<std::vector<KeyExpectation>> parts)
{
    std::vector<KeyExpectation> table;
    for (const auto &part : parts)
        table.insert(table.end(), part.begin(), part.end());
    return table;
}

/// Decoding `fixture` and encoding the result gives `fixture` back.
template <typename T> void expectRoundTrip(const nlohmann::json &fixture)
{
    EXPECT_EQ(T::decode(fixture).encode(), fixture);
}

} // namespace brannoway::testing::registers
