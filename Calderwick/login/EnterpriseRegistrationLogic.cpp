/*
 * Decides whether the registration form may be submitted: username, e-mail and company name
 * non-empty, and a password of at least eight characters that equals its confirmation.
 */
#include "EnterpriseRegistrationLogic.h"

#include "Brannoway/support/Text.h"

namespace calderwick {

bool canSubmitRegistration(const brannoway::EnterpriseRegistration &form, std::string_view confirmation)
{
    return !form.username.empty() && !form.email.empty() && !form.companyName.empty() &&
           brannoway::text::characterCount(form.password) >= 8 && form.password == confirmation;
}

} // namespace calderwick
