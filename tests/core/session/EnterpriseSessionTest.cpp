/*
 * Exercises the two steps every enterprise session answer passes through. Decoding from JSON
 * refuses unknown, missing or mistyped members with a DecodingError. Validating for a transport
 * kind, phase or action refuses with an EnterpriseAPIError of kind InvalidResponse. Table-driven
 * cases pin which statuses, keys and lengths each step accepts. Further tests check that printing
 * hides secret values, and that golden fixtures cover every schema key and encode back where an
 * encoding is expected.
 */
#include "Brannoway/session/EnterpriseSession.h"
#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/StrictJson.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace brannoway {
namespace {

using Phase = EnterpriseSessionOutcomePhase;
using SessionKind = EnterpriseSessionTransportKind;
using nlohmann::json;

// Sixteen characters: the challenge, identifier and session-id cases accept this length, and they
// reject its 15-character substring wherever that is tried.
const std::string kID16 = "abcdefghijklmnop";

// Turns a check into a yes or no. It gives true if the check returns and false if it throws
// EnterpriseAPIError, which must then be of kind InvalidResponse. Any other exception, such as a
// DecodingError, is not caught and fails the test, so callers decode outside the lambda and put
// only validation inside it.
bool passes(const std::function<void()> &check)
{
    try {
        check();
        return true;
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
        return false;
    }
}

// Every answer starts out native with the given status; the members in extra are then copied over
// one by one and would replace status or transport_kind if they named either.
json outcomeJSON(std::string status, json extra)
{
    json body = {{"status", std::move(status)}, {"transport_kind", "native"}};
    for (auto &[key, value] : extra.items())
        body[key] = value;
    return body;
}

TEST(EnterpriseSessionOutcome, PhaseTable)
{
    struct Case
    {
        const char *name;
        Phase phase;
        json answer;
        bool accepted;
        // Defaults to native, so only the web rows need to name it.
        SessionKind expected = SessionKind::Native;
    };
    const json jti = kID16;
    // Validation looks at which keys are present, not only at their values. At login, a null
    // session_jti, an explicit null recovery_codes, or a challenge set to null on enrolment is
    // refused. Enrolment confirmation requires recovery_codes to be present, as null or a list,
    // while the authenticated phase refuses it even as null. A web answer passes only when web is
    // expected, and then only without session_jti.
    const std::vector<Case> cases = {
        {"mfa required", Phase::Login,
         outcomeJSON("mfa_required", {{"challenge", kID16}, {"session_jti", jti}}), true},
        {"mfa required without jti key", Phase::Login, outcomeJSON("mfa_required", {{"challenge", kID16}}),
         false},
        {"mfa required, jti null", Phase::Login,
         outcomeJSON("mfa_required", {{"challenge", kID16}, {"session_jti", nullptr}}), false},
        {"mfa required, null codes", Phase::Login,
         outcomeJSON("mfa_required",
                     {{"challenge", kID16}, {"session_jti", jti}, {"recovery_codes", nullptr}}),
         false},
        {"mfa required, null challenge", Phase::Login,
         outcomeJSON("mfa_required", {{"challenge", nullptr}, {"session_jti", jti}}), false},
        {"mfa required, 15-character challenge", Phase::Login,
         outcomeJSON("mfa_required", {{"challenge", kID16.substr(1)}, {"session_jti", jti}}), false},
        {"enrolment required", Phase::Login, outcomeJSON("mfa_enrollment_required", {{"session_jti", jti}}),
         true},
        {"enrolment required, null challenge", Phase::Login,
         outcomeJSON("mfa_enrollment_required", {{"challenge", nullptr}, {"session_jti", jti}}), false},
        {"sign-in never authenticates at once", Phase::Login,
         outcomeJSON("authenticated", {{"session_jti", jti}}), false},
        {"confirmation, null codes", Phase::EnrollmentConfirmation,
         outcomeJSON("authenticated", {{"session_jti", jti}, {"recovery_codes", nullptr}}), true},
        {"confirmation, codes", Phase::EnrollmentConfirmation,
         outcomeJSON("authenticated", {{"session_jti", jti}, {"recovery_codes", {"a", "b"}}}), true},
        {"confirmation without codes key", Phase::EnrollmentConfirmation,
         outcomeJSON("authenticated", {{"session_jti", jti}}), false},
        {"authenticated", Phase::Authenticated, outcomeJSON("authenticated", {{"session_jti", jti}}), true},
        {"authenticated with null codes", Phase::Authenticated,
         outcomeJSON("authenticated", {{"session_jti", jti}, {"recovery_codes", nullptr}}), false},
        {"authenticated without jti", Phase::Authenticated, outcomeJSON("authenticated", json::object()),
         false},
        {"authenticated, other status", Phase::Authenticated,
         outcomeJSON("mfa_required", {{"challenge", kID16}, {"session_jti", jti}}), false},
        {"web answer to the native client",
         Phase::Authenticated,
         {{"status", "authenticated"}, {"transport_kind", "web"}, {"session_jti", jti}},
         false},
        {"web answer expected, without jti",
         Phase::Authenticated,
         {{"status", "authenticated"}, {"transport_kind", "web"}},
         true,
         SessionKind::Web},
        {"web answer expected, with jti",
         Phase::Authenticated,
         {{"status", "authenticated"}, {"transport_kind", "web"}, {"session_jti", jti}},
         false,
         SessionKind::Web},
    };
    for (const Case &c : cases) {
        // Decoding runs outside passes, so every row must decode and only validated may refuse it.
        const EnterpriseSessionOutcome outcome = EnterpriseSessionOutcome::decode(c.answer);
        EXPECT_EQ(passes([&] { (void)outcome.validated(c.expected, c.phase); }), c.accepted) << c.name;
    }
}

TEST(EnterpriseSessionOutcome, SessionIdentifierFollowsTheOpaqueRule)
{
    // Identifiers of 16 and 256 characters pass and one of 257 fails. A space, a tab or a trailing
    // newline fails. Non-ASCII characters pass, as shown by these sixteen CJK characters, which
    // are 48 bytes in UTF-8.
    const std::vector<std::pair<std::string, bool>> cases = {
        {std::string(16, 'j'), true},
        {std::string(256, 'j'), true},
        {std::string(257, 'j'), false},
        {"abcdefgh ijklmnop", false},
        {"abcdefgh\tijklmnop", false},
        {"abcdefghijklmnop\n", false},
        {"会话标识会话标识会话标识会话标识", true},
    };
    for (const auto &[jti, accepted] : cases) {
        const auto outcome =
            EnterpriseSessionOutcome::decode(outcomeJSON("authenticated", {{"session_jti", jti}}));
        EXPECT_EQ(passes([&] { (void)outcome.validated(SessionKind::Native, Phase::Authenticated); }),
                  accepted)
            << jti;
    }
}

TEST(EnterpriseSessionOutcome, DecodingKeepsTheKeySetAndRefusesOthers)
{
    const auto outcome = EnterpriseSessionOutcome::decode(
        outcomeJSON("authenticated", {{"session_jti", kID16}, {"recovery_codes", nullptr}}));
    // responseKeys records every key present, including recovery_codes set to null, while
    // recoveryCodes itself reads that null as absent; the key set is what lets validated tell a
    // null key from a missing one.
    EXPECT_EQ(outcome.responseKeys,
              (std::set<std::string>{"status", "transport_kind", "session_jti", "recovery_codes"}));
    EXPECT_FALSE(outcome.recoveryCodes.has_value());

    // An unknown member fails in decoding with DataCorrupted and the shared schema-failure
    // description, not later in validation.
    try {
        (void)EnterpriseSessionOutcome::decode(outcomeJSON("authenticated", {{"token", "x"}}));
        FAIL() << "an unknown member was accepted";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
        EXPECT_EQ(error.debugDescription(), kEnterpriseResponseSchemaFailure);
    }
    // transport_kind is required and must be a known kind, which "desktop" is not; status must be
    // a string.
    EXPECT_THROW((void)EnterpriseSessionOutcome::decode({{"status", "authenticated"}}), DecodingError);
    EXPECT_THROW(
        (void)EnterpriseSessionOutcome::decode({{"status", "authenticated"}, {"transport_kind", "desktop"}}),
        DecodingError);
    EXPECT_THROW((void)EnterpriseSessionOutcome::decode({{"status", 1}, {"transport_kind", "native"}}),
                 DecodingError);
}

TEST(EnterpriseSessionLoginRequest, Checks)
{
    // 201 characters, only one of them visible. This row passes while 201 'c' characters fail, so
    // the company-name length is judged after trimming and is capped at 200 at most.
    const std::string around = std::string(100, ' ') + "x" + std::string(100, ' ');
    struct Case
    {
        std::string company, user, password;
        bool accepted;
    };
    // Usernames need 3 to 100 characters; the three-character CJK name passes, while "ab" and "
    // ab  " fail. The password is taken as is: a single space passes, an empty one fails, and 128
    // characters is the most.
    const std::vector<Case> cases = {
        {around, "abc", "p", true},
        {"   ", "abc", "p", false},
        {std::string(201, 'c'), "abc", "p", false},
        {"c", "ab", "p", false},
        {"c", "  ab  ", "p", false},
        {"c", "张三丰", "p", true},
        {"c", std::string(100, 'u'), "p", true},
        {"c", std::string(101, 'u'), "p", false},
        {"c", "abc", std::string(128, 'p'), true},
        {"c", "abc", std::string(129, 'p'), false},
        {"c", "abc", " ", true},
        {"c", "abc", "", false},
    };
    for (const Case &c : cases) {
        const EnterpriseSessionLoginRequest request{c.company, c.user, c.password, SessionKind::Native};
        // validated must return a request equal to the original, so surrounding spaces are checked
        // but not stripped; the encode check below sends the company name with them.
        EXPECT_EQ(passes([&] { EXPECT_EQ(request.validated(), request); }), c.accepted)
            << c.company.size() << " " << c.user << " " << c.password.size();
    }
    // Sign-in accepts only the native transport.
    const EnterpriseSessionLoginRequest web{"c", "abc", "p", SessionKind::Web};
    EXPECT_FALSE(passes([&] { (void)web.validated(); }));
    const EnterpriseSessionLoginRequest request{around, "abc", "p", SessionKind::Native};
    EXPECT_EQ(
        request.encode(),
        (json{
            {"company_name", around}, {"username", "abc"}, {"password", "p"}, {"transport_kind", "native"}}));
}

TEST(EnterpriseMFAVerifyRequest, CodeTable)
{
    // Codes need 6 to 8 numeric characters. Digits from other scripts count, and so, per the
    // last-but-one row, do numeric characters that are not decimal digits. Letters and spaces
    // fail.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"12345", false},
        {"123456", true},
        {"12345678", true},
        {"123456789", false},
        {"12a456", false},
        {"123 456", false},
        {"١٢٣٤٥٦", true},       // Arabic-Indic digits
        {"१२३४५६७८", true},     // Devanagari digits
        {"１２３４５６", true}, // full-width digits
        {"一二三四五六", true}, // numbers of numeric type, not decimal digits
        {"", false},
    };
    for (const auto &[code, accepted] : cases) {
        const EnterpriseMFAVerifyRequest request{kID16, code, SessionKind::Native};
        EXPECT_EQ(passes([&] { (void)request.validated(); }), accepted) << code;
    }
    // Besides the code, a 15-character challenge fails and so does the web transport.
    const EnterpriseMFAVerifyRequest shortChallenge{kID16.substr(1), "123456", SessionKind::Native};
    const EnterpriseMFAVerifyRequest web{kID16, "123456", SessionKind::Web};
    EXPECT_FALSE(passes([&] { (void)shortChallenge.validated(); }));
    EXPECT_FALSE(passes([&] { (void)web.validated(); }));
}

