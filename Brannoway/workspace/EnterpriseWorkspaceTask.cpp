#include "EnterpriseWorkspaceTask.h"

#include "Brannoway/client/EnterpriseAPIError.h"
#include "Brannoway/client/EnterpriseTransportError.h"
#include "Brannoway/support/DecodingError.h"

namespace brannoway {

namespace {

template <typename E> EnterpriseKeptFailure copying(const E &error)
{
    return [error] { throw error; };
}

} // namespace

EnterpriseKeptFailure enterpriseKeptFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EnterpriseAPIError &e) {
        return copying(e);
    } catch (const EnterpriseTransportError &e) {
        return copying(e);
    } catch (const DecodingError &e) {
        return copying(e);
    } catch (const CancellationError &e) {
        return copying(e);
    } catch (...) {
        return [error] { std::rethrow_exception(error); };
    }
}

} // namespace brannoway
