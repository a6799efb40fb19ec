#pragma once

#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "Calderwick/login/SignInModel.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace calderwick {

/// The sign-in part (the session slice) of a published workspace state, as the sign-in screens
/// read it.
[[nodiscard]] SignInState signInStateOf(const brannoway::EnterpriseWorkspaceState &state);

/// The GUI thread's view of the workspace. The store tells its changes on whatever thread
/// made them; this model turns them into one queued call to itself, reads the store's
/// snapshot on the GUI thread there, keeps it for the views, passes its sign-in part to the
/// `SignInModel` and then emits `changed`. Notifications that arrive while a call is still
/// queued ride on it, so a burst of changes costs the GUI thread one read. The GUI thread
/// touches the store only through `snapshot()`, which never waits on a service call.
class WorkspaceModel : public QObject
{
    Q_OBJECT

public:
    /// `signIn` must outlive this model. Reads the current state at once.
    WorkspaceModel(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace, SignInModel *signIn,
                   QObject *parent = nullptr);
    /// Ends the subscription before anything it touches goes; a queued call is dropped.
    ~WorkspaceModel() override;

    WorkspaceModel(const WorkspaceModel &) = delete;
    WorkspaceModel &operator=(const WorkspaceModel &) = delete;

    /// The latest snapshot read on the GUI thread.
    [[nodiscard]] const brannoway::EnterpriseWorkspaceSnapshot &snapshot() const { return m_snapshot; }
    [[nodiscard]] const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace() const
    {
        return m_workspace;
    }

signals:
    void changed();

private:
    /// Called on the store's threads.
    void notified();
    /// Called on the GUI thread.
    void update();
    void adopt(brannoway::EnterpriseWorkspaceSnapshot snapshot);

    std::shared_ptr<brannoway::EnterpriseWorkspace> m_workspace;
    SignInModel *m_signIn;
    brannoway::EnterpriseWorkspaceSnapshot m_snapshot;
    std::atomic<bool> m_updateQueued{false};
    brannoway::EnterpriseWorkspaceSubscription m_subscription;
};

} // namespace calderwick
