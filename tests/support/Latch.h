#pragma once
// A one-shot signal for threading tests; every wait has a limit.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace velmoria::test {

class Latch {
public:
    void open() {
        std::lock_guard<std::mutex> l(lock_);
        open_ = true;
        changed_.notify_all();
    }
    // True when the latch was opened within `limit`.
    bool waitOpen(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> l(lock_);
        return changed_.wait_for(l, limit, [&] { return open_; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = false;
};

}  // namespace velmoria::test
