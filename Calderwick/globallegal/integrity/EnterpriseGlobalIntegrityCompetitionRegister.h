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

struct EnterpriseGlobalIntegrityCompetitionActions;

/// The integrity and competition register (F12) as a description of the register kernel: four
/// kinds (third-party risk assessments, gift and hospitality requests, competitor contact
/// reviews, internal investigation cases) and two lookups (entities, party screenings).
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterpriseGlobalIntegrityCompetitionDescription(const EnterpriseGlobalIntegrityCompetitionActions &actions);

/// The kinds in order, as indexes of the description's kinds.
enum class F12Kind : std::size_t
{
    ThirdParty,
    Gift,
    Competition,
    Investigation,
};

using F12HistoryTarget = RegisterHistoryTarget;

/// The label of a status code: "待人工复核", "信息不足", or the code itself.
inline constexpr auto f12Status = &reviewStatusLabel;

/// The value rules of the editor's save. A link: empty after trimming, or HTTPS with a host and
/// without user information. A digest: 64 hexadecimal digits in either case after trimming. An
/// optional text: the trimmed text, absent when empty. A list: split at the ASCII comma, items
/// trimmed, empty and repeated items dropped, sorted by code point, the first `maximum` kept,
/// case kept.
inline constexpr auto f12HTTPS = &validOptionalGovernanceHTTPS;
inline constexpr auto f12SHA = &isGovernanceSHA256;
inline constexpr auto f12Optional = &trimmedOrNil;
[[nodiscard]] std::vector<std::string> f12List(std::string_view text, std::size_t maximum);

} // namespace calderwick
