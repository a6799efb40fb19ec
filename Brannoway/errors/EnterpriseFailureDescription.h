#pragma once

#include <exception>
#include <string>

namespace brannoway {

/// The text a user is shown for a failure: the `description()` of the error's own type (every
/// error of the tree derives from `EnterpriseError`). Anything else is a programming error:
/// debug builds stop on it, release builds show the unusable-answer text. Empty for no failure.
std::string enterpriseFailureDescription(const std::exception_ptr &error);

/// True when the failure is `EnterpriseAPIError::unauthenticated`.
bool enterpriseIsUnauthenticated(const std::exception_ptr &error);

} // namespace brannoway
