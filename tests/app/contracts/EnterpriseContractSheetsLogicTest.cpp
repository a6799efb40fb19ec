/*
 * Unit tests for the pure functions behind the contract sheets, checked without any widget: type
 * options, the editor's title and save rule, reading and writing amounts by locale, the
 * generator's strict number literal and ten-character rule, the draft built from a generated
 * answer, the screening context and line, question titles and the order of review answers. Most
 * tests are driven by table rows and compare exact results, so the expected strings and values
 * here fix the behaviour the sheets depend on. The contract helper builds the one listed contract
 * the screening cases compare against.
 */
#include "Calderwick/contracts/EnterpriseContractSheetsLogic.h"
#include "Brannoway/errors/EnterpriseAPIError.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <optional>
#include <string>

namespace calderwick {
namespace {

using brannoway::EnterpriseContract;
using brannoway::EnterpriseContractReviewQuestion;
using brannoway::EnterpriseContractReviewStance;

// Builds contract ct-1001 at version 3 with the given type, or with no type when std::nullopt is
// passed; the screening and line cases below vary only the type.
EnterpriseContract contract(std::optional<std::string> type = std::string("买卖合同"))
{
    EnterpriseContract item;
    item.id = "ct-1001";
    item.version = 3;
    item.title = "设备采购合同";
    item.contractType = std::move(type);
    return item;
}

// An empty published list falls back to one option, 服务合同; a non-empty list is used as given, in
// its own order, and the fallback is not added to it.
TEST(EnterpriseContractSheetsLogic, TypePickersFallBackToTheServiceContractOnly)
{
    EXPECT_EQ(contractTypeOptions({}), QStringList{QStringLiteral("服务合同")});
    EXPECT_EQ(contractTypeOptions({"采购合同", "服务合同"}),
              (QStringList{QStringLiteral("采购合同"), QStringLiteral("服务合同")}));
}

// The title depends only on whether the draft has an id. Saving needs a title with at least one
// character that is not whitespace, and the ideographic space U+3000 counts as whitespace. A title
// with spaces around a character may be saved.
TEST(EnterpriseContractSheetsLogic, EditorTitleAndSaveRule)
{
    brannoway::EnterpriseContractDraft draft;
    EXPECT_EQ(contractEditorTitle(draft), QStringLiteral("录入企业合同"));
    draft.id = "k1";
    EXPECT_EQ(contractEditorTitle(draft), QStringLiteral("编辑企业合同"));
    for (const char *blank : {"", "  ", "\n\t", "\u3000"}) {
        draft.title = blank;
        EXPECT_FALSE(contractEditorCanSave(draft)) << blank;
    }
    draft.title = " 合 ";
    EXPECT_TRUE(contractEditorCanSave(draft));
}

TEST(EnterpriseContractSheetsLogic, EditorAmountReadsTheLocaleAndKeepsTheAmountOnUnreadableText)
{
    struct Row
    {
        const char *name;
        QLocale locale;
        const char *text;
        std::optional<double> expected;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // The amount the field held before the edit: unreadable text returns it unchanged, while a
    // cleared field gives no amount at all.
    const std::optional<double> kept = 7;
    // The locale decides the separators. In German, 1200.5 is not read as a decimal, so the kept 7
    // comes back, while 1.200,5 reads as 1200.5.
    const Row rows[] = {
        {"a point in English", english, "1200.5", 1200.5},
        {"grouping in English", english, "1,200.5", 1200.5},
        {"a comma in German", german, "1200,5", 1200.5},
        {"grouping in German", german, "1.200,5", 1200.5},
        {"an English point in German", german, "1200.5", kept},
        {"a cleared field", german, "", std::nullopt},
        {"words", english, "abc", kept},
        {"half typed", english, "12a", kept},
    };
    for (const Row &row : rows)
        EXPECT_EQ(contractAmountFromField(QString::fromUtf8(row.text), row.locale, kept), row.expected)
            << row.name;

    // What the field shows reads back as the same amount in every locale.
    for (const QLocale &locale : {english, german, QLocale(QLocale::French, QLocale::France), QLocale::c()}) {
        // Round trip: for each amount, including a negative one and 0.1, the text
        // contractAmountFieldText writes reads back through contractAmountFromField as the exact
        // same double in English, German, French and the C locale.
        for (const double amount : {0.0, 1200.5, 1234567.25, -3.0, 0.1}) {
            const QString text = contractAmountFieldText(amount, locale);
            EXPECT_EQ(contractAmountFromField(text, locale, std::nullopt), amount)
                << locale.name().toStdString() << " " << text.toStdString();
        }
    }
    // No amount is shown as an empty field.
    EXPECT_EQ(contractAmountFieldText(std::nullopt, english), QString());
}

TEST(EnterpriseContractSheetsLogic, GeneratorAmountIsOneNumberLiteralWhateverTheLocale)
{
    // A decimal comma in the C library's locale must not change what reads.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    // Tries common names for a locale with a decimal comma and stops at the first the system has;
    // if none exists, the cases still run under the previous locale.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            break;
    struct Row
    {
        const char *text;
        std::optional<double> expected;
    };
    // Only a plain literal passes: an optional sign, digits with an optional point, and an
    // optional exponent. Grouping, commas, surrounding spaces, currency signs, hex, inf, nan, a
    // lone point or exponent, full-width digits and a value that overflows a double, such as
    // 1e999, all give none.
    const Row rows[] = {
        {"1200.5", 1200.5},
        {"1e3", 1000.0},
        {"-2.5", -2.5},
        {"+3", 3.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E-2", 0.01},
        {"", std::nullopt},
        {"1,200", std::nullopt},
        {" 1200", std::nullopt},
        {"1200 ", std::nullopt},
        {"1200,5", std::nullopt},
        {"¥100", std::nullopt},
        {"1e", std::nullopt},
        {"e3", std::nullopt},
        {".", std::nullopt},
        {"--1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e999", std::nullopt},
        {"１２", std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(generatorAmount(row.text), row.expected) << '"' << row.text << '"';
    // Restores the saved LC_NUMERIC so that later tests in the same process see the locale they
    // started with.
    std::setlocale(LC_NUMERIC, numeric.c_str());
}

// Characters are counted as the user sees them. An e followed by a combining acute accent is one
// character made of two scalars, so ten of them enable generation and nine do not. Spaces count
// too, and a running generation always disables the button.
TEST(EnterpriseContractSheetsLogic, GeneratorNeedsTenCharactersAsTyped)
{
    const QString combiningE = QStringLiteral("e\u0301");
    struct Row
    {
        const char *name;
        QString business;
        bool generating;
        bool enabled;
    };
    const Row rows[] = {
        {"nine", QStringLiteral("一二三四五六七八九"), false, false},
        {"ten", QStringLiteral("一二三四五六七八九十"), false, true},
        {"ten spaces", QString(10, QLatin1Char(' ')), false, true},
        {"ten while running", QStringLiteral("一二三四五六七八九十"), true, false},
        {"nine characters of two scalars", combiningE.repeated(9), false, false},
        {"ten characters of two scalars", combiningE.repeated(10), false, true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(generatorCanGenerate(row.business, row.generating), row.enabled) << row.name;
}

// The draft is always a new one, with no id and no case. Its type, parties and amount come from
// the sheet, its content from the answer and its currency is CNY. A missing title becomes 未命名合同.
TEST(EnterpriseContractSheetsLogic, GeneratedDraftIsANewContractOfTheSheetsValues)
{
    brannoway::AIGeneratedContract answer;
    answer.content = "第一条 …";
    const brannoway::EnterpriseContractDraft draft =
        generatedContractDraft(answer, "技术合同", "本公司", "乙方科技", 1200.5);
    EXPECT_EQ(draft.id, std::nullopt);
    EXPECT_EQ(draft.title, "未命名合同");
    EXPECT_EQ(draft.contractType, "技术合同");
    EXPECT_EQ(draft.partyA, "本公司");
    EXPECT_EQ(draft.partyB, "乙方科技");
    EXPECT_EQ(draft.amount, 1200.5);
    EXPECT_EQ(draft.currency, "CNY");
    EXPECT_EQ(draft.content, "第一条 …");
    EXPECT_EQ(draft.caseID, std::nullopt);

    // A title the answer gives as empty is kept empty rather than replaced by the default.
    answer.title = "";
    EXPECT_EQ(generatedContractDraft(answer, "", "", "", std::nullopt).title, "");

    // A missing content and an empty content are both refused with an EnterpriseAPIError whose
    // description is checked; reaching ADD_FAILURE means no exception was thrown.
    for (const std::optional<std::string> &content :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        answer.content = content;
        try {
            (void)generatedContractDraft(answer, "", "", "", std::nullopt);
            ADD_FAILURE() << "an answer without text was taken";
        } catch (const brannoway::EnterpriseAPIError &error) {
            EXPECT_EQ(error.description(), "服务端未返回合同正文");
        }
    }
}

TEST(EnterpriseContractSheetsLogic, ScreeningContextHoldsOnlyWhileActiveUnchangedAndScoped)
{
    const EnterpriseContract opened = contract();
    // The first listed copy with the identifier is the one compared.
    EXPECT_FALSE(unchangedContract(opened, {contract(std::nullopt), opened}));
    // The opened contract counts as unchanged only when the listed copy with its id is equal to
    // it. A different version, an id that is not listed or an empty list all count as changed, and
    // other contracts in the list are ignored.
    EnterpriseContract newer = opened;
    newer.version = 4;
    EnterpriseContract other = opened;
    other.id = "ct-2";
    EXPECT_TRUE(unchangedContract(opened, {other, opened}));
    EXPECT_FALSE(unchangedContract(opened, {newer}));
    EXPECT_FALSE(unchangedContract(opened, {other}));
    EXPECT_FALSE(unchangedContract(opened, {}));

    // The context holds, in order: the profile id, the scope, the contract id, the version as text
    // and the stance's wire name. If either flag is false or there is no scope, the result is
    // none.
    const std::optional<std::string> scope = "3|user-7|ent-42";
    EXPECT_EQ(
        contractScreeningContext(true, true, scope, "p-1", opened, EnterpriseContractReviewStance::PartyA),
        (std::vector<std::string>{"p-1", "3|user-7|ent-42", "ct-1001", "3", "party_a"}));
    EXPECT_EQ(
        contractScreeningContext(false, true, scope, "p-1", opened, EnterpriseContractReviewStance::PartyA),
        std::nullopt);
    EXPECT_EQ(
        contractScreeningContext(true, false, scope, "p-1", opened, EnterpriseContractReviewStance::PartyA),
        std::nullopt);
    EXPECT_EQ(contractScreeningContext(true, true, std::nullopt, "p-1", opened,
                                       EnterpriseContractReviewStance::PartyA),
              std::nullopt);
}

// 买卖合同 and 其他 can be screened; 采购合同, an empty type and no type cannot. The line joins the title, v
// with the version, and the type with middle dots. An empty type leaves the last part blank, while
// a missing type shows 未标注类型.
TEST(EnterpriseContractSheetsLogic, ScreeningTypeTestAndContractLine)
{
    struct Row
    {
        std::optional<std::string> type;
        bool screenable;
        const char *line;
    };
    const Row rows[] = {
        {"买卖合同", true, "设备采购合同 · v3 · 买卖合同"},      {"其他", true, "设备采购合同 · v3 · 其他"},
        {"采购合同", false, "设备采购合同 · v3 · 采购合同"},     {"", false, "设备采购合同 · v3 · "},
        {std::nullopt, false, "设备采购合同 · v3 · 未标注类型"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(contractTypeIsScreenable(contract(row.type)), row.screenable) << row.line;
        EXPECT_EQ(contractScreeningLine(contract(row.type)), QString::fromUtf8(row.line));
    }
}

// A category that is present and not empty goes in brackets before the question. A weight that is
// present goes in full-width parentheses after it, zero and negative weights included.
TEST(EnterpriseContractSheetsLogic, QuestionTitles)
{
    struct Row
    {
        std::optional<std::string> category;
        std::optional<std::int64_t> weight;
        const char *title;
    };
    const Row rows[] = {
        {"付款", 3, "[付款] 付款条款是否明确（权重 3）"},
        {std::nullopt, std::nullopt, "付款条款是否明确"},
        {"", 0, "付款条款是否明确（权重 0）"},
        {"付款", std::nullopt, "[付款] 付款条款是否明确"},
        {std::nullopt, -2, "付款条款是否明确（权重 -2）"},
    };
    for (const Row &row : rows) {
        const EnterpriseContractReviewQuestion question{"q1", "付款条款是否明确", row.category, row.weight};
        EXPECT_EQ(questionTitle(question), QString::fromUtf8(row.title));
    }
}

// Answers follow the order of the questions, not of the typed map. q2 comes first with an empty
// answer because nothing was typed for it, q1 keeps its spaces, and the answer for q9, which no
// question asks, is dropped. With no questions there are no answers.
TEST(EnterpriseContractSheetsLogic, ReviewAnswersFollowTheQuestions)
{
    const std::vector<EnterpriseContractReviewQuestion> questions{{"q2", "乙？", {}, {}},
                                                                  {"q1", "甲？", {}, {}}};
    const std::vector<brannoway::EnterpriseContractReviewAnswer> expected{{"q2", ""}, {"q1", " 可以 "}};
    EXPECT_EQ(contractReviewAnswers(questions, {{"q1", " 可以 "}, {"q9", "无主"}}), expected);
    EXPECT_TRUE(contractReviewAnswers({}, {{"q1", "x"}}).empty());
}

} // namespace
} // namespace calderwick
