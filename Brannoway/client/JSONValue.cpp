/*
 * Converts between nlohmann::json and JSONValue's variant, compares values and renders them as
 * text. decode and encode recurse through objects and arrays, and every JSON number travels as a
 * double. enterpriseNumberText writes a double in fixed or exponent form with at least one
 * fractional digit. The pretty printer writes numbers without a trailing ".0" and strings through
 * appendJSONString. Its two entry points differ only in the byte limit and whether "/" is escaped.
 */
#include "JSONValue.h"

#include "Brannoway/client/JSONText.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/JSONNumber.h"
#include "Brannoway/support/RecordCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace brannoway {

// Every number, integer or not, becomes a double, so 51 and 51.0 decode alike. Each child receives
// the path extended by its key or index. Any other json kind, such as binary, throws
// invalidResponse.
JSONValue JSONValue::decode(const nlohmann::json &json, const CodingPath &path)
{
    if (json.is_null())
        return JSONValue();
    if (json.is_boolean())
        return JSONValue(Value{json.get<bool>()});
    if (json.is_number())
        return JSONValue(Value{json.get<double>()});
    if (json.is_string())
        return JSONValue(Value{json.get<std::string>()});
    if (json.is_object()) {
        Object object;
        for (const auto &item : json.items())
            object.emplace(item.key(), decode(item.value(), path.key(item.key())));
        return JSONValue(Value{std::move(object)});
    }
    if (json.is_array()) {
        Array array;
        array.reserve(json.size());
        std::size_t index = 0;
        for (const auto &element : json)
            array.push_back(decode(element, path.index(index++)));
        return JSONValue(Value{std::move(array)});
    }
    throw EnterpriseAPIError::invalidResponse();
}

nlohmann::json JSONValue::encode() const
{
    struct Encoder
    {
        nlohmann::json operator()(std::nullptr_t) const { return nullptr; }
        nlohmann::json operator()(bool value) const { return value; }
        nlohmann::json operator()(double value) const
        {
            // By the one number writer: 51 goes out as 51, never 51.0. A non-finite value (never
            // read from JSON, only made by code) is not refused here: nlohmann writes it as null.
            if (!std::isfinite(value))
                return value;
            return jsonNumber(value);
        }
        nlohmann::json operator()(const std::string &value) const { return value; }
        nlohmann::json operator()(const Object &object) const
        {
            nlohmann::json out = nlohmann::json::object();
            for (const auto &[key, member] : object)
                out[key] = member.encode();
            return out;
        }
        nlohmann::json operator()(const Array &array) const
        {
            nlohmann::json out = nlohmann::json::array();
            for (const JSONValue &element : array)
                out.push_back(element.encode());
            return out;
        }
    };
    return std::visit(Encoder{}, m_value);
}

// Kinds are compared first, so each later dereference of b's string, object or array pointer
// matches a's kind. Strings, objects and arrays compare through the codec helpers, and containers
// recurse through this function; null, bool and number fall back to JSONValue's own equality.
bool codec::ValueTraits<JSONValue>::equal(const JSONValue &a, const JSONValue &b)
{
    if (a.value().index() != b.value().index())
        return false;
    if (const auto *text = a.asString())
        return detail::same(*text, *b.asString());
    if (const auto *object = a.asObject())
        return detail::sameMaps(*object, *b.asObject(), &equal);
    if (const auto *array = a.asArray()) {
        const JSONValue::Array &other = *b.asArray();
        return array->size() == other.size() &&
               std::equal(array->begin(), array->end(), other.begin(), &equal);
    }
    return a == b;
}

// Scalars only: strings as they are, numbers through enterpriseNumberText (51 gives "51.0"),
// booleans as "true" or "false". Null, objects and arrays give none.
std::optional<std::string> JSONValue::stringValue() const
{
    if (const auto *text = asString())
        return *text;
    if (const auto *number = asNumber())
        return enterpriseNumberText(*number);
    if (const auto *flag = asBool())
        return *flag ? "true" : "false";
    return std::nullopt;
}

std::string JSONValue::description() const
{
    // Containers are pretty printed without a byte limit and with "/" unescaped; null gives an
    // empty string.
    if (asObject() != nullptr || asArray() != nullptr)
        return enterprisePrettyJSON(encode());
    return stringValue().value_or(std::string());
}

