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

/// One register kind: its route and the types of its record, its create and reassessment
/// bodies and its revision rows. A list or revision list is one request for one page of 200
/// (never a second page, its length unchecked); a create or reassessment sends the body whole.
template <typename Record, typename Create, typename Reassessment, typename Revision> struct RegisterEndpoint
{
    using RecordType = Record;
    using CreateType = Create;
    using ReassessmentType = Reassessment;
    using RevisionType = Revision;

    frame::RegisterRoute route;

    /// The records under the parent `parentID` (a project, for most kinds).
    std::vector<Record> list(EnterpriseWorkspace &workspace, const std::string &parentID,
                             std::stop_token stop = {}) const;
    /// Creates one under the parent `parentID`.
    Record create(EnterpriseWorkspace &workspace, const std::string &parentID, const Create &payload,
                  std::stop_token stop = {}) const;
    /// Reassesses the record `id` on its own path.
    Record reassess(EnterpriseWorkspace &workspace, const std::string &id, const Reassessment &payload,
                    std::stop_token stop = {}) const;
    /// The revisions of the record `id`.
    std::vector<Revision> revisions(EnterpriseWorkspace &workspace, const std::string &id,
                                    std::stop_token stop = {}) const;
};

} // namespace brannoway::globallegal

/// Declares a kind's four named operations, each a call of `endpoint` (a `RegisterEndpoint`
/// constant), so a family's header names its operations in one line per kind.
#define BRANNOWAY_REGISTER_OPERATIONS(endpoint, listName, createName, reassessName, revisionsName)           \
    inline auto listName(::brannoway::EnterpriseWorkspace &workspace, const std::string &parentID,           \
                         std::stop_token stop = {})                                                          \
    {                                                                                                        \
        return (endpoint).list(workspace, parentID, stop);                                                   \
    }                                                                                                        \
    inline auto createName(::brannoway::EnterpriseWorkspace &workspace, const std::string &parentID,         \
                           const std::remove_cvref_t<decltype(endpoint)>::CreateType &payload,               \
                           std::stop_token stop = {})                                                        \
    {                                                                                                        \
        return (endpoint).create(workspace, parentID, payload, stop);                                        \
    }                                                                                                        \
    inline auto reassessName(::brannoway::EnterpriseWorkspace &workspace, const std::string &id,             \
                             const std::remove_cvref_t<decltype(endpoint)>::ReassessmentType &payload,       \
                             std::stop_token stop = {})                                                      \
    {                                                                                                        \
        return (endpoint).reassess(workspace, id, payload, stop);                                            \
    }                                                                                                        \
    inline auto revisionsName(::brannoway::EnterpriseWorkspace &workspace, const std::string &id,            \
                              std::stop_token stop = {})                                                     \
    {                                                                                                        \
        return (endpoint).revisions(workspace, id, stop);                                                    \
    }
