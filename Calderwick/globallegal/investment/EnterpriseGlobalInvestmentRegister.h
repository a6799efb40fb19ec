#pragma once

#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/registers/RegisterKind.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// A code list typed as one text: split at the ASCII comma, items trimmed and upper-cased, empty
/// and repeated items dropped, sorted by code point, the first `limit` kept.
[[nodiscard]] std::vector<std::string> f14List(std::string_view text, std::size_t limit);

} // namespace calderwick
