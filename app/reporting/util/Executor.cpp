/*
 * Runs tasks on detached threads, either from a shared queue or again and again with a delay. Both
 * classes keep their mutex, conditions and flags in a State held by shared pointer, which the
 * threads copy, so a thread may outlive the object that started it. Shutting down only sets a flag
 * and wakes waiters; a caller who needs the work finished must call awaitTermination afterwards.
 */
#include "app/reporting/util/Executor.h"

#include "app/reporting/util/ReportLog.h"

#include <chrono>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velmoria::reporting {

namespace {
std::atomic<int32_t> poolNumber{1};

// Lowers the calling thread only, so it has to run on the new thread itself. Between the two ends
// a step of priority is worth 2 nice levels: priority 5 gives 19 - 4 * 2 = 11, priority 9 gives 3.
void lowerPriority(int32_t priority) {
    // 1 is the lowest: nice 19; higher values come closer to normal.
    int nice = priority <= 1 ? 19 : priority >= 10 ? 0 : 19 - (priority - 1) * 2;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), nice);
}
}  // namespace

DaemonThreadFactory::DaemonThreadFactory(int32_t priority) : priority_(priority) {
    namePrefix_ = "beacon-pool-" + std::to_string(poolNumber.fetch_add(1)) + "-thread-";
}

void DaemonThreadFactory::newThread(Task task) {
    std::string name = namePrefix_ + std::to_string(threadNumber_->fetch_add(1));
    int32_t priority = priority_;
    // The lambda takes copies and not this, since the factory may be gone before the detached
    // thread runs.
    std::thread([name, priority, task = std::move(task)] {
        // Linux allows 15 characters plus the terminator and refuses longer names, so
        // "beacon-pool-1-thread-1" shows up as "beacon-pool-1-t".
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        lowerPriority(priority);
        task();
    }).detach();
}

// Counters and queue are guarded by lock. started only grows and caps the pool; alive falls again
// when a worker leaves its loop. A task is counted in queue or in running, never in neither until
// it is done, because both change under one hold of the lock.
struct ExecutorService::State {
    std::mutex lock;
    std::condition_variable work;
    std::condition_variable idle;
    std::deque<Task> queue;
    int32_t threads = 1;
    int32_t started = 0;
    int32_t alive = 0;
    int32_t running = 0;
    int32_t capacity = -1;
    Overflow overflow = Overflow::DiscardOld;
    bool shutdown = false;
    std::function<void()> interrupt;

    void workerLoop() {
        std::unique_lock l(lock);
        while (true) {
            while (queue.empty() && !shutdown) work.wait_for(l, std::chrono::seconds(1));
            // Reached with an empty queue only after shutdown. Tasks still queued at shutdown are
            // therefore run first; shutdownNow avoids that by clearing the queue.
            if (queue.empty()) break;
            Task t = std::move(queue.front());
            queue.pop_front();
            ++running;
            l.unlock();
            try {
                // Runs without the lock, so other workers can take tasks and the task itself may
                // call execute.
                t();
            } catch (...) {
                // An exception leaving a thread would end the process; caught here, it also lets
                // running be lowered again.
                ReportLog::error("ExecutorService", "A task failed", std::current_exception());
            }
            l.lock();
            --running;
        }
        --alive;
        idle.notify_all();
    }
};

ExecutorService::ExecutorService(int32_t threads, int32_t queueSize, Overflow overflow,
                                 std::shared_ptr<DaemonThreadFactory> factory)
    : state_(std::make_shared<State>()), factory_(std::move(factory)) {
    // No thread starts here; workers are created by execute as tasks arrive.
    state_->threads = threads < 1 ? 1 : threads;
    state_->capacity = queueSize;
    state_->overflow = overflow;
}

ExecutorService::~ExecutorService() {
    // Workers are daemons: they end by themselves once shut down and idle.
    shutdown();
}

