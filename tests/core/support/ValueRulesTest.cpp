/*
 * Table-driven checks of the value rules: identifier path segments, opaque identifiers, service
 * timestamps, strict int64 text, non-blank trimming and bounded plain text. Each row pairs an
 * input with its expected value, or with nullopt or false for a refusal.
 * enterpriseIdentifierSegment refuses by throwing EnterpriseAPIError; the other rules refuse by
 * returning nullopt or false.
 */
#include "Brannoway/support/ValueRules.h"
#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/StrictIntegers.h"

#include <gtest/gtest.h>

#include <limits>

namespace brannoway {
namespace {

TEST(ValueRules, IdentifierSegment)
{
    // Surrounding whitespace is trimmed first, so " .. " is still refused as a dot segment. Length
    // may reach 128 but not 129. Slashes, inner spaces, query marks, percent escapes, empty or
    // blank text and a zero-width space are all refused.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"case-01.a_b:c", "case-01.a_b:c"},
        {" case-01 ", "case-01"},
        {"\t证据甲\n", "证据甲"},
        {std::string(128, 'a'), std::string(128, 'a')},
        {std::string(129, 'a'), std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"a/b", std::nullopt},
        {"a b", std::nullopt},
        {"a?b", std::nullopt},
        {"a%2Fb", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {" .. ", std::nullopt},
        {"a\u200Bb", std::nullopt},
    };
    for (const auto &[input, expected] : cases) {
        SCOPED_TRACE(input);
        if (expected) {
            EXPECT_EQ(enterpriseIdentifierSegment(input), *expected);
        } else {
            EXPECT_THROW(enterpriseIdentifierSegment(input), EnterpriseAPIError);
        }
    }
}

TEST(ValueRules, OpaqueIdentifier)
{
    // Length must be between 16 and 256, inclusive at both ends. Any space, tab, newline, no-break
    // space, directional mark or control character refuses the value. The 16-character CJK row, 48
    // bytes long, is accepted.
    const std::pair<std::string, bool> cases[] = {
        {std::string(15, 'a'), false},
        {std::string(16, 'a'), true},
        {std::string(256, 'a'), true},
        {std::string(257, 'a'), false},
        {"device-0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"会话标识会话标识会话标识会话标识", true}, // 16 characters, 48 bytes
        {"abcdefgh ijklmnop", false},
        {"abcdefgh\tijklmnop", false},
        {"abcdefghijklmnop\n", false},
        {"abcdefgh\u00A0ijklmnop", false},
        {"abcdefgh\u200Eijklmnop", false},
        {"abcdefgh\u0007ijklmnop", false},
    };
    for (const auto &[value, accepted] : cases) {
        SCOPED_TRACE(value.size());
        EXPECT_EQ(enterpriseIsOpaqueIdentifier(value), accepted);
    }
}

TEST(ValueRules, ServiceTimestamps)
{
    using namespace std::chrono;
    // Builds the expected UTC instant on the test day from an hour, minute, second and microsecond
    // count.
    const auto utc = [](int h, int m, int s, int micros) {
        return EnterpriseDate{sys_days{2026y / March / 1} + hours{h} + minutes{m} + seconds{s}} +
               microseconds{micros};
    };
    // Offsets convert to UTC, so 08:00 at +08:00 is 00:00Z and 08:00.123 at -01:30 is 09:30.123Z.
    // Text with no zone is read as UTC. Three- and six-digit fractions are kept but two digits are
    // refused. Longer fractions are cut to microseconds while the whole text is at most 40
    // characters; at 41 it is refused. Impossible days, hour 24, a space separator and a leading
    // blank fail.
    const std::pair<std::string, std::optional<EnterpriseDate>> cases[] = {
        {"2026-03-01T08:00:00Z", utc(8, 0, 0, 0)},
        {"2026-03-01T08:00:00+08:00", utc(0, 0, 0, 0)},
        {"2026-03-01T08:00:00.123-01:30", utc(9, 30, 0, 123000)},
        {"2026-03-01T08:00:00.123456", utc(8, 0, 0, 123456)},
        {"2026-03-01T08:00:00.123", utc(8, 0, 0, 123000)},
        {"2026-03-01T08:00:00", utc(8, 0, 0, 0)},
        {"2026-03-01T08:00:00.12", std::nullopt},
        {" 2026-03-01T08:00:00Z", std::nullopt},
        {"2026-03-01", std::nullopt},
        {"2026-03-01 08:00:00Z", std::nullopt},
        {"2026-02-30T08:00:00Z", std::nullopt},
        {"2026-03-01T24:00:00Z", std::nullopt},
        {"2026-03-01T08:00:00.1234567890123456789Z", utc(8, 0, 0, 123456)}, // 40 characters
        {"2026-03-01T08:00:00.12345678901234567890Z", std::nullopt},        // 41 characters
        {"", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseInternetOrZonelessDateTime(text), expected);
    }
    // Unlike the parser above, isInternetDateTime also requires a zone designator, so zoneless
    // text is refused.
    EXPECT_TRUE(isInternetDateTime("2026-03-01T08:00:00Z"));
    EXPECT_TRUE(isInternetDateTime("2026-03-01T08:00:00.123+08:00"));
    EXPECT_FALSE(isInternetDateTime("2026-03-01 08:00:00Z"));
    EXPECT_FALSE(isInternetDateTime("2026-03-01T08:00:00"));
    EXPECT_FALSE(isInternetDateTime(" 2026-03-01T08:00:00Z"));
}

TEST(ValueRules, StrictInt64)
{
    // Takes an optional single sign and leading zeros over the full int64 range; one past the
    // maximum is refused, not wrapped. Blanks, digit grouping, decimals, exponents and fullwidth
    // digits are refused.
    const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
        {"500", 500},
        {"+500", 500},
        {"-1", -1},
        {"0", 0},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"500 ", std::nullopt},
        {" 500", std::nullopt},
        {"5,000", std::nullopt},
        {"5.00", std::nullopt},
        {"1e3", std::nullopt},
        {"０５", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(parseStrictInt64(text), expected) << text;
}

TEST(ValueRules, NonBlankAndTrimmedPlainText)
{
    // nonBlank trims both ends but keeps inner spaces, and it counts the ideographic space as
    // blank.
    EXPECT_EQ(nonBlank("  合同  "), "合同");
    EXPECT_EQ(nonBlank("a b"), "a b");
    EXPECT_EQ(nonBlank("\u3000\u3000\u3000"), std::nullopt);
    EXPECT_EQ(nonBlank(""), std::nullopt);

    // The bound counts characters, not bytes: "证据甲" is nine bytes yet passes with a maximum of 3.
    // Empty text is below the minimum of 1, and untrimmed text, tabs and a zero-width space are
    // refused.
    const std::tuple<std::string, std::size_t, bool> cases[] = {
        {"abc", 3, true},   {"abcd", 3, false},     {"证据甲", 3, true}, {" abc", 4, false},
        {"a\tb", 3, false}, {"a\u200Bb", 3, false}, {"", 3, false},
    };
    for (const auto &[value, maximum, accepted] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(isTrimmedPlainText(value, 1, maximum), accepted);
    }
}

} // namespace
} // namespace brannoway
