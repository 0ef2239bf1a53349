/*
 * Keeps a process-wide list of hooks and runs them once at exit, in parallel and within a time
 * limit. The first caller of run copies the list and starts the hooks; later callers wait for it
 * to finish. From that moment add and remove throw, since a change could no longer affect the
 * copied list.
 */
#include "app/reporting/util/ExitHooks.h"

#include "app/reporting/util/ReportLog.h"
#include "app/shell/platform/ProcessExit.h"
#include "engine/utils/lang/Throwable.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace velmoria::reporting {

namespace {
// running is set when the first run begins and finished when it stops waiting; both stay set until
// resetForTest.
struct Registry {
    std::mutex lock;
    std::condition_variable done;
    std::vector<ExitHooks::Hook> hooks;
    bool running = false;
    bool finished = false;
    bool attached = false;
};
Registry& registry() {
    static Registry* r = new Registry();  // leaked: used while the process ends
    return *r;
}
}  // namespace

void ExitHooks::add(const Hook& hook) {
    Registry& r = registry();
    std::lock_guard g(r.lock);
    if (r.running) throw ruv::StateError(ruv::String(u"Shutdown in progress"));
    for (const auto& h : r.hooks)
        if (h == hook) throw ruv::ArgumentError(ruv::String(u"Hook previously registered"));
    r.hooks.push_back(hook);
}

bool ExitHooks::remove(const Hook& hook) {
    Registry& r = registry();
    std::lock_guard g(r.lock);
    if (r.running) throw ruv::StateError(ruv::String(u"Shutdown in progress"));
    for (auto it = r.hooks.begin(); it != r.hooks.end(); ++it)
        if (*it == hook) {
            r.hooks.erase(it);
            return true;
        }
    return false;
}

bool ExitHooks::safelyRemove(const Hook& hook) {
    try {
        return remove(hook);
    } catch (const ruv::StateError& e) {
        // Tells the case apart by message, so this text must stay equal to the one thrown by
        // remove.
        if (e.getMessage() == u"Shutdown in progress") return false;
        throw;
    }
}

void ExitHooks::run(std::chrono::milliseconds limit) {
    Registry& r = registry();
    std::vector<Hook> hooks;
    {
        std::unique_lock g(r.lock);
        if (r.running) {
            // Another thread is exiting: wait for it, within the limit.
            r.done.wait_for(g, limit, [&] { return r.finished; });
            return;
        }
        r.running = true;
        // Copied so that the hooks run without the registry lock: one that calls add or remove
        // gets the exception instead of a deadlock.
        hooks = r.hooks;
    }
    struct Pending {
        std::mutex m;
        std::condition_variable cv;
        size_t left;
    };
    // Shared with the hook threads, because a slow hook may still count down after run has
    // returned.
    auto pending = std::make_shared<Pending>();
    pending->left = hooks.size();
    for (const Hook& h : hooks) {
        std::thread([h, pending] {
            try {
                (*h)();
            } catch (...) {
                ReportLog::error("ExitHooks", "An exit hook failed", std::current_exception());
            }
            std::lock_guard g(pending->m);
            --pending->left;
            pending->cv.notify_all();
        }).detach();
    }
    {
        std::unique_lock g(pending->m);
        // One limit for all hooks together, not one for each.
        pending->cv.wait_for(g, limit, [&] { return pending->left == 0; });
    }
    std::lock_guard g(r.lock);
    // Set even when the limit ran out, so waiting threads are released while a slow hook may still
    // be running.
    r.finished = true;
    r.done.notify_all();
}

void ExitHooks::attachToProcessExit(std::chrono::milliseconds limit) {
    Registry& r = registry();
    {
        std::lock_guard g(r.lock);
        // The first call decides the limit; later calls change nothing.
        if (r.attached) return;
        r.attached = true;
    }
    shell::ProcessExit::addHook([limit] { ExitHooks::run(limit); });
}

void ExitHooks::resetForTest() {
    Registry& r = registry();
    std::lock_guard g(r.lock);
    // attached is left as it is, because the process exit hook stays registered and must not be
    // added twice.
    r.hooks.clear();
    r.running = false;
    r.finished = false;
}

}  // namespace velmoria::reporting
