/*
 * Defines the checks, wire schemas and redacted printing for the company-session records. Each
 * record's schema maps JSON member names to fields for the record codec, and the `validated`
 * methods then apply length, status and shape rules, all failing through one helper. Lengths are
 * counted in characters of valid UTF-8, not in bytes. A sign-in outcome is checked against the
 * phase it answers, using the member names the decoder recorded, so one record type serves several
 * calls. The stream operators print each record with secret members replaced by a fixed marker.
 */
#include "EnterpriseSession.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/RecordCodecPolicies.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string_view>

namespace brannoway {

namespace {

// Printed in place of every secret value by the stream operators below.
constexpr std::string_view kHidden = "<hidden>";

void requireSessionAnswer(bool condition)
{
    // Each caller folds its whole rule into one boolean, so any failed rule raises the same error.
    if (!condition)
        throw EnterpriseAPIError::invalidResponse();
}

// Bounds are inclusive and counted with text::characterCount rather than in bytes, so a multi-byte
// character counts once; invalid UTF-8 fails before any counting.
bool hasLength(std::string_view text, std::size_t minimum, std::size_t maximum)
{
    if (!text::isValidUtf8(text))
        return false;
    const std::size_t length = text::characterCount(text);
    return length >= minimum && length <= maximum;
}

bool isOneTimeCode(std::string_view code)
{
    // Length is checked first. Then each scalar must have a numeric type, so digits of other
    // scripts pass: "12345" fails on length, and "12a456" fails on the character test.
    if (!hasLength(code, 6, 8))
        return false;
    const std::u32string scalars = text::toScalars(code);
    return std::all_of(scalars.begin(), scalars.end(),
                       [](char32_t scalar) { return text::hasNumericType(scalar); });
}

// True when every present key is in `allowed`. An empty set passes, and absent keys are not
// noticed here, which is why matchesPhase tests required members such as recovery_codes
// separately.
bool keysWithin(const std::set<std::string> &keys, std::initializer_list<std::string_view> allowed)
{
    return std::all_of(keys.begin(), keys.end(), [&](const std::string &key) {
        return std::find(allowed.begin(), allowed.end(), key) != allowed.end();
    });
}

/// The status and member shape that each phase of sign-in accepts.
bool matchesPhase(const EnterpriseSessionOutcome &outcome, EnterpriseSessionOutcomePhase phase)
{
    const auto &keys = outcome.responseKeys;
    const bool noChallenge = !outcome.challenge;
    const bool noCodes = !outcome.recoveryCodes;
    switch (phase) {
    // Login answers are compared with exact key sets, so an extra member fails even when it is
    // null. An answer with status "mfa_required" and "challenge": null has the right keys, but
    // `challenge` is empty and the answer fails.
    case EnterpriseSessionOutcomePhase::Login:
        if (outcome.status == "mfa_enrollment_required")
            return noChallenge && noCodes &&
                   keys == std::set<std::string>{"status", "transport_kind", "session_jti"};
        if (outcome.status == "mfa_required")
            return !noChallenge && noCodes &&
                   keys == std::set<std::string>{"status", "transport_kind", "challenge", "session_jti"};
        return false;
    // The recovery_codes key must be present, while session_jti may be missing here; its presence
    // is decided later by the transport rule in validated().
    case EnterpriseSessionOutcomePhase::EnrollmentConfirmation:
        return outcome.status == "authenticated" && noChallenge && keys.contains("recovery_codes") &&
               keysWithin(keys, {"status", "transport_kind", "session_jti", "recovery_codes"});
    // Used for verification and refresh. It allows no challenge or codes, and the key set may be
    // any subset of the three.
    case EnterpriseSessionOutcomePhase::Authenticated:
        return outcome.status == "authenticated" && noChallenge && noCodes &&
               keysWithin(keys, {"status", "transport_kind", "session_jti"});
    }
    // Reached only with a phase value outside the enum.
    return false;
}

void printSecret(std::ostream &out, const std::optional<std::string> &value)
{
    // Shows only whether a secret is present, never its value or its length.
    if (value)
        out << kHidden;
    else
        out << "none";
}

template <typename T> void printOptional(std::ostream &out, const std::optional<T> &value)
{
    // For members that are not secret: the value itself, or "none".
    if (value)
        out << *value;
    else
        out << "none";
}

} // namespace

EnterpriseSessionLoginRequest EnterpriseSessionLoginRequest::validated() const
{
    // Trimming applies to the check only. A company name of three spaces trims to empty and fails
    // the minimum of 1.
    requireSessionAnswer(hasLength(text::trimmed(companyName), 1, 200));
    requireSessionAnswer(hasLength(text::trimmed(username), 3, 100));
    // The password is checked untrimmed, so a password made only of spaces passes.
    requireSessionAnswer(hasLength(password, 1, 128));
    requireSessionAnswer(transportKind == EnterpriseSessionTransportKind::Native);
    // Returned by value so a caller can chain validated() on a temporary.
    return *this;
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseSessionLoginRequest)
{
    // Request schema with byte equality and the four members under their wire names.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("company_name", &R::companyName),
        required("username", &R::username),
        required("password", &R::password),
        required("transport_kind", &R::transportKind),
    };
}

