/*
 * Exercises the legal-watcher client layer at unit level: the text rules for each field, the
 * mapping of watcher kinds to source types, titles and URL paths, the decoding of candidates,
 * notification intents, list envelopes and recalculations, and the request bodies whose limits are
 * checked on construction. Record cases start from the kCandidate and kIntent fixtures and alter a
 * few members with changed(), so each case targets one rule. expectDecodeOutcome and expectRefused
 * compare each failure by kind, and by coding path where a case gives one. No test depends on
 * state left by another.
 */
#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcher.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "tests/core/globallegal/LegalWatcherFixtures.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::legalwatcher_tests {
namespace {

using testing::expectRefused;
using testing::repeated;

using Contract = EnterpriseLegalWatcherContract;
using Rule = EnterpriseLegalWatcherRule;
using Outcome = testing::DecodeOutcome;
using OutcomeKind = testing::DecodeOutcome::Kind;
using testing::legalwatcher::changed;
using testing::legalwatcher::kCandidate;
using testing::legalwatcher::kIntent;

// Held as std::string so the cases can build malformed digests with substr and +: dropping the
// first character gives 63 characters, and appending "0" gives 65.
const std::string kDigest(testing::legalwatcher::kDigest);

// The field rules and the contract.

TEST(LegalWatcherFieldRules, EachRuleAcceptsAndRefusesAsWritten)
{
    // One row per check: passes says whether enterpriseLegalWatcherChecked must return text
    // unchanged or must refuse it.
    struct Case
    {
        const char *label;
        Rule rule;
        std::string text;
        bool passes;
    };
    const std::string date = "2026-03-01";
    // Identifier length counts combined characters, not code points: 128 pairs of e and a
    // combining accent are 256 code points yet pass. Identifiers refuse leading or trailing white
    // space, including the ideographic space, and control or format characters, but allow inner
    // spaces. Digests need exactly 64 lower-case characters. Display text allows 300 ideographs
    // and no trailing newline. Timestamps need a capital T and 10 to 64 characters, and they
    // tolerate surrounding spaces.
    const Case cases[] = {
        {"identifier of 128", Rule::Identifier, repeated("a", 128), true},
        {"identifier of 129", Rule::Identifier, repeated("a", 129), false},
        {"identifier of 128 combined characters", Rule::Identifier, repeated("e\u0301", 128), true},
        {"empty identifier", Rule::Identifier, "", false},
        {"leading space", Rule::Identifier, " c-1", false},
        {"trailing space", Rule::Identifier, "c-1 ", false},
        {"leading ideographic space", Rule::Identifier, "\u3000c-1", false},
        {"inner space", Rule::Identifier, "c 1", true},
        {"U+0007", Rule::Identifier, "c\u00071", false},
        {"U+200E", Rule::Identifier, "c\u200E1", false},
        {"lower-case digest", Rule::SHA256, kDigest, true},
        {"one upper-case letter", Rule::SHA256, "A" + kDigest.substr(1), false},
        {"digest of 63", Rule::SHA256, kDigest.substr(1), false},
        {"digest of 65", Rule::SHA256, kDigest + "0", false},
        {"digest with a trailing space", Rule::SHA256, kDigest.substr(1) + " ", false},
        {"display text of 300", Rule::DisplayText, repeated("合", 300), true},
        {"display text of 301", Rule::DisplayText, repeated("合", 301), false},
        {"display text with a trailing newline", Rule::DisplayText, "续约\n", false},
        {"bare date", Rule::Timestamp, date, false},
        {"date and T", Rule::Timestamp, date + "T", true},
        {"ten characters from T", Rule::Timestamp, "T123456789", true},
        {"nine characters", Rule::Timestamp, "T12345678", false},
        {"64 characters", Rule::Timestamp, "T" + repeated("0", 63), true},
        {"65 characters", Rule::Timestamp, "T" + repeated("0", 64), false},
        {"lower-case t", Rule::Timestamp, date + "t08:00", false},
        {"control character", Rule::Timestamp, date + "T\u0007", false},
        {"white space is no reason", Rule::Timestamp, " " + date + "T08:00 ", true},
    };
    // A passing text must come back exactly as given, so the padded timestamp row also proves that
    // its spaces are not trimmed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.passes)
            EXPECT_EQ(enterpriseLegalWatcherChecked(c.rule, c.text), c.text);
        else
            expectRefused([&] { (void)enterpriseLegalWatcherChecked(c.rule, c.text); });
    }
}

