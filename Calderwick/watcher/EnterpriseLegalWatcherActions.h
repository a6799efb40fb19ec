#pragma once

#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcher.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The legal watcher section. Each member blocks until the service has answered, publishes
/// nothing and may throw; the section keeps its own copies of what the lists return.
struct EnterpriseLegalWatcherActions
{
    std::function<std::vector<brannoway::EnterpriseLegalWatcherCandidate>(std::int64_t limit,
                                                                          std::stop_token)>
        loadLegalWatcherCandidates;
    std::function<std::vector<brannoway::EnterpriseLegalWatcherNotificationIntent>(std::int64_t limit,
                                                                                   std::stop_token)>
        loadLegalWatcherNotificationIntents;
    std::function<brannoway::EnterpriseLegalWatcherCandidate(
        const std::string &id, const brannoway::EnterpriseLegalWatcherConfirmRequest &, std::stop_token)>
        confirmLegalWatcherCandidate;
    std::function<brannoway::EnterpriseLegalWatcherCandidate(
        const std::string &id, const brannoway::EnterpriseLegalWatcherDismissRequest &, std::stop_token)>
        dismissLegalWatcherCandidate;
    std::function<brannoway::EnterpriseLegalWatcherCandidate(
        const std::string &id, const brannoway::EnterpriseLegalWatcherLeaseRequest &, std::stop_token)>
        claimLegalWatcherCandidate;
    std::function<brannoway::EnterpriseLegalWatcherCandidate(
        const std::string &id, const brannoway::EnterpriseLegalWatcherLeaseRequest &, std::stop_token)>
        takeoverLegalWatcherCandidate;
    std::function<brannoway::EnterpriseLegalWatcherCandidate(
        const std::string &id, const brannoway::EnterpriseLegalWatcherHeartbeatRequest &, std::stop_token)>
        heartbeatLegalWatcherCandidate;
    std::function<brannoway::EnterpriseLegalWatcherCandidate(
        const std::string &id, const brannoway::EnterpriseLegalWatcherReleaseRequest &, std::stop_token)>
        releaseLegalWatcherCandidate;
    std::function<brannoway::EnterpriseLegalWatcherRecalculation(const std::string &id, std::stop_token)>
        recalculateLegalWatcherCandidate;
    std::function<brannoway::EnterpriseLegalWatcherNotificationIntent(const std::string &id, std::stop_token)>
        acknowledgeLegalWatcherIntent;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseLegalWatcherActions enterpriseLegalWatcherActions(const WorkspaceModel &model);

/// The screen of the legal watcher section, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseLegalWatcherScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
