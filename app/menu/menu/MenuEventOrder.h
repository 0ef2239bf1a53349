#pragma once
// Menu events are published asynchronously and the bus's dispatcher threads may hand
// them over in another order than they were posted. Every menu event carries a number
// from one process-wide counter; a receiver keeps a MenuEventOrder and applies an
// event only when it is newer than the last one it applied. Number 0 marks an event
// from elsewhere (a test, an older publisher): always applied.

#include <atomic>
#include <cstdint>

namespace velmoria::menu {

class MenuEventOrder {
public:
    // The next number (from 1). Any thread.
    static int64_t next() noexcept {
        static std::atomic<int64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    // True when the event numbered so is to be applied; remembers it. Any thread; a
    // receiver calls it where it applies the event (its main-thread step), not where
    // the event arrives, since the posts of two dispatchers can swap again.
    bool accept(int64_t number) noexcept {
        if (number == 0) return true;
        int64_t last = last_.load(std::memory_order_relaxed);
        while (number > last)
            if (last_.compare_exchange_weak(last, number, std::memory_order_relaxed)) return true;
        return false;
    }
    int64_t last() const noexcept { return last_.load(std::memory_order_relaxed); }

private:
    std::atomic<int64_t> last_{0};
};

}  // namespace velmoria::menu