// Decoding an identifier yields three different failure kinds: a JSON number is TypeMismatch, null
// is ValueNotFound, and a string that breaks the identifier rule is InvalidResponse.
TEST(LegalWatcherFieldRules, ATextOfAnotherTypeFailsAsTheReadersOwnError)
{
    const auto decode = [](const nlohmann::json &json) {
        (void)EnterpriseLegalWatcherIdentifier::decode(json);
    };
    testing::expectDecodeOutcome(decode, 7, Outcome{OutcomeKind::TypeMismatch});
    testing::expectDecodeOutcome(decode, nullptr, Outcome{OutcomeKind::ValueNotFound});
    testing::expectDecodeOutcome(decode, " c-1", Outcome{OutcomeKind::InvalidResponse});
    EXPECT_EQ(EnterpriseLegalWatcherIdentifier::decode("c-1"), "c-1");
}

// sourceType and the path builders match text exactly, so a capitalised kind or action is refused
// rather than case-folded; kindTitle instead returns its own argument when it knows no title for
// it.
TEST(LegalWatcherContract, KindsTitlesAndPaths)
{
    // One kind maps to a differently named source type, another to its own name, and names it does
    // not know, including a capitalised one, give nullopt.
    EXPECT_EQ(Contract::sourceType("data_room_update"), "investment_transaction_data_room");
    EXPECT_EQ(Contract::sourceType("regulatory_change"), "regulatory_change");
    EXPECT_EQ(Contract::sourceType("Case_deadline"), std::nullopt);
    EXPECT_EQ(Contract::sourceType("deadline"), std::nullopt);
    EXPECT_EQ(Contract::kindTitle("product_release"), "产品上线审查");
    EXPECT_EQ(Contract::kindTitle("Product_release"), "Product_release");
    EXPECT_EQ(Contract::kindTitle("未知"), "未知");

    // candidatesPath appends the encoded id and then the action, each only when present; an action
    // outside the accepted lower-case set throws even with a valid id.
    EXPECT_EQ(Contract::candidatesPath("c-1", "confirm"), "/legal-watchers/candidates/c-1/confirm");
    EXPECT_EQ(Contract::candidatesPath(std::nullopt, std::nullopt), "/legal-watchers/candidates");
    EXPECT_EQ(Contract::candidatesPath(std::nullopt, "claim"), "/legal-watchers/candidates/claim");
    expectRefused([] { (void)Contract::candidatesPath("c-1", "approve"); });
    expectRefused([] { (void)Contract::candidatesPath("c-1", "Confirm"); });
    // The id is percent-encoded as one segment, so the space in "i 1" becomes %20 before
    // /acknowledge is appended.
    EXPECT_EQ(Contract::notificationIntentsPath("i 1", true),
              "/legal-watchers/notification-intents/i%201/acknowledge");
    EXPECT_EQ(Contract::notificationIntentsPath("i-1", false), "/legal-watchers/notification-intents/i-1");
    EXPECT_EQ(Contract::notificationIntentsPath(std::nullopt, false), "/legal-watchers/notification-intents");
    // Acknowledging needs an intent id, so requesting it without one is refused.
    expectRefused([] { (void)Contract::notificationIntentsPath(std::nullopt, true); });
}

