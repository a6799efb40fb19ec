#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace brannoway {

/// Any JSON value, for answers the client passes through without modelling them.
/// Numbers are 64-bit floating point; equality is deep and a NaN equals nothing. Numbers are
/// written by the one number writer (Brannoway/support/JSONNumber.h): a whole number within
/// ±2^53 as an integer, so a value read or typed as 5 goes out as 5.
class JSONValue
{
public:
    using Object = std::map<std::string, JSONValue>;
    using Array = std::vector<JSONValue>;
    using Value = std::variant<std::nullptr_t, bool, double, std::string, Object, Array>;

    JSONValue() = default;
    explicit JSONValue(Value value)
        : m_value(std::move(value))
    {
    }

    [[nodiscard]] const Value &value() const { return m_value; }
    [[nodiscard]] bool isNull() const { return std::holds_alternative<std::nullptr_t>(m_value); }
    [[nodiscard]] const std::string *asString() const { return std::get_if<std::string>(&m_value); }
    [[nodiscard]] const double *asNumber() const { return std::get_if<double>(&m_value); }
    [[nodiscard]] const bool *asBool() const { return std::get_if<bool>(&m_value); }
    [[nodiscard]] const Object *asObject() const { return std::get_if<Object>(&m_value); }
    [[nodiscard]] const Array *asArray() const { return std::get_if<Array>(&m_value); }

    static JSONValue decode(const nlohmann::json &json, const CodingPath &path = {});
    [[nodiscard]] nlohmann::json encode() const;

    /// The scalar text: a string itself, a number in its shortest round-trip form (a whole
    /// number keeps ".0", so 1 reads "1.0"), "true"/"false"; nothing for null, objects and arrays.
    [[nodiscard]] std::optional<std::string> stringValue() const;
    /// The text form: as `stringValue` for scalars, "" for null, the pretty JSON for
    /// objects and arrays.
    [[nodiscard]] std::string description() const;

    bool operator==(const JSONValue &other) const { return m_value == other.m_value; }

private:
    Value m_value{nullptr};
};

namespace codec {

/// In a record field a JSON null is a value of its own (a required key may hold it), and texts
/// inside (object keys included) compare by canonical equivalence, numbers by value.
template <> struct ValueTraits<JSONValue>
{
    static constexpr bool kNullIsValue = true;
    static bool equal(const JSONValue &a, const JSONValue &b);
};

} // namespace codec

/// The shortest text of a double that reads back to it, as the platform writes numbers in
/// messages: "1.0", "0.1", "1e+16", "1e-05".
std::string enterpriseNumberText(double number);

/// The shared pretty form: keys sorted, two-space indent, `"key" : value`; "/" is written as
/// itself, so addresses read as they are.
std::string enterprisePrettyJSON(const nlohmann::json &json);
/// The detail text of a service failure: the same form, except that "/" is written escaped as
/// "\/" (failure messages keep the text they always had), and the writing stops soon after the
/// text passes `maximumBytes`: the end of a longer text is not written, and the caller cuts what
/// was.
std::string enterprisePrettyJSON(const nlohmann::json &json, std::size_t maximumBytes);

} // namespace brannoway
