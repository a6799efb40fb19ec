#pragma once

#include <QString>

#include <exception>

namespace calderwick {

/// The Chinese text shown to the user for a failure: the core's `description()` of the error,
/// never a library's English message.
QString userMessage(std::exception_ptr error);

/// Whether a task ended because it was stopped (`CancellationError`): nothing to tell the user.
bool isCancellation(const std::exception_ptr &error);

} // namespace calderwick
