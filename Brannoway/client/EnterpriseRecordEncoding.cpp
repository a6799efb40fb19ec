/*
 * Out-of-line thrower for encodeAmounts, mapping a non-finite amount to invalidResponse.
 */
#include "Brannoway/client/EnterpriseRecordEncoding.h"

#include "Brannoway/errors/EnterpriseAPIError.h"

namespace brannoway {

void refuseNonFiniteAmount()
{
    throw EnterpriseAPIError::invalidResponse();
}

} // namespace brannoway
