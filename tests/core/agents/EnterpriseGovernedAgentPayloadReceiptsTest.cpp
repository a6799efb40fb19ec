/*
 * Tests the three payload receipts: the encrypted payload envelope, the human review and the
 * execution consent. Each is strictly decoded, then held to its safety check. Row tables apply
 * JSON-pointer edits to a fixture and say whether the receipt must decode or be refused with
 * InvalidResponse. expectStrictKeys walks each schema to pin which DecodingError a foreign,
 * missing, null or mistyped key gives. Further tests show that receipts with absent optional
 * values encode them as null and read back equal. They also exercise the two predicates that gate
 * final execution consent, including on values set directly and not through the decoder.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentPayloadReceipts.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/agents/GovernedAgentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::digest;
using testing::Edit;
using testing::edited;
using PayloadReceiptsKind = DecodingError::Kind;
using Envelope = EnterpriseGovernedAgentPayloadEnvelope;
using Review = EnterpriseGovernedAgentHumanReview;
using ExecutionConsent = EnterpriseGovernedAgentExecutionConsent;

/// True when `json` decodes; false when the decoder refuses it with `invalidResponse` (an
/// unsafe receipt or a missing optional key). Any other failure fails the test.
template <typename T> bool decodes(const nlohmann::json &json)
{
    // Only whether decoding throws matters here; the decoded value is discarded.
    try {
        (void)T::decode(json);
        return true;
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
        return false;
    }
}

// One table entry: a label for the trace, the edits to apply, and whether the result must decode.
struct Row
{
    const char *name;
    std::vector<Edit> edits;
    bool safe;
};

// Each row edits a fresh copy of `fixture`, so the rows never build on one another.
template <typename T> void expectRows(const nlohmann::json &fixture, const std::vector<Row> &rows)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decodes<T>(edited(fixture, row.edits)), row.safe);
    }
}

/// The strict decoder's order over `fixture`, a safe receipt: a foreign key is the unknown-key
/// DecodingError; an optional field's key missing is `invalidResponse` and null reads as
/// absent; a required key missing, null or mistyped is the reader's error at that key.
template <typename T> void expectStrictKeys(const nlohmann::json &fixture)
{
    // Optional keys are those in keys() that are absent from requiredKeys(); the loop below treats
    // the two sets differently.
    const auto keys = T::schema().keys();
    const auto required = T::schema().requiredKeys();
    // The fixture must hold every schema key and no others, so the walk covers every field.
    EXPECT_EQ(fixture.size(), keys.size());
    try {
        (void)T::decode(testing::withKey(fixture, "extra", 1));
        ADD_FAILURE() << "a foreign key was accepted";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), PayloadReceiptsKind::DataCorrupted);
        EXPECT_EQ(error.debugDescription(),
                  EnterpriseGovernedAgentPayloadStrictDecoding::kUnexpectedFieldDescription);
    }
    for (std::string_view view : keys) {
        const std::string key(view);
        SCOPED_TRACE("key " + key);
        // A missing optional key is refused as InvalidResponse, since null, not absence, is how
        // such a field says it has no value.
        if (std::find(required.begin(), required.end(), view) == required.end()) {
            EXPECT_FALSE(decodes<T>(testing::withoutKey(fixture, key)));
            continue;
        }
        testing::expectDecodingFailure<T>(testing::withoutKey(fixture, key), PayloadReceiptsKind::KeyNotFound,
                                          key);
        testing::expectDecodingFailure<T>(testing::withKey(fixture, key, nullptr),
                                          PayloadReceiptsKind::ValueNotFound, key);
        // The fixture's own value is turned into one of another type, so the failure is
        // TypeMismatch at that key.
        testing::expectDecodingFailure<T>(testing::withKey(fixture, key, testing::mistyped(fixture.at(key))),
                                          PayloadReceiptsKind::TypeMismatch, key);
    }
}

TEST(EnterpriseGovernedAgentPayloadEnvelope, DecodesStrictlyInTheContractsOrder)
{
    // The "not_prepared" fixture leaves its optional fields null, for example key_version.
    const nlohmann::json empty = testing::notPreparedEnvelopeJson();
    const Envelope envelope = Envelope::decode(empty);
    EXPECT_EQ(envelope.status, "not_prepared");
    EXPECT_FALSE(envelope.keyVersion.has_value());
    EXPECT_TRUE(envelope.isSafeReceipt());
    // Absent optionals are written as null, the form the decoder requires.
    EXPECT_EQ(envelope.encode(), empty);

    // Absent is not the same as null: a missing key_version is refused.
    EXPECT_FALSE(decodes<Envelope>(testing::withoutKey(empty, "key_version")));
    // A "prepared" status over this otherwise empty receipt fails the safety check.
    EXPECT_FALSE(decodes<Envelope>(testing::withKey(empty, "status", "prepared")));
    // An extra key is refused before a missing optional key is looked for.
    testing::expectDecodingFailure<Envelope>(
        testing::withKey(testing::withoutKey(empty, "key_version"), "surplus", true),
        PayloadReceiptsKind::DataCorrupted, "");
    // The key walk runs over both fixtures, so the required set is checked with null-valued and
    // with set optionals.
    expectStrictKeys<Envelope>(empty);
    expectStrictKeys<Envelope>(testing::preparedEnvelopeJson());

    // A receipt with every key set survives its encoding.
    const Envelope prepared = Envelope::decode(testing::preparedEnvelopeJson());
    EXPECT_EQ(prepared.encode(), testing::preparedEnvelopeJson());
    EXPECT_TRUE(Envelope::decode(prepared.encode()) == prepared);
    EXPECT_FALSE(prepared == envelope);
    // finding_counts decodes as a map from type to count; the fixture gives "pii.email" 2.
    EXPECT_EQ(prepared.findingCounts.at("pii.email"), 2);
}

TEST(EnterpriseGovernedAgentPayloadEnvelope, SafetyTable)
{
    // A prepared receipt needs a decision, an envelope digest and a verified binding; a drift
    // status may be unbound. Statuses, decisions and the AEAD name are case-sensitive, and digests
    // must be 64 lower-case hex characters. finding_count must equal the sum of the counts: 2+1 is
    // 3, so 2 is refused. Each count must be positive, and the types must be exactly the counted
    // keys, with no repeats or spaces. Signal types may not repeat or hold "/", and the signal
    // count may be below them but not negative. Neither 1 nor 3 deterministic passes is accepted,
    // and the sequence may be at most 2^31-1. 9223372036854775807 is INT64_MAX, so summing the
    // last row's counts overflows; it must still be refused.
    const std::vector<Row> rows = {
        {"prepared", {}, true},
        {"sequence 3 with a null decision", {{"/dlp_decision", nullptr}}, false},
        {"sequence 3 without the envelope digest", {{"/payload_envelope_sha256", nullptr}}, false},
        {"decision passed", {{"/dlp_decision", "passed"}}, true},
        {"an unknown decision", {{"/dlp_decision", "blocked"}}, false},
        {"an upper-case scan digest", {{"/dlp_scan_sha256", std::string(64, 'D')}}, false},
        {"prepared without a verified binding", {{"/binding_verified", false}}, false},
        {"a drift status carries the payload unbound",
         {{"/status", "catalog_drift"}, {"/binding_verified", false}},
         true},
        {"an unknown status", {{"/status", "Prepared"}}, false},
        {"aead in lower case", {{"/aead_algorithm", "aes-256-gcm"}}, false},
        {"aead null", {{"/aead_algorithm", nullptr}}, true},
        {"counts 2 and 1 of 3", {}, true},
        {"counts 2 and 1 of 2", {{"/finding_count", 2}}, false},
        {"a count of 0", {{"/finding_counts/pii.phone", 0}, {"/finding_count", 2}}, false},
        {"a negative finding count and counts",
         {{"/finding_counts", nlohmann::json::object({{"pii.email", -1}})},
          {"/finding_types", nlohmann::json::array({"pii.email"})},
          {"/finding_count", -1}},
         false},
        {"a type with a space",
         {{"/finding_types", nlohmann::json::array({"pii email", "pii.phone"})},
          {"/finding_counts", nlohmann::json::object({{"pii email", 2}, {"pii.phone", 1}})}},
         false},
        {"a type listed twice",
         {{"/finding_types", nlohmann::json::array({"pii.email", "pii.phone", "pii.email"})}},
         false},
        {"types other than the counted ones",
         {{"/finding_types", nlohmann::json::array({"pii.email", "pii.name"})}},
         false},
        {"a signal type listed twice",
         {{"/semantic_signal_types", nlohmann::json::array({"a", "a"})}},
         false},
        {"a signal type with a slash", {{"/semantic_signal_types", nlohmann::json::array({"a/b"})}}, false},
        {"a signal count below the types", {{"/semantic_signal_count", 0}}, true},
        {"a negative signal count", {{"/semantic_signal_count", -1}}, false},
        {"one pass", {{"/deterministic_passes", 1}}, false},
        {"three passes", {{"/deterministic_passes", 3}}, false},
        {"sequence 2147483647", {{"/payload_sequence", 2147483647}}, true},
        {"sequence 2147483648", {{"/payload_sequence", 2147483648LL}}, false},
        {"a key version of 161 characters", {{"/key_version", std::string(161, 'k')}}, false},
        {"a policy version with a line break", {{"/dlp_policy_version", "dlp-9\n"}}, false},
        {"a short lexicon digest", {{"/semantic_lexicon_snapshot_sha256", std::string(63, 'e')}}, false},
        {"a tool call", {{"/tool_calls", 1}}, false},
        {"execution permitted", {{"/execution_permitted", true}}, false},
        {"the raw payload recorded", {{"/raw_payload_recorded", true}}, false},
        {"the plaintext recorded", {{"/plaintext_payload_recorded", true}}, false},
        {"a replay", {{"/idempotent_replay", true}}, true},
        {"two counts near 2^63",
         {{"/finding_counts", nlohmann::json::object({{"pii.email", 9223372036854775807LL},
                                                      {"pii.phone", 9223372036854775000LL}})},
          {"/finding_count", 1}},
         false},
    };
    expectRows<Envelope>(testing::preparedEnvelopeJson(), rows);

    // At sequence 0 no digest or decision may be present, and a sequence of 1 needs its digests.
    expectRows<Envelope>(testing::notPreparedEnvelopeJson(),
                         {{"not prepared", {}, true},
                          {"sequence 0 with a digest", {{"/prepared_payload_sha256", digest('c')}}, false},
                          {"sequence 0 with a decision", {{"/dlp_decision", "passed"}}, false},
                          {"a payload without its digests", {{"/payload_sequence", 1}}, false}});
}

TEST(EnterpriseGovernedAgentHumanReview, SafetyTableAndTheFinalConsent)
{
    const nlohmann::json approved = testing::approvedReviewJson();
    // These four edits null every decision field of a review.
    const std::vector<Edit> undecided = {{"/reviewed_payload_sha256", nullptr},
                                         {"/decision", nullptr},
                                         {"/reasoning_sha256", nullptr},
                                         {"/evidence_sha256", nullptr}};
    // Takes `base` by value and appends to that copy, so `undecided` is never changed.
    auto with = [](std::vector<Edit> base, const std::vector<Edit> &more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    const std::vector<Edit> unassigned = with(undecided, {{"/reviewer_assigned", false}});
    // "not_requested" is valid only at event 0, and "pending" only after it and without a
    // reviewer. "approved" needs decision approved and a reasoning digest. "assigned" and
    // "in_review" may carry a reviewed digest only if it equals the prepared digest. "invalidated"
    // must be unbound. Payload sequence 2^31 passes here, unlike in the envelope, while payload
    // sequence 0, consent event 0, unknown DLP decisions, upper-case digests, memory reads and
    // recorded plaintext are refused.
    const std::vector<Row> rows = {
        {"approved", {}, true},
        {"not requested at event 0", with(unassigned, {{"/status", "not_requested"}, {"/event_sequence", 0}}),
         true},
        {"not requested at event 1", with(unassigned, {{"/status", "not_requested"}}), false},
        {"pending at event 0", with(unassigned, {{"/status", "pending"}, {"/event_sequence", 0}}), false},
        {"pending with a reviewer", with(undecided, {{"/status", "pending"}}), false},
        {"approved with decision rejected", {{"/decision", "rejected"}}, false},
        {"approved without a reasoning digest", {{"/reasoning_sha256", nullptr}}, false},
        {"rejected", {{"/status", "rejected"}, {"/decision", "rejected"}}, true},
        {"assigned without a reviewed digest", with(undecided, {{"/status", "assigned"}}), true},
        {"assigned with the prepared digest",
         with(undecided, {{"/status", "in_review"}, {"/reviewed_payload_sha256", digest('c')}}), true},
        {"assigned with another reviewed digest",
         with(undecided, {{"/status", "assigned"}, {"/reviewed_payload_sha256", digest('a')}}), false},
        {"invalidated with a verified binding", {{"/status", "invalidated"}}, false},
        {"invalidated unbound", {{"/status", "invalidated"}, {"/binding_verified", false}}, true},
        {"payload sequence 2147483648", {{"/payload_sequence", 2147483648LL}}, true},
        {"payload sequence 0", {{"/payload_sequence", 0}}, false},
        {"consent event 0", {{"/processing_consent_event_sequence", 0}}, false},
        {"an unknown DLP decision", {{"/dlp_decision", "clean"}}, false},
        {"a bound digest in upper case", {{"/payload_envelope_sha256", std::string(64, 'B')}}, false},
        {"a memory read", {{"/memory_reads", 1}}, false},
        {"the plaintext recorded", {{"/plaintext_payload_recorded", true}}, false},
    };
    expectRows<Review>(approved, rows);
    expectStrictKeys<Review>(approved);

    // Only an approved, bound review permits final consent; the unbound and rejected reviews below
    // still decode but do not.
    EXPECT_TRUE(Review::decode(approved).permitsFinalExecutionConsent());
    EXPECT_FALSE(
        Review::decode(edited(approved, {{"/binding_verified", false}})).permitsFinalExecutionConsent());
    EXPECT_FALSE(Review::decode(edited(approved, {{"/status", "rejected"}, {"/decision", "rejected"}}))
                     .permitsFinalExecutionConsent());
    // The predicate holds on its own, not only behind the decoder.
    Review unsafe = Review::decode(approved);
    // Set directly, skipping the decoder: a model call must still block consent, so the predicate
    // checks the calls itself.
    unsafe.calls.modelCalls = 1;
    EXPECT_FALSE(unsafe.permitsFinalExecutionConsent());
}

// The "not prepared", "not requested" and "not recorded" answers hold their optional keys with
// null: the encoding must write them so, or the record's own decoder refuses it.
TEST(EnterpriseGovernedAgentPayloadReceipts, ReceiptsWithAbsentValuesReadBackFromTheirEncoding)
{
    // A not-requested review, derived from the approved fixture at event 0 with every decision
    // field null.
    const nlohmann::json notRequested =
        testing::edited(testing::approvedReviewJson(), {{"/status", "not_requested"},
                                                        {"/event_sequence", 0},
                                                        {"/reviewer_assigned", false},
                                                        {"/reviewed_payload_sha256", nullptr},
                                                        {"/decision", nullptr},
                                                        {"/reasoning_sha256", nullptr},
                                                        {"/evidence_sha256", nullptr}});
    const Envelope envelope = Envelope::decode(testing::notPreparedEnvelopeJson());
    // Null optionals are written back as null, so each encoding passes its own strict decoder.
    EXPECT_TRUE(Envelope::decode(envelope.encode()) == envelope);
    const Review review = Review::decode(notRequested);
    EXPECT_EQ(review.encode(), notRequested);
    EXPECT_TRUE(Review::decode(review.encode()) == review);
    const ExecutionConsent consent = ExecutionConsent::decode(testing::notRecordedExecutionConsentJson());
    EXPECT_EQ(consent.encode(), testing::notRecordedExecutionConsentJson());
    EXPECT_TRUE(ExecutionConsent::decode(consent.encode()) == consent);
}

TEST(EnterpriseGovernedAgentExecutionConsent, SafetyTable)
{
    const nlohmann::json active = testing::activeExecutionConsentJson();
    // An active consent needs can_revoke, a non-empty validity, a scan digest, a verified binding
    // and a payload above 0. Consumed and revoked consents must not allow revoking, and a revoked
    // one may have a null validity. Payload sequence 2^31 is refused here. The rows also refuse
    // max uses 2, task event 0, another scope and any network call.
    const std::vector<Row> rows = {
        {"active", {}, true},
        {"active without can_revoke", {{"/can_revoke", false}}, false},
        {"consumed with can_revoke", {{"/status", "consumed"}}, false},
        {"consumed", {{"/status", "consumed"}, {"/can_revoke", false}}, true},
        {"revoked with can_revoke", {{"/status", "revoked"}}, false},
        {"active with an empty validity", {{"/valid_until", ""}}, false},
        {"active without validity", {{"/valid_until", nullptr}}, false},
        {"revoked with a null validity",
         {{"/status", "revoked"}, {"/can_revoke", false}, {"/valid_until", nullptr}},
         true},
        {"active without a scan digest", {{"/dlp_scan_sha256", nullptr}}, false},
        {"active unbound", {{"/binding_verified", false}}, false},
        {"active at payload 0", {{"/payload_sequence", 0}}, false},
        {"max uses 2", {{"/max_uses", 2}}, false},
        {"task event 0", {{"/task_event_sequence", 0}}, false},
        {"payload sequence 2147483648", {{"/payload_sequence", 2147483648LL}}, false},
        {"another scope", {{"/confirmation_scope", "current_final_payload"}}, false},
        {"a network call", {{"/network_calls", 1}}, false},
    };
    expectRows<ExecutionConsent>(active, rows);
    // The max-uses and task-event rules also apply to a consent that is not recorded.
    expectRows<ExecutionConsent>(testing::notRecordedExecutionConsentJson(),
                                 {{"not recorded", {}, true},
                                  {"max uses 2", {{"/max_uses", 2}}, false},
                                  {"task event 0", {{"/task_event_sequence", 0}}, false}});
    expectStrictKeys<ExecutionConsent>(active);
    expectStrictKeys<ExecutionConsent>(testing::notRecordedExecutionConsentJson());
}

TEST(EnterpriseGovernedAgentPayloadEnvelope, SingleExecutionConsentNeedsAnActiveConsentAndAnApprovedReview)
{
    const Envelope prepared = Envelope::decode(testing::preparedEnvelopeJson());
    // The status strings are compared exactly: "Active" fails where "active" passes.
    EXPECT_TRUE(prepared.allowsSingleExecutionConsent("active", "approved"));
    EXPECT_FALSE(prepared.allowsSingleExecutionConsent("revoked", "approved"));
    EXPECT_FALSE(prepared.allowsSingleExecutionConsent("active", "pending"));
    EXPECT_FALSE(prepared.allowsSingleExecutionConsent("Active", "approved"));
    const Envelope drifted =
        Envelope::decode(edited(testing::preparedEnvelopeJson(), {{"/status", "policy_drift"}}));
    // A drifted envelope blocks consent even with an active consent and an approved review.
    EXPECT_FALSE(drifted.allowsSingleExecutionConsent("active", "approved"));
    Envelope unsafe = prepared;
    // Set directly, skipping the decoder: one deterministic pass still blocks consent, so the
    // predicate rechecks the receipt itself.
    unsafe.deterministicPasses = 1;
    EXPECT_FALSE(unsafe.allowsSingleExecutionConsent("active", "approved"));
}

} // namespace
} // namespace brannoway
