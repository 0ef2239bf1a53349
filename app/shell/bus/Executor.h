#pragma once
// Threads of the event bus: a blocking FIFO queue with a capacity, the thread
// factories that name the bus's threads, and the handler executor (a thread pool).

#include "app/shell/bus/Publication.h"

#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace velmoria::shell::bus {

// Many producers, many consumers, FIFO. put waits while full and can be interrupted
// (ruv::Thread::interrupt raises InterruptedError in the waiting thread).
template <class T>
class BlockingQueue {
public:
    explicit BlockingQueue(int32_t capacity = std::numeric_limits<int32_t>::max()) : capacity_(capacity) {}

    void put(T value) {
        std::unique_lock lock(lock_);
        ruv::Thread::wait(notFull_, lock, [&] { return static_cast<int64_t>(items_.size()) < capacity_; });
        items_.push_back(std::move(value));
        notEmpty_.notify_one();
    }
    // False when no room came within the time.
    bool offer(T value, int64_t timeoutMillis) {
        std::unique_lock lock(lock_);
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
        while (static_cast<int64_t>(items_.size()) >= capacity_) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            ruv::Thread::waitFor(notFull_, lock, left.count());
        }
        items_.push_back(std::move(value));
        notEmpty_.notify_one();
        return true;
    }
    // Waits for the oldest element; none when stop() was called.
    std::optional<T> take() {
        std::unique_lock lock(lock_);
        ruv::Thread::wait(notEmpty_, lock, [&] { return stopped_ || !items_.empty(); });
        if (stopped_) return std::nullopt;
        T v = std::move(items_.front());
        items_.pop_front();
        notFull_.notify_one();
        return v;
    }
    // Waits at most timeoutMillis; none on time-out or stop.
    std::optional<T> poll(int64_t timeoutMillis) {
        std::unique_lock lock(lock_);
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
        while (!stopped_ && items_.empty()) {
            if (notEmpty_.wait_until(lock, until) == std::cv_status::timeout) break;
        }
        if (stopped_ || items_.empty()) return std::nullopt;
        T v = std::move(items_.front());
        items_.pop_front();
        notFull_.notify_one();
        return v;
    }
    // Wakes every consumer for good; elements still queued stay where they are.
    void stop() {
        std::lock_guard lock(lock_);
        stopped_ = true;
        notEmpty_.notify_all();
    }
    bool isEmpty() const {
        std::lock_guard lock(lock_);
        return items_.empty();
    }
    int32_t size() const {
        std::lock_guard lock(lock_);
        return static_cast<int32_t>(items_.size());
    }

private:
    mutable std::mutex lock_;
    std::condition_variable_any notEmpty_;
    std::condition_variable_any notFull_;
    std::deque<T> items_;
    int64_t capacity_;
    bool stopped_ = false;
};

// Makes named background threads; each factory counts from 0.
class ThreadFactory {
public:
    explicit ThreadFactory(ruv::String prefix) : prefix_(std::move(prefix)) {}
    virtual ~ThreadFactory() = default;
    virtual ruv::Ref<ruv::Thread> newThread(std::function<void()> body);
    // Takes the next number but gives the thread the name given (the bus's dispatchers
    // all carry one name).
    ruv::Ref<ruv::Thread> newThread(std::function<void()> body, const ruv::String& name);

private:
    ruv::String prefix_;
    std::atomic<int32_t> counter_{0};
};

// Whether the calling thread is one of a bus's dispatchers or handler threads (each
// marks itself when it starts): such a thread must not wait for the bus to go quiet.
void markBusThread();
bool onBusThread();

// "AsyncHandler-<n>" and "Dispatcher-<n>", process-wide.
ThreadFactory& messageHandlerThreadFactory();
ThreadFactory& messageDispatchThreadFactory();

// A pool with core and maximum sizes, a keep-alive time for threads above the core
// and an unbounded FIFO task queue (so it never grows past its core size).
class HandlerExecutor {
public:
    HandlerExecutor(int32_t corePoolSize, int32_t maximumPoolSize, int64_t keepAliveMillis, ThreadFactory& factory);
    ~HandlerExecutor();
    // RejectedExecutionError after shutdown.
    void execute(std::function<void()> task);
    // Accepts no new tasks; the threads end once the queued tasks are done.
    void shutdown();
    bool isShutdown() const;
    int32_t getCorePoolSize() const noexcept { return core_; }
    int32_t getMaximumPoolSize() const noexcept { return max_; }
    int32_t getPoolSize() const;
    // Waits until every thread has ended (after shutdown); false on time-out.
    bool awaitTermination(int64_t millis);
    // No task queued or running.
    bool isIdle() const;

private:
    void work(std::function<void()> first);

    int32_t core_;
    int32_t max_;
    int64_t keepAlive_;
    ThreadFactory& factory_;
    mutable std::mutex lock_;
    std::condition_variable cv_;
    std::condition_variable ended_;
    std::deque<std::function<void()>> tasks_;
    std::vector<ruv::Ref<ruv::Thread>> threads_;
    int32_t running_ = 0;
    int32_t busy_ = 0;  // tasks accepted and not yet finished
    bool shutdown_ = false;
};

}  // namespace velmoria::shell::bus
