#pragma once

#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/registers/RegisterKind.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

struct EnterpriseGlobalIPActions;

/// The IP register (F10) as a description of the register kernel: four kinds (IP assets,
/// protection actions, technology licence reviews, enforcement matters) and two lookups
/// (entities, cross-border contracts).
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterpriseGlobalIPDescription(const EnterpriseGlobalIPActions &actions);

/// The kinds in order, as indexes of the description's kinds.
enum class F10Kind : std::size_t
{
    Asset,
    Protection,
    Technology,
    Enforcement,
};

using F10HistoryTarget = RegisterHistoryTarget;

/// The label of a status code: "待人工复核", "信息不足", or the code itself.
inline constexpr auto f10Status = &reviewStatusLabel;

/// The value rules of the editor's save. A link: empty after trimming, or HTTPS with a host and
/// without user information. A digest: 64 hexadecimal digits in either case after trimming. An
/// optional text: the trimmed text, absent when empty. A list: split at the ASCII comma, items
/// trimmed, empty and repeated items dropped, sorted by code point, case kept.
inline constexpr auto f10ValidHTTPS = &validOptionalGovernanceHTTPS;
inline constexpr auto f10IsSHA = &isGovernanceSHA256;
inline constexpr auto f10Optional = &trimmedOrNil;
[[nodiscard]] std::vector<std::string> f10List(std::string_view text);

} // namespace calderwick
