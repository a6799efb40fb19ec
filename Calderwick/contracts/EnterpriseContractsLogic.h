#pragma once

#include "Brannoway/contracts/EnterpriseContract.h"
#include "Brannoway/contracts/EnterpriseContractSignature.h"
#include "Calderwick/kit/EnterpriseAttributeGrid.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calderwick {

// What the contract ledger, its rows and its sheets show and allow, derived from records and
// screen state without widgets.

/// A picker option: the text shown and the value it stands for.
using ContractPickerOption = std::pair<QString, QString>;

/// The ledger's status filter in picker order; the empty value means no filter.
[[nodiscard]] const std::vector<ContractPickerOption> &contractStatusFilterOptions();
/// The ledger's type filter: "全部类型" (the empty value, no filter), then every type the service
/// offers, each standing for its own text, in the service's order.
[[nodiscard]] std::vector<ContractPickerOption>
contractTypeFilterOptions(const std::vector<std::string> &types);
/// The signing sides of a signature request, in picker order.
[[nodiscard]] const std::vector<ContractPickerOption> &contractSignerTypeOptions();

/// An amount with exactly two decimals, a point and no grouping whatever the locale, then its
/// currency ("CNY" when the contract names none).
[[nodiscard]] QString contractAmountText(double amount, const std::optional<std::string> &currency);
/// A row's one-line summary: type, party A, party B and status as sent, the present ones (an
/// empty text counts) followed by the amount when there is one, joined with " · ". Empty when
/// nothing is present.
[[nodiscard]] QString contractLineDetail(const brannoway::EnterpriseContract &contract);

/// One attribute row of the detail sheet.
using ContractDetailRow = EnterpriseAttributeRow;
/// The five attribute rows in their fixed order. Only an absent value reads "未设置"; a present
/// empty text is shown empty.
[[nodiscard]] std::vector<ContractDetailRow>
contractDetailRows(const brannoway::EnterpriseContract &contract);
/// The contract text, or "服务端未返回合同正文。" when it is absent or empty.
[[nodiscard]] QString contractDetailContent(const std::optional<std::string> &content);

/// "发起签署请求" needs a signer name with more than white space and line breaks, and no request
/// of the sheet still running. The name is sent as typed.
[[nodiscard]] bool signatureRequestCanSubmit(const QString &signerName, bool submitting);
/// Every request but one the service reports exactly "signed" can still be completed.
[[nodiscard]] bool signatureOffersCompletion(const brannoway::EnterpriseContractSignature &signature);
/// A request's second line: signing side and status as the service sent them.
[[nodiscard]] QString signatureLine(const brannoway::EnterpriseContractSignature &signature);

} // namespace calderwick
