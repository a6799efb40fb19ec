#include "Brannoway/support/Text.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace brannoway