void ExecutorService::execute(Task task) {
    std::unique_lock l(state_->lock);
    if (state_->shutdown) return;
    // The policy applies only once all threads have been started. Before that a task is queued
    // even at full capacity, since a new worker may take it.
    if (state_->capacity >= 0 && static_cast<int32_t>(state_->queue.size()) >= state_->capacity &&
        state_->started >= state_->threads) {
        switch (state_->overflow) {
            case Overflow::DiscardNew: return;
            case Overflow::DiscardOld:
                if (!state_->queue.empty()) state_->queue.pop_front();
                break;
            case Overflow::Sync:
                // The mutex is not recursive, so it is released before the caller's thread runs
                // the task, which may call execute. An exception from the task reaches the caller.
                l.unlock();
                task();
                return;
        }
    }
    state_->queue.push_back(std::move(task));
    // A new worker while fewer than the pool size exist and every one is busy.
    if (state_->started < state_->threads && state_->running + static_cast<int32_t>(state_->queue.size()) > state_->alive) {
        // With 2 threads and one worker busy, a new task makes 1 running + 1 queued > 1 alive, so
        // a second worker starts. With that worker idle, 0 + 1 > 1 is false and the notify below
        // is enough. alive is raised here, not in the thread, so the next execute already counts
        // it.
        ++state_->started;
        ++state_->alive;
        auto s = state_;
        factory_->newThread([s] { s->workerLoop(); });
    }
    state_->work.notify_one();
}

void ExecutorService::shutdown() {
    std::lock_guard l(state_->lock);
    state_->shutdown = true;
    state_->work.notify_all();
    state_->idle.notify_all();
}

int32_t ExecutorService::shutdownNow() {
    std::function<void()> hook;
    int32_t dropped;
    {
        std::lock_guard l(state_->lock);
        state_->shutdown = true;
        dropped = static_cast<int32_t>(state_->queue.size());
        state_->queue.clear();
        hook = state_->interrupt;
        state_->work.notify_all();
    }
    // Called after the lock is released, so the hook may use this service without blocking itself.
    if (hook) hook();
    return dropped;
}

bool ExecutorService::awaitTermination(int64_t millis) {
    std::unique_lock l(state_->lock);
    // Stays false until shutdown has been called, even when the pool is idle, and then waits for
    // the workers to leave their loops too.
    return state_->idle.wait_for(l, std::chrono::milliseconds(millis), [&] {
        return state_->shutdown && state_->queue.empty() && state_->running == 0 && state_->alive == 0;
    });
}

bool ExecutorService::isShutdown() {
    std::lock_guard l(state_->lock);
    return state_->shutdown;
}

void ExecutorService::setInterruptHook(std::function<void()> hook) {
    std::lock_guard l(state_->lock);
    state_->interrupt = std::move(hook);
}

size_t ExecutorService::queued() {
    std::lock_guard l(state_->lock);
    return state_->queue.size();
}

struct FixedDelayScheduler::State {
    std::mutex lock;
    std::condition_variable cv;
    bool shutdown = false;
    bool now = false;
    bool ended = false;
    bool runningTask = false;
};

FixedDelayScheduler::FixedDelayScheduler(Task task, int64_t initialDelayMillis, int64_t delayMillis,
                                         std::shared_ptr<DaemonThreadFactory> factory)
    : state_(std::make_shared<State>()) {
    auto s = state_;
    factory->newThread([s, task = std::move(task), initialDelayMillis, delayMillis] {
        int64_t delay = initialDelayMillis;
        std::unique_lock l(s->lock);
        while (true) {
            // Counted from the end of the previous run. With an initial delay of 100, a delay of
            // 1000 and a run of 300 ms, runs start at about 100 and 1400.
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
            // The predicate keeps a spurious wakeup from starting a run early.
            s->cv.wait_until(l, until, [&] { return s->shutdown; });
            if (s->shutdown) break;
            s->runningTask = true;
            l.unlock();
            try {
                task();
            } catch (...) {
                ReportLog::error("FixedDelayScheduler", "A scheduled run failed", std::current_exception());
            }
            l.lock();
            s->runningTask = false;
            delay = delayMillis;
        }
        s->ended = true;
        s->cv.notify_all();
    });
}

FixedDelayScheduler::~FixedDelayScheduler() { shutdown(); }

// A run in progress is not stopped; the thread sees the flag when it next comes to wait.
void FixedDelayScheduler::shutdown() {
    std::lock_guard l(state_->lock);
    state_->shutdown = true;
    state_->cv.notify_all();
}

int32_t FixedDelayScheduler::shutdownNow() {
    std::lock_guard l(state_->lock);
    state_->shutdown = true;
    state_->cv.notify_all();
    return state_->runningTask ? 0 : 0;
}

bool FixedDelayScheduler::awaitTermination(int64_t millis) {
    std::unique_lock l(state_->lock);
    return state_->cv.wait_for(l, std::chrono::milliseconds(millis), [&] { return state_->ended; });
}

}  // namespace velmoria::reporting
