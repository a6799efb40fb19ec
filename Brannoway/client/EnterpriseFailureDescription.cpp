/*
 * Maps a stored exception to the text a user sees by rethrowing it and catching the client's error
 * types in turn, and tells whether a failure is the unauthenticated API error.
 */
#include "EnterpriseFailureDescription.h"

#include "Brannoway/client/EnterpriseAPIError.h"
#include "Brannoway/client/EnterpriseTransportError.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/support/Cancellation.h"

namespace brannoway {

std::string enterpriseFailureDescription(const std::exception_ptr &error)
{
    // A null pointer stands for no failure and must not reach `std::rethrow_exception`.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const EnterpriseAPIError &e) {
        return e.description();
    } catch (const EnterpriseTransportError &e) {
        return e.description();
    } catch (const EnterpriseEntityDiligenceContractError &e) {
        return e.description();
    } catch (const CancellationError &e) {
        return e.what();
    } catch (...) {
        // Decoding failures and anything unforeseen read as an answer the client cannot use.
        return EnterpriseAPIError::invalidResponse().description();
    }
}

bool enterpriseIsUnauthenticated(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EnterpriseAPIError &apiError) {
        return apiError.kind() == EnterpriseAPIError::Case::Unauthenticated;
    } catch (...) {
        // Every other type is not an unauthenticated failure.
        return false;
    }
}

} // namespace brannoway
