/*
 * Checks the diligence screen's pure display logic with plain GoogleTest cases and no widgets. Tab
 * tables are tested for order, raw values and titles, and string parsing is exact. Further cases
 * pin the ledger's body and empty text, row and card text lines, which record menus and refresh
 * are enabled, message styling, date and digest cutting, overview counts, and basis-point
 * percentages. Two small builders supply subjects and authorizations that differ only in the
 * fields a case varies.
 */
#include "Calderwick/diligence/EnterpriseEntityDiligenceLogic.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceStore.h"
#include "Calderwick/kit/EnterprisePalette.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace calderwick;
using brannoway::EnterpriseEntityDiligenceAuthorization;
using brannoway::EnterpriseEntityDiligenceCorrection;
using brannoway::EnterpriseEntityDiligenceEvent;
using brannoway::EnterpriseEntityDiligenceSnapshot;
using brannoway::EnterpriseEntityDiligenceSubject;

namespace {

// Everything but the snapshot count and the pending count is fixed; the relationship count of 7
// shows up in the overview figures.
EnterpriseEntityDiligenceSubject subject(std::int64_t sources, std::int64_t pending)
{
    EnterpriseEntityDiligenceSubject item;
    item.legalName = "上海示例供应链有限公司";
    item.entityType = "company";
    item.jurisdictionCode = "CN";
    item.registrationIdentifierMasked = "9131****0001";
    item.currentSnapshotCount = sources;
    item.relationshipCount = 7;
    item.pendingCorrectionCount = pending;
    return item;
}

// Only validity varies; basis, expiry and version feed the detail line "依据 contract_necessity · 到期
// 2025-01-31 · v3".
EnterpriseEntityDiligenceAuthorization authorization(bool valid)
{
    EnterpriseEntityDiligenceAuthorization item;
    item.isCurrentlyValid = valid;
    item.legalBasisCode = "contract_necessity";
    item.expiresAt = "2025-01-31T00:00:00Z";
    item.version = 3;
    return item;
}

} // namespace

TEST(EnterpriseEntityDiligenceLogic, TabsKeepTheirOrderRawValuesAndTitles)
{
    const std::vector<std::pair<std::string, QString>> expected{
        {"overview", QStringLiteral("概览")},    {"authorizations", QStringLiteral("授权")},
        {"sources", QStringLiteral("来源")},     {"relationships", QStringLiteral("关系")},
        {"corrections", QStringLiteral("更正")}, {"events", QStringLiteral("事件")},
    };
    // The size check comes first so the indexed loop cannot read past the table.
    ASSERT_EQ(kEnterpriseEntityDiligenceTabs.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const EnterpriseEntityDiligenceTab tab = kEnterpriseEntityDiligenceTabs.at(index);
        EXPECT_EQ(rawValue(tab), expected[index].first);
        EXPECT_EQ(diligenceTabTitle(tab), expected[index].second);
        EXPECT_EQ(enterpriseEntityDiligenceTab(expected[index].first), tab);
    }
    // Parsing takes only exact raw values: empty, a different case, a trailing space, a title, or
    // a near miss like "source" all give nullopt.
    for (const char *unknown : {"", "Overview", "overview ", "概览", "source"})
        EXPECT_EQ(enterpriseEntityDiligenceTab(unknown), std::nullopt) << unknown;
}

// Loading shows only while loading with nothing listed; a non-empty list is shown even during a
// reload.
TEST(EnterpriseEntityDiligenceLogic, LedgerShowsLoadingOnlyWhileNothingIsListed)
{
    EXPECT_EQ(subjectLedgerBody(true, false), SubjectLedgerBody::Loading);
    EXPECT_EQ(subjectLedgerBody(true, true), SubjectLedgerBody::List);
    EXPECT_EQ(subjectLedgerBody(false, true), SubjectLedgerBody::List);
    EXPECT_EQ(subjectLedgerBody(false, false), SubjectLedgerBody::Empty);
}

TEST(EnterpriseEntityDiligenceLogic, AnEmptyLedgerShowsAFailureInPlaceOfTheInvitation)
{
    const QString invitation = QStringLiteral("创建第一条人工主体登记。");
    EXPECT_EQ(subjectLedgerEmptyDescription(std::nullopt), invitation);
    EXPECT_EQ(subjectLedgerEmptyDescription(QStringLiteral("服务端返回了无法识别的数据。")),
              QStringLiteral("服务端返回了无法识别的数据。"));
    // The write-accepted message is not a failure, so the ledger keeps its invitation text.
    EXPECT_EQ(subjectLedgerEmptyDescription(EnterpriseEntityDiligenceStore::kWriteAcceptedMessage),
              invitation);
}

