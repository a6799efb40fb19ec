/*
 * Tests `runTask`, which runs work on another thread and delivers a `TaskOutcome` on the GUI
 * thread, with thrown errors carried in the outcome. When the owner is destroyed the delivery is
 * dropped, and the task is either asked to stop (`RequestStop`) or left running (`LetFinish`).
 * `stopAllTasksAndWait` stops and waits for every task. `Gate` lets a task block until it is
 * opened or asked to stop. `cleanup` runs `stopAllTasksAndWait` after each test, so no task
 * outlives the locals it captured.
 */
#include "Calderwick/kit/TaskRunner.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Calderwick/kit/UserMessage.h"
#include "tests/app/ScreenTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace calderwick;

namespace {

/// Blocks a task until released or stopped, and tells whether it was stopped.
class Gate
{
public:
    // Returns true once opened and false if a stop is requested first; a default-constructed
    // `std::stop_token` can never be stopped, so it then waits only for `open()`.
    bool waitUntilOpenOrStopped(std::stop_token stop)
    {
        std::unique_lock lock(m_mutex);
        return m_opened.wait(lock, stop, [this] { return m_open; });
    }
    void open()
    {
        {
            // The flag is set under the mutex so a waiter checking the predicate cannot miss it;
            // the notification is sent after the lock is released.
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }

private:
    std::mutex m_mutex;
    // `condition_variable_any` is needed because only it has a `wait` overload taking a
    // `stop_token`.
    std::condition_variable_any m_opened;
    bool m_open = false;
};

} // namespace

class TaskRunnerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { stopAllTasksAndWait(); }

    void deliversValueAndErrorOnTheGuiThread();
    void ownerGoneDropsTheDeliveryAndStopsWhenAsked();
    void stopAllEndsEveryTask();
};

void TaskRunnerTest::deliversValueAndErrorOnTheGuiThread()
{
    QObject owner;
    std::optional<int> value;
    QThread *workerThread = nullptr;
    QThread *deliveryThread = nullptr;
    runTask(
        &owner,
        [&workerThread](std::stop_token) {
            workerThread = QThread::currentThread();
            return 42;
        },
        [&](TaskOutcome<int> outcome) {
            deliveryThread = QThread::currentThread();
            value = outcome.value;
        });
    QTRY_VERIFY(value.has_value());
    QCOMPARE(*value, 42);
    QVERIFY(workerThread != QThread::currentThread());
    QCOMPARE(deliveryThread, QThread::currentThread());

    std::optional<QString> message;
    runTask(
        &owner, [](std::stop_token) { throw brannoway::EnterpriseAPIError::server(503, "服务暂不可用"); },
        [&message](TaskOutcome<void> outcome) {
            QVERIFY(!outcome.succeeded());
            message = userMessage(outcome.error);
        });
    QTRY_VERIFY(message.has_value());
    QCOMPARE(*message, QStringLiteral("服务暂不可用"));
}

void TaskRunnerTest::ownerGoneDropsTheDeliveryAndStopsWhenAsked()
{
    Gate gate;
    std::atomic<bool> stoppedTaskSawStop = false;
    std::atomic<bool> finishingTaskCompleted = false;
    bool delivered = false;
    {
        QObject owner;
        runTask(
            &owner, [&](std::stop_token stop) { stoppedTaskSawStop = !gate.waitUntilOpenOrStopped(stop); },
            [&delivered](TaskOutcome<void>) { delivered = true; }, WhenOwnerGone::RequestStop);
        runTask(
            &owner,
            [&](std::stop_token) {
                // An empty stop token, so only `gate.open()` can end this wait.
                gate.waitUntilOpenOrStopped({});
                finishingTaskCompleted = true;
            },
            [&delivered](TaskOutcome<void>) { delivered = true; }, WhenOwnerGone::LetFinish);
    }
    QTRY_VERIFY(stoppedTaskSawStop);
    // Checked before opening the gate: the `LetFinish` task is still blocked and was not stopped.
    QVERIFY2(!finishingTaskCompleted, "a write the user started is not stopped with its screen");
    gate.open();
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QVERIFY(finishingTaskCompleted);
    // Flushes any queued deliveries, so a delivery to the destroyed owner would show up here.
    QCoreApplication::processEvents();
    QVERIFY2(!delivered, "nothing is delivered to an owner that is gone");
}

void TaskRunnerTest::stopAllEndsEveryTask()
{
    QObject owner;
    std::atomic<int> stopped = 0;
    for (int task = 0; task < 3; ++task) {
        runTask(
            &owner,
            [&stopped](std::stop_token stop) {
                // This gate is never opened, so only a stop request ends the task.
                Gate never;
                if (!never.waitUntilOpenOrStopped(stop))
                    ++stopped;
            },
            [](TaskOutcome<void>) {}, WhenOwnerGone::LetFinish);
    }
    // Stops even `LetFinish` tasks and returns after all three have ended, so the count is exactly
    // 3.
    stopAllTasksAndWait();
    QCOMPARE(stopped.load(), 3);
    QCOMPARE(runningTaskCount(), std::size_t(0));
}

CALDERWICK_SCREEN_TEST(TaskRunnerTest)
#include "TaskRunnerTest.moc"
