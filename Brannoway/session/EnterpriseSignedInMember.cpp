/*
 * Reads who is signed in, either from the live workspace in one locked section or from a published
 * state snapshot.
 */
#include "EnterpriseSignedInMember.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Brannoway/support/Text.h"

namespace brannoway::session {

const EnterpriseHeldSession &SignedInMember::requireSession() const
{
    // Fails before anything is sent, which is why no sign-out follows.
    if (!session)
        throw EnterpriseAPIError::unauthenticated();
    return *session;
}

bool SignedInMember::is(std::string_view userID) const
{
    // Without a loaded profile this is false for any userID, and the comparison goes through
    // text::canonicallyEqual.
    return profile && text::canonicallyEqual(profile->id, userID);
}

const std::optional<EnterpriseProfile> &signedInProfile(const EnterpriseWorkspaceState &state)
{
    return state.get<EnterpriseSessionSlice>().profile;
}

bool isSignedIn(const EnterpriseWorkspaceState &state, bool atAuthenticatedStep)
{
    const EnterpriseSessionSlice &session = state.get<EnterpriseSessionSlice>();
    // With the default false only isAuthenticated decides; with true, the state must also be
    // Authenticated.
    return session.isAuthenticated &&
           (!atAuthenticatedStep ||
            session.authenticationState == EnterpriseAuthenticationState::Authenticated);
}

SignedInMember signedInMember(EnterpriseWorkspace &workspace)
{
    return workspace.withState([](const EnterpriseWorkspace::Locked &locked) {
        SignedInMember member;
        // A session is set only while an identifier is held, and it is paired with the generation
        // read in the same section.
        if (locked.sessionJTI())
            member.session = EnterpriseHeldSession{*locked.sessionJTI(), locked.generation()};
        member.profile = locked.read<EnterpriseSessionSlice>().profile;
        return member;
    });
}

} // namespace brannoway::session
