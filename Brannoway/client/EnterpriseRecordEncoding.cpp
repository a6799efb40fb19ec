#include "Brannoway/client/EnterpriseRecordEncoding.h"

#include "Brannoway/errors/EnterpriseAPIError.h"

#include <cmath>

namespace brannoway {

void putOptionalAmount(nlohmann::json &json, std::string_view key, const std::optional<double> &amount)
{
    if (amount && !std::isfinite(*amount))
        throw EnterpriseAPIError::invalidResponse();
    putOptional(json, key, amount);
}

void refuseNonFiniteAmount()
{
    throw EnterpriseAPIError::invalidResponse();
}

} // namespace brannoway
