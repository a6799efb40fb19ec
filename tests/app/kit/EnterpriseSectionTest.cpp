/*
 * Checks the enterprise section helpers with GoogleTest. Raw values must round-trip, and parsing
 * must be exact and case-sensitive. `kEnterpriseSections` must hold the sidebar's titles in order,
 * and each section's symbol must resolve to a resource.
 */
#include "Calderwick/kit/EnterpriseSection.h"

#include "Calderwick/kit/EnterpriseSymbols.h"

#include <gtest/gtest.h>

namespace calderwick {
namespace {

TEST(EnterpriseSection, RawValuesMatchExactlyAndRoundTrip)
{
    // Every listed section must parse back from its own raw value.
    for (const EnterpriseSection section : kEnterpriseSections)
        EXPECT_EQ(enterpriseSection(rawValue(section)), section) << rawValue(section);
    EXPECT_EQ(enterpriseSection("dashboard"), EnterpriseSection::Dashboard);
    EXPECT_EQ(enterpriseSection("legalIDE"), EnterpriseSection::LegalIDE);
    // Changed case, surrounding spaces, a different spelling and the empty string are all refused,
    // so parsing neither trims nor folds case.
    for (const char *raw :
         {"Dashboard", "DASHBOARD", " dashboard", "dashboard ", "legalide", "global_legal", ""})
        EXPECT_EQ(enterpriseSection(raw), std::nullopt) << raw;
}

TEST(EnterpriseSection, OrderAndTextsOfTheSidebar)
{
    std::vector<std::string> titles;
    for (const EnterpriseSection section : kEnterpriseSections)
        titles.push_back(sectionTitle(section).toStdString());
    // The order of `kEnterpriseSections` is the sidebar order, 13 sections.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"企业首页", "全球法律中心", "主体资信", "Legal Watcher", "案件管理",
                                        "证据管理", "文书生成", "合同管理", "司法答疑 IDE", "AI 路由",
                                        "客户端下载", "子账号管理", "企业设置"}));
    // Each section's symbol has a bundled resource path.
    for (const EnterpriseSection section : kEnterpriseSections)
        EXPECT_TRUE(EnterpriseSymbols::resourcePath(sectionSymbol(section))) << sectionSymbol(section);
    EXPECT_EQ(rawValue(EnterpriseSection::AIRouter), "aiRouter");
    EXPECT_EQ(rawValue(EnterpriseSection::Employees), "employees");
    EXPECT_EQ(sectionSymbol(EnterpriseSection::Employees), "person.2");
    EXPECT_EQ(sectionSubtitle(EnterpriseSection::Profile).toStdString(), "Enterprise profile");
}

} // namespace
} // namespace calderwick
