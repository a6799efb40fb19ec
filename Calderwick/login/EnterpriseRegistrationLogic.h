#pragma once

#include "Brannoway/session/EnterpriseProfile.h"

#include <string_view>

namespace calderwick {

/// The registration can be submitted when account, e-mail and company name are not empty (as
/// typed: spaces count), the password has at least eight characters and the confirmation
/// repeats it exactly. Everything else is the service's to judge.
bool canSubmitRegistration(const brannoway::EnterpriseRegistration &form, std::string_view confirmation);

/// The message after a registration the service accepted.
inline constexpr std::string_view kRegistrationSucceededMessage = "注册成功，请使用新账号登录。";

} // namespace calderwick
