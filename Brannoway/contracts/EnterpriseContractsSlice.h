#pragma once

#include "Brannoway/contracts/EnterpriseContract.h"

#include <string>
#include <vector>

namespace brannoway {

/// The contracts' slice of the published state: the latest contracts and the contract types
/// the service offers.
struct EnterpriseContractsSlice
{
    std::vector<EnterpriseContract> contracts;
    std::vector<std::string> contractTypes;

    bool operator==(const EnterpriseContractsSlice &) const = default;
};

} // namespace brannoway
