/*
 * Reads the held session, with its generation, and the loaded profile under one lock of the
 * workspace into a SignedInMember, whose methods demand the session or compare the profile's ID.
 */
#include "EnterpriseSignedInMember.h"

#include "Brannoway/dashboard/EnterpriseDashboardSlice.h"
#include "Brannoway/support/Text.h"

namespace brannoway::dashboard {

const EnterpriseHeldSession &SignedInMember::requireSession() const
{
    // Throws before any request is made, so a missing session costs no call.
    if (!session)
        throw EnterpriseAPIError::unauthenticated();
    return *session;
}

bool SignedInMember::is(std::string_view userID) const
{
    return profile && text::canonicallyEqual(profile->id, userID);
}

SignedInMember signedInMember(EnterpriseWorkspace &workspace)
{
    return workspace.withState([](const EnterpriseWorkspace::Locked &locked) {
        SignedInMember member;
        if (locked.sessionJTI())
            member.session = EnterpriseHeldSession{*locked.sessionJTI(), locked.generation()};
        member.profile = locked.read<EnterpriseDashboardSlice>().profile;
        return member;
    });
}

} // namespace brannoway::dashboard
