#pragma once

// The frame every store operation of the global legal area is written on, private to the
// area's sources. Each operation is one call of it:
//
// - the session test comes first: the operation holds the session current when it starts
//   (`requireHeldSession`); without one it fails with `unauthenticated`, sends nothing and
//   does not sign out;
// - then each identifier becomes one encoded path segment; a refused one (empty, "." or "..")
//   fails with `invalidResponse`, still before anything is sent or any slot is touched;
// - every call is made under the held session: reads through `authenticatedGet`, writes
//   through `authenticatedSend` with the payload's `encode()` as the body, no query and no
//   extra header (so never an idempotency key);
// - a 401 signs out only the held session, if it is still the current one (a late answer of an
//   ended session leaves the user's new session alone), and the operation fails with
//   `unauthenticated`; every other failure passes unchanged. Nothing is published or cached.

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway::globallegal::frame {

/// A request path below "/company/global-legal": fixed pieces and the caller's identifiers in
/// order. Identifiers are encoded only by `resolved()`, which the frame calls after its session
/// test, so that an operation without a session fails with `unauthenticated` whatever it was
/// given.
class Path
{
public:
    explicit Path(std::string_view piece) { then(piece); }

    /// Appends fixed text: one or more segments without a leading "/"; empty appends nothing.
    Path &then(std::string_view piece);
    /// Appends the caller's identifier, unchanged, as exactly one segment.
    Path &id(const std::string &identifier);

    /// The path from "/company/global-legal"; a refused identifier is `invalidResponse`.
    [[nodiscard]] std::string resolved() const;

private:
    struct Piece
    {
        std::string text;
        bool isIdentifier = false;
    };
    std::vector<Piece> m_pieces;
};

/// The bounds of a paged load.
struct Pages
{
    std::int64_t pageSize = 0;
    std::int64_t maximumItems = 0;
};

/// Every single-flight list: a project holds at most 200 of each, so a load costs at most
/// three requests.
inline constexpr Pages kSharedListPages{100, 200};

std::vector<URLQueryItem> queryItems(Query query);

/// One GET of `path` with `query`, decoded as `T`.
template <typename T>
T read(EnterpriseWorkspace &workspace, const Path &path, Query query, std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    std::string resolved = path.resolved();
    return authenticatedGet<T>(workspace, held, std::move(resolved), queryItems(query), stop);
}

/// One write of `payload` to `path`, whose answer is decoded as `T`.
template <typename T, typename Body>
T write(EnterpriseWorkspace &workspace, const Path &path, EnterpriseHTTPMethod method, const Body &payload,
        std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    std::string resolved = path.resolved();
    return authenticatedSend<T>(workspace, held, std::move(resolved), method, payload.encode(), stop);
}

/// A list read page by page, without single flight. The sign-out rule holds around the whole
/// load: a 401 on any page signs out.
template <typename T>
std::vector<T> pagedList(EnterpriseWorkspace &workspace, const Path &path, Pages pages,
                         const std::function<std::string(const T &)> &stableKey, std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    const std::string resolved = path.resolved();
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return workspace.client().getOffsetPages<T>(resolved, pages.pageSize, pages.maximumItems,
                                                    held.sessionJTI, stableKey, stop);
    });
}

/// A list loaded single-flight in `slot` under `key`: paged by `kSharedListPages`, keyed by the
/// records' `id`, under the session held when the caller came, and joining only a load of that
/// session. A caller that joins a running load for the same key receives exactly that load's
/// list.
template <typename T>
std::vector<T> sharedList(EnterpriseWorkspace &workspace, GlobalLegalSlot slot, const std::string &key,
                          const Path &path, std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    std::string resolved = path.resolved();
    // The load may outlive its callers, so it holds its own copy of the client.
    auto load = [client = workspace.client(), resolved = std::move(resolved),
                 sessionJTI = held.sessionJTI](std::stop_token loadStop) {
        return client.getOffsetPages<T>(
            resolved, kSharedListPages.pageSize, kSharedListPages.maximumItems, sessionJTI,
            [](const T &record) { return record.id; }, loadStop);
    };
    return runGlobalLegalSingleFlight<T>(workspace, slot, key, held, std::move(load), stop);
}

