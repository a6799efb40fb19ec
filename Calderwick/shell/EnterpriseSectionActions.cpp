/*
 * Turns the workspace into the sets of callbacks the shell's sections call. Each factory fills an
 * actions struct with lambdas that capture a shared pointer to the workspace. Each lambda
 * dereferences the pointer and forwards its arguments, and in most cases a stop token, to the
 * matching `brannoway` operation, passing any result back unchanged. Because each lambda holds its
 * own copy of the pointer, the workspace lives as long as any callback built from it. Larger
 * bundles are assembled from helpers in unnamed namespaces, which take the pointer by reference
 * and copy it into every lambda they make.
 */
#include "EnterpriseSectionActions.h"

#include "Brannoway/cases/EnterpriseCaseOperations.h"
#include "Brannoway/contractreview/EnterpriseContractReviewOperations.h"
#include "Brannoway/contracts/EnterpriseContractOperations.h"
#include "Brannoway/dashboard/EnterpriseDashboardOperations.h"
#include "Brannoway/dlp/EnterpriseDLPExceptionOperations.h"
#include "Brannoway/documents/EnterpriseDocumentOperations.h"
#include "Brannoway/employees/EnterpriseEmployeeOperations.h"
#include "Brannoway/evidence/EnterpriseEvidenceOperations.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Brannoway/session/EnterpriseProfileOperations.h"
#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <utility>

namespace calderwick {

// The shell's own actions: a dashboard refresh and logout.
EnterpriseShellActions enterpriseShellActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    EnterpriseShellActions actions;
    actions.refresh = [workspace](std::stop_token stop) { brannoway::dashboard::refresh(*workspace, stop); };
    // The last capture moves the pointer in, after `refresh` has already copied it. Moving it
    // first would leave `refresh` holding a null pointer.
    actions.logout = [workspace = std::move(workspace)](std::stop_token stop) {
        brannoway::session::logout(*workspace, stop);
    };
    return actions;
}

// Several bundles share this one way of opening LegalIDE. Each call gets its own copy of the
// workspace pointer through the by-value parameter, which the lambda then takes over.
EnterpriseLegalIDEOpening enterpriseLegalIDEOpening(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    return [workspace = std::move(workspace)](const std::string &contextKind, const std::string &entityID,
                                              std::stop_token /*stop: a single critical section*/) {
        // The stop token is taken only to match the callback's signature and is never passed on.
        brannoway::legalide::openLegalIDE(*workspace, contextKind, entityID);
    };
}

namespace {

// Manages a case's access assignments; wired into the cases bundle under `access`.
EnterpriseCaseAccessActions
enterpriseCaseAccessActions(const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace)
{
    namespace cases = brannoway::cases;
    using brannoway::EnterpriseCaseAccessPermission;
    using brannoway::EnterpriseDate;
    EnterpriseCaseAccessActions actions;
    actions.load = [workspace](const std::string &caseID, std::stop_token stop) {
        cases::loadCaseAccessAdministration(*workspace, caseID, stop);
    };
    // Create takes the case's version alongside the grant; the permission, digest and optional
    // expiry pass through unchanged.
    actions.create = [workspace](const std::string &caseID, const std::string &principalUserID,
                                 EnterpriseCaseAccessPermission permission, const std::string &digest,
                                 std::optional<EnterpriseDate> expiresAt, std::int64_t caseVersion,
                                 std::stop_token stop) {
        cases::createCaseAccessAssignment(*workspace, caseID, principalUserID, permission, digest, expiresAt,
                                          caseVersion, stop);
    };
    // Update passes both the case's version and the assignment's version to the operation,
    // together with the new permission, digest and expiry.
    actions.update = [workspace](const std::string &caseID, const std::string &assignmentID,
                                 EnterpriseCaseAccessPermission permission, const std::string &digest,
                                 std::optional<EnterpriseDate> expiresAt, std::int64_t caseVersion,
                                 std::int64_t assignmentVersion, std::stop_token stop) {
        cases::updateCaseAccessAssignment(*workspace, caseID, assignmentID, permission, digest, expiresAt,
                                          caseVersion, assignmentVersion, stop);
    };
    // Revoke takes a reason and the same two versions, but no permission or expiry.
    actions.revoke = [workspace](const std::string &caseID, const std::string &assignmentID,
                                 const std::string &reason, std::int64_t caseVersion,
                                 std::int64_t assignmentVersion, std::stop_token stop) {
        cases::revokeCaseAccessAssignment(*workspace, caseID, assignmentID, reason, caseVersion,
                                          assignmentVersion, stop);
    };
    return actions;
}

} // namespace

