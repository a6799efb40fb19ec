/*
 * Reads contract review answers. parse refuses empty or oversized data, then scans the bytes for
 * any number that is not an integer, then parses strictly while noting repeated keys; each refusal
 * throws invalidResponse. decode runs on top of parse, and contractCodeList checks a member list
 * against a closed set of codes.
 */
#include "EnterpriseContractWireDecoder.h"

#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/StrictJson.h"

#include <algorithm>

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
            // A backslash skips the byte after it, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            ++i;
        } else if (c == '"') {
            inString = true;
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Digits inside strings are never scanned. In {"a":"1.5","b":-2}, only -2 forms a
            // token, and it passes. In [1,-2.5], the token -2.5 holds a "." and refuses the data.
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

[[noreturn]] void refuseWire()
{
    throw EnterpriseAPIError::invalidResponse();
}

} // namespace

nlohmann::json EnterpriseContractWireDecoder::parse(std::string_view data)
{
    if (data.empty() || data.size() > EnterpriseContractCanonicalJSON::kMaximumBytes)
        refuseWire();
    if (!holdsOnlyIntegers(data))
        refuseWire();
    bool repeated = false;
    nlohmann::json value = parseJson(data, repeated);
    if (repeated)
        refuseWire();
    return value;
}

void refuseContractAnswer()
{
    refuseWire();
}

bool contractCodesContain(ContractCodes codes, std::string_view value)
{
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}

bool contractCodeList(const std::vector<std::string> &values, std::size_t min, std::size_t max,
                      ContractCodes codes)
{
    // A count outside min..max refuses before any code is looked up.
    if (values.size() < min || values.size() > max)
        return false;
    for (auto value = values.begin(); value != values.end(); ++value) {
        // Searching only the entries before value finds an earlier equal one. For {"a","b","a"},
        // the third entry finds index 0 and the list is refused. The check is quadratic in list
        // length.
        if (!contractCodesContain(codes, *value) || std::find(values.begin(), value, *value) != value)
            return false;
    }
    return true;
}

} // namespace brannoway