// encodedSegment applies the identifier rule first and then percent-encodes once: letters, digits
// and -._~ stay as they are, and everything else becomes %XX per UTF-8 byte. A literal % is
// encoded as well, so "a%2F" becomes "a%252F" instead of being treated as already encoded.
TEST(LegalWatcherContract, SegmentsAreCheckedThenEncodedOnce)
{
    const std::pair<std::string, std::string> encoded[] = {
        {"a/b", "a%2Fb"},           {"a b", "a%20b"},   {"候选", "%E5%80%99%E9%80%89"},
        {"a:b@c!", "a%3Ab%40c%21"}, {"a%2F", "a%252F"}, {"c-1._~", "c-1._~"},
    };
    for (const auto &[identifier, segment] : encoded)
        EXPECT_EQ(Contract::encodedSegment(identifier), segment) << identifier;
    // Each text refused by encodedSegment is refused again through candidatesPath, so the path
    // builder applies the same check; "." and ".." are refused as whole segments, which URL path
    // normalisation would otherwise resolve.
    for (const std::string &refused :
         std::vector<std::string>{" a", "a\t", "", ".", "..", "a\u200Eb", repeated("a", 129)}) {
        SCOPED_TRACE(refused);
        expectRefused([&] { (void)Contract::encodedSegment(refused); });
        expectRefused([&] { (void)Contract::candidatesPath(refused, "confirm"); });
    }
    // Worked size: each ideograph is three UTF-8 bytes and each byte becomes three characters, so
    // 128 of them, the identifier maximum, encode to 128 × 9 = 1152 characters.
    EXPECT_EQ(Contract::encodedSegment(repeated("合", 128)).size(), 128u * 9);
}

// The records.

TEST(LegalWatcherRecords, ACandidateAndAnIntentReadEveryMember)
{
    // Status, reason, time and lease members are set so that this decode reads the optional
    // members with values present, not only the fixture's defaults.
    const nlohmann::json held = changed(kCandidate, {{"status", "dismissed"},
                                                     {"dismissal_reason_code", "not_actionable"},
                                                     {"dismissed_at", "2026-03-03T08:00:00Z"},
                                                     {"lease_owner_user_id", "user-9"},
                                                     {"lease_fence_token", 4},
                                                     {"lease_expires_at", "2026-03-03T09:00:00Z"}});
    const EnterpriseLegalWatcherCandidate candidate = EnterpriseLegalWatcherCandidate::decode(held);
    EXPECT_EQ(candidate.id, "cand-1");
    EXPECT_EQ(candidate.sourceRecordID, "contract-7");
    EXPECT_EQ(candidate.sourceVersion, 3);
    EXPECT_EQ(candidate.displayLabel, "供应合同续约");
    // No deadline is given for this dismissed candidate, so the optional reads as nullopt.
    EXPECT_EQ(candidate.confirmedDeadlineAt, std::nullopt);
    EXPECT_EQ(candidate.dismissalReasonCode, "not_actionable");
    EXPECT_EQ(candidate.dismissedAt, std::optional<std::string>("2026-03-03T08:00:00Z"));
    EXPECT_EQ(candidate.version, 2);
    EXPECT_EQ(candidate.leaseOwnerUserID, std::optional<std::string>("user-9"));
    EXPECT_EQ(candidate.leaseFenceToken, 4);
    EXPECT_EQ(candidate.updatedAt, "2026-03-02T08:00:00Z");
    // Equality compares members: two decodes of the same JSON are equal, while changing only the
    // fence token from 4 to 5 makes them differ.
    EXPECT_EQ(candidate, EnterpriseLegalWatcherCandidate::decode(held));
    EXPECT_FALSE(candidate ==
                 EnterpriseLegalWatcherCandidate::decode(changed(held, {{"lease_fence_token", 5}})));

    const EnterpriseLegalWatcherNotificationIntent intent = EnterpriseLegalWatcherNotificationIntent::decode(
        changed(kIntent, {{"acknowledged_at", "2026-03-02T08:00:00Z"}}));
    EXPECT_EQ(intent.candidateID, "cand-1");
    EXPECT_EQ(intent.deliveryState, "pending_local");
    EXPECT_EQ(intent.acknowledgedAt, std::optional<std::string>("2026-03-02T08:00:00Z"));
}

