/*
 * Tests the watcher panel logic: the titles and tints for statuses and intents, the text of a
 * candidate row, digest checking, how the selection survives a reload, the busy guards, which
 * buttons are enabled, lease stepping, joining the two center loads, and checks on an operation's
 * arguments. Each test builds candidates from the fixture JSON, overriding fields through changed,
 * so a case differs from the fixture only in the fields it names. Most tests are tables run under
 * SCOPED_TRACE, so a failure names its row.
 */
#include "Calderwick/watcher/EnterpriseLegalWatcherLogic.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Calderwick/watcher/EnterpriseLegalWatcherActions.h"
#include "tests/core/globallegal/LegalWatcherFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace calderwick::legalwatcher_logic_tests {
namespace {

using brannoway::EnterpriseLegalWatcherCandidate;
using brannoway::EnterpriseLegalWatcherNotificationIntent;
using brannoway::testing::legalwatcher::changed;
using brannoway::testing::legalwatcher::kCandidate;
using brannoway::testing::legalwatcher::kIntent;
using nlohmann::json;

// Held as a std::string so that substr and concatenation can build near-miss variants of the
// fixture digest.
const std::string kDigest(brannoway::testing::legalwatcher::kDigest);

// Merges the given fields into the fixture candidate before decoding it; with the default empty
// object the fixture is decoded unchanged.
EnterpriseLegalWatcherCandidate candidate(const json &changes = json::object())
{
    return EnterpriseLegalWatcherCandidate::decode(changed(kCandidate, changes));
}

// Candidates differ only in id and keep the listed order, so a selection test can tell which
// position was picked.
std::vector<EnterpriseLegalWatcherCandidate> candidatesWithIDs(std::initializer_list<const char *> ids)
{
    std::vector<EnterpriseLegalWatcherCandidate> made;
    for (const char *id : ids)
        made.push_back(candidate({{"id", id}}));
    return made;
}

TEST(LegalWatcherLogicTest, statusesHaveTheirTitleAndColourAndAnyOtherShowsAsItselfInTheAccent)
{
    struct Case
    {
        std::string status;
        std::string title;
        LegalWatcherTint tint;
    };
    // Known statuses map to a fixed title and tint; any other status, including the capitalised
    // "Confirmed", shows its own text in Accent, so the match is case-sensitive.
    const std::vector<Case> cases{
        {"pending_confirmation", "待确认", LegalWatcherTint::Orange},
        {"confirmed", "已确认", LegalWatcherTint::Seafoam},
        {"superseded", "已替代", LegalWatcherTint::Accent},
        {"withdrawn", "已撤回", LegalWatcherTint::Secondary},
        {"dismissed", "已忽略", LegalWatcherTint::Secondary},
        {"archived", "archived", LegalWatcherTint::Accent},
        {"Confirmed", "Confirmed", LegalWatcherTint::Accent},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.status);
        EXPECT_EQ(statusTitle(row.status), row.title);
        EXPECT_EQ(statusColor(row.status), row.tint);
    }
}

TEST(LegalWatcherLogicTest, intentTypesAndKindsHaveTheirTitles)
{
    EXPECT_EQ(intentTitle("candidate_detected"), "发现新候选");
    EXPECT_EQ(intentTitle("deadline_due"), "已确认期限临近");
    EXPECT_EQ(intentTitle("takeover_required"), "租约过期需接管");
    // An unknown intent type falls back to its raw string, as unknown statuses do.
    EXPECT_EQ(intentTitle("digest_ready"), "digest_ready");

    const std::vector<std::pair<std::string, std::string>> kinds{
        {"case_deadline", "案件期限"},      {"contract_renewal", "合同续约"},
        {"data_room_update", "数据室更新"}, {"product_release", "产品上线审查"},
        {"regulatory_change", "法规变化"},
    };
    for (const auto &[kind, title] : kinds)
        EXPECT_EQ(brannoway::EnterpriseLegalWatcherContract::kindTitle(kind), title);
}

