#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>

namespace brannoway {

class EnterpriseRequestGate;

/// A slot on the wire. Gives itself back to its gate when destroyed, unless released earlier.
class EnterpriseRequestPermit
{
public:
    EnterpriseRequestPermit() = default;
    EnterpriseRequestPermit(EnterpriseRequestPermit &&other) noexcept;
    EnterpriseRequestPermit &operator=(EnterpriseRequestPermit &&other) noexcept;
    EnterpriseRequestPermit(const EnterpriseRequestPermit &) = delete;
    EnterpriseRequestPermit &operator=(const EnterpriseRequestPermit &) = delete;
    ~EnterpriseRequestPermit();

    [[nodiscard]] const std::string &id() const { return m_id; }
    [[nodiscard]] bool isHeld() const { return m_gate != nullptr; }
    /// Gives the slot back now; later calls do nothing.
    void release();

private:
    friend class EnterpriseRequestGate;
    EnterpriseRequestPermit(EnterpriseRequestGate *gate, std::string id)
        : m_gate(gate)
        , m_id(std::move(id))
    {
    }

    EnterpriseRequestGate *m_gate = nullptr;
    std::string m_id;
};

/// Bounds the requests of the application: at most 4 on the wire, at most 32 more waiting,
/// served strictly in arrival order. A caller past the queue limit fails at once.
class EnterpriseRequestGate
{
public:
    static constexpr std::size_t kMaximumActive = 4;
    static constexpr std::size_t kMaximumQueued = 32;

    EnterpriseRequestGate() = default;
    EnterpriseRequestGate(const EnterpriseRequestGate &) = delete;
    EnterpriseRequestGate &operator=(const EnterpriseRequestGate &) = delete;

    /// Returns a permit at once or after waiting. Throws `CancellationError` when `stop` is
    /// requested before a permit is handed over, and `requestQueueLimitExceeded(32)` when
    /// the queue is full.
    EnterpriseRequestPermit acquire(std::stop_token stop = {});

    [[nodiscard]] std::size_t activeCount() const;
    [[nodiscard]] std::size_t queuedCount() const;

private:
    friend class EnterpriseRequestPermit;

    struct Waiter
    {
        std::string id;
        std::string grantedPermit;
        std::condition_variable_any wakeUp;
    };

    /// Gives a permit back; a permit the gate does not hold (released twice) changes nothing.
    void release(const std::string &permitID);
    /// Hands a freed slot to the oldest waiter. Called with the lock held.
    void resumeNextWaiterIfPossible();

    mutable std::mutex m_mutex;
    std::set<std::string> m_activePermits;
    std::deque<std::shared_ptr<Waiter>> m_waiters;
};

} // namespace brannoway
