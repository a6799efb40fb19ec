#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "tests/support/StandInService.h"

#include <string>

namespace brannoway::testing {

inline constexpr const char *kTestSessionJTI = "session-0123456789abcdef";

/// A client of the stand-in service with a fixed device identifier.
inline EnterpriseAPIClient makeStandInClient(const StandInService &service)
{
    EnterpriseAPIClient::Options options;
    options.deviceIDProvider = [] { return std::string("device-0123456789abcdef"); };
    return EnterpriseAPIClient(EnterpriseAPIConfiguration(service.baseURL()), options);
}

} // namespace brannoway::testing
