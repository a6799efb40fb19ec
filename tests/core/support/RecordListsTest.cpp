/*
 * Checks that upsert and removeAllWithID compare identifiers by canonical Unicode equivalence
 * rather than by bytes, so "é" written as one scalar and as "e" plus a combining accent name the
 * same record. Upsert replaces one match in place or puts an unmatched record at the front;
 * removal drops every equivalent entry and reports whether any went.
 */
#include "Brannoway/support/RecordLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brannoway {
namespace {

struct Listed
{
    std::string id;
    std::string label;
    bool operator==(const Listed &) const = default;
};

// "é" as one precomposed scalar and as "e" with a combining acute accent.
const std::string kComposed = "case-\u00e9";
const std::string kDecomposed = "case-e\u0301";

TEST(RecordLists, IdentifiersMatchByCanonicalEquivalence)
{
    std::vector<Listed> list{{"a", "1"}, {kDecomposed, "2"}, {kComposed, "3"}};

    // Only the first equivalent entry, the decomposed one at index 1, is replaced, and it takes
    // the new bytes; the composed entry at index 2 stays as it was.
    upsert(Listed{kComposed, "saved"}, list);
    EXPECT_EQ(list, (std::vector<Listed>{{"a", "1"}, {kComposed, "saved"}, {kComposed, "3"}}));

    upsert(Listed{"case-e", "new"}, list);
    EXPECT_EQ(list.front(), (Listed{"case-e", "new"}));

    EXPECT_TRUE(removeAllWithID(kDecomposed, list));
    EXPECT_EQ(list, (std::vector<Listed>{{"case-e", "new"}, {"a", "1"}}));
    EXPECT_FALSE(removeAllWithID("b", list));
}

} // namespace
} // namespace brannoway