EnterpriseCasesActions enterpriseCasesActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    namespace cases = brannoway::cases;
    EnterpriseCasesActions actions;
    // Case detail is the only member here that returns the operation's result; saving and deleting
    // return nothing.
    actions.caseDetail = [workspace](const std::string &id, std::stop_token stop) {
        return cases::caseDetail(*workspace, id, stop);
    };
    actions.saveCase = [workspace](const brannoway::EnterpriseCaseDraft &draft, std::stop_token stop) {
        cases::saveCase(*workspace, draft, stop);
    };
    actions.deleteCase = [workspace](const brannoway::EnterpriseCase &item, std::stop_token stop) {
        cases::deleteCase(*workspace, item, stop);
    };
    actions.openLegalIDE = enterpriseLegalIDEOpening(workspace);
    // The access sub-bundle gets its own copies of the pointer from the helper, separate from the
    // ones above.
    actions.access = enterpriseCaseAccessActions(workspace);
    return actions;
}

namespace {

/// The fetches and retries of the evidence originals.
void wireEvidenceAccess(EnterpriseEvidencesActions &actions,
                        const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace)
{
    namespace evidence = brannoway::evidence;
    using brannoway::EnterpriseVisualDLPRequest;
    // The first fetch of an original hands on, as given, the callbacks for a one-time code and an
    // exception reason.
    actions.downloadEvidence = [workspace](const std::string &id, const evidence::RequestTOTP &totp,
                                           const evidence::RequestExceptionReason &reason,
                                           std::stop_token stop) {
        return evidence::downloadEvidence(*workspace, id, totp, reason, stop);
    };
    actions.previewEvidence = [workspace](const std::string &id, const evidence::RequestTOTP &totp,
                                          const evidence::RequestExceptionReason &reason,
                                          std::stop_token stop) {
        return evidence::previewEvidence(*workspace, id, totp, reason, stop);
    };
    // Retries carry a clearance ID in place of those callbacks.
    actions.retryEvidenceDownload = [workspace](const std::string &id, const std::string &clearanceID,
                                                std::stop_token stop) {
        return evidence::retryEvidenceDownload(*workspace, id, clearanceID, stop);
    };
    actions.retryEvidencePreview = [workspace](const std::string &id, const std::string &clearanceID,
                                               std::stop_token stop) {
        return evidence::retryEvidencePreview(*workspace, id, clearanceID, stop);
    };
    // Visual retries call the same `retryEvidenceDownload` and `retryEvidencePreview` as the plain
    // retries, picking the overload that also takes the visual request.
    actions.retryEvidenceVisualDownload = [workspace](const std::string &id, const std::string &clearanceID,
                                                      const EnterpriseVisualDLPRequest &request,
                                                      std::stop_token stop) {
        return evidence::retryEvidenceDownload(*workspace, id, clearanceID, request, stop);
    };
    actions.retryEvidenceVisualPreview = [workspace](const std::string &id, const std::string &clearanceID,
                                                     const EnterpriseVisualDLPRequest &request,
                                                     std::stop_token stop) {
        return evidence::retryEvidencePreview(*workspace, id, clearanceID, request, stop);
    };
    // Releasing a downloaded file takes no stop token and returns nothing.
    actions.releaseDownloadedFile = [workspace](const brannoway::EnterpriseDownloadedFile &file) {
        evidence::releaseDownloadedFile(*workspace, file);
    };
}

/// The visual clearance requests of the panels.
void wireEvidenceVisualClearance(EnterpriseEvidencesActions &actions,
                                 const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace)
{
    namespace evidence = brannoway::evidence;
    using brannoway::EnterpriseVisualDLPPermission;
    // Request and refresh take the evidence ID and the permission wanted; revoke takes the earlier
    // request itself.
    actions.requestEvidenceVisualClearance =
        [workspace](const std::string &id, EnterpriseVisualDLPPermission permission, std::stop_token stop) {
            return evidence::requestEvidenceVisualClearance(*workspace, id, permission, stop);
        };
    actions.refreshEvidenceVisualClearance =
        [workspace](const std::string &id, EnterpriseVisualDLPPermission permission, std::stop_token stop) {
            return evidence::refreshEvidenceVisualClearance(*workspace, id, permission, stop);
        };
    actions.revokeEvidenceVisualClearance = [workspace](const brannoway::EnterpriseVisualDLPRequest &request,
                                                        std::stop_token stop) {
        return evidence::revokeEvidenceVisualClearance(*workspace, request, stop);
    };
}

// Lists and completes a contract's signatures; creating a signature stays a member of the
// contracts bundle itself.
EnterpriseContractSignaturesActions
enterpriseContractSignaturesActions(const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace)
{
    namespace contracts = brannoway::contracts;
    EnterpriseContractSignaturesActions actions;
    actions.signatures = [workspace](const std::string &contractID, std::stop_token stop) {
        return contracts::signatures(*workspace, contractID, stop);
    };
    actions.completeSignature = [workspace](const std::string &signatureID, std::stop_token stop) {
        contracts::completeSignature(*workspace, signatureID, stop);
    };
    return actions;
}

} // namespace

