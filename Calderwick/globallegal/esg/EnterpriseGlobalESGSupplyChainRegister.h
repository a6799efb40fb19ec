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

struct EnterpriseGlobalESGSupplyChainActions;

/// The ESG and supply-chain register (F13) as a description of the register kernel: four kinds
/// (supplier due-diligence assessments, environmental compliance reviews, sustainability
/// disclosure reviews, supply-chain remediation plans), two lookups for the editor's pickers
/// (third-party risk assessments, entities) that fall back to empty lists without a message.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterpriseGlobalESGSupplyChainDescription(const EnterpriseGlobalESGSupplyChainActions &actions);

/// The kinds in order, as indexes of the description's kinds.
enum class F13Kind : std::size_t
{
    Supplier,
    Environmental,
    Disclosure,
    Remediation,
};

/// The label of a status code: "待人工复核", "信息不足", or the code itself.
inline constexpr auto f13Status = &reviewStatusLabel;
/// Blank, or an HTTPS link with a host and without user information.
inline constexpr auto f13HTTPS = &validOptionalGovernanceHTTPS;
/// The trimmed text is 64 hexadecimal digits in either case.
inline constexpr auto f13SHA = &isGovernanceSHA256;
/// The trimmed text, or nothing when it is empty.
inline constexpr auto f13Optional = &trimmedOrNil;
/// A list typed as one text: split at ",", trimmed, blanks and repeats dropped, sorted (case
/// kept), the first `limit`.
[[nodiscard]] std::vector<std::string> f13List(std::string_view text, std::size_t limit);

} // namespace calderwick
