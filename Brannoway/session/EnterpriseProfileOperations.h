#pragma once

#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace brannoway {
struct EnterpriseReloadPart;
} // namespace brannoway

namespace brannoway::session {

/// Publishes the member's profile in the section, renewing the source-check revision.
void setProfile(EnterpriseWorkspace::Locked &locked, std::optional<EnterpriseProfile> profile);

/// Saves the enterprise profile's editable fields (an absent one is left out of the body, an
/// empty one is sent) and publishes the service's answer, not the argument, as the profile,
/// which renews the source-check revision. An answer that arrives after its session ended
/// publishes nothing and the save fails with `unauthenticated`. No figures are re-read.
void saveProfile(EnterpriseWorkspace &workspace, const EnterpriseProfile &profile, std::stop_token stop = {});

/// The reload's first load, alone: the member's profile. An `unauthenticated` answer ends the
/// reload and its session.
std::vector<EnterpriseReloadPart> reloadParts();

} // namespace brannoway::session
