/*
 * Runs a body on its own OS thread and reports whatever the body throws. start() gives the new
 * thread a Ref to the object; run() publishes it as that thread's current one, runs the body
 * guarded, then announces the end to timed joiners. interrupt() only sets a flag and wakes a
 * registered wait; the waiting side raises the error.
 */
#include "engine/utils/lang/Thread.h"

#include "engine/utils/lang/Throwable.h"

#include <pthread.h>

#include <chrono>
#include <cstdio>

namespace ruv {

namespace {
thread_local Thread* currentThread = nullptr;

// Allocated once and never destroyed, like the handler slot below, so a thread that reports an
// error while the process exits still finds both usable.
std::mutex& handlerLock() {
    static std::mutex* m = new std::mutex();
    return *m;
}
Thread::UncaughtHandler& handlerSlot() {
    static auto* h = new Thread::UncaughtHandler();
    return *h;
}
}  // namespace

Thread::Thread(Body body, String name) : body_(std::move(body)), name_(std::move(name)) {}

Thread::~Thread() {
    // The last Ref may be the one held by the thread's own lambda. The destructor then runs on
    // that thread, where joining would mean waiting for itself, so it detaches.
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id() || daemon_) thread_.detach();
        else thread_.join();
    }
}

void Thread::start() {
    if (started_.exchange(true)) throw StateError(u"Thread already started: " + name_);
    // Set before the thread exists, so isAlive() or join(millis) right after start() does not take
    // it for finished.
    alive_.store(true, std::memory_order_release);
    // The running thread holds the object alive until its body returns.
    Ref<Thread> self(this);
    thread_ = std::thread([self]() { self->run(); });
}

void Thread::run() noexcept {
    currentThread = this;
    setCurrentThreadOsName(name_);
    runGuarded(body_);
    body_ = nullptr;
    {
        // Changing alive_ under endLock_ keeps a timed joiner from missing the notification
        // between testing isAlive() and going to sleep.
        std::lock_guard<std::mutex> lk(endLock_);
        alive_.store(false, std::memory_order_release);
    }
    ended_.notify_all();
    currentThread = nullptr;
}

void Thread::join() {
    std::lock_guard<std::mutex> lk(joinLock_);
    if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
    thread_.join();
}

// A thread that was never started has alive_ false, so this returns true at once. A thread that
// joins itself waits out the whole time and gets false.
bool Thread::join(int64_t millis) {
    {
        std::unique_lock<std::mutex> lk(endLock_);
        if (!ended_.wait_for(lk, std::chrono::milliseconds(millis), [this] { return !isAlive(); })) return false;
    }
    join();
    return true;
}

Thread* Thread::current() noexcept { return currentThread; }

void Thread::interrupt() noexcept {
    interrupted_.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> lk(waitLock_);
    if (waitingOn_) waitingOn_->notify_all();
}

void Thread::throwIfInterrupted() {
    if (interrupted_.exchange(false, std::memory_order_acq_rel)) throw InterruptedError();
}

// interrupt() does not cut this short, as no waitingOn_ is registered; the flag stays set for the
// next wait.
void Thread::sleepMillis(int64_t millis) {
    if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

void Thread::setDefaultUncaughtExceptionHandler(UncaughtHandler handler) {
    std::lock_guard<std::mutex> lk(handlerLock());
    handlerSlot() = std::move(handler);
}

Thread::UncaughtHandler Thread::getDefaultUncaughtExceptionHandler() {
    std::lock_guard<std::mutex> lk(handlerLock());
    return handlerSlot();
}

void Thread::reportUncaught(std::exception_ptr error) {
    // The handler is copied under the lock and called without it, so it may itself replace the
    // default handler.
    UncaughtHandler h = getDefaultUncaughtExceptionHandler();
    if (h) {
        try {
            h(currentThread, error);
            return;
        } catch (...) {
            // A failing handler must not take the thread down; fall through to stderr.
        }
    }
    std::string name = currentThread ? currentThread->getName().toUtf8() : std::string("main");
    std::fprintf(stderr, "Exception in thread \"%s\" %s\n", name.c_str(), messageOf(error).toUtf8().c_str());
}

void Thread::runGuarded(const std::function<void()>& f) noexcept {
    try {
        if (f) f();
    } catch (...) {
        reportUncaught(std::current_exception());
    }
}

void setCurrentThreadOsName(const String& name) {
    std::string n = name.toUtf8();
    if (n.size() > 15) {
        n.resize(15);
        // Do not leave half a UTF-8 sequence at the end.
        while (!n.empty() && (static_cast<unsigned char>(n.back()) & 0xC0) == 0x80) n.pop_back();
        // With 14 ASCII letters and one two-byte letter, the cut from 16 to 15 bytes leaves a lone
        // lead byte, which is dropped here, giving 14.
        if (!n.empty() && (static_cast<unsigned char>(n.back()) & 0xC0) == 0xC0) n.pop_back();
    }
    pthread_setname_np(pthread_self(), n.c_str());
}

}  // namespace ruv
