#pragma once

// The store wiring of a register kind, for a family's `<Family>Actions.cpp`: its list, create,
// reassess and revisions operations bound to the store in one call.

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterKindActions.h"

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <type_traits>
#include <vector>

namespace calderwick {

/// The four calls of a kind's endpoint, bound to the store, as its actions. `endpoint` is one of
/// the constants the families declare beside their records, so it outlives every action.
template <typename Record, typename Create, typename Reassessment, typename Revision>
[[nodiscard]] RegisterKindActions<Record, Create, Reassessment, Revision> registerOperations(
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace,
    const brannoway::globallegal::RegisterEndpoint<Record, Create, Reassessment, Revision> &endpoint)
{
    using Endpoint = brannoway::globallegal::RegisterEndpoint<Record, Create, Reassessment, Revision>;
    return {bindOperation(workspace, std::bind_front(&Endpoint::list, &endpoint)),
            bindOperation(workspace, std::bind_front(&Endpoint::create, &endpoint)),
            bindOperation(workspace, std::bind_front(&Endpoint::reassess, &endpoint)),
            bindOperation(workspace, std::bind_front(&Endpoint::revisions, &endpoint))};
}

/// The calls that a kind's endpoint has (its list, and its create and its change where it has
/// them), bound to the store. `endpoint` is one of the constants the families declare beside
/// their records, so it outlives every call.
template <typename Record, typename Create, typename Reassessment, typename Revision>
[[nodiscard]] RegisterKindCalls<Record, Create, Reassessment> registerCalls(
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace,
    const brannoway::globallegal::RegisterEndpoint<Record, Create, Reassessment, Revision> &endpoint)
{
    using Endpoint = brannoway::globallegal::RegisterEndpoint<Record, Create, Reassessment, Revision>;
    RegisterKindCalls<Record, Create, Reassessment> calls;
    calls.list = bindOperation(workspace, std::bind_front(&Endpoint::list, &endpoint));
    if constexpr (!std::is_void_v<Create>)
        calls.create = bindOperation(workspace, std::bind_front(&Endpoint::create, &endpoint));
    if constexpr (!std::is_void_v<Reassessment>)
        calls.change = bindOperation(workspace, std::bind_front(&Endpoint::reassess, &endpoint));
    return calls;
}

} // namespace calderwick
