#pragma once

#include "Brannoway/legalide/EnterpriseLegalIDE.h"

#include <optional>
#include <vector>

namespace brannoway {

/// The legal IDE's slice of the published state: what the IDE can do, and the latest request
/// to open it on one entity. A new session starts without either.
struct EnterpriseLegalIDESlice
{
    std::vector<EnterpriseLegalIDECapability> legalIDECapabilities;
    std::optional<EnterpriseLegalIDEIntent> legalIDEIntent;

    static EnterpriseLegalIDESlice afterNewSession(const EnterpriseLegalIDESlice &) { return {}; }

    bool operator==(const EnterpriseLegalIDESlice &) const = default;
};

} // namespace brannoway
