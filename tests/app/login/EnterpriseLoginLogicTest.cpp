/*
 * Table tests for the pure sign-in logic: the step and registration row for each authentication
 * state, the step button titles, the gates for signing in and submitting a code, and which fields
 * are trimmed before sending. The states and steps come from the session library; the functions
 * under test take plain values, so no view or store is involved.
 */
#include "Calderwick/login/EnterpriseLoginLogic.h"

#include <gtest/gtest.h>

#include <tuple>

namespace calderwick {
namespace {

using LoginState = brannoway::EnterpriseAuthenticationState;

// Only the four states before a password is accepted show the sign-in form and the registration
// row. Each later state has its own step, and Authenticated maps to Entering.
TEST(EnterpriseLoginLogic, EachStateHasItsStepAndOnlyEarlyStatesOfferRegistration)
{
    const std::vector<std::tuple<LoginState, LoginStep, bool>> table{
        {LoginState::Unknown, LoginStep::SignInForm, true},
        {LoginState::Restoring, LoginStep::SignInForm, true},
        {LoginState::Anonymous, LoginStep::SignInForm, true},
        {LoginState::Authenticating, LoginStep::SignInForm, true},
        {LoginState::MFAEnrollmentRequired, LoginStep::EnrollmentRequired, false},
        {LoginState::MFAEnrollmentConfirm, LoginStep::EnrollmentConfirm, false},
        {LoginState::MFARequired, LoginStep::MFARequired, false},
        {LoginState::RecoveryCodesOnce, LoginStep::RecoveryCodes, false},
        {LoginState::Authenticated, LoginStep::Entering, false},
    };
    for (const auto &[state, step, registration] : table) {
        // The state is printed as an int to name the failing row, since the enum has no printer.
        EXPECT_EQ(loginStep(state), step) << static_cast<int>(state);
        EXPECT_EQ(showsRegistrationRow(state), registration) << static_cast<int>(state);
    }
}

TEST(EnterpriseLoginLogic, ButtonTitles)
{
    // Only the sign-in step has a separate title while working. EnrollmentRequired keeps the same
    // title with working set to true, and Entering has no title at all.
    EXPECT_EQ(loginStepButtonTitle(LoginStep::SignInForm, false), "验证密码");
    EXPECT_EQ(loginStepButtonTitle(LoginStep::SignInForm, true), "正在验证密码");
    EXPECT_EQ(loginStepButtonTitle(LoginStep::EnrollmentRequired, true), "开始配置 MFA");
    EXPECT_EQ(loginStepButtonTitle(LoginStep::EnrollmentConfirm, false), "确认并生成恢复码");
    EXPECT_EQ(loginStepButtonTitle(LoginStep::MFARequired, false), "验证并进入工作台");
    EXPECT_EQ(loginStepButtonTitle(LoginStep::RecoveryCodes, false), "我已安全保存");
    EXPECT_EQ(loginStepButtonTitle(LoginStep::Entering, false), "");
}

TEST(EnterpriseLoginLogic, SignInNeedsNamesBeyondWhiteSpaceAndAnyPassword)
{
    // The company and user names need a non-whitespace character, and Unicode spaces such as
    // U+3000 and U+2028 count as whitespace. The password only needs to be non-empty, so "   " is
    // accepted.
    const std::vector<std::tuple<SignInFields, bool>> table{
        {{"Acme", "admin", "secret"}, true},   {{"", "admin", "secret"}, false},
        {{" \t\n", "admin", "secret"}, false}, {{"Acme", "\u3000\u2028", "secret"}, false},
        {{"Acme", "admin", ""}, false},        {{"Acme", "admin", "   "}, true},
    };
    for (const auto &[fields, enabled] : table) {
        EXPECT_EQ(canSignIn(fields, false), enabled) << fields.companyName << "|" << fields.username;
        // A running step blocks sign-in whatever the fields hold.
        EXPECT_FALSE(canSignIn(fields, true)) << "never while a step runs";
    }
}

TEST(EnterpriseLoginLogic, NamesAreSentTrimmedAndThePasswordAsTyped)
{
    // Trimming removes Unicode whitespace (U+3000, tab, newline) from both ends of the names. The
    // password is left exactly as typed, inner and outer spaces included.
    const SignInFields sent = signInRequest({"\u3000 Acme 集团\n", "\tadmin ", " pass word "});
    EXPECT_EQ(sent.companyName, "Acme 集团");
    EXPECT_EQ(sent.username, "admin");
    EXPECT_EQ(sent.password, " pass word ");
    // Printing SignInFields must never show the password, so a failing assertion cannot leak it
    // into test output.
    EXPECT_EQ(::testing::PrintToString(sent).find("pass word"), std::string::npos);
}

TEST(EnterpriseLoginLogic, CodesNeedSixCharactersOfAnyKind)
{
    // Characters are counted as perceived. "12345" plus a thumb with a skin-tone modifier counts
    // as six and passes. "1234" plus e with a combining acute counts as five and fails, even
    // though it has more code points.
    EXPECT_FALSE(canSubmitCode("12345", false));
    EXPECT_TRUE(canSubmitCode("abcdef", false));
    EXPECT_TRUE(canSubmitCode("123456789", false));
    // Characters as perceived: a skin-toned thumb is one, an accent over e joins its letter.
    EXPECT_TRUE(canSubmitCode("12345\U0001F44D\U0001F3FD", false));
    EXPECT_FALSE(canSubmitCode("1234e\u0301", false));
    EXPECT_FALSE(canSubmitCode("123456", true));

    // The code steps need six characters, RecoveryCodes needs none, a running step blocks, and
    // Entering is never enabled, even with full fields and a code.
    EXPECT_TRUE(loginStepButtonEnabled(LoginStep::MFARequired, false, {}, "123456"));
    EXPECT_FALSE(loginStepButtonEnabled(LoginStep::EnrollmentConfirm, false, {}, "12345"));
    EXPECT_TRUE(loginStepButtonEnabled(LoginStep::RecoveryCodes, false, {}, ""));
    EXPECT_FALSE(loginStepButtonEnabled(LoginStep::EnrollmentRequired, true, {}, ""));
    EXPECT_FALSE(loginStepButtonEnabled(LoginStep::Entering, false, {"Acme", "admin", "secret"}, "123456"));
}

} // namespace
} // namespace calderwick
