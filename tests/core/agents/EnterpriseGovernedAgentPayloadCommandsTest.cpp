/*
 * Tests the makers and codecs of the four payload commands: the envelope request, the human-review
 * request, the execution-consent request and the consent-revoke request. Each maker trims its key
 * and binds the case, its event sequences and, where it takes one, the envelope, then encodes the
 * exact body sent. That body must decode back equal while foreign keys, false confirmations and
 * unbound resources are refused. A refusal table checks every maker's bounds by whether it throws
 * EnterpriseAPIError of kind InvalidResponse. A last test checks that generated idempotency keys
 * carry their command's prefix and a lower-case UUID, and that they differ on each call.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentPayloadCommands.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "tests/core/agents/GovernedAgentFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::kCaseID;
using testing::kCaseVersion;
using EnvelopeRequest = EnterpriseGovernedAgentPayloadEnvelopeRequest;
using ReviewRequest = EnterpriseGovernedAgentHumanReviewRequest;
using ConsentRequest = EnterpriseGovernedAgentExecutionConsentRequest;
using RevokeRequest = EnterpriseGovernedAgentExecutionConsentRevokeRequest;

// One fixed key shared by every helper below, so bodies built in separate calls compare equal; it
// carries the envelope command's "payload:" prefix.
const std::string kKey = "payload:0f8fad5b-d9cb-469f-a165-70867728950e";

// Returns true when `make` throws EnterpriseAPIError, and also expects that error's kind to be
// InvalidResponse; returns false when `make` finishes. An exception of any other type is not
// caught here.
bool refused(const std::function<void()> &make)
{
    try {
        make();
        return false;
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
        return true;
    }
}

// Decodes the prepared fixture afresh on each call, so a test may change its copy without touching
// the others.
EnterpriseGovernedAgentPayloadEnvelope preparedEnvelope()
{
    return EnterpriseGovernedAgentPayloadEnvelope::decode(testing::preparedEnvelopeJson());
}

// The defaults use task event 4 and processing-consent event 2. The text keeps two leading spaces
// and a trailing line break, which the maker must pass through verbatim.
EnvelopeRequest envelopeRequest(std::int64_t taskSequence = 4,
                                std::string_view text = "  The final payload.\n")
{
    return EnvelopeRequest::make(kCaseID, kCaseVersion, taskSequence, 2, kKey, text);
}

// The default envelope argument is evaluated on each call. Review event 0 is a value the maker
// accepts, as the refusal table shows.
ReviewRequest reviewRequest(std::int64_t reviewEvent = 0,
                            const EnterpriseGovernedAgentPayloadEnvelope &envelope = preparedEnvelope())
{
    // The payload sequence and the digests are not passed here; the maker copies them from
    // `envelope`.
    return ReviewRequest::make(kCaseID, kCaseVersion, 4, 2, reviewEvent, kKey, envelope);
}

// Only an "active" processing consent with an "approved" review lets the maker build; the refusal
// table refuses "revoked" and "pending".
ConsentRequest consentRequest(std::string_view processingConsent = "active",
                              std::string_view review = "approved")
{
    return ConsentRequest::make(kCaseID, kCaseVersion, 4, 2, 0, kKey, preparedEnvelope(), processingConsent,
                                review);
}

// The 3 is the payload sequence; the table's "revoke payload 0" row puts 0 in this slot. The
// consent event defaults to 1 because 0 is refused.
RevokeRequest revokeRequest(std::int64_t consentEvent = 1)
{
    return RevokeRequest::make(kCaseID, kCaseVersion, 4, 2, 3, consentEvent, kKey);
}

/// Every command decodes back from its encoding whole and passes `isSafeRequest`; a false
/// confirmation or a foreign key is refused.
template <typename T> void expectRoundTrip(const T &command, const std::string &confirmationKey)
{
    const nlohmann::json json = command.encode();
    EXPECT_TRUE(command.isSafeRequest());
    const T decoded = T::decode(json);
    EXPECT_TRUE(decoded == command);
    EXPECT_TRUE(decoded.isSafeRequest());
    // Setting the command's confirmation flag to false is refused as InvalidResponse, not as a
    // decoding error.
    EXPECT_TRUE(refused([&] { (void)T::decode(testing::withKey(json, confirmationKey, false)); }));
    // An unknown top-level key is DataCorrupted with an empty path.
    testing::expectDecodingFailure<T>(testing::withKey(json, "extra", 1), DecodingError::Kind::DataCorrupted,
                                      "");
    testing::expectDecodingFailure<T>(testing::withoutKey(json, "idempotency_key"),
                                      DecodingError::Kind::KeyNotFound, "idempotency_key");
    // The binding is judged before anything after it is read.
    nlohmann::json unbound = testing::withoutKey(json, "idempotency_key");
    // With the key missing and the resource id emptied, the refusal must be InvalidResponse rather
    // than KeyNotFound. This proves the resource is checked before the idempotency key is read.
    unbound["resource"]["resource_id"] = "";
    EXPECT_TRUE(refused([&] { (void)T::decode(unbound); }));
    // A key that arrives with a line break is kept trimmed.
    const std::string key = json.at("idempotency_key").get<std::string>();
    // The decoder trims the same way the makers do, so "key\n" reads back as "key".
    EXPECT_EQ(T::decode(testing::withKey(json, "idempotency_key", key + "\n")).idempotencyKey, key);
}

TEST(EnterpriseGovernedAgentPayloadCommands, MakersBindThePayloadTheUserSaw)
{
    const EnvelopeRequest envelope = envelopeRequest(4, "  The final payload.\n");
    EXPECT_EQ(envelope.payloadText, "  The final payload.\n");
    EXPECT_EQ(EnvelopeRequest::make(" case-42 ", kCaseVersion, 4, 2, kKey + "\n", "x").idempotencyKey, kKey);
    // The body has six keys, with the case nested under "resource" as type "case" at expected
    // version 7, and the confirmation always written as true.
    EXPECT_EQ(
        envelope.encode(),
        nlohmann::json(
            {{"resource", {{"resource_type", "case"}, {"resource_id", "case-42"}, {"expected_version", 7}}},
             {"expected_task_event_sequence", 4},
             {"expected_processing_consent_event_sequence", 2},
             {"idempotency_key", kKey},
             {"payload_text", "  The final payload.\n"},
             {"confirm_prepare_encrypted_payload", true}}));

    const ReviewRequest review = reviewRequest();
    // The review takes payload sequence 3 and the envelope, prepared and scan digests from the
    // decoded envelope, not from its arguments.
    EXPECT_EQ(review.expectedPayloadSequence, 3);
    EXPECT_EQ(review.payloadEnvelopeSHA256, testing::digest('b'));
    EXPECT_EQ(review.preparedPayloadSHA256, testing::digest('c'));
    EXPECT_EQ(review.dlpScanSHA256, testing::digest('d'));
    const ConsentRequest consent = consentRequest();
    EXPECT_EQ(consent.expectedPayloadSequence, 3);
    EXPECT_EQ(consent.dlpScanSHA256, testing::digest('d'));
    // The consent body carries exactly ten top-level keys.
    EXPECT_EQ(consent.encode().size(), 10U);

    // Each command is round-tripped with the name of its own confirmation flag.
    expectRoundTrip(envelope, "confirm_prepare_encrypted_payload");
    expectRoundTrip(review, "confirm_request_human_review");
    expectRoundTrip(consent, "confirm_final_payload_for_single_execution");
    expectRoundTrip(revokeRequest(), "confirm_revoke_execution_consent");
}

TEST(EnterpriseGovernedAgentPayloadCommands, RefusalTable)
{
    auto unbound = preparedEnvelope();
    unbound.bindingVerified = false;
    const auto notPrepared =
        EnterpriseGovernedAgentPayloadEnvelope::decode(testing::notPreparedEnvelopeJson());
    struct Case
    {
        const char *name;
        std::function<void()> make;
        bool built;
    };
    // Envelope task events must lie in 1..2147483647: 0 and 2^31 are refused, and 2^31-1 builds.
    // The review maker does not apply that ceiling to its task event. Payloads that are blank once
    // trimmed, or that hold NUL, are refused. A key too short after trimming is refused, as is
    // case version 0. Reviews are refused from an unverified envelope, from a sequence-0 envelope
    // and at event -1. Consent needs an active consent, an approved review and a non-negative
    // event. Revoke needs both the payload and the consent event above 0.
    const std::vector<Case> cases = {
        {"envelope task event 0", [] { (void)envelopeRequest(0); }, false},
        {"envelope task event 2147483648", [] { (void)envelopeRequest(2147483648LL); }, false},
        {"envelope task event 2147483647", [] { (void)envelopeRequest(2147483647); }, true},
        {"a blank payload", [] { (void)envelopeRequest(4, " \n "); }, false},
        {"a payload with NUL", [] { (void)envelopeRequest(4, std::string("a\0b", 3)); }, false},
        {"a key short once trimmed",
         [] { (void)EnvelopeRequest::make(kCaseID, kCaseVersion, 4, 2, "payload:short\n", "x"); }, false},
        {"an envelope command for case version 0",
         [] { (void)EnvelopeRequest::make(kCaseID, 0, 4, 2, kKey, "x"); }, false},
        {"a review from an unverified envelope", [&] { (void)reviewRequest(0, unbound); }, false},
        {"a review from a sequence-0 envelope", [&] { (void)reviewRequest(0, notPrepared); }, false},
        {"review event 0", [] { (void)reviewRequest(0); }, true},
        {"review event -1", [] { (void)reviewRequest(-1); }, false},
        {"review task event above 32 bits",
         [] {
             (void)ReviewRequest::make(kCaseID, kCaseVersion, 2147483648LL, 2, 0, kKey, preparedEnvelope());
         },
         true},
        {"a consent under a revoked processing consent", [] { (void)consentRequest("revoked"); }, false},
        {"a consent under a pending review", [] { (void)consentRequest("active", "pending"); }, false},
        {"a consent event -1",
         [] {
             (void)ConsentRequest::make(kCaseID, kCaseVersion, 4, 2, -1, kKey, preparedEnvelope(), "active",
                                        "approved");
         },
         false},
        {"revoke consent event 0", [] { (void)revokeRequest(0); }, false},
        {"revoke payload 0", [] { (void)RevokeRequest::make(kCaseID, kCaseVersion, 4, 2, 0, 1, kKey); },
         false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // A row must be refused exactly when it is not marked built.
        EXPECT_EQ(refused(row.make), !row.built);
    }

    // A decoded body breaking the maker's rules is refused as the maker refuses it.
    const nlohmann::json review = reviewRequest().encode();
    // Each pair breaks one maker rule in a decoded review: payload sequence 0, review event -1, or
    // a digest in upper case.
    for (const auto &[key, value] : std::vector<std::pair<std::string, nlohmann::json>>{
             {"expected_payload_sequence", 0},
             {"expected_human_review_event_sequence", -1},
             {"prepared_payload_sha256", std::string(64, 'C')}}) {
        SCOPED_TRACE(key);
        const nlohmann::json changed = testing::withKey(review, key, value);
        EXPECT_TRUE(refused([&] { (void)ReviewRequest::decode(changed); }));
    }
    // 2^31 in the consent sequence is over the 32-bit ceiling, so the envelope decoder refuses it
    // as the maker would.
    EXPECT_TRUE(refused([] {
        (void)EnvelopeRequest::decode(testing::withKey(
            envelopeRequest().encode(), "expected_processing_consent_event_sequence", 2147483648LL));
    }));
}

TEST(EnterpriseGovernedAgentPayloadCommands, KeysStartWithTheirPrefixAndDiffer)
{
    // Each generator is paired with the prefix its keys must start with.
    const std::vector<std::pair<std::string, std::function<std::string()>>> makers = {
        {"payload:", EnvelopeRequest::makeIdempotencyKey},
        {"human-review:", ReviewRequest::makeIdempotencyKey},
        {"execution-consent:", ConsentRequest::makeIdempotencyKey},
        {"execution-revoke:", RevokeRequest::makeIdempotencyKey},
    };
    // Lower-case hex in the 8-4-4-4-12 UUID layout; an upper-case digit fails the match.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (const auto &[prefix, make] : makers) {
        SCOPED_TRACE(prefix);
        const std::string first = make();
        const std::string second = make();
        // Two successive keys from one generator must differ.
        EXPECT_NE(first, second);
        // `rfind(prefix, 0) == 0` tests only position 0, so this is a starts-with check.
        EXPECT_EQ(first.rfind(prefix, 0), 0U);
        EXPECT_TRUE(std::regex_match(first.substr(prefix.size()), uuid));
        // The generated key must also pass the contract's own key check.
        EXPECT_TRUE(EnterpriseGovernedAgentContract::isValidIdempotencyKey(first));
    }
}

} // namespace
} // namespace brannoway
