/*
 * Ends a listener reference at once or hands it to the installed poster, choosing under one lock.
 */
#include "app/shell/bus/ListenerRelease.h"

#include <mutex>
#include <thread>

namespace velmoria::shell::bus {

namespace {
struct Release {
    std::mutex lock;
    ListenerReleasePoster poster;
    std::thread::id mainThread;
};
Release& release() {
    // Never deleted, so a thread still releasing a listener at process exit finds the lock alive.
    static auto* r = new Release();
    return *r;
}
}  // namespace

void setListenerReleasePoster(ListenerReleasePoster poster) {
    std::lock_guard lk(release().lock);
    release().poster = std::move(poster);
    release().mainThread = std::this_thread::get_id();
}

void releaseListener(ruv::Ref<ruv::Object>&& listener) {
    if (!listener) return;
    ListenerReleasePoster poster;
    {
        std::lock_guard lk(release().lock);
        if (!release().poster || release().mainThread == std::this_thread::get_id()) {
            listener = nullptr;
            return;
        }
        // Copied so that the poster runs outside the lock.
        poster = release().poster;
    }
    poster(std::move(listener));
}

}  // namespace velmoria::shell::bus
