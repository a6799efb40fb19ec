#include "EnterpriseSession.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string_view>

namespace brannoway {

namespace {

constexpr std::string_view kHidden = "<hidden>";

void require(bool condition)
{
    if (!condition)
        throw EnterpriseAPIError::invalidResponse();
}

bool hasLength(std::string_view text, std::size_t minimum, std::size_t maximum)
{
    if (!text::isValidUtf8(text))
        return false;
    const std::size_t length = text::characterCount(text);
    return length >= minimum && length <= maximum;
}

bool isOneTimeCode(std::string_view code)
{
    if (!hasLength(code, 6, 8))
        return false;
    const std::u32string scalars = text::toScalars(code);
    return std::all_of(scalars.begin(), scalars.end(),
                       [](char32_t scalar) { return text::hasNumericType(scalar); });
}

bool keysWithin(const std::set<std::string> &keys, std::initializer_list<std::string_view> allowed)
{
    return std::all_of(keys.begin(), keys.end(), [&](const std::string &key) {
        return std::find(allowed.begin(), allowed.end(), key) != allowed.end();
    });
}

EnterpriseSessionTransportKind readTransportKind(const ObjectReader &in)
{
    return decodeRawEnum<EnterpriseSessionTransportKind>(
        in.required("transport_kind", "string"), in.at("transport_kind"), kEnterpriseSessionTransportKinds);
}

/// The status and member shape that each phase of sign-in accepts.
bool matchesPhase(const EnterpriseSessionOutcome &outcome, EnterpriseSessionOutcomePhase phase)
{
    const auto &keys = outcome.responseKeys;
    const bool noChallenge = !outcome.challenge;
    const bool noCodes = !outcome.recoveryCodes;
    switch (phase) {
    case EnterpriseSessionOutcomePhase::Login:
        if (outcome.status == "mfa_enrollment_required")
            return noChallenge && noCodes &&
                   keys == std::set<std::string>{"status", "transport_kind", "session_jti"};
        if (outcome.status == "mfa_required")
            return !noChallenge && noCodes &&
                   keys == std::set<std::string>{"status", "transport_kind", "challenge", "session_jti"};
        return false;
    case EnterpriseSessionOutcomePhase::EnrollmentConfirmation:
        return outcome.status == "authenticated" && noChallenge && keys.contains("recovery_codes") &&
               keysWithin(keys, {"status", "transport_kind", "session_jti", "recovery_codes"});
    case EnterpriseSessionOutcomePhase::Authenticated:
        return outcome.status == "authenticated" && noChallenge && noCodes &&
               keysWithin(keys, {"status", "transport_kind", "session_jti"});
    }
    return false;
}

void printSecret(std::ostream &out, const std::optional<std::string> &value)
{
    if (value)
        out << kHidden;
    else
        out << "none";
}

template <typename T> void printOptional(std::ostream &out, const std::optional<T> &value)
{
    if (value)
        out << *value;
    else
        out << "none";
}

} // namespace

EnterpriseSessionLoginRequest EnterpriseSessionLoginRequest::validated() const
{
    require(hasLength(text::trimmed(companyName), 1, 200));
    require(hasLength(text::trimmed(username), 3, 100));
    require(hasLength(password, 1, 128));
    require(transportKind == EnterpriseSessionTransportKind::Native);
    return *this;
}

EnterpriseSessionLoginRequest EnterpriseSessionLoginRequest::decode(const nlohmann::json &json,
                                                                    const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseSessionLoginRequest request;
    request.companyName = in.string("company_name");
    request.username = in.string("username");
    request.password = in.string("password");
    request.transportKind = readTransportKind(in);
    return request;
}

nlohmann::json EnterpriseSessionLoginRequest::encode() const
{
    return {{"company_name", companyName},
            {"username", username},
            {"password", password},
            {"transport_kind", rawValue(transportKind)}};
}

EnterpriseSessionOutcome EnterpriseSessionOutcome::validated(EnterpriseSessionTransportKind expected,
                                                             EnterpriseSessionOutcomePhase phase) const
{
    require(transportKind == expected);
    require(matchesPhase(*this, phase));
    if (status == "mfa_required")
        require(hasLength(*challenge, 16, 256));
    if (expected == EnterpriseSessionTransportKind::Native)
        require(sessionJTI && enterpriseIsOpaqueIdentifier(*sessionJTI));
    else
        require(!sessionJTI);
    return *this;
}

EnterpriseSessionOutcome EnterpriseSessionOutcome::decode(const nlohmann::json &json, const CodingPath &path)
{
    std::set<std::string> keys = enterpriseRequireExactResponseKeys(
        json, path, {"status", "transport_kind"},
        {"status", "transport_kind", "challenge", "session_jti", "recovery_codes"});
    const ObjectReader in(json, path);
    EnterpriseSessionOutcome outcome;
    outcome.status = in.string("status");
    outcome.transportKind = readTransportKind(in);
    outcome.challenge = in.optionalString("challenge");
    outcome.sessionJTI = in.optionalString("session_jti");
    outcome.recoveryCodes = in.optionalStrings("recovery_codes");
    outcome.responseKeys = std::move(keys);
    return outcome;
}

EnterpriseMFAEnrollmentStart EnterpriseMFAEnrollmentStart::validated() const
{
    require(hasLength(challenge, 16, 256));
    require(provisioningURI.starts_with("otpauth://"));
    return *this;
}

EnterpriseMFAEnrollmentStart EnterpriseMFAEnrollmentStart::decode(const nlohmann::json &json,
                                                                  const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, {"challenge", "provisioning_uri"},
                                       {"challenge", "provisioning_uri"});
    const ObjectReader in(json, path);
    EnterpriseMFAEnrollmentStart start;
    start.challenge = in.string("challenge");
    start.provisioningURI = in.string("provisioning_uri");
    return start;
}

