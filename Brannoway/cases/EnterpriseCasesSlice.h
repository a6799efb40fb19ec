#pragma once

#include "Brannoway/cases/EnterpriseCase.h"
#include "Brannoway/cases/EnterpriseCaseAccess.h"

#include <optional>
#include <vector>

namespace brannoway {

/// The cases' slice of the published state: the first page of cases and the access
/// administration of the case being looked at.
struct EnterpriseCasesSlice
{
    std::vector<EnterpriseCase> cases;
    std::optional<EnterpriseCaseAccessAdministration> caseAccessAdministration;

    bool operator==(const EnterpriseCasesSlice &) const = default;
};

} // namespace brannoway
