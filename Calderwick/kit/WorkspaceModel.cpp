#include "WorkspaceModel.h"

#include <QMetaObject>

#include <utility>

namespace calderwick {

WorkspaceModel::WorkspaceModel(std::shared_ptr<brannoway::EnterpriseWorkspace> workspace, QObject *parent)
    : QObject(parent)
    , m_workspace(std::move(workspace))
{
    m_subscription = m_workspace->subscribe([this](std::uint64_t) { notified(); });
    m_snapshot = m_workspace->snapshot();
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
    m_snapshot = std::move(snapshot);
    emit changed();
}

} // namespace calderwick
