#pragma once

#include <exception>
#include <string>

namespace brannoway {

/// The text a user is shown for a failure: the service client's own Chinese texts, fixed
/// texts for transport, file-system and cancellation failures, and the unusable-answer text of
/// `EnterpriseAPIError::invalidResponse` for decoding failures and anything else. Never a
/// library's English message. Empty for no failure.
std::string enterpriseFailureDescription(const std::exception_ptr &error);

/// True when the failure is `EnterpriseAPIError::unauthenticated`.
bool enterpriseIsUnauthenticated(const std::exception_ptr &error);

} // namespace brannoway
