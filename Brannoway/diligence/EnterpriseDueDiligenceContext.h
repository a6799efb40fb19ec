#pragma once

#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <optional>
#include <string>

namespace brannoway::diligence {

/// The key under which a due-diligence source check is made: present only for the signed-in
/// company owner outside a reload, and different after every new session, sign-out,
/// profile, start of a reload and completed reload. Read from one snapshot of `workspace`;
/// publishes nothing.
std::optional<std::string> dueDiligenceSourceCheckContextID(const EnterpriseWorkspace &workspace);
/// The same key at the version of `snapshot`, a snapshot of the store `storeID` names.
std::optional<std::string> dueDiligenceSourceCheckContextID(const std::string &storeID,
                                                            const EnterpriseWorkspaceSnapshot &snapshot);

} // namespace brannoway::diligence

namespace brannoway {

/// A finite number as the shortest decimal text that reads back as the same number, with at
/// least one fraction digit ("0.0", "1700000000.25").
std::string enterpriseShortestDecimalText(double value);

} // namespace brannoway
