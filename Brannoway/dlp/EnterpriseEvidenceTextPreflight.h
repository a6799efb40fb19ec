#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>

namespace brannoway {

/// Refuses a step-up grant that breaks the opaque-identifier rule with
/// `EnterpriseAPIError::invalidResponse`; no grant passes.
void enterpriseCheckStepUpGrant(const std::optional<std::string> &stepUpGrant);

/// The request of a text-access preflight: POST of the JSON body to `path`, with the
/// session's identity and, when a grant is given, "X-Step-Up-Grant"; no other header.
EnterpriseAPIClient::Call enterpriseEvidenceTextPreflightCall(std::string path, const nlohmann::json &body,
                                                              std::optional<std::string> stepUpGrant,
                                                              std::string sessionJTI);

/// Sends a text-access preflight and decodes the answer as `T`. The service may refuse with
/// `EnterpriseAPIError::evidenceTextStepUpRequired`; the caller then obtains a grant and
/// repeats the call with it. Checking the answer's content is the caller's business.
/// `Body` is a JSON value or a record with `encode()`.
template <typename T, typename Body>
T sendEvidenceTextPreflight(const EnterpriseAPIClient &client, std::string path, const Body &body,
                            std::optional<std::string> stepUpGrant, std::string sessionJTI,
                            std::stop_token stop = {})
{
    enterpriseCheckStepUpGrant(stepUpGrant);
    nlohmann::json json;
    if constexpr (std::is_same_v<Body, nlohmann::json>)
        json = body;
    else
        json = body.encode();
    return client.perform<T>(enterpriseEvidenceTextPreflightCall(
                                 std::move(path), json, std::move(stepUpGrant), std::move(sessionJTI)),
                             stop);
}

} // namespace brannoway
