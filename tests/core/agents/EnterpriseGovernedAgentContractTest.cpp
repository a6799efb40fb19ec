/*
 * Tests the text and list rules of the governed agent contract and its payload contract, along
 * with strict payload decoding. Most tests pass a table of named strings through expectRule, which
 * runs one predicate per row under a trace and compares its verdict. Each row marks one edge: a
 * length bound on either side, a forbidden first or inner character, or bad encoding. Later tests
 * check blocker lists against the known codes, match the human review blocker to a review status,
 * and check that rejectUnknownKeys throws, with the expected error kind, for keys outside an
 * allowed set or for non-object input.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"

#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::repeated;

using Contract = EnterpriseGovernedAgentContract;
using PayloadContract = EnterpriseGovernedAgentPayloadContract;

// One rule row: a trace label, the input, and whether the rule must accept it.
struct TextCase
{
    const char *name;
    std::string value;
    bool accepted;
};

// Takes any predicate on a string view, so it serves both static rules and lambdas that fix a
// length limit.
void expectRule(const std::function<bool(std::string_view)> &rule, const std::vector<TextCase> &cases)
{
    for (const TextCase &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rule(row.value), row.accepted);
    }
}

TEST(EnterpriseGovernedAgentContract, IdempotencyKeysAreSixteenToEightyKeyCharactersFromALetterOrDigit)
{
    // The rows fix the rule: 16 to 80 characters inclusive, drawn only from ASCII letters, digits
    // and '.', '_', ':', '-', with a letter or digit first. Nothing is trimmed, so surrounding
    // blanks fail; non-ASCII letters and full-width digits fail too.
    expectRule(Contract::isValidIdempotencyKey,
               {
                   {"15 characters", std::string(15, 'k'), false},
                   {"16 characters", std::string(16, 'k'), true},
                   {"80 characters", std::string(80, 'k'), true},
                   {"81 characters", std::string(81, 'k'), false},
                   {"a made receipt key", "receipt:0f8fad5b-d9cb-469f-a165-70867728950e", true},
                   {"every allowed character", "Az09._:-Az09._:-", true},
                   {"leading full stop", ".receipt-0000000001", false},
                   {"leading underscore", "_receipt-0000000001", false},
                   {"leading colon", ":receipt-0000000001", false},
                   {"leading hyphen", "-receipt-0000000001", false},
                   {"inner space", "receipt 0000000001", false},
                   {"inner slash", "receipt/0000000001", false},
                   {"non-ASCII letter", "receipt-\xC3\xA9-0000000001", false},
                   {"a full-width digit", "\xEF\xBC\x91receipt-0000000001", false},
                   {"surrounding blanks are not trimmed here", " receipt-0000000001 ", false},
               });
}

TEST(EnterpriseGovernedAgentContract, PathIdentifiersCanNeverFormAnotherSegment)
{
    // The limit is fixed at 128 so the 128 and 129 rows sit on either side of it.
    const auto rule = [](std::string_view value) { return Contract::isSafePathIdentifier(value, 128); };
    // A letter first, then letters, digits, '_', ':', '-' or '.'. A leading dot, a slash, a
    // percent sign, a space or a question mark fails, so a value can never become a dot segment, a
    // second segment or an escaped one.
    expectRule(rule, {
                         {"128 characters", std::string(128, 'r'), true},
                         {"129 characters", std::string(129, 'r'), false},
                         {"one character", "r", true},
                         {"empty", "", false},
                         {"mixed after a letter", "r1_a:b-c.d", true},
                         {"leading full stop", ".r1", false},
                         {"a dot-dot segment", "..", false},
                         {"a slash", "r1/r2", false},
                         {"a percent sign", "r%2F", false},
                         {"a space", "r 1", false},
                         {"a question mark", "r?1", false},
                     });
}

TEST(EnterpriseGovernedAgentContract, IdentifiersAreTrimmedPlainTextCountedInCharacters)
{
    // The limit is fixed at 80 to match the length rows.
    const auto rule = [](std::string_view value) { return Contract::isSafeIdentifier(value, 80); };
    // Length counts characters, not bytes: 80 letters that each carry a combining accent pass, and
    // 81 fail. Blanks at either end are rejected rather than trimmed, plain inner spaces are
    // allowed, and tabs, line feeds, zero-width spaces, empty text and invalid UTF-8 all fail.
    // Non-Latin scripts pass.
    expectRule(rule, {
                         {"inner space", "policy version 7", true},
                         {"leading space", " policy-7", false},
                         {"trailing space", "policy-7 ", false},
                         {"a tab inside", "policy\t7", false},
                         {"a line feed inside", "policy\n7", false},
                         {"a zero-width space inside",
                          "policy\xE2\x80\x8B"
                          "7",
                          false},
                         {"80 characters", std::string(80, 'p'), true},
                         {"81 characters", std::string(81, 'p'), false},
                         {"80 letters with combining accents", repeated("e\xCC\x81", 80), true},
                         {"81 letters with combining accents", repeated("e\xCC\x81", 81), false},
                         {"other scripts", "\xE6\x94\xBF\xE7\xAD\x96-7", true},
                         {"empty", "", false},
                         {"not UTF-8", "policy-\xFF", false},
                     });
}

TEST(EnterpriseGovernedAgentContract, DigestsAreSixtyFourLowerCaseHexDigits)
{
    // Exactly 64 characters from 0-9 and a-f. Upper case, a scheme prefix, or a trailing line feed
    // on 64 valid digits fails.
    expectRule(Contract::isSHA256, {
                                       {"64 lower-case digits", repeated("0123456789abcdef", 4), true},
                                       {"upper case", repeated("0123456789ABCDEF", 4), false},
                                       {"63 digits", std::string(63, 'a'), false},
                                       {"65 digits", std::string(65, 'a'), false},
                                       {"a g", std::string(63, 'a') + "g", false},
                                       {"a scheme prefix", "sha256:" + std::string(57, 'a'), false},
                                       {"a trailing line feed", std::string(64, 'a') + "\n", false},
                                   });
}

TEST(EnterpriseGovernedAgentPayloadContract, FindingTypesAreKeyCharactersOfAnyLeadingKind)
{
    // Unlike idempotency keys, a leading underscore is allowed here. Length runs from 1 to 100,
    // and characters are ASCII only.
    expectRule(PayloadContract::isSafeFindingType, {
                                                       {"letters joined by a full stop", "pii.email", true},
                                                       {"leading underscore", "_internal", true},
                                                       {"100 characters", std::string(100, 'f'), true},
                                                       {"101 characters", std::string(101, 'f'), false},
                                                       {"a space", "pii email", false},
                                                       {"a slash", "pii/email", false},
                                                       {"a non-ASCII letter", "pii.\xC3\xA9", false},
                                                       {"empty", "", false},
                                                   });
}

TEST(EnterpriseGovernedAgentPayloadContract, PayloadTextIsBoundInCharactersAndBytes)
{
    // 200,000 of these four-byte scalars make 800,000 bytes and pass, so both the character bound
    // and a byte bound of at least 800,000 allow them. 32,001 family emoji make only 32,001
    // characters but 32,001 × 25 = 800,025 bytes, which fails on bytes alone.
    const std::string fourByte = "\xF0\x9F\x98\x80";
    // A family emoji: one character of seven scalars and 25 bytes.
    const std::string family =
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D"
        "\xF0\x9F\x91\xA6";
    // Text made only of blanks, tabs or line ends fails, and so do empty text, any NUL, 200,001
    // characters and invalid UTF-8. Blanks around real content are kept and accepted, not trimmed.
    expectRule(PayloadContract::isValidPayloadText,
               {
                   {"blanks and line ends only", " \n\r\n\xE3\x80\x80 ", false},
                   {"tabs only", "\t\t", false},
                   {"empty", "", false},
                   {"200,000 ASCII letters", std::string(200'000, 'x'), true},
                   {"200,001 ASCII letters", std::string(200'001, 'x'), false},
                   {"200,000 four-byte scalars", repeated(fourByte, 200'000), true},
                   {"fewer characters but over 800,000 bytes", repeated(family, 32'001), false},
                   {"one U+0000", std::string("clause ") + '\0' + "text", false},
                   {"blanks around content are kept", "\n  clause text  \n", true},
                   {"not UTF-8", "clause \xFF", false},
               });
}

TEST(EnterpriseGovernedAgentPayloadContract, BlockerListsHoldKnownCodesOnce)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> blockers;
        bool accepted;
    };
    // An empty list is valid, and so is every code in kGovernanceBlockers at once. A repeated
    // code, an unknown code or a known code in another case makes the list invalid.
    const std::vector<Case> cases = {
        {"empty", {}, true},
        {"every known code",
         {Contract::kGovernanceBlockers.begin(), Contract::kGovernanceBlockers.end()},
         true},
        {"the payload semantic review", {"payload_semantic_review_pending"}, true},
        {"a code twice", {"payload_dlp_missing", "human_review_pending", "payload_dlp_missing"}, false},
        {"an unknown code", {"payload_dlp_missing", "payload_dlp_late"}, false},
        {"a known code in other case", {"Payload_dlp_missing"}, false},
    };
    // The payload contract lists exactly ten blocker codes.
    EXPECT_EQ(PayloadContract::governanceBlockers().size(), 10U);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PayloadContract::isValidBlockerList(row.blockers), row.accepted);
    }
}

TEST(EnterpriseGovernedAgentPayloadContract, HumanReviewBlockerFollowsTheReviewStatus)
{
    struct Case
    {
        const char *status;
        std::set<std::string> blockers;
        bool consistent;
    };
    // The rows map each status to its review blocker. approved takes none; not_requested, pending
    // and task_cancelled take human_review_assignment_missing; assigned and in_review take
    // human_review_pending alone; rejected, invalidated and reviewer_authority_drift each take
    // their matching blocker. Blockers unrelated to review never matter. A missing or extra review
    // blocker fails, and so does an unknown, empty or differently cased status.
    const std::vector<Case> cases = {
        {"approved", {}, true},
        {"approved", {"payload_dlp_missing"}, true},
        {"approved", {"human_review_pending"}, false},
        {"Approved", {}, false},
        {"not_requested", {"human_review_assignment_missing"}, true},
        {"pending", {"human_review_assignment_missing", "payload_dlp_missing"}, true},
        {"pending", {"human_review_pending"}, false},
        {"task_cancelled", {"human_review_assignment_missing"}, true},
        {"assigned", {"human_review_pending"}, true},
        {"assigned", {"human_review_pending", "human_review_rejected"}, false},
        {"assigned", {}, false},
        {"in_review", {"human_review_pending"}, true},
        {"rejected", {"human_review_rejected"}, true},
        {"invalidated", {"human_review_invalidated"}, true},
        {"reviewer_authority_drift", {"human_review_reviewer_authority_drift"}, true},
        {"reviewer_authority_drift", {"human_review_invalidated"}, false},
        {"archived", {"human_review_assignment_missing"}, false},
        {"", {}, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(std::string("status '") + row.status + "'");
        EXPECT_EQ(PayloadContract::humanReviewBlockerIsConsistent(row.blockers, row.status), row.consistent);
    }
}

TEST(EnterpriseGovernedAgentPayloadStrictDecoding, RejectsKeysOutsideTheRecordsOwn)
{
    using StrictDecoding = EnterpriseGovernedAgentPayloadStrictDecoding;
    // Only these two keys may appear in the checked object.
    const std::set<std::string> allowed = {"payload_sha256", "payload_sequence"};
    const CodingPath path = CodingPath().key("payload_envelope");

    EXPECT_NO_THROW(
        StrictDecoding::rejectUnknownKeys({{"payload_sha256", "x"}, {"payload_sequence", 1}}, path, allowed));
    // Only key names are checked, so a null value passes, and so does an empty object.
    EXPECT_NO_THROW(StrictDecoding::rejectUnknownKeys({{"payload_sha256", nullptr}}, path, allowed));
    EXPECT_NO_THROW(StrictDecoding::rejectUnknownKeys(nlohmann::json::object(), path, allowed));
    // One extra key yields DataCorrupted with a fixed message; the error carries the object's
    // path, not a path extended by the bad key.
    try {
        StrictDecoding::rejectUnknownKeys(
            {{"payload_sha256", "x"}, {"payload_sequence", 1}, {"raw_payload", "x"}}, path, allowed);
        ADD_FAILURE() << "an extra key passed";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
        EXPECT_EQ(error.debugDescription(), "Unexpected governed Agent payload contract field");
        EXPECT_EQ(error.codingPath().str(), "payload_envelope");
    }
    try {
        // Input that is not an object fails with TypeMismatch rather than DataCorrupted.
        StrictDecoding::rejectUnknownKeys(nlohmann::json::array({"payload_sha256"}), path, allowed);
        ADD_FAILURE() << "an array passed";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::TypeMismatch);
    }
}

TEST(EnterpriseGovernedAgentPayloadStrictDecoding, KeysReadFromTextHaveNoIntegerValue)
{
    // A key made from text has no integer value; a key made from an integer carries both the
    // integer and its decimal text.
    const AnyCodingKey text("payload_sha256");
    EXPECT_EQ(text.stringValue, "payload_sha256");
    EXPECT_FALSE(text.intValue.has_value());
    const AnyCodingKey integer(std::int64_t{12});
    EXPECT_EQ(integer.stringValue, "12");
    EXPECT_EQ(integer.intValue, 12);
}

} // namespace
} // namespace brannoway
