/*
 * Exercises the diligence idempotency-key helper from both ends. validate must accept 16 to 80
 * characters that start with a letter or digit and otherwise use letters, digits, underscore,
 * colon, dot or hyphen; anything else throws EnterpriseEntityDiligenceContractError. make builds
 * an "entity-" key from a cleaned operation name plus a random UUID v4 tail. Every made key tried,
 * including long and awkward Unicode input, must keep that tail whole and pass validate.
 */
#include "Brannoway/client/EnterpriseIdempotencyKey.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/support/Text.h"

#include <regex>

#include <gtest/gtest.h>

namespace brannoway {
namespace {

// Matches a lowercase version-4 UUID at the very end after a hyphen: "4" fixes the version digit
// and [89ab] the variant.
const std::regex kUUIDTail("-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

TEST(EnterpriseIdempotencyKey, Validation)
{
    // The 15/16 and 80/81 rows pin both length bounds. The Chinese row is 18 characters but 54
    // UTF-8 bytes, so it passes only because length is counted in characters.
    const std::pair<std::string, bool> cases[] = {
        {std::string(15, 'a'), false},
        {std::string(16, 'a'), true},
        {std::string(80, 'a'), true},
        {std::string(81, 'a'), false},
        {"1abcdefghijklmnop", true},
        {"-abcdefghijklmnop", false},
        {".abcdefghijklmnop", false},
        {":abcdefghijklmnop", false},
        {"abcdefgh_ijk:lmn.op-q", true},
        {"abcdefgh ijklmnop", false},
        {"abcdefgh/ijklmnop", false},
        {"abcdefgh+ijklmnop", false},
        {"幂等键幂等键幂等键幂等键幂等键幂等键", true},
        {"ключидемпотентности", true},
    };
    for (const auto &[key, accepted] : cases) {
        // SCOPED_TRACE prints the key with any failure, so the failing row can be told apart.
        SCOPED_TRACE(key);
        if (accepted)
            EXPECT_NO_THROW(EnterpriseEntityDiligenceIdempotencyKey::validate(key));
        else
            EXPECT_THROW(EnterpriseEntityDiligenceIdempotencyKey::validate(key),
                         EnterpriseEntityDiligenceContractError);
    }
}

TEST(EnterpriseIdempotencyKey, MadeKeysKeepTheirWholeRandomPart)
{
    // The operation is lowercased and loses characters such as space and "!". An operation that
    // cleans down to nothing falls back to "command".
    const std::pair<std::string, std::string> cases[] = {
        {"subject-create", "entity-subject-create-"},
        {"Subject Create!", "entity-subjectcreate-"},
        {"", "entity-command-"},
        {"???", "entity-command-"},
    };
    for (const auto &[operation, prefix] : cases) {
        SCOPED_TRACE(operation);
        const std::string key = EnterpriseEntityDiligenceIdempotencyKey::make(operation);
        EXPECT_EQ(key.rfind(prefix, 0), 0u) << key;
        // The key is exactly prefix plus 36 characters, so the UUID follows the prefix's trailing
        // hyphen whole; for example "entity-command-" (15) gives 51.
        EXPECT_EQ(key.size(), prefix.size() + 36);
        EXPECT_TRUE(std::regex_search(key, kUUIDTail)) << key;
        EXPECT_NO_THROW(EnterpriseEntityDiligenceIdempotencyKey::validate(key));
    }
    // A 120-character operation would overflow the limit. The key is cut to 80 characters, and the
    // tail check shows the cut falls in the operation part, not the UUID.
    const std::string longKey = EnterpriseEntityDiligenceIdempotencyKey::make(std::string(120, 'x'));
    EXPECT_EQ(text::characterCount(longKey), 80u);
    EXPECT_TRUE(std::regex_search(longKey, kUUIDTail)) << longKey;
    // Two keys for the same operation differ, so each call draws a fresh random tail.
    EXPECT_NE(EnterpriseEntityDiligenceIdempotencyKey::make("a"),
              EnterpriseEntityDiligenceIdempotencyKey::make("a"));
}

TEST(EnterpriseIdempotencyKey, EveryMadeKeyPassesValidation)
{
    std::string thousand;
    // Builds 1,000 pieces cycling an "a" with a combining accent, a CJK character and a hyphen, so
    // trimming must cut through mixed multi-byte text.
    for (int i = 0; i < 1000; ++i)
        thousand += i % 3 == 0 ? "a\u0301" : i % 3 == 1 ? "案" : "-";
    // Each input is chosen so that dropping characters could leave the key starting with a mark or
    // joined into another grapheme. The made key must still validate.
    const std::pair<const char *, std::string> cases[] = {
        {"a combining mark first", "\u0345subject"},
        {"a spacing mark first", "\u0903create"},
        {"a mark after a dropped line break", "subject.\n\u0301create"},
        {"a joiner after a dropped space", "a \u200d\u0301b"},
        {"emoji", "👍🏽subject-👨‍👩‍👧create🇨🇳"},
        {"hangul syllables that meet once a character between them is dropped", "\u1100!\u1161\u11a8"},
        {"1,000 characters", thousand},
    };
    for (const auto &[name, operation] : cases) {
        SCOPED_TRACE(name);
        const std::string key = EnterpriseEntityDiligenceIdempotencyKey::make(operation);
        EXPECT_NO_THROW(EnterpriseEntityDiligenceIdempotencyKey::validate(key)) << key;
        EXPECT_TRUE(std::regex_search(key, kUUIDTail)) << key;
    }
}

} // namespace
} // namespace brannoway
