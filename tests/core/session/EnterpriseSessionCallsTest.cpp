/*
 * Checks the free functions that each make one HTTP call to the company session, registration and
 * health endpoints, run against a scripted local service. The fixture builds one client per test
 * whose device ID provider counts its lookups, so a test can show whether a call ever attached a
 * device identity. Each test scripts answers by method and path, makes the call, then checks the
 * decoded result and the recorded request's headers, body and path. Refused arguments and answers
 * of the wrong shape are expected as EnterpriseAPIError with InvalidResponse; some empty bodies
 * escape as DecodingError instead, depending on the call.
 */
#include "Brannoway/session/EnterpriseSessionCalls.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/dashboard/EnterpriseDashboardCalls.h"
#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/session/EnterpriseSession.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <atomic>

namespace brannoway {
namespace {

using nlohmann::json;
using testing::makeStandInClient;
using testing::ScriptedResponse;
using testing::StandInService;

// Returned by the fixture's device ID provider; login must echo it in the device header.
const std::string kDeviceID = "device-0123456789abcdef";
const std::string kJTI = "session-0123456789abcdef";
const std::string kChallenge = "challenge-0123456789";
// Each session route is this prefix plus a suffix such as "login" or "mfa/verify", and the service
// matches the full method and path.
const std::string kSessionPath = "/api/v1/auth/company/session/";

class EnterpriseSessionCalls : public ::testing::Test
{
protected:
    // The provider lambda captures this and bumps deviceLookups on every device ID request, so a
    // count of zero proves a call never reached the device header.
    EnterpriseAPIClient makeClient()
    {
        return makeStandInClient(service.baseURL(), {.deviceIDProvider = [this] {
                                     ++deviceLookups;
                                     return kDeviceID;
                                 }});
    }

    // A returning call is recorded as a failure. An EnterpriseAPIError must be of kind
    // InvalidResponse, and any other exception type escapes and fails the test through gtest.
    template <typename F> void expectInvalidResponse(F call)
    {
        try {
            call();
            ADD_FAILURE() << "the call succeeded";
        } catch (const EnterpriseAPIError &error) {
            EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
        }
    }

    // update merges extra over the base keys, so authenticated({{"recovery_codes", {"r1"}}})
    // yields the three base keys plus recovery_codes.
    static json authenticated(json extra = json::object())
    {
        json body = {{"status", "authenticated"}, {"transport_kind", "native"}, {"session_jti", kJTI}};
        body.update(extra);
        return body;
    }

