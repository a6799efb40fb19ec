#pragma once

#include "Calderwick/globallegal/kit/FamilyView.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceRegister.h"

namespace calderwick {

/// The workforce, immigration and personnel safety register (F08) of one outbound project.
using EnterpriseGlobalWorkforceView = FamilyView<&enterpriseGlobalWorkforceDescription>;
/// Its row of the project sheet: read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalWorkforceRow();

} // namespace calderwick
