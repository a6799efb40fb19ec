#pragma once

#include "Brannoway/support/Timestamps.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <optional>
#include <string>

namespace brannoway {

/// The store's own slice of the published state, which every area may read and write: where the
/// reload stands, and the store's one status text. It belongs to no area, so that an area can
/// report a failure or test whether a reload runs without naming the area that runs it.
struct EnterpriseStoreStatus
{
    bool isRefreshing = false;
    std::optional<EnterpriseDate> lastRefreshedAt;
    /// The store's one status text: the first failure of the last reload, or of a restore or
    /// logout that could not finish.
    std::optional<std::string> lastError;
    /// Renewed whenever the signed-in member's profile is assigned or a reload starts, and after
    /// a sign-out; a part of the due-diligence source-check key. Not shown.
    std::string sourceCheckRevision;

    /// A fresh revision and nothing else.
    static EnterpriseStoreStatus signedOut();
    /// A reload of the previous session no longer runs.
    static EnterpriseStoreStatus afterNewSession(EnterpriseStoreStatus status)
    {
        status.isRefreshing = false;
        return status;
    }

    bool operator==(const EnterpriseStoreStatus &) const = default;
};

/// Renews the source-check revision in the section.
void renewSourceCheckRevision(EnterpriseWorkspace::Locked &locked);

} // namespace brannoway
