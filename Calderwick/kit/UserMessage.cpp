#include "UserMessage.h"

#include "Brannoway/errors/EnterpriseFailureDescription.h"

namespace calderwick {

QString userMessage(std::exception_ptr error)
{
    return QString::fromStdString(brannoway::enterpriseFailureDescription(error));
}

} // namespace calderwick
