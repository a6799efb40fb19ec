/*
 * Implements the shared governed-agent rules. Keys, path identifiers and finding types are built
 * on one ASCII character class. Payload text is tested through the text helpers, byte limit first.
 * Blocker codes are compared by their NFC forms against fixed tables. The agents helpers compare
 * texts by canonical equivalence and raise the single refusal, invalidResponse.
 */
#include "EnterpriseGovernedAgentContract.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <algorithm>
#include <utility>

namespace brannoway {

namespace {

constexpr std::size_t kMinimumKeyLength = 16;
constexpr std::size_t kMaximumKeyLength = 80;
constexpr std::size_t kMaximumFindingTypeLength = 100;
constexpr std::size_t kMaximumPayloadCharacters = 200'000;
// This is four bytes per character at the 200,000-character limit.
constexpr std::size_t kMaximumPayloadBytes = 800'000;

bool isAsciiLetterOrDigit(char c)
{
    // These are plain char comparisons, so no byte of a multi-byte UTF-8 sequence can match.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

/// The 66 characters of keys and path identifiers: ASCII letters, digits and ".", "_", ":", "-".
bool isKeyCharacter(char c)
{
    return isAsciiLetterOrDigit(c) || c == '.' || c == '_' || c == ':' || c == '-';
}

bool allKeyCharacters(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isKeyCharacter);
}

/// A text of key characters only has one character per byte, so its byte count is its length;
/// a text of other characters fails the alphabet whatever its length. Testing the byte count
/// first is therefore the length test, and no grapheme is counted.
bool isKeyShaped(std::string_view text, std::size_t minimum, std::size_t maximum)
{
    // front() is reached only after the size test. Since both callers pass a minimum of at least
    // 1, an empty text never reaches it.
    return text.size() >= minimum && text.size() <= maximum && isAsciiLetterOrDigit(text.front()) &&
           allKeyCharacters(text);
}

// Maps a review status to the human-review blocker it calls for. `known` separates an unknown
// status from "approved", whose empty entry means no blocker.
std::string_view expectedHumanReviewBlocker(std::string_view status, bool &known)
{
    static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
        {"not_requested", "human_review_assignment_missing"},
        {"pending", "human_review_assignment_missing"},
        {"task_cancelled", "human_review_assignment_missing"},
        {"assigned", "human_review_pending"},
        {"in_review", "human_review_pending"},
        {"rejected", "human_review_rejected"},
        {"invalidated", "human_review_invalidated"},
        {"reviewer_authority_drift", "human_review_reviewer_authority_drift"},
        {"approved", ""},
    };
    // Statuses match byte for byte; the caller passes the NFC form.
    for (const auto &[candidate, blocker] : kTable) {
        if (candidate == status) {
            known = true;
            return blocker;
        }
    }
    known = false;
    return {};
}

} // namespace

bool EnterpriseGovernedAgentContract::isValidIdempotencyKey(std::string_view key)
{
    // Idempotency keys and path identifiers share isKeyShaped and differ only in their bounds.
    return isKeyShaped(key, kMinimumKeyLength, kMaximumKeyLength);
}

bool EnterpriseGovernedAgentContract::isSafePathIdentifier(std::string_view value, std::size_t maximumLength)
{
    return isKeyShaped(value, 1, maximumLength);
}

bool EnterpriseGovernedAgentContract::isSafeIdentifier(std::string_view value, std::size_t maximumLength)
{
    // Unlike the two rules above, this delegates to isTrimmedPlainText, so it is not limited to
    // the key alphabet.
    return isTrimmedPlainText(value, 1, maximumLength);
}

bool EnterpriseGovernedAgentContract::isSHA256(std::string_view value)
{
    return isLowerHexSHA256(value);
}

const std::set<std::string, std::less<>> &EnterpriseGovernedAgentPayloadContract::governanceBlockers()
{
    // This is a function-local static, so the set is built once, at the first call.
    static const std::set<std::string, std::less<>> kCodes = [] {
        std::set<std::string, std::less<>> codes(EnterpriseGovernedAgentContract::kGovernanceBlockers.begin(),
                                                 EnterpriseGovernedAgentContract::kGovernanceBlockers.end());
        // This is the tenth code; the task records' nine come from kGovernanceBlockers.
        codes.emplace("payload_semantic_review_pending");
        return codes;
    }();
    return kCodes;
}

