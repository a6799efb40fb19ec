#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <functional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace brannoway {

// The store's reload and the figures after a write, as a table and two hooks that the areas
// fill without naming each other. Each area that reloads with the store contributes its loads
// to the table; the area that runs the reload (and keeps the figures) gives the hooks, which the
// other areas call. The areas hand them over through one function defined where the areas are
// listed (`enterpriseAreaReloads`), which the table calls once, at its first use: every program
// that links the library reloads alike, whatever it calls of the areas.

/// One load of the reload: a call under the reload's session, and what its answer publishes into
/// the contributing area's own slice.
struct EnterpriseReloadPart
{
    /// Stages run one after the other, in ascending order; the parts of a stage load side by
    /// side and publish together, in one section, in ascending `order`.
    int stage = 0;
    int order = 0;
    /// Whether an `unauthenticated` answer of this part signs the reload's session out and
    /// ends the reload; other parts only report it as their failure.
    bool endsReloadOnUnauthenticated = false;
    /// Loads on the reload's thread and returns the publication of its answer. It is given a
    /// copy of the store's client, the reload's session identifier and its stop token.
    std::function<std::function<void(EnterpriseWorkspace::Locked &)>(const EnterpriseAPIClient &,
                                                                     const std::string &, std::stop_token)>
        load;
};

/// A part that GETs `path` with `query` as `T` and publishes the answer with `publish`.
template <typename T, typename Publish>
EnterpriseReloadPart reloadGet(int stage, int order, std::string path, std::vector<URLQueryItem> query,
                               Publish publish)
{
    EnterpriseReloadPart part;
    part.stage = stage;
    part.order = order;
    part.load = [path = std::move(path), query = std::move(query),
                 publish](const EnterpriseAPIClient &client, const std::string &sessionJTI,
                          std::stop_token stop) -> std::function<void(EnterpriseWorkspace::Locked &)> {
        return [publish, value = client.get<T>(path, query, sessionJTI, stop)](
                   EnterpriseWorkspace::Locked &locked) mutable { publish(locked, std::move(value)); };
    };
    return part;
}

/// What the area that runs the reload does for the others.
struct EnterpriseReloadHooks
{
    /// The reload of the store (see `reloadStore`).
    std::function<void(EnterpriseWorkspace &, std::stop_token)> reload;
    /// The figures re-read after a write (see `refreshFiguresAfterWrite`).
    std::function<void(EnterpriseWorkspace &, const EnterpriseHeldSession &, std::stop_token)> refreshFigures;
};

/// What the areas give the reload: every area's parts and the hooks.
struct EnterpriseAreaReloads
{
    std::vector<EnterpriseReloadPart> parts;
    EnterpriseReloadHooks hooks;
};

/// The areas' parts and hooks, in the order the areas are listed. Defined with the list of the
/// areas (`Brannoway/EnterpriseAreas.cpp`), not in the kernel.
EnterpriseAreaReloads enterpriseAreaReloads();

namespace reload {

/// Every part, by stage and then by order.
const std::vector<EnterpriseReloadPart> &parts();

/// Reloads the store through the reload hook; nothing without one. Never fails.
void reloadStore(EnterpriseWorkspace &workspace, std::stop_token stop = {});
/// After a successful write that changes what the figures count: re-reads them in the session
/// the write ran in, through the figures hook; nothing without one. Never fails.
void refreshFiguresAfterWrite(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                              std::stop_token stop = {});

} // namespace reload

} // namespace brannoway
