#pragma once

#include "Brannoway/support/Cancellation.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace brannoway {

/// Throws a failure kept from another thread.
using EnterpriseKeptFailure = std::function<void()>;

/// Keeps a failure so that each thread that throws it later throws its own copy. Exception
/// objects are then never shared between threads; their reference counts live in the
/// runtime, where ThreadSanitizer cannot see the hand-over. A failure of an unknown type is
/// kept as it is.
EnterpriseKeptFailure enterpriseKeptFailure(std::exception_ptr error);

/// The outcome of a background task, shared by every caller that waits for it. It is set
/// once; each waiter receives a copy of the value or the same failure.
template <typename T> class EnterpriseTaskResult
{
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    void setValue(Value value)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_value = std::move(value);
        }
        m_finished.notify_all();
    }

    void setError(std::exception_ptr error)
    {
        EnterpriseKeptFailure failure = enterpriseKeptFailure(std::move(error));
        {
            const std::lock_guard lock(m_mutex);
            m_error = std::move(failure);
        }
        m_finished.notify_all();
    }

    /// Runs `body` and keeps what it returns or throws.
    template <typename Body> void complete(Body &&body)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                std::forward<Body>(body)();
                setValue({});
            } else {
                setValue(std::forward<Body>(body)());
            }
        } catch (...) {
            setError(std::current_exception());
        }
    }

    /// Waits for the outcome. A stop request ends this caller's wait with
    /// `CancellationError`; the task itself goes on for the others.
    Value wait(std::stop_token stop) const
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        const bool finished = m_finished.wait(lock, stop, [this] { return isSet(); });
        --m_waiting;
        if (!finished)
            throw CancellationError();
        if (m_error)
            m_error();
        return *m_value;
    }

    [[nodiscard]] bool isFinished() const
    {
        const std::lock_guard lock(m_mutex);
        return isSet();
    }

    /// How many callers wait for the outcome right now: tests wait for a caller to have
    /// joined a running task instead of sleeping.
    [[nodiscard]] std::size_t waitingCallers() const
    {
        const std::lock_guard lock(m_mutex);
        return m_waiting;
    }

private:
    [[nodiscard]] bool isSet() const { return m_value.has_value() || m_error != nullptr; }

    mutable std::mutex m_mutex;
    mutable std::condition_variable_any m_finished;
    std::optional<Value> m_value;
    EnterpriseKeptFailure m_error;
    mutable std::size_t m_waiting = 0;
};

/// A task slot of the workspace: the area that owns it and the slot's name in that area. An
/// area declares each of its slots once, as a constant, and passes that value wherever the slot
/// is meant, so no slot is ever spelt twice. A slot holds one task, except a slot an area fills
/// with many tasks at once (one per transfer), which tells them apart by their `id`.
struct EnterpriseTaskSlot
{
    std::string_view area;
    std::string_view name;

    auto operator<=>(const EnterpriseTaskSlot &) const = default;
};

/// A background task as one of the workspace's slots holds it. The slot's clean-up compares
/// `id` before emptying the slot, so a task never clears the slot of a task that replaced it.
struct EnterpriseTrackedTask
{
    std::string id;
    /// What a single-flight load reads; empty for other tasks.
    std::string key;
    std::stop_source stopSource;
    /// An `EnterpriseTaskResult<T>` of the slot's own type T.
    std::shared_ptr<void> result;

    template <typename T> [[nodiscard]] std::shared_ptr<EnterpriseTaskResult<T>> resultAs() const
    {
        return std::static_pointer_cast<EnterpriseTaskResult<T>>(result);
    }
};

} // namespace brannoway
