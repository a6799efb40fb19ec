#include "StandInClient.h"

#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "tests/support/StandInService.h"

#include <utility>

namespace brannoway::testing {

EnterpriseAPIClient makeStandInClient(const std::string &baseURL, EnterpriseAPIClient::Options options)
{
    if (!options.deviceIDProvider)
        options.deviceIDProvider = [] { return kStandInDeviceID; };
    return EnterpriseAPIClient(EnterpriseAPIConfiguration(baseURL), std::move(options));
}

EnterpriseAPIClient makeStandInClient(const StandInService &service, EnterpriseAPIClient::Options options)
{
    // Delegates with the service's API base URL, so the device default applies here too.
    return makeStandInClient(service.baseURL(), std::move(options));
}

} // namespace brannoway::testing
