#pragma once

#include "Brannoway/support/RecordCodecFwd.h"
#include "Brannoway/support/StrictJson.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace brannoway::codec {

// The record codec. A record is a plain struct and one ordered table of its fields; each row
// is a JSON key, a member and a policy. From that table generic code decodes (on the strict
// reader, failing with the tree's DecodingError kinds and coding paths), encodes, compares
// and tells whether any flag claims an act, so each key of a record is written once.
//
// Policies, by the builder that makes the row:
// - required: missing is keyNotFound, null valueNotFound, another JSON type typeMismatch;
//   always written. A list (of texts or of records, each record by its own decoder and
//   failing at its index) is always written, empty as [].
// - optional: missing or null is absent; a present value of the wrong type fails; written
//   only when it holds a value ("" is a value).
// - optionalWithFallback: the second key is read only when the first gives nothing.
// - listOrEmpty: a list that reads as [] when missing or null; always written.
// - constant: a key every encoding writes with a fixed value; never read.
// - checkedOnly / optionalCheckedOnly: a key read for its type and not kept.
// - presentKeys: keeps the set of keys the object holds.
// - flag: a required Boolean that `anyFlag` counts. optionalFlag: missing or null decodes
//   as absent and counts as a claim, never as false.
// - embedded: another record's table read from the same flat object at its place in this
//   table; its flags count for this record. inherited: the same for the table of a base class.
// - fixed: a required key that must hold one JSON value (compared as JSON); always written.
// - boundedText / boundedInteger: a required text of so many Unicode scalars, a required whole
//   number within bounds (the contract wire's members); outside them is data corrupted.
// - nested: the object under a key, read by another table of the same record into its own
//   members. wholeObject: keeps the object as received (for a digest over it).
// Leaves: texts (compared by canonical equivalence), 64-bit integers (the reader's integer
// rule), Booleans, doubles, maps of text keys, enumerations coded as their raw text
// (RawValues; an unknown text is data corrupted), and types that decode and encode
// themselves (nested records, JSONValue). Keys a table does not list are ignored, unless the
// table's rules (RecordRules) ask for the exact-key rule; those rules also name a check of
// the decoded record's content, run after every key was read, and may name the one failure
// its answers report in place of every DecodingError.
//
// Coding paths are built only when a failure is reported: values are read at the empty path
// and a failure is moved to where the value stands.

/// The default for self-coded values: null is not a value, equality is `operator==` (which a
/// record on this codec already makes canonical).
template <typename V> struct ValueTraits
{
    static constexpr bool kNullIsValue = false;
    static bool equal(const V &a, const V &b) { return a == b; }
};

/// `error`, raised by a reader standing at the empty path, as raised at `base` (its relative
/// path appended to `base`).
DecodingError relocated(const DecodingError &error, const CodingPath &base);

