/*
 * Tests the source-check context key that the due-diligence code derives from a workspace. The key
 * is six parts joined by '|': two upper-case version-4 UUIDs, the generation, the user id, the
 * enterprise id and the last refresh time in shortest decimal seconds. The WorkspaceTest fixture
 * signs in, and EnterpriseWorkspaceTestAccess then reaches into the workspace to publish slices,
 * replace the profile, toggle refreshing and read the source-check revision. This lets each test
 * change one input and check whether the key stays the same, changes or disappears. The decimal
 * formatter that makes the last part is also tested on its own.
 */
#include "Brannoway/diligence/EnterpriseDueDiligenceContext.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <regex>

namespace brannoway {
namespace {

using namespace testing;
using Access = EnterpriseWorkspaceTestAccess;

// Splits at every separator and keeps empty pieces. For example "a||b" gives {"a", "", "b"}, and
// text with no separator gives a single piece, so the count check below also catches empty parts.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        // On the last piece end is npos, so end - start is huge; substr clamps it and takes the
        // rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// merge_patch removes a key whose patch value is null. The cases below use this to build profiles
// where the owner flag or the enterprise id is absent, not just false.
nlohmann::json patched(nlohmann::json json, const nlohmann::json &patch)
{
    json.merge_patch(patch);
    return json;
}

EnterpriseProfile profileFrom(const nlohmann::json &json)
{
    return EnterpriseProfile::decode(json);
}

TEST(EnterpriseShortestDecimalText, WritesTheShortestRoundTripWithAFraction)
{
    // Each value gets at least one fractional digit, so whole numbers end in ".0". It also gets no
    // more digits than needed to read back the same double, so 0.1 stays "0.1" and not its longer
    // binary expansion.
    const std::vector<std::pair<double, std::string>> cases{
        {0.0, "0.0"},
        {1700000000.0, "1700000000.0"},
        {1700000000.25, "1700000000.25"},
        {1712345678.123456, "1712345678.123456"},
        {0.1, "0.1"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(enterpriseShortestDecimalText(value), text) << value;
}

TEST_F(WorkspaceTest, ContextKeyJoinsSixPartsAndIsStableBetweenReads)
{
    restoreSignedIn(kJTI, ownerProfile("user_1", "ent-1"));
    const std::optional<std::string> key = diligence::dueDiligenceSourceCheckContextID(*workspace);
    ASSERT_TRUE(key.has_value());
    // The key must be the same on a second read and from the overload that takes the store id and
    // snapshot directly. So nothing random is drawn per read; the key comes only from stored
    // state.
    EXPECT_EQ(diligence::dueDiligenceSourceCheckContextID(*workspace), key);
    EXPECT_EQ(diligence::dueDiligenceSourceCheckContextID(workspace->storeID(), workspace->snapshot()), key);

    const std::vector<std::string> parts = split(*key, '|');
    ASSERT_EQ(parts.size(), 6u);
    // Upper-case hex with version digit 4 and variant digit 8, 9, A or B, which is the canonical
    // layout of a random UUID.
    const std::regex upperUUID("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(parts[0], upperUUID)) << parts[0];
    EXPECT_TRUE(std::regex_match(parts[1], upperUUID)) << parts[1];
    // The second part is the source-check revision itself. The first part survives a profile
    // reassignment, which the end of this test checks.
    EXPECT_EQ(parts[1], Access::sourceCheckRevision(*workspace));
    EXPECT_EQ(parts[2], std::to_string(generation()));
    EXPECT_EQ(parts[3], "user_1");
    EXPECT_EQ(parts[4], "ent-1");
    // No refresh time has been published yet, and its text is "0.0", the same as for zero seconds.
    EXPECT_EQ(parts[5], "0.0");

    Access::publish<EnterpriseStoreStatus>(*workspace, [](EnterpriseStoreStatus &s) {
        // 1 700 000 000 250 ms is 1 700 000 000.25 s, so the sixth part becomes "1700000000.25".
        s.lastRefreshedAt = EnterpriseDate(std::chrono::milliseconds(1'700'000'000'250));
    });
    const std::optional<std::string> refreshed = diligence::dueDiligenceSourceCheckContextID(*workspace);
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_EQ(split(*refreshed, '|')[5], "1700000000.25");

    // The same profile again is a new assignment: a new revision, a new key.
    Access::setProfile(*workspace, published<EnterpriseSessionSlice>().profile);
    // Reassigning replaces the revision in the second part, so the key changes even though the
    // profile is unchanged. The first part is kept.
    const std::optional<std::string> reassigned = diligence::dueDiligenceSourceCheckContextID(*workspace);
    ASSERT_TRUE(reassigned.has_value());
    EXPECT_NE(reassigned, refreshed);
    EXPECT_EQ(split(*reassigned, '|')[0], parts[0]);
}

TEST_F(WorkspaceTest, ContextKeyIsAbsentOutsideASignedInOwnerWithPlainIdentifiers)
{
    restoreSignedIn();
    struct Case
    {
        const char *name;
        nlohmann::json profile;
        bool refreshing = false;
        bool present = false;
    };
    // 80 characters is the longest enterprise identifier that still gives a key; the "81
    // characters" case adds one more.
    const std::string eighty(80, 'e');
    const std::vector<Case> cases{
        {"owner", ownerProfile("user_1", eighty), false, true},
        {"refreshing", ownerProfile(), true, false},
        {"not the owner", patched(ownerProfile(), {{"is_company_owner", false}}), false, false},
        {"owner flag absent", patched(ownerProfile(), {{"is_company_owner", nullptr}}), false, false},
        {"no enterprise", patched(ownerProfile(), {{"enterprise_id", nullptr}}), false, false},
        {"81 characters", ownerProfile("user_1", eighty + "e"), false, false},
        {"dotted", ownerProfile("user_1", "ent.1"), false, false},
        {"empty user id", ownerProfile("", "ent-1"), false, false},
        {"non-ASCII user id", ownerProfile("用户", "ent-1"), false, false},
    };
    // Every case sets both the profile and the refreshing flag, so the flag set by the
    // "refreshing" case does not carry into the cases after it.
    for (const Case &c : cases) {
        Access::setProfile(*workspace, profileFrom(c.profile));
        Access::setRefreshing(*workspace, c.refreshing);
        EXPECT_EQ(diligence::dueDiligenceSourceCheckContextID(*workspace).has_value(), c.present) << c.name;
    }

    Access::setProfile(*workspace, profileFrom(ownerProfile()));
    // The profile is a valid owner, so clearing isAuthenticated on the session slice is by itself
    // enough to remove the key.
    Access::publish<EnterpriseSessionSlice>(*workspace,
                                            [](EnterpriseSessionSlice &s) { s.isAuthenticated = false; });
    EXPECT_EQ(diligence::dueDiligenceSourceCheckContextID(*workspace), std::nullopt);
}

TEST_F(WorkspaceTest, StartingARefreshRenewsTheKeyAndEndingItDoesNot)
{
    restoreSignedIn();
    const std::string revision = Access::sourceCheckRevision(*workspace);
    // Starting a refresh draws a new revision. Ending it keeps that revision, so a key read after
    // the refresh differs from one read before it started.
    Access::setRefreshing(*workspace, true);
    const std::string started = Access::sourceCheckRevision(*workspace);
    Access::setRefreshing(*workspace, false);
    EXPECT_NE(started, revision);
    EXPECT_EQ(Access::sourceCheckRevision(*workspace), started);
}

} // namespace
} // namespace brannoway
