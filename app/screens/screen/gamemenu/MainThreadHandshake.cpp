#include "app/screens/screen/gamemenu/MainThreadHandshake.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Throwable.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace velmoria::screens::gamemenu {

namespace {

// Shared by the waiter and the posted task, which may outlive the wait.
struct Handshake {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    std::exception_ptr failure;
};

}  // namespace

void runOnMainThreadAndWait(const std::function<void()>& task, std::chrono::milliseconds limit,
                            const ruv::String& what) {
    if (!ruv::backend::Ruv::app) throw ruv::RuntimeError(what + u": no application");
    auto shared = std::make_shared<Handshake>();
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([shared, task] {
        {
            std::lock_guard lk(shared->lock);
            if (shared->abandoned) return;
        }
        std::exception_ptr failure;
        try {
            task();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lk(shared->lock);
        shared->failure = failure;
        shared->finished = true;
        shared->done.notify_all();
    }));
    std::unique_lock lk(shared->lock);
    if (!shared->done.wait_for(lk, limit, [&] { return shared->finished; })) {
        shared->abandoned = true;
        throw ruv::RuntimeError(what + u": not done within " + ruv::String(std::to_string(limit.count())) + u" ms");
    }
    if (shared->failure) std::rethrow_exception(shared->failure);
}

}  // namespace velmoria::screens::gamemenu