namespace detail {

template <typename V>
concept SelfDecoded = std::same_as<
    decltype(V::decode(std::declval<const nlohmann::json &>(), std::declval<const CodingPath &>())), V>;

/// Encodes itself as JSON (or as ordered JSON, for a record whose encoding fixes its order).
template <typename V>
concept SelfEncoded = std::same_as<decltype(std::declval<const V &>().encode()), nlohmann::json> ||
    std::same_as<decltype(std::declval<const V &>().encode()), nlohmann::ordered_json>;

/// What the codec knows of a member type: its name in a null failure and whether it encodes.
template <typename V> struct Leaf
{
    static constexpr std::string_view kExpected = "object";
    static constexpr bool kEncodable = SelfEncoded<V>;
};
template <> struct Leaf<std::string>
{
    static constexpr std::string_view kExpected = "String";
    static constexpr bool kEncodable = true;
};
template <> struct Leaf<std::int64_t>
{
    static constexpr std::string_view kExpected = "Int";
    static constexpr bool kEncodable = true;
};
template <> struct Leaf<bool>
{
    static constexpr std::string_view kExpected = "Bool";
    static constexpr bool kEncodable = true;
};
template <> struct Leaf<double>
{
    static constexpr std::string_view kExpected = "Double";
    static constexpr bool kEncodable = true;
};
template <typename E> struct Leaf<std::vector<E>>
{
    static constexpr std::string_view kExpected = "Array";
    static constexpr bool kEncodable = Leaf<E>::kEncodable;
};
template <typename E> struct Leaf<std::map<std::string, E>>
{
    static constexpr std::string_view kExpected = "Dictionary";
    static constexpr bool kEncodable = Leaf<E>::kEncodable;
};

template <typename E>
concept RawEnum = std::is_enum_v<E> && requires
{
    RawValues<E>::kTable;
};

template <RawEnum E> struct Leaf<E>
{
    static constexpr std::string_view kExpected = "String";
    static constexpr bool kEncodable = true;
};

template <typename V> inline constexpr bool kIsOptional = false;
template <typename V> inline constexpr bool kIsOptional<std::optional<V>> = true;

template <typename V> constexpr bool nullIsValue()
{
    if constexpr (SelfDecoded<V>)
        return ValueTraits<V>::kNullIsValue;
    else
        return false;
}

/// The value under a key that must be present; null passes only where it is a value.
const nlohmann::json &presentValue(const ObjectReader &in, std::string_view key);

/// True when `object` holds every key of `mandatory` and no key outside `allowed`.
bool hasExactKeys(const nlohmann::json &object, const std::vector<std::string_view> &mandatory,
                  const std::vector<std::string_view> &allowed);

// Leaf reads at the empty path (the caller moves a failure to its place).
void read(const nlohmann::json &value, std::string &out);
void read(const nlohmann::json &value, std::int64_t &out);
void read(const nlohmann::json &value, bool &out);
void read(const nlohmann::json &value, double &out);
template <SelfDecoded V> void read(const nlohmann::json &value, V &out)
{
    out = V::decode(value, CodingPath{});
}
template <RawEnum E> void read(const nlohmann::json &value, E &out)
{
    out = decodeRawEnum<E>(value, CodingPath{}, RawValues<E>::kTable);
}

template <typename V, typename Where> void readAt(const nlohmann::json &value, V &out, const Where &where);
template <typename E, typename Where>
void readAt(const nlohmann::json &value, std::vector<E> &out, const Where &where);
template <typename E, typename Where>
void readAt(const nlohmann::json &value, std::map<std::string, E> &out, const Where &where);

/// Reads `value` into `out`; a failure is reported at `where()`.
template <typename V, typename Where> void readAt(const nlohmann::json &value, V &out, const Where &where)
{
    try {
        read(value, out);
    } catch (const DecodingError &error) {
        throw relocated(error, where());
    }
}

template <typename Read, typename Where>
const nlohmann::json &containerAt(const nlohmann::json &value, Read readContainer, const Where &where)
{
    try {
        return readContainer(value, CodingPath{});
    } catch (const DecodingError &error) {
        throw relocated(error, where());
    }
}

/// The value read from `value`, a failure reported at `where()`. A self-decoded value is made by
/// its decoder, never default-constructed first (a recursive type such as JSONValue is not
/// default-constructible inside std::optional for every compiler).
template <typename V, typename Where> V readValueAt(const nlohmann::json &value, const Where &where)
{
    if constexpr (SelfDecoded<V>) {
        try {
            return V::decode(value, CodingPath{});
        } catch (const DecodingError &error) {
            throw relocated(error, where());
        }
    } else {
        V out{};
        readAt(value, out, where);
        return out;
    }
}

template <typename E, typename Where>
void readAt(const nlohmann::json &value, std::vector<E> &out, const Where &where)
{
    const nlohmann::json &array = containerAt(value, readArray, where);
    out.clear();
    out.reserve(array.size());
    std::size_t index = 0;
    for (const nlohmann::json &element : array) {
        readAt(element, out.emplace_back(), [&where, index] { return where().index(index); });
        ++index;
    }
}

template <typename E, typename Where>
void readAt(const nlohmann::json &value, std::map<std::string, E> &out, const Where &where)
{
    const nlohmann::json &object = containerAt(value, readObject, where);
    out.clear();
    for (auto member = object.begin(); member != object.end(); ++member) {
        const std::string &key = member.key();
        out.insert_or_assign(key,
                             readValueAt<E>(member.value(), [&where, &key] { return where().key(key); }));
    }
}

nlohmann::json write(const std::string &value);
nlohmann::json write(std::int64_t value);
nlohmann::json write(bool value);
/// JSON has no NaN or infinity (they would be written as null): a non-finite number throws
/// std::domain_error, so no body ever carries one.
nlohmann::json write(double value);
template <SelfEncoded V> nlohmann::json write(const V &value)
{
    return nlohmann::json(value.encode());
}
template <RawEnum E> nlohmann::json write(E value)
{
    return std::string(enumRaw(value, RawValues<E>::kTable));
}
template <typename E> nlohmann::json write(const std::vector<E> &values);
template <typename E> nlohmann::json write(const std::map<std::string, E> &values);

template <typename E> nlohmann::json write(const std::vector<E> &values)
{
    nlohmann::json array = nlohmann::json::array();
    for (const E &value : values)
        array.push_back(write(value));
    return array;
}

template <typename E> nlohmann::json write(const std::map<std::string, E> &values)
{
    nlohmann::json object = nlohmann::json::object();
    for (const auto &[key, value] : values)
        object[key] = write(value);
    return object;
}

// Equality: texts by canonical equivalence (inside lists, maps and self-coded values too),
// numbers by value.
bool same(const std::string &a, const std::string &b);
inline bool same(std::int64_t a, std::int64_t b)
{
    return a == b;
}
inline bool same(bool a, bool b)
{
    return a == b;
}
inline bool same(double a, double b)
{
    return a == b;
}
template <SelfDecoded V> bool same(const V &a, const V &b)
{
    return ValueTraits<V>::equal(a, b);
}
template <RawEnum E> bool same(E a, E b)
{
    return a == b;
}
template <typename E> bool same(const std::optional<E> &a, const std::optional<E> &b);
template <typename E> bool same(const std::vector<E> &a, const std::vector<E> &b);
template <typename E> bool same(const std::map<std::string, E> &a, const std::map<std::string, E> &b);

template <typename E> bool same(const std::optional<E> &a, const std::optional<E> &b)
{
    if (!a || !b)
        return !a && !b;
    return same(*a, *b);
}

template <typename E> bool same(const std::vector<E> &a, const std::vector<E> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i]))
            return false;
    }
    return true;
}