TEST(EnterpriseMFAEnrollmentStart, Checks)
{
    // decode only builds the record; validated is what checks the challenge and the URI.
    const auto start = [](std::string challenge, std::string uri) {
        return EnterpriseMFAEnrollmentStart::decode({{"challenge", challenge}, {"provisioning_uri", uri}});
    };
    EXPECT_TRUE(passes([&] { (void)start(kID16, "otpauth://").validated(); }));
    EXPECT_TRUE(passes([&] { (void)start(kID16, "otpauth://totp/x?secret=Y").validated(); }));
    EXPECT_FALSE(passes([&] { (void)start(kID16, "OTPAUTH://totp/x").validated(); }));
    EXPECT_FALSE(passes([&] { (void)start(kID16.substr(1), "otpauth://").validated(); }));
    // A key outside challenge and provisioning_uri fails already in decoding.
    EXPECT_THROW((void)EnterpriseMFAEnrollmentStart::decode(
                     {{"challenge", kID16}, {"provisioning_uri", "otpauth://"}, {"secret", "x"}}),
                 DecodingError);
}

// A native session answer with seven keys and without client_id or last_seen_at; each call can get
// its own id.
json managedSession(std::string id)
{
    return {{"id", std::move(id)},
            {"transport_kind", "native"},
            {"assurance_level", "aal2"},
            {"issued_at", "2024-01-01"},
            {"expires_at", "2024-01-02"},
            {"revoked", false},
            {"current", true}};
}

