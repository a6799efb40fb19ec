#pragma once

#include <QObject>
#include <QPointer>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

namespace calderwick {

/// What a task ended with: its value, or the exception it threw.
template <typename T> struct TaskOutcome
{
    std::optional<T> value;
    std::exception_ptr error;
    [[nodiscard]] bool succeeded() const { return !error; }
};

template <> struct TaskOutcome<void>
{
    std::exception_ptr error;
    [[nodiscard]] bool succeeded() const { return !error; }
};

/// Whether destroying a task's owner asks the task to stop.
enum class WhenOwnerGone
{
    /// The task's stop token is requested (a screen's load that nobody will see).
    RequestStop,
    /// The task runs on to its end (a write the user started); only its delivery is dropped.
    LetFinish,
};

namespace detail {

/// Runs `body` on a thread of its own, counted so that `stopAllTasksAndWait` can end it.
void startTaskThread(std::stop_source source, std::function<void()> body);
/// Queues `delivery` to run on the GUI thread.
void deliverOnGuiThread(std::function<void()> delivery);
/// A child of `owner` that requests stop on `source` when destroyed with its owner.
QObject *stopWhenDestroyed(QObject *owner, std::stop_source source);
/// Deletes such a child without requesting stop (its task has ended).
void dismissStopGuard(QObject *guard);

template <typename Result, typename Work> TaskOutcome<Result> runCapturing(Work &work, std::stop_token stop)
{
    TaskOutcome<Result> outcome;
    try {
        if constexpr (std::is_void_v<Result>)
            work(stop);
        else
            outcome.value.emplace(work(stop));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    return outcome;
}

} // namespace detail

/// Runs a blocking operation off the GUI thread: `work(std::stop_token)` on a thread of its own,
/// then `done(TaskOutcome)` back on the GUI thread, but only while `owner` still lives. With
/// `WhenOwnerGone::RequestStop` the task's stop token is requested as the owner is destroyed.
/// There is no pool: each task has its own thread, so nothing queues callers ahead of the
/// request gate. Returns the task's stop source, for owners that stop it earlier. Call on the
/// GUI thread with an owner; `done` must not throw.
template <typename Work, typename Done>
std::stop_source runTask(QObject *owner, Work work, Done done,
                         WhenOwnerGone whenOwnerGone = WhenOwnerGone::RequestStop)
{
    using Result = std::invoke_result_t<Work &, std::stop_token>;
    Q_ASSERT(owner != nullptr);
    std::stop_source source;
    QPointer<QObject> guard;
    if (whenOwnerGone == WhenOwnerGone::RequestStop)
        guard = detail::stopWhenDestroyed(owner, source);
    QPointer<QObject> liveOwner(owner);
    // Shared so the closures stay copyable whatever `work` and `done` hold.
    auto workHolder = std::make_shared<Work>(std::move(work));
    auto doneHolder = std::make_shared<Done>(std::move(done));
    auto body = [workHolder, doneHolder, liveOwner, guard, stop = source.get_token()]() mutable {
        auto outcome = std::make_shared<TaskOutcome<Result>>(detail::runCapturing<Result>(*workHolder, stop));
        workHolder.reset();
        // Everything that belongs to the GUI thread moves into the delivery and ends there.
        detail::deliverOnGuiThread([doneHolder = std::move(doneHolder), outcome,
                                    liveOwner = std::move(liveOwner), guard = std::move(guard)] {
            detail::dismissStopGuard(guard.data());
            if (liveOwner)
                (*doneHolder)(std::move(*outcome));
        });
    };
    detail::startTaskThread(source, std::move(body));
    return source;
}

/// For work already off the GUI thread (inside another task's work): runs `work(stop)` here and
/// then `done(TaskOutcome)` on the GUI thread while `owner` still lives, queued behind what was
/// delivered before, so it comes ahead of the enclosing task's own end. Take `owner` on the GUI
/// thread; `done` must not throw.
template <typename Work, typename Done>
void runHereThenDeliver(QPointer<QObject> owner, Work work, std::stop_token stop, Done done)
{
    using Result = std::invoke_result_t<Work &, std::stop_token>;
    auto outcome = std::make_shared<TaskOutcome<Result>>(detail::runCapturing<Result>(work, stop));
    detail::deliverOnGuiThread([done = std::move(done), outcome, owner = std::move(owner)]() mutable {
        if (owner)
            done(std::move(*outcome));
    });
}

/// Asks every running task to stop and waits until each has ended. The application calls it
/// before its QApplication goes; tests call it before the objects their tasks use go.
void stopAllTasksAndWait();

/// The number of tasks still running.
std::size_t runningTaskCount();

} // namespace calderwick
