#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/dlp/EnterpriseVisualDLP.h"

#include <stop_token>
#include <string>
#include <string_view>

namespace brannoway {

// Calls on the visual DLP requests of an evidence item. Every answer must be about the
// evidence (its identifier after the resource-segment rule) and the permission asked for;
// otherwise `EnterpriseAPIError::invalidResponse`.

/// Files a new request for `permission` on the evidence item.
EnterpriseVisualDLPRequest requestEvidenceVisualClearance(const EnterpriseAPIClient &client,
                                                          std::string_view evidenceID,
                                                          EnterpriseVisualDLPPermission permission,
                                                          const std::string &sessionJTI,
                                                          std::stop_token stop = {});

/// The latest request for `permission` on the evidence item; none at all is `invalidResponse`.
EnterpriseVisualDLPRequest refreshEvidenceVisualClearance(const EnterpriseAPIClient &client,
                                                          std::string_view evidenceID,
                                                          EnterpriseVisualDLPPermission permission,
                                                          const std::string &sessionJTI,
                                                          std::stop_token stop = {});

/// Revokes a pending or approved request (any other is refused before sending); the answer
/// must be the same request, now revoked.
EnterpriseVisualDLPRequest revokeEvidenceVisualClearance(const EnterpriseAPIClient &client,
                                                         const EnterpriseVisualDLPRequest &request,
                                                         const std::string &sessionJTI,
                                                         std::stop_token stop = {});

} // namespace brannoway
