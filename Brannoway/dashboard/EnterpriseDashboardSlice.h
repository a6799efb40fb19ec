#pragma once

#include "Brannoway/dashboard/EnterpriseDashboardRecords.h"

#include <optional>

namespace brannoway {

/// The dashboard's slice of the published state: the service's health and the figures. Where
/// the reload stands is the store's own (`EnterpriseStoreStatus`).
struct EnterpriseDashboardSlice
{
    EnterpriseMetrics metrics;
    std::optional<EnterpriseServiceHealth> serviceHealth;

    bool operator==(const EnterpriseDashboardSlice &) const = default;
};

} // namespace brannoway
