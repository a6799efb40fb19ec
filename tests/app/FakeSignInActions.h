#pragma once

#include "Calderwick/login/SignInActions.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace calderwick::testing {

/// A scripted stand-in for the workspace's sign-in operations. Each operation records its
/// call, waits while the fake is held, then runs the handler scripted for it (which may publish
/// a state, as the workspace does, or throw); an operation without a handler does nothing.
class FakeSignInActions final : public SignInActions
{
public:
    struct Call
    {
        std::string operation;
        std::vector<std::string> arguments;
    };
    using Handler = std::function<void(const Call &)>;

    FakeSignInActions(SignInModel *model, brannoway::EnterpriseAPIClient client);

    void script(const std::string &operation, Handler handler);
    /// Publishes a state to the model as the workspace would: queued to the GUI thread.
    void publish(SignInState state);
    /// While held, operations wait (until released or stopped).
    void hold();
    void release();

    [[nodiscard]] std::vector<Call> calls() const;
    [[nodiscard]] std::size_t callCount(const std::string &operation) const;
    /// Whether the last restore ended through a stop request.
    [[nodiscard]] bool restoreWasStopped() const;

    void restoreSession(std::stop_token stop) override;
    void signIn(const std::string &companyName, const std::string &username, const std::string &password,
                std::stop_token stop) override;
    void startMFAEnrollment(std::stop_token stop) override;
    void confirmMFAEnrollment(const std::string &code, std::stop_token stop) override;
    void verifyMFA(const std::string &code, std::stop_token stop) override;
    void acknowledgeRecoveryCodes(std::stop_token stop) override;
    [[nodiscard]] brannoway::EnterpriseAPIClient client() const override { return m_client; }

private:
    /// Records, waits while held, runs the handler; false when stopped while waiting.
    bool perform(Call call, const std::stop_token &stop);

    SignInModel *m_model;
    brannoway::EnterpriseAPIClient m_client;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_released;
    bool m_held = false;
    bool m_restoreStopped = false;
    std::vector<Call> m_calls;
    std::map<std::string, Handler> m_handlers;
};

/// A state of the sign-in flow with nothing else set.
SignInState stateOf(AuthenticationState state);

} // namespace calderwick::testing
