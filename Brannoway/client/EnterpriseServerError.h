#pragma once

#include "Brannoway/client/EnterpriseHTTPResponse.h"
#include "Brannoway/client/JSONValue.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <optional>
#include <string>
#include <string_view>

namespace brannoway {

/// The service's error answer: an object with an optional "detail".
struct ServerErrorPayload
{
    std::optional<JSONValue> detail;

    /// Throws `DecodingError` when the body is not JSON (or nests too deeply) or is not an object.
    static ServerErrorPayload decode(std::string_view body);
    static const codec::RecordSchema<ServerErrorPayload> &schema();
    /// The message the user sees for this answer.
    [[nodiscard]] std::string message() const;
};

/// The wording for failures of the service's text-recognition pipeline; anything outside
/// its table returns `fallback` unchanged.
std::string enterpriseOCRFailureMessage(const std::optional<std::string> &code, std::optional<bool> retryable,
                                        const std::string &message, const EnterpriseHTTPResponse &response,
                                        const std::string &fallback);

/// The message of a failed answer (status outside 200-299), from its error body.
std::string enterpriseFailedAnswerMessage(const EnterpriseHTTPResponse &response, std::string_view body);

} // namespace brannoway
