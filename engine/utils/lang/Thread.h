#pragma once
// Threads that never take the process down: whatever escapes the body is handed
// to the one process-wide uncaught-exception hook and ends only that thread.
// See docs/CONVENTIONS.md, "Threads".

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <atomic>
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
    bool isAlive() const noexcept { return alive_.load(std::memory_order_acquire); }
    const String& getName() const noexcept { return name_; }
    // Daemon threads are detached when their object goes; others are joined.
    void setDaemon(bool daemon) noexcept { daemon_ = daemon; }
    bool isDaemon() const noexcept { return daemon_; }

    void interrupt() noexcept { interrupted_.store(true, std::memory_order_release); }
    bool isInterrupted() const noexcept { return interrupted_.load(std::memory_order_acquire); }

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

    Body body_;
    String name_;
    std::thread thread_;
    std::mutex joinLock_;
    std::atomic<bool> alive_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> interrupted_{false};
    bool daemon_ = false;
};

// Sets the OS name of the calling thread, cut to the 15 bytes Linux keeps.
void setCurrentThreadOsName(const String& name);

}  // namespace ruv
