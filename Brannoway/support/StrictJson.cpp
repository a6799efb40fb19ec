/*
 * Turns JSON text into an nlohmann tree under a nesting limit, and reads values from that tree
 * under strict typing rules. parseJson feeds nlohmann's SAX parser into DepthLimitedTreeBuilder,
 * which builds the tree itself and keeps a stack of open containers. When asked, it also keeps a
 * set of keys for each open object so it can notice repeats. The read functions check for null
 * first (valueNotFound) and then for the JSON type (typeMismatch), and each error carries the
 * coding path. ObjectReader holds a pointer to one object and its path; its per-key accessors go
 * through required or optional before handing the value to those read functions.
 */
#include "StrictJson.h"

#include <cmath>
#include <limits>
#include <utility>

namespace brannoway {

namespace {

/// Builds the tree from the events of nlohmann's parser, which itself keeps no recursion.
/// Opening one level more than the limit stops the parse at once.
class DepthLimitedTreeBuilder
{
public:
    using json = nlohmann::json;

    // watchKeys turns on the per-object key sets; without it, key() only records the name for the
    // next value.
    explicit DepthLimitedTreeBuilder(bool watchKeys)
        : m_watchKeys(watchKeys)
    {
    }

    // Each scalar event places its value in the innermost open container, or makes it the root
    // when none is open; returning true lets the parse go on.
    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(json::number_integer_t value) { return put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return put(value); }
    bool number_float(json::number_float_t value, const json::string_t &) { return put(value); }
    bool string(json::string_t &value) { return put(std::move(value)); }
    /// Binary values exist only in binary formats, never in JSON text.
    bool binary(json::binary_t &) { return false; }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    // Closing pops a key set only when one was pushed, since open() pushes one only for objects
    // and only while watching keys.
    bool end_object()
    {
        if (m_watchKeys)
            m_keys.pop_back();
        m_open.pop_back();
        return true;
    }
    bool end_array()
    {
        m_open.pop_back();
        return true;
    }
    // set::insert returns false when the name is already in the innermost object's set, as with
    // the second "a" in {"a":1,"a":2}. m_key then names the member that the next value overwrites,
    // so the last value wins.
    bool key(json::string_t &name)
    {
        if (m_watchKeys && !m_keys.back().insert(name).second)
            m_repeatedKey = true;
        m_key = std::move(name);
        return true;
    }
    // Returning false makes sax_parse return false, which parseJsonWatching turns into a
    // data-corrupted error.
    bool parse_error(std::size_t, const std::string &, const json::exception &) { return false; }

    json &result() { return m_root; }
    [[nodiscard]] bool repeatedKey() const { return m_repeatedKey; }

private:
    template <typename Value> bool put(Value &&value)
    {
        insert(std::forward<Value>(value));
        return true;
    }

    // Returns a pointer to where the value landed, so open() can push it as the new innermost
    // container.
    template <typename Value> json *insert(Value &&value)
    {
        if (m_open.empty()) {
            m_root = json(std::forward<Value>(value));
            return &m_root;
        }
        json &container = *m_open.back();
        if (container.is_array()) {
            auto &array = *container.get_ptr<json::array_t *>();
            array.emplace_back(std::forward<Value>(value));
            return &array.back();
        }
        // operator[] creates the member if it is absent and otherwise returns the existing one,
        // which is then replaced.
        json &member = (*container.get_ptr<json::object_t *>())[m_key];
        member = json(std::forward<Value>(value));
        return &member;
    }

    bool open(json::value_t kind)
    {
        // When m_open already holds kMaximumJSONDepth containers, a further opening returns false
        // and the parse stops there; so 512 nested arrays parse and 513 fail.
        if (m_open.size() >= kMaximumJSONDepth)
            return false;
        // The parent holds the new container until it closes, so the pointer stays valid.
        m_open.push_back(insert(kind));
        // The key set is pushed after the container, so it lines up with the object that
        // end_object() closes.
        if (m_watchKeys && kind == json::value_t::object)
            m_keys.emplace_back();
        return true;
    }

