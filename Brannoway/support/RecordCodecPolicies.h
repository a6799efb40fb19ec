#pragma once

// The record codec's rarely used policies: keys checked and not kept, fixed values, bounded
// wire values, nested objects of the same record, the whole object and its keys as received.
// Only the tables that use them include this header.

#include "Brannoway/support/RecordCodec.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace brannoway::codec {

namespace detail {

/// A key whose value is checked and not kept: of type V (any JSON value, null included, when V
/// is void), required or optional.
template <typename V> class CheckedOnlyRow final : public Row
{
public:
    CheckedOnlyRow(std::string_view key, bool isRequired)
        : m_key(key)
        , m_required(isRequired)
    {
    }

    void decode(const ObjectReader &in, void *) const override
    {
        if constexpr (!std::is_void_v<V>) {
            const nlohmann::json *value =
                m_required ? &in.required(m_key, Leaf<V>::kExpected) : in.optional(m_key);
            V dropped{};
            if (value != nullptr)
                readAt(*value, dropped, [&] { return in.at(m_key); });
        }
    }
    void encode(const void *, nlohmann::json &) const override {}
    bool equal(const void *, const void *, Equality) const override { return true; }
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
class FixedRow final : public Row
{
public:
    FixedRow(std::string_view key, nlohmann::json value)
        : m_key(key)
        , m_value(std::move(value))
    {
    }

    void decode(const ObjectReader &in, void *) const override;
    void encode(const void *, nlohmann::json &out) const override;
    bool equal(const void *, const void *, Equality) const override { return true; }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    nlohmann::json m_value;
};

/// Members of the record read from the object under a key, by a table of the same record
/// with rules of its own.
class NestedRow final : public Row
{
public:
    NestedRow(std::string_view key, const Table &table)
        : m_key(key)
        , m_table(table)
    {
    }

    void decode(const ObjectReader &in, void *out) const override;
    void encode(const void *value, nlohmann::json &out) const override;
    bool equal(const void *a, const void *b, Equality) const override { return m_table.equal(a, b); }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    const Table &m_table;
};

/// The whole object as received, as a map of self-decoded values; no key of its own and
/// never written.
template <typename E> class WholeObjectRow final : public Row
{
public:
    explicit WholeObjectRow(Accessor<std::map<std::string, E>> member)
        : m_member(member)
    {
    }

    void decode(const ObjectReader &in, void *out) const override
    {
        readAt(in.json(), m_member(out), [] { return CodingPath{}; });
    }
    void encode(const void *, nlohmann::json &) const override {}
    bool equal(const void *a, const void *b, Equality rule) const override
    {
        return equalUnder(rule, m_member(a), m_member(b));
    }
    void appendKeys(std::vector<std::string_view> &) const override {}

private:
    Accessor<std::map<std::string, E>> m_member;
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
template <typename V> class WireRow final : public Row
{
public:
    WireRow(std::string_view key, Accessor<V> member, WireBounds bounds)
        : m_key(key)
        , m_member(member)
        , m_bounds(bounds)
    {
    }

    void decode(const ObjectReader &in, void *out) const override
    {
        V &value = m_member(out);
        readAt(in.required(m_key, Leaf<V>::kExpected), value, [&] { return in.at(m_key); });
        try {
            checkWireBounds(value, m_bounds);
        } catch (const DecodingError &error) {
            throw relocated(error, in.at(m_key));
        }
    }
    void encode(const void *value, nlohmann::json &out) const override
    {
        out[m_key] = write(m_member(value));
    }
    bool equal(const void *a, const void *b, Equality rule) const override
    {
        return equalUnder(rule, m_member(a), m_member(b));
    }
    void appendKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }
    void appendRequiredKeys(std::vector<std::string_view> &keys) const override { keys.push_back(m_key); }

private:
    std::string_view m_key;
    Accessor<V> m_member;
    WireBounds m_bounds;
};

/// The keys the object holds, null-valued ones included; no key of its own.
class PresentKeysRow final : public Row
{
public:
    explicit PresentKeysRow(Accessor<std::set<std::string>> member)
        : m_member(member)
    {
    }

    void decode(const ObjectReader &in, void *out) const override;
    void encode(const void *, nlohmann::json &) const override {}
    bool equal(const void *a, const void *b, Equality) const override { return m_member(a) == m_member(b); }
    void appendKeys(std::vector<std::string_view> &) const override {}

private:
    Accessor<std::set<std::string>> m_member;
};

} // namespace detail

/// A required key of type V that is read for its type and not kept; with V void, a key of any
/// value (null included) that only the exact-key rule asks for.
template <typename T, typename V> FieldRow<T> checkedOnly(std::string_view key)
{
    return detail::makeRow<T, detail::CheckedOnlyRow<V>>(key, !std::is_void_v<V>);
}

/// An optional key of type V that is read for its type and not kept.
template <typename T, typename V> FieldRow<T> optionalCheckedOnly(std::string_view key)
{
    return detail::makeRow<T, detail::CheckedOnlyRow<V>>(key, false);
}

/// A required text of `min` to `max` Unicode scalars (the contract wire's bounded text).
template <typename T>
FieldRow<T> boundedText(std::string_view key, std::string T::*member, std::int64_t min, std::int64_t max)
{
    return detail::makeRow<T, detail::WireRow<std::string>>(key, detail::Accessor<std::string>(member),
                                                            detail::WireBounds{min, max});
}

/// A required whole number from `min` to `max` (the contract wire's integer: bounds within
/// 2^53 - 1, so the value is exact on both sides).
template <typename T>
FieldRow<T> boundedInteger(std::string_view key, std::int64_t T::*member, std::int64_t min, std::int64_t max)
{
    return detail::makeRow<T, detail::WireRow<std::int64_t>>(key, detail::Accessor<std::int64_t>(member),
                                                             detail::WireBounds{min, max});
}

/// A required key that must hold `value`; every encoding writes it.
template <typename T> FieldRow<T> fixed(std::string_view key, nlohmann::json value)
{
    return detail::makeRow<T, detail::FixedRow>(key, std::move(value));
}

/// The object under `key`, read by `schema` (a table of the same record, with its own rules)
/// into the record's own members.
template <typename T> FieldRow<T> nested(std::string_view key, const RecordSchema<T> &schema)
{
    return detail::makeRow<T, detail::NestedRow>(key, schema.table());
}

/// Keeps the whole object as received (a record whose digest covers the answer as sent).
template <typename T, typename E> FieldRow<T> wholeObject(std::map<std::string, E> T::*member)
{
    return detail::makeRow<T, detail::WholeObjectRow<E>>(detail::Accessor<std::map<std::string, E>>(member));
}

/// Keeps the keys the answer held, null-valued ones included, for a check that accepts an
/// answer by the set of members it carries as well as by their values.
template <typename T> FieldRow<T> presentKeys(std::set<std::string> T::*member)
{
    return detail::makeRow<T, detail::PresentKeysRow>(detail::Accessor<std::set<std::string>>(member));
}

} // namespace brannoway::codec
