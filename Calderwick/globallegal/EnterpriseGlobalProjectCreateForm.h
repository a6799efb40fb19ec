#pragma once

// The outbound project creation sheet as data for the register kernel: its form, its two
// checks, the body it sends, and the description its editor flow runs on. Widget-free.

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Calderwick/registers/RegisterKind.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

/// Sends the body and returns the project the service created.
using EnterpriseGlobalProjectCreate = std::function<brannoway::EnterpriseOutboundProject(
    const brannoway::EnterpriseOutboundProjectCreate &, std::stop_token)>;

/// A typed list: split at "," "，" ";" "；" and line feeds, each piece trimmed, empty pieces
/// dropped, and a piece equal to an earlier one dropped (canonical equivalence, case kept);
/// the rest in the order typed.
[[nodiscard]] std::vector<std::string> splitValues(std::string_view text);
/// The target codes: upper-cased before repeats are compared, so "sg, SG" is one "SG".
[[nodiscard]] std::vector<std::string> targetJurisdictionCodes(std::string_view text);

/// The form's fields: the "已发布：" line lists `publishedCodes` (one per pack, in order) and
/// is left out when there are none.
[[nodiscard]] RegisterForm projectCreateForm(const std::vector<std::string> &publishedCodes);
/// Number, name and a target code; then the activities, industry, product and customer type.
/// The second is not made while the first fails.
[[nodiscard]] std::vector<RegisterCheck> projectCreateChecks();
/// The body from the form's text state, every text trimmed; an empty launch date is absent and
/// there is never a matter.
[[nodiscard]] brannoway::EnterpriseOutboundProjectCreate projectCreateBody(const RegisterFormState &state);

/// The sheet's description: one kind whose write sends the body through `create` and leaves
/// the created project in `created` for the presenter's closure, which closes the sheet itself.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
projectCreateDescription(const std::vector<std::string> &publishedCodes, EnterpriseGlobalProjectCreate create,
                         std::shared_ptr<std::optional<brannoway::EnterpriseOutboundProject>> created);

} // namespace calderwick
