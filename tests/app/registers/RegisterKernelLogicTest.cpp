/*
 * Unit tests of the register logic that runs without a window. They cover generation counting for
 * overlapping loads, the text and link checks over a `RegisterFormState`, list splitting, joining
 * of facts, labels and editor targets. They also cover the two row list models and the change
 * signals they emit when one kind's rows are replaced. Most tests are tables of cases run in a
 * loop, with the case name or input streamed into the failure message.
 */
#include "Calderwick/registers/GenerationLoader.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterKind.h"
#include "Calderwick/registers/RegisterKindOf.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "tests/app/globallegal/RegisterLogicTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace calderwick {
namespace {

/// What a row of a family that draws its rows itself shows: its text and whether it offers its
/// button, which follows the screen's rights rather than the record.
struct OwnRow
{
    std::string title;
    bool offered = false;
    // Equality compares member by member, so a change of `offered` alone makes two contents
    // differ.
    bool operator==(const OwnRow &) const = default;
};

TEST(GenerationLoaderTest, onlyTheNewestLoadIsCurrentAndTheOlderIsStopped)
{
    // Starting two below the maximum makes the first `begin` take the last value before the wrap
    // and the second wrap to 0. Currency therefore cannot rest on a larger generation meaning a
    // newer load.
    GenerationLoader loader(std::numeric_limits<std::uint64_t>::max() - 1);
    const GenerationLoader::Load first = loader.begin();
    EXPECT_TRUE(loader.isCurrent(first.generation));
    const GenerationLoader::Load second = loader.begin(); // the counter wraps to 0 here
    EXPECT_EQ(second.generation, 0u);
    // Beginning a newer load requests a stop on the older load's token.
    EXPECT_TRUE(first.stop.stop_requested());
    EXPECT_FALSE(loader.isCurrent(first.generation));
    EXPECT_TRUE(loader.isCurrent(second.generation));
    // A stale generation is ignored: the newer load keeps running.
    loader.finish(first.generation); // a superseded load cannot end the newer one
    EXPECT_TRUE(loader.isRunning());
    loader.stop();
    EXPECT_TRUE(second.stop.stop_requested());
    EXPECT_FALSE(loader.isCurrent(second.generation));
}

TEST(RegisterChecksTest, primitivesOverTheTextState)
{
    RegisterFormState state;
    // The checks count three characters here, so the surrounding spaces are not counted and the
    // combining sequence counts once.
    state.set("name", " 𠀋é\u0301a "); // three characters, one of them two scalars
    state.set("start", "2024-05-01");
    state.set("end", "2024-04-30");
    state.set("link", "");
    const auto holds = [&](const RegisterPredicate &predicate,
                           RegisterEditorMode mode = RegisterEditorMode::Create) {
        return predicate(state, mode);
    };
    EXPECT_TRUE(holds(checks::atLeastCharacters("name", 3)));
    EXPECT_TRUE(holds(checks::exactlyCharacters("name", 3)));
    EXPECT_FALSE(holds(checks::atMostCharacters("name", 2)));
    // A start after its end fails; when one of the two dates is missing, the order check passes.
    EXPECT_FALSE(holds(checks::dateOrder("start", "end")));
    EXPECT_TRUE(holds(checks::dateOrder("start", "missing")));
    // An empty link passes `https`, yet `nonBlank` over "name" and "link" fails because "link" is
    // empty.
    EXPECT_TRUE(holds(checks::https({"link"})));
    EXPECT_FALSE(holds(checks::nonBlank({"name", "link"})));
    // `onlyIn` skips the wrapped check outside the modes it names: it passes in Create and fails
    // in Reassess, where the empty link is checked.
    EXPECT_TRUE(holds(checks::onlyIn(RegisterModes::ReassessOnly, checks::nonBlank({"link"}))));
    EXPECT_FALSE(holds(checks::onlyIn(RegisterModes::ReassessOnly, checks::nonBlank({"link"})),
                       RegisterEditorMode::Reassess));

    // As the assertions below show, with the second argument true "SECRET" matches "secret".
    const RegisterPatterns patterns = compilePatterns({"secret", "^x$"}, true);
    state.set("typed", " x");
    const auto guarded = [&](RegisterTextForm form) {
        return checks::guard({{"typed"}, {"hidden", RegisterModes::ReassessOnly}}, patterns, form);
    };
    // As typed, " x" does not match "^x$" and passes; trimmed it becomes "x" and is refused.
    EXPECT_TRUE(holds(guarded(RegisterTextForm::AsTyped)));
    EXPECT_FALSE(holds(guarded(RegisterTextForm::Trimmed)));
    state.set("hidden", "SECRET");
    // "hidden" is guarded only in Reassess, so its match refuses the state there and not in
    // Create.
    EXPECT_TRUE(holds(guarded(RegisterTextForm::AsTyped)));
    EXPECT_FALSE(holds(guarded(RegisterTextForm::AsTyped), RegisterEditorMode::Reassess));
}

// A link rule reads the records offered when the check runs; a check with both rules fails when
// either does, and without offered records nothing is offered.
TEST(RegisterChecksTest, linkRulesReadTheOfferedRecords)
{
    const registertest::OfferedRecords offered = {{"entities", "e1"}, {"entities", "e2"}};
    // The owner check has only a link rule; the pair check needs both its selection rule and its
    // link rule; the digest check is a plain predicate with its message.
    const std::vector<RegisterCheck> checks = {
        {.message = "owner", .passesWithLinks = checks::offered({{"owner", "entities"}}, true)},
        {.passes = checks::distinctSelections("from", "to"),
         .message = "pair",
         .passesWithLinks = checks::offered({{"from", "entities"}, {"to", "entities"}})},
        {checks::sha256("digest"), "digest"},
    };
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> values;
        std::optional<std::string> message;
    };
    const std::string digest(64, 'A');
    // The first case has no owner and passes. Its digest has surrounding spaces and is upper case,
    // which `sha256` accepts, unlike the as-typed rule.
    const std::vector<Case> cases = {
        {{{"from", "e1"}, {"to", "e2"}, {"digest", " " + digest + " "}}, std::nullopt},
        {{{"owner", "e9"}, {"from", "e1"}, {"to", "e2"}}, "owner"},
        {{{"owner", " e1"}, {"from", "e1"}, {"to", "e2"}}, "owner"}, // compared as stored
        {{{"from", "e1"}, {"to", "e1"}}, "pair"},
        {{{"from", "e1"}, {"to", "e3"}}, "pair"},
        {{{"from", "e1"}, {"to", "e2"}, {"digest", digest.substr(1)}}, "digest"},
    };
    for (const Case &c : cases) {
        RegisterFormState state;
        for (const auto &[key, value] : c.values)
            state.set(key, value);
        EXPECT_EQ(registertest::firstFailureOffering(checks, state, RegisterEditorMode::Create, offered),
                  c.message);
    }
    RegisterFormState valid;
    valid.set("from", "e1");
    valid.set("to", "e2");
    // Without offered records the absent owner still passes, while the pair's link rule finds
    // nothing offered, so "pair" is the first failure.
    EXPECT_EQ(firstFailure(checks, valid, RegisterEditorMode::Create), "pair");
}

