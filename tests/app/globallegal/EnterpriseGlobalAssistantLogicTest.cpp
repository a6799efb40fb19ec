/*
 * Tests the widget-free logic behind the global assistant screen: sheet identities, the order of
 * load steps, which write buttons are enabled, row texts and alarms, digest and code parsing, and
 * the request bodies built from an F20Draft. Fixture records are varied with with(...) before
 * decoding, and drafts come from one fixed instant, so references and dates are predictable. Each
 * body builder returns a variant holding either the body or an F20Error, and the tests check
 * holds_alternative before reading it.
 */
#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantLogic.h"

#include "tests/app/globallegal/AssistantTestRecords.h"

#include <gtest/gtest.h>

#include <functional>

namespace calderwick::assistant_logic_tests {
namespace {

using namespace brannoway;
using namespace calderwick::assistanttest;
using nlohmann::json;
using Clock = std::chrono::system_clock;

// Decodes the fixture session after merging changes, so each case can vary one field such as id,
// status or version.
EnterpriseGlobalAssistantSession session(const json &changes = json::object())
{
    return EnterpriseGlobalAssistantSession::decode(with(kSession, changes));
}

// Decodes the fixture request with changes merged in; by default its id gives 'aq-1' in sheet ids.
EnterpriseGlobalAssistantRequest request(const json &changes = json::object())
{
    return EnterpriseGlobalAssistantRequest::decode(with(kRequest, changes));
}

/// 2026-03-01T23:30:05Z.
Clock::time_point lateEvening()
{
    // Built from sys_days plus hours, minutes and seconds, so the instant is exact in UTC whatever
    // the local time zone.
    return Clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1)) +
           std::chrono::hours(23) + std::chrono::minutes(30) + std::chrono::seconds(5);
}

/// The draft of a new form with every digest valid and `edits` typed in.
F20Draft typed(const std::vector<std::pair<std::string, std::string>> &edits = {})
{
    // Starts from the defaults for the fixed instant and sets all five digest fields to kDigestA,
    // so the body builders pass the SHA check. Edits are applied afterwards, so a case can replace
    // one digest with a bad one.
    F20Draft draft = f20Draft(lateEvening());
    for (const char *key : {"questionSHA", "factSHA", "statementSHA", "boundarySHA", "evidenceSHA"})
        draft.set(key, kDigestA);
    for (const auto &[key, value] : edits)
        draft.set(key, value);
    return draft;
}

TEST(AssistantLogicTest, eachSheetHasTheIdentityOfItsActionAndRecord)
{
    const EnterpriseGlobalAssistantSession first = session();
    // Each id joins the action name to the record id; the new-session sheet has no record and is
    // just 'session'.
    EXPECT_EQ(F20Sheet::requestOn(first).id(), "request-as-1");
    EXPECT_EQ(F20Sheet::withdraw(first).id(), "withdraw-as-1");
    EXPECT_EQ(F20Sheet::escalation(request()).id(), "escalation-aq-1");
    EXPECT_EQ(F20Sheet::requestOn(session({{"id", "as-2"}})).id(), "request-as-2");
    EXPECT_EQ(F20Sheet::newSession().id(), "session");
}

