#pragma once

#include "Calderwick/registers/RegisterKind.h"

#include <memory>
#include <string>

namespace calderwick {

struct EnterpriseGlobalTaxFinanceActions;

/// The tax and finance register (F09) as a description of the register kernel: four kinds
/// (tax exposure assessments, tax compliance obligations, transfer pricing arrangements,
/// fund-flow plans), three lookups (entities, workforce engagements, trade transactions).
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterpriseGlobalTaxFinanceDescription(const EnterpriseGlobalTaxFinanceActions &actions);

/// The kinds in order, as indexes of the description's kinds.
enum class F09Kind : std::size_t
{
    Exposure,
    Obligation,
    Arrangement,
    FundFlow,
};

using F09EditorTarget = RegisterEditorTarget;
using F09HistoryTarget = RegisterHistoryTarget;
/// A failing kind check of the editor; its description is its text.
using F09InputError = RegisterInputError;

/// The label of a status code: "仅台账", "信息不足", "待人工复核", or the code itself.
[[nodiscard]] std::string f09Status(const std::string &code);

} // namespace calderwick
