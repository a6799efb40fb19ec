#pragma once

#include "Brannoway/ai/EnterpriseAIRouting.h"
#include "Brannoway/cases/EnterpriseCase.h"
#include "Brannoway/cases/EnterpriseCaseAccess.h"
#include "Brannoway/contracts/EnterpriseContract.h"
#include "Brannoway/dashboard/EnterpriseProfile.h"
#include "Brannoway/employees/EnterpriseEmployee.h"
#include "Brannoway/evidence/EnterpriseEvidence.h"
#include "Brannoway/legalide/EnterpriseLegalIDE.h"
#include "Brannoway/session/EnterpriseSession.h"
#include "Brannoway/support/Timestamps.h"

#include <array>
#include <cstdint>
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

/// Everything the workspace publishes, as its screens read it. A value made with no
/// arguments is the start state; a sign-out returns to it, except that the sign-in state
/// becomes `Anonymous`. Only the workspace writes it.
struct EnterpriseWorkspaceState
{
    std::optional<EnterpriseProfile> profile;
    EnterpriseMetrics metrics;
    std::vector<EnterpriseCase> cases;
    std::vector<EnterpriseEvidence> evidences;
    std::vector<EnterpriseEmployee> employees;
    std::vector<EnterpriseContract> contracts;
    std::vector<std::string> contractTypes;
    std::vector<EnterpriseLegalIDECapability> legalIDECapabilities;
    std::optional<EnterpriseLegalIDEIntent> legalIDEIntent;
    AIUsage usage;
    std::string routingMode = "auto";
    std::string modelSource = "official";
    bool isRefreshing = false;
    std::optional<EnterpriseDate> lastRefreshedAt;
    bool isAuthenticated = false;
    std::optional<std::string> lastError;
    std::optional<EnterpriseServiceHealth> serviceHealth;
    EnterpriseAuthenticationState authenticationState = EnterpriseAuthenticationState::Unknown;
    /// The challenge a one-time code answers; a secret, never logged.
    std::string mfaChallenge;
    /// The authenticator's provisioning URI while enrolment runs; a secret, never logged.
    std::string mfaProvisioningURI;
    /// Shown once after enrolment; secrets, never logged.
    std::vector<std::string> recoveryCodes;
    std::vector<EnterpriseManagedSession> managedSessions;
    EnterpriseSessionRevocationState sessionRevocationState = EnterpriseSessionRevocationState::Idle;
    std::optional<EnterpriseCaseAccessAdministration> caseAccessAdministration;

    bool operator==(const EnterpriseWorkspaceState &) const = default;
};

/// A copy of the published state at one state version. Versions rise by one with every
/// change, so a reader can tell whether a notification is newer than what it holds.
struct EnterpriseWorkspaceSnapshot
{
    std::uint64_t version = 0;
    EnterpriseWorkspaceState state;
    /// The context key of the due-diligence source check at that version.
    std::optional<std::string> dueDiligenceSourceCheckContextID;
};

/// A summary for diagnostics and test output: the secrets (challenge, provisioning URI,
/// recovery codes) appear only as present or absent, lists only by their length.
std::ostream &operator<<(std::ostream &out, const EnterpriseWorkspaceState &state);

/// A finite number as the shortest decimal text that reads back as the same number, with at
/// least one fraction digit ("0.0", "1700000000.25").
std::string enterpriseShortestDecimalText(double value);

} // namespace brannoway
