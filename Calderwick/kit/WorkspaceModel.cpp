#include "WorkspaceModel.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"

#include <QMetaObject>

#include <utility>

namespace calderwick {

namespace {

AuthenticationState authenticationStateOf(brannoway::EnterpriseAuthenticationState state)
{
    using Store = brannoway::EnterpriseAuthenticationState;
    switch (state) {
    case Store::Unknown:
        return AuthenticationState::Unknown;
    case Store::Restoring:
        return AuthenticationState::Restoring;
    case Store::Anonymous:
        return AuthenticationState::Anonymous;
    case Store::Authenticating:
        return AuthenticationState::Authenticating;
    case Store::MFAEnrollmentRequired:
        return AuthenticationState::MFAEnrollmentRequired;
    case Store::MFAEnrollmentConfirm:
        return AuthenticationState::MFAEnrollmentConfirm;
    case Store::MFARequired:
        return AuthenticationState::MFARequired;
    case Store::RecoveryCodesOnce:
        return AuthenticationState::RecoveryCodesOnce;
    case Store::Authenticated:
        return AuthenticationState::Authenticated;
    }
    return AuthenticationState::Unknown;
}

} // namespace

SignInState signInStateOf(const brannoway::EnterpriseWorkspaceState &published)
{
    const auto &state = published.get<brannoway::EnterpriseSessionSlice>();
    SignInState signIn;
    signIn.authenticationState = authenticationStateOf(state.authenticationState);
    signIn.isAuthenticated = state.isAuthenticated;
    signIn.mfaProvisioningURI = state.mfaProvisioningURI;
    signIn.recoveryCodes = state.recoveryCodes;
    return signIn;
}

WorkspaceModel::WorkspaceModel(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace, SignInModel *signIn,
                               QObject *parent)
    : QObject(parent)
    , m_workspace(std::move(workspace))
    , m_signIn(signIn)
{
    m_subscription = m_workspace->subscribe([this](std::uint64_t) { notified(); });
    adopt(m_workspace->snapshot());
}

WorkspaceModel::~WorkspaceModel()
{
    // Once this returns no callback runs, so none can queue a call to a model being destroyed.
    m_subscription.reset();
}

void WorkspaceModel::notified()
{
    if (m_updateQueued.exchange(true))
        return;
    // The model is the context: a call still queued when it is destroyed is dropped.
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::QueuedConnection);
}

void WorkspaceModel::update()
{
    // Cleared before the read, so a change made after it queues a call of its own.
    m_updateQueued.store(false);
    brannoway::EnterpriseWorkspaceSnapshot snapshot = m_workspace->snapshot();
    if (snapshot.version == m_snapshot.version)
        return;
    adopt(std::move(snapshot));
    emit changed();
}

void WorkspaceModel::adopt(brannoway::EnterpriseWorkspaceSnapshot snapshot)
{
    m_snapshot = std::move(snapshot);
    m_signIn->setState(signInStateOf(m_snapshot.state));
}

} // namespace calderwick
