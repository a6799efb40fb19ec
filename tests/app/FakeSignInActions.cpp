/*
 * Implements the scripted fake, routing every operation through perform. perform records the call,
 * blocks while the fake is held until release or a stop request, then runs the scripted handler.
 * m_mutex guards the recorded calls, the handlers, the held flag and the restore outcome, since
 * operations run on task threads while the test reads them from the GUI thread. publish hands
 * states to the model through a queued call on the model.
 */
#include "FakeSignInActions.h"

#include <QMetaObject>

namespace calderwick::testing {

FakeSignInActions::FakeSignInActions(SignInModel *model, brannoway::EnterpriseAPIClient client)
    : m_model(model)
    , m_client(std::move(client))
{
}

void FakeSignInActions::script(const std::string &operation, Handler handler)
{
    std::lock_guard lock(m_mutex);
    // A second script for the same operation replaces the first.
    m_handlers[operation] = std::move(handler);
}

void FakeSignInActions::publish(SignInState state)
{
    SignInModel *model = m_model;
    // Queued on the model, so setState runs in the model's thread on a later event loop pass,
    // never inside the handler's task.
    QMetaObject::invokeMethod(
        model, [model, state = std::move(state)]() mutable { model->setState(std::move(state)); },
        Qt::QueuedConnection);
}

void FakeSignInActions::hold()
{
    std::lock_guard lock(m_mutex);
    m_held = true;
}

void FakeSignInActions::release()
{
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
    }
    // Notified after the flag is cleared and the lock dropped, so every woken waiter sees it
    // false.
    m_released.notify_all();
}

std::vector<FakeSignInActions::Call> FakeSignInActions::calls() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy, so the caller can read it while operations keep appending.
    return m_calls;
}

std::size_t FakeSignInActions::callCount(const std::string &operation) const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const Call &call : m_calls)
        count += call.operation == operation ? 1 : 0;
    return count;
}

bool FakeSignInActions::restoreWasStopped() const
{
    std::lock_guard lock(m_mutex);
    return m_restoreStopped;
}

bool FakeSignInActions::perform(Call call, const std::stop_token &stop)
{
    Handler handler;
    {
        std::unique_lock lock(m_mutex);
        m_calls.push_back(call);
        // With a stop token, wait returns the predicate's value, so false means a stop came while
        // still held. The call stays recorded either way.
        if (!m_released.wait(lock, stop, [this] { return !m_held; }))
            return false;
        // The handler is copied under the lock and run after it, so a handler can call script or
        // other locking methods without deadlock.
        if (auto found = m_handlers.find(call.operation); found != m_handlers.end())
            handler = found->second;
    }
    if (handler)
        handler(call);
    return true;
}

void FakeSignInActions::restoreSession(std::stop_token stop)
{
    const bool finished = perform({"restoreSession", {}}, stop);
    std::lock_guard lock(m_mutex);
    // Each restore overwrites the flag, so a later finished restore resets it to false.
    m_restoreStopped = !finished;
}

void FakeSignInActions::signIn(const std::string &companyName, const std::string &username,
                               const std::string &password, std::stop_token stop)
{
    // Only restoreSession keeps whether it finished; the other operations drop perform's result.
    perform({"signIn", {companyName, username, password}}, stop);
}

void FakeSignInActions::startMFAEnrollment(std::stop_token stop)
{
    perform({"startMFAEnrollment", {}}, stop);
}

void FakeSignInActions::confirmMFAEnrollment(const std::string &code, std::stop_token stop)
{
    perform({"confirmMFAEnrollment", {code}}, stop);
}

void FakeSignInActions::verifyMFA(const std::string &code, std::stop_token stop)
{
    perform({"verifyMFA", {code}}, stop);
}

void FakeSignInActions::acknowledgeRecoveryCodes(std::stop_token stop)
{
    perform({"acknowledgeRecoveryCodes", {}}, stop);
}

SignInState stateOf(AuthenticationState state)
{
    SignInState result;
    result.authenticationState = state;
    // Only Authenticated sets isAuthenticated, and every other field keeps its default.
    result.isAuthenticated = state == AuthenticationState::Authenticated;
    return result;
}

} // namespace calderwick::testing
