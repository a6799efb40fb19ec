#pragma once

#include "Calderwick/globallegal/kit/FamilyView.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceRegister.h"

namespace calderwick {

/// The privacy governance register (F07) of one outbound project.
using EnterprisePrivacyGovernanceLifecycleView = FamilyView<&enterprisePrivacyGovernanceDescription, true>;
/// Its row of the project sheet, written by the company owner alone, in the data and AI section.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterprisePrivacyGovernanceRow();

} // namespace calderwick
