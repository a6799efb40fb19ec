/*
 * Turns a JSONValue into one canonical byte string and hashes it, refusing any value that has no
 * canonical form. `write` walks the value's variant recursively and appends to a single output
 * string that every level shares. `writeText` and `writeNumber` handle the leaves that can fail.
 * `bytes` is the entry point and checks the final length. `hash` applies SHA-256 to those bytes,
 * so two parties get equal digests only when their values serialise to exactly the same bytes.
 */
#include "EnterpriseContractCanonicalJSON.h"

#include "Brannoway/client/JSONText.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/JSONNumber.h"
#include "Brannoway/support/Text.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace brannoway::EnterpriseContractCanonicalJSON {

namespace {

// 2^53 - 1 is the largest magnitude at which every integer is exactly representable as a double,
// and it is the bound the header promises.
constexpr std::int64_t kLargestSafeInteger = 9'007'199'254'740'991;

void writeText(std::string &out, const std::string &text)
{
    // The whole text is validated before any of it is appended. On a throw, the partly built
    // output is discarded, because the exception leaves `bytes`.
    if (!text::isValidUtf8(text))
        throw EnterpriseAPIError::invalidResponse();
    // In valid UTF-8 every byte below 0x20 is a scalar of its own, so bytes can be escaped.
    appendJSONString(out, text);
}

void writeNumber(std::string &out, double number)
{
    // The integer the body writes (-0.0 becomes 0), here held within ±(2^53 - 1).
    const std::optional<std::int64_t> whole = jsonWholeNumber(number);
    // For example, 3.0 is written as "3". A value with no whole form, such as 2.5 or a non-finite
    // one, is refused, and so is 2^53, which is one past the bound.
    if (!whole || *whole < -kLargestSafeInteger || *whole > kLargestSafeInteger)
        throw EnterpriseAPIError::invalidResponse();
    out += std::to_string(*whole);
}

void write(std::string &out, const JSONValue &value)
{
    // Checking the size on entry to every node stops the recursion soon after the limit is passed,
    // instead of building an arbitrarily large string first.
    if (out.size() > kMaximumBytes)
        throw EnterpriseAPIError::invalidResponse();
    const JSONValue::Value &v = value.value();
    if (std::holds_alternative<std::nullptr_t>(v)) {
        out += "null";
    } else if (const bool *flag = std::get_if<bool>(&v)) {
        out += *flag ? "true" : "false";
    } else if (const double *number = std::get_if<double>(&v)) {
        writeNumber(out, *number);
    } else if (const std::string *text = std::get_if<std::string>(&v)) {
        writeText(out, *text);
    } else if (const JSONValue::Array *array = std::get_if<JSONValue::Array>(&v)) {
        out.push_back('[');
        // Elements keep their stored order, and a comma goes only between them, so an empty array
        // is written as "[]".
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i > 0)
                out.push_back(',');
            write(out, (*array)[i]);
        }
        out.push_back(']');
    } else if (const JSONValue::Object *object = std::get_if<JSONValue::Object>(&v)) {
        // std::map orders keys bytewise, and the byte order of UTF-8 is the code-point order.
        out.push_back('{');
        bool first = true;
        // Keys go through `writeText` too, so a key that is not UTF-8 is refused just like a
        // value. An empty object is written as "{}".
        for (const auto &[key, member] : *object) {
            if (!first)
                out.push_back(',');
            first = false;
            writeText(out, key);
            out.push_back(':');
            write(out, member);
        }
        out.push_back('}');
    }
}

} // namespace

std::string bytes(const JSONValue &value)
{
    std::string out;
    write(out, value);
    // The last leaf written can push the output past the limit after `write`'s own entry checks,
    // so the size is checked once more here.
    if (out.size() > kMaximumBytes)
        throw EnterpriseAPIError::invalidResponse();
    return out;
}

std::string hash(const JSONValue &value)
{
    // Any refusal from `bytes` propagates, so a digest is produced only for a value whose
    // canonical form exists.
    return sha256Hex(bytes(value));
}

} // namespace brannoway::EnterpriseContractCanonicalJSON
