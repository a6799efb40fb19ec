#pragma once

#include <QString>

#include <exception>

namespace calderwick {

/// The Chinese text shown to the user for a failure: the core's `description()` of the error,
/// never a library's English message.
QString userMessage(std::exception_ptr error);

} // namespace calderwick
