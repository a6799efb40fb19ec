#pragma once

// What the shell and its sections do to the workspace, one plain struct of `std::function`
// per screen, named as the screen's closures are named. A screen keeps its struct, reads the
// store only through the `WorkspaceModel` and runs each member that reaches the store off the
// GUI thread through `runTask`; it never holds the store itself. The members are wired to the
// store once, in this file's functions and in `makeSectionScreen`, so a screen test builds the
// screen exactly as the application does. The home page (EnterpriseDashboardView) is the
// worked example; a new section adds its struct here and its wiring beside the others.

#include "Brannoway/cases/EnterpriseCase.h"
#include "Brannoway/cases/EnterpriseCaseAccess.h"
#include "Brannoway/client/JSONValue.h"
#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "Brannoway/contractreview/EnterpriseContractReviewStart.h"
#include "Brannoway/contracts/EnterpriseContract.h"
#include "Brannoway/contracts/EnterpriseContractSignature.h"
#include "Brannoway/dlp/EnterpriseDLPException.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/documents/EnterpriseDocument.h"
#include "Brannoway/employees/EnterpriseEmployee.h"
#include "Brannoway/evidence/EnterpriseEvidence.h"
#include "Brannoway/evidence/EnterpriseEvidenceAccess.h"
#include "Brannoway/legalide/EnterpriseLegalIDE.h"
#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/support/Timestamps.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/shell/EnterpriseSection.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {
class EnterpriseWorkspace;
}

