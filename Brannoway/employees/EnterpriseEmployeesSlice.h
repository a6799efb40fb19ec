#pragma once

#include "Brannoway/employees/EnterpriseEmployee.h"

#include <vector>

namespace brannoway {

/// The employees' slice of the published state: the first page of sub-accounts.
struct EnterpriseEmployeesSlice
{
    std::vector<EnterpriseEmployee> employees;

    bool operator==(const EnterpriseEmployeesSlice &) const = default;
};

} // namespace brannoway
