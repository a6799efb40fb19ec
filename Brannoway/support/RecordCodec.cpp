/*
 * Holds the untyped half of the record codec: leaf reads and writes, the Table algorithms and the
 * rows that are not templates. Table::decode wraps decodeInto, which runs the exact-key check,
 * then the rows, then the record's check. Any DecodingError raised at the empty path is moved to
 * the record's place by relocated. A thread-local flag carries the strict integer rule from a
 * table's readRows down to every integer read beneath it, nested tables and self-decoded values
 * included. PartRow keeps a reference to an embedded or base table and runs that table's
 * algorithms on its part of the record.
 */
#include "RecordCodecPolicies.h"

#include "JSONNumber.h"
#include "Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brannoway::codec {

// Parses the relative path text back into steps. Each leading "[n]" becomes an index below base,
// and whatever remains is appended as one key. So "[2].id" at base "items" gives index 2, then the
// key "id". A bracket that does not parse as a number ends the loop and stays inside the key text.
DecodingError relocated(const DecodingError &error, const CodingPath &base)
{
    // A relative path starts with a key ("sha256", "items[2].id") or, below an array read at
    // the empty path, with indices ("[2].id").
    const std::string relative = error.codingPath().str();
    std::string_view rest = relative;
    CodingPath path = base;
    while (rest.size() > 1 && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            break;
        std::size_t position = 0;
        if (std::from_chars(rest.data() + 1, rest.data() + close, position).ec != std::errc())
            break;
        path = path.index(position);
        rest.remove_prefix(close + 1);
        if (!rest.empty() && rest.front() == '.')
            rest.remove_prefix(1);
    }
    if (!rest.empty())
        path = path.key(rest);
    // A missing key is rebuilt through keyNotFound at the new path; any other kind is moved with
    // movedTo.
    if (error.kind() == DecodingError::Kind::KeyNotFound)
        return DecodingError::keyNotFound(path);
    return error.movedTo(std::move(path));
}

namespace detail {

namespace {

/// True while a table under the strict integer rule reads its rows (nested values included).
thread_local bool tStrictIntegers = false;

/// Turns the strict integer rule on for the rows a strict table reads and back to what it was
/// after them, however they end; a lax table read inside a strict one stays strict.
class StrictIntegerScope
{
public:
    explicit StrictIntegerScope(bool strict)
        : m_outer(tStrictIntegers)
    {
        // The OR keeps a lax table strict when it is read inside a strict one. The destructor
        // restores the outer value even when a row throws.
        tStrictIntegers = m_outer || strict;
    }
    ~StrictIntegerScope() { tStrictIntegers = m_outer; }
    StrictIntegerScope(const StrictIntegerScope &) = delete;
    StrictIntegerScope &operator=(const StrictIntegerScope &) = delete;

private:
    bool m_outer;
};

} // namespace

const nlohmann::json &presentValue(const ObjectReader &in, std::string_view key)
{
    const auto found = in.json().find(key);
    if (found == in.json().end())
        throw DecodingError::keyNotFound(in.at(key));
    return *found;
}

// Only find is used, so a key holding null counts as present. Each member is searched linearly in
// allowed.
bool hasExactKeys(const nlohmann::json &object, const std::vector<std::string_view> &mandatory,
                  const std::vector<std::string_view> &allowed)
{
    for (std::string_view key : mandatory) {
        if (object.find(key) == object.end())
            return false;
    }
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (std::find(allowed.begin(), allowed.end(), member.key()) == allowed.end())
            return false;
    }
    return true;
}

void read(const nlohmann::json &value, std::string &out)
{
    out = readString(value, CodingPath{});
}

void read(const nlohmann::json &value, std::int64_t &out)
{
    // The parser keeps a number written with a fraction or an exponent as a double; the reader
    // would take a whole one as an integer, the strict rule does not.
    if (tStrictIntegers && value.is_number_float())
        throw DecodingError::typeMismatch({}, "Int");
    out = readInteger(value, CodingPath{});
}

void read(const nlohmann::json &value, bool &out)
{
    out = readBool(value, CodingPath{});
}

void read(const nlohmann::json &value, double &out)
{
    out = readNumber(value, CodingPath{});
    // A number too large for a double parses as infinity, which no encoding could carry back.
    if (!std::isfinite(out))
        throw DecodingError::dataCorrupted({}, "Parsed JSON number does not fit in Double.");
}

void checkWireBounds(const std::string &value, WireBounds bounds)
{
    // Counts Unicode scalars, not bytes: "é" written precomposed is 1, written as "e" plus a
    // combining accent it is 2.
    const auto length = static_cast<std::int64_t>(text::scalarCount(value));
    if (length < bounds.min || length > bounds.max)
        throw DecodingError::dataCorrupted({}, "Text length out of bounds.");
}

void checkWireBounds(std::int64_t value, WireBounds bounds)
{
    if (value < bounds.min || value > bounds.max)
        throw DecodingError::dataCorrupted({}, "Integer out of bounds.");
}

nlohmann::json write(const std::string &value)
{
    return value;
}

nlohmann::json write(std::int64_t value)
{
    return value;
}

nlohmann::json write(bool value)
{
    return value;
}

nlohmann::json write(double value)
{
    return jsonNumber(value);
}

bool same(const std::string &a, const std::string &b)
{
    return text::canonicallyEqual(a, b);
}

std::string canonicalKey(const std::string &key)
{
    return text::nfc(key);
}

// keys() is read at this moment, so every row must already be added. Under EveryKey the mandatory
// keys are every allowed key, optional rows' fallback keys included. Under RequiredKeys they are
// only the required rows' keys.
void Table::finish(Rules rules)
{
    m_rules = rules;
    if (m_rules.exactKeys != ExactKeys::Off) {
        m_allowed = keys();
        m_mandatory = m_rules.exactKeys == ExactKeys::EveryKey ? m_allowed : requiredKeys();
    }
}

