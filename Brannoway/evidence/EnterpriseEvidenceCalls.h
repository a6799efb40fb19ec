#pragma once

#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/dlp/EnterpriseVisualDLP.h"
#include "Brannoway/errors/EnterpriseErrorPayloads.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace brannoway {

class EnterpriseAPIClient;

/// The PDF original ("download", as an attachment) or preview ("preview", inline) of an
/// evidence item. A refused visual clearance becomes `evidenceVisualAccessRequired`.
EnterpriseDownloadedFile downloadEvidenceOriginal(const EnterpriseAPIClient &client,
                                                  const std::string &evidenceID,
                                                  EnterpriseVisualDLPPermission permission,
                                                  const std::string &textClearanceID,
                                                  const std::optional<std::string> &visualClearanceID,
                                                  const std::string &sessionJTI, std::stop_token stop = {});

/// Downloads or previews the evidence original again with both clearances: the text clearance
/// of the earlier preflight and `visualRequest`, which must be able to serve as the visual
/// clearance at `now` (otherwise `invalidResponse`, nothing sent). A second refusal for want of
/// a visual clearance is `evidenceVisualAccessRequired`.
EnterpriseDownloadedFile
retryEvidenceVisualAccess(const EnterpriseAPIClient &client, std::string_view evidenceID,
                          EnterpriseVisualDLPPermission permission, const std::string &textClearanceID,
                          const EnterpriseVisualDLPRequest &visualRequest, EnterpriseDate now,
                          const std::string &sessionJTI, std::stop_token stop = {});

} // namespace brannoway
