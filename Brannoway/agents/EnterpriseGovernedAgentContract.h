#pragma once

#include "Brannoway/support/DecodingError.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

// The rules every governed-agent command and answer shares. They are pure predicates: a text
// that breaks a rule gives false, and the record or call that applied it decides what error
// that becomes. Lengths count characters (grapheme clusters); trimming is `text::trimmed`;
// a control scalar is one of general categories Cc and Cf. Text that is not valid UTF-8
// passes no rule.

/// The general rules: idempotency keys, identifiers, path identifiers and digests.
struct EnterpriseGovernedAgentContract
{
    /// The governance blocker codes of the task records, in the service's order.
    static constexpr std::array<std::string_view, 9> kGovernanceBlockers = {
        "processor_disclosure_missing", "final_payload_execution_consent_missing",
        "payload_dlp_missing",          "human_review_assignment_missing",
        "human_review_pending",         "human_review_rejected",
        "human_review_invalidated",     "human_review_reviewer_authority_drift",
        "execution_runtime_disabled",
    };

    /// 16 to 80 characters of ASCII letters, digits and ".", "_", ":", "-", the first a letter
    /// or digit. The key is tested as passed: callers that trim it do so first.
    static bool isValidIdempotencyKey(std::string_view key);
    /// 1 to `maximumLength` characters of the key alphabet, the first a letter or digit, so the
    /// value can never be a relative segment or carry "/", "%", "?", "#" or white space.
    static bool isSafePathIdentifier(std::string_view value, std::size_t maximumLength);
    /// Equal to itself trimmed, 1 to `maximumLength` characters, no control scalar anywhere.
    /// Inner spaces and letters of any script pass.
    static bool isSafeIdentifier(std::string_view value, std::size_t maximumLength);
    /// Exactly 64 characters of "0123456789abcdef".
    static bool isSHA256(std::string_view value);
};

/// The rules of the payload-governance records.
struct EnterpriseGovernedAgentPayloadContract
{
    /// The human-review codes that `humanReviewBlockerIsConsistent` weighs.
    static constexpr std::array<std::string_view, 5> kHumanReviewBlockers = {
        "human_review_assignment_missing",
        "human_review_pending",
        "human_review_rejected",
        "human_review_invalidated",
        "human_review_reviewer_authority_drift",
    };

    /// The ten known blocker codes: the nine of the task records and
    /// "payload_semantic_review_pending". Built once; NFC forms (all ASCII).
    static const std::set<std::string, std::less<>> &governanceBlockers();

    /// Not blank once trimmed, at most 200,000 characters and 800,000 UTF-8 bytes as given,
    /// and no U+0000. Surrounding white space is allowed and kept.
    static bool isValidPayloadText(std::string_view text);
    /// `isSafeIdentifier` with 100, and only characters of the key alphabet; unlike a path
    /// identifier it may begin with any of them.
    static bool isSafeFindingType(std::string_view name);
    /// A record's blocker list: no code twice and every code one of `governanceBlockers()`.
    /// Codes compare by canonical equivalence; an empty list passes.
    static bool isValidBlockerList(const std::vector<std::string> &blockers);
    /// Whether the human-review codes among `blockers` are exactly the one that the review
    /// `status` calls for (none for "approved"). An unknown status is false whatever the
    /// blockers; codes outside the five human-review codes play no part.
    static bool humanReviewBlockerIsConsistent(const std::set<std::string> &blockers,
                                               std::string_view status);
};

/// The key type with which a strict decoder reads object keys. JSON keys are texts, so a key
/// read from an answer never has an `intValue`.
struct AnyCodingKey
{
    std::string stringValue;
    std::optional<std::int64_t> intValue;

    explicit AnyCodingKey(std::string text)
        : stringValue(std::move(text))
    {
    }
    /// A key made from an integer, written as its decimal form.
    explicit AnyCodingKey(std::int64_t integer)
        : stringValue(std::to_string(integer))
        , intValue(integer)
    {
    }

    bool operator==(const AnyCodingKey &) const = default;
};

/// The refusal of foreign keys that the strict payload-governance decoders apply before they
/// read any field.
struct EnterpriseGovernedAgentPayloadStrictDecoding
{
    static constexpr std::string_view kUnexpectedFieldDescription =
        "Unexpected governed Agent payload contract field";

    /// Throws a data-corrupted `DecodingError` at `path` with `kUnexpectedFieldDescription`
    /// when the object holds a key outside `allowed` (keys compare byte for byte, as the field
    /// reads find them). A missing key is left to the field reads; a value that is not an
    /// object is a type mismatch. Nested objects are their own decoders' business.
    static void rejectUnknownKeys(const nlohmann::json &value, const CodingPath &path,
                                  const std::set<std::string> &allowed);
};

namespace agents {

/// `text` is canonically equivalent to one of `choices`: the closed value sets of the records.
bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices);
/// True when no two texts are canonically equivalent.
bool areDistinct(const std::vector<std::string> &texts);
/// The texts in ascending order of the code points of their NFC forms, each kept as given.
std::vector<std::string> sortedByCodePoints(std::vector<std::string> texts);
/// `text` and `expected` are canonically equivalent.
bool isText(std::string_view text, std::string_view expected);
/// Exactly `length` characters, whatever they are.
bool hasCharacterCount(std::string_view text, std::size_t length);
/// Throws `EnterpriseAPIError::invalidResponse` unless `accepted`: the one refusal of every
/// governed-agent command maker, which never says which rule failed.
void refuseUnless(bool accepted);
/// The key trimmed, refused unless it then passes `isValidIdempotencyKey`.
std::string checkedIdempotencyKey(std::string_view key);
/// `prefix` and a fresh lower-case random UUID.
std::string prefixedIdempotencyKey(std::string_view prefix);

/// A positive value that fits a signed 32-bit integer.
inline bool isPositiveInt32(std::int64_t value)
{
    return value >= 1 && value <= 2147483647;
}

/// `a + b`, or nothing when the sum would leave the 64-bit range: service counts never wrap.
inline std::optional<std::int64_t> checkedSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

/// 0 or a positive value that fits a signed 32-bit integer: a sequence before its first event.
inline bool isInt32Sequence(std::int64_t value)
{
    return value == 0 || isPositiveInt32(value);
}

} // namespace agents

} // namespace brannoway