std::string canonicalKey(const std::string &key);

/// Maps whose keys are canonically equivalent and whose values are `equal`.
template <typename E, typename Equal>
bool sameMaps(const std::map<std::string, E> &a, const std::map<std::string, E> &b, Equal equal)
{
    if (a.size() != b.size())
        return false;
    bool sameKeys = true;
    for (auto x = a.begin(), y = b.begin(); sameKeys && x != a.end(); ++x, ++y)
        sameKeys = x->first == y->first;
    if (sameKeys) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (!equal(x->second, y->second))
                return false;
        }
        return true;
    }
    std::map<std::string, const E *> normalized;
    for (const auto &[key, value] : a)
        normalized.emplace(canonicalKey(key), &value);
    for (const auto &[key, value] : b) {
        const auto found = normalized.find(canonicalKey(key));
        if (found == normalized.end() || !equal(*found->second, value))
            return false;
    }
    return normalized.size() == b.size();
}

template <typename E> bool same(const std::map<std::string, E> &a, const std::map<std::string, E> &b)
{
    return sameMaps(a, b, [](const E &x, const E &y) { return same(x, y); });
}

} // namespace detail

/// One row of a table; the builders below make them.
template <typename T> class Field
{
public:
    virtual ~Field() = default;
    virtual void decode(const ObjectReader &in, T &out) const = 0;
    virtual void encode(const T &value, nlohmann::json &out) const = 0;
    [[nodiscard]] virtual bool equal(const T &a, const T &b) const = 0;
    /// True when this row is a flag that claims an act (a missing optional flag claims).
    [[nodiscard]] virtual bool claims(const T &) const { return false; }
    virtual void appendKeys(std::vector<std::string_view> &keys) const = 0;
    /// The keys a decode fails without (a required row's key).
    virtual void appendRequiredKeys(std::vector<std::string_view> &) const {}
};

template <typename T> using FieldRow = std::unique_ptr<const Field<T>>;

/// Which keys the exact-key rule requires present (a null value counts as present).
enum class ExactKeys
{
    /// None: keys the table does not list are ignored.
    Off,
    /// Every key of the table, optional ones included; no other key.
    EveryKey,
    /// The keys of the required rows; optional keys may be missing; no other key.
    RequiredKeys,
};

/// What a table checks beyond its rows.
template <typename T> struct RecordRules
{
    ExactKeys exactKeys = ExactKeys::Off;
    /// The description of the data-corrupted failure of the exact-key rule, which is checked
    /// before any value is read.
    std::string_view exactKeysFailure;
    /// A check of the decoded record's content, run after every row was read. It throws the
    /// failure its contract names; a DecodingError it raises at a path relative to the record
    /// is moved below the record's place.
    void (*validate)(const T &) = nullptr;
    /// When set, reports every decoding failure of the table (the exact-key rule, a row, a
    /// DecodingError of the check) in place of the DecodingError: for answers whose contract
    /// names one failure for any breach. It must throw. A table read as the base of another
    /// keeps it for its own rows, so one answer may hold members of both kinds.
    void (*failure)() = nullptr;
};

