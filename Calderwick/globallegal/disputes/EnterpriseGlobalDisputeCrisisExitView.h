#pragma once

#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitRegister.h"
#include "Calderwick/globallegal/kit/FamilyView.h"

namespace calderwick {

/// The dispute, crisis and exit register (F15) of one outbound project.
using EnterpriseGlobalDisputeCrisisExitView = FamilyView<&enterpriseGlobalDisputeCrisisExitDescription>;
/// Its row of the project sheet: read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalDisputeCrisisExitRow();

} // namespace calderwick
