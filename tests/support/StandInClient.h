#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"

#include <string>

namespace brannoway::testing {

class StandInService;

/// The device identifier the stand-in clients send unless a test names its own provider.
inline const std::string kStandInDeviceID = "device-0123456789abcdef";
inline constexpr const char *kTestSessionJTI = "session-0123456789abcdef";

/// A client of the stand-in service at `baseURL`; without a device identifier provider in
/// `options` it sends `kStandInDeviceID`. Every test that needs a client on the stand-in
/// service makes it here.
[[nodiscard]] EnterpriseAPIClient makeStandInClient(const std::string &baseURL,
                                                    EnterpriseAPIClient::Options options = {});
[[nodiscard]] EnterpriseAPIClient makeStandInClient(const StandInService &service,
                                                    EnterpriseAPIClient::Options options = {});

} // namespace brannoway::testing
