#pragma once

#include "DecodingError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The strict reading rules shared by every record:
// - a required key must be present, non-null and of the right JSON type;
// - an optional key may be missing or null, both give an absent value;
// - values are never converted between JSON types (true is not 1, "1" is not 1);
// - an integer is a JSON number without a fractional part that fits the type
//   (3, 3.0 and 3e2 read as integers, 3.5 and 2^63 do not).

/// How deeply arrays and objects may nest in any JSON text the client reads.
inline constexpr std::size_t kMaximumJSONDepth = 512;

/// Parses JSON text. Malformed text, and text that nests arrays and objects more than
/// `kMaximumJSONDepth` levels deep, is a data-corrupted decoding error. The depth is counted
/// while the text is read, so a deeper text is refused before its tree is built and costs no
/// more than a shallow one of the same size.
nlohmann::json parseJson(std::string_view text);
/// `parseJson`, also telling whether a key repeats (byte for byte) within one object; the
/// tree keeps the last value of such a key.
nlohmann::json parseJson(std::string_view text, bool &repeatedKey);

std::string readString(const nlohmann::json &value, const CodingPath &path);
std::int64_t readInteger(const nlohmann::json &value, const CodingPath &path);
double readNumber(const nlohmann::json &value, const CodingPath &path);
bool readBool(const nlohmann::json &value, const CodingPath &path);
const nlohmann::json &readObject(const nlohmann::json &value, const CodingPath &path);
const nlohmann::json &readArray(const nlohmann::json &value, const CodingPath &path);
std::vector<std::string> readStrings(const nlohmann::json &value, const CodingPath &path);

/// Reads each element of a JSON array with `decodeElement(element, elementPath)`.
template <typename F> auto readList(const nlohmann::json &value, const CodingPath &path, F decodeElement)
{
    const nlohmann::json &array = readArray(value, path);
    std::vector<decltype(decodeElement(array.front(), path))> items;
    items.reserve(array.size());
    std::size_t index = 0;
    for (const nlohmann::json &element : array) {
        items.push_back(decodeElement(element, path.index(index)));
        ++index;
    }
    return items;
}

/// Reads a record type that has `static T decode(const nlohmann::json&, const CodingPath&)`.
template <typename T> T decodeRecord(const nlohmann::json &value, const CodingPath &path = {})
{
    return T::decode(value, path);
}

/// Applies the exact-key rule: every key of `required` present (a null value counts as
/// present) and no key outside `allowed`. Returns the keys present. A value that is not an
/// object is a type mismatch; any other breach is a data-corrupted error described by
/// `failureDescription`.
std::set<std::string> requireExactKeys(const nlohmann::json &value, const CodingPath &path,
                                       const std::set<std::string> &required,
                                       const std::set<std::string> &allowed,
                                       std::string_view failureDescription);
/// The exact-key rule with one set as both the required and the allowed keys. Its name differs
/// from the two-set form's on purpose: a braced list of two texts in the description's place
/// would otherwise become a `std::string_view` built from two pointers.
std::set<std::string> requireExactKeySet(const nlohmann::json &value, const CodingPath &path,
                                         const std::set<std::string> &keys,
                                         std::string_view failureDescription);

/// Reads the members of one JSON object under the strict rules, keeping coding paths.
class ObjectReader
{
public:
    /// Throws a type mismatch when `value` is not an object.
    ObjectReader(const nlohmann::json &value, CodingPath path = {});
    /// The reader keeps a reference: it must not outlive the JSON it reads.
    ObjectReader(nlohmann::json &&value, CodingPath path = {}) = delete;

    [[nodiscard]] const nlohmann::json &json() const { return *m_object; }
    [[nodiscard]] const CodingPath &path() const { return m_path; }
    [[nodiscard]] CodingPath at(std::string_view key) const { return m_path.key(key); }

    /// True when the key is present, whatever its value (null included).
    [[nodiscard]] bool contains(std::string_view key) const;
    /// The value of a required key: missing is keyNotFound, null is valueNotFound.
    [[nodiscard]] const nlohmann::json &required(std::string_view key,
                                                 std::string_view expected = "value") const;
    /// The value of an optional key, or nullptr when missing or null.
    [[nodiscard]] const nlohmann::json *optional(std::string_view key) const;

    [[nodiscard]] std::string string(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> optionalString(std::string_view key) const;
    [[nodiscard]] std::int64_t integer(std::string_view key) const;
    [[nodiscard]] std::optional<std::int64_t> optionalInteger(std::string_view key) const;
    [[nodiscard]] double number(std::string_view key) const;
    [[nodiscard]] std::optional<double> optionalNumber(std::string_view key) const;
    [[nodiscard]] bool boolean(std::string_view key) const;
    [[nodiscard]] std::optional<bool> optionalBoolean(std::string_view key) const;
    [[nodiscard]] std::vector<std::string> strings(std::string_view key) const;
    [[nodiscard]] std::optional<std::vector<std::string>> optionalStrings(std::string_view key) const;
    [[nodiscard]] ObjectReader object(std::string_view key) const;

    template <typename T> [[nodiscard]] T decode(std::string_view key) const
    {
        return T::decode(required(key, "object"), at(key));
    }

    template <typename T> [[nodiscard]] std::optional<T> optionalDecode(std::string_view key) const
    {
        if (const nlohmann::json *value = optional(key))
            return T::decode(*value, at(key));
        return std::nullopt;
    }

    template <typename T> [[nodiscard]] std::vector<T> list(std::string_view key) const
    {
        return readList(
            required(key, "array"), at(key),
            [](const nlohmann::json &element, const CodingPath &p) { return T::decode(element, p); });
    }

    template <typename T> [[nodiscard]] std::optional<std::vector<T>> optionalList(std::string_view key) const
    {
        if (const nlohmann::json *value = optional(key))
            return readList(*value, at(key), [](const nlohmann::json &element, const CodingPath &p) {
                return T::decode(element, p);
            });
        return std::nullopt;
    }

private:
    const nlohmann::json *m_object;
    CodingPath m_path;
};

/// A closed set of texts coded as its raw value. `Table` is a sequence of {value, "raw"} pairs.
template <typename E, typename Table>
E decodeRawEnum(const nlohmann::json &value, const CodingPath &path, const Table &table)
{
    const std::string raw = readString(value, path);
    for (const auto &[item, text] : table) {
        if (raw == text)
            return item;
    }
    throw DecodingError::dataCorrupted(path, "Cannot initialize value from invalid raw value " + raw);
}

template <typename E, typename Table> std::optional<E> enumFromRaw(std::string_view raw, const Table &table)
{
    for (const auto &[item, text] : table) {
        if (raw == text)
            return item;
    }
    return std::nullopt;
}

template <typename E, typename Table> std::string_view enumRaw(E value, const Table &table)
{
    for (const auto &[item, text] : table) {
        if (item == value)
            return text;
    }
    return {};
}

} // namespace brannoway
