/*
 * Turns a captured exception into the user text of its `EnterpriseError` type, and tests whether a
 * failure is the unauthenticated API error. Both work by rethrowing the pointer and catching by
 * type.
 */
#include "EnterpriseFailureDescription.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/EnterpriseError.h"

#include <cassert>

namespace brannoway {

std::string enterpriseFailureDescription(const std::exception_ptr &error)
{
    // A null pointer means no failure; rethrowing a null `exception_ptr` is undefined, so it
    // returns early with an empty string.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const EnterpriseError &e) {
        return e.description();
    } catch (...) {
        assert(false && "a failure that does not derive from EnterpriseError");
        return std::string(kEnterpriseUnreadableAnswerText);
    }
}

bool enterpriseIsUnauthenticated(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EnterpriseAPIError &apiError) {
        // Only an `EnterpriseAPIError` of case `Unauthenticated` counts; any other type falls to
        // the catch-all and gives false.
        return apiError.kind() == EnterpriseAPIError::Case::Unauthenticated;
    } catch (...) {
        return false;
    }
}

} // namespace brannoway
