#pragma once

#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainRegister.h"
#include "Calderwick/globallegal/kit/FamilyView.h"

namespace calderwick {

/// The ESG and supply-chain register (F13) of one outbound project.
using EnterpriseGlobalESGSupplyChainView = FamilyView<&enterpriseGlobalESGSupplyChainDescription>;
/// Its row of the project sheet: read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalESGSupplyChainRow();

} // namespace calderwick