TEST(EnterpriseSessionsEnvelope, Checks)
{
    // Builds count copies of one session under the given limit; the id defaults to kID16.
    const auto envelope = [](std::size_t count, std::int64_t limit, std::string id = kID16) {
        json sessions = json::array();
        for (std::size_t index = 0; index < count; ++index)
            sessions.push_back(managedSession(id));
        return EnterpriseSessionsEnvelope::decode({{"sessions", sessions}, {"limit", limit}});
    };
    // A list may fill its limit but not exceed it, and an empty list with limit 50 is refused. A
    // 15-character id fails, while spaces and slashes, which a session_jti may not hold, are
    // allowed in a session id.
    EXPECT_TRUE(passes([&] { (void)envelope(100, 100).validated(); }));
    EXPECT_FALSE(passes([&] { (void)envelope(101, 100).validated(); }));
    EXPECT_FALSE(passes([&] { (void)envelope(0, 50).validated(); }));
    EXPECT_FALSE(passes([&] { (void)envelope(1, 100, kID16.substr(1)).validated(); }));
    EXPECT_TRUE(passes([&] { (void)envelope(1, 100, "a b/c" + kID16).validated(); }));
}

TEST(EnterpriseManagedSession, KeySetAndEncoding)
{
    json full = managedSession(kID16);
    // A null client_id decodes as absent, and encode then leaves the key out, so the expected JSON
    // lacks client_id but keeps last_seen_at.
    full["client_id"] = nullptr;
    full["last_seen_at"] = "2024-01-01T10:00:00Z";
    const EnterpriseManagedSession session = EnterpriseManagedSession::decode(full);
    EXPECT_FALSE(session.clientID.has_value());
    EXPECT_EQ(session.lastSeenAt, "2024-01-01T10:00:00Z");
    json expected = managedSession(kID16);
    expected["last_seen_at"] = "2024-01-01T10:00:00Z";
    EXPECT_EQ(session.encode(), expected);

    // Both an unknown member and a missing current fail in decoding.
    json extra = managedSession(kID16);
    extra["ip"] = "10.0.0.1";
    EXPECT_THROW((void)EnterpriseManagedSession::decode(extra), DecodingError);
    json missing = managedSession(kID16);
    missing.erase("current");
    EXPECT_THROW((void)EnterpriseManagedSession::decode(missing), DecodingError);
    // Inside an envelope, the error's coding path names the offending element: here the second
    // session, at index 1.
    try {
        (void)EnterpriseSessionsEnvelope::decode(
            {{"sessions", {managedSession(kID16), extra}}, {"limit", 100}});
        FAIL() << "a session with an unknown member was accepted";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.codingPath().str(), "sessions[1]");
    }
}

