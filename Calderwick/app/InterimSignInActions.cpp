/*
 * Gives sign-in actions in which the restore posts a queued call to the model's thread that copies
 * the current sign-in state, marks it anonymous and stores it, while every sign-in step throws an
 * invalid-response error at once.
 */
#include "InterimSignInActions.h"

#include <QMetaObject>

namespace calderwick {

InterimSignInActions::InterimSignInActions(brannoway::EnterpriseAPIClient client, SignInModel *model)
    : m_client(std::move(client))
    , m_model(model)
{
}

void InterimSignInActions::restoreSession(std::stop_token /*stop*/)
{
    SignInModel *model = m_model;
    // The state is read and written inside the queued call, so it is taken from the model's thread
    // at the moment the change is applied, not from the calling task's thread.
    QMetaObject::invokeMethod(
        model,
        [model] {
            SignInState state = model->state();
            state.authenticationState = AuthenticationState::Anonymous;
            model->setState(std::move(state));
        },
        Qt::QueuedConnection);
}

void InterimSignInActions::signIn(const std::string & /*companyName*/, const std::string & /*username*/,
                                  const std::string & /*password*/, std::stop_token /*stop*/)
{
    // Throwing fails the task running this step, so the caller's failure path handles it like any
    // unusable answer.
    throw brannoway::EnterpriseAPIError::invalidResponse();
}

void InterimSignInActions::startMFAEnrollment(std::stop_token /*stop*/)
{
    throw brannoway::EnterpriseAPIError::invalidResponse();
}

void InterimSignInActions::confirmMFAEnrollment(const std::string & /*code*/, std::stop_token /*stop*/)
{
    throw brannoway::EnterpriseAPIError::invalidResponse();
}

void InterimSignInActions::verifyMFA(const std::string & /*code*/, std::stop_token /*stop*/)
{
    throw brannoway::EnterpriseAPIError::invalidResponse();
}

void InterimSignInActions::acknowledgeRecoveryCodes(std::stop_token /*stop*/)
{
    throw brannoway::EnterpriseAPIError::invalidResponse();
}

} // namespace calderwick
