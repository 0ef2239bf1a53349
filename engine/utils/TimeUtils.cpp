/*
 * Reads the std::chrono clocks; an atomic function pointer can replace nanoTime's source, but not
 * that of millis.
 */
#include "engine/utils/TimeUtils.h"

#include <atomic>
#include <chrono>

namespace ruv::utils {

namespace {
std::atomic<TimeUtils::Clock> testClock{nullptr};
}

int64_t TimeUtils::nanoTime() noexcept {
    // Loaded once, so a concurrent reset to nullptr cannot fall between test and call.
    if (Clock c = testClock.load(std::memory_order_acquire)) return c();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t TimeUtils::millis() noexcept {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Pairs with nanoTime's acquire, so the clock sees data written before it was set.
void TimeUtils::setNanoClock(Clock clock) noexcept { testClock.store(clock, std::memory_order_release); }

}  // namespace ruv::utils
