#pragma once

#include <utility>

namespace calderwick {

class WorkspaceModel;

/// What a screen works with: the model it reads its slices from, which outlives it, and the
/// actions through which it reaches the store. A screen derives from it privately.
template <typename Actions> struct EnterpriseScreenWiring
{
    EnterpriseScreenWiring(WorkspaceModel *model, Actions actions)
        : m_model(model)
        , m_actions(std::move(actions))
    {
    }

    WorkspaceModel *m_model;
    Actions m_actions;
};

} // namespace calderwick