EnterpriseSessionOutcome EnterpriseSessionOutcome::validated(EnterpriseSessionTransportKind expected,
                                                             EnterpriseSessionOutcomePhase phase) const
{
    // The transport kind is checked before the shape, and both must pass before the member checks
    // below.
    requireSessionAnswer(transportKind == expected);
    requireSessionAnswer(matchesPhase(*this, phase));
    // After matchesPhase, only a Login answer can carry this status, and there the challenge is
    // known to be present, so the dereference always has a value.
    if (status == "mfa_required")
        requireSessionAnswer(hasLength(*challenge, 16, 256));
    // A native transport requires an identifier that passes enterpriseIsOpaqueIdentifier. Any
    // other transport must carry none.
    if (expected == EnterpriseSessionTransportKind::Native)
        requireSessionAnswer(sessionJTI && enterpriseIsOpaqueIdentifier(*sessionJTI));
    else
        requireSessionAnswer(!sessionJTI);
    return *this;
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseSessionOutcome)
{
    // presentKeys fills responseKeys, which matchesPhase relies on. Without it the set would stay
    // empty, and every Login answer would fail its exact-key comparison.
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::RequiredKeys, Equality::Bytes),
        required("status", &R::status),
        required("transport_kind", &R::transportKind),
        optional("challenge", &R::challenge),
        optional("session_jti", &R::sessionJTI),
        optional("recovery_codes", &R::recoveryCodes),
        presentKeys(&R::responseKeys),
    };
}

EnterpriseMFAEnrollmentStart EnterpriseMFAEnrollmentStart::validated() const
{
    requireSessionAnswer(hasLength(challenge, 16, 256));
    requireSessionAnswer(provisioningURI.starts_with("otpauth://"));
    return *this;
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseMFAEnrollmentStart)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::EveryKey, Equality::Bytes),
        required("challenge", &R::challenge),
        required("provisioning_uri", &R::provisioningURI),
    };
}

EnterpriseMFAVerifyRequest EnterpriseMFAVerifyRequest::validated() const
{
    requireSessionAnswer(hasLength(challenge, 16, 256));
    // The code must be 6 to 8 numeric characters, as isOneTimeCode decides.
    requireSessionAnswer(isOneTimeCode(code));
    requireSessionAnswer(transportKind == EnterpriseSessionTransportKind::Native);
    return *this;
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseMFAVerifyRequest)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("challenge", &R::challenge),
        required("code", &R::code),
        required("transport_kind", &R::transportKind),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseManagedSession)
{
    // Timestamps stay strings, and client_id and last_seen_at may be absent.
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::RequiredKeys, Equality::Bytes),
        required("id", &R::id),
        required("transport_kind", &R::transportKind),
        optional("client_id", &R::clientID),
        required("assurance_level", &R::assuranceLevel),
        required("issued_at", &R::issuedAt),
        required("expires_at", &R::expiresAt),
        optional("last_seen_at", &R::lastSeenAt),
        required("revoked", &R::revoked),
        required("current", &R::current),
    };
}

EnterpriseSessionsEnvelope EnterpriseSessionsEnvelope::validated() const
{
    // The limit must equal kLimit exactly, so an answer with "limit": 50 fails even with few
    // sessions.
    requireSessionAnswer(limit == kLimit);
    requireSessionAnswer(sessions.size() <= static_cast<std::size_t>(kLimit));
    for (const EnterpriseManagedSession &session : sessions)
        requireSessionAnswer(hasLength(session.id, 16, 256));
    return *this;
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseSessionsEnvelope)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::EveryKey, Equality::Bytes),
        required("sessions", &R::sessions),
        required("limit", &R::limit),
    };
}

