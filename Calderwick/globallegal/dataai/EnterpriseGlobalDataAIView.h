#pragma once

#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIRegister.h"
#include "Calderwick/globallegal/kit/FamilyView.h"

namespace calderwick {

/// The data privacy and AI governance register (F07) of one outbound project.
using EnterpriseGlobalDataAIView = FamilyView<&enterpriseGlobalDataAIDescription, true>;
/// Its row of the project sheet, written under the sheet's own right, heads its section.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalDataAIRow();

} // namespace calderwick
