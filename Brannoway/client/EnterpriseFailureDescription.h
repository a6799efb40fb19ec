#pragma once

#include <exception>
#include <string>

namespace brannoway {

/// The text a user is shown for a failure: the service client's own Chinese texts, and a
/// fixed Chinese text for anything else (decoding, cancellation, an unknown failure), never
/// a library's English message.
std::string enterpriseFailureDescription(const std::exception_ptr &error);

/// True when the failure is `EnterpriseAPIError::unauthenticated`.
bool enterpriseIsUnauthenticated(const std::exception_ptr &error);

} // namespace brannoway
