#pragma once

#include "Brannoway/support/RecordCodecFwd.h"
#include "Brannoway/support/StrictJson.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
// - flag: a required Boolean that `anyFlag` counts. optionalFlag: missing or null decodes
//   as absent and counts as a claim, never as false.
// - embedded: another record's table read from the same flat object at its place in this
//   table; its flags count for this record. inherited: the same for the table of a base class.
// The rarely used policies are in RecordCodecPolicies.h:
// - checkedOnly / optionalCheckedOnly: a key read for its type and not kept.
// - presentKeys: keeps the set of keys the object holds.
// - fixed: a required key that must hold one JSON value (compared as JSON); always written.
// - boundedText / boundedInteger: a required text of so many Unicode scalars, a required whole
//   number within bounds (the contract wire's members); outside them is data corrupted.
// - nested: the object under a key, read by another table of the same record into its own
//   members. wholeObject: keeps the object as received (for a digest over it).
// Leaves: texts (compared by canonical equivalence), 64-bit integers (the reader's integer
// rule, or the wire decoders' stricter one where the table's rules ask for it), Booleans,
// doubles, maps of text keys, enumerations coded as their raw text (RawValues; an unknown
// text is data corrupted), and types that decode and encode themselves (nested records,
// JSONValue). Keys a table does not list are ignored, unless the table's rules (RecordRules)
// ask for the exact-key rule; those rules also name a check of the decoded record's content,
// run after every key was read, and may name the one failure its answers report in place of
// every DecodingError.
//
// Coding paths are built only when a failure is reported: values are read at the empty path
// and a failure is moved to where the value stands.

/// How two records of a table compare.
enum class Equality
{
    /// Texts by canonical equivalence (inside lists, maps and self-coded values too), numbers
    /// by value: two answers that differ only in the Unicode form of a text are the same.
    Canonical,
    /// Every member by its own `==`: texts byte for byte.
    Bytes,
};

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
/// By the one number writer (JSONNumber.h): a whole number within ±2^53 as an integer (51, not
/// 51.0), any other as a float. JSON has no NaN or infinity (they would be written as null): a
/// non-finite number throws std::domain_error, so no body ever carries one.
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

namespace detail {

// Rows are generic per value type: a row reads, writes and compares one member through an
// accessor (a member pointer kept as bytes and a small function of the record type and the
// member's type that applies it), so the bodies of a row are compiled once per value type and
// shared by every record. Records reach the rows as untyped pointers; the typed RecordSchema
// makes sure each table only ever sees its own record.

/// A pointer to a data member of some record, kept as bytes.
struct MemberBytes
{
    alignas(std::max_align_t) unsigned char bytes[sizeof(std::max_align_t)] = {};
};

template <typename T, typename V> void *memberAddress(void *record, const MemberBytes &member)
{
    V T::*pointer = nullptr;
    static_assert(sizeof pointer <= sizeof member.bytes);
    std::memcpy(&pointer, member.bytes, sizeof pointer);
    return &(static_cast<T *>(record)->*pointer);
}

/// The member of type V of a record.
template <typename V> class Accessor
{
public:
    template <typename T>
    explicit Accessor(V T::*member)
        : m_address(&memberAddress<T, V>)
    {
        std::memcpy(m_member.bytes, &member, sizeof member);
    }

    V &operator()(void *record) const { return *static_cast<V *>(m_address(record, m_member)); }
    const V &operator()(const void *record) const
    {
        return *static_cast<const V *>(m_address(const_cast<void *>(record), m_member));
    }

private:
    void *(*m_address)(void *, const MemberBytes &);
    MemberBytes m_member;
};

/// Two values of one row under the record's equality rule.
template <typename V> bool equalUnder(Equality rule, const V &a, const V &b)
{
    if constexpr (std::equality_comparable<V>) {
        if (rule == Equality::Bytes)
            return a == b;
    }
    return same(a, b);
}

/// One row of a table, over an untyped record.
class Row
{
public:
    virtual ~Row() = default;
    virtual void decode(const ObjectReader &in, void *out) const = 0;
    virtual void encode(const void *value, nlohmann::json &out) const = 0;
    [[nodiscard]] virtual bool equal(const void *a, const void *b, Equality rule) const = 0;
    /// True when this row is a flag that claims an act (a missing optional flag claims).
    [[nodiscard]] virtual bool claims(const void *) const { return false; }
    virtual void appendKeys(std::vector<std::string_view> &keys) const = 0;
    /// The keys a decode fails without (a required row's key).
    virtual void appendRequiredKeys(std::vector<std::string_view> &) const {}
};

} // namespace detail

