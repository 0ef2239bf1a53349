#pragma once
// Threads that never take the process down: whatever escapes the body is handed
// to the one process-wide uncaught-exception hook and ends only that thread.
// See docs/CONVENTIONS.md, "Threads".

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace ruv {

class Thread : public Object {
public:
    using Body = std::function<void()>;
    using UncaughtHandler = std::function<void(Thread* thread, std::exception_ptr error)>;

    Thread(Body body, String name);
    ~Thread() override;

    // Starts the body; a thread starts at most once (StateError otherwise).
    void start();
    // Waits for the body to finish; no-op on the calling thread itself or when never started.
    void join();
    // As join(), waiting at most millis; false when the body is still running then.
    bool join(int64_t millis);
    bool isAlive() const noexcept { return alive_.load(std::memory_order_acquire); }
    const String& getName() const noexcept { return name_; }
    // Daemon threads are detached when their object goes; others are joined.
    void setDaemon(bool daemon) noexcept { daemon_ = daemon; }
    bool isDaemon() const noexcept { return daemon_; }

    // Sets the interrupt flag and wakes the thread if it is in wait() or waitFor().
    void interrupt() noexcept;
    bool isInterrupted() const noexcept { return interrupted_.load(std::memory_order_acquire); }

    // Waits on cv until pred() holds, as cv.wait(lock, pred) (lock held on entry and on
    // return). An interrupt() of the calling thread, before or during the wait, clears
    // its flag and raises InterruptedError; pred() is looked at first, so a wait that is
    // already satisfied returns. Threads not made here cannot be interrupted.
    template <class Lock, class Pred>
    static void wait(std::condition_variable_any& cv, Lock& lock, Pred pred);
    // One interruptible wait of at most millis (an interrupt during it raises too);
    // false when it timed out.
    template <class Lock>
    static bool waitFor(std::condition_variable_any& cv, Lock& lock, int64_t millis);

    // The Thread object of the calling thread, or null for threads not made here.
    static Thread* current() noexcept;
    static void sleepMillis(int64_t millis);

    // The process-wide hook; the default writes the error to stderr.
    static void setDefaultUncaughtExceptionHandler(UncaughtHandler handler);
    static UncaughtHandler getDefaultUncaughtExceptionHandler();
    // Reports an error the way an escaping one would be (for loops that catch and go on).
    static void reportUncaught(std::exception_ptr error);

    // Runs f, routing anything it throws to the uncaught-exception hook.
    static void runGuarded(const std::function<void()>& f) noexcept;

private:
    void run() noexcept;
    // Clears the flag and throws InterruptedError when it was set.
    void throwIfInterrupted();

    // The caller's lock plus waitLock_, held from the flag check until the wait has
    // released them both: an interrupt() cannot fall between check and sleep.
    template <class Lock>
    class WaitLock {
    public:
        WaitLock(Thread& self, std::condition_variable_any& cv, Lock& inner) : self_(self), inner_(inner) {
            self_.waitLock_.lock();
            self_.waitingOn_ = &cv;
        }
        ~WaitLock() {
            self_.waitingOn_ = nullptr;
            self_.waitLock_.unlock();
        }
        WaitLock(const WaitLock&) = delete;
        WaitLock& operator=(const WaitLock&) = delete;
        void unlock() {
            inner_.unlock();
            self_.waitLock_.unlock();
        }
        // Same order as on entry (caller's lock first), so interrupt() cannot deadlock with it.
        void lock() {
            inner_.lock();
            self_.waitLock_.lock();
        }

    private:
        Thread& self_;
        Lock& inner_;
    };

    Body body_;
    String name_;
    std::thread thread_;
    std::mutex joinLock_;
    std::mutex endLock_;
    std::condition_variable ended_;  // the body returned (alive_ false), under endLock_
    std::atomic<bool> alive_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> interrupted_{false};
    std::mutex waitLock_;
    std::condition_variable_any* waitingOn_ = nullptr;  // under waitLock_
    bool daemon_ = false;
};

template <class Lock, class Pred>
void Thread::wait(std::condition_variable_any& cv, Lock& lock, Pred pred) {
    Thread* self = current();
    if (!self) {
        cv.wait(lock, pred);
        return;
    }
    WaitLock<Lock> w(*self, cv, lock);
    while (!pred()) {
        self->throwIfInterrupted();
        cv.wait(w);
    }
}

template <class Lock>
bool Thread::waitFor(std::condition_variable_any& cv, Lock& lock, int64_t millis) {
    Thread* self = current();
    if (!self) return cv.wait_for(lock, std::chrono::milliseconds(millis)) == std::cv_status::no_timeout;
    WaitLock<Lock> w(*self, cv, lock);
    self->throwIfInterrupted();
    bool notified = cv.wait_for(w, std::chrono::milliseconds(millis)) == std::cv_status::no_timeout;
    self->throwIfInterrupted();
    return notified;
}

// Sets the OS name of the calling thread, cut to the 15 bytes Linux keeps.
void setCurrentThreadOsName(const String& name);

}  // namespace ruv
