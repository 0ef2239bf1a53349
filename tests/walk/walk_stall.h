#pragma once
// A walk whose frames stop: once no frame has ended for WALK_STALL_DUMP seconds (90
// unless it says otherwise, 0 for no watch), every thread's stack is written beside the
// walk's log (<log>.stacks), by gdb, once a walk. A stuck main thread is otherwise seen only as the time limit of a
// thread that waited for it, whose stack says nothing of what the main thread was doing.

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

extern char** environ;

namespace velmoria::walk {

class StallWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Longer than any wait of the walk's own between two frames, shorter than the limits
    // that end the process when its main thread is stuck (a main-thread task's 120 s).
    static constexpr int DEFAULT_SECONDS = 90;
    static int secondsFromEnvironment() {
        const char* given = std::getenv("WALK_STALL_DUMP");
        return given ? std::max(0, std::atoi(given)) : DEFAULT_SECONDS;
    }

    StallWatch() = default;
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;
    ~StallWatch() { stop(); }

    // Watches from now on; the stacks go to dumpPath.
    void start(std::string dumpPath, int seconds) {
        stop();
        if (seconds <= 0) return;
        path_ = std::move(dumpPath);
        limit_ = std::chrono::seconds(seconds);
        beat();
        stopping_ = false;
        watcher_ = std::thread([this] { watch(); });
    }
    void stop() {
        {
            std::lock_guard lk(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (watcher_.joinable()) watcher_.join();
    }
    // A frame ended (the main thread).
    void beat() { lastBeat_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed); }
    bool dumped() const { return dumped_.load(); }

private:
    void watch() {
        std::unique_lock lk(lock_);
        while (!wake_.wait_for(lk, std::chrono::seconds(1), [this] { return stopping_; })) {
            const auto last = Clock::time_point(Clock::duration(lastBeat_.load(std::memory_order_relaxed)));
            if (dumped_ || Clock::now() - last < limit_) continue;
            dumped_ = true;
            lk.unlock();
            dump();
            lk.lock();
        }
    }
    // gdb attached for the stacks; one that takes minutes is ended.
    void dump() {
        const std::string pid = std::to_string(::getpid());
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        std::string args[] = {"gdb", "-batch", "-nx", "-p", pid, "-ex", "set pagination off", "-ex", "info threads",
                              "-ex", "thread apply all bt"};
        char* argv[std::size(args) + 1] = {};
        for (size_t i = 0; i < std::size(args); ++i) argv[i] = args[i].data();
        pid_t child = 0;
        const int spawned = posix_spawnp(&child, "gdb", &files, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&files);
        std::fprintf(stderr, "walk: no frame ended for %lld s; the threads' stacks %s %s\n",
                     static_cast<long long>(limit_.count()), spawned == 0 ? "go to" : "could not go to (no gdb)",
                     path_.c_str());
        if (spawned != 0) return;
        const auto giveUp = Clock::now() + std::chrono::minutes(5);
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (Clock::now() > giveUp) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    std::string path_;
    std::chrono::seconds limit_{0};
    std::atomic<Clock::rep> lastBeat_{0};
    std::atomic<bool> dumped_{false};
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = true;
    std::thread watcher_;
};

}  // namespace velmoria::walk