EnterpriseSessionActionResponse
EnterpriseSessionActionResponse::validated(EnterpriseSessionAction action) const
{
    // A negative count is treated like a missing one, so "revoked_sessions": -1 fails LogoutAll
    // and RevokeDevice.
    const bool countsRevoked = revokedSessions && *revokedSessions >= 0;
    switch (action) {
    case EnterpriseSessionAction::Logout:
        // A single logout carries neither `current` nor a count.
        requireSessionAnswer(status == "logged_out" && !current && !revokedSessions);
        break;
    case EnterpriseSessionAction::LogoutAll:
        requireSessionAnswer(status == "logged_out" && !current && countsRevoked);
        break;
    case EnterpriseSessionAction::RevokeSession:
        // Session revocation must carry `current`, with either value, and no count.
        requireSessionAnswer(status == "revoked" && current && !revokedSessions);
        break;
    case EnterpriseSessionAction::RevokeDevice:
        // Device revocation carries a count of at least zero and no `current`.
        requireSessionAnswer(status == "revoked" && !current && countsRevoked);
        break;
    }
    return *this;
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseSessionActionResponse)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::RequiredKeys, Equality::Bytes),
        required("status", &R::status),
        optional("current", &R::current),
        optional("revoked_sessions", &R::revokedSessions),
    };
}

std::ostream &operator<<(std::ostream &out, const EnterpriseSessionLoginRequest &request)
{
    // The company and user names are printed as given, and the password is always replaced by the
    // marker.
    return out << "EnterpriseSessionLoginRequest{companyName: \"" << request.companyName << "\", username: \""
               << request.username << "\", password: " << kHidden
               << ", transportKind: " << rawValue(request.transportKind) << "}";
}

std::ostream &operator<<(std::ostream &out, const EnterpriseSessionOutcome &outcome)
{
    out << "EnterpriseSessionOutcome{status: \"" << outcome.status
        << "\", transportKind: " << rawValue(outcome.transportKind) << ", challenge: ";
    printSecret(out, outcome.challenge);
    out << ", sessionJTI: ";
    printSecret(out, outcome.sessionJTI);
    out << ", recoveryCodes: ";
    // Only the number of codes is shown, for example "3 <hidden>".
    if (outcome.recoveryCodes)
        out << outcome.recoveryCodes->size() << " " << kHidden;
    else
        out << "none";
    out << ", responseKeys: [";
    for (const std::string &key : outcome.responseKeys)
        out << (key == *outcome.responseKeys.begin() ? "" : ", ") << key;
    return out << "]}";
}

std::ostream &operator<<(std::ostream &out, const EnterpriseMFAEnrollmentStart &)
{
    return out << "EnterpriseMFAEnrollmentStart{challenge: " << kHidden << ", provisioningURI: " << kHidden
               << "}";
}

std::ostream &operator<<(std::ostream &out, const EnterpriseMFAVerifyRequest &request)
{
    return out << "EnterpriseMFAVerifyRequest{challenge: " << kHidden << ", code: " << kHidden
               << ", transportKind: " << rawValue(request.transportKind) << "}";
}

std::ostream &operator<<(std::ostream &out, const EnterpriseManagedSession &session)
{
    // The identifier is hidden while clientID is printed; the bools below print as 1 or 0 unless
    // the stream has boolalpha set.
    out << "EnterpriseManagedSession{id: " << kHidden
        << ", transportKind: " << rawValue(session.transportKind) << ", clientID: ";
    printOptional(out, session.clientID);
    out << ", assuranceLevel: \"" << session.assuranceLevel << "\", issuedAt: " << session.issuedAt
        << ", expiresAt: " << session.expiresAt << ", lastSeenAt: ";
    printOptional(out, session.lastSeenAt);
    return out << ", revoked: " << session.revoked << ", current: " << session.current << "}";
}

std::ostream &operator<<(std::ostream &out, const EnterpriseSessionsEnvelope &envelope)
{
    out << "EnterpriseSessionsEnvelope{limit: " << envelope.limit << ", sessions: [";
    for (std::size_t index = 0; index < envelope.sessions.size(); ++index)
        out << (index == 0 ? "" : ", ") << envelope.sessions[index];
    return out << "]}";
}

std::ostream &operator<<(std::ostream &out, const EnterpriseSessionActionResponse &response)
{
    out << "EnterpriseSessionActionResponse{status: \"" << response.status << "\", current: ";
    printOptional(out, response.current);
    out << ", revokedSessions: ";
    printOptional(out, response.revokedSessions);
    return out << "}";
}

} // namespace brannoway
