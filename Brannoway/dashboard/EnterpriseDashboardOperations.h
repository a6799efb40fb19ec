#pragma once

#include "Brannoway/dashboard/EnterpriseDashboardSlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace brannoway {
struct EnterpriseHeldSession;
}

namespace brannoway::dashboard {

/// The task slot of the reload.
inline constexpr std::string_view kRefreshSlot = "dashboard.refresh";

/// Reloads the dashboard (health, profile, figures, first pages of the lists, contracts,
/// AI usage and settings); never fails: load failures end up in `lastError`. One reload
/// runs at a time; a caller that comes while it runs waits for it. A caller's stop request
/// ends only its own wait; a sign-out or a new session stops the reload itself.
void refresh(EnterpriseWorkspace &workspace, std::stop_token stop = {});

/// Re-reads the figures after a write of the areas whose counts they show, in the session
/// the write ran in. Never fails: the figures are replaced, or the failure's text becomes
/// `lastError` and the figures stay; a caller's stop request leaves both alone. Nothing is
/// published once that session has ended.
void refreshMetrics(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                    std::stop_token stop = {});

/// Publishes the profile in the section, renewing the source-check revision.
void setProfile(EnterpriseWorkspace::Locked &locked, std::optional<EnterpriseProfile> profile);
/// Publishes whether a reload runs; starting one renews the source-check revision.
void setRefreshing(EnterpriseWorkspace::Locked &locked, bool refreshing);

/// Replaces the body of every later reload of this store (an empty function restores it).
/// For tests that look only at the reload's single flight.
void setRefreshBody(EnterpriseWorkspace &workspace, std::function<void(std::stop_token)> body);

} // namespace brannoway::dashboard