// Upload and delete are set here. The access and clearance members come from the two helpers,
// which write into the same struct before it is returned.
EnterpriseEvidencesActions
enterpriseEvidencesActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    namespace evidence = brannoway::evidence;
    EnterpriseEvidencesActions actions;
    // Upload takes a local file path and an optional case ID, both passed through as they are.
    actions.uploadEvidence = [workspace](const std::filesystem::path &fileURL,
                                         const std::optional<std::string> &caseID, const std::string &name,
                                         const std::string &type, std::stop_token stop) {
        evidence::uploadEvidence(*workspace, fileURL, caseID, name, type, stop);
    };
    actions.deleteEvidence = [workspace](const brannoway::EnterpriseEvidence &item, std::stop_token stop) {
        evidence::deleteEvidence(*workspace, item, stop);
    };
    wireEvidenceAccess(actions, workspace);
    wireEvidenceVisualClearance(actions, workspace);
    actions.openLegalIDE = enterpriseLegalIDEOpening(workspace);
    return actions;
}

namespace {

// Review of pending DLP exceptions, wired into the documents bundle under `review`; every member
// returns the operation's result.
EnterpriseDLPReviewActions
enterpriseDLPReviewActions(const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace)
{
    namespace dlp = brannoway::dlp;
    using brannoway::EnterpriseDLPException;
    EnterpriseDLPReviewActions actions;
    actions.pendingDLPExceptions = [workspace](std::stop_token stop) {
        return dlp::pendingDLPExceptions(*workspace, stop);
    };
    actions.approveDLPException = [workspace](const EnterpriseDLPException &exception, std::stop_token stop) {
        return dlp::approveDLPException(*workspace, exception, stop);
    };
    // Reject and revoke both take a reason; approve takes none.
    actions.rejectDLPException = [workspace](const EnterpriseDLPException &exception,
                                             const std::string &reason, std::stop_token stop) {
        return dlp::rejectDLPException(*workspace, exception, reason, stop);
    };
    actions.revokeDLPException = [workspace](const EnterpriseDLPException &exception,
                                             const std::string &reason, std::stop_token stop) {
        return dlp::revokeDLPException(*workspace, exception, reason, stop);
    };
    return actions;
}

/// The reads and downloads of a generated document and the exceptions filed for them.
void wireDocumentAccess(EnterpriseDocumentsActions &actions,
                        const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace)
{
    namespace documents = brannoway::documents;
    // Content and downloads each have a prepare call that takes only the document ID, and a second
    // call that takes a clearance ID. The content read takes the whole document rather than its
    // ID.
    actions.prepareDocumentContent = [workspace](const std::string &id, std::stop_token stop) {
        return documents::prepareDocumentContent(*workspace, id, stop);
    };
    actions.readDocumentContent = [workspace](const brannoway::GeneratedDocument &document,
                                              const std::string &clearanceID, std::stop_token stop) {
        return documents::readDocumentContent(*workspace, document, clearanceID, stop);
    };
    actions.prepareDocumentDownload = [workspace](const std::string &id, std::stop_token stop) {
        return documents::prepareDocumentDownload(*workspace, id, stop);
    };
    actions.downloadDocument = [workspace](const std::string &id, const std::string &clearanceID,
                                           std::stop_token stop) {
        return documents::downloadDocument(*workspace, id, clearanceID, stop);
    };
    // Exception requests go to the `dlp` operations, each built from a preflight of the matching
    // kind plus a reason.
    actions.requestDocumentContentException =
        [workspace](const brannoway::DocumentRepresentationPreflight &preflight, const std::string &reason,
                    std::stop_token stop) {
            return brannoway::dlp::requestDocumentContentException(*workspace, preflight, reason, stop);
        };
    actions.requestDocumentDownloadException =
        [workspace](const brannoway::DocumentDownloadPreflight &preflight, const std::string &reason,
                    std::stop_token stop) {
            return brannoway::dlp::requestDocumentDownloadException(*workspace, preflight, reason, stop);
        };
    // Documents release downloaded files through the evidence operation, the same one the evidence
    // bundle uses.
    actions.releaseDownloadedFile = [workspace](const brannoway::EnterpriseDownloadedFile &file) {
        brannoway::evidence::releaseDownloadedFile(*workspace, file);
    };
}

} // namespace