TEST(EnterpriseEntityDiligenceLogic, SubjectRowTexts)
{
    EXPECT_EQ(subjectSourcePillText(subject(3, 0)), QStringLiteral("来源 3"));
    EXPECT_EQ(subjectPendingPillText(subject(3, 0)), std::nullopt);
    // Zero and negative pending counts both hide the pending pill.
    EXPECT_EQ(subjectPendingPillText(subject(3, -1)), std::nullopt);
    EXPECT_EQ(subjectPendingPillText(subject(3, 2)), QStringLiteral("待更正 2"));
    EXPECT_EQ(subjectRowAccessibleName(subject(3, 2)),
              QStringLiteral("上海示例供应链有限公司，当前来源 3 条"));
    EXPECT_EQ(subjectRowIdentifierLine(subject(3, 2)), QStringLiteral("CN · 9131****0001"));
    EXPECT_EQ(subjectHeaderLine(subject(3, 2)), QStringLiteral("company · CN · 9131****0001"));
}

TEST(EnterpriseEntityDiligenceLogic, RecordMenuAndRefreshEnabling)
{
    struct Row
    {
        const char *name;
        std::vector<EnterpriseEntityDiligenceAuthorization> authorizations;
        std::size_t snapshots;
        DiligenceRecordMenu expected;
    };
    // The expected menu's first flag is true in every case; the second needs at least one valid
    // authorization; the third and fourth need a snapshot, whether or not any authorization is
    // valid.
    const std::vector<Row> rows{
        {"nothing loaded", {}, 0, {true, false, false, false}},
        {"only a lapsed authorization", {authorization(false)}, 0, {true, false, false, false}},
        {"a valid authorization among lapsed ones",
         {authorization(false), authorization(true)},
         0,
         {true, true, false, false}},
        {"a snapshot without a valid authorization", {authorization(false)}, 1, {true, false, true, true}},
    };
    for (const Row &row : rows) {
        // Only the number of snapshots matters here, so default-built ones are used.
        const std::vector<EnterpriseEntityDiligenceSnapshot> snapshots(row.snapshots);
        EXPECT_EQ(diligenceRecordMenu(row.authorizations, snapshots), row.expected) << row.name;
    }
    // Refresh is allowed only when both arguments are false.
    EXPECT_TRUE(diligenceCanRefresh(false, false));
    EXPECT_FALSE(diligenceCanRefresh(true, false));
    EXPECT_FALSE(diligenceCanRefresh(false, true));
    EXPECT_FALSE(diligenceCanRefresh(true, true));
}

TEST(EnterpriseEntityDiligenceLogic, MessageLookFollowsTheSubmittedWord)
{
    const DiligenceMessageLook accepted =
        diligenceMessageLook(EnterpriseEntityDiligenceStore::kWriteAcceptedMessage);
    EXPECT_EQ(accepted.symbol, "checkmark.circle.fill");
    EXPECT_EQ(accepted.color, EnterprisePalette::seafoam());
    // The cases show the success look follows the word "已提交" in the text: "此前已提交过" gets the
    // checkmark, while the spaced "已 提交" and other failures get the triangle with ocean.
    EXPECT_EQ(diligenceMessageLook(QStringLiteral("此前已提交过")).symbol, "checkmark.circle.fill");
    const DiligenceMessageLook failure = diligenceMessageLook(QStringLiteral("登录状态已失效，请重新登录。"));
    EXPECT_EQ(failure.symbol, "exclamationmark.triangle.fill");
    EXPECT_EQ(failure.color, EnterprisePalette::ocean());
    EXPECT_EQ(diligenceMessageLook(QStringLiteral("已 提交")).symbol, "exclamationmark.triangle.fill");
}

TEST(EnterpriseEntityDiligenceLogic, DatesAreCutToTheirFirstTenCharacters)
{
    EXPECT_EQ(diligenceDate("2025-01-31T08:30:00+08:00"), QStringLiteral("2025-01-31"));
    EXPECT_EQ(diligenceDate("2025-01-31"), QStringLiteral("2025-01-31"));
    // Shorter text is returned whole, and empty input gives a null QString.
    EXPECT_EQ(diligenceDate("2025-1-3"), QStringLiteral("2025-1-3"));
    EXPECT_EQ(diligenceDate(""), QString());
    // Characters, not bytes: a multi-byte text is never cut inside a character.
    EXPECT_EQ(diligenceDate("二〇二五年一月三十一日下午"), QStringLiteral("二〇二五年一月三十一"));
}

TEST(EnterpriseEntityDiligenceLogic, OverviewCountsValidAuthorizationsAndTheSubjectsOwnCounters)
{
    // Only valid authorizations count (2 of 3); the other three figures come straight from the
    // subject's counters: 3 sources, 7 relationships, 2 pending.
    const auto figures = diligenceOverviewFigures(
        subject(3, 2), {authorization(true), authorization(false), authorization(true)});
    const std::array<DiligenceFigure, 4> expected{{
        {QStringLiteral("查询授权"), "checkmark.shield", 2},
        {QStringLiteral("当前来源"), "doc.text.magnifyingglass", 3},
        {QStringLiteral("主体关系"), "point.3.connected.trianglepath.dotted", 7},
        {QStringLiteral("待复核更正"), "arrow.triangle.2.circlepath", 2},
    }};
    EXPECT_EQ(figures, expected);
}

