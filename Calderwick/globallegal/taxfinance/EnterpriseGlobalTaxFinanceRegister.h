#pragma once

#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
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

/// The label of a status code: "仅台账", "信息不足", "待人工复核", or the code itself.
inline constexpr auto f09Status = &manualReviewStatusLabel;

} // namespace calderwick
