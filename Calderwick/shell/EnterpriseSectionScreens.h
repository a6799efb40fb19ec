#pragma once

#include "Calderwick/kit/EnterpriseSectionScreenContext.h"

#include <functional>

class QWidget;

namespace calderwick {

class WorkspaceModel;

/// Builds the screen of one section for the shell's detail column, as a child of `parent`.
/// Each call makes a new screen with fresh state; the shell drops it when the section changes.
/// A section without a row in the table of EnterpriseSectionScreens.cpp shows an empty screen.
[[nodiscard]] QWidget *makeSectionScreen(EnterpriseSection section, WorkspaceModel *model,
                                         std::function<void(EnterpriseSection)> select, QWidget *parent);

} // namespace calderwick
