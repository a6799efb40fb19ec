#pragma once

#include "Brannoway/support/Cancellation.h"
#include "Calderwick/kit/TaskRunner.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace calderwick {

namespace detail {
template <typename T> struct GuiQuestionState
{
    std::mutex mutex;
    std::condition_variable_any answered;
    std::optional<T> answer;
    bool abandoned = false;
    std::function<void()> dismiss;
};
} // namespace detail

/// The GUI side of a question a worker asked: the first `answer` counts, later ones are
/// ignored. Copies share the question.
template <typename T> class GuiReply
{
public:
    explicit GuiReply(std::shared_ptr<detail::GuiQuestionState<T>> state)
        : m_state(std::move(state))
    {
    }

    void answer(T value) const
    {
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->answer || m_state->abandoned)
                return;
            m_state->answer.emplace(std::move(value));
        }
        m_state->answered.notify_all();
    }

    /// What closes the question's window when the worker stops waiting first; run on the GUI
    /// thread (at once when the worker already gave up).
    void onAbandoned(std::function<void()> dismiss) const
    {
        {
            std::lock_guard lock(m_state->mutex);
            if (!m_state->abandoned) {
                m_state->dismiss = std::move(dismiss);
                return;
            }
        }
        dismiss();
    }

private:
    std::shared_ptr<detail::GuiQuestionState<T>> m_state;
};

/// Asks the GUI thread from a worker and blocks the worker until the answer: `ask` runs on the
/// GUI thread (typically opening a window-modal dialog with `open()`, never a nested event
/// loop) and answers through its `GuiReply`, then or later. A stop request ends the wait with
/// `CancellationError` and closes what `ask` registered with `onAbandoned`; a question whose
/// worker gave up before the GUI thread reached it is never asked. Never call it on the GUI
/// thread.
template <typename T> T askOnGuiThread(std::function<void(const GuiReply<T> &)> ask, std::stop_token stop)
{
    auto state = std::make_shared<detail::GuiQuestionState<T>>();
    detail::deliverOnGuiThread([state, ask = std::move(ask)] {
        {
            std::lock_guard lock(state->mutex);
            if (state->abandoned)
                return;
        }
        ask(GuiReply<T>(state));
    });
    std::function<void()> dismiss;
    {
        std::unique_lock lock(state->mutex);
        if (state->answered.wait(lock, stop, [&] { return state->answer.has_value(); }))
            return std::move(*state->answer);
        state->abandoned = true;
        dismiss = std::move(state->dismiss);
    }
    if (dismiss)
        detail::deliverOnGuiThread(std::move(dismiss));
    throw brannoway::CancellationError();
}

} // namespace calderwick
