#include "EnterpriseFailureDescription.h"

#include "Brannoway/client/EnterpriseAPIError.h"
#include "Brannoway/client/EnterpriseTransportError.h"
#include "Brannoway/support/Cancellation.h"
#include "Brannoway/support/DecodingError.h"

namespace brannoway {

std::string enterpriseFailureDescription(const std::exception_ptr &error)
{
    if (!error)
        return "未能完成操作。";
    try {
        std::rethrow_exception(error);
    } catch (const EnterpriseAPIError &e) {
        return e.description();
    } catch (const EnterpriseTransportError &e) {
        return e.description();
    } catch (const CancellationError &e) {
        return e.what();
    } catch (const DecodingError &) {
        return "未能读取数据，因为它的格式不正确。";
    } catch (...) {
        return "未能完成操作。";
    }
}

bool enterpriseIsUnauthenticated(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EnterpriseAPIError &apiError) {
        return apiError.kind() == EnterpriseAPIError::Case::Unauthenticated;
    } catch (...) {
        return false;
    }
}

} // namespace brannoway
