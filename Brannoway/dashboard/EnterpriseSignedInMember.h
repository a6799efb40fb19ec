#pragma once

#include "Brannoway/dashboard/EnterpriseProfile.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

#include <optional>
#include <string>

namespace brannoway::dashboard {

/// The session and the signed-in profile as one section saw them, for operations that check
/// who acts against the profile before they call the service. Each operation tests the two in
/// its own order, with its own errors.
struct SignedInMember
{
    std::optional<EnterpriseHeldSession> session;
    std::optional<EnterpriseProfile> profile;

    /// The held session, or `unauthenticated`. Nothing was sent, so nothing signs out.
    [[nodiscard]] const EnterpriseHeldSession &requireSession() const;
    /// Whether a profile is loaded and its `id` is `userID` (canonically equal).
    [[nodiscard]] bool is(std::string_view userID) const;
};

/// Reads the held session and the profile in one section.
SignedInMember signedInMember(EnterpriseWorkspace &workspace);

} // namespace brannoway::dashboard
