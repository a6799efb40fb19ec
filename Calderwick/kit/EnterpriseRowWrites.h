#pragma once

#include "Calderwick/kit/TaskRunner.h"

#include <QObject>

#include <functional>
#include <set>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>

namespace calderwick {

/// The writes a screen ties to its rows (a delete of one item) or to one of its buttons,
/// each known by a key (the item's identifier, the button's name). A key is pending from the
/// start of its write until the write's outcome is in, and while any of several writes of
/// the same key runs; the screen keeps the row's control off meanwhile. `changed` is called
/// after every start and every end, before the outcome is handed on, so the screen redraws
/// from `isPending` alone. Lives on the GUI thread, as a member of the screen that owns the
/// writes.
class EnterpriseRowWrites
{
public:
    explicit EnterpriseRowWrites(std::function<void()> changed = {})
        : m_changed(std::move(changed))
    {
    }

    [[nodiscard]] bool isPending(const std::string &key) const { return m_pending.contains(key); }

    void start(const std::string &key)
    {
        m_pending.insert(key);
        notify();
    }
    /// Ends one write of `key` started with `start`.
    void done(const std::string &key)
    {
        if (const auto found = m_pending.find(key); found != m_pending.end())
            m_pending.erase(found);
        notify();
    }

    /// Runs `work(std::stop_token)` as a write of `key` through `runTask` with `owner`, whose
    /// going lets the write finish; then `then(TaskOutcome)` on the GUI thread while `owner`
    /// lives. `owner` must own this object.
    template <typename Work, typename Then> void run(QObject *owner, std::string key, Work work, Then then)
    {
        using Result = std::invoke_result_t<Work &, std::stop_token>;
        start(key);
        runTask(
            owner, std::move(work),
            [this, key = std::move(key), then = std::move(then)](TaskOutcome<Result> outcome) mutable {
                done(key);
                then(std::move(outcome));
            },
            WhenOwnerGone::LetFinish);
    }

private:
    void notify() const
    {
        if (m_changed)
            m_changed();
    }

    std::multiset<std::string> m_pending;
    std::function<void()> m_changed;
};

} // namespace calderwick
