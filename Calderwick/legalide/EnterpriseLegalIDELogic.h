#pragma once

#include "Brannoway/legalide/EnterpriseLegalIDE.h"

#include <QString>

#include <optional>
#include <vector>

namespace calderwick {

// What the legal IDE lists, selects and allows, without widgets.

/// `base` narrowed by the search text: trimmed and lower-cased, a keyword keeps, in order, the
/// capabilities whose lower-cased name or code contains it (descriptions are not searched); a
/// blank keyword keeps all.
[[nodiscard]] std::vector<brannoway::EnterpriseLegalIDECapability>
filteredCapabilities(const std::vector<brannoway::EnterpriseLegalIDECapability> &base,
                     const QString &keyword);

/// The capability to select in `filtered`: `selected` while an equal, executable record is
/// listed, else the first executable one, else none.
[[nodiscard]] std::optional<brannoway::EnterpriseLegalIDECapability>
selectFirstRelevantCapability(const std::vector<brannoway::EnterpriseLegalIDECapability> &filtered,
                              const std::optional<brannoway::EnterpriseLegalIDECapability> &selected);

/// "确认并发送" needs an executable selection, an entity to run on, a question that is not
/// blank and no send of this screen running. Lengths are the store's to judge.
[[nodiscard]] bool canExecute(const std::optional<brannoway::EnterpriseLegalIDECapability> &selected,
                              bool hasIntent, const QString &question, bool isSending);

/// The second line of a catalogue row: the description, or the code when there is none.
[[nodiscard]] QString capabilityDetail(const brannoway::EnterpriseLegalIDECapability &capability);

} // namespace calderwick