/// The ordered table of a record type. Keys are string literals (the table keeps views).
template <typename T> class RecordSchema
{
public:
    template <typename... Rows>
    requires(std::is_same_v<Rows, FieldRow<T>> &&...) explicit RecordSchema(Rows... rows)
        : RecordSchema(RecordRules<T>{}, std::move(rows)...)
    {
    }

    template <typename... Rows>
    requires(std::is_same_v<Rows, FieldRow<T>> &&...) explicit RecordSchema(RecordRules<T> rules,
                                                                            Rows... rows)
        : m_rules(rules)
    {
        m_rows.reserve(sizeof...(rows));
        (m_rows.push_back(std::move(rows)), ...);
        if (m_rules.exactKeys != ExactKeys::Off) {
            m_allowed = keys();
            m_mandatory = m_rules.exactKeys == ExactKeys::EveryKey ? m_allowed : requiredKeys();
        }
    }
    RecordSchema(const RecordSchema &) = delete;
    RecordSchema &operator=(const RecordSchema &) = delete;

    /// Reads a record from a JSON object; a failure carries its path below `path`.
    [[nodiscard]] T decode(const nlohmann::json &json, const CodingPath &path) const
    {
        if (m_rules.failure != nullptr) {
            try {
                return decodeHere(json);
            } catch (const DecodingError &) {
                m_rules.failure();
                throw;
            }
        }
        if (path.empty())
            return decodeHere(json);
        try {
            return decodeHere(json);
        } catch (const DecodingError &error) {
            throw relocated(error, path);
        }
    }

    /// Reads the table's rows from `json` into `out` under the table's rules (exact keys, then
    /// the rows, then the check), at the empty path.
    void decodeInto(const nlohmann::json &json, T &out) const
    {
        const ObjectReader in(json);
        if (m_rules.exactKeys != ExactKeys::Off && !detail::hasExactKeys(json, m_mandatory, m_allowed))
            throw DecodingError::dataCorrupted({}, std::string(m_rules.exactKeysFailure));
        decodeFields(in, out);
        if (m_rules.validate != nullptr)
            m_rules.validate(out);
    }

    /// Reads the rows alone, from an object checked by the caller; a table with a failure of its
    /// own reports a row's failure so wherever it is read (as a base or an embedded block too).
    void decodeFields(const ObjectReader &in, T &out) const
    {
        if (m_rules.failure == nullptr) {
            readRows(in, out);
            return;
        }
        try {
            readRows(in, out);
        } catch (const DecodingError &) {
            m_rules.failure();
            throw;
        }
    }

    [[nodiscard]] nlohmann::json encode(const T &value) const
    {
        nlohmann::json out = nlohmann::json::object();
        encodeFields(value, out);
        return out;
    }

    /// The encoding with its keys in table order, for a record whose encoding fixes its order.
    [[nodiscard]] nlohmann::ordered_json encodeInTableOrder(const T &value) const
    {
        const nlohmann::json plain = encode(value);
        nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
        for (std::string_view key : keys()) {
            const auto found = plain.find(key);
            if (found != plain.end())
                ordered[std::string(key)] = nlohmann::ordered_json(*found);
        }
        return ordered;
    }

    void encodeFields(const T &value, nlohmann::json &out) const
    {
        for (const FieldRow<T> &row : m_rows)
            row->encode(value, out);
    }

    [[nodiscard]] bool equal(const T &a, const T &b) const
    {
        for (const FieldRow<T> &row : m_rows) {
            if (!row->equal(a, b))
                return false;
        }
        return true;
    }

    /// True when at least one flag of the record (an embedded block's included) claims an act.
    [[nodiscard]] bool anyFlag(const T &value) const
    {
        for (const FieldRow<T> &row : m_rows) {
            if (row->claims(value))
                return true;
        }
        return false;
    }

    /// Every key the table reads, in table order (an embedded block's in its place).
    [[nodiscard]] std::vector<std::string_view> keys() const
    {
        std::vector<std::string_view> keys;
        for (const FieldRow<T> &row : m_rows)
            row->appendKeys(keys);
        return keys;
    }

    /// The keys a decode fails without, in table order.
    [[nodiscard]] std::vector<std::string_view> requiredKeys() const
    {
        std::vector<std::string_view> keys;
        for (const FieldRow<T> &row : m_rows)
            row->appendRequiredKeys(keys);
        return keys;
    }

private:
    void readRows(const ObjectReader &in, T &out) const
    {
        for (const FieldRow<T> &row : m_rows)
            row->decode(in, out);
    }

    T decodeHere(const nlohmann::json &json) const
    {
        T out{};
        decodeInto(json, out);
        return out;
    }

    RecordRules<T> m_rules;
    std::vector<FieldRow<T>> m_rows;
    std::vector<std::string_view> m_allowed;
    std::vector<std::string_view> m_mandatory;
};