// Unlike `sha256`, the as-typed digest rule trims nothing and takes ASCII digits only.
TEST(RegisterChecksTest, digestsAsTyped)
{
    const std::string digest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    struct Case
    {
        std::string text;
        bool valid;
    };
    // Upper-case hex passes. A length one short or long fails, and so does any added space, a
    // full-width digit or a non-hex letter; an empty text fails too.
    const Case cases[] = {
        {digest, true},
        {"9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08", true},
        {digest.substr(1), false},
        {digest + "0", false},
        {digest + " ", false},
        {" " + digest.substr(1), false},
        {"\uFF19" + digest.substr(1), false}, // a full-width nine
        {"g" + digest.substr(1), false},
        {"", false},
    };
    for (const Case &c : cases) {
        RegisterFormState state;
        state.set("digest", c.text);
        EXPECT_EQ(checks::sha256AsTyped("digest")(state, RegisterEditorMode::Create), c.valid) << c.text;
    }
}

TEST(RegisterChecksTest, httpsLinks)
{
    struct Case
    {
        const char *link;
        bool valid;
    };
    // Blank links pass, surrounding spaces are trimmed, the scheme is matched without regard to
    // case and a port is allowed. Plain http, other schemes, user info and a missing host are all
    // refused.
    const Case cases[] = {
        {"", true},
        {"  ", true},
        {" https://a.example/x?y#z ", true},
        {"HtTpS://a.example", true},
        {"https://a.example:8443/p", true},
        {"http://a.example", false},
        {"ftp://a.example", false},
        {"https://user@a.example", false},
        {"https://user:pw@a.example", false},
        {"https://", false},
        {"a.example/path", false},
        {"https:///path", false},
    };
    for (const Case &c : cases) {
        RegisterFormState state;
        state.set("link", c.link);
        EXPECT_EQ(checks::https({"link"})(state, RegisterEditorMode::Create), c.valid) << c.link;
    }
}

