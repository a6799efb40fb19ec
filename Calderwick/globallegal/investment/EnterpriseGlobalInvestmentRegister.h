#pragma once

#include "Calderwick/registers/RegisterKind.h"

#include <memory>
#include <string>

namespace calderwick {

struct EnterpriseGlobalInvestmentActions;

/// The investment register (F14) as a description of the register kernel: four kinds
/// (investment transactions, transaction due-diligence reviews, regulatory approval plans,
/// closing plans) and one lookup (entities). A review's row carries the button that opens its
/// cell matrix.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterpriseGlobalInvestmentDescription(const EnterpriseGlobalInvestmentActions &actions);

/// The kinds in order, as indexes of the description's kinds.
enum class F14Kind : std::size_t
{
    Transaction,
    DueDiligence,
    Approval,
    Closing,
};

using F14EditorTarget = RegisterEditorTarget;
using F14HistoryTarget = RegisterHistoryTarget;

} // namespace calderwick
