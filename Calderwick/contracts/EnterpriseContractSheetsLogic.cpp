/*
 * Holds the widget-free rules behind the contract editor, upload, generator, screening and review
 * sheets, as pure functions the sheets call with plain values. Amount text is parsed in two ways:
 * with locale rules for the editor field, and with a fixed, locale-free grammar (checked by
 * `isNumberLiteral` and read by `from_chars`) for the generator. The screening helpers join the
 * sheet's active, scope and unchanged flags into its button states, a context key and the text of
 * its result area. The review helpers build question labels, the ordered answer list and the risk
 * levels.
 */
#include "EnterpriseContractSheetsLogic.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace calderwick {

namespace {

// Counted by `brannoway::text::characterCount` on the UTF-8 text, not by bytes, in
// `generatorCanGenerate`.
constexpr std::size_t kMinimumBusinessCharacters = 10;
const QString kDefaultType = QStringLiteral("服务合同");

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Moves `at` past a run of ASCII digits; tells whether there was one.
bool skipDigits(const std::string &text, std::size_t &at)
{
    // `at` is both input and output. On false it is left where it started.
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at > start;
}

/// Whether the whole text is `[+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?`.
bool isNumberLiteral(const std::string &text)
{
    // Traces: "1.5e3" and ".5" and "5." pass; "." fails (no mantissa digits), "1e" fails (no
    // exponent digits), "" and "+" fail, "12a" fails at the final size check.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    bool mantissa = skipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        // A mantissa needs digits on at least one side of the point.
        mantissa = skipDigits(text, at) || mantissa;
    }
    if (!mantissa)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!skipDigits(text, at))
            return false;
    }
    // Anything left over, such as a space or a second point, rejects the whole text.
    return at == text.size();
}

} // namespace

QStringList contractTypeOptions(const std::vector<std::string> &types)
{
    if (types.empty())
        return {kDefaultType};
    QStringList options;
    for (const std::string &type : types)
        options << QString::fromStdString(type);
    return options;
}

QString contractEditorTitle(const brannoway::EnterpriseContractDraft &draft)
{
    // Only the presence of an id matters here: a draft that has one is one the service already
    // holds.
    return draft.id ? QStringLiteral("编辑企业合同") : QStringLiteral("录入企业合同");
}

bool contractEditorCanSave(const brannoway::EnterpriseContractDraft &draft)
{
    // A title of only spaces or line breaks trims to empty and blocks saving.
    return !brannoway::text::trimmed(draft.title).empty();
}

