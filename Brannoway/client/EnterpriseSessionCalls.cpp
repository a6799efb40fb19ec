/*
 * Implements the session endpoints of EnterpriseAPIClient: sign-in, MFA enrollment and
 * verification, refresh, listing and revoking sessions and devices, logout, company registration
 * and the readiness probe. Most calls go through the client's send, sendJSON or get helpers with
 * the caller's session identifier, then run the reply's validated step for the phase or action
 * expected. login and healthCheck build their requests by hand: login adds device identity headers
 * from the configured provider, and healthCheck sets only an Accept header itself. Identifiers
 * placed in paths are checked and percent-encoded before any request is made.
 */
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/client/EnterpriseSession.h"
#include "Brannoway/records/EnterpriseProfile.h"

namespace brannoway {

namespace {

// Every request record and outcome validation in this file is given the native transport kind.
constexpr auto kNative = EnterpriseSessionTransportKind::Native;

const std::string kLoginPath = "/auth/company/session/login";
const std::string kEnrollStartPath = "/auth/company/session/mfa/enroll/start";
const std::string kEnrollConfirmPath = "/auth/company/session/mfa/enroll/confirm";
const std::string kVerifyPath = "/auth/company/session/mfa/verify";
const std::string kRefreshPath = "/auth/company/session/refresh";
const std::string kSessionsPath = "/auth/company/session/sessions";
const std::string kLogoutPath = "/auth/company/session/logout";
const std::string kLogoutAllPath = "/auth/company/session/logout-all";
const std::string kDevicesPath = "/auth/company/session/devices";
const std::string kRegisterPath = "/auth/company/register";
const std::string kReadinessPath = "/health/ready";

/// A session or device identifier as one path segment under `prefix`.
std::string identifierPath(const std::string &prefix, const std::string &identifier)
{
    // There are two checks: the opaque-identifier rule first, then the general segment rule inside
    // enterpriseEncodedPathSegment. Both refuse with invalidResponse before anything is sent, and
    // a "/" that passes both goes out as %2F rather than as a second segment.
    if (!enterpriseIsOpaqueIdentifier(identifier))
        throw EnterpriseAPIError::invalidResponse();
    return prefix + "/" + enterpriseEncodedPathSegment(identifier);
}

std::string encodedBody(const nlohmann::json &json)
{
    try {
        // With strict error handling, dump throws on invalid UTF-8 in a string instead of
        // replacing it; that throw becomes invalidResponse, so no malformed body is sent.
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception &) {
        throw EnterpriseAPIError::invalidResponse();
    }
}

} // namespace

EnterpriseSessionOutcome EnterpriseAPIClient::login(const std::string &companyName,
                                                    const std::string &username, const std::string &password,
                                                    std::stop_token stop) const
{
    // The stop check comes first, so a stopped call does no validation and makes no provider call.
    throwIfStopRequested(stop);
    // validated() runs before the call is built, so input it refuses stops the sign-in before any
    // request.
    const EnterpriseSessionLoginRequest request =
        EnterpriseSessionLoginRequest{companyName, username, password, kNative}.validated();
    Call call = makeCall(kLoginPath, EnterpriseHTTPMethod::Post, {});
    call.body = encodedBody(request.encode());
    call.contentType = "application/json";
    // Sign-in needs a device identity; without a provider the call fails before sending.
    if (!m_options.deviceIDProvider)
        throw EnterpriseAPIError::invalidResponse();
    // Sign-in identifies the device but has no session yet.
    const EnterpriseNativeTransport identity(m_options.deviceIDProvider(), std::nullopt);
    EnterprisePreparedRequest prepared = prepare(call);
    // The device headers go onto the request after prepare. This call passes no session
    // identifier, unlike the calls below that pass sessionJTI.
    for (const auto &[name, value] : identity.headers())
        prepared.setHeader(name, value);
    // The reply is read under two size caps, one for JSON answers and one for error answers, and
    // the wait can be stopped.
    const EnterpriseBoundedResponse answer =
        boundedResponse(prepared, kMaximumJSONResponseBytes, kMaximumErrorResponseBytes, stop);
    // An empty answer is a decoding error here, not `invalidResponse`.
    return EnterpriseSessionOutcome::decode(parseJson(answer.body))
        .validated(kNative, EnterpriseSessionOutcomePhase::Login);
}

EnterpriseMFAEnrollmentStart EnterpriseAPIClient::startMFAEnrollment(std::string sessionJTI,
                                                                     std::stop_token stop) const
{
    // Enrollment start sends no body; the session identifier is moved into the call, and the reply
    // goes through its own validated step.
    return send<EnterpriseMFAEnrollmentStart>(kEnrollStartPath, EnterpriseHTTPMethod::Post, {},
                                              std::move(sessionJTI), stop)
        .validated();
}

EnterpriseSessionOutcome EnterpriseAPIClient::confirmMFAEnrollment(const std::string &challenge,
                                                                   const std::string &code,
                                                                   std::string sessionJTI,
                                                                   std::stop_token stop) const
{
    const EnterpriseMFAVerifyRequest request =
        EnterpriseMFAVerifyRequest{challenge, code, kNative}.validated();
    // This uses the same request record as verifyMFA; only the path and the expected outcome phase
    // differ, EnrollmentConfirmation instead of Authenticated.
    return sendJSON<EnterpriseSessionOutcome>(kEnrollConfirmPath, EnterpriseHTTPMethod::Post, {},
                                              request.encode(), std::move(sessionJTI), {}, stop)
        .validated(kNative, EnterpriseSessionOutcomePhase::EnrollmentConfirmation);
}

EnterpriseSessionOutcome EnterpriseAPIClient::verifyMFA(const std::string &challenge, const std::string &code,
                                                        std::string sessionJTI, std::stop_token stop) const
{
    const EnterpriseMFAVerifyRequest request =
        EnterpriseMFAVerifyRequest{challenge, code, kNative}.validated();
    return sendJSON<EnterpriseSessionOutcome>(kVerifyPath, EnterpriseHTTPMethod::Post, {}, request.encode(),
                                              std::move(sessionJTI), {}, stop)
        .validated(kNative, EnterpriseSessionOutcomePhase::Authenticated);
}

EnterpriseSessionOutcome EnterpriseAPIClient::refreshSession(std::string sessionJTI,
                                                             std::stop_token stop) const
{
    // A refresh must come back in the Authenticated phase, as a completed MFA verification does.
    return send<EnterpriseSessionOutcome>(kRefreshPath, EnterpriseHTTPMethod::Post, {}, std::move(sessionJTI),
                                          stop)
        .validated(kNative, EnterpriseSessionOutcomePhase::Authenticated);
}

std::vector<EnterpriseManagedSession> EnterpriseAPIClient::managedSessions(std::string sessionJTI,
                                                                           std::stop_token stop) const
{
    // Only the validated list of sessions is returned, and the rest of the envelope is dropped.
    return get<EnterpriseSessionsEnvelope>(kSessionsPath, {}, std::move(sessionJTI), stop)
        .validated()
        .sessions;
}

EnterpriseSessionActionResponse EnterpriseAPIClient::logout(std::string sessionJTI,
                                                            std::stop_token stop) const
{
    // Each action reply is validated against the action that was requested.
    return send<EnterpriseSessionActionResponse>(kLogoutPath, EnterpriseHTTPMethod::Post, {},
                                                 std::move(sessionJTI), stop)
        .validated(EnterpriseSessionAction::Logout);
}

EnterpriseSessionActionResponse EnterpriseAPIClient::logoutAll(std::string sessionJTI,
                                                               std::stop_token stop) const
{
    return send<EnterpriseSessionActionResponse>(kLogoutAllPath, EnterpriseHTTPMethod::Post, {},
                                                 std::move(sessionJTI), stop)
        .validated(EnterpriseSessionAction::LogoutAll);
}

EnterpriseSessionActionResponse
EnterpriseAPIClient::revokeSession(const std::string &id, std::string sessionJTI, std::stop_token stop) const
{
    // The path is built before send runs, so an identifier that fails the checks throws before any
    // request.
    return send<EnterpriseSessionActionResponse>(identifierPath(kSessionsPath, id),
                                                 EnterpriseHTTPMethod::Delete, {}, std::move(sessionJTI),
                                                 stop)
        .validated(EnterpriseSessionAction::RevokeSession);
}

EnterpriseSessionActionResponse EnterpriseAPIClient::revokeDevice(const std::string &representativeSessionID,
                                                                  std::string sessionJTI,
                                                                  std::stop_token stop) const
{
    // A device is revoked through one of its sessions: the representative session's id becomes the
    // segment under the devices path.
    return send<EnterpriseSessionActionResponse>(identifierPath(kDevicesPath, representativeSessionID),
                                                 EnterpriseHTTPMethod::Delete, {}, std::move(sessionJTI),
                                                 stop)
        .validated(EnterpriseSessionAction::RevokeDevice);
}

EnterpriseProfile EnterpriseAPIClient::registerEnterprise(const EnterpriseRegistration &registration,
                                                          std::stop_token stop) const
{
    // Registration sends no session identifier, and its profile reply goes through no separate
    // validation step here.
    return sendJSON<EnterpriseProfile>(kRegisterPath, EnterpriseHTTPMethod::Post, {}, registration.encode(),
                                       std::nullopt, {}, stop);
}

EnterpriseServiceHealth EnterpriseAPIClient::healthCheck(std::stop_token stop) const
{
    throwIfStopRequested(stop);
    EnterprisePreparedRequest request;
    // The request is built directly rather than through makeCall, and the only header this code
    // sets on it is Accept.
    request.url = m_configuration.serviceURL(kReadinessPath);
    // The transport of the service URL is checked before anything is sent.
    EnterpriseAPIConfiguration::checkTransport(request.url);
    request.method = EnterpriseHTTPMethod::Get;
    request.setHeader("Accept", "application/json");
    const EnterpriseBoundedResponse answer =
        boundedResponse(request, kMaximumJSONResponseBytes, kMaximumErrorResponseBytes, stop);
    // Unlike login, an empty readiness body is reported as invalidResponse rather than as a
    // decoding error.
    if (answer.body.empty())
        throw EnterpriseAPIError::invalidResponse();
    return EnterpriseServiceHealth::decode(parseJson(answer.body));
}

} // namespace brannoway
