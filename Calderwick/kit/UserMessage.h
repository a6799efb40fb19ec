#pragma once

#include <QString>

#include <exception>

namespace calderwick {

/// The Chinese text shown to the user for a failure: the service client's own description
/// for its errors, fixed texts for transport, file-system and cancellation failures, and the
/// unreadable-answer text for decoding failures and anything else. Never a library's English
/// message.
QString userMessage(std::exception_ptr error);

} // namespace calderwick