TEST(LegalWatcherLogicTest, aRowShowsTheKindTheTimeAsSentAndThePlainNumbers)
{
    // Overriding source_version 3, version 7 and fence 0 lets versionLine be checked field by
    // field in that order; kindLine joins the kind's title with the candidate time exactly as the
    // fixture sends it.
    const LegalWatcherCandidateRow row =
        candidateRow(candidate({{"source_version", 3}, {"version", 7}, {"lease_fence_token", 0}}));
    EXPECT_EQ(row.displayLabel, "供应合同续约");
    EXPECT_EQ(row.statusTitle, "待确认");
    EXPECT_EQ(row.kindLine, "合同续约 · 候选时间 2026-04-01T00:00:00Z");
    EXPECT_EQ(row.versionLine, "源版本 3 · 记录版本 7 · 围栏 0");
    // A seven-digit version appears with no grouping separators.
    EXPECT_EQ(candidateRow(candidate({{"version", 1234567}})).versionLine,
              "源版本 3 · 记录版本 1234567 · 围栏 0");

    const auto intent = EnterpriseLegalWatcherNotificationIntent::decode(kIntent);
    // The detail line joins the fixture's delivery state and its time with a middle dot.
    EXPECT_EQ(intentDetail(intent), "pending_local · 2026-03-01T08:00:00Z");
    EXPECT_TRUE(offersAcknowledge(intent));
    // Acknowledge is offered for the fixture's pending_local state but not once the intent is
    // acknowledged or withdrawn.
    for (const char *state : {"acknowledged", "withdrawn"}) {
        EXPECT_FALSE(offersAcknowledge(
            EnterpriseLegalWatcherNotificationIntent::decode(changed(kIntent, {{"delivery_state", state}}))))
            << state;
    }
}

TEST(LegalWatcherLogicTest, onlySixtyFourLowerCaseHexadecimalDigitsAreADigest)
{
    // Exactly 64 characters pass; 63 or 65 fail, as do an upper-case digit, a space inside or at
    // either end, and the empty string.
    const std::vector<std::pair<std::string, bool>> cases{
        {kDigest, true},
        {kDigest.substr(1), false},
        {kDigest + "0", false},
        {"A" + kDigest.substr(1), false},
        {kDigest.substr(0, 30) + " " + kDigest.substr(31), false},
        {" " + kDigest.substr(1), false},
        {kDigest.substr(1) + " ", false},
        // A full-width "ａ" in place of the last digit.
        {kDigest.substr(1) + "\xef\xbd\x81", false},
        {"", false},
    };
    for (const auto &[text, valid] : cases)
        EXPECT_EQ(isLowerSHA256(text), valid) << text;
}

TEST(LegalWatcherLogicTest, aLoadKeepsTheSelectionByIdElseTakesTheFirstElseNone)
{
    struct Case
    {
        const char *name;
        std::optional<std::string> selected;
        std::vector<EnterpriseLegalWatcherCandidate> loaded;
        std::optional<std::string> expected;
    };
    // With no selection the first candidate is taken; a selection still present is kept even after
    // it moves; a vanished one falls back to the first; an empty load leaves nothing selected.
    const std::vector<Case> cases{
        {"first load", std::nullopt, candidatesWithIDs({"c1", "c2"}), "c1"},
        {"moved down", "c2", candidatesWithIDs({"c3", "c1", "c2"}), "c2"},
        {"vanished", "c9", candidatesWithIDs({"c3", "c1"}), "c3"},
        {"empty queue", "c1", {}, std::nullopt},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EnterpriseLegalWatcherState state;
        state.selectedCandidateID = row.selected;
        // Setting a typed digest first shows that applyCenter leaves evidenceSHA256 alone.
        state.evidenceSHA256 = "typed";
        state.applyCenter(row.loaded, {});
        EXPECT_EQ(state.selectedCandidateID, row.expected);
        EXPECT_EQ(state.selectedCandidate() != nullptr, row.expected.has_value());
        EXPECT_EQ(state.evidenceSHA256, "typed");
    }

    EnterpriseLegalWatcherState state;
    state.applyCenter(candidatesWithIDs({"c1", "c2"}), {});
    state.evidenceSHA256 = kDigest;
    // After the load has already selected c1, selecting c1 again still clears the typed digest, so
    // select clears it even when the id is unchanged.
    state.select("c1");
    EXPECT_EQ(state.selectedCandidateID, "c1");
    EXPECT_EQ(state.evidenceSHA256, "");
}

