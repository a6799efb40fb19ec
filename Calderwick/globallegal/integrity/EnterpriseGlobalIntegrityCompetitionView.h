#pragma once

#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionRegister.h"
#include "Calderwick/globallegal/kit/FamilyView.h"

namespace calderwick {

/// The integrity and competition register (F12) of one outbound project.
using EnterpriseGlobalIntegrityCompetitionView = FamilyView<&enterpriseGlobalIntegrityCompetitionDescription>;
/// Its row of the project sheet: read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalIntegrityCompetitionRow();

} // namespace calderwick
