#include "EnterprisePathSegment.h"

#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/ValueRules.h"

namespace brannoway {

std::string enterpriseEncodedPathSegment(std::string_view identifier)
{
    if (identifier.empty() || identifier == "." || identifier == "..")
        throw EnterpriseAPIError::invalidResponse();
    return enterpriseQueryEscaped(identifier);
}

std::string enterpriseIdentifierSegment(std::string_view value)
{
    std::optional<std::string> segment = identifierSegment(value);
    if (!segment)
        throw EnterpriseAPIError::invalidResponse();
    return std::move(*segment);
}

} // namespace brannoway
