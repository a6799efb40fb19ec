#include "Brannoway/support/Text.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace brannoway {
namespace {

TEST(Text, UppercasingIsFullUnicodeInTheRootLocale)
{
    struct Case
    {
        const char *input;
        const char *upper;
    };
    // Full mappings that change length ("ß", the "ﬁ" ligature), title-case digraphs, and the
    // root locale's "i" (no Turkish dotted capital); blanks are kept, nothing is trimmed.
    const Case cases[] = {
        {"l0", "L0"},    {" l0 ", " L0 "}, {"straße", "STRASSE"},
        {"ﬁle", "FILE"}, {"ǆ", "Ǆ"},       {"istanbul", "ISTANBUL"},
        {"ÿ", "Ÿ"},      {"ｌ0", "Ｌ0"},   {"法域l0", "法域L0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(text::uppercased(c.input), c.upper);
    }
}

// The character helpers keep one break iterator per thread: threads counting at once, and
// calls one after another on one thread, each see only their own text.
TEST(Text, CharacterHelpersHoldOnEveryThreadAtOnce)
{
    const std::string family = "👨‍👩‍👧";
    const std::string text = "e\u0301" + family + "案";
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (std::size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                const bool right =
                    text::characterCount(text) == 3 && text::characterCount("") == 0 &&
                    text::characterPrefix(text, 2) == "e\u0301" + family &&
                    text::characters(text) == std::vector<std::string>{"e\u0301", family, "案"};
                failures[t] += right ? 0 : 1;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
} // namespace brannoway
