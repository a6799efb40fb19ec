#include "EnterprisePathSegment.h"

#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/errors/EnterpriseAPIError.h"

namespace brannoway {

std::string enterpriseEncodedPathSegment(std::string_view identifier)
{
    if (identifier.empty() || identifier == "." || identifier == "..")
        throw EnterpriseAPIError::invalidResponse();
    return enterpriseQueryEscaped(identifier);
}

} // namespace brannoway