TEST(LegalWatcherLogicTest, aLoadClearsTheErrorAndKeepsTheSuccessAnActionClearsBothAndNeitherStartsTwice)
{
    EnterpriseLegalWatcherState state;
    state.errorMessage = "失败";
    state.successMessage = "候选已领取。";
    // beginReload sets isWorking and clears the error but keeps the success message; while
    // working, further reloads and actions are refused and leave the messages as they were.
    ASSERT_TRUE(state.beginReload());
    EXPECT_TRUE(state.isWorking);
    EXPECT_FALSE(state.errorMessage);
    EXPECT_EQ(state.successMessage, "候选已领取。");
    EXPECT_FALSE(state.beginReload());
    EXPECT_FALSE(state.beginAction());
    EXPECT_EQ(state.successMessage, "候选已领取。");

    // isWorking is reset by hand to stand for the end of the reload; beginAction then clears both
    // messages.
    state.isWorking = false;
    state.errorMessage = "失败";
    ASSERT_TRUE(state.beginAction());
    EXPECT_FALSE(state.errorMessage);
    EXPECT_FALSE(state.successMessage);
}

TEST(LegalWatcherLogicTest, theButtonsFollowWorkDigestStatusAndFenceToken)
{
    using A = LegalWatcherAction;
    struct Case
    {
        const char *name;
        bool isWorking;
        std::string digest;
        std::string status;
        std::int64_t fence;
        // Confirm, dismiss, recalculate, claim, takeover, heartbeat, release.
        std::array<bool, 7> enabled;
    };
    // Only the first character differs from the valid digest, so this fails isLowerSHA256 purely
    // on case.
    const std::string upper = "A" + kDigest.substr(1);
    // From the rows: nothing is enabled while working; confirm needs a lower-case digest; dismiss
    // also needs pending_confirmation; heartbeat and release need a non-zero fence; recalculate,
    // claim and takeover need only that no work is running.
    const std::vector<Case> cases{
        {"pending, digest, no lease", false, kDigest, "pending_confirmation", 0, {1, 1, 1, 1, 1, 0, 0}},
        {"pending, digest, leased", false, kDigest, "pending_confirmation", 4, {1, 1, 1, 1, 1, 1, 1}},
        {"pending, no digest", false, "", "pending_confirmation", 4, {0, 0, 1, 1, 1, 1, 1}},
        {"pending, upper-case digest", false, upper, "pending_confirmation", 0, {0, 0, 1, 1, 1, 0, 0}},
        {"confirmed, digest", false, kDigest, "confirmed", 0, {1, 0, 1, 1, 1, 0, 0}},
        {"superseded, digest", false, kDigest, "superseded", 2, {1, 0, 1, 1, 1, 1, 1}},
        {"working", true, kDigest, "pending_confirmation", 4, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EnterpriseLegalWatcherState state;
        state.isWorking = row.isWorking;
        state.evidenceSHA256 = row.digest;
        // Only the fence comes from JSON; the status is assigned on the decoded value.
        EnterpriseLegalWatcherCandidate shown = candidate({{"lease_fence_token", row.fence}});
        // The status is only read, never checked again here.
        shown.status = row.status;
        // Casting the index to LegalWatcherAction relies on the enum following the order in the
        // comment above enabled; the action's title labels a failing cell.
        for (std::size_t index = 0; index < row.enabled.size(); ++index)
            EXPECT_EQ(WatcherPanelLogic::isEnabled(static_cast<A>(index), state, shown),
                      row.enabled.at(index))
                << WatcherPanelLogic::title(static_cast<A>(index));
    }
}

TEST(LegalWatcherLogicTest, theLeaseMovesInStepsOfThirtyBetweenThirtyAndAnHour)
{
    // Each step moves the lease by 30 seconds, clamped to 30..3600: 30 - 30 stops at 30, 3600 + 30
    // stops at 3600, and 300 - 9 * 30 reaches exactly 30.
    EXPECT_EQ(WatcherPanelLogic::steppedLease(300, 1), 330);
    EXPECT_EQ(WatcherPanelLogic::steppedLease(300, -1), 270);
    EXPECT_EQ(WatcherPanelLogic::steppedLease(30, -1), 30);
    EXPECT_EQ(WatcherPanelLogic::steppedLease(3600, 1), 3600);
    EXPECT_EQ(WatcherPanelLogic::steppedLease(300, -9), 30);
    // A new state starts with a 300-second lease and the NotActionable dismissal reason.
    EXPECT_EQ(EnterpriseLegalWatcherState{}.leaseSeconds, 300);
    EXPECT_EQ(EnterpriseLegalWatcherState{}.dismissalReason,
              brannoway::EnterpriseLegalWatcherDismissReason::NotActionable);
}

TEST(LegalWatcherLogicTest, theLoadsDecideOnceBothEndedWithTheCandidatesFailureFirst)
{
    using Candidates = std::vector<EnterpriseLegalWatcherCandidate>;
    using Intents = std::vector<EnterpriseLegalWatcherNotificationIntent>;
    // failure wraps a runtime_error in an exception_ptr; message rethrows it and returns what(),
    // so the test can tell which load's error was kept.
    const auto failure = [](const char *text) { return std::make_exception_ptr(std::runtime_error(text)); };
    const auto message = [](const std::exception_ptr &error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::runtime_error &caught) {
            return std::string(caught.what());
        }
    };

    // No decision exists until both outcomes arrive; the intents' error is reported because the
    // candidates succeeded.
    LegalWatcherCenterJoin intentsFailFirst;
    intentsFailFirst.receive(TaskOutcome<Intents>{std::nullopt, failure("intents")});
    EXPECT_FALSE(intentsFailFirst.decision()) << "the candidates are still awaited";
    intentsFailFirst.receive(TaskOutcome<Candidates>{candidatesWithIDs({"c1"}), nullptr});
    EXPECT_EQ(message(intentsFailFirst.decision()->error), "intents");

    // When both fail, the candidates' error wins even though it arrived second.
    LegalWatcherCenterJoin bothFail;
    bothFail.receive(TaskOutcome<Intents>{std::nullopt, failure("cancelled")});
    bothFail.receive(TaskOutcome<Candidates>{std::nullopt, failure("candidates")});
    EXPECT_TRUE(bothFail.candidatesFailed());
    EXPECT_EQ(message(bothFail.decision()->error), "candidates");

    // Both succeed here, candidates first, and the decision holds both lists.
    LegalWatcherCenterJoin both;
    both.receive(TaskOutcome<Candidates>{candidatesWithIDs({"c1", "c2"}), nullptr});
    EXPECT_FALSE(both.candidatesFailed());
    both.receive(
        TaskOutcome<Intents>{Intents{EnterpriseLegalWatcherNotificationIntent::decode(kIntent)}, nullptr});
    const auto decided = both.decision();
    ASSERT_TRUE(decided && decided->succeeded());
    EXPECT_EQ(decided->value->candidates.size(), 2U);
    EXPECT_EQ(decided->value->intents.size(), 1U);
}

