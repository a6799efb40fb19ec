#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway::testing {

/// How a record reads one key, as a record's documentation states it.
enum class KeyRule
{
    /// Missing is keyNotFound, null valueNotFound.
    Required,
    /// Missing and null read alike, as absent: neither as a present value nor as "".
    Optional,
    /// Missing and null read as [].
    ListOrEmpty,
    /// A required Boolean that claims an act when true.
    Flag,
    /// A required key that must hold one fixed value: missing is keyNotFound; what its other
    /// values give is the record's own test.
    Fixed,
};

struct KeyExpectation
{
    std::string key;
    KeyRule rule;
};

/// Decodes `json` as `T` at the top of a document.
template <typename T> T decodeTop(const nlohmann::json &json)
{
    return T::decode(json, CodingPath{});
}

/// Expects decoding `json` as `T` to fail with `kind` at `path`.
template <typename T>
void expectDecodingFailure(const nlohmann::json &json, DecodingError::Kind kind, const std::string &path)
{
    try {
        (void)decodeTop<T>(json);
        ADD_FAILURE() << "decoded, expected " << toString(kind) << " at '" << path << "'";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), kind) << error.what();
        EXPECT_EQ(error.codingPath().str(), path) << error.what();
    }
}

/// A value of another JSON type than `value`.
inline nlohmann::json mistyped(const nlohmann::json &value)
{
    if (value.is_string())
        return 7;
    if (value.is_number())
        return "7";
    if (value.is_boolean())
        return "false";
    if (value.is_array())
        return nlohmann::json::object();
    return nlohmann::json::array();
}

/// A value of the same JSON type that no reader may take for `value`.
inline nlohmann::json changed(const nlohmann::json &value)
{
    if (value.is_string())
        return value.get<std::string>() + "-changed";
    if (value.is_number_integer())
        return value.get<std::int64_t>() + 1;
    if (value.is_number())
        return value.get<double>() * 2 + 1;
    if (value.is_boolean())
        return !value.get<bool>();
    if (value.is_array() && !value.empty()) {
        nlohmann::json shorter = value;
        shorter.erase(shorter.size() - 1);
        return shorter;
    }
    nlohmann::json other = value;
    if (value.is_object() && !value.empty()) {
        // A nested record ignores a key it does not know: change a member it reads.
        const auto first = value.begin();
        other[first.key()] = changed(first.value());
    } else {
        other["changed"] = "changed";
    }
    return other;
}

inline nlohmann::json withKey(nlohmann::json json, const std::string &key, nlohmann::json value)
{
    json[key] = std::move(value);
    return json;
}

inline nlohmann::json withoutKey(nlohmann::json json, const std::string &key)
{
    json.erase(key);
    return json;
}

/// Drives a record's expectation table over `fixture`, an answer that sets every key of the
/// table and no other (flags false, lists not empty). For each key: removing, nulling and
/// mistyping it gives the table's outcome at the key's path; changing its value makes the
/// record unequal to the fixture's. An unknown key is ignored. With `claims` (a record's
/// boundary rule): the fixture claims nothing, a flag set to true claims, another Boolean
/// does not.
template <typename T>
void checkKeyRules(const nlohmann::json &fixture, const std::vector<KeyExpectation> &table,
                   const std::function<bool(const T &)> &claims = {})
{
    using Kind = DecodingError::Kind;
    std::set<std::string> tableKeys;
    for (const KeyExpectation &row : table)
        tableKeys.insert(row.key);
    std::set<std::string> fixtureKeys;
    for (const auto &item : fixture.items())
        fixtureKeys.insert(item.key());
    ASSERT_EQ(fixtureKeys, tableKeys) << "the fixture sets exactly the table's keys";

    const T full = decodeTop<T>(fixture);
    EXPECT_TRUE(decodeTop<T>(withKey(fixture, "unknown_key", {{"any", 1}})) == full);
    if (claims) {
        EXPECT_FALSE(claims(full));
    }
    for (const KeyExpectation &row : table) {
        SCOPED_TRACE("key " + row.key);
        const nlohmann::json &value = fixture.at(row.key);
        const nlohmann::json removed = withoutKey(fixture, row.key);
        const nlohmann::json nulled = withKey(fixture, row.key, nullptr);
        if (row.rule == KeyRule::Fixed) {
            expectDecodingFailure<T>(removed, Kind::KeyNotFound, row.key);
            continue;
        }
        switch (row.rule) {
        case KeyRule::Required:
        case KeyRule::Flag:
            expectDecodingFailure<T>(removed, Kind::KeyNotFound, row.key);
            expectDecodingFailure<T>(nulled, Kind::ValueNotFound, row.key);
            break;
        case KeyRule::Optional: {
            const T absent = decodeTop<T>(removed);
            EXPECT_TRUE(absent == decodeTop<T>(nulled));
            EXPECT_FALSE(absent == full);
            if (value.is_string()) {
                EXPECT_FALSE(absent == decodeTop<T>(withKey(fixture, row.key, "")));
            }
            break;
        }
        case KeyRule::ListOrEmpty: {
            const T empty = decodeTop<T>(withKey(fixture, row.key, nlohmann::json::array()));
            EXPECT_TRUE(decodeTop<T>(removed) == empty);
            EXPECT_TRUE(decodeTop<T>(nulled) == empty);
            EXPECT_FALSE(empty == full);
            break;
        }
        case KeyRule::Fixed:
            break;
        }
        expectDecodingFailure<T>(withKey(fixture, row.key, mistyped(value)), Kind::TypeMismatch, row.key);
        EXPECT_FALSE(decodeTop<T>(withKey(fixture, row.key, changed(value))) == full);
        if (claims && value.is_boolean()) {
            EXPECT_EQ(claims(decodeTop<T>(withKey(fixture, row.key, true))), row.rule == KeyRule::Flag);
        }
    }
}

