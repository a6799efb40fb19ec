#pragma once

#include "Calderwick/kit/EnterpriseSection.h"

#include <functional>

class QWidget;

namespace calderwick {

class WorkspaceModel;

/// What a section's screen is made from.
struct EnterpriseSectionScreenContext
{
    /// Outlives the screen.
    WorkspaceModel *model = nullptr;
    /// Switches the shell to another section (the home page's shortcuts use it).
    std::function<void(EnterpriseSection)> select;
    QWidget *parent = nullptr;
};

/// Makes one section's screen with its actions wired to the context's store. Each area
/// declares its maker in its actions header and defines it beside its wiring.
using EnterpriseSectionScreenMaker = QWidget *(*)(const EnterpriseSectionScreenContext &);

} // namespace calderwick