namespace detail {

template <typename V> void encodeMember(nlohmann::json &out, std::string_view key, const V &value)
{
    if constexpr (Leaf<V>::kEncodable)
        out[key] = write(value);
    else
        throw std::logic_error("a decode-only record has no encoder");
}

template <typename T, typename V> class RequiredField final : public Field<T>
{
public:
    RequiredField(std::string_view key, V T::*member, bool counted)
        : m_key(key)
        , m_member(member)
        , m_counted(counted)
    {
    }

    void decode(const ObjectReader &in, T &out) const override
    {
        const nlohmann::json &value =
            nullIsValue<V>() ? presentValue(in, m_key) : in.required(m_key, Leaf<V>::kExpected);
        readAt(value, out.*m_member, [&] { return in.at(m_key); });
    }
    void encode(const T &value, nlohmann::json &out) const override
    {
        encodeMember(out, m_key, value.*m_member);
    }
    bool equal(const T &a, const T &b) const override { return same(a.*m_member, b.*m_member); }
    bool claims(const T &value) const override
    {
        if constexpr (std::is_same_v<V, bool>)
            return m_counted && value.*m_member;
        else
            return false;
    }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    V T::*m_member;
    bool m_counted;
};

template <typename T, typename V> class OptionalField final : public Field<T>
{
public:
    OptionalField(std::string_view key, std::string_view fallbackKey, std::optional<V> T::*member,
                  bool counted)
        : m_key(key)
        , m_fallbackKey(fallbackKey)
        , m_member(member)
        , m_counted(counted)
    {
    }

    void decode(const ObjectReader &in, T &out) const override
    {
        std::string_view key = m_key;
        const nlohmann::json *value = in.optional(key);
        if (value == nullptr && !m_fallbackKey.empty()) {
            key = m_fallbackKey;
            value = in.optional(key);
        }
        std::optional<V> &field = out.*m_member;
        if (value == nullptr) {
            field.reset();
            return;
        }
        field = readValueAt<V>(*value, [&] { return in.at(key); });
    }
    void encode(const T &value, nlohmann::json &out) const override
    {
        if (const std::optional<V> &field = value.*m_member)
            encodeMember(out, m_key, *field);
    }
    bool equal(const T &a, const T &b) const override { return same(a.*m_member, b.*m_member); }
    bool claims(const T &value) const override
    {
        if constexpr (std::is_same_v<V, bool>)
            return m_counted && (value.*m_member).value_or(true);
        else
            return false;
    }
    void appendKeys(std::vector<std::string_view> &keys) const override
    {
        keys.push_back(m_key);
        if (!m_fallbackKey.empty())
            keys.push_back(m_fallbackKey);
    }

private:
    std::string_view m_key;
    std::string_view m_fallbackKey;
    std::optional<V> T::*m_member;
    bool m_counted;
};

template <typename T, typename E> class ListOrEmptyField final : public Field<T>
{
public:
    ListOrEmptyField(std::string_view key, std::vector<E> T::*member)
        : m_key(key)
        , m_member(member)
    {
    }

    void decode(const ObjectReader &in, T &out) const override
    {
        std::vector<E> &list = out.*m_member;
        if (const nlohmann::json *value = in.optional(m_key))
            readAt(*value, list, [&] { return in.at(m_key); });
        else
            list.clear();
    }
    void encode(const T &value, nlohmann::json &out) const override
    {
        encodeMember(out, m_key, value.*m_member);
    }
    bool equal(const T &a, const T &b) const override { return same(a.*m_member, b.*m_member); }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    std::vector<E> T::*m_member;
};

template <typename T, typename B> class EmbeddedField final : public Field<T>
{
public:
    EmbeddedField(B T::*member, const RecordSchema<B> &schema)
        : m_member(member)
        , m_schema(schema)
    {
    }

    void decode(const ObjectReader &in, T &out) const override { m_schema.decodeFields(in, out.*m_member); }
    void encode(const T &value, nlohmann::json &out) const override
    {
        m_schema.encodeFields(value.*m_member, out);
    }
    bool equal(const T &a, const T &b) const override { return m_schema.equal(a.*m_member, b.*m_member); }
    bool claims(const T &value) const override { return m_schema.anyFlag(value.*m_member); }
    void appendKeys(std::vector<std::string_view> &keys) const override
    {
        for (std::string_view key : m_schema.keys())
            keys.push_back(key);
    }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override
    {
        for (std::string_view key : m_schema.requiredKeys())
            keys.push_back(key);
    }

private:
    B T::*m_member;
    const RecordSchema<B> &m_schema;
};

/// The fields of a base class of the record, read from the same flat object.
template <typename T, typename B> class BaseField final : public Field<T>
{
public:
    explicit BaseField(const RecordSchema<B> &schema)
        : m_schema(schema)
    {
    }

    void decode(const ObjectReader &in, T &out) const override { m_schema.decodeFields(in, out); }
    void encode(const T &value, nlohmann::json &out) const override { m_schema.encodeFields(value, out); }
    bool equal(const T &a, const T &b) const override { return m_schema.equal(a, b); }
    bool claims(const T &value) const override { return m_schema.anyFlag(value); }
    void appendKeys(std::vector<std::string_view> &keys) const override
    {
        for (std::string_view key : m_schema.keys())
            keys.push_back(key);
    }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override
    {
        for (std::string_view key : m_schema.requiredKeys())
            keys.push_back(key);
    }

private:
    const RecordSchema<B> &m_schema;
};

/// A key that is written with a fixed value and never read.
template <typename T> class ConstantField final : public Field<T>
{
public:
    ConstantField(std::string_view key, nlohmann::json value)
        : m_key(key)
        , m_value(std::move(value))
    {
    }

    void decode(const ObjectReader &, T &) const override {}
    void encode(const T &, nlohmann::json &out) const override { out[m_key] = m_value; }
    bool equal(const T &, const T &) const override { return true; }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    nlohmann::json m_value;
};

/// A key whose value is checked and not kept: of type V (any JSON value, null included, when V
/// is void), required or optional.
template <typename T, typename V> class CheckedOnlyField final : public Field<T>
{
public:
    CheckedOnlyField(std::string_view key, bool isRequired)
        : m_key(key)
        , m_required(isRequired)
    {
    }

    void decode(const ObjectReader &in, T &) const override
    {
        if constexpr (!std::is_void_v<V>) {
            const nlohmann::json *value =
                m_required ? &in.required(m_key, Leaf<V>::kExpected) : in.optional(m_key);
            V dropped{};
            if (value != nullptr)
                readAt(*value, dropped, [&] { return in.at(m_key); });
        }
    }
    void encode(const T &, nlohmann::json &) const override {}
    bool equal(const T &, const T &) const override { return true; }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override
    {
        if (m_required)
            keys.push_back(m_key);
    }

private:
    std::string_view m_key;
    bool m_required;
};

/// A key whose value is fixed: read and compared (as JSON, so 2 and 2.0 are one number), and
/// written by every encoding.
template <typename T> class FixedField final : public Field<T>
{
public:
    FixedField(std::string_view key, nlohmann::json value)
        : m_key(key)
        , m_value(std::move(value))
    {
    }

    void decode(const ObjectReader &in, T &) const override
    {
        if (presentValue(in, m_key) != m_value)
            throw DecodingError::dataCorrupted(in.at(m_key), "Unexpected fixed value.");
    }
    void encode(const T &, nlohmann::json &out) const override { out[m_key] = m_value; }
    bool equal(const T &, const T &) const override { return true; }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    nlohmann::json m_value;
};

/// Members of the record read from the object under a key, by a table of the same record
/// with rules of its own.
template <typename T> class NestedField final : public Field<T>
{
public:
    NestedField(std::string_view key, const RecordSchema<T> &schema)
        : m_key(key)
        , m_schema(schema)
    {
    }

    void decode(const ObjectReader &in, T &out) const override
    {
        const nlohmann::json &value = in.required(m_key, Leaf<T>::kExpected);
        try {
            m_schema.decodeInto(value, out);
        } catch (const DecodingError &error) {
            throw relocated(error, in.at(m_key));
        }
    }
    void encode(const T &value, nlohmann::json &out) const override
    {
        nlohmann::json inner = nlohmann::json::object();
        m_schema.encodeFields(value, inner);
        out[m_key] = std::move(inner);
    }
    bool equal(const T &a, const T &b) const override { return m_schema.equal(a, b); }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    const RecordSchema<T> &m_schema;
};

/// The whole object as received, as a map of self-decoded values; no key of its own and
/// never written.
template <typename T, typename E> class WholeObjectField final : public Field<T>
{
public:
    explicit WholeObjectField(std::map<std::string, E> T::*member)
        : m_member(member)
    {
    }

    void decode(const ObjectReader &in, T &out) const override
    {
        readAt(in.json(), out.*m_member, [] { return CodingPath{}; });
    }
    void encode(const T &, nlohmann::json &) const override {}
    bool equal(const T &a, const T &b) const override { return same(a.*m_member, b.*m_member); }
    void appendKeys(std::vector<std::string_view> &) const override {}

private:
    std::map<std::string, E> T::*m_member;
};

/// The bounds of a wire value: a text's length in Unicode scalars, an integer's value.
struct WireBounds
{
    std::int64_t min = 0;
    std::int64_t max = 0;
};

/// Throws the data-corrupted failure of a value outside `bounds`.
void checkWireBounds(const std::string &value, WireBounds bounds);
void checkWireBounds(std::int64_t value, WireBounds bounds);

/// A required text or integer that must also lie within bounds.
template <typename T, typename V> class WireField final : public Field<T>
{
public:
    WireField(std::string_view key, V T::*member, WireBounds bounds)
        : m_key(key)
        , m_member(member)
        , m_bounds(bounds)
    {
    }

    void decode(const ObjectReader &in, T &out) const override
    {
        readAt(in.required(m_key, Leaf<V>::kExpected), out.*m_member, [&] { return in.at(m_key); });
        try {
            checkWireBounds(out.*m_member, m_bounds);
        } catch (const DecodingError &error) {
            throw relocated(error, in.at(m_key));
        }
    }
    void encode(const T &value, nlohmann::json &out) const override { out[m_key] = write(value.*m_member); }
    bool equal(const T &a, const T &b) const override { return same(a.*m_member, b.*m_member); }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    V T::*m_member;
    WireBounds m_bounds;
};

/// The keys the object holds, null-valued ones included; no key of its own.
template <typename T> class PresentKeysField final : public Field<T>
{
public:
    explicit PresentKeysField(std::set<std::string> T::*member)
        : m_member(member)
    {
    }

    void decode(const ObjectReader &in, T &out) const override
    {
        std::set<std::string> &keys = out.*m_member;
        keys.clear();
        for (auto member = in.json().begin(); member != in.json().end(); ++member)
            keys.insert(member.key());
    }
    void encode(const T &, nlohmann::json &) const override {}
    bool equal(const T &a, const T &b) const override { return a.*m_member == b.*m_member; }
    void appendKeys(std::vector<std::string_view> &) const override {}

private:
    std::set<std::string> T::*m_member;
};

} // namespace detail

