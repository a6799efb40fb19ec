#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace brannoway {

// The store's one authenticated road for the operations of the areas. An operation notes the
// session once, before its first call (`requireHeldSession`), makes every call with that
// session's identifier and publishes only while that session lasts. An `unauthenticated`
// answer then signs out only that session, so a late answer of an ended session never signs
// out the one that replaced it. Nothing here publishes; every other failure passes unchanged.

/// The held identifier and its generation, read in one section, or `unauthenticated`.
inline EnterpriseHeldSession requireHeldSession(EnterpriseWorkspace &workspace)
{
    return workspace.withState([](const EnterpriseWorkspace::Locked &locked) {
        return EnterpriseHeldSession{locked.requireSessionJTI(), locked.generation()};
    });
}

/// Runs a call made under `held`; an `unauthenticated` failure signs out while `held` is still
/// the current session and is thrown again either way.
template <typename F>
auto signingOutOnUnauthenticated(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held, F &&call)
    -> std::invoke_result_t<F>
{
    try {
        return std::forward<F>(call)();
    } catch (...) {
        if (!enterpriseIsUnauthenticated(std::current_exception()))
            throw;
    }
    workspace.signOutSession(held.generation);
    throw EnterpriseAPIError::unauthenticated();
}

template <typename T>
T authenticatedGet(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held, std::string path,
                   std::vector<URLQueryItem> query, std::stop_token stop = {})
{
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return workspace.client().send<T>(std::move(path), EnterpriseHTTPMethod::Get, std::move(query),
                                          held.sessionJTI, stop);
    });
}

template <typename T>
T authenticatedSend(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held, std::string path,
                    EnterpriseHTTPMethod method, const nlohmann::json &json, std::stop_token stop = {})
{
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return workspace.client().sendJSON<T>(std::move(path), method, {}, json, held.sessionJTI, {}, stop);
    });
}

/// A call with a JSON body whose successful answer is not read (a delete sends "{}").
inline void authenticatedDiscard(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                                 std::string path, EnterpriseHTTPMethod method, const nlohmann::json &json,
                                 std::stop_token stop = {})
{
    signingOutOnUnauthenticated(workspace, held, [&] {
        workspace.client().discardJSON(std::move(path), method, {}, json, held.sessionJTI, stop);
    });
}

/// `authenticatedSend` with query items, percent-encoded by the client in the given order.
template <typename T>
T authenticatedSend(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held, std::string path,
                    EnterpriseHTTPMethod method, std::vector<URLQueryItem> query, const nlohmann::json &json,
                    std::stop_token stop = {})
{
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return workspace.client().sendJSON<T>(std::move(path), method, std::move(query), json,
                                              held.sessionJTI, {}, stop);
    });
}

/// `authenticatedDiscard` with query items.
inline void authenticatedDiscard(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                                 std::string path, EnterpriseHTTPMethod method,
                                 std::vector<URLQueryItem> query, const nlohmann::json &json,
                                 std::stop_token stop = {})
{
    signingOutOnUnauthenticated(workspace, held, [&] {
        workspace.client().discardJSON(std::move(path), method, std::move(query), json, held.sessionJTI,
                                       stop);
    });
}

/// Publishes in one section while the session of `held` lasts. Once it has ended or been
/// replaced nothing is published and the operation ends with `unauthenticated`.
template <typename F>
void publishInSession(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held, F &&publish)
{
    if (!workspace.publishIfCurrent(held.generation, std::forward<F>(publish)))
        throw EnterpriseAPIError::unauthenticated();
}

} // namespace brannoway
