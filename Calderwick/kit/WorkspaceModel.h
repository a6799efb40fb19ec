#pragma once

// The one road from a screen to the store:
//  - a screen reads the slices it shows from this model's `snapshot()` and redraws on
//    `changed()`; it never takes the store's lock and never calls the store itself;
//  - it acts through a plain struct of `std::function` members (its actions), named as the
//    closures of the screen are named, each a blocking store operation that the screen runs
//    off the GUI thread through `runTask` (kit/TaskRunner.h);
//  - each area declares its actions and their wiring in its own folder
//    (`<area>/<Area>Actions.h`); the wiring reaches the store through `workspaceOf`
//    (kit/EnterpriseActionWiring.h), which only wiring files include, and runs once where the
//    screen is made: in the section table (shell/EnterpriseSectionScreens.cpp), in the root view
//    for sign-in.
// The home page (shell/EnterpriseDashboardView) is the worked example; the sign-in screen
// shows a screen whose actions write.

#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <string>

namespace calderwick {

/// The GUI thread's view of the workspace. The store tells its changes on whatever thread
/// made them; this model turns them into one queued call to itself, reads the store's
/// snapshot on the GUI thread there, keeps it for the views and then emits `changed`.
/// Notifications that arrive while a call is still queued ride on it, so a burst of changes
/// costs the GUI thread one read and one `changed`. The GUI thread touches the store only
/// through `snapshot()`, which never waits on a service call.
class WorkspaceModel final : public QObject
{
    Q_OBJECT

public:
    /// Reads the current state at once.
    explicit WorkspaceModel(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace,
                            QObject *parent = nullptr);
    /// Ends the subscription before anything it touches goes; a queued call is dropped.
    ~WorkspaceModel() override;

    WorkspaceModel(const WorkspaceModel &) = delete;
    WorkspaceModel &operator=(const WorkspaceModel &) = delete;

    /// The latest snapshot read on the GUI thread.
    [[nodiscard]] const brannoway::EnterpriseWorkspaceSnapshot &snapshot() const { return m_snapshot; }
    /// The slice of type `Slice` of the latest snapshot.
    template <typename Slice> [[nodiscard]] const Slice &slice() const
    {
        return m_snapshot.state.get<Slice>();
    }
    /// The store's identifier, fixed for its life (part of the keys the store derives from a
    /// snapshot, such as the source-check context).
    [[nodiscard]] const std::string &storeID() const { return m_workspace->storeID(); }
    /// The published object of the slice `Slice`: a screen keeps the one it shows and redraws
    /// when another replaces it, without comparing the slice's lists (null while unpublished).
    template <typename Slice> [[nodiscard]] std::shared_ptr<const Slice> share() const
    {
        return m_snapshot.state.share<Slice>();
    }

signals:
    void changed();

private:
    friend const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspaceOf(const WorkspaceModel &model);

    /// Called on the store's threads.
    void notified();
    /// Called on the GUI thread.
    void update();

    std::shared_ptr<brannoway::EnterpriseWorkspace> m_workspace;
    brannoway::EnterpriseWorkspaceSnapshot m_snapshot;
    std::atomic<bool> m_updateQueued{false};
    brannoway::EnterpriseWorkspaceSubscription m_subscription;
};

} // namespace calderwick
