#pragma once

#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/session/EnterpriseSession.h"

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

/// Where the sign-in of the workspace stands. The sign-in screen shows the step it names.
enum class EnterpriseAuthenticationState
{
    Unknown,
    Restoring,
    Anonymous,
    Authenticating,
    MFAEnrollmentRequired,
    MFAEnrollmentConfirm,
    MFARequired,
    RecoveryCodesOnce,
    Authenticated
};
inline constexpr std::array<std::pair<EnterpriseAuthenticationState, std::string_view>, 9>
    kEnterpriseAuthenticationStates{{
        {EnterpriseAuthenticationState::Unknown, "unknown"},
        {EnterpriseAuthenticationState::Restoring, "restoring"},
        {EnterpriseAuthenticationState::Anonymous, "anonymous"},
        {EnterpriseAuthenticationState::Authenticating, "authenticating"},
        {EnterpriseAuthenticationState::MFAEnrollmentRequired, "mfaEnrollmentRequired"},
        {EnterpriseAuthenticationState::MFAEnrollmentConfirm, "mfaEnrollmentConfirm"},
        {EnterpriseAuthenticationState::MFARequired, "mfaRequired"},
        {EnterpriseAuthenticationState::RecoveryCodesOnce, "recoveryCodesOnce"},
        {EnterpriseAuthenticationState::Authenticated, "authenticated"},
    }};
std::string_view rawValue(EnterpriseAuthenticationState state);
/// The state of an exact raw text, or nothing.
std::optional<EnterpriseAuthenticationState> enterpriseAuthenticationState(std::string_view raw);

/// Whether the service confirmed the end of the session on its side.
enum class EnterpriseSessionRevocationState
{
    Idle,
    Revoking,
    Revoked,
    OutcomeUnknown
};
inline constexpr std::array<std::pair<EnterpriseSessionRevocationState, std::string_view>, 4>
    kEnterpriseSessionRevocationStates{{
        {EnterpriseSessionRevocationState::Idle, "idle"},
        {EnterpriseSessionRevocationState::Revoking, "revoking"},
        {EnterpriseSessionRevocationState::Revoked, "revoked"},
        {EnterpriseSessionRevocationState::OutcomeUnknown, "outcomeUnknown"},
    }};
std::string_view rawValue(EnterpriseSessionRevocationState state);
std::optional<EnterpriseSessionRevocationState> enterpriseSessionRevocationState(std::string_view raw);

/// The session's slice of the published state: the sign-in steps, the managed sessions and the
/// signed-in member's profile.
/// A new store starts in `Unknown`; after a sign-out the slice reads as `signedOut()`.
struct EnterpriseSessionSlice
{
    bool isAuthenticated = false;
    EnterpriseAuthenticationState authenticationState = EnterpriseAuthenticationState::Unknown;
    /// The challenge a one-time code answers; a secret, never logged.
    std::string mfaChallenge;
    /// The authenticator's provisioning URI while enrolment runs; a secret, never logged.
    std::string mfaProvisioningURI;
    /// Shown once after enrolment; secrets, never logged.
    std::vector<std::string> recoveryCodes;
    std::vector<EnterpriseManagedSession> managedSessions;
    EnterpriseSessionRevocationState sessionRevocationState = EnterpriseSessionRevocationState::Idle;
    /// The member's profile, as the sign-in, the reload or its save last published it; kept when
    /// a new session starts, until that session publishes its own.
    std::optional<EnterpriseProfile> profile;

    static EnterpriseSessionSlice signedOut()
    {
        EnterpriseSessionSlice slice;
        slice.authenticationState = EnterpriseAuthenticationState::Anonymous;
        return slice;
    }

    bool operator==(const EnterpriseSessionSlice &) const = default;
};

/// A summary for diagnostics and test output: the secrets (challenge, provisioning URI,
/// recovery codes) appear only as present or absent, lists only by their length.
std::ostream &operator<<(std::ostream &out, const EnterpriseSessionSlice &slice);

} // namespace brannoway
