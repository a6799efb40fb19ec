#pragma once

#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/errors/EnterpriseErrorPayloads.h"

#include <optional>
#include <stop_token>
#include <string>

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

} // namespace brannoway