TEST(AssistantLogicTest, aLoadFollowsTheFirstSessionAndTheFirstRequestOnly)
{
    struct Case
    {
        const char *name;
        bool hasSession;
        bool hasRequest;
        std::vector<F20Step> steps;
    };
    using S = F20Step;
    // Without a session the chain stops after Events. With a session but no request it stops after
    // Requests, and only with a request does it go on to Contexts and Escalations.
    const std::vector<Case> cases{
        {"no session", false, false, {S::Sessions, S::Events, S::Done}},
        {"a session without requests",
         true,
         false,
         {S::Sessions, S::Events, S::GetSession, S::Requests, S::Done}},
        {"a session with a request",
         true,
         true,
         {S::Sessions, S::Events, S::GetSession, S::Requests, S::Contexts, S::Escalations, S::Done}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // What an earlier load left: the lists a shorter chain does not reach are emptied.
        F20Lists lists;
        lists.requests = {request()};
        lists.contexts = {EnterpriseGlobalAssistantJurisdictionContext::decode(kContext)};
        lists.escalations = {EnterpriseGlobalAssistantEscalation::decode(kEscalation)};
        // Plays the loader: after Sessions it fills the sessions for the case, after Requests it
        // empties requests when the case has none, then asks f20NextStep what follows given the
        // lists so far.
        std::vector<F20Step> steps{S::Sessions};
        while (steps.back() != S::Done) {
            if (steps.back() == S::Sessions)
                lists.sessions =
                    c.hasSession ? std::vector{session()} : std::vector<EnterpriseGlobalAssistantSession>{};
            if (steps.back() == S::Requests && !c.hasRequest)
                lists.requests.clear();
            steps.push_back(f20NextStep(steps.back(), lists));
        }
        EXPECT_EQ(steps, c.steps);
        // The loop never clears contexts or escalations, so their emptiness here shows that
        // f20NextStep clears them itself when the chain stops before reaching them.
        EXPECT_EQ(lists.requests.empty(), !c.hasRequest);
        EXPECT_EQ(lists.contexts.empty(), !c.hasRequest);
        EXPECT_EQ(lists.escalations.empty(), !c.hasRequest);
    }
}

TEST(AssistantLogicTest, theWritingButtonsFollowWhatIsListed)
{
    struct Case
    {
        const char *name;
        bool canWrite;
        std::vector<const char *> sessionStatuses;
        bool hasRequest;
        F20Buttons expected;
    };
    // Read-only turns every flag off, and the third needs a request. Only the first listed session
    // matters for the fourth: a withdrawn first session clears it, while a withdrawn later one
    // leaves it set.
    const std::vector<Case> cases{
        {"read only", false, {"open"}, true, {false, false, false, false}},
        {"nothing listed", true, {}, false, {true, false, false, false}},
        {"an open session", true, {"open"}, false, {true, true, false, true}},
        {"a request", true, {"open"}, true, {true, true, true, true}},
        {"the first session withdrawn", true, {"withdrawn", "open"}, false, {true, true, false, false}},
        {"a later session withdrawn", true, {"open", "withdrawn"}, false, {true, true, false, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        F20Lists lists;
        for (const char *status : c.sessionStatuses)
            lists.sessions.push_back(session({{"status", status}}));
        if (c.hasRequest)
            lists.requests = {request()};
        EXPECT_EQ(f20Buttons(c.canWrite, lists), c.expected);
    }
}

// Request rows count only the contexts and escalations whose request_id matches their own id. Of
// the three contexts one belongs to 'aq-9', so the default request shows 2, and a request 'aq-2'
// shows 0 of each.
TEST(AssistantLogicTest, rowsCountTheirOwnContextsAndEscalationsAndAlarmOnAnyDeliveryFlag)
{
    F20Lists lists;
    lists.contexts = {
        EnterpriseGlobalAssistantJurisdictionContext::decode(kContext),
        EnterpriseGlobalAssistantJurisdictionContext::decode(with(kContext, {{"id", "ac-2"}})),
        EnterpriseGlobalAssistantJurisdictionContext::decode(with(kContext, {{"request_id", "aq-9"}}))};
    lists.escalations = {EnterpriseGlobalAssistantEscalation::decode(kEscalation)};
    lists.events = {EnterpriseGlobalAssistantEvent::decode(kEvent),
                    EnterpriseGlobalAssistantEvent::decode(kEvent)};
    // Counts event entries as listed, so two decodes of the same event give 2.
    EXPECT_EQ(f20EventCount(lists), "审计事件 2");

    const F20RowText first = f20RequestRow(request(), lists);
    EXPECT_EQ(first.title, "AQ-2026-07");
    EXPECT_EQ(first.status, std::nullopt);
    EXPECT_EQ(first.detail, "风险 high · registered · 上下文 2 · 人工升级 1");
    EXPECT_EQ(f20RequestRow(request({{"id", "aq-2"}}), lists).detail,
              "风险 high · registered · 上下文 0 · 人工升级 0");
    const F20RowText row = f20SessionRow(session());
    EXPECT_EQ(row.title, "AS-2026-01");
    EXPECT_EQ(row.status, "open");
    EXPECT_EQ(row.detail, "country_comparison · v3");

    // Each of these flags, set true on its own, raises the alarm on both row kinds, while
    // conflict_detected raises none.
    for (const char *flag : {"model_execution_allowed", "answer_generated", "legal_conclusion_confirmed",
                             "human_review_completed", "customer_released", "billable_ai_delivery"}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(f20SessionRow(session({{flag, true}})).alarm, kF20SessionAlarm);
        EXPECT_EQ(f20RequestRow(request({{flag, true}}), lists).alarm, kF20RequestAlarm);
    }
    EXPECT_EQ(row.alarm, std::nullopt);
    EXPECT_EQ(first.alarm, std::nullopt);
    EXPECT_EQ(f20RequestRow(request({{"conflict_detected", true}}), lists).alarm, std::nullopt);
}

// Valid only for exactly 64 hex digits, either case, with no surrounding whitespace, prefix,
// newline or extra character.
TEST(AssistantLogicTest, aDigestIsSixtyFourHexDigitsAsTyped)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {kDigestA, true},
        {kDigestUpper, true},
        {kDigestA.substr(0, 63), false},
        {kDigestA + "0", false},
        {kDigestA.substr(0, 63) + "g", false},
        {" " + kDigestA.substr(1), false},
        {kDigestA.substr(1) + " ", false},
        {kDigestA + "\n", false},
        {"0x" + kDigestA.substr(2), false},
        {"", false},
        // Full-width digits are not hexadecimal digits here.
        {"\xEF\xBC\x90" + kDigestA.substr(1), false},
    };
    for (const auto &[text, valid] : cases)
        EXPECT_EQ(f20IsSHA(text), valid) << text;
}

// Commas and semicolons in ASCII or full width, plus newlines, all split the text. Surrounding
// spaces and empty pieces disappear, so a string of only separators gives no codes, while order,
// case and repeats are kept.
TEST(AssistantLogicTest, codesSplitAtEverySeparatorAndKeepOrderCaseAndRepeats)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"", {}},
        {"a，b; \nc", {"a", "b", "c"}},
        {" saas ；Hiring,,saas\n", {"saas", "Hiring", "saas"}},
        {";；,，\n ", {}},
        {"one", {"one"}},
    };
    for (const auto &[text, codes] : cases)
        EXPECT_EQ(f20Codes(text), codes) << text;
}

