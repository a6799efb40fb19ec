#include "WorkspaceSignInActions.h"

#include <utility>

namespace calderwick {

WorkspaceSignInActions::WorkspaceSignInActions(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace)
    : m_workspace(std::move(workspace))
{
}

void WorkspaceSignInActions::restoreSession(std::stop_token stop)
{
    m_workspace->restoreSession(std::move(stop));
}

void WorkspaceSignInActions::signIn(const std::string &companyName, const std::string &username,
                                    const std::string &password, std::stop_token stop)
{
    m_workspace->signIn(companyName, username, password, std::move(stop));
}

void WorkspaceSignInActions::startMFAEnrollment(std::stop_token stop)
{
    m_workspace->startMFAEnrollment(std::move(stop));
}

void WorkspaceSignInActions::confirmMFAEnrollment(const std::string &code, std::stop_token stop)
{
    m_workspace->confirmMFAEnrollment(code, std::move(stop));
}

void WorkspaceSignInActions::verifyMFA(const std::string &code, std::stop_token stop)
{
    m_workspace->verifyMFA(code, std::move(stop));
}

void WorkspaceSignInActions::acknowledgeRecoveryCodes(std::stop_token stop)
{
    m_workspace->acknowledgeRecoveryCodes(std::move(stop));
}

brannoway::EnterpriseAPIClient WorkspaceSignInActions::client() const
{
    return m_workspace->client();
}

} // namespace calderwick