// Closing rules tie members together after each member passes its own field rule. watcher_kind
// must agree with source_record_type (C1). A confirmed candidate needs a deadline unless it is a
// data-room update, and a pending data-room update must not carry one (C3). A dismissed candidate
// needs both reason and time, which a pending one may still hold (C5). The member set is exact,
// integers must be JSON integers (2.0 is TypeMismatch), and the first failure in reading order is
// the one reported.
TEST(LegalWatcherRecords, TheCandidateContractHoldsItsClosingRules)
{
    using K = OutcomeKind;
    struct Case
    {
        const char *label;
        nlohmann::json json;
        Outcome outcome;
    };
    const nlohmann::json dismissed = changed(kCandidate, {{"status", "dismissed"},
                                                          {"dismissal_reason_code", "source_corrected"},
                                                          {"dismissed_at", "2026-03-03T08:00:00Z"}});
    // leaseOwnerUserID is an optional value, but its key must still be present; erasing it breaks
    // the exact member set and gives InvalidResponse.
    nlohmann::json withoutLeaseOwner = kCandidate;
    withoutLeaseOwner.erase("lease_owner_user_id");
    const Case cases[] = {
        {"C1: a kind of another source type",
         changed(kCandidate, {{"watcher_kind", "case_deadline"}}),
         {K::InvalidResponse}},
        {"C1: no watcher kind", changed(kCandidate, {{"watcher_kind", "contract"}}), {K::InvalidResponse}},
        {"C3: confirmed without a deadline",
         changed(kCandidate, {{"status", "confirmed"}}),
         {K::InvalidResponse}},
        {"C3: confirmed with a deadline",
         changed(kCandidate, {{"status", "confirmed"}, {"confirmed_deadline_at", "2026-04-01T00:00:00Z"}}),
         {K::Decodes}},
        {"C3: a data-room update confirmed without a deadline",
         changed(kCandidate, {{"watcher_kind", "data_room_update"},
                              {"source_record_type", "investment_transaction_data_room"},
                              {"status", "confirmed"}}),
         {K::Decodes}},
        {"C3: a pending data-room update with a deadline",
         changed(kCandidate, {{"watcher_kind", "data_room_update"},
                              {"source_record_type", "investment_transaction_data_room"},
                              {"confirmed_deadline_at", "2026-04-01T00:00:00Z"}}),
         {K::InvalidResponse}},
        {"C2: an unknown status", changed(kCandidate, {{"status", "Confirmed"}}), {K::InvalidResponse}},
        {"C4/C5: dismissed with reason and time", dismissed, {K::Decodes}},
        {"C5: dismissed without a reason",
         changed(dismissed, {{"dismissal_reason_code", nullptr}}),
         {K::InvalidResponse}},
        {"C5: dismissed without a time",
         changed(dismissed, {{"dismissed_at", nullptr}}),
         {K::InvalidResponse}},
        {"C5: pending with reason and time",
         changed(dismissed, {{"status", "pending_confirmation"}}),
         {K::Decodes}},
        {"C4: an unknown reason while pending",
         changed(kCandidate, {{"dismissal_reason_code", "Not_actionable"}}),
         {K::InvalidResponse}},
        {"C5: version 0", changed(kCandidate, {{"version", 0}}), {K::InvalidResponse}},
        {"C5: source version 0", changed(kCandidate, {{"source_version", 0}}), {K::InvalidResponse}},
        {"C5: fence token -1", changed(kCandidate, {{"lease_fence_token", -1}}), {K::InvalidResponse}},
        {"C6: an upper-case mode",
         changed(kCandidate, {{"external_action_mode", "FORBIDDEN"}}),
         {K::InvalidResponse}},
        {"C6: a confirmed delivery",
         changed(kCandidate, {{"external_delivery_confirmed", true}}),
         {K::InvalidResponse}},
        {"a member missing", withoutLeaseOwner, {K::InvalidResponse}},
        {"an extra member", changed(kCandidate, {{"note", nullptr}}), {K::InvalidResponse}},
        {"a field rule", changed(kCandidate, {{"display_label", "续约 "}}), {K::InvalidResponse}},
        {"version as a string", changed(kCandidate, {{"version", "3"}}), {K::TypeMismatch, "version"}},
        {"version with a fraction", changed(kCandidate, {{"version", 2.0}}), {K::TypeMismatch, "version"}},
        {"null in a required member",
         changed(kCandidate, {{"status", nullptr}}),
         {K::ValueNotFound, "status"}},
        {"an optional member of another type",
         changed(kCandidate, {{"dismissed_at", 1}}),
         {K::TypeMismatch, "dismissed_at"}},
        {"each member checked before the next is read",
         changed(kCandidate, {{"id", " cand-1"}, {"version", "3"}}),
         {K::InvalidResponse}},
        {"a type error before a later closing rule",
         changed(kCandidate, {{"watcher_kind", "case_deadline"}, {"updated_at", 1}}),
         {K::TypeMismatch, "updated_at"}},
        {"not an object", nlohmann::json::array(), {K::TypeMismatch}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        testing::expectDecodeOutcome(
            [](const nlohmann::json &json) { (void)EnterpriseLegalWatcherCandidate::decode(json); }, c.json,
            c.outcome);
    }
}

// Intents refuse an email channel and any external delivery flag. An envelope needs exactly items
// and count, a count equal to the number of items, and no more items than the limit that 101
// exceeds. A recalculation needs a known action and a candidate. Items are decoded before count,
// and the candidate before the action, so a type error inside them is reported with its nested
// path even when count or action is also wrong.
TEST(LegalWatcherRecords, IntentsEnvelopesAndRecalculations)
{
    using K = OutcomeKind;
    using Candidates = EnterpriseLegalWatcherListEnvelope<EnterpriseLegalWatcherCandidate>;
    using Intents = EnterpriseLegalWatcherListEnvelope<EnterpriseLegalWatcherNotificationIntent>;
    struct Case
    {
        const char *label;
        std::function<void(const nlohmann::json &)> decode;
        nlohmann::json json;
        Outcome outcome;
    };
    // Each decoder discards its result; only whether and how it throws is checked.
    const auto intent = [](const nlohmann::json &json) {
        (void)EnterpriseLegalWatcherNotificationIntent::decode(json);
    };
    const auto candidates = [](const nlohmann::json &json) { (void)Candidates::decode(json); };
    const auto intents = [](const nlohmann::json &json) { (void)Intents::decode(json); };
    const auto recalculation = [](const nlohmann::json &json) {
        (void)EnterpriseLegalWatcherRecalculation::decode(json);
    };
    // Three candidates with distinct ids, so the count rows test the count check alone.
    const nlohmann::json three = {kCandidate, changed(kCandidate, {{"id", "cand-2"}}),
                                  changed(kCandidate, {{"id", "cand-3"}})};
    // 101 intents with distinct ids and a matching count, so the only fault left is the length.
    nlohmann::json hundredAndOne = nlohmann::json::array();
    for (int i = 0; i < 101; ++i)
        hundredAndOne.push_back(changed(kIntent, {{"id", "intent-" + std::to_string(i)}}));
    // A version sent as a string is TypeMismatch wherever it is nested, which lets rows check the
    // nested coding path.
    const nlohmann::json typeError = changed(kCandidate, {{"version", "3"}});
    const Case cases[] = {
        {"an intent by email", intent, changed(kIntent, {{"channel", "email"}}), {K::InvalidResponse}},
        {"acknowledged without a time",
         intent,
         changed(kIntent, {{"delivery_state", "acknowledged"}}),
         {K::Decodes}},
        {"an unknown intent type",
         intent,
         changed(kIntent, {{"intent_type", "deadline"}}),
         {K::InvalidResponse}},
        {"an unknown delivery state",
         intent,
         changed(kIntent, {{"delivery_state", "sent"}}),
         {K::InvalidResponse}},
        {"an intent delivered outside",
         intent,
         changed(kIntent, {{"external_delivery_confirmed", true}}),
         {K::InvalidResponse}},
        {"an intent with an extra member", intent, changed(kIntent, {{"read", false}}), {K::InvalidResponse}},
        {"an empty envelope", candidates, {{"items", nlohmann::json::array()}, {"count", 0}}, {K::Decodes}},
        {"count 2 for three items", candidates, {{"items", three}, {"count", 2}}, {K::InvalidResponse}},
        {"count 3 for three items", candidates, {{"items", three}, {"count", 3}}, {K::Decodes}},
        {"101 items", intents, {{"items", hundredAndOne}, {"count", 101}}, {K::InvalidResponse}},
        {"a third member",
         candidates,
         {{"items", three}, {"count", 3}, {"next", nullptr}},
         {K::InvalidResponse}},
        {"a bad item fails the list",
         candidates,
         {{"items", {kCandidate, changed(kCandidate, {{"version", 0}})}}, {"count", 2}},
         {K::InvalidResponse}},
        {"items before count",
         candidates,
         {{"items", {typeError}}, {"count", 2}},
         {K::TypeMismatch, "items[0].version"}},
        {"count as a string", candidates, {{"items", three}, {"count", "3"}}, {K::TypeMismatch, "count"}},
        {"a recalculation",
         recalculation,
         {{"action", "recalculated"}, {"candidate", kCandidate}},
         {K::Decodes}},
        {"an unknown action",
         recalculation,
         {{"action", "updated"}, {"candidate", kCandidate}},
         {K::InvalidResponse}},
        {"the candidate before the action",
         recalculation,
         {{"action", "updated"}, {"candidate", typeError}},
         {K::TypeMismatch, "candidate.version"}},
        {"a recalculation without its candidate",
         recalculation,
         {{"action", "created"}},
         {K::InvalidResponse}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        testing::expectDecodeOutcome(c.decode, c.json, c.outcome);
    }
    // A valid envelope keeps its items in received order, so the third item is cand-3.
    const Candidates envelope = Candidates::decode({{"items", three}, {"count", 3}});
    ASSERT_EQ(envelope.items.size(), 3u);
    EXPECT_EQ(envelope.items.at(2).id, "cand-3");
    // withdrawn is an accepted action, and the embedded candidate decodes equal to kCandidate
    // decoded on its own.
    EXPECT_EQ(
        EnterpriseLegalWatcherRecalculation::decode({{"action", "withdrawn"}, {"candidate", kCandidate}})
            .candidate,
        EnterpriseLegalWatcherCandidate::decode(kCandidate));
}

// The bodies.

TEST(LegalWatcherBodies, LimitsAreCheckedBeforeABodyExists)
{
    using Reason = EnterpriseLegalWatcherDismissReason;
    // Constructors throw before any body exists: expected_version must be at least 1, the evidence
    // digest must pass the SHA256 rule, lease_seconds must lie within 30 to 3600, and a fence
    // token must be at least 1.
    const std::function<void()> refused[] = {
        [] { (void)EnterpriseLegalWatcherConfirmRequest(0, kDigest); },
        [] { (void)EnterpriseLegalWatcherConfirmRequest(-1, kDigest); },
        [] { (void)EnterpriseLegalWatcherConfirmRequest(1, "A" + kDigest.substr(1)); },
        [] { (void)EnterpriseLegalWatcherDismissRequest(1, kDigest.substr(1) + " ", Reason::NotActionable); },
        [] { (void)EnterpriseLegalWatcherDismissRequest(1, kDigest.substr(1), Reason::NotActionable); },
        [] { (void)EnterpriseLegalWatcherLeaseRequest(1, 29); },
        [] { (void)EnterpriseLegalWatcherLeaseRequest(1, 3601); },
        [] { (void)EnterpriseLegalWatcherLeaseRequest(0, 300); },
        [] { (void)EnterpriseLegalWatcherHeartbeatRequest(1, 0, 300); },
        [] { (void)EnterpriseLegalWatcherHeartbeatRequest(1, 1, 3601); },
        [] { (void)EnterpriseLegalWatcherReleaseRequest(1, 0); },
        [] { (void)EnterpriseLegalWatcherReleaseRequest(0, 1); },
    };
    // These rows carry no labels, so the trace gives the index of the row that failed.
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(i);
        expectRefused(refused[i]);
    }

    // encode writes the constructor's fields under their wire names; nlohmann::json objects
    // compare by value, so key order does not matter.
    EXPECT_EQ(EnterpriseLegalWatcherConfirmRequest(1, kDigest).encode(),
              nlohmann::json::parse(R"({"expected_version":1,"evidence_sha256":")" + kDigest + R"("})"));
    EXPECT_EQ(EnterpriseLegalWatcherDismissRequest(4, kDigest, Reason::SourceCorrected).encode(),
              nlohmann::json::parse(R"({"expected_version":4,"evidence_sha256":")" + kDigest +
                                    R"(","reason_code":"source_corrected"})"));
    EXPECT_EQ(EnterpriseLegalWatcherLeaseRequest(7, 300).encode(),
              nlohmann::json::parse(R"({"expected_version":7,"lease_seconds":300})"));
    // Both lease bounds are inclusive: 30 and 3600 are accepted, while 29 and 3601 are refused
    // above.
    EXPECT_EQ(EnterpriseLegalWatcherLeaseRequest(1, 30).encode().at("lease_seconds"), 30);
    EXPECT_EQ(EnterpriseLegalWatcherLeaseRequest(1, 3600).encode().at("lease_seconds"), 3600);
    EXPECT_EQ(EnterpriseLegalWatcherHeartbeatRequest(2, 1, 60).encode(),
              nlohmann::json::parse(R"({"expected_version":2,"fence_token":1,"lease_seconds":60})"));
    EXPECT_EQ(EnterpriseLegalWatcherReleaseRequest(2, 9).encode(),
              nlohmann::json::parse(R"({"expected_version":2,"fence_token":9})"));
    // Bodies compare by value, so a difference in lease_seconds alone makes two lease requests
    // unequal.
    EXPECT_EQ(EnterpriseLegalWatcherLeaseRequest(7, 300), EnterpriseLegalWatcherLeaseRequest(7, 300));
    EXPECT_FALSE(EnterpriseLegalWatcherLeaseRequest(7, 300) == EnterpriseLegalWatcherLeaseRequest(7, 330));
}

// The reasons table pairs each enum value with its wire text; wireText and
// legalWatcherDismissReasonFromWire must both agree with it, and the table order is checked as
// listed.
TEST(LegalWatcherBodies, DismissReasonsKeepTheirWireTextsAndOrder)
{
    using Reason = EnterpriseLegalWatcherDismissReason;
    std::vector<std::string_view> texts;
    for (const auto &[reason, text] : kEnterpriseLegalWatcherDismissReasons) {
        texts.push_back(wireText(reason));
        EXPECT_EQ(legalWatcherDismissReasonFromWire(text), reason);
    }
    EXPECT_EQ(texts, (std::vector<std::string_view>{"duplicate_business_event", "not_actionable",
                                                    "source_corrected"}));
    EXPECT_EQ(kEnterpriseLegalWatcherDismissReasons.front().first, Reason::DuplicateBusinessEvent);
    // Parsing is exact: capitalisation, a trailing space, the empty text and a status name all
    // give nullopt.
    for (const std::string_view other : {"Not_actionable", "not_actionable ", "", "dismissed"})
        EXPECT_EQ(legalWatcherDismissReasonFromWire(other), std::nullopt) << other;
}

} // namespace
} // namespace brannoway::legalwatcher_tests
