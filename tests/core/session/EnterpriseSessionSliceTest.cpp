/*
 * Checks that each authentication and revocation state maps to and from its raw string, and that
 * printing a session slice shows its state and a count of recovery codes but none of its secrets.
 */
#include "Brannoway/session/EnterpriseSessionSlice.h"

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using State = EnterpriseAuthenticationState;

const std::string kSessionSliceChallenge = "challenge-0123456789";

TEST(EnterpriseSessionSliceEnums, RawValuesAreTheCaseNames)
{
    // Each table pair must map back from its raw string to the same case; the checks below show
    // that raw strings are camel-case names and that lookup is exact, so a capitalised or
    // snake-case spelling gives nullopt.
    for (const auto &[state, raw] : kEnterpriseAuthenticationStates)
        EXPECT_EQ(enterpriseAuthenticationState(raw), state);
    for (const auto &[state, raw] : kEnterpriseSessionRevocationStates)
        EXPECT_EQ(enterpriseSessionRevocationState(raw), state);
    EXPECT_EQ(rawValue(State::MFAEnrollmentConfirm), "mfaEnrollmentConfirm");
    EXPECT_EQ(rawValue(EnterpriseSessionRevocationState::OutcomeUnknown), "outcomeUnknown");
    EXPECT_EQ(enterpriseAuthenticationState("Authenticated"), std::nullopt);
    EXPECT_EQ(enterpriseSessionRevocationState("outcome_unknown"), std::nullopt);
}

TEST(EnterpriseSessionSlicePrinting, SecretsNeverAppear)
{
    EnterpriseSessionSlice state;
    state.authenticationState = State::RecoveryCodesOnce;
    state.mfaChallenge = kSessionSliceChallenge;
    state.mfaProvisioningURI = "otpauth://totp/secret-uri";
    state.recoveryCodes = {"recovery-code-0001", "recovery-code-0002"};
    const std::string printed = ::testing::PrintToString(state);
    EXPECT_NE(printed.find("recoveryCodesOnce"), std::string::npos) << printed;
    // The codes appear only as their count, so the printer shows how many exist but not their
    // text.
    EXPECT_NE(printed.find("recoveryCodes: 2"), std::string::npos) << printed;
    // "recovery-code" is a prefix of both codes, so this one search catches either of them
    // appearing.
    for (const std::string &secret :
         {kSessionSliceChallenge, std::string("secret-uri"), std::string("recovery-code")})
        EXPECT_EQ(printed.find(secret), std::string::npos) << secret;
}

} // namespace
} // namespace brannoway
