#pragma once

#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

#include <optional>
#include <string>

namespace brannoway::session {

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

// The same facts as a published state holds them, for areas that read a snapshot or test them
// inside a section of their own.

/// The member's profile: absent until a sign-in or restore has loaded it, and after a sign-out.
const std::optional<EnterpriseProfile> &signedInProfile(const EnterpriseWorkspaceState &state);
/// Whether the sign-in is complete (`isAuthenticated`); with `atAuthenticatedStep`, only while
/// the sign-in screen's step is `Authenticated` as well.
bool isSignedIn(const EnterpriseWorkspaceState &state, bool atAuthenticatedStep = false);

} // namespace brannoway::session
