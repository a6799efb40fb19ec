#pragma once

// The store wiring of a register kind, for a family's `<Family>Actions.cpp`: its list, create,
// reassess and revisions operations bound to the store in one call.

#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterKindActions.h"

#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

/// A kind's four store operations, each `operation(workspace, arguments...)`, as its actions.
template <typename Record, typename Create, typename Reassessment, typename Revision>
[[nodiscard]] RegisterKindActions<Record, Create, Reassessment, Revision> registerOperations(
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace,
    std::vector<Record> (*list)(brannoway::EnterpriseWorkspace &, const std::string &, std::stop_token),
    Record (*create)(brannoway::EnterpriseWorkspace &, const std::string &, const Create &, std::stop_token),
    Record (*reassess)(brannoway::EnterpriseWorkspace &, const std::string &, const Reassessment &,
                       std::stop_token),
    std::vector<Revision> (*revisions)(brannoway::EnterpriseWorkspace &, const std::string &,
                                       std::stop_token))
{
    return {bindOperation(workspace, list), bindOperation(workspace, create),
            bindOperation(workspace, reassess), bindOperation(workspace, revisions)};
}

} // namespace calderwick