/// How `fixture`'s keys differ from `tableKeys`: "missing <key>" for a table key the fixture
/// does not set (a misspelt key in the table shows here, where a decode would only read it as
/// absent), "unread <key>" for a fixture key no row reads.
inline std::vector<std::string> fixtureKeyMismatches(const nlohmann::json &fixture,
                                                     const std::vector<std::string_view> &tableKeys)
{
    std::set<std::string> table(tableKeys.begin(), tableKeys.end());
    std::vector<std::string> mismatches;
    for (const std::string &key : table) {
        if (!fixture.contains(key))
            mismatches.push_back("missing " + key);
    }
    for (const auto &item : fixture.items()) {
        if (table.count(item.key()) == 0)
            mismatches.push_back("unread " + item.key());
    }
    return mismatches;
}

/// A record's two golden answers or bodies: one that sets every key of its table, one that
/// sets only what a decode requires (a record under the exact-key rule names its optional keys
/// there with null); with the encodings expected of the records they decode to, where the
/// record is sent.
struct GoldenFixtures
{
    nlohmann::json full;
    nlohmann::json minimal;
    std::optional<nlohmann::json> fullEncoding{};
    std::optional<nlohmann::json> minimalEncoding{};
};

/// The full fixture sets exactly the table's keys, none of them null, and the minimal one
/// every required key; both decode, and encode to the expected encodings.
template <typename T> void checkGoldenFixtures(const GoldenFixtures &fixtures)
{
    const auto &schema = T::schema();
    EXPECT_EQ(fixtureKeyMismatches(fixtures.full, schema.keys()), std::vector<std::string>{})
        << "the full fixture";
    for (const auto &item : fixtures.full.items()) {
        EXPECT_FALSE(item.value().is_null()) << "the full fixture sets " << item.key();
    }
    for (std::string_view key : schema.requiredKeys()) {
        EXPECT_TRUE(fixtures.minimal.contains(key)) << "the minimal fixture lacks " << key;
    }
    const T full = decodeTop<T>(fixtures.full);
    const T minimal = decodeTop<T>(fixtures.minimal);
    if constexpr (requires { full.encode(); }) {
        if (fixtures.fullEncoding) {
            // An encoding in fixed key order compares as plain JSON (clang finds `==` between
            // the two JSON types ambiguous).
            EXPECT_EQ(nlohmann::json(full.encode()), *fixtures.fullEncoding);
        }
        if (fixtures.minimalEncoding) {
            EXPECT_EQ(nlohmann::json(minimal.encode()), *fixtures.minimalEncoding);
        }
    } else {
        EXPECT_FALSE(fixtures.fullEncoding || fixtures.minimalEncoding) << "the record is never encoded";
    }
}

/// A body that is only sent: `full` sets every field and encodes to `fullEncoding`, which
/// holds exactly the table's keys; `minimal` sets only what a body always carries and encodes
/// to `minimalEncoding`, which holds exactly the table's required keys.
template <typename T>
void checkGoldenBody(const T &full, const nlohmann::json &fullEncoding, const T &minimal,
                     const nlohmann::json &minimalEncoding)
{
    const auto &schema = T::schema();
    EXPECT_EQ(fixtureKeyMismatches(fullEncoding, schema.keys()), std::vector<std::string>{});
    EXPECT_EQ(fixtureKeyMismatches(minimalEncoding, schema.requiredKeys()), std::vector<std::string>{});
    EXPECT_EQ(full.encode(), fullEncoding);
    EXPECT_EQ(minimal.encode(), minimalEncoding);
}

} // namespace brannoway::testing
