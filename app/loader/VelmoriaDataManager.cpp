#include "app/loader/VelmoriaDataManager.h"

#include "app/shell/Log.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;

struct VelmoriaDataManager::Finish {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;

    void markDone() {
        std::lock_guard<std::mutex> l(lock);
        done = true;
        changed.notify_all();
    }
};

namespace {
// The end marker of the task running on this thread, if any.
thread_local const void* runningTask = nullptr;
}  // namespace

VelmoriaDataManager::~VelmoriaDataManager() { shutdown(); }

void VelmoriaDataManager::shutdown(std::chrono::milliseconds limit) {
    if (finish_ && finish_.get() == runningTask) {
        // The task let the owner's last reference go as it ended (a screen's data task
        // without an application to hand it to): it cannot wait for its own end.
        shell::Log::err(getClass(), u"Data manager released by its own task");
        finish_ = nullptr;
        disposeExecutor();
        return;
    }
    if (std::shared_ptr<Finish> finish = finish_) {
        std::unique_lock<std::mutex> l(finish->lock);
        if (!finish->changed.wait_for(l, limit, [&] { return finish->done; })) {
            shell::Log::err(getClass(), u"Loading thread did not stop in time");
            // The log may not be flushed before the abort.
            std::fputs("Loading thread did not stop in time\n", stderr);
            std::abort();
        }
    }
    finish_ = nullptr;
    disposeExecutor();
}

void VelmoriaDataManager::disposeExecutor() {
    if (asyncExecutor) {
        asyncExecutor->dispose();
        asyncExecutor = nullptr;
    }
}

void VelmoriaDataManager::setAsyncTask(const Ref<Task>& task) {
    disposeExecutor();
    finish_ = nullptr;
    asyncTask = task;
    result = nullptr;
    failure_ = nullptr;
    state_ = ResultState::PENDING;
    asyncResult.reset();
    asyncExecutor = ruv::make<ruv::data::AsyncExecutor>(1);
    started = false;
    complete = false;
}

bool VelmoriaDataManager::update() {
    if (!started) {
        if (!asyncTask) return true;
        auto finish = finish_ = std::make_shared<Finish>();
        Ref<Task> task = asyncTask;
        asyncResult.emplace(asyncExecutor->submit<Ref<Object>>(std::function<Ref<Object>()>([task, finish] {
            struct Mark {
                Finish& f;
                ~Mark() {
                    runningTask = nullptr;
                    f.markDone();
                }
            } mark{*finish};
            runningTask = finish.get();
            return task->call();
        })));
        started = true;
        return false;
    }
    if (complete) return true;
    if (!asyncResult->isDone()) return false;
    complete = true;
    try {
        result = asyncResult->get();
        state_ = ResultState::DONE;
    } catch (const ruv::RuvRuntimeException& e) {
        // The executor wraps the task's own failure; keep that one.
        failure_ = e.getCause() ? e.getCause() : std::current_exception();
        state_ = ResultState::FAILED;
        shell::Log::err(getClass(), u"Task failed", failure_);
    } catch (...) {
        failure_ = std::current_exception();
        state_ = ResultState::FAILED;
        shell::Log::err(getClass(), u"Task failed", failure_);
    }
    asyncResult.reset();
    disposeExecutor();
    asyncTask = nullptr;
    return true;
}

void VelmoriaDataManager::finishLoading() {
    while (!update()) {
        // The task's end wakes the wait at once; the limit only bounds it.
        if (asyncResult && !asyncResult->isDone())
            asyncResult->waitFor(10);
        else
            ruv::data::ThreadUtils::yield();
    }
}

Ref<ruv::Object> VelmoriaDataManager::getResult() {
    switch (state_) {
        case ResultState::DONE: return result;
        case ResultState::FAILED: throw ruv::RuntimeError(String(u"Loading failed"), failure_);
        case ResultState::PENDING: break;
    }
    throw ruv::StateError(String(u"Loading not complete or didnt start!"));
}

void VelmoriaDataManager::dispose() {
    result = nullptr;
    failure_ = nullptr;
    if (complete) state_ = ResultState::PENDING;
}

}  // namespace velmoria::loader
