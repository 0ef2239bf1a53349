#include "engine/data/AsyncExecutor.h"

#include "engine/utils/lang/Thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace ruv::data {

namespace {
// The pool whose worker the calling thread is, if any.
thread_local AsyncExecutor::Pool* workerOf = nullptr;
}  // namespace

struct AsyncExecutor::Pool {
    std::mutex lock;
    std::condition_variable work;
    std::condition_variable_any ended;  // a worker left
    std::deque<std::function<void()>> jobs;
    std::vector<Ref<Thread>> threads;
    int32_t maxThreads = 1;
    int32_t idle = 0;
    int32_t live = 0;  // workers made and not yet left
    bool shutdown = false;
    String name;

    void runWorker() {
        workerOf = this;
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> l(lock);
                ++idle;
                work.wait(l, [this] { return shutdown || !jobs.empty(); });
                --idle;
                if (jobs.empty()) {  // shut down and nothing left
                    --live;
                    ended.notify_all();
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // A failing task is kept in its result; the thread takes the next one.
            Thread::runGuarded(job);
        }
    }
};

AsyncExecutor::AsyncExecutor(int32_t maxConcurrent, const String& name) : pool_(std::make_shared<Pool>()) {
    pool_->maxThreads = maxConcurrent > 0 ? maxConcurrent : 1;
    pool_->name = name;
}

AsyncExecutor::~AsyncExecutor() {
    // Without dispose the queued tasks still run; the threads end after them.
    std::lock_guard<std::mutex> l(pool_->lock);
    pool_->shutdown = true;
    pool_->work.notify_all();
}

void AsyncExecutor::enqueue(std::function<void()> job) {
    std::lock_guard<std::mutex> l(pool_->lock);
    if (pool_->shutdown) throw RuvRuntimeException(u"Cannot run tasks on an executor that has been shutdown (disposed)");
    pool_->jobs.push_back(std::move(job));
    if (pool_->idle < static_cast<int32_t>(pool_->jobs.size()) &&
        static_cast<int32_t>(pool_->threads.size()) < pool_->maxThreads) {
        std::shared_ptr<Pool> pool = pool_;
        auto thread = make<Thread>([pool] { pool->runWorker(); }, pool_->name);
        thread->setDaemon(true);
        thread->start();
        pool_->threads.push_back(thread);
        ++pool_->live;
    }
    pool_->work.notify_one();
}

void AsyncExecutor::dispose() {
    std::vector<Ref<Thread>> threads;
    {
        std::unique_lock<std::mutex> l(pool_->lock);
        pool_->shutdown = true;
        pool_->work.notify_all();
        // A worker disposing its own executor cannot wait for itself.
        int32_t self = workerOf == pool_.get() ? 1 : 0;
        try {
            Thread::wait(pool_->ended, l, [&] { return pool_->live <= self; });
        } catch (const InterruptedError&) {
            throw RuvRuntimeException(u"Couldn't shutdown loading thread", std::current_exception());
        }
        threads = pool_->threads;
    }
    // They have left their loop; joining only lets them end (join skips the caller).
    for (auto& t : threads) t->join();
}

}  // namespace ruv::data
