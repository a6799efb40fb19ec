// The strict reader and what every answer goes through: parsing under the nesting limit, the
// free-form JSON value and its texts, and the roads of a failed answer (its message and the
// structured refusals a 403 or 428 answer may carry).

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseServerError.h"
#include "Brannoway/client/JSONValue.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"
#include "FuzzSupport.h"

#include <nlohmann/json.hpp>

namespace brannoway::fuzz {
namespace {

/// Arrays and objects nested at the deepest point of the tree.
std::size_t depthOf(const nlohmann::json &json)
{
    std::size_t deepest = 0;
    if (json.is_structured()) {
        for (const nlohmann::json &child : json)
            deepest = std::max(deepest, depthOf(child));
        return deepest + 1;
    }
    return 0;
}

void readValue(std::string_view text)
{
    nlohmann::json json;
    try {
        json = parseJson(text);
    } catch (const DecodingError &error) {
        require(error.kind() == DecodingError::Kind::DataCorrupted, "unreadable text is corrupt data");
        return;
    }
    require(depthOf(json) <= kMaximumJSONDepth, "the nesting limit holds");
    bool repeated = false;
    require(parseJson(text, repeated) == json, "watching keys reads the same tree");
    const JSONValue value = JSONValue::decode(json);
    require(JSONValue::decode(value.encode()) == value, "a value survives its encoding");
    const std::string description = value.description();
    require(text::isValidUtf8(description), "descriptions are UTF-8");
    (void)value.stringValue();
}

void readFailedAnswer(std::string_view body)
{
    for (const long status : {428L, 503L}) {
        EnterpriseHTTPResponse response;
        response.status = status;
        const std::string message = enterpriseFailedAnswerMessage(response, body);
        // Within the error body's limit, the message is bounded by that limit plus the fixed
        // wording around it, whatever the body holds.
        require(body.size() > 16'384 || message.size() <= 16'384 + 128,
                "the failed answer message is bounded");
        allowingRefusals([&] { (void)EnterpriseAPIClient::validatedResponse(body, response); });
    }
}

} // namespace
} // namespace brannoway::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text = brannoway::fuzz::bytes(data, size);
    brannoway::fuzz::readValue(text);
    brannoway::fuzz::readFailedAnswer(text);
    return 0;
}
