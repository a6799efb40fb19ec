#pragma once

#include "Brannoway/dlp/EnterpriseDLPException.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::dlp {

// DLP exceptions on documents: the requester files one for a blocked preflight, a second
// person approves or rejects it, and it may be revoked while pending or approved. Nothing is
// published or reloaded; every operation returns the service's record once it is exactly what
// was asked for (a new pending request bound to the preflight, or the one-step successor of
// the copy acted on). Reasons are trimmed and must then have 8 to 500 characters and no
// control character (a line break inside counts), else the 422 of
// `kEnterpriseDLPReasonRuleMessage`, nothing sent. Local refusals never sign out.

/// Files an exception for a blocked read preflight that holds no exception yet. Without a
/// profile, or for a preflight issued to another reader, `unauthenticated`; any other unfit
/// preflight is `invalidResponse`.
EnterpriseDLPException requestDocumentContentException(EnterpriseWorkspace &workspace,
                                                       const DocumentRepresentationPreflight &preflight,
                                                       const std::string &reason, std::stop_token stop = {});
/// Files an exception for a blocked download preflight with findings. Without a profile,
/// `unauthenticated`; an unfit preflight is `invalidResponse`.
EnterpriseDLPException requestDocumentDownloadException(EnterpriseWorkspace &workspace,
                                                        const DocumentDownloadPreflight &preflight,
                                                        const std::string &reason, std::stop_token stop = {});

/// At most 100 pending exceptions in the service's order; there is no further page. More is
/// `listLimitExceeded(100)`; an item not pending, or two with one identifier, `invalidResponse`.
std::vector<EnterpriseDLPException> pendingDLPExceptions(EnterpriseWorkspace &workspace,
                                                         std::stop_token stop = {});

/// The requester may not decide on his own request: with his profile loaded, approval and
/// rejection fail with 403 before anything is sent. Without a profile the service decides.
EnterpriseDLPException approveDLPException(EnterpriseWorkspace &workspace,
                                           const EnterpriseDLPException &exception,
                                           std::stop_token stop = {});
EnterpriseDLPException rejectDLPException(EnterpriseWorkspace &workspace,
                                          const EnterpriseDLPException &exception, const std::string &reason,
                                          std::stop_token stop = {});
/// Who may revoke is the service's decision; only a pending or approved exception is sent.
EnterpriseDLPException revokeDLPException(EnterpriseWorkspace &workspace,
                                          const EnterpriseDLPException &exception, const std::string &reason,
                                          std::stop_token stop = {});

} // namespace brannoway::dlp