// Options and generation are set here; reads, downloads, LegalIDE opening and DLP review come from
// helpers.
EnterpriseDocumentsActions
enterpriseDocumentsActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    namespace documents = brannoway::documents;
    EnterpriseDocumentsActions actions;
    actions.documentOptions = [workspace](const std::string &caseID, std::stop_token stop) {
        return documents::documentOptions(*workspace, caseID, stop);
    };
    // Generation forwards every field of the request in the same order, with the amount optional,
    // and returns the operation's result.
    actions.generateDocument = [workspace](const std::string &caseID, const std::string &type,
                                           const std::string &stage, const std::string &lawsuitRequest,
                                           const std::string &factsReasons, std::optional<double> amount,
                                           const std::string &notes, std::stop_token stop) {
        return documents::generateDocument(*workspace, caseID, type, stage, lawsuitRequest, factsReasons,
                                           amount, notes, stop);
    };
    wireDocumentAccess(actions, workspace);
    actions.openLegalIDE = enterpriseLegalIDEOpening(workspace);
    actions.review = enterpriseDLPReviewActions(workspace);
    return actions;
}

// Contract lists, drafts, details, reviews, signatures, uploads, template generation and
// screening. Most go to `contracts`; review start, screening and review submission go to
// `contractreview`.
EnterpriseContractsActions
enterpriseContractsActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    namespace contracts = brannoway::contracts;
    EnterpriseContractsActions actions;
    // Reload takes the status and contract type filters and returns nothing.
    actions.reloadContracts = [workspace](const std::string &status, const std::string &contractType,
                                          std::stop_token stop) {
        contracts::reloadContracts(*workspace, status, contractType, stop);
    };
    actions.saveContract = [workspace](const brannoway::EnterpriseContractDraft &draft,
                                       std::stop_token stop) {
        contracts::saveContract(*workspace, draft, stop);
    };
    actions.deleteContract = [workspace](const brannoway::EnterpriseContract &contract,
                                         std::stop_token stop) {
        contracts::deleteContract(*workspace, contract, stop);
    };
    // Detail, reviews and summary each take the contract ID and return the operation's result.
    actions.contractDetail = [workspace](const std::string &id, std::stop_token stop) {
        return contracts::contractDetail(*workspace, id, stop);
    };
    actions.contractReviews = [workspace](const std::string &id, std::stop_token stop) {
        return contracts::contractReviews(*workspace, id, stop);
    };
    actions.contractSummary = [workspace](const std::string &id, std::stop_token stop) {
        return contracts::contractSummary(*workspace, id, stop);
    };
    actions.startContractReview = [workspace](const std::string &id, std::stop_token stop) {
        return brannoway::contractreview::startContractReview(*workspace, id, stop);
    };
    // Creating a signature names the signer and the signer type for the contract.
    actions.createSignature = [workspace](const std::string &contractID, const std::string &signerName,
                                          const std::string &signerType, std::stop_token stop) {
        return contracts::createSignature(*workspace, contractID, signerName, signerType, stop);
    };
    actions.signatures = enterpriseContractSignaturesActions(workspace);
    actions.openLegalIDE = enterpriseLegalIDEOpening(workspace);
    // Upload takes a local file with the contract type and both parties, and returns nothing.
    actions.uploadContract = [workspace](const std::filesystem::path &file, const std::string &contractType,
                                         const std::string &partyA, const std::string &partyB,
                                         std::stop_token stop) {
        contracts::uploadContract(*workspace, file, contractType, partyA, partyB, stop);
    };
    // Template generation forwards the business description, type, both parties and an optional
    // amount.
    actions.generateContractTemplate = [workspace](const std::string &businessDescription,
                                                   const std::string &contractType, const std::string &partyA,
                                                   const std::string &partyB, std::optional<double> amount,
                                                   std::stop_token stop) {
        return contracts::generateContractTemplate(*workspace, businessDescription, contractType, partyA,
                                                   partyB, amount, stop);
    };
    // The screening members sit in a nested struct: the current practice profile, and the analysis
    // of a review request.
    actions.screening.currentContractPracticeProfile = [workspace](std::stop_token stop) {
        return brannoway::contractreview::currentContractPracticeProfile(*workspace, stop);
    };
    actions.screening.analyzeContract = [workspace](const brannoway::EnterpriseContractReviewRequest &request,
                                                    std::stop_token stop) {
        return brannoway::contractreview::analyzeContract(*workspace, request, stop);
    };
    // Submitting a review forwards the answers, the risk level and the comments, and returns
    // nothing.
    actions.submitContractReview =
        [workspace](const std::string &reviewID,
                    const std::vector<brannoway::EnterpriseContractReviewAnswer> &answers,
                    const std::string &riskLevel, const std::string &comments, std::stop_token stop) {
            brannoway::contractreview::submitContractReview(*workspace, reviewID, answers, riskLevel,
                                                            comments, stop);
        };
    return actions;
}

