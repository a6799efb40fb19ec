/*
 * Implements the free session calls. Each call builds its body, validates it before anything is
 * sent, passes the session identifier to EnterpriseAPIClient, and checks the decoded answer with
 * the validated() for its phase or action. Sign-in builds its call by hand, because it needs
 * device identity headers and has no session yet. Identifiers placed in paths are checked and
 * encoded first. Registration returns the decoded profile with no further check.
 */
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/session/EnterpriseSession.h"

namespace brannoway {

namespace {

// The only transport these calls send, and the one every answer must report.
constexpr auto kNative = EnterpriseSessionTransportKind::Native;

const std::string kLoginPath = "/auth/company/session/login";
const std::string kEnrollStartPath = "/auth/company/session/mfa/enroll/start";
const std::string kEnrollConfirmPath = "/auth/company/session/mfa/enroll/confirm";
const std::string kVerifyPath = "/auth/company/session/mfa/verify";
const std::string kRefreshPath = "/auth/company/session/refresh";
// Listing uses this path with GET; session revocation uses it with an identifier segment and
// DELETE.
const std::string kSessionsPath = "/auth/company/session/sessions";
const std::string kLogoutPath = "/auth/company/session/logout";
const std::string kLogoutAllPath = "/auth/company/session/logout-all";
const std::string kDevicesPath = "/auth/company/session/devices";
const std::string kRegisterPath = "/auth/company/register";

/// A session or device identifier as one path segment under `prefix`.
std::string identifierPath(const std::string &prefix, const std::string &identifier)
{
    // The identifier comes from the caller, yet a failing one still throws invalidResponse, before
    // any request is built.
    if (!enterpriseIsOpaqueIdentifier(identifier))
        throw EnterpriseAPIError::invalidResponse();
    // For example, kSessionsPath and identifier X give "/auth/company/session/sessions/" followed
    // by the encoded X.
    return prefix + "/" + enterpriseEncodedPathSegment(identifier);
}

std::string encodedBody(const nlohmann::json &json)
{
    try {
        // The body is compact with non-ASCII left as is. The strict handler throws on invalid
        // UTF-8 in a string, and that throw becomes invalidResponse.
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception &) {
        throw EnterpriseAPIError::invalidResponse();
    }
}

} // namespace

EnterpriseSessionOutcome login(const EnterpriseAPIClient &client, const std::string &companyName,
                               const std::string &username, const std::string &password, std::stop_token stop)
{
    // A stop that was already requested ends the call before validation or any request.
    throwIfStopRequested(stop);
    // Invalid input throws invalidResponse here, before anything is sent.
    const EnterpriseSessionLoginRequest request =
        EnterpriseSessionLoginRequest{companyName, username, password, kNative}.validated();
    EnterpriseAPIClient::Call call =
        EnterpriseAPIClient::makeCall(kLoginPath, EnterpriseHTTPMethod::Post, {});
    call.body = encodedBody(request.encode());
    call.contentType = "application/json";
    // Sign-in cannot proceed without a device identifier, so the call fails before sending.
    if (!client.options().deviceIDProvider)
        throw EnterpriseAPIError::invalidResponse();
    // Sign-in identifies the device but has no session yet.
    const EnterpriseNativeTransport identity(client.options().deviceIDProvider(), std::nullopt);
    // The identity headers are set on the prepared request, after the client's own preparation.
    EnterprisePreparedRequest prepared = client.prepare(call);
    for (const auto &[name, value] : identity.headers())
        prepared.setHeader(name, value);
    // Separate byte caps apply to success and error bodies, and the stop token is passed through
    // to the response read.
    const EnterpriseBoundedResponse answer =
        client.boundedResponse(prepared, EnterpriseAPIClient::kMaximumJSONResponseBytes,
                               EnterpriseAPIClient::kMaximumErrorResponseBytes, stop);
    // An empty answer is a decoding error here, not `invalidResponse`.
    return EnterpriseSessionOutcome::decode(parseJson(answer.body))
        .validated(kNative, EnterpriseSessionOutcomePhase::Login);
}

EnterpriseMFAEnrollmentStart startMFAEnrollment(const EnterpriseAPIClient &client, std::string sessionJTI,
                                                std::stop_token stop)
{
    // This call has no body, and validated() then checks the challenge length and the otpauth
    // prefix.
    return client
        .send<EnterpriseMFAEnrollmentStart>(kEnrollStartPath, EnterpriseHTTPMethod::Post, {},
                                            std::move(sessionJTI), stop)
        .validated();
}

EnterpriseSessionOutcome confirmMFAEnrollment(const EnterpriseAPIClient &client, const std::string &challenge,
                                              const std::string &code, std::string sessionJTI,
                                              std::stop_token stop)
{
    // Same body as verifyMFA. The two calls differ only in path and phase, and confirmation must
    // return recovery_codes.
    const EnterpriseMFAVerifyRequest request =
        EnterpriseMFAVerifyRequest{challenge, code, kNative}.validated();
    return client
        .sendJSON<EnterpriseSessionOutcome>(kEnrollConfirmPath, EnterpriseHTTPMethod::Post, {},
                                            request.encode(), std::move(sessionJTI), {}, stop)
        .validated(kNative, EnterpriseSessionOutcomePhase::EnrollmentConfirmation);
}

EnterpriseSessionOutcome verifyMFA(const EnterpriseAPIClient &client, const std::string &challenge,
                                   const std::string &code, std::string sessionJTI, std::stop_token stop)
{
    const EnterpriseMFAVerifyRequest request =
        EnterpriseMFAVerifyRequest{challenge, code, kNative}.validated();
    // The answer must have the Authenticated shape, and since the transport is native it must
    // carry a valid identifier.
    return client
        .sendJSON<EnterpriseSessionOutcome>(kVerifyPath, EnterpriseHTTPMethod::Post, {}, request.encode(),
                                            std::move(sessionJTI), {}, stop)
        .validated(kNative, EnterpriseSessionOutcomePhase::Authenticated);
}

EnterpriseSessionOutcome refreshSession(const EnterpriseAPIClient &client, std::string sessionJTI,
                                        std::stop_token stop)
{
    // No body is sent. A passing answer always holds a new native identifier, because validated()
    // requires one.
    return client
        .send<EnterpriseSessionOutcome>(kRefreshPath, EnterpriseHTTPMethod::Post, {}, std::move(sessionJTI),
                                        stop)
        .validated(kNative, EnterpriseSessionOutcomePhase::Authenticated);
}

std::vector<EnterpriseManagedSession> managedSessions(const EnterpriseAPIClient &client,
                                                      std::string sessionJTI, std::stop_token stop)
{
    // The envelope is checked as a whole, then only its list is returned and the limit is dropped.
    return client.get<EnterpriseSessionsEnvelope>(kSessionsPath, {}, std::move(sessionJTI), stop)
        .validated()
        .sessions;
}

EnterpriseSessionActionResponse logout(const EnterpriseAPIClient &client, std::string sessionJTI,
                                       std::stop_token stop)
{
    // The answer must read "logged_out" and carry neither `current` nor a count.
    return client
        .send<EnterpriseSessionActionResponse>(kLogoutPath, EnterpriseHTTPMethod::Post, {},
                                               std::move(sessionJTI), stop)
        .validated(EnterpriseSessionAction::Logout);
}

EnterpriseSessionActionResponse logoutAll(const EnterpriseAPIClient &client, std::string sessionJTI,
                                          std::stop_token stop)
{
    // The answer must read "logged_out" and carry a non-negative count of revoked sessions.
    return client
        .send<EnterpriseSessionActionResponse>(kLogoutAllPath, EnterpriseHTTPMethod::Post, {},
                                               std::move(sessionJTI), stop)
        .validated(EnterpriseSessionAction::LogoutAll);
}

EnterpriseSessionActionResponse revokeSession(const EnterpriseAPIClient &client, const std::string &id,
                                              std::string sessionJTI, std::stop_token stop)
{
    // identifierPath runs while the arguments are evaluated, so a bad identifier throws before
    // send is entered.
    return client
        .send<EnterpriseSessionActionResponse>(identifierPath(kSessionsPath, id),
                                               EnterpriseHTTPMethod::Delete, {}, std::move(sessionJTI), stop)
        .validated(EnterpriseSessionAction::RevokeSession);
}

EnterpriseSessionActionResponse revokeDevice(const EnterpriseAPIClient &client,
                                             const std::string &representativeSessionID,
                                             std::string sessionJTI, std::stop_token stop)
{
    // Same path rule as revokeSession, under the devices prefix.
    return client
        .send<EnterpriseSessionActionResponse>(identifierPath(kDevicesPath, representativeSessionID),
                                               EnterpriseHTTPMethod::Delete, {}, std::move(sessionJTI), stop)
        .validated(EnterpriseSessionAction::RevokeDevice);
}

EnterpriseProfile registerEnterprise(const EnterpriseAPIClient &client,
                                     const EnterpriseRegistration &registration, std::stop_token stop)
{
    // No session identifier and no validated() step; the profile is returned as decoded.
    return client.sendJSON<EnterpriseProfile>(kRegisterPath, EnterpriseHTTPMethod::Post, {},
                                              registration.encode(), std::nullopt, {}, stop);
}

} // namespace brannoway
