#pragma once

#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <string>

namespace brannoway::legalide {

/// Asks the shell to open the legal IDE on one entity of the service: publishes a new
/// `legalIDEIntent` (a fresh identifier each time) when the kind, trimmed and lower-cased,
/// is one the IDE knows and the trimmed identifier has 1 to 256 characters, none of them
/// white space or a control character. Anything else is ignored without a word. Never
/// waits on the service.
void openLegalIDE(EnterpriseWorkspace &workspace, const std::string &contextKind,
                  const std::string &entityID);

} // namespace brannoway::legalide
