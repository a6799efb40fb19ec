/*
 * Sends the three visual DLP calls on an evidence item: filing a request, reading the latest one
 * and revoking one. Each identifier first passes enterpriseIdentifierSegment and is then encoded
 * into the path by enterpriseEncodedPathSegment. Answers are decoded as
 * EnterpriseVisualDLPRequest, so the wire-state rules already hold. These functions add the
 * subject check, comparing the answer with the checked segment rather than the raw evidenceID.
 */
#include "EnterpriseVisualDLPCalls.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json.hpp>

namespace brannoway {

namespace {

std::string requestsPath(const std::string &evidenceSegment)
{
    // The segment is encoded here, so callers pass the checked segment, not an encoded one.
    return "/visual-dlp/evidences/" + enterpriseEncodedPathSegment(evidenceSegment) + "/requests";
}

/// The answer must be about the evidence as it was sent, and the permission asked for.
const EnterpriseVisualDLPRequest &requireSubject(const EnterpriseVisualDLPRequest &answer,
                                                 const std::string &evidenceSegment,
                                                 EnterpriseVisualDLPPermission permission)
{
    // An answer about another evidence item or the other permission is refused, even when it
    // decoded well.
    if (!text::canonicallyEqual(answer.resourceID, evidenceSegment) || answer.permission != permission)
        throw EnterpriseAPIError::invalidResponse();
    return answer;
}

} // namespace

EnterpriseVisualDLPRequest requestEvidenceVisualClearance(const EnterpriseAPIClient &client,
                                                          std::string_view evidenceID,
                                                          EnterpriseVisualDLPPermission permission,
                                                          const std::string &sessionJTI, std::stop_token stop)
{
    // A refused identifier throws before any request is sent.
    const std::string segment = enterpriseIdentifierSegment(evidenceID);
    const nlohmann::json body{{"permission", rawValue(permission)}};
    // The body carries only the permission's raw value, e.g. {"permission": "preview"} for
    // Preview.
    EnterpriseVisualDLPRequest answer = client.sendJSON<EnterpriseVisualDLPRequest>(
        requestsPath(segment), EnterpriseHTTPMethod::Post, {}, body, sessionJTI, {}, stop);
    return requireSubject(answer, segment, permission);
}

EnterpriseVisualDLPRequest refreshEvidenceVisualClearance(const EnterpriseAPIClient &client,
                                                          std::string_view evidenceID,
                                                          EnterpriseVisualDLPPermission permission,
                                                          const std::string &sessionJTI, std::stop_token stop)
{
    const std::string segment = enterpriseIdentifierSegment(evidenceID);
    // limit=1 asks for a single request, and the first element of the list is taken as the latest.
    std::vector<URLQueryItem> query{{"permission", std::string(rawValue(permission))}, {"limit", "1"}};
    const std::vector<EnterpriseVisualDLPRequest> answers =
        client.get<std::vector<EnterpriseVisualDLPRequest>>(requestsPath(segment), std::move(query),
                                                            sessionJTI, stop);
    // An empty list means the service holds no request, and it is refused rather than returned as
    // a default record.
    if (answers.empty())
        throw EnterpriseAPIError::invalidResponse();
    return requireSubject(answers.front(), segment, permission);
}

EnterpriseVisualDLPRequest revokeEvidenceVisualClearance(const EnterpriseAPIClient &client,
                                                         const EnterpriseVisualDLPRequest &request,
                                                         const std::string &sessionJTI, std::stop_token stop)
{
    // Rejected, revoked and expired requests are refused locally, with no call made.
    if (request.status != EnterpriseVisualDLPStatus::Pending &&
        request.status != EnterpriseVisualDLPStatus::Approved)
        throw EnterpriseAPIError::invalidResponse();
    // The request id passes the same segment rule as an evidence identifier before it goes into
    // the path.
    const std::string segment = enterpriseIdentifierSegment(request.id);
    const std::string path = "/visual-dlp/requests/" + enterpriseEncodedPathSegment(segment) + "/revoke";
    EnterpriseVisualDLPRequest answer =
        client.send<EnterpriseVisualDLPRequest>(path, EnterpriseHTTPMethod::Post, {}, sessionJTI, stop);
    // The answer must be the same request id, for the same evidence and permission, and now
    // revoked; an answer still pending or approved is refused.
    if (!text::canonicallyEqual(answer.id, segment) ||
        !text::canonicallyEqual(answer.resourceID, request.resourceID) ||
        answer.permission != request.permission || answer.status != EnterpriseVisualDLPStatus::Revoked)
        throw EnterpriseAPIError::invalidResponse();
    return answer;
}

} // namespace brannoway