/// One row of the table of record T; the builders below make them.
template <typename T> struct FieldRow
{
    std::unique_ptr<const detail::Row> row;
};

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
    /// How `==` of the record compares; an embedded block or a base keeps its own rule.
    Equality equality = Equality::Canonical;
    /// The wire decoders' integer rule: a number written with a fraction or an exponent (3.0,
    /// 3e2) is a type mismatch, not the integer it stands for. It holds for every integer read
    /// while the record is decoded, its blocks, bases and nested values included.
    bool strictIntegers = false;
    /// When set, the exact-key rule fails by calling it (it must throw) in place of its
    /// data-corrupted failure, while every other failure keeps its own kind: for a contract
    /// that names one error for a wrong key set and leaves type errors to the reader.
    void (*exactKeysError)() = nullptr;
};

namespace detail {

/// The untyped table: the rows in order and the rules, with every algorithm of a table.
class Table
{
public:
    struct Rules
    {
        ExactKeys exactKeys = ExactKeys::Off;
        std::string_view exactKeysFailure;
        /// Calls the record's check with the record (`check` is its typed function).
        void (*validate)(const void *record, void (*check)()) = nullptr;
        void (*check)() = nullptr;
        void (*failure)() = nullptr;
        Equality equality = Equality::Canonical;
        bool strictIntegers = false;
        void (*exactKeysError)() = nullptr;
    };

    Table() = default;
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    void add(std::unique_ptr<const Row> row) { m_rows.push_back(std::move(row)); }
    /// Sets the rules once every row is in.
    void finish(Rules rules);

    void decode(const nlohmann::json &json, const CodingPath &path, void *out) const;
    void decodeInto(const nlohmann::json &json, void *out) const;
    void decodeFields(const ObjectReader &in, void *out) const;
    void encodeFields(const void *value, nlohmann::json &out) const;
    [[nodiscard]] nlohmann::ordered_json encodeInTableOrder(const void *value) const;
    [[nodiscard]] bool equal(const void *a, const void *b) const;
    [[nodiscard]] bool anyFlag(const void *value) const;
    [[nodiscard]] std::vector<std::string_view> keys() const;
    [[nodiscard]] std::vector<std::string_view> requiredKeys() const;

private:
    void readRows(const ObjectReader &in, void *out) const;

    Rules m_rules;
    std::vector<std::unique_ptr<const Row>> m_rows;
    std::vector<std::string_view> m_allowed;
    std::vector<std::string_view> m_mandatory;
};

template <typename T> void validateRecord(const void *record, void (*check)())
{
    reinterpret_cast<void (*)(const T &)>(check)(*static_cast<const T *>(record));
}

} // namespace detail

template <typename T> class FieldRows;

template <typename Row, typename T>
concept RowOf = std::is_same_v<Row, FieldRow<T>> || std::is_same_v<Row, FieldRows<T>>;

/// Rows written once and placed in several tables (a group may hold groups): the fields a
/// create body and its reassessment both send, for instance, made by a function of the record
/// type and placed in each table where the rows would stand:
///     template <typename R> FieldRows<R> exposureTerms()
///     {
///         return FieldRows<R>{
///             required("exposure_type", &R::exposureType),
///             ...
///         };
///     }
template <typename T> class FieldRows
{
public:
    template <typename... Rows>
    requires(RowOf<Rows, T> &&...) explicit FieldRows(Rows... parts) { (add(std::move(parts)), ...); }

    /// The rows in order; they are rows of T's table, kept untyped so that every group shares
    /// one container type.
    std::vector<std::unique_ptr<const detail::Row>> rows;

private:
    void add(FieldRow<T> row) { rows.push_back(std::move(row.row)); }
    void add(FieldRows<T> group)
    {
        for (std::unique_ptr<const detail::Row> &row : group.rows)
            rows.push_back(std::move(row));
    }
};

