#pragma once

#include "Calderwick/globallegal/ip/EnterpriseGlobalIPRegister.h"
#include "Calderwick/globallegal/kit/FamilyView.h"

namespace calderwick {

/// The IP register (F10) of one outbound project.
using EnterpriseGlobalIPView = FamilyView<&enterpriseGlobalIPDescription>;
/// Its row of the project sheet: read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalIPRow();

} // namespace calderwick