/// Takes the running load, if any, out of `slot` whatever its key: its callers keep their
/// outcome, the next call starts a load of its own, and the end of the session still stops it.
void detachSharedList(EnterpriseWorkspace &workspace, GlobalLegalSlot slot);

/// A write that changes what the list of `slot` holds: once it succeeds, a reload must not join
/// a load that began before it, so the running load is detached. A failed write detaches
/// nothing.
template <typename T, typename Body>
T writeDetaching(EnterpriseWorkspace &workspace, GlobalLegalSlot slot, const Path &path,
                 EnterpriseHTTPMethod method, const Body &payload, std::stop_token stop)
{
    T saved = write<T>(workspace, path, method, payload, stop);
    detachSharedList(workspace, slot);
    return saved;
}

// Register routes (EnterpriseRegisterEndpoint.h): the paths of one register kind.

/// The own path of the record `id` of `route`'s kind.
inline Path recordPath(const RegisterRoute &route, const std::string &id)
{
    return Path(route.records.empty() ? route.collection : route.records).id(id);
}

/// The path of the lists and creates under the record `parentID`.
inline Path collectionPath(const RegisterRoute &route, const std::string &parentID)
{
    return Path(route.parent).id(parentID).then(route.collection);
}

template <typename Record>
std::vector<Record> list(EnterpriseWorkspace &workspace, const RegisterRoute &route,
                         const std::string &parentID, std::stop_token stop)
{
    return read<std::vector<Record>>(workspace, collectionPath(route, parentID), route.listQuery, stop);
}

/// Only for a route without a parent or filters.
template <typename Record>
std::vector<Record> list(EnterpriseWorkspace &workspace, const RegisterRoute &route, std::stop_token stop)
{
    assert(route.parent.empty() && route.filters.empty());
    return read<std::vector<Record>>(workspace, Path(route.collection), route.listQuery, stop);
}

/// Only for a route without a parent: `values` holds one value per name of `route.filters`,
/// each sent unchanged.
template <typename Record>
std::vector<Record> filteredList(EnterpriseWorkspace &workspace, const RegisterRoute &route,
                                 std::initializer_list<std::string_view> values, std::stop_token stop)
{
    assert(route.parent.empty() && values.size() == route.filters.size());
    std::vector<QueryItem> query;
    query.reserve(values.size() + route.listQuery.size());
    auto value = values.begin();
    for (const std::string_view name : route.filters)
        query.push_back({name, *value++});
    query.insert(query.end(), route.listQuery.begin(), route.listQuery.end());
    return read<std::vector<Record>>(workspace, Path(route.collection), query, stop);
}

template <typename Record, typename Body>
Record create(EnterpriseWorkspace &workspace, const RegisterRoute &route, const std::string &parentID,
              const Body &payload, std::stop_token stop)
{
    return write<Record>(workspace, collectionPath(route, parentID), EnterpriseHTTPMethod::Post, payload,
                         stop);
}

/// Only for a route without a parent.
template <typename Record, typename Body>
Record create(EnterpriseWorkspace &workspace, const RegisterRoute &route, const Body &payload,
              std::stop_token stop)
{
    assert(route.parent.empty());
    return write<Record>(workspace, Path(route.collection), EnterpriseHTTPMethod::Post, payload, stop);
}

/// The record `id` itself, read with no query.
template <typename Record>
Record record(EnterpriseWorkspace &workspace, const RegisterRoute &route, const std::string &id,
              std::stop_token stop)
{
    return read<Record>(workspace, recordPath(route, id), {}, stop);
}

/// Only for a route with a change.
template <typename Record, typename Body>
Record reassess(EnterpriseWorkspace &workspace, const RegisterRoute &route, const std::string &id,
                const Body &payload, std::stop_token stop)
{
    return write<Record>(workspace, recordPath(route, id).then(route.reassessment.value()),
                         route.changeMethod, payload, stop);
}

