#pragma once

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

#include <vector>

namespace calderwick {

/// The register families' rows of the project sheet, in the sheet's order: seventeen
/// sections, the data and AI register's holding the privacy governance and structured diff
/// rows as well.
[[nodiscard]] const std::vector<EnterpriseGlobalProjectSheetRow> &enterpriseGlobalProjectRows();

} // namespace calderwick
