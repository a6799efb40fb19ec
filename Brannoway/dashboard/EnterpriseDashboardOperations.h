#pragma once

#include "Brannoway/dashboard/EnterpriseDashboardSlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <functional>
#include <stop_token>
#include <vector>

namespace brannoway {
struct EnterpriseReloadPart;
struct EnterpriseReloadHooks;
} // namespace brannoway

namespace brannoway::dashboard {

/// The task slot of the reload.
inline constexpr EnterpriseTaskSlot kRefreshSlot{"dashboard", "refresh"};

/// Reloads the dashboard: the service's health, then the table of the reload's parts that the
/// areas contribute (`EnterpriseReloadTable.h`: the member's profile, the figures, the first
/// pages of the lists, contracts, AI usage and settings), stage by stage. Never fails: load
/// failures end up in `lastError`. One reload runs at a time; a caller that comes while it runs
/// waits for it. A caller's stop request ends only its own wait; a sign-out or a new session
/// stops the reload itself. It is the store's reload hook (`reload::reloadStore`); the
/// figures it keeps are re-read after writes through `reload::refreshFiguresAfterWrite`.
void refresh(EnterpriseWorkspace &workspace, std::stop_token stop = {});

/// Publishes whether a reload runs; starting one renews the source-check revision.
void setRefreshing(EnterpriseWorkspace::Locked &locked, bool refreshing);

/// Replaces the body of every later reload of this store (an empty function restores it).
/// For tests that look only at the reload's single flight.
void setRefreshBody(EnterpriseWorkspace &workspace, std::function<void(std::stop_token)> body);

/// The reload's load of the figures, beside the first pages of the lists.
std::vector<EnterpriseReloadPart> reloadParts();
/// The reload (`refresh`) and the figures re-read after a write, as the hooks the other areas
/// call through the kernel.
EnterpriseReloadHooks reloadHooks();

} // namespace brannoway::dashboard
