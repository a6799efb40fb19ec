#pragma once

#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <functional>
#include <stop_token>
#include <string_view>

namespace brannoway::evidence {

/// The task slots of the transfers: each holds every running upload or download, told apart
/// by their task identifiers.
inline constexpr EnterpriseTaskSlot kUploadSlot{"evidence", "upload"};
inline constexpr EnterpriseTaskSlot kDownloadSlot{"evidence", "download"};

/// Runs an upload made under `held` as a tracked task; an `unauthenticated` failure signs out
/// while `held` is still the current session (an answer of an ended session never ends a
/// newer one). A stop request stops the transfer, and the caller receives what it ends with.
void runTrackedUpload(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                      const std::function<void(std::stop_token)> &operation, std::stop_token stop = {});

/// The same for a download, at most four at a time. The file is kept until its screen
/// releases it, the limit of kept files pushes it out, or the session ends; a file that
/// arrives after its session ended is deleted and the caller gets `unauthenticated`.
EnterpriseDownloadedFile
runTrackedDownload(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                   const std::function<EnterpriseDownloadedFile(std::stop_token)> &operation,
                   std::stop_token stop = {});

/// Forgets a downloaded file its screen is done with and deletes its folder, whether
/// the store still kept it or not. Never fails.
void releaseDownloadedFile(EnterpriseWorkspace &workspace, const EnterpriseDownloadedFile &file);

/// The identifiers of the downloaded files the session keeps, oldest first.
std::vector<std::string> keptDownloadedFileIDs(EnterpriseWorkspace &workspace);

} // namespace brannoway::evidence