    json m_root;
    // Stack of the open containers, innermost last; each pointer points into m_root's tree.
    std::vector<json *> m_open;
    // The most recent key, used by insert() when the innermost container is an object.
    json::string_t m_key;
    bool m_watchKeys;
    bool m_repeatedKey = false;
    // One set of seen keys for each open object while keys are watched, innermost last.
    std::vector<std::set<std::string>> m_keys;
};

// repeatedKey is written only after a successful parse, and the tree is moved out of the builder.
nlohmann::json parseJsonWatching(std::string_view text, bool watchKeys, bool *repeatedKey)
{
    DepthLimitedTreeBuilder builder(watchKeys);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder))
        throw DecodingError::dataCorrupted({}, "The given data was not valid JSON.");
    if (repeatedKey != nullptr)
        *repeatedKey = builder.repeatedKey();
    return std::move(builder.result());
}

} // namespace

nlohmann::json parseJson(std::string_view text)
{
    return parseJsonWatching(text, false, nullptr);
}

nlohmann::json parseJson(std::string_view text, bool &repeatedKey)
{
    return parseJsonWatching(text, true, &repeatedKey);
}

namespace {

void requireNonNull(const nlohmann::json &value, const CodingPath &path, std::string_view expected)
{
    if (value.is_null())
        throw DecodingError::valueNotFound(path, expected);
}

} // namespace

std::string readString(const nlohmann::json &value, const CodingPath &path)
{
    requireNonNull(value, path, "String");
    if (!value.is_string())
        throw DecodingError::typeMismatch(path, "String");
    return value.get_ref<const std::string &>();
}

std::int64_t readInteger(const nlohmann::json &value, const CodingPath &path)
{
    requireNonNull(value, path, "Int");
    // nlohmann stores non-negative integers as unsigned, so those take the next branch; values
    // above INT64_MAX, such as 9223372036854775808, are a mismatch.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw DecodingError::typeMismatch(path, "Int");
        return static_cast<std::int64_t>(unsignedValue);
    }
    // A float counts only when it is whole and in range: 3e2 reads as 300, while 3.5, infinity and
    // 9.3e18 fail.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2^63 is exactly representable and out of range; -2^63 is in range.
        constexpr double kUpper = 9223372036854775808.0;
        if (std::isfinite(number) && std::trunc(number) == number && number >= -kUpper && number < kUpper)
            return static_cast<std::int64_t>(number);
    }
    throw DecodingError::typeMismatch(path, "Int");
}

double readNumber(const nlohmann::json &value, const CodingPath &path)
{
    requireNonNull(value, path, "Double");
    if (!value.is_number())
        throw DecodingError::typeMismatch(path, "Double");
    return value.get<double>();
}

bool readBool(const nlohmann::json &value, const CodingPath &path)
{
    requireNonNull(value, path, "Bool");
    if (!value.is_boolean())
        throw DecodingError::typeMismatch(path, "Bool");
    return value.get<bool>();
}

const nlohmann::json &readObject(const nlohmann::json &value, const CodingPath &path)
{
    requireNonNull(value, path, "Dictionary");
    if (!value.is_object())
        throw DecodingError::typeMismatch(path, "Dictionary");
    return value;
}

const nlohmann::json &readArray(const nlohmann::json &value, const CodingPath &path)
{
    requireNonNull(value, path, "Array");
    if (!value.is_array())
        throw DecodingError::typeMismatch(path, "Array");
    return value;
}

std::vector<std::string> readStrings(const nlohmann::json &value, const CodingPath &path)
{
    return readList(value, path, [](const nlohmann::json &element, const CodingPath &p) {
        return readString(element, p);
    });
}

