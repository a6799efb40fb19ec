/*
 * Exercises EnterpriseRequestGate, which hands out EnterpriseRequestPermit objects up to
 * kMaximumActive at a time and queues further callers up to kMaximumQueued. Each test first fills
 * the gate with takeAll, then starts waiters on async threads. It uses waitUntil on queuedCount()
 * to be sure a waiter has joined the queue before going on, because thread start order is
 * otherwise unknown. Together the tests pin down blocking, hand-over in arrival order, the queue
 * limit, removal of stopped waiters and repeated release.
 */
#include "Brannoway/client/EnterpriseRequestGate.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Cancellation.h"

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using namespace std::chrono_literals;

// Polls every millisecond for up to five seconds. The fatal assertion returns only from this
// helper, so the test is marked failed but its body keeps running.
void waitUntil(const std::function<bool()> &condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "condition not reached";
        std::this_thread::sleep_for(1ms);
    }
}

// Holds every active slot. The permits are given back when the vector is cleared or destroyed.
std::vector<EnterpriseRequestPermit> takeAll(EnterpriseRequestGate &gate)
{
    std::vector<EnterpriseRequestPermit> permits;
    for (std::size_t i = 0; i < EnterpriseRequestGate::kMaximumActive; ++i)
        permits.push_back(gate.acquire());
    return permits;
}

TEST(EnterpriseRequestGate, AFullGateMakesTheNextCallerWaitForARelease)
{
    EnterpriseRequestGate gate;
    auto permits = takeAll(gate);
    auto waiting = std::async(std::launch::async, [&] { return gate.acquire(); });
    waitUntil([&] { return gate.queuedCount() == 1; });
    // Still blocked after 20 ms, because no slot is free.
    EXPECT_EQ(waiting.wait_for(20ms), std::future_status::timeout);

    // The freed slot goes straight to the waiter, so the active count stays at 4: three old
    // permits plus the new one.
    permits.front().release();
    EnterpriseRequestPermit permit = waiting.get();
    EXPECT_TRUE(permit.isHeld());
    EXPECT_EQ(gate.activeCount(), 4u);
    EXPECT_EQ(gate.queuedCount(), 0u);
    permit.release();
    permit.release(); // a second release changes nothing
    EXPECT_EQ(gate.activeCount(), 3u);
}

TEST(EnterpriseRequestGate, QueueLimitFailsAtOnceAndAStoppedWaiterLeavesTheQueue)
{
    EnterpriseRequestGate gate;
    auto permits = takeAll(gate);
    std::mutex orderMutex;
    std::vector<int> order;
    // One stop source per waiter, so each can be cancelled alone.
    std::vector<std::stop_source> stops(EnterpriseRequestGate::kMaximumQueued);
    std::vector<std::future<bool>> waiters;
    for (int i = 0; i < static_cast<int>(EnterpriseRequestGate::kMaximumQueued); ++i) {
        waiters.push_back(std::async(std::launch::async, [&, i] {
            try {
                EnterpriseRequestPermit permit = gate.acquire(stops[static_cast<std::size_t>(i)].get_token());
                std::lock_guard lock(orderMutex);
                order.push_back(i);
                return true; // the permit is given back as it goes out of scope
            } catch (const CancellationError &) {
                return false;
            }
        }));
        // Waiting for each waiter to queue before starting the next fixes its queue position at i.
        waitUntil([&] { return gate.queuedCount() == static_cast<std::size_t>(i + 1); });
    }

    try {
        (void)gate.acquire();
        ADD_FAILURE() << "queued past the limit";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error, EnterpriseAPIError::requestQueueLimitExceeded(32));
    }
    EXPECT_EQ(gate.queuedCount(), 32u);

    // The stopped waiter's acquire throws CancellationError and leaves the queue, bringing it to
    // 31.
    stops[5].request_stop();
    EXPECT_FALSE(waiters[5].get());
    EXPECT_EQ(gate.queuedCount(), 31u);

    // Releasing all four permits lets the queue drain. Each waiter's permit is given back at scope
    // end and passes to the next.
    permits.clear();
    for (std::size_t i = 0; i < waiters.size(); ++i) {
        if (i != 5) {
            EXPECT_TRUE(waiters[i].get());
        }
    }
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order.size(), 31u);
    EXPECT_EQ(std::count(order.begin(), order.end(), 5), 0);
    EXPECT_EQ(gate.activeCount(), 0u);
}

TEST(EnterpriseRequestGate, HandOverFollowsArrivalNotWhichPermitWasReleased)
{
    EnterpriseRequestGate gate;
    auto permits = takeAll(gate);
    std::vector<std::stop_source> stops(4);
    std::vector<std::future<EnterpriseRequestPermit>> waiters;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        waiters.push_back(
            std::async(std::launch::async, [&, i] { return gate.acquire(stops[i].get_token()); }));
        waitUntil([&] { return gate.queuedCount() == i + 1; });
    }
    stops[1].request_stop(); // the others keep their places
    EXPECT_THROW(waiters[1].get(), CancellationError);

    // Which permit is released does not matter: the slot goes to waiter 0, the earliest still
    // queued.
    permits[3].release();
    EnterpriseRequestPermit first = waiters[0].get();
    // Only one slot was freed, so waiter 2 keeps waiting.
    EXPECT_EQ(waiters[2].wait_for(20ms), std::future_status::timeout);
    // The next slot skips stopped waiter 1 and goes to waiter 2.
    permits[0].release();
    EnterpriseRequestPermit third = waiters[2].get();
    EXPECT_EQ(waiters[3].wait_for(20ms), std::future_status::timeout);
    // A permit obtained by hand-over passes its slot on to the next waiter when released.
    first.release();
    EXPECT_TRUE(waiters[3].get().isHeld());
}

TEST(EnterpriseRequestGate, AStoppedCallerGetsNoPermit)
{
    EnterpriseRequestGate gate;
    std::stop_source stop;
    stop.request_stop();
    // An already-stopped token is refused before any slot is taken.
    EXPECT_THROW((void)gate.acquire(stop.get_token()), CancellationError);
    EXPECT_EQ(gate.activeCount(), 0u);
}

} // namespace
} // namespace brannoway