TEST(AssistantLogicTest, aNewFormStartsWithTheReferenceOfItsSecond)
{
    const F20Draft draft = f20Draft(lateEvening());
    // The reference is 'F20-' followed by whole Unix seconds, so 999 ms later still gives ...805
    // and one second later gives ...806.
    EXPECT_EQ(draft.text("reference"), "F20-1772407805");
    EXPECT_EQ(f20Draft(lateEvening() + std::chrono::milliseconds(999)).text("reference"), "F20-1772407805");
    EXPECT_EQ(f20Draft(lateEvening() + std::chrono::seconds(1)).text("reference"), "F20-1772407806");
    EXPECT_EQ(draft.text("purpose"), "country_comparison");
    EXPECT_EQ(draft.text("jurisdiction"), "SG");
    EXPECT_EQ(draft.text("riskLevel"), "high");
    EXPECT_EQ(draft.text("escalationReason"), "model_not_graduated");
    EXPECT_EQ(draft.text("targetRole"), "local_counsel");
    EXPECT_EQ(draft.text("missingFacts"), "");
}

TEST(AssistantLogicTest, theFourBodiesAsSent)
{
    // The session body sends an empty reference as it is rather than refusing it, and both
    // language codes are fixed.
    EXPECT_EQ(f20SessionBody(typed({{"reference", ""}, {"purpose", "checklist"}})).encode(),
              json({{"session_reference", ""},
                    {"purpose", "checklist"},
                    {"input_language_code", "zh-CN"},
                    {"output_language_code", "zh-CN"}}));

    // The jurisdiction is upper-cased but keeps its trailing space ('my ' becomes 'MY '), and the
    // practice area keeps its leading space. The upper-case digest is sent as kDigestA, missing
    // facts split at the full-width semicolon, and as_of_date is the day of the given instant.
    const auto built = f20RequestBody(typed({{"questionSHA", kDigestUpper},
                                             {"missingFacts", "headcount；visa"},
                                             {"jurisdiction", "my "},
                                             {"practiceArea", " employment"},
                                             {"riskLevel", "critical"}}),
                                      lateEvening());
    ASSERT_TRUE(std::holds_alternative<EnterpriseGlobalAssistantRequestCreate>(built));
    EXPECT_EQ(std::get<0>(built).encode(), json({{"request_reference", "F20-1772407805"},
                                                 {"original_question_sha256", kDigestA},
                                                 {"verified_fact_snapshot_sha256", kDigestA},
                                                 {"user_statement_snapshot_sha256", kDigestA},
                                                 {"inference_boundary_sha256", kDigestA},
                                                 {"business_activity_codes", {"software_saas"}},
                                                 {"subject_role_codes", {"enterprise_owner"}},
                                                 {"missing_fact_codes", {"headcount", "visa"}},
                                                 {"as_of_date", "2026-03-01"},
                                                 {"risk_level", "critical"},
                                                 {"conflict_detected", false},
                                                 {"jurisdiction_contexts",
                                                  {{{"context_layer", "target_country"},
                                                    {"jurisdiction_code", "MY "},
                                                    {"practice_area", " employment"}}}}}));

    const auto escalated = f20EscalationBody(typed({{"evidenceSHA", kDigestUpper},
                                                    {"targetRole", "platform_legal"},
                                                    {"escalationReason", "high_risk"}}),
                                             request());
    ASSERT_TRUE(std::holds_alternative<EnterpriseGlobalAssistantEscalationCreate>(escalated));
    // expected_request_version comes from the request record, and the reference comes from the
    // draft's instant.
    EXPECT_EQ(std::get<0>(escalated).encode(), json({{"expected_request_version", 4},
                                                     {"escalation_reference", "F20-1772407805"},
                                                     {"reason", "high_risk"},
                                                     {"target_role", "platform_legal"},
                                                     {"evidence_sha256", kDigestA}}));

    // The session's version 7 is sent as expected_version, with the evidence digest as the
    // withdrawal reason.
    const auto withdrawn = f20WithdrawBody(typed({{"evidenceSHA", kDigestB}}), session({{"version", 7}}));
    ASSERT_TRUE(std::holds_alternative<EnterpriseGlobalAssistantSessionWithdraw>(withdrawn));
    EXPECT_EQ(std::get<0>(withdrawn).encode(),
              json({{"expected_version", 7}, {"withdrawal_reason_sha256", kDigestB}}));
}

