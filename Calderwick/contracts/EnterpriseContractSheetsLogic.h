#pragma once

#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "Brannoway/contractreview/EnterpriseContractReviewStart.h"
#include "Brannoway/contracts/EnterpriseContract.h"
#include "Calderwick/contracts/EnterpriseContractsLogic.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace calderwick {

// The rules of the contract editor, upload, generator, screening and review sheets, without
// widgets.

/// The contract types a sheet's type picker offers: the service's, or only "服务合同" when it
/// offers none.
[[nodiscard]] QStringList contractTypeOptions(const std::vector<std::string> &types);

/// "编辑企业合同" for a draft of a contract the service holds, else "录入企业合同".
[[nodiscard]] QString contractEditorTitle(const brannoway::EnterpriseContractDraft &draft);
/// A draft is saved only with a name of more than white space and line breaks.
[[nodiscard]] bool contractEditorCanSave(const brannoway::EnterpriseContractDraft &draft);

/// The amount as the editor's field shows it, in `locale`'s number format; empty for none.
[[nodiscard]] QString contractAmountFieldText(const std::optional<double> &amount, const QLocale &locale);
/// The amount after the field reads `text`: none for an empty field, the number when the text
/// reads as one in `locale`, else `current` unchanged (the user is still typing).
[[nodiscard]] std::optional<double> contractAmountFromField(const QString &text, const QLocale &locale,
                                                            const std::optional<double> &current);

/// The generator's amount: the whole text one number literal (optional sign, digits, a point,
/// an optional exponent) whatever the locale; anything else, the empty text included, is no
/// amount. Non-finite values are no amount either.
[[nodiscard]] std::optional<double> generatorAmount(const std::string &text);
/// "生成合同" needs a description of at least 10 characters as typed and no request running.
[[nodiscard]] bool generatorCanGenerate(const QString &business, bool generating);
/// The draft the generator hands over: a new contract of the sheet's type, parties and
/// amount, with the answer's text and title ("未命名合同" when it has none). An answer without
/// text fails with the service error "服务端未返回合同正文".
[[nodiscard]] brannoway::EnterpriseContractDraft
generatedContractDraft(const brannoway::AIGeneratedContract &answer, const std::string &contractType,
                       const std::string &partyA, const std::string &partyB, std::optional<double> amount);

/// True while the listed copy of `contract` (by `id`) is still equal to it in every field.
[[nodiscard]] bool unchangedContract(const brannoway::EnterpriseContract &contract,
                                     const std::vector<brannoway::EnterpriseContract> &listed);
/// What a profile reading for the screening belongs to: the reading, the scope, the contract
/// and its version and the stance; none while the sheet is inactive, the contract changed or
/// no scope holds.
[[nodiscard]] std::optional<std::vector<std::string>>
contractScreeningContext(bool active, bool unchanged, const std::optional<std::string> &scope,
                         const std::string &presentationID, const brannoway::EnterpriseContract &contract,
                         brannoway::EnterpriseContractReviewStance stance);
/// Whether the screening accepts the contract's stored type (an absent type does not pass).
[[nodiscard]] bool contractTypeIsScreenable(const brannoway::EnterpriseContract &contract);
/// "重读生效画像" reads only for an active sheet, in a scope, of a contract still as opened.
[[nodiscard]] bool screeningCanReload(bool active, bool hasScope, bool unchanged);
/// "按本次画像与立场筛查" also needs a profile read, no work running and a screenable type.
[[nodiscard]] bool screeningCanAnalyze(bool active, bool unchanged, bool hasProfile, bool busy,
                                       bool screenable);
/// The text of the screening's result area and whether it is a secondary-text placeholder.
struct ContractScreeningDisplay
{
    QString text;
    bool placeholder = false;
    bool operator==(const ContractScreeningDisplay &) const = default;
};
/// The analysis, else the profile read before screening, else the placeholder of an active or
/// a deactivated sheet.
[[nodiscard]] ContractScreeningDisplay
contractScreeningDisplay(const std::optional<brannoway::EnterpriseContractAnalysis> &analysis,
                         const std::optional<brannoway::EnterpriseContractPracticeProfile> &profile,
                         bool active);
/// The screening sheet's contract line: title, version and type ("未标注类型" without one).
[[nodiscard]] QString contractScreeningLine(const brannoway::EnterpriseContract &contract);

/// A review question's label: "[category] " before the text when the category is not empty,
/// "（权重 n）" after it when a weight is given.
[[nodiscard]] QString questionTitle(const brannoway::EnterpriseContractReviewQuestion &question);
/// One answer per question in the service's order, "" for an untouched one; answers under no
/// question's id are left out.
[[nodiscard]] std::vector<brannoway::EnterpriseContractReviewAnswer>
contractReviewAnswers(const std::vector<brannoway::EnterpriseContractReviewQuestion> &questions,
                      const std::map<std::string, std::string> &answers);
/// The review's risk levels in picker order.
[[nodiscard]] const std::vector<ContractPickerOption> &contractReviewRiskLevels();

} // namespace calderwick
