#pragma once

#include "Calderwick/login/SignInActions.h"

namespace calderwick {

/// Stands in for the workspace until the application is wired to it: the restore finds no
/// kept session (the sign-in screen shows its form), every sign-in step is refused as an
/// unusable answer, and registration reaches the service through the real client.
class InterimSignInActions final : public SignInActions
{
public:
    /// `model` must outlive every task that uses these actions.
    InterimSignInActions(brannoway::EnterpriseAPIClient client, SignInModel *model);

    void restoreSession(std::stop_token stop) override;
    void signIn(const std::string &companyName, const std::string &username, const std::string &password,
                std::stop_token stop) override;
    void startMFAEnrollment(std::stop_token stop) override;
    void confirmMFAEnrollment(const std::string &code, std::stop_token stop) override;
    void verifyMFA(const std::string &code, std::stop_token stop) override;
    void acknowledgeRecoveryCodes(std::stop_token stop) override;
    [[nodiscard]] brannoway::EnterpriseAPIClient client() const override { return m_client; }

private:
    brannoway::EnterpriseAPIClient m_client;
    SignInModel *m_model;
};

} // namespace calderwick
