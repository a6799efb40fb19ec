/*
 * Checks a step-up grant and builds the POST request of a text-access preflight;
 * sendEvidenceTextPreflight calls the check first, then this builder, then performs the call.
 */
#include "EnterpriseEvidenceTextPreflight.h"

#include "Brannoway/client/EnterpriseNativeTransport.h"

namespace brannoway {

void enterpriseCheckStepUpGrant(const std::optional<std::string> &stepUpGrant)
{
    // An absent grant passes; only a present one must be an opaque identifier.
    if (stepUpGrant && !enterpriseIsOpaqueIdentifier(*stepUpGrant))
        throw EnterpriseAPIError::invalidResponse();
}

EnterpriseAPIClient::Call enterpriseEvidenceTextPreflightCall(std::string path, const nlohmann::json &body,
                                                              std::optional<std::string> stepUpGrant,
                                                              std::string sessionJTI)
{
    EnterpriseAPIClient::Call call =
        EnterpriseAPIClient::makeCall(std::move(path), EnterpriseHTTPMethod::Post, {});
    try {
        // With the strict handler, dump throws on a string that is not valid UTF-8, and that throw
        // is reported as invalidResponse.
        call.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception &) {
        throw EnterpriseAPIError::invalidResponse();
    }
    call.contentType = "application/json";
    call.sessionJTI = std::move(sessionJTI);
    call.stepUpGrant = std::move(stepUpGrant);
    return call;
}

} // namespace brannoway
