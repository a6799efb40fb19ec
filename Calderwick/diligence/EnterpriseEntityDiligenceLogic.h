#pragma once

#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

// What the entity due-diligence workbench shows and allows, derived from the store's state
// without widgets. Codes, names and dates are shown as the service sent them, untranslated.

/// The tabs of the workbench's detail column, in the tab row's order.
enum class EnterpriseEntityDiligenceTab
{
    Overview,
    Authorizations,
    Sources,
    Relationships,
    Corrections,
    Events,
};

inline constexpr std::array<EnterpriseEntityDiligenceTab, 6> kEnterpriseEntityDiligenceTabs{
    EnterpriseEntityDiligenceTab::Overview,    EnterpriseEntityDiligenceTab::Authorizations,
    EnterpriseEntityDiligenceTab::Sources,     EnterpriseEntityDiligenceTab::Relationships,
    EnterpriseEntityDiligenceTab::Corrections, EnterpriseEntityDiligenceTab::Events,
};

/// The tab's identifier, its case name ("overview", "authorizations", ...).
[[nodiscard]] std::string_view rawValue(EnterpriseEntityDiligenceTab tab);
/// The tab whose identifier is exactly `raw`, or none.
[[nodiscard]] std::optional<EnterpriseEntityDiligenceTab> enterpriseEntityDiligenceTab(std::string_view raw);
/// The tab row's title ("概览", "授权", ...).
[[nodiscard]] QString diligenceTabTitle(EnterpriseEntityDiligenceTab tab);

// The subject ledger

/// What the left column shows below its header.
enum class SubjectLedgerBody
{
    /// A load runs and nothing is listed yet.
    Loading,
    List,
    Empty,
};
[[nodiscard]] SubjectLedgerBody subjectLedgerBody(bool isLoading, bool hasSubjects);
/// The empty ledger's description: the store's message when one is held other than a write's
/// success text (a failed list load must not pass for an empty ledger), else the invitation to
/// create the first subject.
[[nodiscard]] QString subjectLedgerEmptyDescription(const std::optional<QString> &message);

/// "来源 " and the current snapshot count.
[[nodiscard]] QString subjectSourcePillText(const brannoway::EnterpriseEntityDiligenceSubject &subject);
/// "待更正 " and the pending correction count; none while it is 0 or less.
[[nodiscard]] std::optional<QString>
subjectPendingPillText(const brannoway::EnterpriseEntityDiligenceSubject &subject);
/// The row's accessible name: "<name>，当前来源 <count> 条".
[[nodiscard]] QString subjectRowAccessibleName(const brannoway::EnterpriseEntityDiligenceSubject &subject);
/// The row's second line: jurisdiction and masked identifier.
[[nodiscard]] QString subjectRowIdentifierLine(const brannoway::EnterpriseEntityDiligenceSubject &subject);
/// The detail header's third line: entity type, jurisdiction and masked identifier.
[[nodiscard]] QString subjectHeaderLine(const brannoway::EnterpriseEntityDiligenceSubject &subject);

// The detail header

/// Which items of the "新增记录" menu are offered, judged on the detail as last published.
struct DiligenceRecordMenu
{
    bool authorization = true;
    /// Needs an authorization that is valid now.
    bool snapshot = false;
    /// Relationships and corrections rest on a snapshot.
    bool relationship = false;
    bool correction = false;

    bool operator==(const DiligenceRecordMenu &) const = default;
};
[[nodiscard]] DiligenceRecordMenu
diligenceRecordMenu(const std::vector<brannoway::EnterpriseEntityDiligenceAuthorization> &authorizations,
                    const std::vector<brannoway::EnterpriseEntityDiligenceSnapshot> &snapshots);
/// "刷新" waits for both the loads and the write to end.
[[nodiscard]] bool diligenceCanRefresh(bool isLoading, bool isSubmitting);

/// The message line's symbol and colour: a check mark in seafoam for a text that says it was
/// submitted ("已提交"), a triangle in ocean for any other.
struct DiligenceMessageLook
{
    std::string symbol;
    QColor color;
};
[[nodiscard]] DiligenceMessageLook diligenceMessageLook(const QString &message);

// The tab bodies

/// A date as its first 10 characters (the calendar date of an ISO 8601 text); a shorter text
/// whole.
[[nodiscard]] QString diligenceDate(const std::string &isoText);

/// One figure of the overview.
struct DiligenceFigure
{
    QString title;
    std::string symbol;
    std::int64_t value = 0;

    bool operator==(const DiligenceFigure &) const = default;
};
/// The four figures: valid authorizations as loaded, then the subject's own counters.
[[nodiscard]] std::array<DiligenceFigure, 4> diligenceOverviewFigures(
    const brannoway::EnterpriseEntityDiligenceSubject &subject,
    const std::vector<brannoway::EnterpriseEntityDiligenceAuthorization> &authorizations);

/// What an empty list tab shows.
struct DiligenceEmptyList
{
    QString title;
    std::string symbol;

    bool operator==(const DiligenceEmptyList &) const = default;
};
/// The empty state of a list tab; none for the overview, which has no list.
[[nodiscard]] std::optional<DiligenceEmptyList> diligenceEmptyList(EnterpriseEntityDiligenceTab tab);

/// "撤销" is offered on an authorization that is valid now.
[[nodiscard]] bool authorizationOffersRevoke(const brannoway::EnterpriseEntityDiligenceAuthorization &item);
/// "依据 <basis> · 到期 <date> · v<version>".
[[nodiscard]] QString authorizationDetailLine(const brannoway::EnterpriseEntityDiligenceAuthorization &item);

/// "当前" for a current snapshot, else its dispute state.
[[nodiscard]] QString snapshotPillText(const brannoway::EnterpriseEntityDiligenceSnapshot &item);
/// "<category> · <source type> · <verification state>".
[[nodiscard]] QString snapshotKindLine(const brannoway::EnterpriseEntityDiligenceSnapshot &item);
/// "载入 <date> · 有效至 <date>".
[[nodiscard]] QString snapshotDatesLine(const brannoway::EnterpriseEntityDiligenceSnapshot &item);

/// "不适用持有比例" without basis points, else "持有 " and the percentage with two decimals.
[[nodiscard]] QString relationshipHoldingLine(const std::optional<std::int64_t> &ownershipBasisPoints);

/// The review menu is offered only for the status "pending_review", exactly.
[[nodiscard]] bool correctionOffersReview(const brannoway::EnterpriseEntityDiligenceCorrection &item);
/// "v<version> · <date of the last update>".
[[nodiscard]] QString correctionDetailLine(const brannoway::EnterpriseEntityDiligenceCorrection &item);

/// "#<sequence> · <action>".
[[nodiscard]] QString eventTitleLine(const brannoway::EnterpriseEntityDiligenceEvent &event);
/// "<resource type> · v<version> · <date>".
[[nodiscard]] QString eventResourceLine(const brannoway::EnterpriseEntityDiligenceEvent &event);
/// "事件摘要 ", the digest's first 12 characters and "…".
[[nodiscard]] QString eventDigestLine(const brannoway::EnterpriseEntityDiligenceEvent &event);

} // namespace calderwick
