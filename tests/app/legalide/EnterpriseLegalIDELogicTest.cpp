/*
 * Unit tests for the pure legal IDE logic: keyword filtering over capability name and code, which
 * capability stays selected, when a question may be sent, and the detail text of a list row. The
 * capability helper builds a minimal record and codes reduces a result list to its capability
 * codes, so each table row compares a single vector. The tests are table driven, and SCOPED_TRACE
 * names the failing row.
 */
#include "Calderwick/legalide/EnterpriseLegalIDELogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calderwick {
namespace {

using brannoway::EnterpriseLegalIDECapability;

// Sets only the code, the name, a single context kind "case" and the enabled flag. Every other
// field keeps its default, and the tests below treat those defaults as the baseline, for example
// an unset description.
EnterpriseLegalIDECapability capability(std::string code, std::string name, bool enabled = true)
{
    EnterpriseLegalIDECapability item;
    item.capabilityCode = std::move(code);
    item.name = std::move(name);
    item.contextKinds = {"case"};
    item.enabled = enabled;
    return item;
}

// Keeps input order, so the expectations also check that filtering preserves the order of the base
// list.
std::vector<std::string> codes(const std::vector<EnterpriseLegalIDECapability> &capabilities)
{
    std::vector<std::string> result;
    for (const EnterpriseLegalIDECapability &item : capabilities)
        result.push_back(item.capabilityCode);
    return result;
}

TEST(EnterpriseLegalIDELogic, KeywordMatchesNameOrCodeIgnoringCaseNotTheDescription)
{
    // The description contains "ABC" while the name and code do not. The keyword "ABC" must
    // therefore skip this record and match only "abc-1" (by code) and "risk" (by its name
    // "xabcx").
    EnterpriseLegalIDECapability described = capability("case.brief", "案情梳理");
    described.description = "ABC 描述";
    const std::vector<EnterpriseLegalIDECapability> base{capability("abc-1", "合同审查"), described,
                                                         capability("risk", "xabcx"),
                                                         capability("Ärger", "Straße")};
    struct Row
    {
        const char *keyword;
        std::vector<std::string> codes;
    };
    // An empty or whitespace-only keyword keeps all four records in their order. " abc " shows
    // that the keyword is trimmed. "äRG" matching code "Ärger" shows that case folding also covers
    // non-ASCII letters. "描述" appears only in a description, so it matches nothing.
    const std::vector<Row> rows{
        {"", {"abc-1", "case.brief", "risk", "Ärger"}},
        {"   \n", {"abc-1", "case.brief", "risk", "Ärger"}},
        {"ABC", {"abc-1", "risk"}},
        {" abc ", {"abc-1", "risk"}},
        {"案情", {"case.brief"}},
        {"äRG", {"Ärger"}},
        {"描述", {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.keyword);
        // The keywords are UTF-8 literals, so they are decoded with fromUtf8 before reaching the
        // QString parameter.
        EXPECT_EQ(codes(filteredCapabilities(base, QString::fromUtf8(row.keyword))), row.codes);
    }
}

TEST(EnterpriseLegalIDELogic, SelectionKeepsAnEqualExecutableRecordElseTakesTheFirstExecutable)
{
    const EnterpriseLegalIDECapability off = capability("off", "停用", false);
    EnterpriseLegalIDECapability unknown = capability("unknown", "未知");
    unknown.availability = "UNKNOWN";
    const EnterpriseLegalIDECapability first = capability("first", "第一");
    const EnterpriseLegalIDECapability second = capability("second", "第二");
    // Differs from second only in billingNotice. The "changed in any field" row shows that a
    // selection is kept only when the whole record is equal, not merely when its code is.
    EnterpriseLegalIDECapability secondChanged = second;
    secondChanged.billingNotice = "按次计费";
    // Neither off (disabled) nor unknown (availability "UNKNOWN") is executable, so "first" is the
    // first executable record whenever the selection has to move.
    const std::vector<EnterpriseLegalIDECapability> list{off, unknown, first, second};

    struct Row
    {
        const char *name;
        std::vector<EnterpriseLegalIDECapability> filtered;
        std::optional<EnterpriseLegalIDECapability> selected;
        std::optional<std::string> expected;
    };
    // A selection that is absent from the filtered list, or not executable, moves to the first
    // executable record. With no executable record, including an empty list, the result is
    // nullopt.
    const std::vector<Row> rows{
        {"nothing selected", list, std::nullopt, "first"},
        {"a listed selection stays", list, second, "second"},
        {"a selection changed in any field moves", list, secondChanged, "first"},
        {"a selection filtered out moves", {off, first}, second, "first"},
        {"a non-executable selection moves", list, off, "first"},
        {"no executable capability clears", {off, unknown}, first, std::nullopt},
        {"an empty list clears", {}, first, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto chosen = selectFirstRelevantCapability(row.filtered, row.selected);
        // Maps the chosen record to its code, so that an empty result compares equal to an
        // expected nullopt.
        EXPECT_EQ(chosen ? std::optional<std::string>(chosen->capabilityCode) : std::nullopt, row.expected);
    }
}

// The canExecute arguments are, in order: the selection, whether an entity is bound, the question,
// and whether a send is already running. Each false case below breaks exactly one of these
// conditions.
TEST(EnterpriseLegalIDELogic, SendNeedsAnExecutableSelectionAnEntityAQuestionAndNoSendRunning)
{
    const EnterpriseLegalIDECapability ready = capability("ready", "可用");
    const EnterpriseLegalIDECapability off = capability("off", "停用", false);
    const QString question = QStringLiteral("这份合同有何风险？");
    EXPECT_TRUE(canExecute(ready, true, question, false));
    // " q " passes and " \n " fails, so the question is judged after trimming and only needs one
    // non-space character.
    EXPECT_TRUE(canExecute(ready, true, QStringLiteral(" q "), false));
    EXPECT_FALSE(canExecute(std::nullopt, true, question, false));
    EXPECT_FALSE(canExecute(off, true, question, false));
    EXPECT_FALSE(canExecute(ready, false, question, false));
    EXPECT_FALSE(canExecute(ready, true, QStringLiteral(" \n "), false));
    EXPECT_FALSE(canExecute(ready, true, question, true));
}

// An unset description falls back to the capability code. An explicitly empty description yields
// an empty string rather than the code, so unset and empty are distinct cases.
TEST(EnterpriseLegalIDELogic, RowDetailIsTheDescriptionElseTheCode)
{
    EnterpriseLegalIDECapability item = capability("case.brief", "案情梳理");
    EXPECT_EQ(capabilityDetail(item), QStringLiteral("case.brief"));
    item.description = "";
    EXPECT_EQ(capabilityDetail(item), QString());
    item.description = "梳理案情";
    EXPECT_EQ(capabilityDetail(item), QStringLiteral("梳理案情"));
}

} // namespace
} // namespace calderwick
