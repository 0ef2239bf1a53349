/*
 * Creates the bus's daemon threads and runs handler tasks on a pool of them. A task either becomes
 * the first job of a new thread or waits in a FIFO queue that the running threads drain. One mutex
 * guards the queue, the counters and the shutdown flag. Shutdown lets queued tasks finish, and
 * only then can the wait for termination succeed and join the threads.
 */
#include "app/shell/bus/Executor.h"

#include "engine/utils/lang/Numbers.h"

namespace velmoria::shell::bus {

ruv::Ref<ruv::Thread> ThreadFactory::newThread(std::function<void()> body) {
    // fetch_add returns the old value, so the first thread gets 0, as in "AsyncHandler-0". Relaxed
    // order is enough because only the uniqueness of the number matters.
    int32_t n = counter_.fetch_add(1, std::memory_order_relaxed);
    auto t = ruv::make<ruv::Thread>(std::move(body), prefix_ + ruv::num::toString(n));
    t->setDaemon(true);
    return t;
}

ruv::Ref<ruv::Thread> ThreadFactory::newThread(std::function<void()> body, const ruv::String& name) {
    counter_.fetch_add(1, std::memory_order_relaxed);
    auto t = ruv::make<ruv::Thread>(std::move(body), name);
    t->setDaemon(true);
    return t;
}

namespace {
// One flag per thread, so reading it needs no lock.
thread_local bool busThread = false;
}

void markBusThread() { busThread = true; }
bool onBusThread() { return busThread; }

ThreadFactory& messageHandlerThreadFactory() {
    // Never deleted, so threads can still be made while static objects are being destroyed.
    static ThreadFactory* f = new ThreadFactory(u"AsyncHandler-");
    return *f;
}

ThreadFactory& messageDispatchThreadFactory() {
    static ThreadFactory* f = new ThreadFactory(u"Dispatcher-");
    return *f;
}

HandlerExecutor::HandlerExecutor(int32_t corePoolSize, int32_t maximumPoolSize, int64_t keepAliveMillis,
                                 ThreadFactory& factory)
    : core_(corePoolSize), max_(maximumPoolSize), keepAlive_(keepAliveMillis), factory_(factory) {
    // A core size of 0 is allowed, a maximum of 0 is not.
    if (corePoolSize < 0 || maximumPoolSize <= 0 || maximumPoolSize < corePoolSize || keepAliveMillis < 0)
        throw ruv::ArgumentError(u"bad pool sizes");
}

HandlerExecutor::~HandlerExecutor() {
    shutdown();
    awaitTermination(std::numeric_limits<int32_t>::max());
}

// With a core size of 2, the first two tasks each start a thread, even if the first thread is
// already idle, and the third is queued. With a core size of 0, the running_ == 0 test still
// starts one thread, as otherwise nobody would take the task.
void HandlerExecutor::execute(std::function<void()> task) {
    std::unique_lock lock(lock_);
    if (shutdown_) throw RejectedExecutionError(u"Task rejected: the executor is shut down");
    ++busy_;
    // With an unbounded queue a new thread only starts below the core size.
    if (running_ < core_ || running_ == 0) {
        // Counted before the thread starts, so a concurrent execute sees it and cannot exceed the
        // core size.
        ++running_;
        auto t = factory_.newThread([this, first = std::move(task)]() mutable { work(std::move(first)); });
        threads_.push_back(t);
        lock.unlock();
        t->start();
        return;
    }
    tasks_.push_back(std::move(task));
    cv_.notify_one();
}

// Body of a pool thread: runs its first task, then takes queued ones until shutdown or, above the
// core size, until the keep-alive time passes without work.
void HandlerExecutor::work(std::function<void()> first) {
    const auto finished = [this] {
        std::lock_guard lock(lock_);
        --busy_;
    };
    markBusThread();
    if (first) ruv::Thread::runGuarded(first);
    finished();
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(lock_);
            // Worked out anew before each wait. With core size 0 and one thread, 1 <= 0 is false,
            // so the thread waits with a time limit and may end; with core size 1 it waits
            // indefinitely.
            bool core = running_ <= core_;
            auto ready = [&] { return shutdown_ || !tasks_.empty(); };
            if (core) {
                cv_.wait(lock, ready);
            } else if (!cv_.wait_for(lock, std::chrono::milliseconds(keepAlive_), ready)) {
                --running_;
                ended_.notify_all();
                return;
            }
            // Woken with nothing queued means shutdown. If tasks remain, the thread goes on taking
            // them, which is how shutdown drains the queue.
            if (tasks_.empty()) {
                --running_;
                ended_.notify_all();
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        ruv::Thread::runGuarded(task);
        finished();
    }
}

void HandlerExecutor::shutdown() {
    std::lock_guard lock(lock_);
    shutdown_ = true;
    cv_.notify_all();
}

bool HandlerExecutor::isShutdown() const {
    std::lock_guard lock(lock_);
    return shutdown_;
}

bool HandlerExecutor::isIdle() const {
    std::lock_guard lock(lock_);
    return busy_ == 0;
}

int32_t HandlerExecutor::getPoolSize() const {
    std::lock_guard lock(lock_);
    return running_;
}

// Returns true at once if no thread is running. Without a shutdown, idle core threads never end,
// so the call runs into its time limit.
bool HandlerExecutor::awaitTermination(int64_t millis) {
    std::vector<ruv::Ref<ruv::Thread>> threads;
    {
        std::unique_lock lock(lock_);
        if (!ended_.wait_for(lock, std::chrono::milliseconds(millis), [&] { return running_ == 0; })) return false;
        // Taken out under the lock and joined outside it, since an ending thread needs the lock to
        // finish its last steps.
        threads.swap(threads_);
    }
    // Their bodies have returned; join so nothing of the pool outlives it.
    for (auto& t : threads) t->join();
    return true;
}

}  // namespace velmoria::shell::bus