/// Only for a route with a revision list.
template <typename Revision>
std::vector<Revision> revisions(EnterpriseWorkspace &workspace, const RegisterRoute &route,
                                const std::string &id, std::stop_token stop)
{
    return read<std::vector<Revision>>(workspace, recordPath(route, id).then("revisions"),
                                       route.revisionsQuery.value(), stop);
}

/// Keyed by the project identifier as passed.
template <typename Record>
std::vector<Record> list(EnterpriseWorkspace &workspace, const LifecycleRoute &route,
                         const std::string &projectID, std::stop_token stop)
{
    return sharedList<Record>(workspace, route.slot, projectID,
                              Path("projects").id(projectID).then(route.collection), stop);
}

template <typename Record, typename Body>
Record create(EnterpriseWorkspace &workspace, const LifecycleRoute &route, const std::string &parentID,
              const Body &payload, std::stop_token stop)
{
    return writeDetaching<Record>(workspace, route.slot,
                                  Path(route.createParent).id(parentID).then(route.collection),
                                  EnterpriseHTTPMethod::Post, payload, stop);
}

/// A change of the record `id` on the route's sub-path of its own path.
template <typename Record, typename Body>
Record reassess(EnterpriseWorkspace &workspace, const LifecycleRoute &route, const std::string &id,
                const Body &payload, std::stop_token stop)
{
    return writeDetaching<Record>(workspace, route.slot, Path(route.collection).id(id).then(route.transition),
                                  EnterpriseHTTPMethod::Patch, payload, stop);
}

} // namespace brannoway::globallegal::frame

namespace brannoway::globallegal {

// The calls of a register endpoint, instantiated by the operations source of each family.

template <typename Record, typename Create, typename Reassessment, typename Revision, typename Route>
std::vector<Record> RegisterEndpoint<Record, Create, Reassessment, Revision, Route>::list(
    EnterpriseWorkspace &workspace, const std::string &parentID, std::stop_token stop) const
{
    return frame::list<Record>(workspace, route, parentID, stop);
}

template <typename Record, typename Create, typename Reassessment, typename Revision, typename Route>
Record RegisterEndpoint<Record, Create, Reassessment, Revision, Route>::create(
    EnterpriseWorkspace &workspace, const std::string &parentID, const detail::Or<Create> &payload,
    std::stop_token stop) const requires(!std::is_void_v<Create>)
{
    // An explicit instantiation may define a call whose kind lacks it; it is never callable.
    if constexpr (std::is_void_v<Create>)
        return Record{};
    else
        return frame::create<Record>(workspace, route, parentID, payload, stop);
}

template <typename Record, typename Create, typename Reassessment, typename Revision, typename Route>
Record RegisterEndpoint<Record, Create, Reassessment, Revision, Route>::reassess(
    EnterpriseWorkspace &workspace, const std::string &id, const detail::Or<Reassessment> &payload,
    std::stop_token stop) const requires(!std::is_void_v<Reassessment>)
{
    if constexpr (std::is_void_v<Reassessment>)
        return Record{};
    else
        return frame::reassess<Record>(workspace, route, id, payload, stop);
}

template <typename Record, typename Create, typename Reassessment, typename Revision, typename Route>
std::vector<detail::Or<Revision>> RegisterEndpoint<Record, Create, Reassessment, Revision, Route>::revisions(
    EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop) const
    requires(!std::is_void_v<Revision>)
{
    if constexpr (std::is_void_v<Revision>)
        return {};
    else
        return frame::revisions<Revision>(workspace, route, id, stop);
}

} // namespace brannoway::globallegal

// A family's operations source defines the calls of each of its endpoint constants in one line,
// named by the constant: `BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kWorkforceEngagements);`.
#define BRANNOWAY_DEFINE_REGISTER_ENDPOINT(endpoint)                                                         \
    template struct ::brannoway::globallegal::RegisterEndpoint<                                              \
        std::remove_cvref_t<decltype(endpoint)>::RecordType,                                                 \
        std::remove_cvref_t<decltype(endpoint)>::CreateType,                                                 \
        std::remove_cvref_t<decltype(endpoint)>::ReassessmentType,                                           \
        std::remove_cvref_t<decltype(endpoint)>::RevisionType>
