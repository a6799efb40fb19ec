#pragma once

#include "Calderwick/shell/EnterpriseSection.h"

#include <functional>

class QWidget;

namespace calderwick {

class WorkspaceModel;

/// Builds the screen of one section for the shell's detail column, as a child of `parent`.
/// Each call makes a new screen with fresh state; the shell drops it when the section changes.
/// `select` switches the shell to another section (the home page's shortcuts use it). Each
/// section's actions are wired to `model`'s store here, once (see EnterpriseSectionActions.h).
[[nodiscard]] QWidget *makeSectionScreen(EnterpriseSection section, WorkspaceModel *model,
                                         std::function<void(EnterpriseSection)> select, QWidget *parent);

} // namespace calderwick