// Row builders.

template <typename T, typename V> FieldRow<T> required(std::string_view key, V T::*member)
{
    static_assert(!detail::kIsOptional<V>, "an optional member takes the optional policy");
    return std::make_unique<detail::RequiredField<T, V>>(key, member, false);
}

template <typename T, typename V> FieldRow<T> optional(std::string_view key, std::optional<V> T::*member)
{
    return std::make_unique<detail::OptionalField<T, V>>(key, std::string_view(), member, false);
}

template <typename T, typename V>
FieldRow<T> optionalWithFallback(std::string_view key, std::string_view fallbackKey,
                                 std::optional<V> T::*member)
{
    return std::make_unique<detail::OptionalField<T, V>>(key, fallbackKey, member, false);
}

template <typename T, typename E> FieldRow<T> listOrEmpty(std::string_view key, std::vector<E> T::*member)
{
    return std::make_unique<detail::ListOrEmptyField<T, E>>(key, member);
}

template <typename T> FieldRow<T> flag(std::string_view key, bool T::*member)
{
    return std::make_unique<detail::RequiredField<T, bool>>(key, member, true);
}

template <typename T> FieldRow<T> optionalFlag(std::string_view key, std::optional<bool> T::*member)
{
    return std::make_unique<detail::OptionalField<T, bool>>(key, std::string_view(), member, true);
}

