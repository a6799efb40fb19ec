/*
 * Pure functions that turn the enterprise profile and metrics into what the home page shows: tiles
 * and shortcuts, with sub-account entries only for the owner, the particulars with a fallback text
 * for unset values, and the arithmetic for grid columns and card placement. Nothing here touches
 * widgets, so a page can call each one whenever its data or width changes.
 */
#include "EnterpriseDashboardLogic.h"

#include "Calderwick/kit/Utf8Text.h"

#include <algorithm>
#include <cmath>

namespace calderwick {

bool dashboardShowsOwnerEntries(const std::optional<brannoway::EnterpriseProfile> &profile)
{
    return profile && profile->isOwner();
}

std::vector<DashboardTile> dashboardTiles(const brannoway::EnterpriseMetrics &metrics, bool owner)
{
    std::vector<DashboardTile> tiles{
        {QStringLiteral("案件"), metrics.cases, "briefcase", EnterpriseSection::Cases},
        {QStringLiteral("证据"), metrics.evidences, "folder", EnterpriseSection::Evidences},
    };
    // Sub-accounts sit between evidence and contracts, so the owner sees four tiles and others
    // three.
    if (owner)
        tiles.push_back(
            {QStringLiteral("子账号"), metrics.employees, "person.2", EnterpriseSection::Employees});
    tiles.push_back({QStringLiteral("合同"), metrics.contracts, "signature", EnterpriseSection::Contracts});
    return tiles;
}

std::vector<DashboardShortcut> dashboardShortcuts(bool owner)
{
    std::vector<DashboardShortcut> rows{
        {QStringLiteral("案件管理"), QStringLiteral("建立并维护企业案件台账"), "briefcase",
         EnterpriseSection::Cases},
        {QStringLiteral("证据管理"), QStringLiteral("上传、下载与删除真实证据材料"), "folder",
         EnterpriseSection::Evidences},
        {QStringLiteral("合同管理"), QStringLiteral("台账、分析、审查和签署请求"), "signature",
         EnterpriseSection::Contracts},
        {QStringLiteral("全球法律中心"), QStringLiteral("出海项目、辖区覆盖与合规义务"),
         "globe.asia.australia", EnterpriseSection::GlobalLegal},
    };
    // For the owner, sub-accounts come after the global legal shortcut and before the IDE
    // shortcut, giving six rows; others get five.
    if (owner)
        rows.push_back({QStringLiteral("子账号管理"), QStringLiteral("开通、停用和重置企业子账号"),
                        "person.2", EnterpriseSection::Employees});
    rows.push_back({QStringLiteral("司法答疑 IDE"), QStringLiteral("在企业上下文中确认并执行受控法律能力"),
                    "text.bubble.fill", EnterpriseSection::LegalIDE});
    return rows;
}

QString dashboardParticularText(const std::optional<std::string> &value)
{
    if (!value || value->empty())
        return QStringLiteral("未设置");
    return utf8Text(*value);
}

std::optional<std::string> dashboardIndustryAndScale(const brannoway::EnterpriseProfile &profile)
{
    if (profile.industry && profile.enterpriseScale)
        return *profile.industry + " / " + *profile.enterpriseScale;
    // With only one present, that one is returned without separator; both absent gives nullopt,
    // which then reads as unset.
    return profile.industry ? profile.industry : profile.enterpriseScale;
}

std::vector<DashboardParticular>
dashboardParticulars(const std::optional<brannoway::EnterpriseProfile> &profile)
{
    // field reads one member through a pointer to member when the profile is present, else passes
    // nullopt.
    const auto field = [&](std::optional<std::string> brannoway::EnterpriseProfile::*member) {
        return dashboardParticularText(profile ? (*profile).*member : std::nullopt);
    };
    return {
        {QStringLiteral("企业名称"), field(&brannoway::EnterpriseProfile::companyName)},
        {QStringLiteral("统一信用代码"), field(&brannoway::EnterpriseProfile::unifiedSocialCreditCode)},
        {QStringLiteral("法人代表"), field(&brannoway::EnterpriseProfile::legalPersonName)},
        {QStringLiteral("联系人"), field(&brannoway::EnterpriseProfile::contactPerson)},
        {QStringLiteral("联系电话"), field(&brannoway::EnterpriseProfile::contactPhone)},
        {QStringLiteral("行业 / 规模"),
         dashboardParticularText(profile ? dashboardIndustryAndScale(*profile) : std::nullopt)},
    };
}

DashboardGridColumns dashboardGridColumns(double available, double minimum, double spacing)
{
    const double usable = std::max(0.0, available);
    // E.g. available 500, minimum 150, spacing 10 gives floor(510 / 160) = 3 columns, each (500 -
    // 20) / 3 = 160 wide; adding spacing to both sides counts one gap fewer than columns.
    const int count = std::max(1, static_cast<int>(std::floor((usable + spacing) / (minimum + spacing))));
    // When even one column does not fit, count stays 1 and the width is the whole available width,
    // or 0 for negative input.
    return {count, std::max(0.0, (usable - spacing * (count - 1)) / count)};
}

bool dashboardCardsSideBySide(double available, double firstPreferred, double secondPreferred, double spacing)
{
    // E.g. 300 + 12 + 280 = 592 fits in 600; with 590 available the cards stack.
    return firstPreferred + spacing + secondPreferred <= available;
}

} // namespace calderwick