QString contractAmountFieldText(const std::optional<double> &amount, const QLocale &locale)
{
    if (!amount)
        return {};
    // Shortest round-trip form, so 0.1 shows as "0.1" and not as a long expansion of the binary
    // value.
    return locale.toString(*amount, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> contractAmountFromField(const QString &text, const QLocale &locale,
                                              const std::optional<double> &current)
{
    // Clearing the field removes the amount rather than keeping the old one.
    if (text.isEmpty())
        return std::nullopt;
    bool read = false;
    const double value = locale.toDouble(text, &read);
    // Text that does not read as a number, such as a lone "-", keeps the last good amount, so the
    // draft does not lose its value in the middle of typing.
    if (!read || !std::isfinite(value))
        return current;
    return value;
}

std::optional<double> generatorAmount(const std::string &text)
{
    if (!isNumberLiteral(text))
        return std::nullopt;
    // from_chars reads no leading "+".
    const std::size_t start = text.front() == '+' ? 1 : 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // "1e400" passes the grammar but overflows; `from_chars` reports it as out of range, so it is
    // no amount.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool generatorCanGenerate(const QString &business, bool generating)
{
    // The description is converted to a std::string before `characterCount` counts its characters.
    return !generating &&
           brannoway::text::characterCount(business.toStdString()) >= kMinimumBusinessCharacters;
}

brannoway::EnterpriseContractDraft
generatedContractDraft(const brannoway::AIGeneratedContract &answer, const std::string &contractType,
                       const std::string &partyA, const std::string &partyB, std::optional<double> amount)
{
    // A missing or empty body is reported as a server error carrying code 200, and no draft is
    // returned.
    if (!answer.content || answer.content->empty())
        throw brannoway::EnterpriseAPIError::server(200, "服务端未返回合同正文");
    brannoway::EnterpriseContractDraft draft;
    // The draft has no id, so `contractEditorTitle` shows it as a new entry.
    draft.title = answer.title.value_or("未命名合同");
    draft.contractType = contractType;
    draft.partyA = partyA;
    draft.partyB = partyB;
    draft.amount = amount;
    draft.content = *answer.content;
    return draft;
}

bool unchangedContract(const brannoway::EnterpriseContract &contract,
                       const std::vector<brannoway::EnterpriseContract> &listed)
{
    const auto found =
        std::find_if(listed.begin(), listed.end(),
                     [&](const brannoway::EnterpriseContract &item) { return item.id == contract.id; });
    // Needs a listed item with the same id that also compares equal as a whole, so a change in any
    // field, including the version, counts as changed.
    return found != listed.end() && *found == contract;
}

std::optional<std::vector<std::string>>
contractScreeningContext(bool active, bool unchanged, const std::optional<std::string> &scope,
                         const std::string &presentationID, const brannoway::EnterpriseContract &contract,
                         brannoway::EnterpriseContractReviewStance stance)
{
    // Any failing condition yields no context, rather than an empty list.
    if (!active || !unchanged || !scope)
        return std::nullopt;
    // The order is fixed: reading id, scope, contract id, version as decimal text, and the
    // stance's raw value.
    return std::vector<std::string>{presentationID, *scope, contract.id, std::to_string(contract.version),
                                    std::string(brannoway::rawValue(stance))};
}

bool contractTypeIsScreenable(const brannoway::EnterpriseContract &contract)
{
    const auto &types = brannoway::EnterpriseContractReviewRequest::kContractTypes;
    // An absent type is looked up as the empty string, so it passes only if the accepted list
    // contains "".
    const std::string type = contract.contractType.value_or("");
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool screeningCanReload(bool active, bool hasScope, bool unchanged)
{
    return active && hasScope && unchanged;
}

bool screeningCanAnalyze(bool active, bool unchanged, bool hasProfile, bool busy, bool screenable)
{
    return active && unchanged && hasProfile && !busy && screenable;
}

ContractScreeningDisplay
contractScreeningDisplay(const std::optional<brannoway::EnterpriseContractAnalysis> &analysis,
                         const std::optional<brannoway::EnterpriseContractPracticeProfile> &profile,
                         bool active)
{
    // An analysis takes precedence over a profile; neither is a placeholder.
    if (analysis)
        return {QString::fromStdString(analysis->presentationText()), false};
    if (profile)
        return {QStringLiteral("提交前已读取的画像（服务器核对 pin 后冻结）：\n") +
                    QString::fromStdString(profile->presentationText()),
                false};
    // The two placeholders tell an active sheet still waiting for a profile apart from one whose
    // contract or session changed.
    if (active)
        return {QStringLiteral("尚无本次有效结果；请先读取生效画像。"), true};
    return {QStringLiteral("合同或会话已改变，旧结果已清除。请关闭后从当前台账重新打开。"), true};
}

QString contractScreeningLine(const brannoway::EnterpriseContract &contract)
{
    const QString type =
        contract.contractType ? QString::fromStdString(*contract.contractType) : QStringLiteral("未标注类型");
    // Example: title "租赁合同", version 3, no type gives "租赁合同 · v3 · 未标注类型".
    return QString::fromStdString(contract.title) + QStringLiteral(" · v") +
           QString::number(contract.version) + QStringLiteral(" · ") + type;
}

QString questionTitle(const brannoway::EnterpriseContractReviewQuestion &question)
{
    QString title = QString::fromStdString(question.question);
    // A category that is present but empty adds no brackets.
    if (question.category && !question.category->empty())
        title.prepend(QStringLiteral("[") + QString::fromStdString(*question.category) +
                      QStringLiteral("] "));
    // Any given weight is appended, including 0, as `QString::number` formats it.
    if (question.weight)
        title += QStringLiteral("（权重 ") + QString::number(*question.weight) + QStringLiteral("）");
    return title;
}

std::vector<brannoway::EnterpriseContractReviewAnswer>
contractReviewAnswers(const std::vector<brannoway::EnterpriseContractReviewQuestion> &questions,
                      const std::map<std::string, std::string> &answers)
{
    std::vector<brannoway::EnterpriseContractReviewAnswer> list;
    list.reserve(questions.size());
    for (const brannoway::EnterpriseContractReviewQuestion &question : questions) {
        const auto found = answers.find(question.id);
        // Questions the member never edited are still sent, with "" as the answer.
        list.push_back({question.id, found == answers.end() ? std::string() : found->second});
    }
    return list;
}

const std::vector<ContractPickerOption> &contractReviewRiskLevels()
{
    // Built once on first call; each entry pairs the label shown with the value sent.
    static const std::vector<ContractPickerOption> levels{
        {QStringLiteral("低风险"), QStringLiteral("low")},
        {QStringLiteral("中风险"), QStringLiteral("medium")},
        {QStringLiteral("高风险"), QStringLiteral("high")},
    };
    return levels;
}

} // namespace calderwick
