#pragma once

#include "Brannoway/dashboard/EnterpriseProfile.h"
#include "Brannoway/support/Timestamps.h"

#include <optional>
#include <string>

namespace brannoway {

/// The dashboard's slice of the published state: the member's profile, the service's health,
/// the figures, and where the reload stands. `lastError` is the store's one status text: the
/// first failure of the last reload, or of a restore or logout that could not finish.
struct EnterpriseDashboardSlice
{
    std::optional<EnterpriseProfile> profile;
    EnterpriseMetrics metrics;
    std::optional<EnterpriseServiceHealth> serviceHealth;
    bool isRefreshing = false;
    std::optional<EnterpriseDate> lastRefreshedAt;
    std::optional<std::string> lastError;
    /// Renewed whenever a profile is assigned or a reload starts, and after a sign-out; a
    /// part of the due-diligence source-check key. Not shown.
    std::string sourceCheckRevision;

    /// No profile and a fresh revision.
    static EnterpriseDashboardSlice signedOut();
    /// A reload of the previous session no longer runs.
    static EnterpriseDashboardSlice afterNewSession(EnterpriseDashboardSlice slice)
    {
        slice.isRefreshing = false;
        return slice;
    }

    bool operator==(const EnterpriseDashboardSlice &) const = default;
};

} // namespace brannoway
