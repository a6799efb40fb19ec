#include "EnterpriseContractWireDecoder.h"

#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"

#include <algorithm>
#include <cmath>

namespace brannoway {

namespace {

bool isNumberByte(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

/// One pass over the bytes: outside strings, a "-" or a digit starts a number token that
/// runs over digits and "+-.Ee"; a token with a fraction or an exponent refuses the data.
bool holdsOnlyIntegers(std::string_view data)
{
    bool inString = false;
    std::size_t i = 0;
    while (i < data.size()) {
        const char c = data[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            ++i;
        } else if (c == '"') {
            inString = true;
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            while (i < data.size() && isNumberByte(data[i]))
                ++i;
            if (data.substr(start, i - start).find_first_of(".Ee") != std::string_view::npos)
                return false;
        } else {
            ++i;
        }
    }
    return true;
}

[[noreturn]] void refuse()
{
    throw EnterpriseAPIError::invalidResponse();
}

} // namespace

nlohmann::json EnterpriseContractWireDecoder::parse(std::string_view data)
{
    if (data.empty() || data.size() > EnterpriseContractCanonicalJSON::kMaximumBytes)
        refuse();
    if (!holdsOnlyIntegers(data))
        refuse();
    bool repeated = false;
    nlohmann::json value = parseJson(data, repeated);
    if (repeated)
        refuse();
    return value;
}

void refuseContractAnswer()
{
    refuse();
}

bool contractCodesContain(ContractWire::Codes codes, std::string_view value)
{
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}

bool contractCodeList(const std::vector<std::string> &values, std::size_t min, std::size_t max,
                      ContractWire::Codes codes)
{
    if (values.size() < min || values.size() > max)
        return false;
    for (auto value = values.begin(); value != values.end(); ++value) {
        if (!contractCodesContain(codes, *value) || std::find(values.begin(), value, *value) != value)
            return false;
    }
    return true;
}

bool ContractWire::hasExactKeys(const JSONValue::Object &members,
                                std::initializer_list<std::string_view> keys)
{
    if (members.size() != keys.size())
        return false;
    return std::all_of(keys.begin(), keys.end(),
                       [&](std::string_view key) { return members.count(std::string(key)) == 1; });
}

ContractWire ContractWire::exactly(const JSONValue &value, std::initializer_list<std::string_view> keys)
{
    const JSONValue::Object *members = value.asObject();
    if (members == nullptr || !hasExactKeys(*members, keys))
        refuse();
    return ContractWire(*members);
}

const JSONValue *ContractWire::find(std::string_view key) const
{
    const auto found = m_members->find(std::string(key));
    return found == m_members->end() ? nullptr : &found->second;
}

const JSONValue &ContractWire::at(std::string_view key) const
{
    const JSONValue *value = find(key);
    if (value == nullptr)
        refuse();
    return *value;
}

std::string ContractWire::string(std::string_view key, std::size_t min, std::size_t max) const
{
    const std::string *text = at(key).asString();
    if (text == nullptr)
        refuse();
    const std::size_t length = text::scalarCount(*text);
    if (length < min || length > max)
        refuse();
    return *text;
}

std::int64_t ContractWire::integer(std::string_view key, std::int64_t min, std::int64_t max) const
{
    const double *number = at(key).asNumber();
    if (number == nullptr || !std::isfinite(*number) || std::round(*number) != *number)
        refuse();
    // The bounds never exceed 2^53 - 1 in magnitude, so they compare exactly as doubles.
    if (*number < static_cast<double>(min) || *number > static_cast<double>(max))
        refuse();
    return static_cast<std::int64_t>(*number);
}

std::vector<std::string> ContractWire::strings(std::string_view key, std::size_t min, std::size_t max,
                                               std::optional<Codes> codes) const
{
    const JSONValue::Array *array = at(key).asArray();
    if (array == nullptr || array->size() < min || array->size() > max)
        refuse();
    std::vector<std::string> texts;
    texts.reserve(array->size());
    for (const JSONValue &element : *array) {
        const std::string *text = element.asString();
        if (text == nullptr)
            refuse();
        if (codes && (!contractCodesContain(*codes, *text) ||
                      std::find(texts.begin(), texts.end(), *text) != texts.end()))
            refuse();
        texts.push_back(*text);
    }
    return texts;
}

bool ContractWire::boolean(std::string_view key) const
{
    const bool *flag = at(key).asBool();
    if (flag == nullptr)
        refuse();
    return *flag;
}

std::string ContractWire::digest(std::string_view key) const
{
    std::string value = string(key, 1, 64);
    if (!isLowerHexSHA256(value))
        refuse();
    return value;
}

} // namespace brannoway
