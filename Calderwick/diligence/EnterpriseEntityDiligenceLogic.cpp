/*
 * Stateless formatting and decision helpers for the diligence workbench. They cover tab codes and
 * titles, which body the subject ledger shows, pill and row texts, which record actions are
 * offered, message looks, overview figures, empty-list placeholders and per-record detail lines.
 * Each builds its answer only from the record fields or flags passed in. Timestamps and digests
 * are cut to fixed character prefixes through one shared helper.
 */
#include "EnterpriseEntityDiligenceLogic.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceStore.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/Utf8Text.h"

#include <algorithm>

namespace calderwick {

namespace {

using brannoway::EnterpriseEntityDiligenceAuthorization;
using brannoway::EnterpriseEntityDiligenceCorrection;
using brannoway::EnterpriseEntityDiligenceEvent;
using brannoway::EnterpriseEntityDiligenceSnapshot;
using brannoway::EnterpriseEntityDiligenceSubject;

// Ten characters keep the YYYY-MM-DD part of an ISO timestamp and drop the time.
constexpr std::size_t kDateLength = 10;
// Event digests are cut to twelve characters, and eventDigestLine adds an ellipsis after them.
constexpr std::size_t kDigestPrefixLength = 12;
const QString kDot = QStringLiteral(" · ");

// The cut counts characters through characterPrefix, and the result is converted from UTF-8 to a
// QString.
QString prefix(const std::string &value, std::size_t characters)
{
    return utf8Text(brannoway::text::characterPrefix(value, characters));
}

} // namespace

// A value outside the enum falls through to an empty view.
std::string_view rawValue(EnterpriseEntityDiligenceTab tab)
{
    switch (tab) {
    case EnterpriseEntityDiligenceTab::Overview:
        return "overview";
    case EnterpriseEntityDiligenceTab::Authorizations:
        return "authorizations";
    case EnterpriseEntityDiligenceTab::Sources:
        return "sources";
    case EnterpriseEntityDiligenceTab::Relationships:
        return "relationships";
    case EnterpriseEntityDiligenceTab::Corrections:
        return "corrections";
    case EnterpriseEntityDiligenceTab::Events:
        return "events";
    }
    return {};
}

// Reverse lookup through kEnterpriseEntityDiligenceTabs and rawValue. An unknown or empty code
// gives nullopt, and so does a tab missing from that array.
std::optional<EnterpriseEntityDiligenceTab> enterpriseEntityDiligenceTab(std::string_view raw)
{
    const auto found =
        std::find_if(kEnterpriseEntityDiligenceTabs.begin(), kEnterpriseEntityDiligenceTabs.end(),
                     [raw](EnterpriseEntityDiligenceTab tab) { return rawValue(tab) == raw; });
    if (found == kEnterpriseEntityDiligenceTabs.end())
        return std::nullopt;
    return *found;
}

QString diligenceTabTitle(EnterpriseEntityDiligenceTab tab)
{
    switch (tab) {
    case EnterpriseEntityDiligenceTab::Overview:
        return QStringLiteral("概览");
    case EnterpriseEntityDiligenceTab::Authorizations:
        return QStringLiteral("授权");
    case EnterpriseEntityDiligenceTab::Sources:
        return QStringLiteral("来源");
    case EnterpriseEntityDiligenceTab::Relationships:
        return QStringLiteral("关系");
    case EnterpriseEntityDiligenceTab::Corrections:
        return QStringLiteral("更正");
    case EnterpriseEntityDiligenceTab::Events:
        return QStringLiteral("事件");
    }
    return {};
}

// The list wins even while loading, so a refresh keeps the rows on screen. Loading shows only when
// there are no subjects yet.
SubjectLedgerBody subjectLedgerBody(bool isLoading, bool hasSubjects)
{
    if (hasSubjects)
        return SubjectLedgerBody::List;
    return isLoading ? SubjectLedgerBody::Loading : SubjectLedgerBody::Empty;
}

// The store's write-accepted message is not worth showing on an empty ledger, so it, like no
// message at all, gives the default invitation.
QString subjectLedgerEmptyDescription(const std::optional<QString> &message)
{
    if (message && *message != EnterpriseEntityDiligenceStore::kWriteAcceptedMessage)
        return *message;
    return QStringLiteral("创建第一条人工主体登记。");
}

QString subjectSourcePillText(const EnterpriseEntityDiligenceSubject &subject)
{
    return QStringLiteral("来源 %1").arg(subject.currentSnapshotCount);
}

std::optional<QString> subjectPendingPillText(const EnterpriseEntityDiligenceSubject &subject)
{
    // Zero or negative pending counts give no pill.
    if (subject.pendingCorrectionCount < 1)
        return std::nullopt;
    return QStringLiteral("待更正 %1").arg(subject.pendingCorrectionCount);
}

QString subjectRowAccessibleName(const EnterpriseEntityDiligenceSubject &subject)
{
    return QStringLiteral("%1，当前来源 %2 条")
        .arg(utf8Text(subject.legalName))
        .arg(subject.currentSnapshotCount);
}

QString subjectRowIdentifierLine(const EnterpriseEntityDiligenceSubject &subject)
{
    return utf8Text(subject.jurisdictionCode) + kDot + utf8Text(subject.registrationIdentifierMasked);
}

QString subjectHeaderLine(const EnterpriseEntityDiligenceSubject &subject)
{
    return utf8Text(subject.entityType) + kDot + subjectRowIdentifierLine(subject);
}

// Snapshot is offered only when at least one authorization is currently valid. Relationship and
// correction need at least one snapshot, in any state. Empty lists turn all three off.
DiligenceRecordMenu
diligenceRecordMenu(const std::vector<EnterpriseEntityDiligenceAuthorization> &authorizations,
                    const std::vector<EnterpriseEntityDiligenceSnapshot> &snapshots)
{
    DiligenceRecordMenu menu;
    menu.snapshot = std::any_of(authorizations.begin(), authorizations.end(),
                                [](const auto &item) { return item.isCurrentlyValid; });
    menu.relationship = !snapshots.empty();
    menu.correction = !snapshots.empty();
    return menu;
}

bool diligenceCanRefresh(bool isLoading, bool isSubmitting)
{
    return !isLoading && !isSubmitting;
}

DiligenceMessageLook diligenceMessageLook(const QString &message)
{
    // The look depends only on whether the text contains 已提交. Any other message, including an
    // empty one, gets the warning look.
    if (message.contains(QStringLiteral("已提交")))
        return {"checkmark.circle.fill", EnterprisePalette::seafoam()};
    return {"exclamationmark.triangle.fill", EnterprisePalette::ocean()};
}

QString diligenceDate(const std::string &isoText)
{
    return prefix(isoText, kDateLength);
}

std::array<DiligenceFigure, 4>
diligenceOverviewFigures(const EnterpriseEntityDiligenceSubject &subject,
                         const std::vector<EnterpriseEntityDiligenceAuthorization> &authorizations)
{
    // Valid authorizations are counted from the list. The other three figures come straight from
    // the subject's counters.
    const auto valid = std::count_if(authorizations.begin(), authorizations.end(),
                                     [](const auto &item) { return item.isCurrentlyValid; });
    return {{
        {QStringLiteral("查询授权"), "checkmark.shield", static_cast<std::int64_t>(valid)},
        {QStringLiteral("当前来源"), "doc.text.magnifyingglass", subject.currentSnapshotCount},
        {QStringLiteral("主体关系"), "point.3.connected.trianglepath.dotted", subject.relationshipCount},
        {QStringLiteral("待复核更正"), "arrow.triangle.2.circlepath", subject.pendingCorrectionCount},
    }};
}

// The overview tab always has content, so only list tabs get a placeholder.
std::optional<DiligenceEmptyList> diligenceEmptyList(EnterpriseEntityDiligenceTab tab)
{
    switch (tab) {
    case EnterpriseEntityDiligenceTab::Overview:
        return std::nullopt;
    case EnterpriseEntityDiligenceTab::Authorizations:
        return DiligenceEmptyList{QStringLiteral("暂无查询授权"), "checkmark.shield"};
    case EnterpriseEntityDiligenceTab::Sources:
        return DiligenceEmptyList{QStringLiteral("暂无受控来源快照"), "doc.text.magnifyingglass"};
    case EnterpriseEntityDiligenceTab::Relationships:
        return DiligenceEmptyList{QStringLiteral("暂无主体关系"), "point.3.connected.trianglepath.dotted"};
    case EnterpriseEntityDiligenceTab::Corrections:
        return DiligenceEmptyList{QStringLiteral("暂无更正事项"), "arrow.triangle.2.circlepath"};
    case EnterpriseEntityDiligenceTab::Events:
        return DiligenceEmptyList{QStringLiteral("暂无审计事件"), "list.bullet.rectangle"};
    }
    return std::nullopt;
}

bool authorizationOffersRevoke(const EnterpriseEntityDiligenceAuthorization &item)
{
    return item.isCurrentlyValid;
}

QString authorizationDetailLine(const EnterpriseEntityDiligenceAuthorization &item)
{
    return QStringLiteral("依据 ") + utf8Text(item.legalBasisCode) + QStringLiteral(" · 到期 ") +
           diligenceDate(item.expiresAt) + QStringLiteral(" · v") + QString::number(item.version);
}

QString snapshotPillText(const EnterpriseEntityDiligenceSnapshot &item)
{
    return item.isCurrent ? QStringLiteral("当前") : utf8Text(item.disputeState);
}

QString snapshotKindLine(const EnterpriseEntityDiligenceSnapshot &item)
{
    return utf8Text(item.category) + kDot + utf8Text(item.sourceType) + kDot +
           utf8Text(item.verificationState);
}

QString snapshotDatesLine(const EnterpriseEntityDiligenceSnapshot &item)
{
    return QStringLiteral("载入 ") + diligenceDate(item.capturedAt) + QStringLiteral(" · 有效至 ") +
           diligenceDate(item.expiresAt);
}

// The value is basis points: 2550 becomes 25.50, shown as 持有 25.50%. A missing value means the
// relationship carries no holding.
QString relationshipHoldingLine(const std::optional<std::int64_t> &ownershipBasisPoints)
{
    if (!ownershipBasisPoints)
        return QStringLiteral("不适用持有比例");
    // Qt's own formatting: the decimal point is "." whatever the desktop's locale.
    return QStringLiteral("持有 ") +
           QString::asprintf("%.2f", static_cast<double>(*ownershipBasisPoints) / 100.0) +
           QStringLiteral("%");
}

bool correctionOffersReview(const EnterpriseEntityDiligenceCorrection &item)
{
    // Review is offered only for the exact status pending_review.
    return item.status == "pending_review";
}

QString correctionDetailLine(const EnterpriseEntityDiligenceCorrection &item)
{
    return QStringLiteral("v") + QString::number(item.version) + kDot + diligenceDate(item.updatedAt);
}

QString eventTitleLine(const EnterpriseEntityDiligenceEvent &event)
{
    return QStringLiteral("#") + QString::number(event.sequence) + kDot + utf8Text(event.action);
}

QString eventResourceLine(const EnterpriseEntityDiligenceEvent &event)
{
    return utf8Text(event.resourceType) + QStringLiteral(" · v") + QString::number(event.resourceVersion) +
           kDot + diligenceDate(event.createdAt);
}

QString eventDigestLine(const EnterpriseEntityDiligenceEvent &event)
{
    // A 64-character digest shows as its first twelve characters followed by an ellipsis.
    return QStringLiteral("事件摘要 ") + prefix(event.eventSHA256, kDigestPrefixLength) + QStringLiteral("…");
}

} // namespace calderwick