TEST(EnterpriseSessionActionResponse, ActionTable)
{
    using Action = EnterpriseSessionAction;
    struct Case
    {
        Action action;
        json answer;
        bool accepted;
    };
    // Logout wants only status logged_out, with current and revoked_sessions null or missing; a
    // count of 0 fails. Logout-all needs a non-negative revoked_sessions and no current. Revoking
    // one session needs status revoked with current but no count. Revoking a device needs revoked
    // with a count and no current.
    const std::vector<Case> cases = {
        {Action::Logout, {{"status", "logged_out"}}, true},
        {Action::Logout, {{"status", "logged_out"}, {"revoked_sessions", 0}}, false},
        {Action::Logout,
         {{"status", "logged_out"}, {"current", nullptr}, {"revoked_sessions", nullptr}},
         true},
        {Action::Logout, {{"status", "revoked"}}, false},
        {Action::LogoutAll, {{"status", "logged_out"}, {"revoked_sessions", 0}}, true},
        {Action::LogoutAll, {{"status", "logged_out"}, {"revoked_sessions", -1}}, false},
        {Action::LogoutAll, {{"status", "logged_out"}}, false},
        {Action::LogoutAll, {{"status", "logged_out"}, {"revoked_sessions", 2}, {"current", true}}, false},
        {Action::RevokeSession, {{"status", "revoked"}, {"current", false}}, true},
        {Action::RevokeSession, {{"status", "revoked"}}, false},
        {Action::RevokeSession, {{"status", "revoked"}, {"current", true}, {"revoked_sessions", 1}}, false},
        {Action::RevokeDevice, {{"status", "revoked"}, {"revoked_sessions", 3}}, true},
        {Action::RevokeDevice, {{"status", "revoked"}, {"revoked_sessions", 3}, {"current", true}}, false},
        {Action::RevokeDevice, {{"status", "logged_out"}, {"revoked_sessions", 3}}, false},
    };
    for (const Case &c : cases) {
        const auto response = EnterpriseSessionActionResponse::decode(c.answer);
        EXPECT_EQ(passes([&] { (void)response.validated(c.action); }), c.accepted) << c.answer.dump();
    }
    // The unknown member "device" fails in decoding, before any action is checked.
    EXPECT_THROW((void)EnterpriseSessionActionResponse::decode({{"status", "revoked"}, {"device", "x"}}),
                 DecodingError);
}