EnterpriseEmployeesActions
enterpriseEmployeesActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    namespace employees = brannoway::employees;
    EnterpriseEmployeesActions actions;
    // Saving an employee passes an optional initial password unchanged; resetting takes the new
    // password directly.
    actions.saveEmployee = [workspace](const brannoway::EnterpriseEmployeeDraft &draft,
                                       const std::optional<std::string> &initialPassword,
                                       std::stop_token stop) {
        employees::saveEmployee(*workspace, draft, initialPassword, stop);
    };
    actions.resetEmployeePassword = [workspace](const std::string &id, const std::string &password,
                                                std::stop_token stop) {
        employees::resetEmployeePassword(*workspace, id, password, stop);
    };
    actions.deleteEmployee = [workspace](const brannoway::EnterpriseEmployee &employee,
                                         std::stop_token stop) {
        employees::deleteEmployee(*workspace, employee, stop);
    };
    actions.openLegalIDE = enterpriseLegalIDEOpening(workspace);
    return actions;
}

namespace {

// Session and device management, wired into the profile bundle under `sessions`.
EnterpriseSessionSecurityActions
enterpriseSessionSecurityActions(const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace)
{
    namespace session = brannoway::session;
    EnterpriseSessionSecurityActions actions;
    // Loading the managed sessions, rotating the privileged session and logging out everywhere
    // take only the stop token.
    actions.loadManagedSessions = [workspace](std::stop_token stop) {
        session::loadManagedSessions(*workspace, stop);
    };
    actions.rotatePrivilegedSession = [workspace](std::stop_token stop) {
        session::rotatePrivilegedSession(*workspace, stop);
    };
    actions.logoutAll = [workspace](std::stop_token stop) { session::logoutAll(*workspace, stop); };
    actions.revokeManagedSession = [workspace](const std::string &id, std::stop_token stop) {
        session::revokeManagedSession(*workspace, id, stop);
    };
    // A device is revoked by the ID of one of its sessions.
    actions.revokeManagedDevice = [workspace](const std::string &representativeSessionID,
                                              std::stop_token stop) {
        session::revokeManagedDevice(*workspace, representativeSessionID, stop);
    };
    return actions;
}

} // namespace

// The profile bundle: saving the profile, plus the session security members from the helper above.
EnterpriseProfileActions enterpriseProfileActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
{
    EnterpriseProfileActions actions;
    actions.saveProfile = [workspace](const brannoway::EnterpriseProfile &profile, std::stop_token stop) {
        brannoway::session::saveProfile(*workspace, profile, stop);
    };
    actions.sessions = enterpriseSessionSecurityActions(workspace);
    return actions;
}

} // namespace calderwick
