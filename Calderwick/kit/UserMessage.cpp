/*
 * Turns an exception into the core's user-facing description as a QString, and tells cancellation
 * apart from other failures by rethrowing it.
 */
#include "UserMessage.h"

#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/support/Cancellation.h"

namespace calderwick {

QString userMessage(std::exception_ptr error)
{
    return QString::fromStdString(brannoway::enterpriseFailureDescription(error));
}

bool isCancellation(const std::exception_ptr &error)
{
    try {
        // Rethrown so the catch clauses match by type; any class derived from `CancellationError`
        // counts as cancellation too.
        std::rethrow_exception(error);
    } catch (const brannoway::CancellationError &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace calderwick