/// The record type is named (`embedded<Record>(...)`) when the block is a member of its base.
template <typename T = void, typename Owner, typename B,
          typename R = std::conditional_t<std::is_void_v<T>, Owner, T>>
FieldRow<R> embedded(B Owner::*member, const RecordSchema<B> &schema)
{
    static_assert(std::is_base_of_v<Owner, R>, "the block is a member of the record or of its base");
    return std::make_unique<detail::EmbeddedField<R, B>>(member, schema);
}

/// A key every encoding writes with `value`; decoding does not read it.
template <typename T> FieldRow<T> constant(std::string_view key, nlohmann::json value)
{
    return std::make_unique<detail::ConstantField<T>>(key, std::move(value));
}

/// A required key of type V that is read for its type and not kept; with V void, a key of any
/// value (null included) that only the exact-key rule asks for.
template <typename T, typename V> FieldRow<T> checkedOnly(std::string_view key)
{
    return std::make_unique<detail::CheckedOnlyField<T, V>>(key, !std::is_void_v<V>);
}

/// An optional key of type V that is read for its type and not kept.
template <typename T, typename V> FieldRow<T> optionalCheckedOnly(std::string_view key)
{
    return std::make_unique<detail::CheckedOnlyField<T, V>>(key, false);
}

/// A required text of `min` to `max` Unicode scalars (the contract wire's bounded text).
template <typename T>
FieldRow<T> boundedText(std::string_view key, std::string T::*member, std::int64_t min, std::int64_t max)
{
    return std::make_unique<detail::WireField<T, std::string>>(key, member, detail::WireBounds{min, max});
}

