/*
 * Keeps a process-wide registry of task threads, each with its stop source, so
 * `stopAllTasksAndWait` can request stop on all of them and block until every thread has removed
 * itself. Each task is registered, then run on a detached thread that drops its work and
 * deregisters on exit. `StopGuard` is a child object of a task's owner that requests stop when Qt
 * deletes it with that owner, unless the delivery disarms it first.
 */
#include "TaskRunner.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace calderwick {

namespace {

/// The running tasks, by number, with their stop sources.
class TaskRegistry
{
public:
    static TaskRegistry &instance()
    {
        static TaskRegistry registry;
        return registry;
    }

    std::uint64_t add(std::stop_source source)
    {
        std::lock_guard lock(m_mutex);
        // Identifiers start at 1 and only grow, so a finished task's number is not handed out
        // again.
        const std::uint64_t id = ++m_lastID;
        m_running.emplace(id, std::move(source));
        return id;
    }

    void remove(std::uint64_t id)
    {
        {
            std::lock_guard lock(m_mutex);
            m_running.erase(id);
        }
        // Notified after unlocking so the woken waiter can take the mutex at once.
        m_ended.notify_all();
    }

    void stopAllAndWait()
    {
        std::unique_lock lock(m_mutex);
        for (auto &[id, source] : m_running)
            source.request_stop();
        // The wait releases the mutex so ending threads can remove themselves; calling this from a
        // task thread would wait for itself.
        m_ended.wait(lock, [this] { return m_running.empty(); });
    }

    std::size_t count()
    {
        std::lock_guard lock(m_mutex);
        return m_running.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::map<std::uint64_t, std::stop_source> m_running;
    std::uint64_t m_lastID = 0;
};

class StopGuard : public QObject
{
public:
    StopGuard(QObject *owner, std::stop_source source)
        : QObject(owner)
        , m_source(std::move(source))
    {
    }
    ~StopGuard() override
    {
        // A disarmed guard is deleted without stopping its task, which has already ended.
        if (m_armed)
            m_source.request_stop();
    }
    void disarm() { m_armed = false; }

private:
    std::stop_source m_source;
    bool m_armed = true;
};

} // namespace

namespace detail {

void startTaskThread(std::stop_source source, std::function<void()> body)
{
    TaskRegistry &registry = TaskRegistry::instance();
    const std::uint64_t id = registry.add(std::move(source));
    // The registry is a function-local static, so the reference captured here stays valid on the
    // detached thread.
    std::thread([&registry, id, body = std::move(body)]() mutable {
        body();
        // What the work captured is destroyed before the task stops counting, so
        // `stopAllTasksAndWait` returns only after that.
        body = nullptr;
        registry.remove(id);
    }).detach();
}

void deliverOnGuiThread(std::function<void()> delivery)
{
    // The application object outlives every task (see stopAllTasksAndWait), so posting to it
    // never races with its destruction, unlike posting to the task's owner.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(delivery), Qt::QueuedConnection);
}

QObject *stopWhenDestroyed(QObject *owner, std::stop_source source)
{
    return new StopGuard(owner, std::move(source));
}

void dismissStopGuard(QObject *guard)
{
    // The guard pointer is null when the task was started without a guard or the guard already
    // went with its owner; the cast then yields null and nothing happens.
    if (auto *stopGuard = dynamic_cast<StopGuard *>(guard)) {
        stopGuard->disarm();
        delete stopGuard;
    }
}

} // namespace detail

void stopAllTasksAndWait()
{
    TaskRegistry::instance().stopAllAndWait();
}

std::size_t runningTaskCount()
{
    return TaskRegistry::instance().count();
}

} // namespace calderwick
