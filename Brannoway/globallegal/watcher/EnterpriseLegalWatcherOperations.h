#pragma once

#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcher.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The legal watcher section's store operations: each is the watcher's service call of the same
// name under the held session, with the frame's session test first and its sign-out rule
// around the call. Arguments pass unchanged to the call, which checks them before anything is
// sent (`invalidResponse`); no status or state filter is sent and nothing is kept.

/// The candidate queue, one page of `limit` (1 to 100).
std::vector<EnterpriseLegalWatcherCandidate>
loadLegalWatcherCandidates(EnterpriseWorkspace &workspace, std::int64_t limit, std::stop_token stop = {});
/// The in-app notification intents, one page of `limit` (1 to 100).
std::vector<EnterpriseLegalWatcherNotificationIntent>
loadLegalWatcherNotificationIntents(EnterpriseWorkspace &workspace, std::int64_t limit,
                                    std::stop_token stop = {});

EnterpriseLegalWatcherCandidate
confirmLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                             const EnterpriseLegalWatcherConfirmRequest &request, std::stop_token stop = {});
EnterpriseLegalWatcherCandidate
dismissLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                             const EnterpriseLegalWatcherDismissRequest &request, std::stop_token stop = {});
EnterpriseLegalWatcherCandidate claimLegalWatcherCandidate(EnterpriseWorkspace &workspace,
                                                           const std::string &id,
                                                           const EnterpriseLegalWatcherLeaseRequest &request,
                                                           std::stop_token stop = {});
/// Takes over a lease that has expired.
EnterpriseLegalWatcherCandidate
takeoverLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                              const EnterpriseLegalWatcherLeaseRequest &request, std::stop_token stop = {});
EnterpriseLegalWatcherCandidate
heartbeatLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                               const EnterpriseLegalWatcherHeartbeatRequest &request,
                               std::stop_token stop = {});
EnterpriseLegalWatcherCandidate
releaseLegalWatcherCandidate(EnterpriseWorkspace &workspace, const std::string &id,
                             const EnterpriseLegalWatcherReleaseRequest &request, std::stop_token stop = {});
/// A POST without a body.
EnterpriseLegalWatcherRecalculation recalculateLegalWatcherCandidate(EnterpriseWorkspace &workspace,
                                                                     const std::string &id,
                                                                     std::stop_token stop = {});
/// A POST without a body.
EnterpriseLegalWatcherNotificationIntent acknowledgeLegalWatcherIntent(EnterpriseWorkspace &workspace,
                                                                       const std::string &id,
                                                                       std::stop_token stop = {});

} // namespace brannoway::globallegal
