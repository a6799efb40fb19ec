/*
 * Checks the plain helpers behind the contract screens: the one-line summary under a contract
 * title, the amount text, the detail-sheet rows and body, the filter and signer picker options,
 * and the rules for sending and completing signatures. Most tests build a table of rows and run it
 * in a loop, tagging each failure with the row's name or status. The decimal-comma guard wraps the
 * amount test so it shows that the text depends on neither the C nor the Qt locale.
 */
#include "Calderwick/contracts/EnterpriseContractsLogic.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <string>

namespace calderwick {
namespace {

using brannoway::EnterpriseContract;
using brannoway::EnterpriseContractSignature;

// Sets only the id and title, leaving every optional field absent, so each case adds just the
// fields it is about.
EnterpriseContract titled(std::string title)
{
    EnterpriseContract contract;
    contract.id = "k1";
    contract.title = std::move(title);
    return contract;
}

// Reduces rows to their value strings so a whole row list can be compared with one vector.
std::vector<std::string> values(const std::vector<ContractDetailRow> &rows)
{
    std::vector<std::string> result;
    for (const ContractDetailRow &row : rows)
        result.push_back(row.value.toStdString());
    return result;
}

/// Puts the process and Qt under a locale that writes a decimal comma, where one is installed.
class DecimalCommaLocale
{
public:
    // Saves the current LC_NUMERIC name before changing it; calling setlocale with a null name
    // only queries and changes nothing.
    DecimalCommaLocale()
        : m_numeric(std::setlocale(LC_NUMERIC, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Keeps the first candidate the system accepts; if none is installed, the C side stays as
        // it was and only the Qt default shows a decimal comma.
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr)
                break;
    }
    // Puts the C numeric locale back to its saved name, but resets Qt to the C locale rather than
    // to whatever default was set before.
    ~DecimalCommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_numeric.c_str());
        QLocale::setDefault(QLocale::c());
    }
    // Copies are deleted because each copy's destructor would restore the locales again.
    DecimalCommaLocale(const DecimalCommaLocale &) = delete;
    DecimalCommaLocale &operator=(const DecimalCommaLocale &) = delete;

private:
    // Held as a std::string because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    std::string m_numeric;
};

// Parts are joined by " · ". An absent part is dropped, but an empty string keeps its slot, which
// gives the double space in "甲公司 ·  · draft". The title never appears, and the amount comes last
// with two decimals followed by the currency.
TEST(EnterpriseContractsLogic, LineDetailKeepsPresentPartsInOrderAndAppendsTheAmount)
{
    struct Row
    {
        const char *name;
        EnterpriseContract contract;
        const char *expected;
    };
    EnterpriseContract full = titled("服务协议");
    full.contractType = "服务合同";
    full.partyA = "甲公司";
    full.partyB = "乙公司";
    full.status = "draft";
    full.amount = 1234.5;
    full.currency = "USD";
    // Copies the full contract, then makes party B empty but present and removes the amount, so
    // only the party slot differs from dropping a field.
    EnterpriseContract emptyPartyB = full;
    emptyPartyB.partyB = "";
    emptyPartyB.amount.reset();
    EnterpriseContract noCurrency = titled("采购");
    noCurrency.amount = 1234.5;
    EnterpriseContract wholeAmount = titled("采购");
    wholeAmount.status = "signed";
    // An amount of 1200 still prints as "1200.00". The empty currency is printed as is, leaving a
    // trailing space, whereas an absent one becomes CNY.
    wholeAmount.amount = 1200;
    wholeAmount.currency = "";
    const std::vector<Row> rows{
        {"a title only", titled("仅标题"), ""},
        {"everything", full, "服务合同 · 甲公司 · 乙公司 · draft · 1234.50 USD"},
        {"an empty party B keeps its place", emptyPartyB, "服务合同 · 甲公司 ·  · draft"},
        {"no currency reads CNY", noCurrency, "1234.50 CNY"},
        {"an empty currency stays empty", wholeAmount, "signed · 1200.00 "},
    };
    for (const Row &row : rows)
        EXPECT_EQ(contractLineDetail(row.contract).toStdString(), row.expected) << row.name;
}

// Under the comma locale, 1234567.891 must read "1234567.89 CNY": it is rounded to two places,
// uses a point and has no group separators. Index 3 of the detail rows is the amount, after type,
// party A and party B.
TEST(EnterpriseContractsLogic, AmountsUseAPointAndNoGroupingWhateverTheLocale)
{
    const DecimalCommaLocale locale;
    EXPECT_EQ(contractAmountText(1234.5, std::string("USD")).toStdString(), "1234.50 USD");
    EXPECT_EQ(contractAmountText(1234567.891, std::nullopt).toStdString(), "1234567.89 CNY");
    EnterpriseContract contract = titled("采购");
    contract.amount = 1234.5;
    EXPECT_EQ(contractLineDetail(contract).toStdString(), "1234.50 CNY");
    EXPECT_EQ(values(contractDetailRows(contract))[3], "1234.50 CNY");
}

