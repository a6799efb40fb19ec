#pragma once

#include "Calderwick/shell/EnterpriseSection.h"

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

/// Builds the screen of one section for the shell's detail column, as a child of `parent`.
/// Each call makes a new screen with fresh state; the shell drops it when the section changes.
/// A section without a row in the table of EnterpriseSectionScreens.cpp shows an empty screen.
[[nodiscard]] QWidget *makeSectionScreen(EnterpriseSection section, WorkspaceModel *model,
                                         std::function<void(EnterpriseSection)> select, QWidget *parent);

} // namespace calderwick
