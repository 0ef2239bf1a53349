#pragma once
// Clocks and unit conversions. nanoTime is the monotonic clock every compared
// timestamp comes from (touches, timers, frame deltas); millis is the wall clock.

#include <cstdint>

namespace ruv::utils {

class TimeUtils {
public:
    static constexpr int64_t nanosPerMilli = 1000000;

    // Monotonic nanoseconds (steady clock), or the test clock when one is set.
    static int64_t nanoTime() noexcept;
    // Wall-clock milliseconds since 1 January 1970.
    static int64_t millis() noexcept;
    static constexpr int64_t nanosToMillis(int64_t nanos) noexcept { return nanos / nanosPerMilli; }
    static constexpr int64_t millisToNanos(int64_t millis) noexcept { return millis * nanosPerMilli; }
    static int64_t timeSinceNanos(int64_t prevTime) noexcept { return nanoTime() - prevTime; }
    static int64_t timeSinceMillis(int64_t prevTime) noexcept { return millis() - prevTime; }

    // Tests: replaces the monotonic clock (nullptr restores the steady clock). A clock
    // that reads a value another thread advances must be thread-safe.
    using Clock = int64_t (*)();
    static void setNanoClock(Clock clock) noexcept;
};

}  // namespace ruv::utils
