#pragma once

// What the wiring of a screen's actions uses: the `<area>/<Area>Actions.cpp` files and the few
// places that make a screen from its actions include this header; screens never do, so that
// a screen cannot reach the store past its actions.

#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"

#include <memory>
#include <utility>

namespace brannoway {
class EnterpriseWorkspace;
}

namespace calderwick {

class WorkspaceModel;

/// The store behind `model`.
[[nodiscard]] const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspaceOf(const WorkspaceModel &model);

/// A store operation `operation(workspace, arguments...)` as a closure of the `arguments...`
/// alone that holds the store, ready to be stored in an actions member of the same signature
/// (a void member drops the operation's answer). For an overloaded operation, name the
/// overload: `bindOperation(model, static_cast<Signature *>(&operation))`.
template <typename Operation>
[[nodiscard]] auto bindOperation(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace,
                                 Operation operation)
{
    return [workspace = std::move(workspace), operation](auto &&...arguments) -> decltype(auto) {
        return operation(*workspace, std::forward<decltype(arguments)>(arguments)...);
    };
}

template <typename Operation>
[[nodiscard]] auto bindOperation(const WorkspaceModel &model, Operation operation)
{
    return bindOperation(workspaceOf(model), operation);
}

/// Binds store operations to one model's store: `bind(&operation)` is
/// `bindOperation(model, &operation)`.
class EnterpriseOperationBinder
{
public:
    explicit EnterpriseOperationBinder(const WorkspaceModel &model)
        : m_workspace(workspaceOf(model))
    {
    }

    template <typename Operation> [[nodiscard]] auto operator()(Operation operation) const
    {
        return bindOperation(m_workspace, operation);
    }

private:
    std::shared_ptr<brannoway::EnterpriseWorkspace> m_workspace;
};

/// A section's screen `View(model, makeActions(*model), extra..., parent)` made from `context`.
template <typename View, typename MakeActions, typename... Extra>
[[nodiscard]] QWidget *makeActionsScreen(const EnterpriseSectionScreenContext &context,
                                         MakeActions makeActions, Extra &&...extra)
{
    return new View(context.model, makeActions(*context.model), std::forward<Extra>(extra)...,
                    context.parent);
}

/// The legal IDE entry's action on `model`'s store, for the sections that embed the entry.
[[nodiscard]] EnterpriseLegalIDEOpening enterpriseLegalIDEOpening(const WorkspaceModel &model);

} // namespace calderwick
