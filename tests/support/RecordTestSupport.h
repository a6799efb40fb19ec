#pragma once

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/DecodingError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace brannoway::testing {

/// How a decode is expected to end.
struct DecodeOutcome
{
    enum class Kind
    {
        Decodes,
        KeyNotFound,
        ValueNotFound,
        TypeMismatch,
        DataCorrupted,
        InvalidResponse
    };
    Kind kind = Kind::Decodes;
    std::string path{};
    /// Checked for `DataCorrupted` when not empty.
    std::string description{};
};

/// Runs `decode` on `json` and checks how it ends: success, a decoding error of the given
/// kind at the given coding path (and description), or `EnterpriseAPIError::invalidResponse`.
inline void expectDecodeOutcome(const std::function<void(const nlohmann::json &)> &decode,
                                const nlohmann::json &json, const DecodeOutcome &expected)
{
    using Kind = DecodeOutcome::Kind;
    try {
        decode(json);
        EXPECT_EQ(expected.kind, Kind::Decodes) << "decoded, but a failure was expected";
    } catch (const DecodingError &error) {
        const Kind kinds[] = {Kind::KeyNotFound, Kind::ValueNotFound, Kind::TypeMismatch,
                              Kind::DataCorrupted};
        EXPECT_EQ(kinds[static_cast<int>(error.kind())], expected.kind) << error.what();
        EXPECT_EQ(error.codingPath().str(), expected.path);
        if (!expected.description.empty()) {
            EXPECT_EQ(error.debugDescription(), expected.description);
        }
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
        EXPECT_EQ(expected.kind, Kind::InvalidResponse) << "refused with invalidResponse";
    }
}

/// The top-level keys of an encoded body.
inline std::set<std::string> keysOf(const nlohmann::json &json)
{
    std::set<std::string> keys;
    for (const auto &item : json.items())
        keys.insert(item.key());
    return keys;
}

/// `base` with `key` set to `value`, or removed when `value` is discarded.
inline nlohmann::json with(nlohmann::json base, const std::string &key, nlohmann::json value)
{
    if (value.is_discarded())
        base.erase(key);
    else
        base[key] = std::move(value);
    return base;
}

/// `count` copies of `unit`.
inline std::string repeated(std::string_view unit, std::size_t count)
{
    std::string text;
    text.reserve(unit.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

/// Runs `body` and checks that it is refused with `EnterpriseAPIError::invalidResponse`.
inline void expectRefused(const std::function<void()> &body)
{
    try {
        body();
        ADD_FAILURE() << "accepted";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
    }
}

/// A marker for `with` that removes the key.
inline nlohmann::json removed()
{
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

} // namespace brannoway::testing
