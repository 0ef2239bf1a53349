#include "app/framework/screen/MainThreadCall.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Throwable.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace velmoria::framework {

namespace {

// Shared by the waiter and the posted task, which may outlive the wait.
struct Handshake {
    std::mutex lock;
    std::condition_variable done;
    bool begun = false;
    bool finished = false;
    bool abandoned = false;
    bool failed = false;
    ruv::String failure;
};

}  // namespace

MainThreadCall callOnMainThread(const std::function<void()>& task, std::chrono::milliseconds limit) {
    MainThreadCall call;
    if (!ruv::backend::Ruv::app) {
        call.outcome = MainThreadCall::Outcome::NO_APPLICATION;
        return call;
    }
    auto shared = std::make_shared<Handshake>();
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([shared, task] {
        {
            std::lock_guard lk(shared->lock);
            if (shared->abandoned) return;
            shared->begun = true;
        }
        bool failed = false;
        ruv::String failure;
        try {
            task();
        } catch (const ruv::Throwable& e) {
            failed = true;
            failure = e.getMessage();
        } catch (const std::exception& e) {
            failed = true;
            failure = ruv::String::fromUtf8(e.what());
        } catch (...) {
            failed = true;
            failure = u"unknown failure";
        }
        std::lock_guard lk(shared->lock);
        shared->failed = failed;
        shared->failure = failure;
        shared->finished = true;
        shared->done.notify_all();
    }));
    std::unique_lock lk(shared->lock);
    const auto finished = [&] { return shared->finished; };
    bool ended = shared->done.wait_for(lk, limit, finished);
    if (!ended && !shared->begun) {
        // Not begun: it never will, so the caller may fail its load with nothing
        // changing behind its back.
        shared->abandoned = true;
        call.outcome = MainThreadCall::Outcome::TIMED_OUT;
        return call;
    }
    // Begun on the main thread: it cannot be called back and may still write what its
    // caller reads, so the call ends with it. A task that runs for minutes means a main
    // thread that is stuck: returning would let it run on into what the caller frees.
    const auto deadline = std::chrono::steady_clock::now() + RUNNING_TASK_LIMIT;
    while (!ended) {
        ended = shared->done.wait_for(lk, limit, finished);
        if (!ended && std::chrono::steady_clock::now() >= deadline) {
            lk.unlock();
            std::fputs("A main-thread task did not end in time\n", stderr);
            std::abort();
        }
    }
    if (shared->failed) {
        call.outcome = MainThreadCall::Outcome::FAILED;
        call.failure = shared->failure;
    }
    return call;
}

void runOnMainThreadAndWait(const std::function<void()>& task, std::chrono::milliseconds limit,
                            const ruv::String& what) {
    const MainThreadCall call = callOnMainThread(task, limit);
    switch (call.outcome) {
        case MainThreadCall::Outcome::DONE:
            return;
        case MainThreadCall::Outcome::FAILED:
            throw ruv::RuntimeError(call.failure);
        case MainThreadCall::Outcome::TIMED_OUT:
            throw ruv::RuntimeError(what + u": not done within " + ruv::String(std::to_string(limit.count())) + u" ms");
        case MainThreadCall::Outcome::NO_APPLICATION:
            throw ruv::RuntimeError(what + u": no application");
    }
}

}  // namespace velmoria::framework
