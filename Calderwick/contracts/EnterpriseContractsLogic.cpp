/*
 * Turns contract and signature records into the texts, picker options and enablement the contract
 * screens show, without widgets. Each option pairs the shown text with the value it sends. The
 * fixed option lists are static, built once on first use and shared by reference.
 */
#include "EnterpriseContractsLogic.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/kit/Utf8Text.h"

#include <QStringList>

namespace calderwick {

namespace {

const QString kContractSeparator = QStringLiteral(" · ");
const QString kUnset = QStringLiteral("未设置");

// Only an absent value becomes "未设置". A present empty string stays empty.
QString textOrUnset(const std::optional<std::string> &value)
{
    return value ? utf8Text(*value) : kUnset;
}

} // namespace

const std::vector<ContractPickerOption> &contractStatusFilterOptions()
{
    static const std::vector<ContractPickerOption> options{
        {QStringLiteral("全部状态"), QString()},
        {QStringLiteral("草稿"), QStringLiteral("draft")},
        {QStringLiteral("审核中"), QStringLiteral("reviewing")},
        {QStringLiteral("已签署"), QStringLiteral("signed")},
    };
    return options;
}

std::vector<ContractPickerOption> contractTypeFilterOptions(const std::vector<std::string> &types)
{
    // The first option carries the empty value that means no filter. For example, types {"采购"}
    // yield "全部类型" and then "采购" standing for "采购".
    std::vector<ContractPickerOption> options{{QStringLiteral("全部类型"), QString()}};
    for (const std::string &type : types)
        options.emplace_back(utf8Text(type), utf8Text(type));
    return options;
}

const std::vector<ContractPickerOption> &contractSignerTypeOptions()
{
    static const std::vector<ContractPickerOption> options{
        {QStringLiteral("甲方"), QStringLiteral("party_a")},
        {QStringLiteral("乙方"), QStringLiteral("party_b")},
    };
    return options;
}

QString contractAmountText(double amount, const std::optional<std::string> &currency)
{
    // QString::number always writes the C locale's form: a point and no grouping.
    return QString::number(amount, 'f', 2) + QLatin1Char(' ') +
           (currency ? utf8Text(*currency) : QStringLiteral("CNY"));
}

QString contractLineDetail(const brannoway::EnterpriseContract &contract)
{
    QStringList parts;
    // Fields are taken in this order and absent ones are skipped. For example, type "采购", status
    // "draft" and amount 1000 with no currency give "采购 · draft · 1000.00 CNY".
    for (const std::optional<std::string> &part :
         {contract.contractType, contract.partyA, contract.partyB, contract.status})
        if (part)
            parts << utf8Text(*part);
    if (contract.amount)
        parts << contractAmountText(*contract.amount, contract.currency);
    return parts.join(kContractSeparator);
}

std::vector<ContractDetailRow> contractDetailRows(const brannoway::EnterpriseContract &contract)
{
    return {
        {QStringLiteral("合同类型"), textOrUnset(contract.contractType)},
        {QStringLiteral("甲方"), textOrUnset(contract.partyA)},
        {QStringLiteral("乙方"), textOrUnset(contract.partyB)},
        {QStringLiteral("金额"),
         contract.amount ? contractAmountText(*contract.amount, contract.currency) : kUnset},
        {QStringLiteral("状态"), textOrUnset(contract.status)},
    };
}

QString contractDetailContent(const std::optional<std::string> &content)
{
    // An absent body and an empty one both read as missing.
    return content && !content->empty() ? utf8Text(*content) : QStringLiteral("服务端未返回合同正文。");
}

bool signatureRequestCanSubmit(const QString &signerName, bool submitting)
{
    // A running request blocks submission whatever the name holds. Otherwise the name must not be
    // blank by `text::isBlank`.
    return !submitting && !brannoway::text::isBlank(signerName.toStdString());
}

bool signatureOffersCompletion(const brannoway::EnterpriseContractSignature &signature)
{
    // The comparison is exact, so "Signed" or "signed " still offer completion.
    return signature.status != "signed";
}

QString signatureLine(const brannoway::EnterpriseContractSignature &signature)
{
    // Both parts are shown as the service sent them; for example, "party_a · signed".
    return utf8Text(signature.signerType) + kContractSeparator + utf8Text(signature.status);
}

} // namespace calderwick
