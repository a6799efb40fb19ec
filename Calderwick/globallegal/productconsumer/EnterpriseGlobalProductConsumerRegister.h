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

struct EnterpriseGlobalProductConsumerActions;

/// The product and consumer register (F11) as a description of the register kernel: four kinds
/// (product launch reviews, consumer practice reviews, marketing content reviews, product
/// incident cases) and the project's entities as the one lookup.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterpriseGlobalProductConsumerDescription(const EnterpriseGlobalProductConsumerActions &actions);

/// The kinds in order, as indexes of the description's kinds; their keys, and the prefixes of
/// the editor's and the history's identities, are "launch", "practice", "marketing" and
/// "incident".
enum class F11Kind : std::size_t
{
    Launch,
    Practice,
    Marketing,
    Incident,
};

using F11HistoryTarget = RegisterHistoryTarget;

/// The label of a status code: "待人工复核", "信息不足", or the code itself.
inline constexpr auto f11Status = &reviewStatusLabel;

/// The value rules of the editor's save. A link: empty after trimming, or HTTPS with a host and
/// without user information. A digest: 64 hexadecimal digits in either case after trimming. An
/// optional text: the trimmed text, absent when empty. A list: split at the ASCII comma, items
/// trimmed, empty and repeated items dropped, sorted by code point, case kept, the first `limit`
/// kept.
inline constexpr auto f11ValidHTTPS = &validOptionalGovernanceHTTPS;
inline constexpr auto f11IsSHA = &isGovernanceSHA256;
inline constexpr auto f11Optional = &trimmedOrNil;
[[nodiscard]] std::vector<std::string> f11List(std::string_view text, std::size_t limit);

} // namespace calderwick
