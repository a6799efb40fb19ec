#pragma once

#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brannoway {

// The records of the privileged company session. Every `validated` check throws
// `EnterpriseAPIError::invalidResponse` without naming the rule that failed; answers that
// carry members outside their key set fail in the decoder with the exact-key error.
// Printing a record never shows a password, code, challenge, provisioning URI, recovery
// code or identifier.

/// The body of sign-in.
struct EnterpriseSessionLoginRequest
{
    std::string companyName;
    std::string username;
    std::string password;
    EnterpriseSessionTransportKind transportKind = EnterpriseSessionTransportKind::Native;

    /// Company name 1-200 and user name 3-100 characters once trimmed (they are sent as
    /// given), password 1-128 characters as given, transport kind native.
    EnterpriseSessionLoginRequest validated() const;

    BRANNOWAY_RECORD(EnterpriseSessionLoginRequest);
};

/// Which step of sign-in an outcome answers.
enum class EnterpriseSessionOutcomePhase
{
    Login,
    EnrollmentConfirmation,
    Authenticated
};

/// The answer of sign-in, MFA confirmation, MFA verification and refresh.
struct EnterpriseSessionOutcome
{
    std::string status;
    EnterpriseSessionTransportKind transportKind = EnterpriseSessionTransportKind::Native;
    std::optional<std::string> challenge;
    std::optional<std::string> sessionJTI;
    std::optional<std::vector<std::string>> recoveryCodes;
    /// Every top-level member the answer held, null-valued ones included.
    std::set<std::string> responseKeys;

    /// The shape the phase accepts, and a session identifier exactly when `expected` is native.
    EnterpriseSessionOutcome validated(EnterpriseSessionTransportKind expected,
                                       EnterpriseSessionOutcomePhase phase) const;

    BRANNOWAY_DECODED_RECORD(EnterpriseSessionOutcome);
};

/// The answer of the MFA enrolment start.
struct EnterpriseMFAEnrollmentStart
{
    std::string challenge;
    std::string provisioningURI;

    /// A challenge of 16-256 characters and a URI beginning with "otpauth://".
    EnterpriseMFAEnrollmentStart validated() const;

    BRANNOWAY_RECORD(EnterpriseMFAEnrollmentStart);
};

/// The body of MFA enrolment confirmation and of MFA verification.
struct EnterpriseMFAVerifyRequest
{
    std::string challenge;
    std::string code;
    EnterpriseSessionTransportKind transportKind = EnterpriseSessionTransportKind::Native;

    /// A challenge of 16-256 characters, a code of 6-8 number characters of any script,
    /// transport kind native.
    EnterpriseMFAVerifyRequest validated() const;

    BRANNOWAY_RECORD(EnterpriseMFAVerifyRequest);
};

/// One server-side session of the signed-in account. Timestamps are kept as sent.
struct EnterpriseManagedSession
{
    std::string id;
    EnterpriseSessionTransportKind transportKind = EnterpriseSessionTransportKind::Native;
    std::optional<std::string> clientID;
    std::string assuranceLevel;
    std::string issuedAt;
    std::string expiresAt;
    std::optional<std::string> lastSeenAt;
    bool revoked = false;
    bool current = false;

    BRANNOWAY_RECORD(EnterpriseManagedSession);
};

/// The answer of the session list.
struct EnterpriseSessionsEnvelope
{
    static constexpr std::int64_t kLimit = 100;

    std::vector<EnterpriseManagedSession> sessions;
    std::int64_t limit = 0;

    /// `limit` exactly 100, at most 100 sessions, each `id` of 16-256 characters.
    EnterpriseSessionsEnvelope validated() const;

    BRANNOWAY_RECORD(EnterpriseSessionsEnvelope);
};

/// Which call an action answer belongs to.
enum class EnterpriseSessionAction
{
    Logout,
    LogoutAll,
    RevokeSession,
    RevokeDevice
};

/// The answer of logout, logout of all sessions, and session or device revocation.
struct EnterpriseSessionActionResponse
{
    std::string status;
    /// After a session revocation: whether the revoked session was the caller's own.
    std::optional<bool> current;
    std::optional<std::int64_t> revokedSessions;

    EnterpriseSessionActionResponse validated(EnterpriseSessionAction action) const;

    BRANNOWAY_RECORD(EnterpriseSessionActionResponse);
};

std::ostream &operator<<(std::ostream &out, const EnterpriseSessionLoginRequest &request);
std::ostream &operator<<(std::ostream &out, const EnterpriseSessionOutcome &outcome);
std::ostream &operator<<(std::ostream &out, const EnterpriseMFAEnrollmentStart &start);
std::ostream &operator<<(std::ostream &out, const EnterpriseMFAVerifyRequest &request);
std::ostream &operator<<(std::ostream &out, const EnterpriseManagedSession &session);
std::ostream &operator<<(std::ostream &out, const EnterpriseSessionsEnvelope &envelope);
std::ostream &operator<<(std::ostream &out, const EnterpriseSessionActionResponse &response);

} // namespace brannoway