nlohmann::json EnterpriseMFAEnrollmentStart::encode() const
{
    return {{"challenge", challenge}, {"provisioning_uri", provisioningURI}};
}

EnterpriseMFAVerifyRequest EnterpriseMFAVerifyRequest::validated() const
{
    require(hasLength(challenge, 16, 256));
    require(isOneTimeCode(code));
    require(transportKind == EnterpriseSessionTransportKind::Native);
    return *this;
}

EnterpriseMFAVerifyRequest EnterpriseMFAVerifyRequest::decode(const nlohmann::json &json,
                                                              const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseMFAVerifyRequest request;
    request.challenge = in.string("challenge");
    request.code = in.string("code");
    request.transportKind = readTransportKind(in);
    return request;
}

nlohmann::json EnterpriseMFAVerifyRequest::encode() const
{
    return {{"challenge", challenge}, {"code", code}, {"transport_kind", rawValue(transportKind)}};
}

EnterpriseManagedSession EnterpriseManagedSession::decode(const nlohmann::json &json, const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(
        json, path,
        {"id", "transport_kind", "assurance_level", "issued_at", "expires_at", "revoked", "current"},
        {"id", "transport_kind", "client_id", "assurance_level", "issued_at", "expires_at", "last_seen_at",
         "revoked", "current"});
    const ObjectReader in(json, path);
    EnterpriseManagedSession session;
    session.id = in.string("id");
    session.transportKind = readTransportKind(in);
    session.clientID = in.optionalString("client_id");
    session.assuranceLevel = in.string("assurance_level");
    session.issuedAt = in.string("issued_at");
    session.expiresAt = in.string("expires_at");
    session.lastSeenAt = in.optionalString("last_seen_at");
    session.revoked = in.boolean("revoked");
    session.current = in.boolean("current");
    return session;
}

nlohmann::json EnterpriseManagedSession::encode() const
{
    nlohmann::json json = {{"id", id},
                           {"transport_kind", rawValue(transportKind)},
                           {"assurance_level", assuranceLevel},
                           {"issued_at", issuedAt},
                           {"expires_at", expiresAt},
                           {"revoked", revoked},
                           {"current", current}};
    if (clientID)
        json["client_id"] = *clientID;
    if (lastSeenAt)
        json["last_seen_at"] = *lastSeenAt;
    return json;
}

EnterpriseSessionsEnvelope EnterpriseSessionsEnvelope::validated() const
{
    require(limit == kLimit);
    require(sessions.size() <= static_cast<std::size_t>(kLimit));
    for (const EnterpriseManagedSession &session : sessions)
        require(hasLength(session.id, 16, 256));
    return *this;
}

EnterpriseSessionsEnvelope EnterpriseSessionsEnvelope::decode(const nlohmann::json &json,
                                                              const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, {"sessions", "limit"}, {"sessions", "limit"});
    const ObjectReader in(json, path);
    EnterpriseSessionsEnvelope envelope;
    envelope.sessions = in.list<EnterpriseManagedSession>("sessions");
    envelope.limit = in.integer("limit");
    return envelope;
}

nlohmann::json EnterpriseSessionsEnvelope::encode() const
{
    nlohmann::json list = nlohmann::json::array();
    for (const EnterpriseManagedSession &session : sessions)
        list.push_back(session.encode());
    return {{"sessions", std::move(list)}, {"limit", limit}};
}

EnterpriseSessionActionResponse
EnterpriseSessionActionResponse::validated(EnterpriseSessionAction action) const
{
    const bool countsRevoked = revokedSessions && *revokedSessions >= 0;
    switch (action) {
    case EnterpriseSessionAction::Logout:
        require(status == "logged_out" && !current && !revokedSessions);
        break;
    case EnterpriseSessionAction::LogoutAll:
        require(status == "logged_out" && !current && countsRevoked);
        break;
    case EnterpriseSessionAction::RevokeSession:
        require(status == "revoked" && current && !revokedSessions);
        break;
    case EnterpriseSessionAction::RevokeDevice:
        require(status == "revoked" && !current && countsRevoked);
        break;
    }
    return *this;
}

EnterpriseSessionActionResponse EnterpriseSessionActionResponse::decode(const nlohmann::json &json,
                                                                        const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, {"status"}, {"status", "current", "revoked_sessions"});
    const ObjectReader in(json, path);
    EnterpriseSessionActionResponse response;
    response.status = in.string("status");
    response.current = in.optionalBoolean("current");
    response.revokedSessions = in.optionalInteger("revoked_sessions");
    return response;
}

nlohmann::json EnterpriseSessionActionResponse::encode() const
{
    nlohmann::json json = {{"status", status}};
    if (current)
        json["current"] = *current;
    if (revokedSessions)
        json["revoked_sessions"] = *revokedSessions;
    return json;
}

std::ostream &operator<<(std::ostream &out, const EnterpriseSessionLoginRequest &request)
{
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
