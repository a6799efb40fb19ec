/*
 * Checks the widget-free functions behind the enterprise home page: when owner entries appear, the
 * order and contents of the figure tiles and shortcut rows, how profile particulars become display
 * text, and the width arithmetic for the tile grid and the two cards. Each test feeds literal
 * inputs and compares whole results, so any change in order, wording, section or symbol name fails
 * an equality. The helpers reduce tiles and rows to their titles as std::string, so a failing
 * comparison prints readable lists.
 */
#include "Calderwick/shell/EnterpriseDashboardLogic.h"

#include "Calderwick/kit/EnterpriseSymbols.h"

#include <gtest/gtest.h>

namespace calderwick {
namespace {

using brannoway::EnterpriseProfile;

// Keeps the tiles' order, so comparing the returned titles checks both which tiles exist and where
// they sit.
std::vector<std::string> tileTitles(const std::vector<DashboardTile> &tiles)
{
    std::vector<std::string> titles;
    for (const DashboardTile &tile : tiles)
        titles.push_back(tile.title.toStdString());
    return titles;
}

std::vector<std::string> shortcutTitles(const std::vector<DashboardShortcut> &rows)
{
    std::vector<std::string> titles;
    for (const DashboardShortcut &row : rows)
        titles.push_back(row.title.toStdString());
    return titles;
}

// Sets only an id, a username and the owner flag; every particular stays unset, so later tests
// fill in just the fields they check and expect the unset text for the rest.
EnterpriseProfile profileWithOwnerFlag(std::optional<bool> flag)
{
    EnterpriseProfile profile;
    profile.id = "user_1";
    profile.username = "admin";
    profile.isCompanyOwner = flag;
    return profile;
}

TEST(EnterpriseDashboardLogic, OwnerEntriesOnlyForAPresentProfileMarkedOwner)
{
    // Owner entries need both a present profile and a flag that is present and true; an absent
    // flag counts the same as false.
    EXPECT_FALSE(dashboardShowsOwnerEntries(std::nullopt));
    EXPECT_FALSE(dashboardShowsOwnerEntries(profileWithOwnerFlag(std::nullopt)));
    EXPECT_FALSE(dashboardShowsOwnerEntries(profileWithOwnerFlag(false)));
    EXPECT_TRUE(dashboardShowsOwnerEntries(profileWithOwnerFlag(true)));
}

TEST(EnterpriseDashboardLogic, TilesInOrderWithTheSubAccountTileForTheOwnerOnly)
{
    // The four counts land in the case, evidence, sub-account and contract tiles, in that order;
    // the million-sized contract count checks that a large value reaches its tile unchanged.
    const brannoway::EnterpriseMetrics metrics{12, 34, 5, 1000000};
    const std::vector<DashboardTile> owner = dashboardTiles(metrics, true);
    EXPECT_EQ(owner, (std::vector<DashboardTile>{
                         {QStringLiteral("案件"), 12, "briefcase", EnterpriseSection::Cases},
                         {QStringLiteral("证据"), 34, "folder", EnterpriseSection::Evidences},
                         {QStringLiteral("子账号"), 5, "person.2", EnterpriseSection::Employees},
                         {QStringLiteral("合同"), 1000000, "signature", EnterpriseSection::Contracts},
                     }));
    // Without owner rights only the sub-account tile is dropped; the remaining three keep their
    // relative order.
    EXPECT_EQ(tileTitles(dashboardTiles(metrics, false)), (std::vector<std::string>{"案件", "证据", "合同"}));
    // Every symbol a tile names must resolve to a resource path, so a misspelt symbol fails here
    // rather than drawing without an icon.
    for (const DashboardTile &tile : owner)
        EXPECT_TRUE(EnterpriseSymbols::resourcePath(tile.symbol)) << tile.symbol;
}

TEST(EnterpriseDashboardLogic, ShortcutsInOrderWithSubAccountsForTheOwnerOnly)
{
    const std::vector<DashboardShortcut> owner = dashboardShortcuts(true);
    EXPECT_EQ(shortcutTitles(owner),
              (std::vector<std::string>{"案件管理", "证据管理", "合同管理", "全球法律中心", "子账号管理",
                                        "司法答疑 IDE"}));
    std::vector<EnterpriseSection> sections;
    for (const DashboardShortcut &row : owner) {
        sections.push_back(row.section);
        EXPECT_TRUE(EnterpriseSymbols::resourcePath(row.symbol)) << row.symbol;
    }
    // Targets are checked apart from titles, so a row with the right title but the wrong section
    // still fails.
    EXPECT_EQ(sections,
              (std::vector<EnterpriseSection>{EnterpriseSection::Cases, EnterpriseSection::Evidences,
                                              EnterpriseSection::Contracts, EnterpriseSection::GlobalLegal,
                                              EnterpriseSection::Employees, EnterpriseSection::LegalIDE}));
    // Index 4 is the sub-account row in the owner's list; its description and the last row's
    // symbol are pinned exactly.
    EXPECT_EQ(owner[4].description.toStdString(), "开通、停用和重置企业子账号");
    EXPECT_EQ(owner[5].symbol, "text.bubble.fill");

    // The non-owner list must equal the owner list with only the sub-account row removed, so every
    // other row, description and symbol included, stays identical between the two.
    std::vector<DashboardShortcut> expected = owner;
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(dashboardShortcuts(false), expected);
}

TEST(EnterpriseDashboardLogic, ParticularTextsShowValuesAsStoredAndUnsetOtherwise)
{
    struct Case
    {
        const char *name;
        std::optional<std::string> value;
        std::string shown;
    };
    // Only an absent or empty value becomes the unset text; anything else, whitespace-only values
    // included, is shown exactly as stored, with no trimming.
    const std::vector<Case> cases{
        {"absent", std::nullopt, "未设置"},
        {"empty", "", "未设置"},
        {"spaces only, untrimmed", "   ", "   "},
        {"surrounding blanks kept", " 测试企业 ", " 测试企业 "},
        {"plain", "91310000MA1K000000", "91310000MA1K000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dashboardParticularText(c.value).toStdString(), c.shown) << c.name;
}

TEST(EnterpriseDashboardLogic, IndustryAndScaleJoinThePresentOnes)
{
    struct Case
    {
        const char *name;
        std::optional<std::string> industry;
        std::optional<std::string> scale;
        std::string shown;
    };
    // Two present values are joined with " / " even when one of them is empty, giving " / 100-499
    // 人"; a lone value is shown by itself, and a lone empty value falls back to the unset text
    // like any empty particular.
    const std::vector<Case> cases{
        {"both", "制造业", "100-499 人", "制造业 / 100-499 人"},
        {"industry only", "制造业", std::nullopt, "制造业"},
        {"scale only", std::nullopt, "100-499 人", "100-499 人"},
        {"neither", std::nullopt, std::nullopt, "未设置"},
        {"empty industry still joined", "", "100-499 人", " / 100-499 人"},
        {"empty scale still joined", "制造业", "", "制造业 / "},
        {"only an empty industry", "", std::nullopt, "未设置"},
    };
    for (const Case &c : cases) {
        EnterpriseProfile profile = profileWithOwnerFlag(true);
        profile.industry = c.industry;
        profile.enterpriseScale = c.scale;
        // The industry and scale particular is the last in the list, hence back().
        EXPECT_EQ(dashboardParticulars(profile).back().value.toStdString(), c.shown) << c.name;
    }
}

TEST(EnterpriseDashboardLogic, ParticularsInOrderFromTheProfileAndUnsetWithoutOne)
{
    // The empty legal person name must come out as unset, and the short name, though set, is not
    // one of the six particulars shown.
    EnterpriseProfile profile = profileWithOwnerFlag(false);
    profile.companyName = "测试企业";
    profile.unifiedSocialCreditCode = "91310000MA1K000000";
    profile.legalPersonName = "";
    profile.contactPerson = "王五";
    profile.contactPhone = "13800000000";
    profile.companyShortName = "不显示";
    EXPECT_EQ(dashboardParticulars(profile),
              (std::vector<DashboardParticular>{
                  {QStringLiteral("企业名称"), QStringLiteral("测试企业")},
                  {QStringLiteral("统一信用代码"), QStringLiteral("91310000MA1K000000")},
                  {QStringLiteral("法人代表"), QStringLiteral("未设置")},
                  {QStringLiteral("联系人"), QStringLiteral("王五")},
                  {QStringLiteral("联系电话"), QStringLiteral("13800000000")},
                  {QStringLiteral("行业 / 规模"), QStringLiteral("未设置")},
              }));
    // Without any profile each of the six particulars reads as unset.
    for (const DashboardParticular &particular : dashboardParticulars(std::nullopt))
        EXPECT_EQ(particular.value.toStdString(), "未设置") << particular.label.toStdString();
}

TEST(EnterpriseDashboardLogic, GridFitsAsManyColumnsAsItCan)
{
    struct Case
    {
        double available;
        DashboardGridColumns columns;
    };
    // The call passes available width, a minimum column width of 160 and a gap of 14, and gets
    // back column count and width. The cases follow n columns fitting when n*160 + (n-1)*14 ≤
    // available, each then (available - (n-1)*14)/n wide: for 700, four need 682 and five need
    // 856, so four at (700-42)/4 = 164.5. At 334 two just fit at 160, at 333 one column takes all;
    // zero or negative width gives one column of width 0.
    const std::vector<Case> cases{
        {0, {1, 0}},     {100, {1, 100}},   {333, {1, 333}},  {334, {2, 160}},
        {508, {3, 160}}, {700, {4, 164.5}}, {1132, {6, 177}}, {-5, {1, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dashboardGridColumns(c.available, 160, 14), c.columns) << c.available;
}

TEST(EnterpriseDashboardLogic, CardsSideBySideOnlyWhenBothFitAtTheirPreferredWidths)
{
    // The cards sit side by side when available ≥ first + second + spacing: 350+350+20 = 720
    // passes and 719 fails; with 200 and 500 the threshold is again 720, so 600 stacks them.
    EXPECT_TRUE(dashboardCardsSideBySide(720, 350, 350, 20));
    EXPECT_FALSE(dashboardCardsSideBySide(719, 350, 350, 20));
    EXPECT_FALSE(dashboardCardsSideBySide(600, 200, 500, 20));
    EXPECT_TRUE(dashboardCardsSideBySide(720, 200, 500, 20));
}

} // namespace
} // namespace calderwick
