#pragma once

#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIRegister.h"
#include "Calderwick/globallegal/kit/ProjectRegisterView.h"

namespace calderwick {

/// The data privacy and AI governance register (F07) of one outbound project.
using EnterpriseGlobalDataAIView =
    AlwaysReadRegisterView<EnterpriseGlobalDataAIActions, &enterpriseGlobalDataAIDescription>;
/// Its row of the project sheet, written under the sheet's own right, heads its section.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalDataAIRow();

} // namespace calderwick
