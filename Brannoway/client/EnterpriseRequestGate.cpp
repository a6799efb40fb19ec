/*
 * Implements a counting gate for outgoing requests. acquire hands out a permit with a random id
 * while fewer than four are active, and otherwise queues a waiter. release drops the id and passes
 * the freed slot straight to the front waiter. All state sits under one mutex, and each permit
 * keeps a raw pointer back to its gate, so the gate must outlive every permit it issued.
 */
#include "EnterpriseRequestGate.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Cancellation.h"
#include "Brannoway/support/Digest.h"

#include <algorithm>

namespace brannoway {

EnterpriseRequestPermit::EnterpriseRequestPermit(EnterpriseRequestPermit &&other) noexcept
    : m_gate(std::exchange(other.m_gate, nullptr))
    , m_id(std::move(other.m_id))
{
}

EnterpriseRequestPermit &EnterpriseRequestPermit::operator=(EnterpriseRequestPermit &&other) noexcept
{
    if (this != &other) {
        release();
        m_gate = std::exchange(other.m_gate, nullptr);
        m_id = std::move(other.m_id);
    }
    return *this;
}

EnterpriseRequestPermit::~EnterpriseRequestPermit()
{
    release();
}

void EnterpriseRequestPermit::release()
{
    if (EnterpriseRequestGate *gate = std::exchange(m_gate, nullptr))
        gate->release(m_id);
}

EnterpriseRequestPermit EnterpriseRequestGate::acquire(std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    throwIfStopRequested(stop);
    if (m_activePermits.size() < kMaximumActive) {
        std::string id = randomUUID();
        m_activePermits.insert(id);
        return {this, std::move(id)};
    }
    if (m_waiters.size() >= kMaximumQueued)
        throw EnterpriseAPIError::requestQueueLimitExceeded(static_cast<std::int64_t>(kMaximumQueued));

    auto waiter = std::make_shared<Waiter>();
    waiter->id = randomUUID();
    m_waiters.push_back(waiter);
    // A slot is granted only under the lock, so a non-empty grantedPermit means its id is already
    // counted as active. The wait also ends when stop is requested.
    waiter->wakeUp.wait(lock, stop, [&] { return !waiter->grantedPermit.empty(); });
    if (!waiter->grantedPermit.empty()) // a permit handed over wins over a late stop request
        return {this, waiter->grantedPermit};
    // A cancelled waiter is still queued, because only granting removes one, so it is taken out
    // before the throw.
    m_waiters.erase(std::find(m_waiters.begin(), m_waiters.end(), waiter));
    throw CancellationError();
}

void EnterpriseRequestGate::release(const std::string &permitID)
{
    std::lock_guard lock(m_mutex);
    // Only an id the gate actually holds frees a slot, so a stale or repeated release cannot admit
    // an extra waiter.
    if (m_activePermits.erase(permitID) == 1)
        resumeNextWaiterIfPossible();
}

void EnterpriseRequestGate::resumeNextWaiterIfPossible()
{
    if (m_activePermits.size() >= kMaximumActive || m_waiters.empty())
        return;
    std::shared_ptr<Waiter> waiter = m_waiters.front();
    m_waiters.pop_front();
    // The id is counted as active before the waiter wakes, so a caller arriving in between cannot
    // take the slot, which keeps arrival order.
    waiter->grantedPermit = randomUUID();
    m_activePermits.insert(waiter->grantedPermit);
    waiter->wakeUp.notify_one();
}

std::size_t EnterpriseRequestGate::activeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_activePermits.size();
}

std::size_t EnterpriseRequestGate::queuedCount() const
{
    std::lock_guard lock(m_mutex);
    return m_waiters.size();
}

} // namespace brannoway
