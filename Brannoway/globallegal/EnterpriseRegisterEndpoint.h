#pragma once

// Where one register kind of the global legal centre lives at the service, as constant data, and
// the kind's four calls made from it: list, create, reassess and revisions. A family describes
// each kind once, as an endpoint constant beside its records, and its named operations are one
// line each over that constant. The calls keep the rules of the area's operation frame
// (EnterpriseGlobalLegalFrame.h): session test first, identifiers as one encoded segment each, a
// 401 signs out the held session, every other failure unchanged, nothing published or cached.
// They are defined there, and each family's operations source instantiates its endpoints, so
// this header stays light for the screens that include it.

#include "Brannoway/client/EnterpriseAPIConfiguration.h"

#include <array>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace brannoway {
class EnterpriseWorkspace;
} // namespace brannoway

namespace brannoway::globallegal {
namespace frame {

/// A query item of a route, fixed text.
struct QueryItem
{
    std::string_view name;
    std::string_view value;
};
using Query = std::span<const QueryItem>;

/// The one page that a register's list and revision list ask for.
inline constexpr std::array<QueryItem, 2> kFirstPageOf200{{{"limit", "200"}, {"offset", "0"}}};

/// A register read one page at a time and reassessed by version. Lists and creates address
/// `<parent>/<parentID>/<collection>`, or the collection alone for a kind without a parent; a
/// record's own path is `<collection>/<id>`, or `<records>/<id>` where the service keeps the
/// record apart from its list.
struct RegisterRoute
{
    /// The kind's collection under its parent.
    std::string_view collection;
    /// The collection of the record that lists and creates hang under; empty for a kind that
    /// hangs under nothing (a tenant-wide catalogue, or a list the caller filters by query).
    std::string_view parent = "projects";
    /// Where the records' own paths begin; empty: the collection itself.
    std::string_view records;
    Query listQuery = kFirstPageOf200;
    /// Absent for a kind without a revision list.
    std::optional<Query> revisionsQuery = kFirstPageOf200;
    /// Appended to a record's own path for the kind's one change of an existing record (a
    /// reassessment, a withdrawal, submitted evidence...); empty changes the record on that path
    /// itself. Absent for a kind that is never changed once created.
    std::optional<std::string_view> reassessment = "reassess";
    /// The names of the query items whose values the caller gives to a list of a kind without a
    /// parent (`filteredList`), sent in this order ahead of `listQuery`.
    std::span<const std::string_view> filters;
    /// The method of that change: POST where the change opens something new under the record
    /// and is answered by the record.
    EnterpriseHTTPMethod changeMethod = EnterpriseHTTPMethod::Patch;
};

} // namespace frame

namespace detail {
/// Stands for the body or row type of a call that a kind does not have.
struct NoCall
{
};
template <typename T> using Or = std::conditional_t<std::is_void_v<T>, NoCall, T>;
} // namespace detail

/// One register kind: its route and the types of its record, its create and change bodies and
/// its revision rows. A kind without a create, a change or a revision list names `void` there,
/// and its endpoint has no such call. A list or revision list is one request for one page of 200
/// (never a second page, its length unchecked); a create or change sends the body whole. The
/// route is a `frame::RegisterRoute`, or a route of the frame with the same three calls (the
/// single-flight lists of the centre's lifecycle registers, EnterpriseGlobalLegalOperations.h).
template <typename Record, typename Create = void, typename Reassessment = void, typename Revision = void,
          typename Route = frame::RegisterRoute>
struct RegisterEndpoint
{
    using RecordType = Record;
    using CreateType = Create;
    using ReassessmentType = Reassessment;
    using RevisionType = Revision;

    Route route;

    /// The records under the parent `parentID` (a project, for most kinds).
    std::vector<Record> list(EnterpriseWorkspace &workspace, const std::string &parentID,
                             std::stop_token stop = {}) const;
    /// Creates one under the parent `parentID`.
    Record create(EnterpriseWorkspace &workspace, const std::string &parentID,
                  const detail::Or<Create> &payload, std::stop_token stop = {}) const
        requires(!std::is_void_v<Create>);
    /// Changes the record `id` on its own path (a reassessment, a withdrawal, submitted
    /// evidence... as the route says).
    Record reassess(EnterpriseWorkspace &workspace, const std::string &id,
                    const detail::Or<Reassessment> &payload, std::stop_token stop = {}) const
        requires(!std::is_void_v<Reassessment>);
    /// The revisions of the record `id`.
    std::vector<detail::Or<Revision>> revisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                std::stop_token stop = {}) const
        requires(!std::is_void_v<Revision>);
};

} // namespace brannoway::globallegal

// A family's header names a kind's operations in one line each, every one a call of the kind's
// `RegisterEndpoint` constant.

#define BRANNOWAY_REGISTER_READ(endpoint, name, call)                                                        \
    inline auto name(::brannoway::EnterpriseWorkspace &workspace, const std::string &key,                    \
                     std::stop_token stop = {})                                                              \
    {                                                                                                        \
        return (endpoint).call(workspace, key, stop);                                                        \
    }
#define BRANNOWAY_REGISTER_WRITE(endpoint, name, Body, call)                                                 \
    inline auto name(::brannoway::EnterpriseWorkspace &workspace, const std::string &key,                    \
                     const std::remove_cvref_t<decltype(endpoint)>::Body &payload,                           \
                     std::stop_token stop = {})                                                              \
    {                                                                                                        \
        return (endpoint).call(workspace, key, payload, stop);                                               \
    }
/// The records under a parent: `name(workspace, parentID, stop)`.
#define BRANNOWAY_REGISTER_LIST(endpoint, name) BRANNOWAY_REGISTER_READ(endpoint, name, list)
/// A create under a parent: `name(workspace, parentID, payload, stop)`.
#define BRANNOWAY_REGISTER_CREATE(endpoint, name) BRANNOWAY_REGISTER_WRITE(endpoint, name, CreateType, create)
/// The change of a record: `name(workspace, id, payload, stop)`.
#define BRANNOWAY_REGISTER_CHANGE(endpoint, name)                                                            \
    BRANNOWAY_REGISTER_WRITE(endpoint, name, ReassessmentType, reassess)
/// The revisions of a record: `name(workspace, id, stop)`.
#define BRANNOWAY_REGISTER_REVISIONS(endpoint, name) BRANNOWAY_REGISTER_READ(endpoint, name, revisions)

/// The four operations of a kind with every call.
#define BRANNOWAY_REGISTER_OPERATIONS(endpoint, listName, createName, reassessName, revisionsName)           \
    BRANNOWAY_REGISTER_LIST(endpoint, listName)                                                              \
    BRANNOWAY_REGISTER_CREATE(endpoint, createName)                                                          \
    BRANNOWAY_REGISTER_CHANGE(endpoint, reassessName)                                                        \
    BRANNOWAY_REGISTER_REVISIONS(endpoint, revisionsName)

/// The list and the create of a kind.
#define BRANNOWAY_REGISTER_LIST_CREATE(endpoint, listName, createName)                                       \
    BRANNOWAY_REGISTER_LIST(endpoint, listName)                                                              \
    BRANNOWAY_REGISTER_CREATE(endpoint, createName)

/// The list, the create and the change of a kind without a revision list.
#define BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(endpoint, listName, createName, changeName)                    \
    BRANNOWAY_REGISTER_LIST_CREATE(endpoint, listName, createName)                                           \
    BRANNOWAY_REGISTER_CHANGE(endpoint, changeName)
