#pragma once
// How long a test waits for something to happen. Frames run on the fake clock, but what
// they wait for (loaders, bus dispatchers, timers) runs on real threads, which a busy
// machine slows down: a wait gets its frames and at least half a minute of real time.

#include <chrono>
#include <cstdint>

namespace velmoria::test {

// The waits of the product's tests rasterize one frame in this many (and end on a
// rasterized one): nothing reads the frames in between, every frame still acts and
// issues its draws, and the software rasterizer is most of a drawn frame's cost.
inline constexpr int32_t WAIT_DRAWS_EVERY = 32;

class WaitBudget {
public:
    static constexpr std::chrono::seconds MIN_REAL_TIME{30};

    explicit WaitBudget(int64_t frames) : frames_(frames), start_(std::chrono::steady_clock::now()) {}
    // Whether the wait may run frame number `frame` (counted from 0).
    bool allows(int64_t frame) const {
        return frame < frames_ || std::chrono::steady_clock::now() - start_ < MIN_REAL_TIME;
    }

private:
    int64_t frames_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace velmoria::test
