#pragma once

#include "Brannoway/session/EnterpriseSessionSlice.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace calderwick {

// The rules of the sign-in screen, apart from its widgets.

/// The content of the sign-in card for a state of the workspace.
enum class LoginStep
{
    SignInForm,         ///< company, account, password
    EnrollmentRequired, ///< the authenticator must be set up first
    EnrollmentConfirm,  ///< the provisioning URI and a first code
    MFARequired,        ///< a one-time code
    RecoveryCodes,      ///< the recovery codes, shown once
    Entering,           ///< signed in, the shell is coming
};

LoginStep loginStep(brannoway::EnterpriseAuthenticationState state);

/// Whether the offer to register a new enterprise shows: only before a password was accepted.
bool showsRegistrationRow(brannoway::EnterpriseAuthenticationState state);

/// The title of the step's button; empty for `Entering`, which has none.
std::string_view loginStepButtonTitle(LoginStep step, bool isWorking);

/// The sign-in form as typed.
struct SignInFields
{
    std::string companyName;
    std::string username;
    std::string password;
};

/// Company name and account must hold more than white space; any password that is not empty
/// counts, spaces included.
bool canSignIn(const SignInFields &fields, bool isWorking);

/// What goes to the workspace: company name and account without surrounding white space and
/// line breaks, the password exactly as typed.
SignInFields signInRequest(const SignInFields &fields);

/// A one-time code needs at least six characters (as the user perceives them), of any kind.
bool canSubmitCode(std::string_view code, bool isWorking);

/// Whether the step's button is enabled.
bool loginStepButtonEnabled(LoginStep step, bool isWorking, const SignInFields &fields,
                            std::string_view code);

/// Test output: the password appears only as hidden.
std::ostream &operator<<(std::ostream &out, const SignInFields &fields);

} // namespace calderwick