namespace {

// to_chars in scientific form without a precision writes the shortest text that reads back to the
// same double. The text is split at 'e': 1.5e-7 gives "1.5e-07", so the mantissa is "1.5" and the
// exponent is -7.
std::string shortestScientific(double number, int &exponent)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    exponent = std::stoi(text.substr(e + 1));
    return text.substr(0, e);
}

} // namespace

std::string enterpriseNumberText(double number)
{
    if (std::isnan(number))
        return "nan";
    if (std::isinf(number))
        return number < 0 ? "-inf" : "inf";
    // Zero keeps its sign, so -0.0 is not printed as "0.0".
    if (number == 0)
        return std::signbit(number) ? "-0.0" : "0.0";
    const double magnitude = std::fabs(number);
    // Between 1e-4 and 1e16 the shortest fixed form is used, plus ".0" when it has no point: 51
    // gives "51.0", and 0.25 stays "0.25".
    if (magnitude >= 1e-4 && magnitude < 1e16) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
        std::string text(buffer, result.ptr);
        if (text.find('.') == std::string::npos)
            text += ".0";
        return text;
    }
    int exponent = 0;
    std::string mantissa = shortestScientific(number, exponent);
    char exponentText[16];
    // The exponent always carries a sign and at least two digits: 1e20 gives "1e+20" and 1.5e-7
    // gives "1.5e-07".
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + exponentText;
}

void appendJSONString(std::string &out, std::string_view text, bool escapeSlash)
{
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '/':
            out += escapeSlash ? "\\/" : "/";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

namespace {

// Integers are dumped as stored, and doubles that jsonWholeNumber accepts are printed as plain
// integers. Any other double goes through enterpriseNumberText with a trailing ".0" dropped, so
// 2.5 stays "2.5".
std::string jsonNumberText(const nlohmann::json &json)
{
    if (json.is_number_integer())
        return json.dump();
    const double number = json.get<double>();
    if (const std::optional<std::int64_t> whole = jsonWholeNumber(number))
        return std::to_string(*whole);
    std::string text = enterpriseNumberText(number);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text;
}

// Once the output exceeds maximumBytes, nothing more is appended, checked on entry and before each
// member. A limited text can therefore stop inside a structure.
void writePretty(std::string &out, const nlohmann::json &json, int depth, std::size_t maximumBytes,
                 bool escapeSlash)
{
    if (out.size() > maximumBytes)
        return;
    // Members indent two spaces per level beyond their container: at depth 0 they sit at 2 spaces
    // and the closing bracket at column 0.
    const std::string indent(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    const std::string closing(static_cast<std::size_t>(2 * depth), ' ');
    if (json.is_object() || json.is_array()) {
        const bool isObject = json.is_object();
        const std::string open = isObject ? "{" : "[";
        const std::string close = isObject ? "}" : "]";
        if (json.empty()) {
            // An empty container prints as its opening bracket, a blank line, then the closing
            // bracket at the container's own indentation.
            out += open + "\n\n" + closing + close;
            return;
        }
        out += open + "\n";
        bool first = true;
        for (const auto &item : json.items()) { // nlohmann::json keeps keys sorted
            if (out.size() > maximumBytes)
                return;
            if (!first)
                out += ",\n";
            first = false;
            out += indent;
            if (isObject) {
                appendJSONString(out, item.key(), escapeSlash);
                // Keys are separated from values by " : ", with a space on each side.
                out += " : ";
            }
            writePretty(out, item.value(), depth + 1, maximumBytes, escapeSlash);
        }
        out += "\n" + closing + close;
    } else if (json.is_string()) {
        appendJSONString(out, json.get_ref<const std::string &>(), escapeSlash);
    } else if (json.is_number()) {
        out += jsonNumberText(json);
    } else if (json.is_boolean()) {
        out += json.get<bool>() ? "true" : "false";
    } else {
        out += "null";
    }
}

} // namespace

std::string enterprisePrettyJSON(const nlohmann::json &json)
{
    std::string out;
    writePretty(out, json, 0, std::string::npos, false);
    return out;
}

std::string enterprisePrettyJSON(const nlohmann::json &json, std::size_t maximumBytes)
{
    std::string out;
    // The bounded form also escapes "/" as "\/".
    writePretty(out, json, 0, maximumBytes, true);
    return out;
}

} // namespace brannoway
