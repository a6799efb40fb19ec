#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <nlohmann/json.hpp>

#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace brannoway {

// The store's authenticated road for the operations of the areas: a call under the held
// session that signs out on `unauthenticated`. Neither publishes anything nor tests the
// generation, so an answer of an ended session still reaches the caller.

/// A GET under the held session, decoded as `T`.
template <typename T>
T authenticatedGet(EnterpriseWorkspace &workspace, std::string path, std::vector<URLQueryItem> query,
                   std::stop_token stop = {})
{
    std::string sessionJTI = workspace.requireSessionJTI();
    return workspace.signingOutOnUnauthenticated([&] {
        return workspace.client().send<T>(std::move(path), EnterpriseHTTPMethod::Get, std::move(query),
                                          std::move(sessionJTI), stop);
    });
}

/// A call with a JSON body under the held session, with no extra header (so never an
/// idempotency key), decoded as `T`.
template <typename T>
T authenticatedSend(EnterpriseWorkspace &workspace, std::string path, EnterpriseHTTPMethod method,
                    std::vector<URLQueryItem> query, const nlohmann::json &json, std::stop_token stop = {})
{
    std::string sessionJTI = workspace.requireSessionJTI();
    return workspace.signingOutOnUnauthenticated([&] {
        return workspace.client().sendJSON<T>(std::move(path), method, std::move(query), json,
                                              std::move(sessionJTI), {}, stop);
    });
}

} // namespace brannoway
