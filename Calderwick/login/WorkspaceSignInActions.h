#pragma once

#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "Calderwick/login/SignInActions.h"

#include <memory>

namespace calderwick {

/// The sign-in operations of the one workspace store. The store publishes every step's
/// effect itself, so the sign-in screens see it through the `WorkspaceModel`.
class WorkspaceSignInActions final : public SignInActions
{
public:
    explicit WorkspaceSignInActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace);

    void restoreSession(std::stop_token stop) override;
    void signIn(const std::string &companyName, const std::string &username, const std::string &password,
                std::stop_token stop) override;
    void startMFAEnrollment(std::stop_token stop) override;
    void confirmMFAEnrollment(const std::string &code, std::stop_token stop) override;
    void verifyMFA(const std::string &code, std::stop_token stop) override;
    void acknowledgeRecoveryCodes(std::stop_token stop) override;
    [[nodiscard]] brannoway::EnterpriseAPIClient client() const override;

private:
    std::shared_ptr<brannoway::EnterpriseWorkspace> m_workspace;
};

} // namespace calderwick
