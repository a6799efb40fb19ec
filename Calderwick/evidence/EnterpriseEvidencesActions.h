#pragma once

#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/evidence/EnterpriseEvidence.h"
#include "Brannoway/evidence/EnterpriseEvidenceAccess.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The evidence screen, its rows and their visual DLP panels. Uploads and deletes publish the
/// changed list; the fetches hand a downloaded file to the screen, which gives it back with
/// `releaseDownloadedFile` once done with it.
struct EnterpriseEvidencesActions
{
    using Fetch = std::function<brannoway::EnterpriseDownloadedFile(
        const std::string &id, const brannoway::evidence::RequestTOTP &,
        const brannoway::evidence::RequestExceptionReason &, std::stop_token)>;
    using Retry = std::function<brannoway::EnterpriseDownloadedFile(
        const std::string &id, const std::string &clearanceID, std::stop_token)>;
    using VisualRetry = std::function<brannoway::EnterpriseDownloadedFile(
        const std::string &id, const std::string &clearanceID, const brannoway::EnterpriseVisualDLPRequest &,
        std::stop_token)>;
    using VisualClearance = std::function<brannoway::EnterpriseVisualDLPRequest(
        const std::string &id, brannoway::EnterpriseVisualDLPPermission, std::stop_token)>;

    std::function<void(const std::filesystem::path &fileURL, const std::optional<std::string> &caseID,
                       const std::string &name, const std::string &type, std::stop_token)>
        uploadEvidence;
    std::function<void(const brannoway::EnterpriseEvidence &, std::stop_token)> deleteEvidence;
    Fetch downloadEvidence;
    Fetch previewEvidence;
    Retry retryEvidenceDownload;
    Retry retryEvidencePreview;
    VisualRetry retryEvidenceVisualDownload;
    VisualRetry retryEvidenceVisualPreview;
    VisualClearance requestEvidenceVisualClearance;
    VisualClearance refreshEvidenceVisualClearance;
    std::function<brannoway::EnterpriseVisualDLPRequest(const brannoway::EnterpriseVisualDLPRequest &,
                                                        std::stop_token)>
        revokeEvidenceVisualClearance;
    /// Never fails; blocks briefly on the store, so never on the GUI thread.
    std::function<void(const brannoway::EnterpriseDownloadedFile &)> releaseDownloadedFile;
    EnterpriseLegalIDEOpening openLegalIDE;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseEvidencesActions enterpriseEvidencesActions(const WorkspaceModel &model);

/// The screen of the evidence section, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseEvidencesScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
