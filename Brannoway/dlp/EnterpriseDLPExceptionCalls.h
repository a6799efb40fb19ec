#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/dlp/EnterpriseDLPException.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// Calls on DLP exceptions. Reasons follow `enterpriseDLPExceptionReason` and are sent
// trimmed. Every answer is checked against what was asked: a new exception must be the
// fresh pending request for exactly this preflight, and a decision must move the exception
// it was made on to the expected status with the next revision and nothing else changed.

inline constexpr std::int64_t kEnterpriseDLPPendingListLimit = 100;

/// Files an exception for a blocked document download preflight.
EnterpriseDLPException requestDLPException(const EnterpriseAPIClient &client,
                                           const DocumentDownloadPreflight &preflight,
                                           std::string_view reason, const std::string &requesterID,
                                           const std::string &sessionJTI, std::stop_token stop = {});
/// Files an exception for a blocked document read that holds no exception yet.
EnterpriseDLPException requestDLPException(const EnterpriseAPIClient &client,
                                           const DocumentRepresentationPreflight &preflight,
                                           std::string_view reason, const std::string &requesterID,
                                           const std::string &sessionJTI, std::stop_token stop = {});
/// Files an exception for a blocked evidence-original read.
EnterpriseDLPException requestDLPException(const EnterpriseAPIClient &client,
                                           const EnterpriseEvidenceOriginalPreflight &preflight,
                                           std::string_view reason, const std::string &requesterID,
                                           const std::string &sessionJTI, std::stop_token stop = {});

/// The pending exceptions, in the service's order. `limit` must be 100; more than 100
/// answers is `listLimitExceeded`.
std::vector<EnterpriseDLPException> pendingDLPExceptions(const EnterpriseAPIClient &client,
                                                         std::int64_t limit, const std::string &sessionJTI,
                                                         std::stop_token stop = {});

/// Approval and rejection need a second person: when `deciderID` is the requester the call
/// is refused with `invalidResponse` before anything is sent.
EnterpriseDLPException approveDLPException(const EnterpriseAPIClient &client,
                                           const EnterpriseDLPException &exception,
                                           const std::string &deciderID, const std::string &sessionJTI,
                                           std::stop_token stop = {});
EnterpriseDLPException rejectDLPException(const EnterpriseAPIClient &client,
                                          const EnterpriseDLPException &exception, std::string_view reason,
                                          const std::string &deciderID, const std::string &sessionJTI,
                                          std::stop_token stop = {});
EnterpriseDLPException revokeDLPException(const EnterpriseAPIClient &client,
                                          const EnterpriseDLPException &exception, std::string_view reason,
                                          const std::string &sessionJTI, std::stop_token stop = {});

} // namespace brannoway
