/*
 * Tests the state logic behind the enterprise agent configuration flow, with no widgets involved.
 * Loading a catalogue picks an agent and its tools. The objective and the confirm switch gate the
 * preview, and a valid case binding gates saving a receipt and creating a task. Each edit clears
 * the steps after it and renews both idempotency keys. Small builders make minimal catalogue,
 * preview, receipt and task values, and completedState walks every step in order so that each test
 * can change one input and check what survives. The remaining tests cover version parsing, digest
 * shortening, the plan node line and the 20-entry task list upsert.
 */
#include "Calderwick/agents/EnterpriseAgentConfigurationLogic.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace calderwick {
namespace {

using brannoway::EnterpriseGovernedAgentCatalog;
using brannoway::EnterpriseGovernedAgentCatalogItem;
using brannoway::EnterpriseGovernedAgentPlanReceiptResponse;
using brannoway::EnterpriseGovernedAgentPreview;
using brannoway::EnterpriseGovernedAgentTaskResponse;
using Tools = std::set<std::string>;

// Copies the tools in the order given; later tests rely on this vector as the catalogue order that
// requests follow.
EnterpriseGovernedAgentCatalogItem agent(const std::string &code, std::vector<std::string> tools)
{
    EnterpriseGovernedAgentCatalogItem item;
    item.code = code;
    item.name = code + " agent";
    item.allowedTools = std::move(tools);
    return item;
}

EnterpriseGovernedAgentCatalog catalog()
{
    EnterpriseGovernedAgentCatalog value;
    // "review" comes first, so a load selects it with a, b and c ticked; "draft" has other tools
    // so that switching agents shows a different tool set.
    value.agents = {agent("review", {"a", "b", "c"}), agent("draft", {"x", "y"})};
    return value;
}

// Only the receipt ID is filled in; the tests check whether a preview is held, not what it
// contains.
EnterpriseGovernedAgentPreview preview(const std::string &receiptID)
{
    EnterpriseGovernedAgentPreview value;
    value.receipt.receiptID = receiptID;
    return value;
}

EnterpriseGovernedAgentPlanReceiptResponse receipt()
{
    EnterpriseGovernedAgentPlanReceiptResponse value;
    value.persistence.receiptID = "receipt-1";
    return value;
}

// The default state lets the upsert test tell a replaced entry, given another state, from an
// untouched one.
EnterpriseGovernedAgentTaskResponse task(const std::string &id,
                                         const std::string &state = "awaiting_governance")
{
    EnterpriseGovernedAgentTaskResponse value;
    value.taskID = id;
    value.state = state;
    return value;
}

/// Every step done: agent "review" with only tool a ticked, both switches on, a preview, a
/// receipt, a case binding and one listed task.
EnterpriseAgentConfigurationState completedState()
{
    EnterpriseAgentConfigurationState state;
    // The catalogue is loaded first because a load clears the confirm switch and reticks every
    // tool, so the switches and unticks must come after it.
    applyLoadedCatalog(state, catalog());
    setToolSelected(state, "b", false);
    setToolSelected(state, "c", false);
    state.objective = "整理合同条款";
    state.confirmed = true;
    state.resourceID = "case-42";
    state.resourceVersion = 7;
    // The inputs are read from the current state, so the answer matches and is kept; EXPECT_TRUE
    // records a failure without stopping the builder.
    EXPECT_TRUE(applyPreviewAnswer(state, previewInputs(state), preview("preview-1")));
    state.persistConfirmed = true;
    // persistConfirmed is set before this step, and the receipt inputs are taken while the preview
    // is held, so the answer is accepted.
    EXPECT_TRUE(applyReceiptAnswer(state, receiptInputs(state), receipt()));
    state.taskCreateConfirmed = true;
    // The list is assigned directly rather than through upsertGovernedTask; the reset test only
    // checks that it stays unchanged.
    state.governedTasks = {task("task-1")};
    return state;
}

TEST(EnterpriseAgentConfigurationLogic, ACatalogPicksItsFirstAgentWithEveryToolTicked)
{
    EnterpriseAgentConfigurationState state;
    // The switch is turned on before the load to show that loading a catalogue turns it off again.
    state.confirmed = true;
    applyLoadedCatalog(state, catalog());
    ASSERT_NE(selectedAgent(state), nullptr);
    EXPECT_EQ(selectedAgent(state)->code, "review");
    EXPECT_EQ(state.selectedTools, (Tools{"a", "b", "c"}));
    EXPECT_FALSE(state.confirmed);
    EXPECT_FALSE(state.preview.has_value());

    // An objective and the switch are set, so canPreview can only fail here because the empty
    // catalogue gives no agent.
    EnterpriseAgentConfigurationState empty;
    empty.objective = "目标";
    empty.confirmed = true;
    applyLoadedCatalog(empty, EnterpriseGovernedAgentCatalog{});
    EXPECT_EQ(selectedAgent(empty), nullptr);
    EXPECT_TRUE(empty.selectedTools.empty());
    EXPECT_FALSE(canPreview(empty));

    // A code the catalogue does not list selects nothing.
    changeSelectedAgentCode(state, "unknown");
    EXPECT_EQ(selectedAgent(state), nullptr);
    EXPECT_TRUE(state.selectedTools.empty());
}

// One row of the reset table. The fields give the expected tool set, the switch, whether the
// preview survives, and whether the receipt, both later switches and both keys are cleared or
// renewed.
struct ResetCase
{
    const char *trigger;
    std::function<void(EnterpriseAgentConfigurationState &)> apply;
    Tools tools;
    bool confirmed;
    bool previewKept;
    // Defaults to true; only the two rows that repeat an unchanged value pass false.
    bool resets = true;
};

TEST(EnterpriseAgentConfigurationLogic, EachTriggerClearsWhatLiesAfterIt)
{
    // Rows run from earliest to latest step. A new agent or catalogue also drops the switch and
    // preview, and reticks every tool of that agent. An objective or tool edit keeps the switch
    // but drops the preview. A new preview or binding edit keeps the preview. Each of these clears
    // the receipt stage. {"a"} is what completedState left ticked.
    const std::vector<ResetCase> cases = {
        {"another agent", [](auto &s) { changeSelectedAgentCode(s, "draft"); }, {"x", "y"}, false, false},
        {"a catalogue load",
         [](auto &s) { applyLoadedCatalog(s, catalog()); },
         {"a", "b", "c"},
         false,
         false},
        {"an edited objective", [](auto &s) { changeObjective(s, "另一个目标"); }, {"a"}, true, false},
        {"a toggled tool", [](auto &s) { setToolSelected(s, "c", true); }, {"a", "c"}, true, false},
        {"a new preview",
         [](auto &s) { applyPreviewAnswer(s, previewInputs(s), preview("preview-2")); },
         {"a"},
         true,
         true},
        {"a changed case identifier", [](auto &s) { changeResourceID(s, "case-43"); }, {"a"}, true, true},
        {"a changed version", [](auto &s) { changeResourceVersion(s, 8); }, {"a"}, true, true},
        {"the same objective again",
         [](auto &s) { changeObjective(s, "整理合同条款"); },
         {"a"},
         true,
         true,
         false},
        {"the same version again", [](auto &s) { changeResourceVersion(s, 7); }, {"a"}, true, true, false},
    };
    for (const ResetCase &row : cases) {
        SCOPED_TRACE(row.trigger);
        // Each row starts from its own completed state, so rows cannot affect one another.
        EnterpriseAgentConfigurationState state = completedState();
        const EnterpriseAgentConfigurationState before = state;
        row.apply(state);
        EXPECT_EQ(state.selectedTools, row.tools);
        EXPECT_EQ(state.confirmed, row.confirmed);
        EXPECT_EQ(state.preview.has_value(), row.previewKept);
        EXPECT_EQ(state.persistentReceipt.has_value(), !row.resets);
        EXPECT_EQ(state.persistConfirmed, !row.resets);
        EXPECT_EQ(state.taskCreateConfirmed, !row.resets);
        // A key differs from its earlier value exactly when the row resets, so repeating an
        // unchanged value keeps both keys.
        EXPECT_EQ(state.idempotencyKey != before.idempotencyKey, row.resets);
        EXPECT_EQ(state.taskCreateIdempotencyKey != before.taskCreateIdempotencyKey, row.resets);
        // Both prefixes must hold for renewed and for kept keys alike.
        EXPECT_TRUE(state.idempotencyKey.starts_with("receipt:"));
        EXPECT_TRUE(state.taskCreateIdempotencyKey.starts_with("task:create:"));
        // Only the trigger itself changes an input, and no reset touches the task list.
        if (std::string(row.trigger) != "an edited objective") {
            EXPECT_EQ(state.objective, before.objective);
        }
        if (std::string(row.trigger) != "a changed case identifier") {
            EXPECT_EQ(state.resourceID, before.resourceID);
        }
        if (std::string(row.trigger) != "a changed version") {
            EXPECT_EQ(state.resourceVersion, before.resourceVersion);
        }
        EXPECT_EQ(state.governedTasks, before.governedTasks);
    }
}

TEST(EnterpriseAgentConfigurationLogic, PreviewNeedsAnObjectiveOfUpTo2000CharactersAToolAndTheSwitch)
{
    // A plain e followed by a combining acute accent; the length rules count it as one character.
    const std::string decomposedE = "e\u0301"; // one character of two scalars
    auto repeated = [](const std::string &unit, int count) {
        std::string text;
        for (int index = 0; index < count; ++index)
            text += unit;
        return text;
    };
    struct Case
    {
        const char *name;
        std::function<void(EnterpriseAgentConfigurationState &)> apply;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"2000 characters after trimming",
         [&](auto &s) { s.objective = " \n" + repeated("字", 2000) + "\n "; }, true},
        {"2000 characters of two scalars each", [&](auto &s) { s.objective = repeated(decomposedE, 2000); },
         true},
        {"2001 characters", [&](auto &s) { s.objective = repeated("字", 2001); }, false},
        {"a blank objective", [](auto &s) { s.objective = " \n\t\u3000"; }, false},
        {"no tool ticked",
         [](auto &s) {
             for (const char *tool : {"a", "b", "c"})
                 setToolSelected(s, tool, false);
         },
         false},
        {"the switch off", [](auto &s) { s.confirmed = false; }, false},
        {"a preview running", [](auto &s) { s.isPreviewing = true; }, false},
        {"no agent", [](auto &s) { s.selectedAgentCode = "unknown"; }, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EnterpriseAgentConfigurationState state;
        applyLoadedCatalog(state, catalog());
        // Every row starts from a valid base of all tools ticked, an objective and the switch on,
        // so each row breaks exactly one condition.
        state.objective = "目标";
        state.confirmed = true;
        row.apply(state);
        EXPECT_EQ(canPreview(state), row.enabled);
    }
    // The counter counts the untrimmed text: two spaces, abc and two spaces make 7.
    EXPECT_EQ(objectiveCounterText("  abc  "), QStringLiteral("7 / 2000"));
    // The characters are a, a newline, b and one decomposed é, which gives 4.
    EXPECT_EQ(objectiveCounterText("a\nb" + decomposedE), QStringLiteral("4 / 2000"));
}

TEST(EnterpriseAgentConfigurationLogic, PersistAndCreateNeedAValidCaseBinding)
{
    struct Case
    {
        const char *name;
        std::string resourceID;
        std::int64_t version;
        bool valid;
    };
    // The ID is trimmed and must be 1 to 128 characters long; the version must lie between 1 and
    // 2147483647. The last row parses its version with the C locale, which yields 2147483648, one
    // past the upper bound.
    const std::vector<Case> cases = {
        {"128 characters after trimming", "  " + std::string(128, 'A') + "\n", 1, true},
        {"129 characters", std::string(129, 'A'), 1, false},
        {"A1 with spaces around it", "  A1  ", 1, true},
        {"only spaces", "   ", 1, false},
        {"version 0", "case-42", 0, false},
        {"version 1", "case-42", 1, true},
        {"version 2147483647", "case-42", 2147483647, true},
        {"version 2147483648", "case-42", caseVersionFromText(QStringLiteral("2147483648"), QLocale::c()),
         false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // A completed state has every switch on, so only the binding decides the three results.
        EnterpriseAgentConfigurationState state = completedState();
        state.resourceID = row.resourceID;
        state.resourceVersion = row.version;
        EXPECT_EQ(hasValidTaskResource(state), row.valid);
        EXPECT_EQ(canPersist(state), row.valid);
        EXPECT_EQ(canCreateTask(state), row.valid);
    }

    EnterpriseAgentConfigurationState state = completedState();
    ASSERT_TRUE(canPersist(state) && canCreateTask(state));
    // Works on a copy, so each check below starts from the same valid state and changes one thing.
    auto with = [&](auto change) {
        EnterpriseAgentConfigurationState copy = state;
        change(copy);
        return copy;
    };
    // The switch, the busy flag and the earlier step's result each turn off their action on their
    // own.
    EXPECT_FALSE(canPersist(with([](auto &s) { s.persistConfirmed = false; })));
    EXPECT_FALSE(canPersist(with([](auto &s) { s.isPersisting = true; })));
    EXPECT_FALSE(canPersist(with([](auto &s) { s.preview.reset(); })));
    EXPECT_FALSE(canCreateTask(with([](auto &s) { s.taskCreateConfirmed = false; })));
    EXPECT_FALSE(canCreateTask(with([](auto &s) { s.isCreatingTask = true; })));
    EXPECT_FALSE(canCreateTask(with([](auto &s) { s.persistentReceipt.reset(); })));
}

TEST(EnterpriseAgentConfigurationLogic, CaseVersionTextReadsAsA64BitWholeNumber)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Values above 32 bits still parse; only the binding check limits the range.
    EXPECT_EQ(caseVersionFromText(QStringLiteral("2147483648"), english), 2147483648LL);
    // The locale's group separators are accepted.
    EXPECT_EQ(caseVersionFromText(QStringLiteral("2,147,483,647"), english), 2147483647);
    EXPECT_EQ(caseVersionFromText(QStringLiteral(" 7 "), english), 7);
    // Empty, non-numeric, fractional and too-large text all give 0, which the binding check
    // rejects like any version 0.
    for (const char *bad : {"", "abc", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(caseVersionFromText(QString::fromLatin1(bad), english), 0);
    }
}

TEST(EnterpriseAgentConfigurationLogic, ToolsGoInCatalogueOrder)
{
    EnterpriseAgentConfigurationState state;
    applyLoadedCatalog(state, catalog());
    for (const char *tool : {"a", "b", "c"})
        setToolSelected(state, tool, false);
    // c is ticked before a so that the next check shows the request follows catalogue order, not
    // click order.
    setToolSelected(state, "c", true);
    setToolSelected(state, "a", true);
    EXPECT_TRUE(isToolSelected(state, "c"));
    EXPECT_FALSE(isToolSelected(state, "b"));
    EXPECT_EQ(requestedTools(*selectedAgent(state), state.selectedTools),
              (std::vector<std::string>{"a", "c"}));
}

TEST(EnterpriseAgentConfigurationLogic, ShortDigestKeepsHeadAndTail)
{
    const std::string sha = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    // A long value keeps its first 10 and last 8 characters around an ellipsis, which gives 19
    // characters for the 64-character hex string.
    EXPECT_EQ(shortDigest(sha), QStringLiteral("0123456789…89abcdef"));
    EXPECT_EQ(shortDigest(sha).size(), 19);
    // 20 characters fit unchanged; at 21 the value is cut to 10 + … + 8.
    EXPECT_EQ(shortDigest("preview-receipt-0020"), QStringLiteral("preview-receipt-0020"));
    EXPECT_EQ(shortDigest("preview-receipt-00021"), QStringLiteral("preview-re…pt-00021"));
    // Characters, not bytes: 21 characters of two scalars each are cut, 20 are not.
    std::string marks;
    for (int index = 0; index < 21; ++index)
        marks += "e\u0301";
    // Each mark is two UTF-16 units, so 18 kept characters plus the ellipsis give 37 units.
    EXPECT_EQ(shortDigest(marks).size(), 2 * 18 + 1);
    // Each mark takes 3 UTF-8 bytes, so substr(3) drops exactly one and leaves 20 characters,
    // which are not cut.
    EXPECT_EQ(shortDigest(marks.substr(3)), QString::fromStdString(marks.substr(3)));
}

TEST(EnterpriseAgentConfigurationLogic, PlanNodeLineNamesAHumanReviewOnlyWhenNeeded)
{
    brannoway::EnterpriseGovernedAgentPlanNode node;
    node.budgetUnits = 10;
    node.maxRetries = 0;
    // Budget and retry count are joined by a middle dot; a retry count of 0 is still shown.
    EXPECT_EQ(planNodeDetail(node), QStringLiteral("预算 10 · 重试 0"));
    node.requiresHumanReview = true;
    // The review suffix is added only when requiresHumanReview is set.
    EXPECT_EQ(planNodeDetail(node), QStringLiteral("预算 10 · 重试 0 · 必须人工复核"));
}

TEST(EnterpriseAgentConfigurationLogic, UpsertReplacesInPlaceOrPutsANewTaskFirst)
{
    auto ids = [](const std::vector<EnterpriseGovernedAgentTaskResponse> &tasks) {
        std::vector<std::string> values;
        for (const auto &entry : tasks)
            values.push_back(entry.taskID + ":" + entry.state);
        return values;
    };
    std::vector<EnterpriseGovernedAgentTaskResponse> tasks = {task("t1"), task("t2"), task("t3")};
    // An existing ID is replaced where it stands, so t2 keeps its position.
    upsertGovernedTask(tasks, task("t2", "cancelled"));
    EXPECT_EQ(ids(tasks),
              (std::vector<std::string>{"t1:awaiting_governance", "t2:cancelled", "t3:awaiting_governance"}));
    upsertGovernedTask(tasks, task("t4"));
    EXPECT_EQ(tasks.front().taskID, "t4");
    EXPECT_EQ(tasks.size(), 4U);

    std::vector<EnterpriseGovernedAgentTaskResponse> full;
    for (int index = 1; index <= 20; ++index)
        full.push_back(task("t" + std::to_string(index)));
    // A new task goes first and the list stays at 20 entries by dropping the last one: t20 goes,
    // so t19 ends the list.
    upsertGovernedTask(full, task("t21"));
    ASSERT_EQ(full.size(), 20U);
    EXPECT_EQ(full.front().taskID, "t21");
    EXPECT_EQ(full.back().taskID, "t19");
    upsertGovernedTask(full, task("t10", "cancelled"));
    EXPECT_EQ(full.size(), 20U);
    // After the insert, t21 sits at index 0, so t10 is at index 10; replacing it keeps the size at
    // 20.
    EXPECT_EQ(full[10].state, "cancelled");
}

TEST(EnterpriseAgentConfigurationLogic, AnAnswerToInputsNoLongerShownIsDropped)
{
    EnterpriseAgentConfigurationState state = completedState();
    // The inputs are captured before the edit, as an answer in flight would carry them.
    const EnterpriseAgentPreviewInputs askedPreview = previewInputs(state);
    changeObjective(state, "改过的目标");
    EXPECT_FALSE(applyPreviewAnswer(state, askedPreview, preview("late")));
    EXPECT_FALSE(state.preview.has_value());

    // Each change alters the receipt inputs: the case ID, the version, the tool set, or the
    // preview they were built from.
    for (const auto &change : std::vector<std::function<void(EnterpriseAgentConfigurationState &)>>{
             [](auto &s) { changeResourceID(s, "case-43"); },
             [](auto &s) { changeResourceVersion(s, 8); },
             [](auto &s) { setToolSelected(s, "b", true); },
             [](auto &s) { applyPreviewAnswer(s, previewInputs(s), preview("preview-2")); },
         }) {
        EnterpriseAgentConfigurationState current = completedState();
        const EnterpriseAgentReceiptInputs askedReceipt = receiptInputs(current);
        change(current);
        EXPECT_FALSE(applyReceiptAnswer(current, askedReceipt, receipt()));
        EXPECT_FALSE(current.persistentReceipt.has_value());
    }
}

} // namespace
} // namespace calderwick
