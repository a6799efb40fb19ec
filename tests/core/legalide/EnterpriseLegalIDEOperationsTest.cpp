#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway {
namespace {

using namespace testing;

TEST_F(WorkspaceTest, OpeningTheLegalIDENormalisesTheKindAndMakesAFreshIntentEachTime)
{
    legalide::openLegalIDE(*workspace, "  EVIDENCE\n", "\tev-1 ");
    const auto first = state().legalIDEIntent;
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->contextKind, "evidence");
    EXPECT_EQ(first->entityID, "ev-1");
    EXPECT_FALSE(first->id.empty());

    // The same entity again still makes a change the shell can see.
    legalide::openLegalIDE(*workspace, "evidence", "ev-1");
    const auto second = state().legalIDEIntent;
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second->id, first->id);
    EXPECT_EQ(second->entityID, "ev-1");

    // Characters, not bytes, are counted: 256 CJK characters pass.
    std::string wide;
    for (int i = 0; i < 256; ++i)
        wide += "案";
    legalide::openLegalIDE(*workspace, "global_legal", wide);
    EXPECT_EQ(state().legalIDEIntent->entityID, wide);
    EXPECT_EQ(service->requestCount(), 0u);
}

TEST_F(WorkspaceTest, OpeningTheLegalIDEWithARefusedEntityChangesNothing)
{
    const std::vector<std::pair<std::string, std::string>> refused{
        {"case", ""},
        {"case", " \n "},
        {"case", std::string(257, 'a')},
        {"case", "c 1"},
        {"case", "c\u00a01"},
        {"case", "c\x01"
                 "1"},
        {"contract\u200b", "c-1"},
        {"cases", "c-1"},
        {"global-legal", "c-1"},
        {"agent", "c-1"},
        {"case", "\xff\xfe"},
    };
    const std::uint64_t before = workspace->snapshot().version;
    for (const auto &[kind, entity] : refused)
        legalide::openLegalIDE(*workspace, kind, entity);
    EXPECT_EQ(workspace->snapshot().version, before);
    EXPECT_FALSE(state().legalIDEIntent.has_value());
}

} // namespace
} // namespace brannoway
