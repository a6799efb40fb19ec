/*
 * Implements `SignInActions` by forwarding each sign-in step to the matching `brannoway::session`
 * function on the shared workspace, passing the caller's stop token through unchanged. The class
 * keeps no state besides the workspace pointer. Each call dereferences that pointer, so it must
 * not be null. None of the steps returns a result: the screens see each effect through what the
 * workspace publishes.
 */
#include "WorkspaceSignInActions.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/session/EnterpriseSessionOperations.h"

#include <utility>

namespace calderwick {

WorkspaceSignInActions::WorkspaceSignInActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
    : m_workspace(std::move(workspace))
{
}

void WorkspaceSignInActions::restoreSession(std::stop_token stop)
{
    brannoway::session::restoreSession(*m_workspace, std::move(stop));
}

void WorkspaceSignInActions::signIn(const std::string &companyName, const std::string &username,
                                    const std::string &password, std::stop_token stop)
{
    brannoway::session::signIn(*m_workspace, companyName, username, password, std::move(stop));
}

void WorkspaceSignInActions::startMFAEnrollment(std::stop_token stop)
{
    brannoway::session::startMFAEnrollment(*m_workspace, std::move(stop));
}

void WorkspaceSignInActions::confirmMFAEnrollment(const std::string &code, std::stop_token stop)
{
    brannoway::session::confirmMFAEnrollment(*m_workspace, code, std::move(stop));
}

void WorkspaceSignInActions::verifyMFA(const std::string &code, std::stop_token stop)
{
    brannoway::session::verifyMFA(*m_workspace, code, std::move(stop));
}

void WorkspaceSignInActions::acknowledgeRecoveryCodes(std::stop_token stop)
{
    brannoway::session::acknowledgeRecoveryCodes(*m_workspace, std::move(stop));
}

// Returns the workspace's client by value, as the interface declares.
brannoway::EnterpriseAPIClient WorkspaceSignInActions::client() const
{
    return m_workspace->client();
}

} // namespace calderwick
