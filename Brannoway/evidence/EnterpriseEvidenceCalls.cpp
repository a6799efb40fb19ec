/*
 * Builds the company fetch of an evidence original from an evidence identifier, a text clearance
 * and optionally a visual clearance, and turns a visual-clearance refusal into an evidence error
 * carrying what a retry needs. The visual retry first derives the visual clearance from the
 * request, then reuses the same fetch.
 */
#include "EnterpriseEvidenceCalls.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterprisePathSegment.h"

namespace brannoway {

EnterpriseDownloadedFile downloadEvidenceOriginal(const EnterpriseAPIClient &client,
                                                  const std::string &evidenceID,
                                                  EnterpriseVisualDLPPermission permission,
                                                  const std::string &textClearanceID,
                                                  const std::optional<std::string> &visualClearanceID,
                                                  const std::string &sessionJTI, std::stop_token stop)
{
    // Both identifiers pass enterpriseIdentifierSegment before anything is sent; the segmented
    // values, not the inputs, go into the query and into any error.
    const std::string evidence = enterpriseIdentifierSegment(evidenceID);
    const std::string textClearance = enterpriseIdentifierSegment(textClearanceID);
    // clearance_id is always sent; visual_clearance_id is added only when a visual clearance is
    // given.
    std::vector<URLQueryItem> query{{"clearance_id", textClearance}};
    if (visualClearanceID)
        query.push_back({"visual_clearance_id", enterpriseIdentifierSegment(*visualClearanceID)});
    // Download is the only permission served as an attachment; any other is inline.
    const bool attachment = permission == EnterpriseVisualDLPPermission::Download;
    const std::string path = "/company/evidences/" + enterpriseEncodedPathSegment(evidence) + "/" +
                             std::string(rawValue(permission));
    try {
        // The fetch is capped at the client's maximum download size and expects a PDF with the
        // chosen disposition.
        return client.download(path, query, EnterpriseAPIClient::kMaximumDownloadBytes,
                               std::string("application/pdf"),
                               std::string(attachment ? "attachment" : "inline"), true, sessionJTI, stop);
    } catch (const EnterpriseAPIError &error) {
        const EnterpriseVisualDLPClearanceRequired *clearance = error.visualClearance();
        // Any other error, or a refusal without its clearance payload, is rethrown unchanged.
        if (error.kind() != EnterpriseAPIError::Case::VisualDLPClearanceRequired || clearance == nullptr)
            throw;
        // The new error keeps the service's code and message and adds the segmented evidence, the
        // permission and the text clearance, which is all a retry needs.
        throw EnterpriseAPIError::evidenceVisualAccessRequired(
            {clearance->code, clearance->message, evidence, permission, textClearance});
    }
}

EnterpriseDownloadedFile
retryEvidenceVisualAccess(const EnterpriseAPIClient &client, std::string_view evidenceID,
                          EnterpriseVisualDLPPermission permission, const std::string &textClearanceID,
                          const EnterpriseVisualDLPRequest &visualRequest, EnterpriseDate now,
                          const std::string &sessionJTI, std::stop_token stop)
{
    // retryClearanceID yields nothing when the request cannot serve this evidence and permission
    // at now.
    const std::optional<std::string> visualClearanceID =
        visualRequest.retryClearanceID(evidenceID, permission, now);
    if (!visualClearanceID)
        throw EnterpriseAPIError::invalidResponse();
    // A second refusal passes through the catch above again and so also comes back as
    // evidenceVisualAccessRequired.
    return downloadEvidenceOriginal(client, std::string(evidenceID), permission, textClearanceID,
                                    visualClearanceID, sessionJTI, stop);
}

} // namespace brannoway
