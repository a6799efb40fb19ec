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

    /// Moves the four into an actions struct that keeps them as separate members.
    void assignTo(List &listTo, CreateAction &createTo, ReassessAction &reassessTo, Revisions &revisionsTo) &&
    {
        listTo = std::move(list);
        createTo = std::move(create);
        reassessTo = std::move(reassess);
        revisionsTo = std::move(revisions);
    }
};

/// The actions of the kind that a core endpoint constant describes, named from the constant's
/// type: `RegisterEndpointActions<decltype(kWorkforceEngagements)>`.
template <typename Endpoint>
using RegisterEndpointActions = RegisterKindActions<typename std::remove_cvref_t<Endpoint>::RecordType,
                                                    typename std::remove_cvref_t<Endpoint>::CreateType,
                                                    typename std::remove_cvref_t<Endpoint>::ReassessmentType,
                                                    typename std::remove_cvref_t<Endpoint>::RevisionType>;

} // namespace calderwick