bool EnterpriseGovernedAgentPayloadContract::isValidPayloadText(std::string_view text)
{
    // The byte limit first: it bounds the cost of everything after it.
    if (text.size() > kMaximumPayloadBytes || !text::isValidUtf8(text))
        return false;
    // Both tests run only on text that has already passed the UTF-8 test.
    if (text.find('\0') != std::string_view::npos || text::isBlank(text))
        return false;
    // 200,001 ASCII characters pass the byte limit but fail here.
    return text::characterCount(text) <= kMaximumPayloadCharacters;
}

bool EnterpriseGovernedAgentPayloadContract::isSafeFindingType(std::string_view name)
{
    // allKeyCharacters drops isKeyShaped's first-character rule, so "-x" passes as a finding type.
    return EnterpriseGovernedAgentContract::isSafeIdentifier(name, kMaximumFindingTypeLength) &&
           allKeyCharacters(name);
}

bool EnterpriseGovernedAgentPayloadContract::isValidBlockerList(const std::vector<std::string> &blockers)
{
    std::set<std::string> seen;
    for (const std::string &code : blockers) {
        // Each code is normalized before both the known-code lookup and the duplicate test.
        std::string canonical = text::nfc(code);
        if (!governanceBlockers().contains(canonical) || !seen.insert(std::move(canonical)).second)
            return false;
    }
    return true;
}

bool EnterpriseGovernedAgentPayloadContract::humanReviewBlockerIsConsistent(
    const std::set<std::string> &blockers, std::string_view status)
{
    bool known = false;
    // The status is normalized before the exact lookup in the table.
    const std::string_view expected = expectedHumanReviewBlocker(text::nfc(status), known);
    if (!known)
        return false;
    std::set<std::string> present;
    // Only the five human-review codes are collected; the set merges repeats.
    for (const std::string &code : blockers) {
        std::string canonical = text::nfc(code);
        if (std::find(kHumanReviewBlockers.begin(), kHumanReviewBlockers.end(), canonical) !=
            kHumanReviewBlockers.end())
            present.insert(std::move(canonical));
    }
    if (expected.empty())
        return present.empty();
    // For status "assigned", the blockers {"human_review_pending","payload_dlp_missing"} pass.
    // Adding "human_review_rejected" makes two codes, which fails.
    return present.size() == 1 && *present.begin() == expected;
}

void EnterpriseGovernedAgentPayloadStrictDecoding::rejectUnknownKeys(const nlohmann::json &value,
                                                                     const CodingPath &path,
                                                                     const std::set<std::string> &allowed)
{
    (void)requireExactKeys(value, path, {}, allowed, kUnexpectedFieldDescription);
}

namespace agents {

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices)
{
    // Only `text` is normalized; `choices` are compared as given.
    const std::string canonical = text::nfc(text);
    return std::find(choices.begin(), choices.end(), canonical) != choices.end();
}

bool areDistinct(const std::vector<std::string> &texts)
{
    std::set<std::string> seen;
    for (const std::string &text : texts) {
        if (!seen.insert(text::nfc(text)).second)
            return false;
    }
    return true;
}

std::vector<std::string> sortedByCodePoints(std::vector<std::string> texts)
{
    // UTF-8 byte order is code-point order, so the NFC forms compare as plain strings.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(texts.size());
    for (std::string &text : texts)
        keyed.emplace_back(text::nfc(text), std::move(text));
    // A stable sort keeps texts with equal NFC forms in their input order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::string> sorted;
    sorted.reserve(keyed.size());
    for (auto &entry : keyed)
        sorted.push_back(std::move(entry.second));
    return sorted;
}

void refuseUnless(bool accepted)
{
    if (!accepted)
        throw EnterpriseAPIError::invalidResponse();
}

std::string checkedIdempotencyKey(std::string_view key)
{
    // The trimmed key is both tested and returned, so the caller sends the form that passed.
    std::string trimmedKey = text::trimmed(key);
    refuseUnless(EnterpriseGovernedAgentContract::isValidIdempotencyKey(trimmedKey));
    return trimmedKey;
}

std::string prefixedIdempotencyKey(std::string_view prefix)
{
    // The prefix is not tested here.
    return std::string(prefix) + randomUUID();
}

bool isText(std::string_view text, std::string_view expected)
{
    return text::canonicallyEqual(text, expected);
}

bool hasCharacterCount(std::string_view text, std::size_t length)
{
    return text::characterCount(text) == length;
}

} // namespace agents

} // namespace brannoway