TEST(LegalWatcherLogicTest, anOperationRefusesOutOfRangeValuesBeforeItCalls)
{
    // calls counts every invocation of the stub; the same generic lambda fills all three slots and
    // returns an empty candidate.
    int calls = 0;
    EnterpriseLegalWatcherActions actions;
    const auto call = [&calls](const std::string &, const auto &, std::stop_token) {
        ++calls;
        return EnterpriseLegalWatcherCandidate{};
    };
    actions.confirmLegalWatcherCandidate = call;
    actions.heartbeatLegalWatcherCandidate = call;
    actions.releaseLegalWatcherCandidate = call;
    EnterpriseLegalWatcherState state;
    // The upper-case digest makes confirm invalid, and the fixture candidate held in unleased
    // gives heartbeat and release their input.
    state.evidenceSHA256 = "A" + kDigest.substr(1);
    const EnterpriseLegalWatcherCandidate unleased = candidate();
    for (const LegalWatcherAction action :
         {LegalWatcherAction::Confirm, LegalWatcherAction::Heartbeat, LegalWatcherAction::Release}) {
        const auto operation = WatcherPanelLogic::operation(action, actions, unleased, state);
        // Building the operation does not throw; invoking it does, and calls staying 0 shows the
        // values are checked before any call goes out.
        EXPECT_THROW(operation({}), brannoway::EnterpriseAPIError) << WatcherPanelLogic::title(action);
    }
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace calderwick::legalwatcher_logic_tests
