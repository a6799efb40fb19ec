#pragma once

#include "Calderwick/globallegal/kit/FamilyView.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceRegister.h"

namespace calderwick {

/// The tax and finance register (F09) of one outbound project.
using EnterpriseGlobalTaxFinanceView = FamilyView<&enterpriseGlobalTaxFinanceDescription>;
/// Its row of the project sheet: read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalTaxFinanceRow();

} // namespace calderwick
