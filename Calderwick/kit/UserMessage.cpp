#include "UserMessage.h"

#include "Brannoway/client/EnterpriseAPIError.h"
#include "Brannoway/client/EnterpriseTransportError.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/support/Cancellation.h"

namespace calderwick {

QString userMessage(std::exception_ptr error)
{
    if (!error)
        return {};
    std::string text;
    try {
        std::rethrow_exception(std::move(error));
    } catch (const brannoway::EnterpriseAPIError &apiError) {
        text = apiError.description();
    } catch (const brannoway::EnterpriseTransportError &transportError) {
        text = transportError.description();
    } catch (const brannoway::EnterpriseEntityDiligenceContractError &contractError) {
        text = contractError.description();
    } catch (const brannoway::CancellationError &cancellation) {
        text = cancellation.what();
    } catch (...) {
        // Decoding failures and anything unforeseen read as an answer the client cannot use.
        text = brannoway::EnterpriseAPIError::invalidResponse().description();
    }
    return QString::fromStdString(text);
}

} // namespace calderwick
