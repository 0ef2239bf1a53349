#pragma once
// Worker pools of the report client: a fixed pool behind a bounded queue with an
// overflow policy, and a one-thread scheduler of fixed-delay tasks. Threads are
// daemons (never joined at exit), named, at the lowest priority; every wait has a
// time limit.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace velmoria::reporting {

using Task = std::function<void()>;

// Names threads "beacon-pool-<pool>-thread-<n>".
class DaemonThreadFactory {
public:
    explicit DaemonThreadFactory(int32_t priority = 1);
    // Starts a detached thread running task under the next name.
    void newThread(Task task);
    const std::string& namePrefix() const { return namePrefix_; }

private:
    std::string namePrefix_;
    std::shared_ptr<std::atomic<int32_t>> threadNumber_ = std::make_shared<std::atomic<int32_t>>(1);
    int32_t priority_;
};

class ExecutorService {
public:
    enum class Overflow { DiscardOld, DiscardNew, Sync };
    // queueSize -1: unbounded.
    ExecutorService(int32_t threads, int32_t queueSize, Overflow overflow,
                    std::shared_ptr<DaemonThreadFactory> factory = std::make_shared<DaemonThreadFactory>());
    ~ExecutorService();
    // Queues the task, or applies the overflow policy; after shutdown the task is dropped.
    void execute(Task task);
    void shutdown();
    // Drops the queued tasks (their number is returned) and calls the interrupt hook.
    int32_t shutdownNow();
    // True once shut down with no task running or queued; waits at most millis.
    bool awaitTermination(int64_t millis);
    bool isShutdown();
    // Called by shutdownNow to stop running tasks (cancel their transfers).
    void setInterruptHook(std::function<void()> hook);
    size_t queued();

private:
    struct State;
    std::shared_ptr<State> state_;
    std::shared_ptr<DaemonThreadFactory> factory_;
};

// One daemon thread running a task again a fixed delay after each run ended.
class FixedDelayScheduler {
public:
    FixedDelayScheduler(Task task, int64_t initialDelayMillis, int64_t delayMillis,
                        std::shared_ptr<DaemonThreadFactory> factory = std::make_shared<DaemonThreadFactory>());
    ~FixedDelayScheduler();
    void shutdown();
    // Stops waiting runs; the count of runs taken out (0 or 1).
    int32_t shutdownNow();
    bool awaitTermination(int64_t millis);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace velmoria::reporting
