/*
 * Turns service codes and records of the global legal centre into the strings and numbers the page
 * shows, and joins the page's three parallel reads into one outcome. Label lookups scan small
 * fixed tables and fall back to the raw code. The figure, tile and row texts are pure functions of
 * the records passed in. The load join keeps each read's outcome as it arrives and decides only
 * when the fixed read order allows it.
 */
#include "EnterpriseGlobalLegalLogic.h"

#include <cmath>
#include <limits>
#include <utility>

namespace calderwick {

using brannoway::EnterpriseGlobalJurisdiction;
using brannoway::EnterpriseGlobalLegalDashboard;
using brannoway::EnterpriseOutboundProject;

namespace {

struct GlobalLegalCodeLabel
{
    const char *code;
    const char *label;
};

constexpr std::array kGlobalLegalPracticeLabels{
    GlobalLegalCodeLabel{"general", "综合"},
    GlobalLegalCodeLabel{"market_entry", "市场准入"},
    GlobalLegalCodeLabel{"data_ai", "数据与 AI"},
    GlobalLegalCodeLabel{"employment", "全球用工"},
    GlobalLegalCodeLabel{"trade_sanctions", "贸易与制裁"},
};

// Obligation statuses first, then project statuses: "in_progress" and "active" read alike.
constexpr std::array kGlobalLegalStatusLabels{
    GlobalLegalCodeLabel{"not_started", "未开始"},
    GlobalLegalCodeLabel{"in_progress", "进行中"},
    GlobalLegalCodeLabel{"waiting_external", "等待外部结果"},
    GlobalLegalCodeLabel{"review_required", "待专业复核"},
    GlobalLegalCodeLabel{"completed", "已完成"},
    GlobalLegalCodeLabel{"waiver_pending", "豁免待复核"},
    GlobalLegalCodeLabel{"overdue", "已逾期"},
    GlobalLegalCodeLabel{"draft", "草稿"},
    GlobalLegalCodeLabel{"assessing", "评估中"},
    GlobalLegalCodeLabel{"active", "进行中"},
    GlobalLegalCodeLabel{"paused", "已暂停"},
    GlobalLegalCodeLabel{"closed", "已关闭"},
};

// Linear scan that returns the first matching entry, so table order settles any duplicate codes. A
// code in no entry, the empty code included, comes back as it was given.
template <std::size_t N>
std::string globalLegalLabelIn(const std::array<GlobalLegalCodeLabel, N> &table, const std::string &code)
{
    for (const GlobalLegalCodeLabel &entry : table) {
        if (code == entry.code)
            return entry.label;
    }
    return code;
}

constexpr const char *kGlobalLegalFallbackNotice =
    "未发布或审核失效的辖区仅提供 L0 导航和人工升级，不输出确定性外国法结论。";

} // namespace

std::string practiceLabel(const std::string &code)
{
    return globalLegalLabelIn(kGlobalLegalPracticeLabels, code);
}

std::string statusLabel(const std::string &code)
{
    return globalLegalLabelIn(kGlobalLegalStatusLabels, code);
}

EnterpriseShownJurisdictions withholdBoundaryViolations(std::vector<EnterpriseGlobalJurisdiction> packs)
{
    EnterpriseShownJurisdictions result;
    // Reserves for the case where nothing is withheld; each shown pack is moved out of the
    // by-value argument, not copied.
    result.shown.reserve(packs.size());
    for (EnterpriseGlobalJurisdiction &pack : packs) {
        if (pack.violatesDecisionBoundary())
            result.anyWithheld = true;
        else
            result.shown.push_back(std::move(pack));
    }
    return result;
}

std::int64_t controlledRatePercent(double rate)
{
    // Worked example: a rate of 0.125 gives 12.5, which rounds to 13, and -0.125 rounds to -13. A
    // NaN rate stays NaN through the round and so shows 0.
    const double percent = std::round(rate * 100); // halves away from zero
    if (!std::isfinite(percent))
        return 0;
    // 2^63 is exact as a double; every double below it converts without overflow.
    constexpr double kBeyond = 9223372036854775808.0;
    if (percent >= kBeyond)
        return std::numeric_limits<std::int64_t>::max();
    // Exactly -2^63 is not below the bound and converts to the minimum without clamping.
    if (percent < -kBeyond)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(percent);
}

std::array<EnterpriseGlobalLegalFigure, 4>
globalLegalFigures(const std::optional<EnterpriseGlobalLegalDashboard> &dashboard, std::size_t shownPacks)
{
    // Without a dashboard the counts and rate come from a default-built dashboard, while the
    // second suffix still counts the shown packs.
    const EnterpriseGlobalLegalDashboard figures = dashboard.value_or(EnterpriseGlobalLegalDashboard{});
    return {{
        {"出海项目", figures.projectCount, "", std::to_string(figures.activeProjectCount) + " 个进行中"},
        {"目标辖区", figures.jurisdictionCount, "", std::to_string(shownPacks) + " 个已发布专题包"},
        {"开放义务", figures.openObligationCount, "",
         std::to_string(figures.reviewRequiredCount) + " 项待复核"},
        {"关键受控率", controlledRatePercent(figures.controlledProjectRate), "%", "以关键/高风险义务为口径"},
    }};
}

std::string coverageNoticeText(const std::optional<EnterpriseGlobalLegalDashboard> &dashboard)
{
    return dashboard ? dashboard->coverageNotice : std::string(kGlobalLegalFallbackNotice);
}

EnterpriseJurisdictionTileText jurisdictionTileText(const EnterpriseGlobalJurisdiction &pack)
{
    return {pack.jurisdictionName, pack.coverageLevel,
            pack.jurisdictionCode + " · " + practiceLabel(pack.practiceArea),
            std::to_string(pack.sourceCount) + " 项来源 · 版本 " + pack.version + " · 必须人工复核"};
}

std::string projectRowSubtitle(const EnterpriseOutboundProject &project)
{
    std::string targets;
    for (const std::string &code : project.targetJurisdictions)
        targets += (targets.empty() ? "" : " / ") + code;
    return project.projectNo + " · " + targets + " · " + statusLabel(project.status);
}

void EnterpriseGlobalLegalLoadJoin::receive(TaskOutcome<EnterpriseGlobalLegalDashboard> dashboard)
{
    // A second outcome of the same read replaces the first; each receive only stores, and
    // decision() works out the result.
    m_dashboard = std::move(dashboard);
}

void EnterpriseGlobalLegalLoadJoin::receive(
    TaskOutcome<std::vector<EnterpriseGlobalJurisdiction>> jurisdictions)
{
    m_jurisdictions = std::move(jurisdictions);
}

void EnterpriseGlobalLegalLoadJoin::receive(TaskOutcome<std::vector<EnterpriseOutboundProject>> projects)
{
    m_projects = std::move(projects);
}

std::optional<TaskOutcome<EnterpriseGlobalLegalAnswers>> EnterpriseGlobalLegalLoadJoin::decision() const
{
    std::optional<TaskOutcome<EnterpriseGlobalLegalAnswers>> decided;
    // Walks the reads in the fixed order. A missing outcome stops the walk with no decision even
    // if a later read already failed. For example, if the dashboard succeeded, jurisdictions are
    // pending and projects failed, there is still no decision. The first stored error decides the
    // load.
    for (const std::exception_ptr *failure :
         {m_dashboard ? &m_dashboard->error : nullptr, m_jurisdictions ? &m_jurisdictions->error : nullptr,
          m_projects ? &m_projects->error : nullptr}) {
        if (failure == nullptr)
            return decided; // still waiting for this read
        if (*failure) {
            decided.emplace().error = *failure;
            return decided;
        }
    }
    // Reached only when all three outcomes are present with no error, so each value is taken as
    // set. The answers are copied because the join is const and keeps its outcomes.
    decided.emplace().value =
        EnterpriseGlobalLegalAnswers{*m_dashboard->value, *m_jurisdictions->value, *m_projects->value};
    return decided;
}

} // namespace calderwick