/// A required whole number from `min` to `max` (the contract wire's integer: bounds within
/// 2^53 - 1, so the value is exact on both sides).
template <typename T>
FieldRow<T> boundedInteger(std::string_view key, std::int64_t T::*member, std::int64_t min, std::int64_t max)
{
    return std::make_unique<detail::WireField<T, std::int64_t>>(key, member, detail::WireBounds{min, max});
}

/// A required key that must hold `value`; every encoding writes it.
template <typename T> FieldRow<T> fixed(std::string_view key, nlohmann::json value)
{
    return std::make_unique<detail::FixedField<T>>(key, std::move(value));
}

/// The object under `key`, read by `schema` (a table of the same record, with its own rules)
/// into the record's own members.
template <typename T> FieldRow<T> nested(std::string_view key, const RecordSchema<T> &schema)
{
    return std::make_unique<detail::NestedField<T>>(key, schema);
}

/// Keeps the whole object as received (a record whose digest covers the answer as sent).
template <typename T, typename E> FieldRow<T> wholeObject(std::map<std::string, E> T::*member)
{
    return std::make_unique<detail::WholeObjectField<T, E>>(member);
}

/// Keeps the keys the answer held (a Part that judges an answer by its shape reads them).
template <typename T> FieldRow<T> presentKeys(std::set<std::string> T::*member)
{
    return std::make_unique<detail::PresentKeysField<T>>(member);
}

/// The table of the record's base class `B`, at its place in this table: records that share
/// fields (a form and the body built from it) write their keys once, in the base's table.
template <typename T, typename B> FieldRow<T> inherited(const RecordSchema<B> &schema)
{
    static_assert(std::is_base_of_v<B, T>, "the table is the one of a base of the record");
    return std::make_unique<detail::BaseField<T, B>>(schema);
}

} // namespace brannoway::codec

// A record declares `decode`, `encode` and `operator==` (those it has) beside `schema()`, and
// its source defines each as a read of that table with one line, after `schema()`:
//     BRANNOWAY_RECORD_DECODE(EnterpriseCase)
//     BRANNOWAY_RECORD_ENCODE(EnterpriseCase)
//     BRANNOWAY_RECORD_EQUAL(EnterpriseCase)
#define BRANNOWAY_RECORD_DECODE(T)                                                                           \
    T T::decode(const nlohmann::json &json, const ::brannoway::CodingPath &path)                             \
    {                                                                                                        \
        return schema().decode(json, path);                                                                  \
    }
#define BRANNOWAY_RECORD_ENCODE(T)                                                                           \
    nlohmann::json T::encode() const                                                                         \
    {                                                                                                        \
        return schema().encode(*this);                                                                       \
    }
#define BRANNOWAY_RECORD_EQUAL(T)                                                                            \
    bool T::operator==(const T &other) const                                                                 \
    {                                                                                                        \
        return schema().equal(*this, other);                                                                 \
    }