TEST(AssistantLogicTest, anyBadDigestRefusesItsBody)
{
    // Each of the four request digests, whether empty or one character short, yields
    // F20Error::invalidSHA instead of a body.
    for (const char *key : {"questionSHA", "factSHA", "statementSHA", "boundarySHA"}) {
        SCOPED_TRACE(key);
        for (const std::string &bad : {std::string(), kDigestA.substr(1)}) {
            const auto built = f20RequestBody(typed({{key, bad}}), lateEvening());
            ASSERT_TRUE(std::holds_alternative<F20Error>(built));
            EXPECT_EQ(std::get<F20Error>(built), F20Error::invalidSHA);
        }
    }
    // Escalation and withdrawal refuse a bad evidence digest in the same way.
    EXPECT_TRUE(
        std::holds_alternative<F20Error>(f20EscalationBody(typed({{"evidenceSHA", "g"}}), request())));
    EXPECT_TRUE(std::holds_alternative<F20Error>(f20WithdrawBody(typed({{"evidenceSHA", ""}}), session())));
    EXPECT_EQ(f20ErrorDescription(F20Error::invalidSHA),
              "只接受 64 位十六进制 SHA-256；不在客户端保存原始问题或材料。");
}

} // namespace
} // namespace calderwick::assistant_logic_tests
