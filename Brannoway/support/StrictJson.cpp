#include "StrictJson.h"

#include <cmath>
#include <limits>

namespace brannoway {

nlohmann::json parseJson(std::string_view text)
{
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded())
        throw DecodingError::dataCorrupted({}, "The given data was not valid JSON.");
    return value;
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
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw DecodingError::typeMismatch(path, "Int");
        return static_cast<std::int64_t>(unsignedValue);
    }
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
    return readList(value, path, [](const nlohmann::json &element, const CodingPath &p) { return readString(element, p); });
}

std::set<std::string> requireExactKeys(const nlohmann::json &value, const CodingPath &path,
                                       const std::set<std::string> &required, const std::set<std::string> &allowed,
                                       std::string_view failureDescription)
{
    const nlohmann::json &object = readObject(value, path);
    std::set<std::string> present;
    for (const auto &item : object.items())
        present.insert(item.key());
    bool accepted = true;
    for (const std::string &key : required)
        accepted = accepted && present.count(key) == 1;
    for (const std::string &key : present)
        accepted = accepted && allowed.count(key) == 1;
    if (!accepted)
        throw DecodingError::dataCorrupted(path, std::string(failureDescription));
    return present;
}

std::set<std::string> requireExactKeys(const nlohmann::json &value, const CodingPath &path,
                                       const std::set<std::string> &keys, std::string_view failureDescription)
{
    return requireExactKeys(value, path, keys, keys, failureDescription);
}

ObjectReader::ObjectReader(const nlohmann::json &value, CodingPath path)
    : m_object(&readObject(value, path))
    , m_path(std::move(path))
{}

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
    if (const nlohmann::json *value = optional(key))
        return readString(*value, at(key));
    return std::nullopt;
}

std::int64_t ObjectReader::integer(std::string_view key) const
{
    return readInteger(required(key, "Int"), at(key));
}

std::optional<std::int64_t> ObjectReader::optionalInteger(std::string_view key) const
{
    if (const nlohmann::json *value = optional(key))
        return readInteger(*value, at(key));
    return std::nullopt;
}

double ObjectReader::number(std::string_view key) const
{
    return readNumber(required(key, "Double"), at(key));
}

std::optional<double> ObjectReader::optionalNumber(std::string_view key) const
{
    if (const nlohmann::json *value = optional(key))
        return readNumber(*value, at(key));
    return std::nullopt;
}

bool ObjectReader::boolean(std::string_view key) const
{
    return readBool(required(key, "Bool"), at(key));
}

std::optional<bool> ObjectReader::optionalBoolean(std::string_view key) const
{
    if (const nlohmann::json *value = optional(key))
        return readBool(*value, at(key));
    return std::nullopt;
}

std::vector<std::string> ObjectReader::strings(std::string_view key) const
{
    return readStrings(required(key, "Array"), at(key));
}

std::optional<std::vector<std::string>> ObjectReader::optionalStrings(std::string_view key) const
{
    if (const nlohmann::json *value = optional(key))
        return readStrings(*value, at(key));
    return std::nullopt;
}

ObjectReader ObjectReader::object(std::string_view key) const
{
    return ObjectReader(required(key, "Dictionary"), at(key));
}

} // namespace brannoway
