#pragma once

#include "Brannoway/dashboard/EnterpriseDashboardRecords.h"
#include "Brannoway/session/EnterpriseProfile.h"
#include "Calderwick/kit/EnterpriseSection.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace calderwick {

// What the home page shows, derived from the published workspace state without widgets.

/// Only a present profile that marks the owner account counts; an absent profile or flag does not.
[[nodiscard]] bool dashboardShowsOwnerEntries(const std::optional<brannoway::EnterpriseProfile> &profile);

/// One figure of the grid: a counter of the enterprise that opens its section.
struct DashboardTile
{
    QString title;
    std::int64_t value = 0;
    std::string symbol;
    EnterpriseSection section = EnterpriseSection::Dashboard;
    bool operator==(const DashboardTile &) const = default;
};
/// Cases, evidence, sub-accounts (owner only) and contracts, in that order.
[[nodiscard]] std::vector<DashboardTile> dashboardTiles(const brannoway::EnterpriseMetrics &metrics,
                                                        bool owner);

/// One shortcut row into a section.
struct DashboardShortcut
{
    QString title;
    QString description;
    std::string symbol;
    EnterpriseSection section = EnterpriseSection::Dashboard;
    bool operator==(const DashboardShortcut &) const = default;
};
/// The shortcuts in their fixed order; the sub-account shortcut only for the owner.
[[nodiscard]] std::vector<DashboardShortcut> dashboardShortcuts(bool owner);

/// One row of the enterprise's particulars: a label and the text shown for its value.
struct DashboardParticular
{
    QString label;
    QString value;
    bool operator==(const DashboardParticular &) const = default;
};
/// The text shown for an optional value: the value as stored (not trimmed), or "未设置" when it
/// is absent or empty.
[[nodiscard]] QString dashboardParticularText(const std::optional<std::string> &value);
/// Industry and scale, the present ones joined with " / " (a present empty one still counts),
/// or nothing when both are absent.
[[nodiscard]] std::optional<std::string>
dashboardIndustryAndScale(const brannoway::EnterpriseProfile &profile);
/// The six particulars in their fixed order; every value of an absent profile is unset.
[[nodiscard]] std::vector<DashboardParticular>
dashboardParticulars(const std::optional<brannoway::EnterpriseProfile> &profile);

/// Columns of a grid that fits as many as it can of at least `minimum` wide, `spacing` apart,
/// into `available`, each stretched to an equal share; always at least one.
struct DashboardGridColumns
{
    int count = 1;
    double width = 0;
    bool operator==(const DashboardGridColumns &) const = default;
};
[[nodiscard]] DashboardGridColumns dashboardGridColumns(double available, double minimum, double spacing);

/// Whether two cards go side by side: only when both fit at their preferred widths, `spacing`
/// apart; otherwise they are stacked.
[[nodiscard]] bool dashboardCardsSideBySide(double available, double firstPreferred, double secondPreferred,
                                            double spacing);

} // namespace calderwick
