#pragma once

// The rules of the global legal centre page, without widgets: labels of service codes, the
// packs the page refuses to show, the four figures, the texts of a pack tile and a project
// row, and the join of the page's three reads.

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Calderwick/kit/TaskRunner.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace calderwick {

/// The practice area of a jurisdiction pack in Chinese; a code outside the table unchanged.
[[nodiscard]] std::string practiceLabel(const std::string &code);
/// The status of a project or an obligation in Chinese, the obligation statuses looked up
/// first; a code in neither table unchanged.
[[nodiscard]] std::string statusLabel(const std::string &code);

/// Shown when the catalogue held packs that the page refused to show.
inline constexpr const char *kWithheldPacksMessage =
    "辖区目录返回了越过人工复核或确定性结论边界的数据，已停止展示异常记录。";

struct EnterpriseShownJurisdictions
{
    /// The packs that keep within the decision boundary, in the service's order.
    std::vector<brannoway::EnterpriseGlobalJurisdiction> shown;
    /// At least one pack was left out.
    bool anyWithheld = false;
};

/// Leaves out every pack that claims a deterministic conclusion, skips human review, or allows
/// workflow generation at coverage "L0" (`violatesDecisionBoundary`).
[[nodiscard]] EnterpriseShownJurisdictions
withholdBoundaryViolations(std::vector<brannoway::EnterpriseGlobalJurisdiction> packs);

/// One figure card: the title, the value with its unit right after it, and the line below.
struct EnterpriseGlobalLegalFigure
{
    std::string title;
    std::int64_t value = 0;
    std::string unit;
    std::string suffix;

    bool operator==(const EnterpriseGlobalLegalFigure &) const = default;
};

/// The four figures, from the dashboard (every count 0 without one) and the number of packs
/// the page shows.
[[nodiscard]] std::array<EnterpriseGlobalLegalFigure, 4>
globalLegalFigures(const std::optional<brannoway::EnterpriseGlobalLegalDashboard> &dashboard,
                   std::size_t shownPacks);
/// The controlled share as a whole percentage, halves away from zero. A rate that is not a
/// finite number shows 0; one beyond the 64-bit range shows the nearest end of it.
[[nodiscard]] std::int64_t controlledRatePercent(double rate);
/// The service's coverage sentence as it comes (empty included), or the fixed sentence while
/// the page holds no dashboard.
[[nodiscard]] std::string
coverageNoticeText(const std::optional<brannoway::EnterpriseGlobalLegalDashboard> &dashboard);

/// The three lines of a pack's tile.
struct EnterpriseJurisdictionTileText
{
    std::string name;
    std::string coverage;
    std::string codeAndPractice;
    std::string sources;
};
[[nodiscard]] EnterpriseJurisdictionTileText
jurisdictionTileText(const brannoway::EnterpriseGlobalJurisdiction &pack);

/// The line under a project's title: number, target codes joined by " / ", status label.
[[nodiscard]] std::string projectRowSubtitle(const brannoway::EnterpriseOutboundProject &project);

/// What one full load of the page reads, taken together.
struct EnterpriseGlobalLegalAnswers
{
    brannoway::EnterpriseGlobalLegalDashboard dashboard;
    /// Unfiltered: the page withholds what crosses the boundary as it applies them.
    std::vector<brannoway::EnterpriseGlobalJurisdiction> jurisdictions;
    std::vector<brannoway::EnterpriseOutboundProject> projects;
};

/// Joins the three reads of a full load, which end in any order, as if they were awaited in
/// the order dashboard, jurisdictions, projects: the load is decided by the first failure in
/// that order once every read before it has succeeded (reads after it need not have ended),
/// or by three successes, whose answers are then used together.
class EnterpriseGlobalLegalLoadJoin
{
public:
    void receive(TaskOutcome<brannoway::EnterpriseGlobalLegalDashboard> dashboard);
    void receive(TaskOutcome<std::vector<brannoway::EnterpriseGlobalJurisdiction>> jurisdictions);
    void receive(TaskOutcome<std::vector<brannoway::EnterpriseOutboundProject>> projects);

    /// The load's outcome once decided (the deciding failure, or the answers); none while
    /// it still waits for a read.
    [[nodiscard]] std::optional<TaskOutcome<EnterpriseGlobalLegalAnswers>> decision() const;

private:
    std::optional<TaskOutcome<brannoway::EnterpriseGlobalLegalDashboard>> m_dashboard;
    std::optional<TaskOutcome<std::vector<brannoway::EnterpriseGlobalJurisdiction>>> m_jurisdictions;
    std::optional<TaskOutcome<std::vector<brannoway::EnterpriseOutboundProject>>> m_projects;
};

} // namespace calderwick