std::set<std::string> requireExactKeys(const nlohmann::json &value, const CodingPath &path,
                                       const std::set<std::string> &required,
                                       const std::set<std::string> &allowed,
                                       std::string_view failureDescription)
{
    const nlohmann::json &object = readObject(value, path);
    std::set<std::string> present;
    for (const auto &item : object.items())
        present.insert(item.key());
    // accepted stays false once any check fails. With required {id}, allowed {id, name} and
    // present {id, extra}, extra is outside allowed and the object is refused.
    bool accepted = true;
    for (const std::string &key : required)
        accepted = accepted && present.count(key) == 1;
    for (const std::string &key : present)
        accepted = accepted && allowed.count(key) == 1;
    if (!accepted)
        throw DecodingError::dataCorrupted(path, std::string(failureDescription));
    return present;
}

std::set<std::string> requireExactKeySet(const nlohmann::json &value, const CodingPath &path,
                                         const std::set<std::string> &keys,
                                         std::string_view failureDescription)
{
    return requireExactKeys(value, path, keys, keys, failureDescription);
}

namespace {

/// The value under an optional key, read by `read` at the key's path; nothing when the key is
/// missing or null.
template <typename V>
std::optional<V> readOptional(const ObjectReader &in, std::string_view key,
                              V (*read)(const nlohmann::json &, const CodingPath &))
{
    if (const nlohmann::json *value = in.optional(key))
        return read(*value, in.at(key));
    return std::nullopt;
}

} // namespace

// A null value throws valueNotFound and any other non-object throws typeMismatch, both from
// readObject. m_object points at value itself, so value must outlive the reader.
ObjectReader::ObjectReader(const nlohmann::json &value, CodingPath path)
    : m_object(&readObject(value, path))
    , m_path(std::move(path))
{
}

bool ObjectReader::contains(std::string_view key) const
{
    return m_object->find(key) != m_object->end();
}

const nlohmann::json &ObjectReader::required(std::string_view key, std::string_view expected) const
{
    const auto found = m_object->find(key);
    if (found == m_object->end())
        throw DecodingError::keyNotFound(at(key));
    if (found->is_null())
        throw DecodingError::valueNotFound(at(key), expected);
    return *found;
}

const nlohmann::json *ObjectReader::optional(std::string_view key) const
{
    const auto found = m_object->find(key);
    // Missing and null are treated alike here, unlike required(), which tells them apart.
    if (found == m_object->end() || found->is_null())
        return nullptr;
    return &*found;
}

std::string ObjectReader::string(std::string_view key) const
{
    return readString(required(key, "String"), at(key));
}

std::optional<std::string> ObjectReader::optionalString(std::string_view key) const
{
    return readOptional(*this, key, readString);
}

std::int64_t ObjectReader::integer(std::string_view key) const
{
    return readInteger(required(key, "Int"), at(key));
}

std::optional<std::int64_t> ObjectReader::optionalInteger(std::string_view key) const
{
    return readOptional(*this, key, readInteger);
}

double ObjectReader::number(std::string_view key) const
{
    return readNumber(required(key, "Double"), at(key));
}

std::optional<double> ObjectReader::optionalNumber(std::string_view key) const
{
    return readOptional(*this, key, readNumber);
}

bool ObjectReader::boolean(std::string_view key) const
{
    return readBool(required(key, "Bool"), at(key));
}

std::optional<bool> ObjectReader::optionalBoolean(std::string_view key) const
{
    return readOptional(*this, key, readBool);
}

std::vector<std::string> ObjectReader::strings(std::string_view key) const
{
    return readStrings(required(key, "Array"), at(key));
}

std::optional<std::vector<std::string>> ObjectReader::optionalStrings(std::string_view key) const
{
    return readOptional(*this, key, readStrings);
}

// The nested reader's path extends this one's by key, so errors inside it name the full path.
ObjectReader ObjectReader::object(std::string_view key) const
{
    return ObjectReader(required(key, "Dictionary"), at(key));
}

} // namespace brannoway
