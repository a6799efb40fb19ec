/*
 * Performs the document calls against the service and hands each result back without publishing
 * anything to the workspace. Each call takes the held session from `requireHeldSession`, then
 * sends through `authenticatedGet`, `authenticatedSend` or a tracked download. Reading a text
 * needs a clearance that the caller obtained from a read preflight, and `readDocumentContent`
 * validates the answer through `GeneratedDocument::attaching`. Downloading needs a clearance from
 * a download preflight and runs through `evidence::runTrackedDownload`.
 */
#include "EnterpriseDocumentOperations.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Brannoway/session/EnterpriseSignedInMember.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

namespace brannoway::documents {

namespace {

/// "/documents/<segment><suffix>"; the documents' own paths carry no company prefix.
std::string documentPath(std::string_view identifier, std::string_view suffix = {})
{
    // Only `identifier` is encoded, as one path segment, and `suffix` is appended as given. For
    // example, "d1" with "/download" gives "/documents/" plus the encoded "d1" plus "/download".
    // Three callers pass an identifier already passed through `enterpriseIdentifierSegment`;
    // `prepareDocumentDownload` passes its raw `id`.
    return "/documents/" + enterpriseEncodedPathSegment(identifier) + std::string(suffix);
}

} // namespace

DocumentOptions documentOptions(EnterpriseWorkspace &workspace, const std::string &caseID,
                                std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // `caseID` goes into the query without trimming or an identifier check.
    return authenticatedGet<DocumentOptions>(workspace, held, "/company/documents/options",
                                             {{"case_id", caseID}}, stop);
}

GeneratedDocument generateDocument(EnterpriseWorkspace &workspace, const std::string &caseID,
                                   const std::string &type, const std::string &stage,
                                   const std::string &lawsuitRequest, const std::string &factsReasons,
                                   std::optional<double> amount, const std::string &notes,
                                   std::stop_token stop)
{
    const DocumentGenerationRequest body{caseID, type, stage, lawsuitRequest, factsReasons, amount, notes};
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // `body.encode()` runs only once a held session was found, so an amount that fails encoding is
    // reported only when signed in.
    const auto metadata = authenticatedSend<CompanyDocumentGenerationMetadata>(
        workspace, held, "/company/documents/generate", EnterpriseHTTPMethod::Post, body.encode(), stop);
    // A generation answer that decoded correctly is still rejected when it names another case, and
    // no document is returned.
    if (!text::canonicallyEqual(metadata.caseID, caseID))
        throw EnterpriseAPIError::invalidResponse();
    return GeneratedDocument::fromMetadata(metadata);
}

DocumentRepresentationPreflight prepareDocumentContent(EnterpriseWorkspace &workspace, const std::string &id,
                                                       std::stop_token stop)
{
    const std::string path = documentPath(enterpriseIdentifierSegment(id), "/representation-preflights");
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // Asks for the "json_content" representation, the one that `readDocumentContent` later returns
    // as text.
    const DocumentRepresentationPreflightRequest body{"json_content"};
    auto preflight = authenticatedSend<DocumentRepresentationPreflight>(
        workspace, held, path, EnterpriseHTTPMethod::Post, body.encode(), stop);
    (void)preflight.validated();
    // Read after the answer, so that a sign-out or another member meanwhile fails the test.
    const bool forThisReader = workspace.withState([&](const EnterpriseWorkspace::Locked &locked) {
        // The profile is read under the workspace lock, so the check sees one consistent state.
        // When no profile is signed in the test is false.
        const std::optional<EnterpriseProfile> &profile = session::signedInProfile(locked.state());
        return profile && text::canonicallyEqual(profile->id, preflight.recipientUserID);
    });
    if (!forThisReader)
        throw EnterpriseAPIError::invalidResponse();
    return preflight;
}

GeneratedDocument readDocumentContent(EnterpriseWorkspace &workspace, const GeneratedDocument &document,
                                      const std::string &clearanceID, std::stop_token stop)
{
    const std::optional<std::string> resolved = document.resolvedID();
    if (!resolved)
        throw EnterpriseAPIError::invalidResponse();
    const std::string path = documentPath(enterpriseIdentifierSegment(*resolved));
    // The clearance is trimmed and checked by the identifier rule before the session is taken,
    // like the document identifier.
    std::vector<URLQueryItem> query{{"clearance_id", enterpriseIdentifierSegment(clearanceID)}};
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    const auto detail =
        authenticatedGet<EnterpriseDocumentDetail>(workspace, held, path, std::move(query), stop);
    // The path was built from the resolved identifier, but `attaching` compares the detail with
    // the document's own fields, and on any mismatch it throws instead of returning a text.
    return document.attaching(detail);
}

DocumentDownloadPreflight prepareDocumentDownload(EnterpriseWorkspace &workspace, const std::string &id,
                                                  std::stop_token stop)
{
    // Unlike the other three calls that build a document path, this one passes the raw `id`, so
    // only the path-segment encoder judges it and it is not trimmed.
    const std::string path = documentPath(id, "/download-preflights");
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // Asks for the "txt" format, which `downloadDocument` later fetches as a file.
    const DocumentDownloadPreflightRequest body{"txt"};
    auto preflight = authenticatedSend<DocumentDownloadPreflight>(
        workspace, held, path, EnterpriseHTTPMethod::Post, body.encode(), stop);
    (void)preflight.validated();
    return preflight;
}

EnterpriseDownloadedFile downloadDocument(EnterpriseWorkspace &workspace, const std::string &id,
                                          const std::string &clearanceID, std::stop_token stop)
{
    // Here the session is required before the identifier and the clearance are checked, the
    // opposite of the order used by `prepareDocumentContent` and `readDocumentContent`.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    const std::string path = documentPath(enterpriseIdentifierSegment(id), "/download");
    const std::vector<URLQueryItem> query{{"clearance_id", enterpriseIdentifierSegment(clearanceID)}};
    const EnterpriseAPIClient &client = workspace.client();
    return evidence::runTrackedDownload(
        workspace, held,
        [&](std::stop_token transferStop) {
            // The size cap and `held.sessionJTI` tie the transfer to the session held when the
            // call began, and `transferStop` comes from the tracker rather than from the caller's
            // `stop`.
            return client.download(path, query, EnterpriseAPIClient::kMaximumDownloadBytes, std::nullopt,
                                   std::nullopt, false, held.sessionJTI, transferStop);
        },
        stop);
}

} // namespace brannoway::documents
