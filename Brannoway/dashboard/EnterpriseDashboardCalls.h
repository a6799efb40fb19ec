#pragma once

#include "Brannoway/dashboard/EnterpriseDashboardRecords.h"

#include <stop_token>

namespace brannoway {

class EnterpriseAPIClient;

/// The readiness probe at the root of the service's host, outside the base path; it carries
/// no identity.
EnterpriseServiceHealth healthCheck(const EnterpriseAPIClient &client, std::stop_token stop = {});

} // namespace brannoway
