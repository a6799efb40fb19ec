#pragma once

#include "Brannoway/legalide/EnterpriseLegalIDE.h"

#include <functional>
#include <stop_token>
#include <string>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The legal IDE screen. The load publishes the catalogue; an execution returns the answer.
struct EnterpriseLegalIDEActions
{
    std::function<void(bool force, std::stop_token)> loadLegalIDECapabilities;
    /// Never waits on the service; briefly on the store, so never on the GUI thread.
    std::function<void()> cancelLegalIDECapabilitiesLoad;
    std::function<brannoway::EnterpriseLegalIDEChatAnswer(
        const brannoway::EnterpriseLegalIDECapability &, const std::string &question,
        const std::string &materials, const brannoway::EnterpriseLegalIDEIntent &, std::stop_token)>
        executeLegalIDECapability;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseLegalIDEActions enterpriseLegalIDEActions(const WorkspaceModel &model);

/// The screen of the legal IDE section, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseLegalIDEScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