/// The ordered table of a record type. Keys are string literals (the table keeps views).
template <typename T> class RecordSchema
{
public:
    template <typename... Rows>
    requires(RowOf<Rows, T> &&...) explicit RecordSchema(Rows... rows)
        : RecordSchema(RecordRules<T>{}, std::move(rows)...)
    {
    }

    template <typename... Rows>
    requires(RowOf<Rows, T> &&...) explicit RecordSchema(RecordRules<T> rules, Rows... rows)
    {
        for (std::unique_ptr<const detail::Row> &row : FieldRows<T>(std::move(rows)...).rows)
            m_table.add(std::move(row));
        detail::Table::Rules erased{
            rules.exactKeys,      rules.exactKeysFailure, nullptr, nullptr, rules.failure, rules.equality,
            rules.strictIntegers, rules.exactKeysError};
        if (rules.validate != nullptr) {
            erased.validate = &detail::validateRecord<T>;
            erased.check = reinterpret_cast<void (*)()>(rules.validate);
        }
        m_table.finish(erased);
    }
    RecordSchema(const RecordSchema &) = delete;
    RecordSchema &operator=(const RecordSchema &) = delete;

    /// Reads a record from a JSON object; a failure carries its path below `path`.
    [[nodiscard]] T decode(const nlohmann::json &json, const CodingPath &path) const
    {
        T out{};
        m_table.decode(json, path, &out);
        return out;
    }

    /// Reads the table's rows from `json` into `out` under the table's rules (exact keys, then
    /// the rows, then the check), at the empty path.
    void decodeInto(const nlohmann::json &json, T &out) const { m_table.decodeInto(json, &out); }

    /// Reads the rows alone, from an object checked by the caller; a table with a failure of its
    /// own reports a row's failure so wherever it is read (as a base or an embedded block too).
    void decodeFields(const ObjectReader &in, T &out) const { m_table.decodeFields(in, &out); }

    [[nodiscard]] nlohmann::json encode(const T &value) const
    {
        nlohmann::json out = nlohmann::json::object();
        m_table.encodeFields(&value, out);
        return out;
    }

    /// The encoding with its keys in table order, for a record whose encoding fixes its order.
    [[nodiscard]] nlohmann::ordered_json encodeInTableOrder(const T &value) const
    {
        return m_table.encodeInTableOrder(&value);
    }

    void encodeFields(const T &value, nlohmann::json &out) const { m_table.encodeFields(&value, out); }

    [[nodiscard]] bool equal(const T &a, const T &b) const { return m_table.equal(&a, &b); }

    /// True when at least one flag of the record (an embedded block's included) claims an act.
    [[nodiscard]] bool anyFlag(const T &value) const { return m_table.anyFlag(&value); }

    /// Every key the table reads, in table order (an embedded block's in its place).
    [[nodiscard]] std::vector<std::string_view> keys() const { return m_table.keys(); }

    /// The keys a decode fails without, in table order.
    [[nodiscard]] std::vector<std::string_view> requiredKeys() const { return m_table.requiredKeys(); }

    /// The untyped table, for the rows that read another table.
    [[nodiscard]] const detail::Table &table() const { return m_table; }

private:
    detail::Table m_table;
};