// An untitled-only contract gives five "未设置" values. An empty party B shows as empty text, and an
// amount of 0 shows "0.00 USD" rather than counting as unset.
TEST(EnterpriseContractsLogic, DetailRowsMarkOnlyAbsentValuesAsUnset)
{
    const std::string unset = "未设置";
    EXPECT_EQ(values(contractDetailRows(titled("仅标题"))), (std::vector<std::string>(5, unset)));

    EnterpriseContract contract = titled("服务协议");
    contract.contractType = "服务合同";
    contract.partyA = "甲公司";
    contract.partyB = "";
    contract.amount = 0;
    contract.currency = "USD";
    contract.status = "reviewing";
    std::vector<std::string> labels;
    for (const ContractDetailRow &row : contractDetailRows(contract))
        labels.push_back(row.label.toStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"合同类型", "甲方", "乙方", "金额", "状态"}));
    EXPECT_EQ(values(contractDetailRows(contract)),
              (std::vector<std::string>{"服务合同", "甲公司", "", "0.00 USD", "reviewing"}));

    // A null or empty body falls back to this message. A single space is kept as is, so the body
    // is not trimmed before the emptiness check.
    const std::string fallback = "服务端未返回合同正文。";
    EXPECT_EQ(contractDetailContent(std::nullopt).toStdString(), fallback);
    EXPECT_EQ(contractDetailContent(std::string()).toStdString(), fallback);
    EXPECT_EQ(contractDetailContent(std::string(" ")).toStdString(), " ");
    EXPECT_EQ(contractDetailContent(std::string("第一条 …")).toStdString(), "第一条 …");
}

// Each filter list starts with an "all" entry whose value is empty, and each contract type is used
// as both its label and its value.
TEST(EnterpriseContractsLogic, FilterAndSignerOptions)
{
    const auto texts = [](const std::vector<ContractPickerOption> &options) {
        std::vector<std::pair<std::string, std::string>> result;
        for (const auto &[label, value] : options)
            result.emplace_back(label.toStdString(), value.toStdString());
        return result;
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(texts(contractStatusFilterOptions()),
              (Pairs{{"全部状态", ""}, {"草稿", "draft"}, {"审核中", "reviewing"}, {"已签署", "signed"}}));
    EXPECT_EQ(texts(contractTypeFilterOptions({})), (Pairs{{"全部类型", ""}}));
    EXPECT_EQ(texts(contractTypeFilterOptions({"服务合同", "采购合同"})),
              (Pairs{{"全部类型", ""}, {"服务合同", "服务合同"}, {"采购合同", "采购合同"}}));
    EXPECT_EQ(texts(contractSignerTypeOptions()), (Pairs{{"甲方", "party_a"}, {"乙方", "party_b"}}));
}

// A name only enables submitting if something is left after whitespace, including the ideographic
// space U+3000, is ignored. A request already running disables submitting whatever the name.
TEST(EnterpriseContractsLogic, SignatureRequestNeedsANameBeyondBlanks)
{
    struct Row
    {
        const char *name;
        QString signerName;
        bool submitting;
        bool enabled;
    };
    const std::vector<Row> rows{
        {"empty", QString(), false, false},
        {"spaces, tabs, line breaks and ideographic spaces", QStringLiteral(" \t\n\u3000 "), false, false},
        {"a name among spaces", QStringLiteral(" 张三 "), false, true},
        {"a name while the request runs", QStringLiteral("张三"), true, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(signatureRequestCanSubmit(row.signerName, row.submitting), row.enabled) << row.name;
}

// Completion is offered for every status except exactly "signed"; the check is case-sensitive and
// does not trim, so "Signed" and " signed" still offer it.
TEST(EnterpriseContractsLogic, OnlyASignedRequestHasNoCompletion)
{
    struct Row
    {
        const char *status;
        bool offered;
    };
    for (const Row &row : std::vector<Row>{
             {"signed", false}, {"pending", true}, {"", true}, {"Signed", true}, {" signed", true}}) {
        EnterpriseContractSignature signature{"s1", "张三", "party_a", row.status, std::nullopt};
        EXPECT_EQ(signatureOffersCompletion(signature), row.offered) << '"' << row.status << '"';
    }
    // The line shows the signer type and the status joined by " · ", so an empty status leaves the
    // separator trailing.
    EXPECT_EQ(signatureLine({"s1", "张三", "party_b", "", std::nullopt}).toStdString(), "party_b · ");
}

} // namespace
} // namespace calderwick