    StandInService service;
    std::atomic<int> deviceLookups{0};
    // Declared after service and deviceLookups, so makeClient, which runs during member
    // initialization, sees both already constructed.
    EnterpriseAPIClient client = makeClient();
};

TEST_F(EnterpriseSessionCalls, LoginSendsTheClientAndDeviceHeadersOnly)
{
    service.on("POST", kSessionPath + "login",
               ScriptedResponse::json({{"status", "mfa_required"},
                                       {"transport_kind", "native"},
                                       {"challenge", kChallenge},
                                       {"session_jti", kJTI}}));
    // Leading and trailing spaces plus non-ASCII text; the body check below shows the name is sent
    // exactly as given, not trimmed.
    const std::string company = "  Quorvane 测试  ";
    const EnterpriseSessionOutcome outcome = login(client, company, "admin", "pass word");
    EXPECT_EQ(outcome.status, "mfa_required");
    EXPECT_EQ(outcome.sessionJTI, kJTI);

    const auto request = service.lastRequest();
    // This exact list, in this order, shows login adds no session header. The lookups below use
    // mixed case against the lowercase names.
    EXPECT_EQ(
        request.applicationHeaderNames(),
        (std::vector<std::string>{"accept", "content-type", "x-mirandel-client-id", "x-mirandel-device-id"}));
    EXPECT_EQ(request.header("X-Mirandel-Device-ID"), kDeviceID);
    EXPECT_EQ(request.header("X-Mirandel-Client-ID"), "com.quorvane.mirandel.company.macos");
    EXPECT_EQ(request.json(), (json{{"company_name", company},
                                    {"username", "admin"},
                                    {"password", "pass word"},
                                    {"transport_kind", "native"}}));
}

// Each argument is refused: a two-letter username, a five-digit code, a ten-digit enrollment code,
// a fifteen-character session ID and an empty device ID. Zero requests and zero lookups show the
// checks run before any header is built.
TEST_F(EnterpriseSessionCalls, BadBodiesSendNothing)
{
    expectInvalidResponse([&] { login(client, "company", "ab", "password"); });
    expectInvalidResponse([&] { verifyMFA(client, kChallenge, "12345", kJTI); });
    expectInvalidResponse([&] { confirmMFAEnrollment(client, kChallenge, "1234567890", kJTI); });
    expectInvalidResponse([&] { revokeSession(client, "abcdefghijklmno", kJTI); });
    expectInvalidResponse([&] { revokeDevice(client, "", kJTI); });
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_EQ(deviceLookups, 0);
}

// An empty 200 body surfaces differently per call: login lets a DecodingError escape, while
// verifyMFA reports InvalidResponse.
TEST_F(EnterpriseSessionCalls, EmptyAnswers)
{
    service.on("POST", kSessionPath + "login", ScriptedResponse::empty(200));
    service.on("POST", kSessionPath + "mfa/verify", ScriptedResponse::empty(200));
    EXPECT_THROW(login(client, "company", "admin", "password"), DecodingError);
    expectInvalidResponse([&] { verifyMFA(client, kChallenge, "123456", kJTI); });
}

TEST_F(EnterpriseSessionCalls, MFACallsCarryTheSessionAndCheckTheirPhase)
{
    service.on("POST", kSessionPath + "mfa/enroll/start",
               ScriptedResponse::json({{"challenge", kChallenge}, {"provisioning_uri", "otpauth://totp/q"}}));
    service.on("POST", kSessionPath + "mfa/enroll/confirm",
               ScriptedResponse::json(authenticated({{"recovery_codes", {"r1", "r2"}}})));
    service.on("POST", kSessionPath + "mfa/verify", ScriptedResponse::json(authenticated()));

    EXPECT_EQ(startMFAEnrollment(client, kJTI).provisioningURI, "otpauth://totp/q");
    // Non-ASCII digits are accepted and, as the next check shows, sent unchanged.
    const auto confirmed = confirmMFAEnrollment(client, kChallenge, "١٢٣٤٥٦", kJTI);
    EXPECT_EQ(confirmed.recoveryCodes, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(service.lastRequest().json(),
              (json{{"challenge", kChallenge}, {"code", "١٢٣٤٥٦"}, {"transport_kind", "native"}}));
    EXPECT_EQ(verifyMFA(client, kChallenge, "12345678", kJTI).sessionJTI, kJTI);
    // Every request so far carried the session JTI passed to the call, whatever its path.
    for (const auto &request : service.requests())
        EXPECT_EQ(request.header("X-Mirandel-Session-JTI"), kJTI) << request.path;

    // Verification answers with the shape of a confirmation: refused.
    service.on("POST", kSessionPath + "mfa/verify",
               ScriptedResponse::json(authenticated({{"recovery_codes", {"r1"}}})));
    expectInvalidResponse([&] { verifyMFA(client, kChallenge, "123456", kJTI); });
    service.on("POST", kSessionPath + "mfa/enroll/start",
               ScriptedResponse::json({{"challenge", kChallenge}, {"provisioning_uri", "https://x"}}));
    // A provisioning URI outside the otpauth scheme is refused.
    expectInvalidResponse([&] { startMFAEnrollment(client, kJTI); });
}

TEST_F(EnterpriseSessionCalls, RefreshRefusesRecoveryCodes)
{
    // onSequence serves one answer per call, in order; only the first passes, so recovery_codes is
    // refused even when it is null.
    service.onSequence("POST", kSessionPath + "refresh",
                       {ScriptedResponse::json(authenticated()),
                        ScriptedResponse::json(authenticated({{"recovery_codes", nullptr}})),
                        ScriptedResponse::json(authenticated({{"recovery_codes", {"r1"}}}))});
    EXPECT_EQ(refreshSession(client, kJTI).sessionJTI, kJTI);
    expectInvalidResponse([&] { refreshSession(client, kJTI); });
    expectInvalidResponse([&] { refreshSession(client, kJTI); });
}

TEST_F(EnterpriseSessionCalls, ManagedSessionsKeepOrderAndRefuseOverLimit)
{
    const auto session = [](const std::string &id) {
        return json{{"id", id},          {"transport_kind", "web"}, {"assurance_level", "aal2"},
                    {"issued_at", "t1"}, {"expires_at", "t2"},      {"revoked", false},
                    {"current", false}};
    };
    const std::string path = kSessionPath + "sessions";
    service.on("GET", path,
               ScriptedResponse::json(
                   {{"sessions", {session("b-session-0000000001"), session("a-session-0000000002")}},
                    {"limit", 100}}));
    const auto sessions = managedSessions(client, kJTI);
    ASSERT_EQ(sessions.size(), 2u);
    // The "b" entry stays first: the list keeps the service's order instead of sorting by ID.
    EXPECT_EQ(sessions[0].id, "b-session-0000000001");
    EXPECT_EQ(sessions[1].transportKind, EnterpriseSessionTransportKind::Web);

    // A limit of 200 is refused even with no sessions, so the limit is checked on its own.
    service.on("GET", path, ScriptedResponse::json({{"sessions", json::array()}, {"limit", 200}}));
    expectInvalidResponse([&] { managedSessions(client, kJTI); });
    json many = json::array();
    // 101 entries against a limit of 100 are refused; numbering from 1000000000 keeps the IDs one
    // length, "session-1000000000" to "session-1000000100".
    for (int index = 0; index < 101; ++index)
        many.push_back(session("session-" + std::to_string(1000000000 + index)));
    service.on("GET", path, ScriptedResponse::json({{"sessions", many}, {"limit", 100}}));
    expectInvalidResponse([&] { managedSessions(client, kJTI); });
}

TEST_F(EnterpriseSessionCalls, RevocationsEncodeTheIdentifierAsOneSegment)
{
    // Routes are scripted with encoded paths, so a match shows the slash, the non-ASCII characters
    // and "?" were percent-encoded into one path segment.
    service.on("DELETE", kSessionPath + "sessions/abcdefgh%2Fijklmnop",
               ScriptedResponse::json({{"status", "revoked"}, {"current", false}}));
    service.on("DELETE", kSessionPath + "devices/%E4%BC%9A%E8%AF%9Dsession-00001%3F",
               ScriptedResponse::json({{"status", "revoked"}, {"revoked_sessions", 2}}));
    EXPECT_EQ(revokeSession(client, "abcdefgh/ijklmnop", kJTI).current, false);
    EXPECT_EQ(revokeDevice(client, "会话session-00001?", kJTI).revokedSessions, 2);
    EXPECT_EQ(service.requests().at(0).method, "DELETE");
}

TEST_F(EnterpriseSessionCalls, LogoutAnswersAreCheckedPerCall)
{
    // logout must answer with status alone and logout-all with revoked_sessions as well; each call
    // refuses the other's shape, then accepts its own.
    service.on("POST", kSessionPath + "logout",
               ScriptedResponse::json({{"status", "logged_out"}, {"revoked_sessions", 1}}));
    service.on("POST", kSessionPath + "logout-all", ScriptedResponse::json({{"status", "logged_out"}}));
    expectInvalidResponse([&] { logout(client, kJTI); });
    expectInvalidResponse([&] { logoutAll(client, kJTI); });

    service.on("POST", kSessionPath + "logout", ScriptedResponse::json({{"status", "logged_out"}}));
    service.on("POST", kSessionPath + "logout-all",
               ScriptedResponse::json({{"status", "logged_out"}, {"revoked_sessions", 4}}));
    EXPECT_EQ(logout(client, kJTI).status, "logged_out");
    EXPECT_EQ(logoutAll(client, kJTI).revokedSessions, 4);
}

TEST_F(EnterpriseSessionCalls, RegistrationAndReadinessCarryNoIdentity)
{
    service.on("POST", "/api/v1/auth/company/register",
               ScriptedResponse::json({{"id", "u1"}, {"username", "new-admin"}}));
    service.on("GET", "/health/ready",
               ScriptedResponse::json(
                   {{"status", "ready"}, {"checks", {{"database", "ready"}, {"schema", "ready"}}}}));

    EnterpriseRegistration form;
    form.username = "new-admin";
    form.password = "secret";
    EXPECT_EQ(registerEnterprise(client, form).username, "new-admin");
    const auto registration = service.lastRequest();
    // Registration sends only accept and content-type and the probe only accept, neither asking
    // for a device ID.
    EXPECT_EQ(registration.applicationHeaderNames(), (std::vector<std::string>{"accept", "content-type"}));
    EXPECT_EQ(registration.json(), form.encode());

    EXPECT_TRUE(healthCheck(client).isHealthy());
    const auto probe = service.lastRequest();
    EXPECT_EQ(probe.path, "/health/ready");
    EXPECT_EQ(probe.applicationHeaderNames(), (std::vector<std::string>{"accept"}));
    EXPECT_EQ(deviceLookups, 0);

    service.on("GET", "/health/ready",
               ScriptedResponse::json({{"status", "ready"}, {"checks", {{"database", 1}}}}));
    // A non-string check value fails decoding, while the empty body below counts as
    // InvalidResponse.
    EXPECT_THROW(healthCheck(client), DecodingError);
    service.on("GET", "/health/ready", ScriptedResponse::empty(200));
    expectInvalidResponse([&] { healthCheck(client); });
}

TEST_F(EnterpriseSessionCalls, NonLocalPlainHTTPIsRefusedBeforeSending)
{
    // A plain HTTP URL on a non-local host; every call here must fail with InsecureTransport
    // rather than return.
    const EnterpriseAPIClient remote(EnterpriseAPIConfiguration("http://example.invalid/api/v1"),
                                     {.deviceIDProvider = [] { return kDeviceID; }});
    for (const auto &call : std::vector<std::function<void()>>{
             [&] { healthCheck(remote); },
             [&] { login(remote, "company", "admin", "password"); },
             [&] { registerEnterprise(remote, {}); },
         }) {
        try {
            call();
            ADD_FAILURE() << "sent over plain HTTP";
        } catch (const EnterpriseAPIError &error) {
            EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InsecureTransport);
        }
    }
}

} // namespace
} // namespace brannoway