void Table::decode(const nlohmann::json &json, const CodingPath &path, void *out) const
{
    // With a failure callback set, the path is not used: the callback replaces any DecodingError,
    // so nothing is relocated.
    if (m_rules.failure != nullptr) {
        try {
            decodeInto(json, out);
            return;
        } catch (const DecodingError &) {
            m_rules.failure();
            throw;
        }
    }
    // At the empty path relocation would change nothing, so the try is skipped.
    if (path.empty()) {
        decodeInto(json, out);
        return;
    }
    try {
        decodeInto(json, out);
    } catch (const DecodingError &error) {
        throw relocated(error, path);
    }
}

void Table::decodeInto(const nlohmann::json &json, void *out) const
{
    const ObjectReader in(json);
    // The key set is checked before any row reads. A wrong key set therefore fails as such even
    // when a value would also fail its type.
    if (m_rules.exactKeys != ExactKeys::Off && !hasExactKeys(json, m_mandatory, m_allowed)) {
        if (m_rules.exactKeysError != nullptr)
            m_rules.exactKeysError();
        throw DecodingError::dataCorrupted({}, std::string(m_rules.exactKeysFailure));
    }
    decodeFields(in, out);
    if (m_rules.validate != nullptr)
        m_rules.validate(out, m_rules.check);
}

void Table::decodeFields(const ObjectReader &in, void *out) const
{
    // The failure callback is applied here as well, so a base or embedded table read through
    // PartRow reports its own failure for its rows, even under an outer table without one.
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

void Table::readRows(const ObjectReader &in, void *out) const
{
    const StrictIntegerScope scope(m_rules.strictIntegers);
    for (const auto &row : m_rows)
        row->decode(in, out);
}

void Table::encodeFields(const void *value, nlohmann::json &out) const
{
    for (const auto &row : m_rows)
        row->encode(value, out);
}

// The rows encode into an unordered object first, and the keys are then copied in table order. A
// table key with nothing written is skipped, such as an unset optional or a fallback key.
nlohmann::ordered_json Table::encodeInTableOrder(const void *value) const
{
    nlohmann::json plain = nlohmann::json::object();
    encodeFields(value, plain);
    nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
    for (std::string_view key : keys()) {
        const auto found = plain.find(key);
        if (found != plain.end())
            ordered[std::string(key)] = nlohmann::ordered_json(*found);
    }
    return ordered;
}

bool Table::equal(const void *a, const void *b) const
{
    // Uses the table's own rule; PartRow ignores the rule passed to it, so an embedded block or
    // base compares by its own.
    return std::all_of(m_rows.begin(), m_rows.end(),
                       [&](const auto &row) { return row->equal(a, b, m_rules.equality); });
}

bool Table::anyFlag(const void *value) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const auto &row) { return row->claims(value); });
}

std::vector<std::string_view> Table::keys() const
{
    std::vector<std::string_view> keys;
    for (const auto &row : m_rows)
        row->appendKeys(keys);
    return keys;
}

std::vector<std::string_view> Table::requiredKeys() const
{
    std::vector<std::string_view> keys;
    for (const auto &row : m_rows)
        row->appendRequiredKeys(keys);
    return keys;
}

void PartRow::decode(const ObjectReader &in, void *out) const
{
    m_table.decodeFields(in, part(out));
}

void PartRow::encode(const void *value, nlohmann::json &out) const
{
    m_table.encodeFields(part(value), out);
}

bool PartRow::equal(const void *a, const void *b, Equality) const
{
    return m_table.equal(part(a), part(b));
}

bool PartRow::claims(const void *value) const
{
    return m_table.anyFlag(part(value));
}

void PartRow::appendKeys(std::vector<std::string_view> &keys) const
{
    for (std::string_view key : m_table.keys())
        keys.push_back(key);
}

void PartRow::appendRequiredKeys(std::vector<std::string_view> &keys) const
{
    for (std::string_view key : m_table.requiredKeys())
        keys.push_back(key);
}

void ConstantRow::encode(const void *, nlohmann::json &out) const
{
    out[m_key] = m_value;
}

void FixedRow::decode(const ObjectReader &in, void *) const
{
    // presentValue lets null through, so null fails the comparison unless the fixed value is
    // itself null.
    if (presentValue(in, m_key) != m_value)
        throw DecodingError::dataCorrupted(in.at(m_key), "Unexpected fixed value.");
}

void FixedRow::encode(const void *, nlohmann::json &out) const
{
    out[m_key] = m_value;
}

void NestedRow::decode(const ObjectReader &in, void *out) const
{
    // The nested object is read by the other table into the same record, under that table's exact
    // keys and check. Its failures are moved below this key.
    const nlohmann::json &value = in.required(m_key, "object");
    try {
        m_table.decodeInto(value, out);
    } catch (const DecodingError &error) {
        throw relocated(error, in.at(m_key));
    }
}

void NestedRow::encode(const void *value, nlohmann::json &out) const
{
    nlohmann::json inner = nlohmann::json::object();
    m_table.encodeFields(value, inner);
    out[m_key] = std::move(inner);
}

void PresentKeysRow::decode(const ObjectReader &in, void *out) const
{
    std::set<std::string> &keys = m_member(out);
    // Cleared first so a reused record keeps no old keys. Every key is kept, including keys with
    // null values and keys no row reads.
    keys.clear();
    for (auto member = in.json().begin(); member != in.json().end(); ++member)
        keys.insert(member.key());
}

} // namespace detail

} // namespace brannoway::codec
