#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcher.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {

// The watcher's service calls, its only network calls. Each sends the session identifier and
// no other header of its own (no idempotency key: the expected version, and for a lease the
// fence token, let the service refuse a stale command), decodes the answer strictly and keeps
// nothing. Local input is checked before anything is sent: a bad limit, filter or identifier
// is `EnterpriseAPIError::invalidResponse`. When a command fails after it was sent, whether the
// service applied it is unknown; callers reload the lists.

/// The candidates in the service's order: `limit` 1 to 100, `status` one of the candidate
/// statuses (exactly) when given. Two items of one identifier are `invalidResponse`.
std::vector<EnterpriseLegalWatcherCandidate>
loadLegalWatcherCandidates(const EnterpriseAPIClient &client, const std::optional<std::string> &status,
                           std::int64_t limit, const std::string &sessionJTI, std::stop_token stop = {});
/// The intents in the service's order, as the candidates are read; `state` one of the
/// delivery states when given.
std::vector<EnterpriseLegalWatcherNotificationIntent>
loadLegalWatcherNotificationIntents(const EnterpriseAPIClient &client,
                                    const std::optional<std::string> &state, std::int64_t limit,
                                    const std::string &sessionJTI, std::stop_token stop = {});

// The commands on one candidate answer with the candidate as the service now holds it, which
// is not compared with the identifier or the version asked for.

EnterpriseLegalWatcherCandidate
confirmLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                             const EnterpriseLegalWatcherConfirmRequest &request,
                             const std::string &sessionJTI, std::stop_token stop = {});
EnterpriseLegalWatcherCandidate
dismissLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                             const EnterpriseLegalWatcherDismissRequest &request,
                             const std::string &sessionJTI, std::stop_token stop = {});
EnterpriseLegalWatcherCandidate claimLegalWatcherCandidate(const EnterpriseAPIClient &client,
                                                           const std::string &id,
                                                           const EnterpriseLegalWatcherLeaseRequest &request,
                                                           const std::string &sessionJTI,
                                                           std::stop_token stop = {});
/// Takes over a lease that has expired.
EnterpriseLegalWatcherCandidate
takeoverLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                              const EnterpriseLegalWatcherLeaseRequest &request,
                              const std::string &sessionJTI, std::stop_token stop = {});
EnterpriseLegalWatcherCandidate
heartbeatLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                               const EnterpriseLegalWatcherHeartbeatRequest &request,
                               const std::string &sessionJTI, std::stop_token stop = {});
EnterpriseLegalWatcherCandidate
releaseLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                             const EnterpriseLegalWatcherReleaseRequest &request,
                             const std::string &sessionJTI, std::stop_token stop = {});

/// Has the service recompute the candidate from its source: a POST without a body.
EnterpriseLegalWatcherRecalculation recalculateLegalWatcherCandidate(const EnterpriseAPIClient &client,
                                                                     const std::string &id,
                                                                     const std::string &sessionJTI,
                                                                     std::stop_token stop = {});
/// Marks an in-app intent as read: a POST without a body.
EnterpriseLegalWatcherNotificationIntent acknowledgeLegalWatcherIntent(const EnterpriseAPIClient &client,
                                                                       const std::string &id,
                                                                       const std::string &sessionJTI,
                                                                       std::stop_token stop = {});

} // namespace brannoway
