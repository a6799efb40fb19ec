#pragma once

#include "Brannoway/errors/EnterpriseErrorPayloads.h"

#include <string>
#include <string_view>

namespace brannoway {

// The lifecycle of a DLP exception: filed by the requester for a blocked preflight,
// approved or rejected by a second person, revocable while pending or approved, expired or
// consumed (once, by the requester) by the service. The record itself is declared with the
// error payloads, since `EnterpriseAPIError::dlpExceptionPending` carries it.

inline constexpr std::string_view kEnterpriseDLPExceptionLifecycleFailure =
    "Invalid DLP exception lifecycle response";

inline constexpr std::string_view kEnterpriseDLPReasonRuleMessage =
    "例外申请或决定理由至少 8 个字且不超过 500 个字，且不得包含控制字符";

/// Whether the approver, rejecter, revoker, consumer and expiry time fit the status;
/// approver and rejecter must differ from the requester, the consumer must be the requester.
bool enterpriseDLPStateIsConsistent(const EnterpriseDLPException &exception);

/// The reason of a request, rejection or revocation as it is sent: trimmed, then safe DLP
/// text of 8 to 500 characters; otherwise `EnterpriseAPIError::server(422, …)` with the
/// rule's text.
std::string enterpriseDLPExceptionReason(std::string_view reason);

} // namespace brannoway
