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

using F14EditorTarget = RegisterEditorTarget;
using F14HistoryTarget = RegisterHistoryTarget;
/// The editor's state: every input as text under the names of its fields.
using F14Draft = RegisterFormState;
/// A failing kind check of the editor; its description is its text.
using F14InputError = RegisterInputError;

/// The value rules of the editor's save. A link: empty after trimming, or HTTPS with a host and
/// without user information. A digest: 64 hexadecimal digits in either case after trimming. An
/// optional text: the trimmed text, absent when empty. A code list: split at the ASCII comma,
/// items trimmed and upper-cased, empty and repeated items dropped, sorted by code point, the
/// first `limit` kept.
inline constexpr auto f14HTTPS = &validOptionalGovernanceHTTPS;
inline constexpr auto f14SHA = &isGovernanceSHA256;
inline constexpr auto f14Optional = &trimmedOrNil;
[[nodiscard]] std::vector<std::string> f14List(std::string_view text, std::size_t limit);

} // namespace calderwick
