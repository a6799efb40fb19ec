#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Calderwick/login/SignInModel.h"

#include <memory>
#include <stop_token>
#include <string>

namespace calderwick {

/// The workspace operations behind the root view and the sign-in screen. Each blocks until
/// done and runs on a worker thread (through `runTask`); it publishes its effect on the
/// workspace's state (which reaches the `SignInModel`) before it returns, and throws the error
/// the user is to be shown. Implementations are safe to call from several threads at once.
class SignInActions
{
public:
    virtual ~SignInActions() = default;

    /// Restores the kept session, if any; reports its outcome through the state only.
    virtual void restoreSession(std::stop_token stop) = 0;
    virtual void signIn(const std::string &companyName, const std::string &username,
                        const std::string &password, std::stop_token stop) = 0;
    virtual void startMFAEnrollment(std::stop_token stop) = 0;
    virtual void confirmMFAEnrollment(const std::string &code, std::stop_token stop) = 0;
    virtual void verifyMFA(const std::string &code, std::stop_token stop) = 0;
    virtual void acknowledgeRecoveryCodes(std::stop_token stop) = 0;

    /// The workspace's service client, for calls that need no session (registration).
    [[nodiscard]] virtual brannoway::EnterpriseAPIClient client() const = 0;
};

/// What a sign-in screen needs of the workspace: its operations (shared with the worker threads
/// that run them) and the GUI-side state, which outlives the screens.
struct SignInWorkspace
{
    std::shared_ptr<SignInActions> actions;
    SignInModel *model = nullptr;
};

} // namespace calderwick
