/*
 * Converts the two session enums to and from their raw names through the tables in the header.
 * Also writes a diagnostic summary of the slice that keeps the secret fields out.
 */
#include "EnterpriseSessionSlice.h"

#include "Brannoway/support/StrictJson.h"

#include <ostream>

namespace brannoway {

std::string_view rawValue(EnterpriseAuthenticationState state)
{
    // Looks the state up in kEnterpriseAuthenticationStates, so each enumerator's name is the one
    // paired with it there.
    return enumRaw(state, kEnterpriseAuthenticationStates);
}

std::optional<EnterpriseAuthenticationState> enterpriseAuthenticationState(std::string_view raw)
{
    // Only an exact match of a table name yields a state, so "Restoring" finds nothing where
    // "restoring" does.
    return enumFromRaw<EnterpriseAuthenticationState>(raw, kEnterpriseAuthenticationStates);
}

std::string_view rawValue(EnterpriseSessionRevocationState state)
{
    return enumRaw(state, kEnterpriseSessionRevocationStates);
}

std::optional<EnterpriseSessionRevocationState> enterpriseSessionRevocationState(std::string_view raw)
{
    return enumFromRaw<EnterpriseSessionRevocationState>(raw, kEnterpriseSessionRevocationStates);
}

std::ostream &operator<<(std::ostream &out, const EnterpriseSessionSlice &slice)
{
    // Any non-empty secret prints as "<hidden>", so only its presence shows.
    const auto presence = [](bool present) { return present ? "<hidden>" : "none"; };
    // The bool prints with the stream's current format, as 1 or 0 unless boolalpha is set; a
    // profile with id abc prints as "abc" in quotes.
    return out << "EnterpriseSessionSlice{authenticationState: " << rawValue(slice.authenticationState)
               << ", isAuthenticated: " << slice.isAuthenticated
               << ", mfaChallenge: " << presence(!slice.mfaChallenge.empty())
               << ", mfaProvisioningURI: " << presence(!slice.mfaProvisioningURI.empty())
               << ", recoveryCodes: " << slice.recoveryCodes.size()
               << ", managedSessions: " << slice.managedSessions.size()
               << ", sessionRevocationState: " << rawValue(slice.sessionRevocationState)
               << ", profile: " << (slice.profile ? "\"" + slice.profile->id + "\"" : "none") << "}";
}

} // namespace brannoway
