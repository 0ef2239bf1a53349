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
    // The failure crosses threads as text: an exception object shared between two
    // threads is freed by whichever lets go last, behind the sanitizer's back.
    bool failed = false;
    ruv::String failure;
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
    if (!shared->done.wait_for(lk, limit, [&] { return shared->finished; })) {
        shared->abandoned = true;
        throw ruv::RuntimeError(what + u": not done within " + ruv::String(std::to_string(limit.count())) + u" ms");
    }
    if (shared->failed) throw ruv::RuntimeError(shared->failure);
}

}  // namespace velmoria::screens::gamemenu