TEST(EnterpriseEntityDiligenceLogic, EachListHasItsOwnEmptyState)
{
    // The overview tab has no list and so no empty state.
    EXPECT_EQ(diligenceEmptyList(EnterpriseEntityDiligenceTab::Overview), std::nullopt);
    const std::vector<std::pair<EnterpriseEntityDiligenceTab, DiligenceEmptyList>> expected{
        {EnterpriseEntityDiligenceTab::Authorizations, {QStringLiteral("暂无查询授权"), "checkmark.shield"}},
        {EnterpriseEntityDiligenceTab::Sources,
         {QStringLiteral("暂无受控来源快照"), "doc.text.magnifyingglass"}},
        {EnterpriseEntityDiligenceTab::Relationships,
         {QStringLiteral("暂无主体关系"), "point.3.connected.trianglepath.dotted"}},
        {EnterpriseEntityDiligenceTab::Corrections,
         {QStringLiteral("暂无更正事项"), "arrow.triangle.2.circlepath"}},
        {EnterpriseEntityDiligenceTab::Events, {QStringLiteral("暂无审计事件"), "list.bullet.rectangle"}},
    };
    for (const auto &[tab, empty] : expected)
        EXPECT_EQ(diligenceEmptyList(tab), empty) << rawValue(tab);
}

TEST(EnterpriseEntityDiligenceLogic, CardActionsAndLines)
{
    EXPECT_TRUE(authorizationOffersRevoke(authorization(true)));
    EXPECT_FALSE(authorizationOffersRevoke(authorization(false)));
    EXPECT_EQ(authorizationDetailLine(authorization(true)),
              QStringLiteral("依据 contract_necessity · 到期 2025-01-31 · v3"));

    EnterpriseEntityDiligenceCorrection correction;
    correction.version = 2;
    correction.updatedAt = "2025-02-01T09:00:00Z";
    // Review is offered only for the exact status "pending_review"; a different case or a trailing
    // space does not qualify.
    for (const char *status : {"pending_review", "Pending_Review", "pending_review ", "accepted", ""}) {
        correction.status = status;
        EXPECT_EQ(correctionOffersReview(correction), correction.status == "pending_review") << status;
    }
    EXPECT_EQ(correctionDetailLine(correction), QStringLiteral("v2 · 2025-02-01"));

    EnterpriseEntityDiligenceSnapshot snapshot;
    snapshot.disputeState = "disputed";
    snapshot.category = "registration";
    snapshot.sourceType = "court_publication";
    snapshot.verificationState = "unverified";
    snapshot.capturedAt = "2025-01-01T00:00:00Z";
    snapshot.expiresAt = "2025-04-01";
    snapshot.isCurrent = true;
    // A current snapshot shows "当前"; otherwise the pill shows its raw dispute state.
    EXPECT_EQ(snapshotPillText(snapshot), QStringLiteral("当前"));
    snapshot.isCurrent = false;
    EXPECT_EQ(snapshotPillText(snapshot), QStringLiteral("disputed"));
    EXPECT_EQ(snapshotKindLine(snapshot), QStringLiteral("registration · court_publication · unverified"));
    // Both dates are cut to their first ten characters.
    EXPECT_EQ(snapshotDatesLine(snapshot), QStringLiteral("载入 2025-01-01 · 有效至 2025-04-01"));
}

TEST(EnterpriseEntityDiligenceLogic, HoldingLineShowsBasisPointsAsAPercentage)
{
    // Basis points divided by 100 with two decimals: 3333 gives "33.33%", 1 gives "0.01%", and no
    // value gives the not-applicable text.
    const std::vector<std::pair<std::optional<std::int64_t>, QString>> rows{
        {std::nullopt, QStringLiteral("不适用持有比例")},
        {2500, QStringLiteral("持有 25.00%")},
        {1, QStringLiteral("持有 0.01%")},
        {0, QStringLiteral("持有 0.00%")},
        {10000, QStringLiteral("持有 100.00%")},
        {3333, QStringLiteral("持有 33.33%")},
    };
    for (const auto &[basisPoints, expected] : rows)
        EXPECT_EQ(relationshipHoldingLine(basisPoints), expected) << expected.toStdString();
}

TEST(EnterpriseEntityDiligenceLogic, EventLinesShowTheDigestsFirstTwelveCharacters)
{
    EnterpriseEntityDiligenceEvent event;
    event.sequence = 12;
    event.action = "snapshot_created";
    event.resourceType = "snapshot";
    event.resourceVersion = 1;
    event.createdAt = "2025-03-04T05:06:07Z";
    event.eventSHA256 = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    EXPECT_EQ(eventTitleLine(event), QStringLiteral("#12 · snapshot_created"));
    EXPECT_EQ(eventResourceLine(event), QStringLiteral("snapshot · v1 · 2025-03-04"));
    // The digest keeps its first twelve characters followed by an ellipsis, and the resource
    // line's date is cut to ten characters.
    EXPECT_EQ(eventDigestLine(event), QStringLiteral("事件摘要 0123456789ab…"));
}
