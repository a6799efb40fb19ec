#pragma once

#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/registers/RegisterKind.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

struct EnterpriseGlobalDisputeCrisisExitActions;

/// The dispute, crisis and exit register (F15) as a description of the register kernel: four
/// kinds (cross-border dispute cases, regulatory crisis incidents, enforcement and recovery
/// plans, exit and wind-down plans), three lookups for the editor's pickers (entities,
/// investment transactions, internal investigations).
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterpriseGlobalDisputeCrisisExitDescription(const EnterpriseGlobalDisputeCrisisExitActions &actions);

/// The kinds in order, as indexes of the description's kinds.
enum class F15Kind : std::size_t
{
    Dispute,
    Crisis,
    Recovery,
    Exit,
};

/// Blank, or an HTTPS link with a host and without user information.
inline constexpr auto f15HTTPS = &validOptionalGovernanceHTTPS;
/// The trimmed text is 64 hexadecimal digits in either case.
inline constexpr auto f15SHA = &isGovernanceSHA256;
/// The trimmed text, or nothing when it is empty.
inline constexpr auto f15Optional = &trimmedOrNil;
/// A code list typed as one text: split at ",", trimmed and upper-cased, blanks and repeats
/// dropped, sorted, the first 50.
[[nodiscard]] std::vector<std::string> f15List(std::string_view text);

} // namespace calderwick
