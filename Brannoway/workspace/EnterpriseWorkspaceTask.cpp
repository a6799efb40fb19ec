/*
 * Wraps a caught exception in a callable that rethrows it. An EnterpriseError is cloned once and
 * raised from that clone on each call; any other exception is rethrown from the stored pointer.
 */
#include "EnterpriseWorkspaceTask.h"

#include "Brannoway/support/EnterpriseError.h"

namespace brannoway {

EnterpriseKeptFailure enterpriseKeptFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EnterpriseError &e) {
        return [copy = std::shared_ptr<const EnterpriseError>(e.clone())] { copy->raise(); };
    } catch (...) {
        return [error] { std::rethrow_exception(error); };
    }
}

} // namespace brannoway
