#include "RecordCodec.h"

#include "Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brannoway::codec {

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
    if (error.kind() == DecodingError::Kind::KeyNotFound)
        return DecodingError::keyNotFound(path);
    return {error.kind(), std::move(path), error.debugDescription()};
}

namespace detail {

const nlohmann::json &presentValue(const ObjectReader &in, std::string_view key)
{
    const auto found = in.json().find(key);
    if (found == in.json().end())
        throw DecodingError::keyNotFound(in.at(key));
    return *found;
}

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
    if (!std::isfinite(value))
        throw std::domain_error("a non-finite number cannot be written as JSON");
    return value;
}

bool same(const std::string &a, const std::string &b)
{
    return text::canonicallyEqual(a, b);
}

std::string canonicalKey(const std::string &key)
{
    return text::nfc(key);
}

} // namespace detail

} // namespace brannoway::codec
