#pragma once

#include "Calderwick/globallegal/kit/FamilyView.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerRegister.h"

namespace calderwick {

/// The product and consumer register (F11) of one outbound project.
using EnterpriseGlobalProductConsumerView = FamilyView<&enterpriseGlobalProductConsumerDescription>;
/// Its row of the project sheet: read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalProductConsumerRow();

} // namespace calderwick