namespace calderwick {

/// The shell's toolbar and error banner. Each member blocks and publishes its outcome on the
/// store: the shell shows it from there, never from the error.
struct EnterpriseShellActions
{
    /// Reloads the workspace's data; joins a reload already running.
    std::function<void(std::stop_token)> refresh;
    /// Ends the session on the service, then locally.
    std::function<void(std::stop_token)> logout;
};

/// The home page reaches no store: its controls only switch the shell's selection.
struct EnterpriseDashboardActions
{
    std::function<void(EnterpriseSection)> select;
};

/// The case access administration sheet of one case. Each member blocks; the store publishes
/// the administration the sheet shows, so only failures come back to it.
struct EnterpriseCaseAccessActions
{
    std::function<void(const std::string &caseID, std::stop_token)> load;
    std::function<void(const std::string &caseID, const std::string &principalUserID,
                       brannoway::EnterpriseCaseAccessPermission, const std::string &conflictEvidenceSHA256,
                       std::optional<brannoway::EnterpriseDate> expiresAt, std::int64_t expectedCaseVersion,
                       std::stop_token)>
        create;
    std::function<void(const std::string &caseID, const std::string &assignmentID,
                       brannoway::EnterpriseCaseAccessPermission, const std::string &conflictEvidenceSHA256,
                       std::optional<brannoway::EnterpriseDate> expiresAt, std::int64_t expectedCaseVersion,
                       std::int64_t expectedAssignmentVersion, std::stop_token)>
        update;
    std::function<void(const std::string &caseID, const std::string &assignmentID, const std::string &reason,
                       std::int64_t expectedCaseVersion, std::int64_t expectedAssignmentVersion,
                       std::stop_token)>
        revoke;
};

/// The cases screen and the sheets it opens. Saves and deletes publish the changed list.
struct EnterpriseCasesActions
{
    /// Fetches one case afresh; publishes nothing.
    std::function<brannoway::EnterpriseCase(const std::string &id, std::stop_token)> caseDetail;
    std::function<void(const brannoway::EnterpriseCaseDraft &, std::stop_token)> saveCase;
    std::function<void(const brannoway::EnterpriseCase &, std::stop_token)> deleteCase;
    EnterpriseLegalIDEOpening openLegalIDE;
    EnterpriseCaseAccessActions access;
};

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

/// The signatures sheet of one contract. Completing publishes nothing; the sheet reloads.
struct EnterpriseContractSignaturesActions
{
    std::function<std::vector<brannoway::EnterpriseContractSignature>(const std::string &contractID,
                                                                      std::stop_token)>
        signatures;
    std::function<void(const std::string &signatureID, std::stop_token)> completeSignature;
};

/// The context screening sheet of one contract. Both members work inside the review scope
/// and publish nothing; an answer from a scope that ended meanwhile is a cancellation.
struct EnterpriseContractScreeningActions
{
    std::function<brannoway::EnterpriseContractPracticeProfile(std::stop_token)>
        currentContractPracticeProfile;
    std::function<brannoway::EnterpriseContractAnalysis(const brannoway::EnterpriseContractReviewRequest &,
                                                        std::stop_token)>
        analyzeContract;
};

/// The contract ledger and the sheets it opens. Reloads, saves and deletes publish the changed
/// list; the reads return the service's answer to the screen and publish nothing.
struct EnterpriseContractsActions
{
    /// An empty filter is no filter.
    std::function<void(const std::string &status, const std::string &contractType, std::stop_token)>
        reloadContracts;
    std::function<void(const brannoway::EnterpriseContractDraft &, std::stop_token)> saveContract;
    std::function<void(const brannoway::EnterpriseContract &, std::stop_token)> deleteContract;
    /// Fetches one contract afresh.
    std::function<brannoway::EnterpriseContract(const std::string &id, std::stop_token)> contractDetail;
    std::function<brannoway::JSONValue(const std::string &id, std::stop_token)> contractReviews;
    std::function<brannoway::JSONValue(const std::string &id, std::stop_token)> contractSummary;
    std::function<brannoway::EnterpriseContractReviewStart(const std::string &id, std::stop_token)>
        startContractReview;
    std::function<brannoway::JSONValue(const std::string &contractID, const std::string &signerName,
                                       const std::string &signerType, std::stop_token)>
        createSignature;
    EnterpriseContractSignaturesActions signatures;
    EnterpriseLegalIDEOpening openLegalIDE;
    /// Uploads the file; the store then reloads the list.
    std::function<void(const std::filesystem::path &file, const std::string &contractType,
                       const std::string &partyA, const std::string &partyB, std::stop_token)>
        uploadContract;
    /// Fills an official template; publishes nothing.
    std::function<brannoway::AIGeneratedContract(
        const std::string &businessDescription, const std::string &contractType, const std::string &partyA,
        const std::string &partyB, std::optional<double> amount, std::stop_token)>
        generateContractTemplate;
    EnterpriseContractScreeningActions screening;
    std::function<void(const std::string &reviewID,
                       const std::vector<brannoway::EnterpriseContractReviewAnswer> &answers,
                       const std::string &riskLevel, const std::string &comments, std::stop_token)>
        submitContractReview;
};

/// The sub-account screen. Saves and deletes publish the changed list; a reset publishes nothing.
struct EnterpriseEmployeesActions
{
    /// `initialPassword` is absent for an existing account.
    std::function<void(const brannoway::EnterpriseEmployeeDraft &,
                       const std::optional<std::string> &initialPassword, std::stop_token)>
        saveEmployee;
    std::function<void(const std::string &id, const std::string &password, std::stop_token)>
        resetEmployeePassword;
    std::function<void(const brannoway::EnterpriseEmployee &, std::stop_token)> deleteEmployee;
    EnterpriseLegalIDEOpening openLegalIDE;
};

/// The session and device panel. Each member publishes the list or the revocation state it
/// changes; a sign-out that follows from one takes the panel away with the shell.
struct EnterpriseSessionSecurityActions
{
    std::function<void(std::stop_token)> loadManagedSessions;
    std::function<void(std::stop_token)> rotatePrivilegedSession;
    std::function<void(std::stop_token)> logoutAll;
    std::function<void(const std::string &id, std::stop_token)> revokeManagedSession;
    std::function<void(const std::string &representativeSessionID, std::stop_token)> revokeManagedDevice;
};

/// The enterprise settings screen: the profile save publishes the service's answer.
struct EnterpriseProfileActions
{
    std::function<void(const brannoway::EnterpriseProfile &, std::stop_token)> saveProfile;
    EnterpriseSessionSecurityActions sessions;
};

/// The model configuration sheet: each member returns the service's answer and publishes
/// nothing. Bodies go as parsed from the typed text.
struct EnterpriseModelConfigurationActions
{
    std::function<brannoway::JSONValue(std::stop_token)> modelConfigurations;
    std::function<brannoway::JSONValue(const nlohmann::json &payload, std::stop_token)>
        createModelConfiguration;
    std::function<brannoway::JSONValue(const std::string &id, const nlohmann::json &payload, std::stop_token)>
        updateModelConfiguration;
    std::function<brannoway::JSONValue(const std::string &id, std::stop_token)> deleteModelConfiguration;
    std::function<brannoway::JSONValue(const std::string &id, std::stop_token)> testModelConfiguration;
    std::function<brannoway::JSONValue(std::stop_token)> testAllModelConfigurations;
};

/// The AI router screen. Trials return the service's answer; the two settings publish the
/// value the service accepted.
struct EnterpriseAIRouterActions
{
    std::function<brannoway::JSONValue(const std::string &taskType, const std::string &query, bool longTerm,
                                       bool shortTerm, std::stop_token)>
        routeAI;
    std::function<brannoway::JSONValue(bool longTerm, bool shortTerm, std::stop_token)> routeAllAITasks;
    std::function<brannoway::JSONValue(const std::string &taskType, std::stop_token)> costComparison;
    std::function<void(const std::string &mode, std::stop_token)> setRoutingMode;
    std::function<void(const std::string &source, std::stop_token)> setModelSource;
    EnterpriseModelConfigurationActions models;
};

/// The legal IDE screen. The load publishes the catalogue; an execution returns the answer.
struct EnterpriseLegalIDEActions
{
    std::function<void(bool force, std::stop_token)> loadLegalIDECapabilities;
    /// Never waits on the service; briefly on the store, so never on the GUI thread.
    std::function<void()> cancelLegalIDECapabilitiesLoad;
    std::function<brannoway::EnterpriseLegalIDEChatAnswer(
        const brannoway::EnterpriseLegalIDECapability &, const std::string &question,
        const std::string &materials, const brannoway::EnterpriseLegalIDEIntent &, std::stop_token)>
        executeLegalIDECapability;
};

[[nodiscard]] EnterpriseShellActions
enterpriseShellActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

/// The legal IDE entry's action on the one store, for the sections that embed the entry.
[[nodiscard]] EnterpriseLegalIDEOpening
enterpriseLegalIDEOpening(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

[[nodiscard]] EnterpriseCasesActions
enterpriseCasesActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

[[nodiscard]] EnterpriseEvidencesActions
enterpriseEvidencesActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

[[nodiscard]] EnterpriseDocumentsActions
enterpriseDocumentsActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

[[nodiscard]] EnterpriseContractsActions
enterpriseContractsActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

[[nodiscard]] EnterpriseEmployeesActions
enterpriseEmployeesActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

[[nodiscard]] EnterpriseProfileActions
enterpriseProfileActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

[[nodiscard]] EnterpriseAIRouterActions
enterpriseAIRouterActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

[[nodiscard]] EnterpriseLegalIDEActions
enterpriseLegalIDEActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

} // namespace calderwick