namespace detail {

template <typename V> void encodeMember(nlohmann::json &out, std::string_view key, const V &value)
{
    if constexpr (Leaf<V>::kEncodable)
        out[key] = write(value);
    else
        throw std::logic_error("a decode-only record has no encoder");
}

template <typename V> class RequiredRow final : public Row
{
public:
    RequiredRow(std::string_view key, Accessor<V> member, bool counted)
        : m_key(key)
        , m_member(member)
        , m_counted(counted)
    {
    }

    void decode(const ObjectReader &in, void *out) const override
    {
        const nlohmann::json &value =
            nullIsValue<V>() ? presentValue(in, m_key) : in.required(m_key, Leaf<V>::kExpected);
        readAt(value, m_member(out), [&] { return in.at(m_key); });
    }
    void encode(const void *value, nlohmann::json &out) const override
    {
        encodeMember(out, m_key, m_member(value));
    }
    bool equal(const void *a, const void *b, Equality rule) const override
    {
        return equalUnder(rule, m_member(a), m_member(b));
    }
    bool claims(const void *value) const override
    {
        if constexpr (std::is_same_v<V, bool>)
            return m_counted && m_member(value);
        else
            return false;
    }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    Accessor<V> m_member;
    bool m_counted;
};

template <typename V> class OptionalRow final : public Row
{
public:
    OptionalRow(std::string_view key, std::string_view fallbackKey, Accessor<std::optional<V>> member,
                bool counted)
        : m_key(key)
        , m_fallbackKey(fallbackKey)
        , m_member(member)
        , m_counted(counted)
    {
    }

    void decode(const ObjectReader &in, void *out) const override
    {
        std::string_view key = m_key;
        const nlohmann::json *value = in.optional(key);
        if (value == nullptr && !m_fallbackKey.empty()) {
            key = m_fallbackKey;
            value = in.optional(key);
        }
        std::optional<V> &field = m_member(out);
        if (value == nullptr) {
            field.reset();
            return;
        }
        field = readValueAt<V>(*value, [&] { return in.at(key); });
    }
    void encode(const void *value, nlohmann::json &out) const override
    {
        if (const std::optional<V> &field = m_member(value))
            encodeMember(out, m_key, *field);
    }
    bool equal(const void *a, const void *b, Equality rule) const override
    {
        return equalUnder(rule, m_member(a), m_member(b));
    }
    bool claims(const void *value) const override
    {
        if constexpr (std::is_same_v<V, bool>)
            return m_counted && m_member(value).value_or(true);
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
    Accessor<std::optional<V>> m_member;
    bool m_counted;
};

template <typename E> class ListOrEmptyRow final : public Row
{
public:
    ListOrEmptyRow(std::string_view key, Accessor<std::vector<E>> member)
        : m_key(key)
        , m_member(member)
    {
    }

    void decode(const ObjectReader &in, void *out) const override
    {
        std::vector<E> &list = m_member(out);
        if (const nlohmann::json *value = in.optional(m_key))
            readAt(*value, list, [&] { return in.at(m_key); });
        else
            list.clear();
    }
    void encode(const void *value, nlohmann::json &out) const override
    {
        encodeMember(out, m_key, m_member(value));
    }
    bool equal(const void *a, const void *b, Equality rule) const override
    {
        return equalUnder(rule, m_member(a), m_member(b));
    }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    Accessor<std::vector<E>> m_member;
};

/// Another table read from the same flat object: an embedded block (a member of the record)
/// or the table of a base class; `m_part` finds that part of the record.
class PartRow final : public Row
{
public:
    PartRow(void *(*findPart)(void *, const MemberBytes &), MemberBytes member, const Table &table)
        : m_part(findPart)
        , m_member(member)
        , m_table(table)
    {
    }

    void decode(const ObjectReader &in, void *out) const override;
    void encode(const void *value, nlohmann::json &out) const override;
    bool equal(const void *a, const void *b, Equality rule) const override;
    bool claims(const void *value) const override;
    void appendKeys(std::vector<std::string_view> &keys) const override;
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override;

private:
    void *part(const void *record) const { return m_part(const_cast<void *>(record), m_member); }

    void *(*m_part)(void *, const MemberBytes &);
    MemberBytes m_member;
    const Table &m_table;
};

template <typename T, typename B> void *baseAddress(void *record, const MemberBytes &)
{
    return static_cast<B *>(static_cast<T *>(record));
}

/// A key that is written with a fixed value and never read.
class ConstantRow final : public Row
{
public:
    ConstantRow(std::string_view key, nlohmann::json value)
        : m_key(key)
        , m_value(std::move(value))
    {
    }

    void decode(const ObjectReader &, void *) const override {}
    void encode(const void *, nlohmann::json &out) const override;
    bool equal(const void *, const void *, Equality) const override { return true; }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    nlohmann::json m_value;
};

template <typename T, typename R, typename... Args> FieldRow<T> makeRow(Args &&...args)
{
    return FieldRow<T>{std::make_unique<R>(std::forward<Args>(args)...)};
}

} // namespace detail

// Row builders. Each reads a member of the record, or of one of its bases: a table that places
// a shared base's members among its own rows names its record type (`required<R>(...)`).

namespace detail {

/// The record type a row builder was named for, or the class that declares the member.
template <typename T, typename Owner> using RowRecord = std::conditional_t<std::is_void_v<T>, Owner, T>;

template <typename R, typename V, typename Owner> V R::*inRecord(V Owner::*member)
{
    static_assert(std::is_base_of_v<Owner, R>, "the member is one of the record or of its base");
    return member;
}

} // namespace detail

template <typename T = void, typename V, typename Owner, typename R = detail::RowRecord<T, Owner>>
FieldRow<R> required(std::string_view key, V Owner::*member)
{
    static_assert(!detail::kIsOptional<V>, "an optional member takes the optional policy");
    return detail::makeRow<R, detail::RequiredRow<V>>(key, detail::Accessor<V>(detail::inRecord<R>(member)),
                                                      false);
}

template <typename T = void, typename V, typename Owner, typename R = detail::RowRecord<T, Owner>>
FieldRow<R> optional(std::string_view key, std::optional<V> Owner::*member)
{
    return detail::makeRow<R, detail::OptionalRow<V>>(
        key, std::string_view(), detail::Accessor<std::optional<V>>(detail::inRecord<R>(member)), false);
}

template <typename T = void, typename V, typename Owner, typename R = detail::RowRecord<T, Owner>>
FieldRow<R> optionalWithFallback(std::string_view key, std::string_view fallbackKey,
                                 std::optional<V> Owner::*member)
{
    return detail::makeRow<R, detail::OptionalRow<V>>(
        key, fallbackKey, detail::Accessor<std::optional<V>>(detail::inRecord<R>(member)), false);
}

template <typename T = void, typename E, typename Owner, typename R = detail::RowRecord<T, Owner>>
FieldRow<R> listOrEmpty(std::string_view key, std::vector<E> Owner::*member)
{
    return detail::makeRow<R, detail::ListOrEmptyRow<E>>(
        key, detail::Accessor<std::vector<E>>(detail::inRecord<R>(member)));
}

template <typename T = void, typename Owner, typename R = detail::RowRecord<T, Owner>>
FieldRow<R> flag(std::string_view key, bool Owner::*member)
{
    return detail::makeRow<R, detail::RequiredRow<bool>>(
        key, detail::Accessor<bool>(detail::inRecord<R>(member)), true);
}

template <typename T = void, typename Owner, typename R = detail::RowRecord<T, Owner>>
FieldRow<R> optionalFlag(std::string_view key, std::optional<bool> Owner::*member)
{
    return detail::makeRow<R, detail::OptionalRow<bool>>(
        key, std::string_view(), detail::Accessor<std::optional<bool>>(detail::inRecord<R>(member)), true);
}

/// The record type is named (`embedded<Record>(...)`) when the block is a member of its base.
template <typename T = void, typename Owner, typename B,
          typename R = std::conditional_t<std::is_void_v<T>, Owner, T>>
FieldRow<R> embedded(B Owner::*member, const RecordSchema<B> &schema)
{
    static_assert(std::is_base_of_v<Owner, R>, "the block is a member of the record or of its base");
    B R::*inRecord = member;
    detail::MemberBytes bytes;
    std::memcpy(bytes.bytes, &inRecord, sizeof inRecord);
    return detail::makeRow<R, detail::PartRow>(&detail::memberAddress<R, B>, bytes, schema.table());
}

/// A key every encoding writes with `value`; decoding does not read it.
template <typename T> FieldRow<T> constant(std::string_view key, nlohmann::json value)
{
    return detail::makeRow<T, detail::ConstantRow>(key, std::move(value));
}

/// The table of the record's base class `B`, at its place in this table: records that share
/// fields (a form and the body built from it) write their keys once, in the base's table.
template <typename T, typename B> FieldRow<T> inherited(const RecordSchema<B> &schema)
{
    static_assert(std::is_base_of_v<B, T>, "the table is the one of a base of the record");
    return detail::makeRow<T, detail::PartRow>(&detail::baseAddress<T, B>, detail::MemberBytes{},
                                               schema.table());
}

} // namespace brannoway::codec

// A record declares its table and the members read through it with one line inside it,
// BRANNOWAY_RECORD(EnterpriseCase) (RecordCodecFwd.h), and its source defines them, after
// `schema()`, with BRANNOWAY_RECORD_CODEC(EnterpriseCase). A record with members of its own
// beside the three declares them by hand and defines each with the line of its name:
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
#define BRANNOWAY_RECORD_CODEC(T)                                                                            \
    BRANNOWAY_RECORD_DECODE(T)                                                                               \
    BRANNOWAY_RECORD_ENCODE(T)                                                                               \
    BRANNOWAY_RECORD_EQUAL(T)
