#pragma once

// The four actions of one register kind, as a family's actions struct holds them and as its
// store wiring makes them.

#include <functional>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace calderwick {

/// Each blocks until the service has answered and may throw; the register runs each through
/// `runTask`. `list` takes the project id, `create` the project id and the body, `reassess`
/// the record id and the body, `revisions` the record id.
template <typename Record, typename Create, typename Reassessment, typename Revision>
struct RegisterKindActions
{
    using List = std::function<std::vector<Record>(const std::string &, std::stop_token)>;
    using CreateAction = std::function<Record(const std::string &, const Create &, std::stop_token)>;
    using ReassessAction = std::function<Record(const std::string &, const Reassessment &, std::stop_token)>;
    using Revisions = std::function<std::vector<Revision>(const std::string &, std::stop_token)>;

    List list;
    CreateAction create;
    ReassessAction reassess;
    Revisions revisions;
};

/// The actions of the kind that a core endpoint constant describes, named from the constant's
/// type: `RegisterEndpointActions<decltype(kWorkforceEngagements)>`.
template <typename Endpoint>
using RegisterEndpointActions = RegisterKindActions<typename std::remove_cvref_t<Endpoint>::RecordType,
                                                    typename std::remove_cvref_t<Endpoint>::CreateType,
                                                    typename std::remove_cvref_t<Endpoint>::ReassessmentType,
                                                    typename std::remove_cvref_t<Endpoint>::RevisionType>;

/// Stands in the place of a call that a kind does not have.
struct RegisterNoCall
{
};

/// A write under one identifier with its body; nothing where the kind has no such write.
template <typename Record, typename Body> struct RegisterWriteCall
{
    using Type = std::function<Record(const std::string &, const Body &, std::stop_token)>;
};
template <typename Record> struct RegisterWriteCall<Record, void>
{
    using Type = RegisterNoCall;
};

/// The calls of a kind that has fewer than a register's four: its list, and its create and its
/// one change of a record (a withdrawal, submitted evidence, a disposition...) where it has them;
/// `void` names a call it does not have. `list` and `create` take the parent's id (a project,
/// for most kinds), `change` the record's id. Each blocks until the service has answered and may
/// throw.
template <typename Record, typename Create = void, typename Change = void> struct RegisterKindCalls
{
    std::function<std::vector<Record>(const std::string &, std::stop_token)> list;
    [[no_unique_address]] typename RegisterWriteCall<Record, Create>::Type create;
    [[no_unique_address]] typename RegisterWriteCall<Record, Change>::Type change;
};

/// The calls of the kind that a core endpoint constant describes, named from the constant's type:
/// `RegisterEndpointCalls<decltype(kDeliveryPackages)>`.
template <typename Endpoint>
using RegisterEndpointCalls = RegisterKindCalls<typename std::remove_cvref_t<Endpoint>::RecordType,
                                                typename std::remove_cvref_t<Endpoint>::CreateType,
                                                typename std::remove_cvref_t<Endpoint>::ReassessmentType>;

} // namespace calderwick
