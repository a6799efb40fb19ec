/*
 * Maps the workspace's authentication state to a sign-in step and derives that step's button title
 * and whether the button is enabled. `loginStep` is the root: `showsRegistrationRow` and both
 * button rules branch on the step it returns. The field checks trim company name and account but
 * leave the password as typed.
 */
#include "EnterpriseLoginLogic.h"

#include "Brannoway/support/Text.h"

#include <ostream>

namespace calderwick {

namespace text = brannoway::text;
using AuthenticationState = brannoway::EnterpriseAuthenticationState;

LoginStep loginStep(brannoway::EnterpriseAuthenticationState state)
{
    switch (state) {
    case AuthenticationState::Unknown:
    case AuthenticationState::Restoring:
    case AuthenticationState::Anonymous:
    case AuthenticationState::Authenticating:
        return LoginStep::SignInForm;
    case AuthenticationState::MFAEnrollmentRequired:
        return LoginStep::EnrollmentRequired;
    case AuthenticationState::MFAEnrollmentConfirm:
        return LoginStep::EnrollmentConfirm;
    case AuthenticationState::MFARequired:
        return LoginStep::MFARequired;
    case AuthenticationState::RecoveryCodesOnce:
        return LoginStep::RecoveryCodes;
    case AuthenticationState::Authenticated:
        return LoginStep::Entering;
    }
    // Reached only for a value outside the listed enumerators; such a state falls back to the
    // password form.
    return LoginStep::SignInForm;
}

bool showsRegistrationRow(brannoway::EnterpriseAuthenticationState state)
{
    return loginStep(state) == LoginStep::SignInForm;
}

std::string_view loginStepButtonTitle(LoginStep step, bool isWorking)
{
    // Only the password step changes its title while working; every other step keeps one title
    // whatever `isWorking` is.
    switch (step) {
    case LoginStep::SignInForm:
        return isWorking ? "正在验证密码" : "验证密码";
    case LoginStep::EnrollmentRequired:
        return "开始配置 MFA";
    case LoginStep::EnrollmentConfirm:
        return "确认并生成恢复码";
    case LoginStep::MFARequired:
        return "验证并进入工作台";
    case LoginStep::RecoveryCodes:
        return "我已安全保存";
    case LoginStep::Entering:
        break;
    }
    // Also the result for any step value outside the listed enumerators.
    return {};
}

bool canSignIn(const SignInFields &fields, bool isWorking)
{
    // White space alone disables sign-in: a company name of "   " trims to empty and fails, while
    // a password of "   " passes.
    return !isWorking && !text::trimmed(fields.companyName).empty() &&
           !text::trimmed(fields.username).empty() && !fields.password.empty();
}

SignInFields signInRequest(const SignInFields &fields)
{
    return {text::trimmed(fields.companyName), text::trimmed(fields.username), fields.password};
}

bool canSubmitCode(std::string_view code, bool isWorking)
{
    // The count is of perceived characters, so "12345" gives 5 and stays disabled while "123456"
    // gives 6 and passes; no upper limit is checked here.
    return !isWorking && text::characterCount(code) >= 6;
}

bool loginStepButtonEnabled(LoginStep step, bool isWorking, const SignInFields &fields, std::string_view code)
{
    switch (step) {
    case LoginStep::SignInForm:
        return canSignIn(fields, isWorking);
    case LoginStep::EnrollmentConfirm:
    case LoginStep::MFARequired:
        return canSubmitCode(code, isWorking);
    case LoginStep::EnrollmentRequired:
    case LoginStep::RecoveryCodes:
        return !isWorking;
    case LoginStep::Entering:
        break;
    }
    // `Entering`, and any unlisted step value, never enables the button.
    return false;
}

std::ostream &operator<<(std::ostream &out, const SignInFields &fields)
{
    return out << "SignInFields{companyName: \"" << fields.companyName << "\", username: \""
               << fields.username << "\", password: <hidden>}";
}

} // namespace calderwick