TEST(RegisterSplitterTest, stepsOfASplitList)
{
    struct Case
    {
        const char *name;
        RegisterSplitter splitter;
        const char *text;
        std::vector<std::string> items;
    };
    // The first case shows the defaults: split on ASCII comma, full-width comma and newline, trim,
    // drop empties, and drop canonically equivalent repeats keeping the first. Case still matters,
    // so "a" and "A" both stay.
    const std::vector<Case> cases = {
        {"trimmed, empties and equivalent repeats dropped",
         {},
         " a ,，b\n\n,A, e\u0301 ,\u00e9",
         {"a", "b", "A", "e\u0301"}},
        {"repeats kept", {.repeats = RegisterRepeats::Kept}, "a,a", {"a", "a"}},
        {"untrimmed with empties",
         {.separators = U";", .trim = false, .dropEmpty = false},
         " a;;b",
         {" a", "", "b"}},
        {"nothing", {}, " , ", {}},
        {"sorted by code point after repeats are dropped",
         {.separators = U",", .sorted = true},
         "b, a,a,,c,B,é",
         {"B", "a", "b", "c", "é"}},
        {"the first ones of the sorted items kept", {.sorted = true, .maximum = 2}, "c,b,a", {"a", "b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.splitter.split(c.text), c.items) << c.name;
}

TEST(RegisterKindTest, joinedFactsLeaveOutAnEmptyFactAndItsSeparator)
{
    struct Case
    {
        const char *name;
        std::string joined;
        std::string expected;
    };
    // The separator is " · "; an empty fact is left out together with its separator, but a fact of
    // one space is kept.
    const std::vector<Case> cases = {
        {"every fact", joinedFacts({"GDA-1", "contact", "v1"}), "GDA-1 · contact · v1"},
        {"empty first", joinedFacts({"", "contact", "v1"}), "contact · v1"},
        {"empty in the middle", joinedFacts({"仅类别台账", "", "v1"}), "仅类别台账 · v1"},
        {"empty last", joinedFacts({"GDA-1", ""}), "GDA-1"},
        {"two empty side by side", joinedFacts({"GDA-1", "", "", "v1"}), "GDA-1 · v1"},
        {"all empty", joinedFacts({"", "", ""}), ""},
        {"a blank fact is a fact", joinedFacts({"GDA-1", " "}), "GDA-1 ·  "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.joined, c.expected) << c.name;
}

TEST(RegisterKindTest, labelsAndTargets)
{
    RegisterDescription description;
    description.featureNumber = "21";
    description.statuses = {{{"open", "进行中"}}};
    RegisterKind kind;
    kind.key = "thing";
    kind.targetPrefix = "thing-";
    kind.historySuffix = " · 历史";
    description.kinds = {kind};
    // The titles are built from the feature number, here as "F21".
    EXPECT_EQ(description.noReadTitle(), "无 F21 读取权限");
    EXPECT_EQ(description.emptyTitle(), "尚无 F21 受控台账");
    EXPECT_EQ(description.statuses.labelOf("open"), "进行中");
    // An unknown code shows as itself until `otherwise` is set; after that, every unknown code
    // shows `otherwise`.
    EXPECT_EQ(description.statuses.labelOf("closed"), "closed");
    description.statuses.otherwise = "其他";
    EXPECT_EQ(description.statuses.labelOf("open"), "进行中");
    EXPECT_EQ(description.statuses.labelOf("closed"), "其他");
    RegisterRow row{.id = "r1", .title = "甲"};
    // Without a row the target id is the prefix plus "new"; with a row it is the prefix plus the
    // row's id.
    EXPECT_EQ(editorTarget(description, 0, nullptr).id, "thing-new");
    EXPECT_EQ(editorTarget(description, 0, &row).id, "thing-r1");
    EXPECT_EQ(historyTarget(description, 0, row).title, "甲 · 历史");
    description.options.targets = RegisterTargetIdentity::FreshUUID;
    // With `FreshUUID`, two calls for the same new record give different ids.
    EXPECT_NE(editorTarget(description, 0, nullptr).id, editorTarget(description, 0, nullptr).id);
}

TEST(RegisterRowListModelTest, setRowsUpdatesOneKindInPlaceAndServesTheNewTexts)
{
    struct Case
    {
        const char *name;
        std::vector<RegisterRow> before;
        std::vector<RegisterRow> after;
        /// What the model tells its views, in order: "-first:last", "+first:last", "~row".
        std::vector<std::string> told;
    };
    // `row` builds a record whose title is "记录 " plus its id, with status "open" and version 1
    // unless they are given.
    const auto row = [](const char *id, const char *status = "open", std::int64_t version = 1) {
        return RegisterRow{
            .id = id, .title = std::string("记录 ") + id, .statusCode = status, .version = version};
    };
    // The rows of kind 1, between one row of kind 0 and one of kind 2 that stay as they are.
    const std::vector<Case> cases = {
        {"the same rows", {row("a"), row("b")}, {row("a"), row("b")}, {}},
        {"a new status and version",
         {row("a"), row("b"), row("c")},
         {row("a"), row("b", "closed", 2), row("c")},
         {"~2"}},
        {"one inserted in the middle", {row("a"), row("c")}, {row("a"), row("b"), row("c")}, {"+2:2"}},
        {"the middle replaced",
         {row("a"), row("b"), row("c")},
         {row("a"), row("x"), row("y"), row("c")},
         {"-2:2", "+2:3"}},
        {"all gone", {row("a"), row("b")}, {}, {"-1:2"}},
        {"the first ones", {}, {row("a")}, {"+1:1"}},
    };
    const LabelTable statuses{{{"open", "进行中"}, {"closed", "已结束"}}};
    for (const Case &c : cases) {
        RegisterRowListModel model(statuses);
        // Kind 2 is set before kind 0, yet kind 0's row comes first, so the model orders rows by
        // kind and not by call order. Kind 1's rows therefore start at model row 1.
        model.setRows(2, {row("z")});
        model.setRows(0, {row("y")});
        model.setRows(1, c.before);
        std::vector<std::string> told;
        // The connections are made after the first fill, so `told` records only what the update
        // under test emits.
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [&](const QModelIndex &, int first, int last) {
                             told.push_back("-" + std::to_string(first) + ":" + std::to_string(last));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex &, int first, int last) {
                             told.push_back("+" + std::to_string(first) + ":" + std::to_string(last));
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex &top, const QModelIndex &) {
                             told.push_back("~" + std::to_string(top.row()));
                         });
        // For example, replacing b with x and y in a, b, c removes model row 2 and then inserts
        // rows 2 to 3; only b's new status and version emit "~2".
        model.setRows(1, c.after);
        EXPECT_EQ(told, c.told) << c.name;
        ASSERT_EQ(model.rowCount(), static_cast<int>(c.after.size()) + 2) << c.name;
        EXPECT_EQ(model.entry(0).row.id, "y") << c.name;
        EXPECT_EQ(model.entry(model.rowCount() - 1).row.id, "z") << c.name;
        for (std::size_t index = 0; index < c.after.size(); ++index) {
            const RegisterRow &expected = c.after[index];
            const int at = static_cast<int>(index) + 1;
            EXPECT_EQ(model.entry(at).kind, 1u) << c.name;
            EXPECT_EQ(model.entry(at).row.id, expected.id) << c.name;
            EXPECT_EQ(model.index(at).data().toString().toStdString(), expected.title) << c.name;
            EXPECT_EQ(model.index(at).data(RegisterRowListModel::StatusRole).toString().toStdString(),
                      statuses.labelOf(expected.statusCode))
                << c.name;
            EXPECT_EQ(model.index(at).data(RegisterRowListModel::VersionRole).toString().toStdString(),
                      registerVersionLine(expected.version))
                << c.name;
        }
    }
}

TEST(RegisterRowListModelTest, aRowsOwnContentIsMadeAgainOnlyWhenItChanges)
{
    bool offered = false;
    const LabelTable statuses;
    // The content factory is called per row, with the row's kind and record, and reads `offered`
    // by reference, so flipping it changes what the next `setRows` makes.
    RegisterContentListModel<OwnRow> model(statuses, [&offered](std::size_t, const RegisterRow &row) {
        return OwnRow{"条目 " + row.id, offered};
    });
    const std::vector<RegisterRow> rows{{.id = "a"}, {.id = "b"}};
    model.setRows(0, rows);
    std::vector<int> changed;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &top, const QModelIndex &) { changed.push_back(top.row()); });

    // The same records under the same rights: nothing to redraw.
    model.setRows(0, rows);
    EXPECT_TRUE(changed.empty());
    // The same records under other rights: each row is made again.
    offered = true;
    // Same records, new rights: each remade content differs, so rows 0 and 1 are both reported and
    // the new content is served.
    model.setRows(0, rows);
    EXPECT_EQ(changed, (std::vector<int>{0, 1}));
    EXPECT_TRUE(model.content(1).offered);
    EXPECT_EQ(model.index(1).data().toString().toStdString(), "条目 b");
    EXPECT_EQ(model.index(0).data(RegisterRowListModel::ContentRole).value<OwnRow>().title, "条目 a");
}

} // namespace
} // namespace calderwick