TEST(EnterpriseSessionRecords, PrintingHidesSecrets)
{
    const std::string secret = "s3cret-value-0123456789";
    EnterpriseSessionOutcome outcome;
    outcome.status = "authenticated";
    outcome.challenge = secret;
    outcome.sessionJTI = secret;
    outcome.recoveryCodes = std::vector<std::string>{secret};
    EnterpriseManagedSession session;
    session.id = secret;
    // PrintToString goes through each type's gtest printer; every record holding the secret,
    // including the transport built from it, must print "<hidden>" and never the secret's text.
    const std::vector<std::string> printed = {
        ::testing::PrintToString(
            EnterpriseSessionLoginRequest{"company", "user", secret, SessionKind::Native}),
        ::testing::PrintToString(EnterpriseMFAVerifyRequest{secret, secret, SessionKind::Native}),
        ::testing::PrintToString(EnterpriseMFAEnrollmentStart{secret, "otpauth://" + secret}),
        ::testing::PrintToString(outcome),
        ::testing::PrintToString(EnterpriseSessionsEnvelope{{session}, 100}),
        ::testing::PrintToString(EnterpriseNativeTransport(secret, secret)),
    };
    for (const std::string &text : printed) {
        EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
        EXPECT_NE(text.find("<hidden>"), std::string::npos) << text;
    }
}

TEST(EnterpriseSessionRecords, GoldenFixtures)
{
    // The one-character challenge is fine here because golden checks only decode and never
    // validate. With no expected encodings given, only key coverage and decoding are checked for
    // the outcome.
    const json outcome = outcomeJSON(
        "authenticated", {{"challenge", "c"}, {"session_jti", kID16}, {"recovery_codes", {"r1", "r2"}}});
    const json bareOutcome = outcomeJSON("authenticated", json::object());
    testing::checkGoldenFixtures<EnterpriseSessionOutcome>({outcome, bareOutcome});

    json session = managedSession(kID16);
    const json bareSession = session;
    session["client_id"] = "cli";
    session["last_seen_at"] = "2024-01-01T08:00:00Z";
    // The four values are the full fixture, the minimal one and their expected encodings.
    // Repeating the fixtures makes encode reproduce each answer exactly, so client_id and
    // last_seen_at appear only when set.
    testing::checkGoldenFixtures<EnterpriseManagedSession>({session, bareSession, session, bareSession});
    const json envelope = {{"sessions", {session}}, {"limit", 100}};
    const json emptyEnvelope = {{"sessions", json::array()}, {"limit", 100}};
    testing::checkGoldenFixtures<EnterpriseSessionsEnvelope>(
        {envelope, emptyEnvelope, envelope, emptyEnvelope});
    const json action = {{"status", "revoked"}, {"current", false}, {"revoked_sessions", 2}};
    const json bareAction = {{"status", "logged_out"}};
    testing::checkGoldenFixtures<EnterpriseSessionActionResponse>({action, bareAction, action, bareAction});
    const json start = {{"challenge", kID16}, {"provisioning_uri", "otpauth://totp/x"}};
    testing::checkGoldenFixtures<EnterpriseMFAEnrollmentStart>({start, start, start, start});

    // One body serves as both full and minimal fixture and as both encodings, so it must hold
    // every schema key and encode back unchanged.
    const json login = {
        {"company_name", "c"}, {"username", "admin"}, {"password", "p"}, {"transport_kind", "native"}};
    testing::checkGoldenFixtures<EnterpriseSessionLoginRequest>({login, login, login, login});
    const json verify = {{"challenge", kID16}, {"code", "123456"}, {"transport_kind", "native"}};
    testing::checkGoldenFixtures<EnterpriseMFAVerifyRequest>({verify, verify, verify, verify});
}

} // namespace
} // namespace brannoway
