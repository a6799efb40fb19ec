#pragma once

#include "Brannoway/evidence/EnterpriseEvidenceSlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {
struct EnterpriseReloadPart;
} // namespace brannoway

namespace brannoway::evidence {

// The evidence list, uploads and deletes. Each operation works in the session held when it
// starts: once that session has ended, nothing more is published and the operation fails with
// `unauthenticated`.

/// Uploads a local file with its name, type and case (an empty "case_id" without one), texts
/// sent as given, as a tracked upload; then reloads the first page of the list and re-reads the
/// figures. A failure of either reload shows in `lastError` only. The end of the session stops
/// the transfer, and the upload fails with `unauthenticated`; the caller's stop request makes it
/// fail with `CancellationError`.
/// A file the client refuses fails with `EnterpriseMultipartError` before anything is sent.
void uploadEvidence(EnterpriseWorkspace &workspace, const std::filesystem::path &fileURL,
                    const std::optional<std::string> &caseID, const std::string &name,
                    const std::string &type, std::stop_token stop = {});
/// Deletes the item, removes every listed item with its identifier and re-reads the figures;
/// the list is not reloaded. The identifier goes into the path as one encoded segment (an empty
/// one, "." or ".." fails with `invalidResponse` before anything is sent). A refused delete
/// changes nothing and reads no figures.
void deleteEvidence(EnterpriseWorkspace &workspace, const EnterpriseEvidence &item,
                    std::stop_token stop = {});

/// The reload's load of the first page of the evidence.
std::vector<EnterpriseReloadPart> reloadParts();

} // namespace brannoway::evidence
