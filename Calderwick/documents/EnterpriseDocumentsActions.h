#pragma once

#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/dlp/EnterpriseDLPException.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/documents/EnterpriseDocument.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The DLP exception review panel. Nothing is published: each member returns the service's
/// answer to the panel, which reloads its own list.
struct EnterpriseDLPReviewActions
{
    std::function<std::vector<brannoway::EnterpriseDLPException>(std::stop_token)> pendingDLPExceptions;
    std::function<brannoway::EnterpriseDLPException(const brannoway::EnterpriseDLPException &,
                                                    std::stop_token)>
        approveDLPException;
    std::function<brannoway::EnterpriseDLPException(const brannoway::EnterpriseDLPException &,
                                                    const std::string &reason, std::stop_token)>
        rejectDLPException;
    std::function<brannoway::EnterpriseDLPException(const brannoway::EnterpriseDLPException &,
                                                    const std::string &reason, std::stop_token)>
        revokeDLPException;
};

/// The documents screen, its exception sheets and the review panel below it. Nothing is
/// published: every member returns the service's answer to the screen. A downloaded file is
/// the screen's to give back with `releaseDownloadedFile` once saved or not.
struct EnterpriseDocumentsActions
{
    std::function<brannoway::DocumentOptions(const std::string &caseID, std::stop_token)> documentOptions;
    std::function<brannoway::GeneratedDocument(const std::string &caseID, const std::string &type,
                                               const std::string &stage, const std::string &lawsuitRequest,
                                               const std::string &factsReasons, std::optional<double> amount,
                                               const std::string &notes, std::stop_token)>
        generateDocument;
    std::function<brannoway::DocumentRepresentationPreflight(const std::string &id, std::stop_token)>
        prepareDocumentContent;
    std::function<brannoway::GeneratedDocument(const brannoway::GeneratedDocument &,
                                               const std::string &clearanceID, std::stop_token)>
        readDocumentContent;
    std::function<brannoway::DocumentDownloadPreflight(const std::string &id, std::stop_token)>
        prepareDocumentDownload;
    std::function<brannoway::EnterpriseDownloadedFile(const std::string &id, const std::string &clearanceID,
                                                      std::stop_token)>
        downloadDocument;
    std::function<brannoway::EnterpriseDLPException(const brannoway::DocumentRepresentationPreflight &,
                                                    const std::string &reason, std::stop_token)>
        requestDocumentContentException;
    std::function<brannoway::EnterpriseDLPException(const brannoway::DocumentDownloadPreflight &,
                                                    const std::string &reason, std::stop_token)>
        requestDocumentDownloadException;
    /// Never fails; blocks briefly on the store, so never on the GUI thread.
    std::function<void(const brannoway::EnterpriseDownloadedFile &)> releaseDownloadedFile;
    EnterpriseLegalIDEOpening openLegalIDE;
    EnterpriseDLPReviewActions review;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseDocumentsActions enterpriseDocumentsActions(const WorkspaceModel &model);

/// The screen of the documents section, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseDocumentsScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
