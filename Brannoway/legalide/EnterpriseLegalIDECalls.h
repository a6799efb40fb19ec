#pragma once

#include "Brannoway/legalide/EnterpriseLegalIDE.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {

class EnterpriseAPIClient;

/// All legal IDE capabilities, in pages of 100 up to 1,000.
std::vector<EnterpriseLegalIDECapability> getLegalIDECapabilities(const EnterpriseAPIClient &client,
                                                                  const std::string &sessionJTI,
                                                                  std::stop_token stop = {});

} // namespace brannoway
