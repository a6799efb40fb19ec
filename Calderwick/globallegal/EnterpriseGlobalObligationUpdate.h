#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"

#include <functional>
#include <stop_token>

namespace calderwick {

/// Sends an obligation's status change and, once the service has taken it, has the page read
/// the project and its figures again; returns after both. Only the change's failure is thrown.
using EnterpriseGlobalObligationUpdate =
    std::function<void(const brannoway::EnterpriseGlobalObligation &,
                       const brannoway::EnterpriseGlobalObligationTransition &, std::stop_token)>;

} // namespace calderwick
